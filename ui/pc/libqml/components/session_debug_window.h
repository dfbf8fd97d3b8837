#pragma once

#include "libqml/window/window.h"

class QAbstractItemModel;

namespace QML {

// A diagnostic window that lists the sub-sessions of the signed-in session
// with their type, state and current host, and lets a tester stop and start
// each one and force its address lookups to IPv4 or IPv6.
class SessionDebugWindow : public Window
{
    Q_OBJECT
    Q_PROPERTY(QAbstractItemModel *sessionModel READ sessionModel NOTIFY modelChanged)

public:
    explicit SessionDebugWindow(QWindow *parent = nullptr);

    QAbstractItemModel *sessionModel() const { return m_Model; }
    // Not owned; a destroyed model leaves the window with an empty list.
    void setModel(QAbstractItemModel *model);

    QSize minimumSize() const override;

signals:
    void modelChanged(QAbstractItemModel *model);

private:
    QAbstractItemModel *m_Model = nullptr;
};

} // namespace QML
