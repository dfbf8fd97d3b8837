#include "journal.h"

#include <quor/apache_logger.h>

#include <QtCore/QDateTime>
#include <QtCore/QFile>
#include <QtCore/QJsonDocument>
#include <QtCore/QRegularExpression>

namespace Kelvo {
namespace Sim {

namespace {

QJsonObject masked(const QJsonObject &args)
{
    static const QRegularExpression secret(QStringLiteral("password|secret|token"),
                                           QRegularExpression::CaseInsensitiveOption);
    QJsonObject result = args;
    for (auto it = result.begin(); it != result.end(); ++it) {
        if (secret.match(it.key()).hasMatch())
            it.value() = Journal::mask();
    }
    return result;
}

} // namespace

Journal::Journal()
    : m_FilePath(qEnvironmentVariable("KELVO_JOURNAL_FILE"))
{ }

void Journal::record(const QString &request, const QJsonObject &args)
{
    const QJsonObject entry{
        {QStringLiteral("time"), QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs)},
        {QStringLiteral("request"), request},
        {QStringLiteral("args"), masked(args)}};
    m_Entries.append(entry);
    append(entry);
}

void Journal::append(const QJsonObject &entry)
{
    if (m_FilePath.isEmpty())
        return;
    QFile file(m_FilePath);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append)) {
        LOG_ERROR << "Cannot append to the journal " << m_FilePath << ": " << file.errorString();
        return;
    }
    file.write(QJsonDocument(entry).toJson(QJsonDocument::Compact) + '\n');
}

} // namespace Sim
} // namespace Kelvo
