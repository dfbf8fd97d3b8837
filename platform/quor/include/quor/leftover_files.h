#pragma once

#include "quor/quor_export.h"

#include <QtCore/QString>

namespace Quor {
namespace Core {

// A file written whole goes first to a temporary file beside it
// ("<name>.XXXXXX", as QSaveFile and mkstemp name them), which replaces the
// file by a rename. A process killed between the two leaves the temporary
// behind; the next start removes it.
class QUOR_EXPORT LeftoverFiles
{
public:
    // Removes the temporaries left beside path (regular files of this user
    // only); how many it removed, each logged.
    static int removeBeside(const QString &path);
    // Whether name is a temporary of the file named target.
    static bool isTemporaryOf(const QString &name, const QString &target);
};

} // namespace Core
} // namespace Quor
