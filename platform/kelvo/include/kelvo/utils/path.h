#pragma once

#include "kelvo/kelvo_export.h"

#include <QtCore/QString>

namespace Kelvo {
namespace Utils {

// Per-user folders of the client. Each getter creates its folder when missing.
class KELVO_EXPORT Path
{
public:
    // GenericDataLocation + "/" + organization name + "/" + application name + "Data":
    // beside, never inside, Qt's own DataLocation, which older versions used.
    static QString writableDataPath();
    // The same folder without creating it, for checks that must see whether
    // it exists yet.
    static QString writableDataLocation();
    // writableDataPath() + "/Program": the program-wide settings, which live in
    // the program folder on Windows but need a writable folder here.
    static QString programSettingsPath();
    // writableDataPath() + "/ConferenceRoom".
    static QString confRoomAppDataPath();
    // TempLocation + "/" + application name + "-" + user id, owner-only (0700).
    static QString tempPath();
    // Opens the folder of path (or path itself when it is a folder) in the file manager.
    static bool showInFolder(const QString &path);
};

} // namespace Utils
} // namespace Kelvo
