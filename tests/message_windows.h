#pragma once

#include "Dialogs/message_window.h"

#include <QtWidgets/QApplication>

// The message windows that exist now, open or not yet shown.
inline QList<Dialogs::MessageWindow *> messageWindows()
{
    QList<Dialogs::MessageWindow *> windows;
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (auto *window = qobject_cast<Dialogs::MessageWindow *>(widget))
            windows << window;
    return windows;
}
