#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QStringList>

namespace Kelvo {
namespace Utils {
namespace Credentials {

// Files that hold the user's secrets: created owner-only (mode 0600) at
// once, never created readable and narrowed afterwards, and replaced whole
// or not at all.
class PrivateFile
{
public:
    // The bytes of path; a missing file is created empty. False with error
    // set when the file cannot be read.
    static bool read(const QString &path, QByteArray *contents, QString *error);
    // Replaces path by a new owner-only file with contents.
    static bool write(const QString &path, const QByteArray &contents, QString *error);
    // Keeps a damaged file as path + ".corrupt" (or ".corrupt-2" ...); the
    // name it is kept as, or empty with error set.
    static QString setAside(const QString &path, QString *error);
    // Sets a damaged file aside, logged with reason and added to setAside;
    // false with error set when it cannot be set aside.
    static bool setAsideDamaged(const QString &path, const QString &reason, QStringList *setAside,
                                QString *error);
    // setAsideDamaged(), then the file starts again empty.
    static bool replaceDamaged(const QString &path, const QString &reason, QStringList *setAside,
                               QString *error);
    // read(), replacing a file that cannot be read.
    static bool readOrReplace(const QString &path, QByteArray *contents, QStringList *setAside,
                              QString *error);
};

} // namespace Credentials
} // namespace Utils
} // namespace Kelvo
