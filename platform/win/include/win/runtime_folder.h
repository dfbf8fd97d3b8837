#pragma once

#include <QtCore/QString>

namespace Win {

// The folder of this user's instance socket, its lock and the named
// mutexes: a folder that belongs to the user and that no one else may enter.
// XDG_RUNTIME_DIR when it is such a folder, otherwise "runtime" in the
// user's cache folder, created with mode 0700 and checked the same way.
class RuntimeFolder
{
public:
    // Empty (with an error logged) when no private folder can be had.
    static QString path();
    // A folder, not a link, of the user, with no access for group or others.
    static bool isPrivate(const QString &folder);
    // A file or socket of the user, not a link.
    static bool isOwn(const QString &path);

    // The user whose folders and files count as own (the process's user).
    static uint ownerId();
    // Makes the checks expect another user, so that this user's files look
    // foreign. For tests only; 0 restores the process's user.
    static void setOwnerIdForTesting(uint userId);

private:
    static QString privateFolderIn(const QString &parent);
};

} // namespace Win
