#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>

namespace Utils {

// Closes an update window without letting it report to reporter any more,
// deletes it later and clears the guarded pointer.
template<typename W>
void closeUpdateWindow(QPointer<W> &window, QObject *reporter)
{
    if (W *open = window.data()) {
        open->disconnect(reporter);
        open->close();
        open->deleteLater();
    }
    window.clear();
}

} // namespace Utils
