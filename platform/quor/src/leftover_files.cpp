/*
 * Removes temporary files that an interrupted write left next to its target file. removeBeside()
 * lists candidates by pattern, and isTemporaryOf() then checks each name exactly.
 */
#include "quor/leftover_files.h"

#include "quor/apache_logger.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <unistd.h>

namespace Quor {
namespace Core {

namespace {
constexpr int RandomPartLength = 6;
} // namespace

// Accepts the target name, a dot and six ASCII letters or digits: for "a.conf" the name
// "a.conf.Xy12Zq" fits with 6 + 1 + 6 = 13 characters.
bool LeftoverFiles::isTemporaryOf(const QString &name, const QString &target)
{
    if (name.size() != target.size() + 1 + RandomPartLength || !name.startsWith(target)
        || name.at(target.size()) != QLatin1Char('.'))
        return false;
    for (int i = target.size() + 1; i < name.size(); ++i) {
        const QChar c = name.at(i);
        if (c.unicode() > 127 || !c.isLetterOrNumber())
            return false;
    }
    return true;
}

int LeftoverFiles::removeBeside(const QString &path)
{
    const QFileInfo target(path);
    const QString name = target.fileName();
    const QDir folder = target.absoluteDir();
    int removed = 0;
    // The pattern lets any six characters through, so it only narrows the list.
    const QFileInfoList candidates = folder.entryInfoList(
        {name + QStringLiteral(".??????")}, QDir::Files | QDir::Hidden | QDir::System);
    for (const QFileInfo &candidate : candidates) {
        // Symbolic links and files of other users are left alone, even when the name fits.
        if (!isTemporaryOf(candidate.fileName(), name) || candidate.isSymLink()
            || candidate.ownerId() != ::geteuid())
            continue;
        if (QFile::remove(candidate.absoluteFilePath())) {
            LOG_INFO << "Removed " << candidate.absoluteFilePath() << ", left by a write of "
                     << name << " that did not end";
            ++removed;
        }
    }
    return removed;
}

} // namespace Core
} // namespace Quor
