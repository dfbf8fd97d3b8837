#pragma once

#include <QtCore/QStandardPaths>
#include <QtCore/QString>

namespace Utils {

// Whether the program a default-application entry names can be found: the
// name as a file, then as an executable on the system's path, in the program
// folders, as a Start-menu shortcut and as a Start-menu folder. path receives
// the absolute path only when the name itself is an existing file.
bool lookupExecutable(const QString &name, QString &path);
// The same for a registry value naming a program: a command, or an icon
// reference whose ",<index>" is dropped.
bool lookupExecutableFromCmd(const QString &value, QString &path);
// Whether name is in location (a file or a folder, by options); path
// receives where.
bool lookupFileOrFolderFromSystem(const QString &name, QStandardPaths::StandardLocation location,
                                  QStandardPaths::LocateOptions options, QString &path);

} // namespace Utils
