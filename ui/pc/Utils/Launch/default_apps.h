#pragma once

#include <QtCore/QString>

namespace Utils {

// Whether the user has a working default application for a protocol, as
// the registry names it: the most recent entry of the open-with list, the
// user's and the machine's classes, and for "mailto" the mail clients; an
// entry counts only when the program it names can be found.
class DefaultApps
{
public:
    static bool isDefaultAppSetForProtocol(const QString &protocol);

private:
    static bool fromOpenWithList(const QString &protocol);
    static bool fromClasses(const QString &keyPath);
    static bool fromMailClients();
};

} // namespace Utils
