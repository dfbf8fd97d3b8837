#pragma once

#include <QtCore/QJsonObject>
#include <QtCore/QString>
#include <QtCore/QVector>

namespace Kelvo {
namespace Sim {

// The requests the client made of the server, in memory and, when the
// environment variable "KELVO_JOURNAL_FILE" names a file, appended to it as
// one JSON object per line: {"time": ..., "request": ..., "args": {...}}.
// Arguments whose name speaks of a password, secret or token are masked.
class Journal
{
public:
    Journal();

    void record(const QString &request, const QJsonObject &args);
    QVector<QJsonObject> entries() const { return m_Entries; }
    void clear() { m_Entries.clear(); }

    static QString mask() { return QStringLiteral("********"); }

private:
    void append(const QJsonObject &entry);

    QString m_FilePath;
    QVector<QJsonObject> m_Entries;
};

} // namespace Sim
} // namespace Kelvo
