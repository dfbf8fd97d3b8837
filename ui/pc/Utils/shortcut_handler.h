#pragma once

#include <QtCore/QObject>

namespace Utils {

// The application's handler of diagnostic keyboard shortcuts.
class ShortcutHandler : public QObject
{
    Q_OBJECT

public:
    explicit ShortcutHandler(QObject *parent);

signals:
    void showSessionDebugWindow();
    void shortcutsChanged();
};

} // namespace Utils
