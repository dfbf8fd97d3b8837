#pragma once

#include "libqml/window/window.h"

#include <QtCore/QPointer>

class QAbstractItemModel;

namespace QML {

// The "New Add-ins" window: lists the add-ins that ask to connect to the
// client, each with Enable and Disable. It shows and comes to the front
// whenever the model gains or loses rows and some remain, and hides when the
// model is empty. Deleted when closed.
class ConnectorNotification : public Window
{
    Q_OBJECT
    Q_PROPERTY(QAbstractItemModel *addinsModel READ addinsModel CONSTANT)

public:
    // The model is not owned.
    explicit ConnectorNotification(QAbstractItemModel *model, QWindow *parent = nullptr);
    ~ConnectorNotification() override;

    QAbstractItemModel *addinsModel() const;
    QSize minimumSize() const override;
    QSize maximumSize() const override;

public slots:
    void onModelChanged();

private:
    QPointer<QAbstractItemModel> m_model;
};

} // namespace QML
