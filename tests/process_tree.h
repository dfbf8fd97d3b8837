#pragma once

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QStringList>

#include <sys/types.h>

// What /proc tells of a running process and the processes it started.
namespace ProcessTree {

inline pid_t parentOf(const QString &pid)
{
    QFile stat(QStringLiteral("/proc/") + pid + QStringLiteral("/stat"));
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    // "pid (name) state ppid ...": the name may hold blanks and parentheses.
    const QByteArray text = stat.readAll();
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    return fields.size() > 1 ? pid_t(fields.at(1).toInt()) : 0;
}

// The program files of the process's descendants, nearest first.
inline QStringList descendantPrograms(pid_t root)
{
    const QStringList all = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
    QList<pid_t> tree{root};
    QStringList programs;
    for (int i = 0; i < tree.size(); ++i) {
        for (const QString &pid : all) {
            if (pid.toInt() > 0 && parentOf(pid) == tree.at(i)) {
                tree.append(pid_t(pid.toInt()));
                programs.append(QFileInfo(QStringLiteral("/proc/") + pid + QStringLiteral("/exe"))
                                    .symLinkTarget());
            }
        }
    }
    return programs;
}

// The files mapped into the process's memory.
inline QString mappedFiles(pid_t pid)
{
    QFile maps(QStringLiteral("/proc/") + QString::number(pid) + QStringLiteral("/maps"));
    maps.open(QIODevice::ReadOnly);
    return QString::fromUtf8(maps.readAll());
}

} // namespace ProcessTree
