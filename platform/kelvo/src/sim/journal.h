#pragma once

#include <QtCore/QFile>
#include <QtCore/QJsonObject>
#include <QtCore/QString>
#include <QtCore/QVector>

namespace Kelvo {
namespace Sim {

// What the client asked of the server and what the server did on its own,
// appended, when a file is named, to it as one JSON object per line:
// {"time", "request", "args"} or {"time", "event", "args"}; kept in memory as
// well only once a reader (a test's scenario) asks for it, so a long run does
// not hold every request it ever made. Arguments
// whose name speaks of a password, secret or token are masked. The file is
// the one "KELVO_JOURNAL_FILE" names (or one set for tests); it is opened
// when first needed and reopened when the name changes or the file is gone.
class Journal
{
public:
    void recordRequest(const QString &request, const QJsonObject &args);
    void recordEvent(const QString &kind, const QJsonObject &args);
    QVector<QJsonObject> entries() const { return m_Entries; }
    // From now on every entry is kept in memory for entries().
    void keepEntries() { m_KeepsEntries = true; }
    void clear() { m_Entries.clear(); }
    // A file of this journal's own instead of the environment's; empty returns to it.
    void setFilePath(const QString &path) { m_FixedPath = path; }
    QString filePath() const;

    static QString mask() { return QStringLiteral("********"); }

private:
    void record(const QString &type, const QString &name, const QJsonObject &args);
    void append(const QJsonObject &entry);
    bool ensureOpen();

    QString m_FixedPath;
    QFile m_File;
    QVector<QJsonObject> m_Entries;
    bool m_KeepsEntries = false;
};

} // namespace Sim
} // namespace Kelvo
