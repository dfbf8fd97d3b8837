#pragma once

#include <QtCore/QString>

namespace Quor {
namespace Core {
namespace Logging {

// The "logs" folder of a data folder: readable by its owner only, holding
// the newest log files up to a number, every file owner-only from the start.
class LogFolder
{
public:
    explicit LogFolder(const QString &dataFolder);

    QString path() const { return m_Path; }
    // Creates the folder (mode 0700) or narrows it to its owner.
    bool prepare(QString *error) const;
    // Removes the oldest files until at most keep are left.
    void keepNewest(int keep) const;
    // A new empty log file of this process (mode 0600); empty with error set
    // when it cannot be created.
    QString createFile(QString *error) const;
    void removeAll() const;

private:
    static QString newFileName();

    QString m_Path;
};

} // namespace Logging
} // namespace Core
} // namespace Quor
