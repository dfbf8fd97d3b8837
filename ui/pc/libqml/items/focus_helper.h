#pragma once

#include <QtCore/QObject>

namespace QML {

// Tells the lists of the main window that an active call row was selected,
// so that the other lists clear their own selection.
class FocusHelper : public QObject
{
    Q_OBJECT

public:
    explicit FocusHelper(QObject *parent = nullptr);

    Q_INVOKABLE void activeCommsItemSelected();

signals:
    void focusItemChanged();
};

} // namespace QML
