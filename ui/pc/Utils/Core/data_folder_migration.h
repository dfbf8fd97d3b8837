#pragma once

#include <QtCore/QString>

namespace Utils {

// Moves the per-user data of earlier versions into the current data folder.
class DataFolderMigration
{
public:
    // Moves oldPath to newPath unless newPath already exists or there is
    // nothing to move. True when data was moved.
    static bool migrate(const QString &oldPath, const QString &newPath);
    // Copies a file, or a folder with everything in it; false on the first
    // entry that cannot be copied.
    static bool copyRecursively(const QString &source, const QString &target);
};

} // namespace Utils
