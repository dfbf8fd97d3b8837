#pragma once

#include <QtCore/QString>

namespace Quor {
namespace Core {
namespace Logging {

// The "logs" folder of a data folder: readable by its owner only, holding
// the newest log files up to a number, every file owner-only from the start.
// A process holds a shared lock on the file it writes, so that no other
// process removes it while it is in use.
class LogFolder
{
public:
    explicit LogFolder(const QString &dataFolder);

    QString path() const { return m_Path; }
    // Creates the folder (mode 0700) or narrows it to its owner.
    bool prepare(QString *error) const;
    // Removes the oldest files that no process writes until at most keep are left.
    void keepNewest(int keep) const;
    // A new empty log file of this process (mode 0600) and, in lockFd, the
    // descriptor that holds its lock until it is closed. Empty with error
    // set when it cannot be created.
    QString createFile(QString *error, int *lockFd) const;
    void removeAll() const;

private:
    static QString newFileName();
    static bool removeUnlessInUse(const QString &path);

    QString m_Path;
};

} // namespace Logging
} // namespace Core
} // namespace Quor
