/*
 * Turns each request or event into one JSON object and writes it as a line to a file opened with
 * its own descriptor. Both public recording calls meet in record(), which stamps the time, masks
 * the arguments, keeps a copy in memory if asked, and hands the entry to append(). append() has
 * ensureOpen() check the file before every write, so a changed path or a removed file takes effect
 * with the next entry.
 */
#include "journal.h"

#include <quor/apache_logger.h>

#include <QtCore/QDateTime>
#include <QtCore/QFileInfo>
#include <QtCore/QJsonDocument>
#include <QtCore/QRegularExpression>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace Kelvo {
namespace Sim {

namespace {

QJsonObject masked(const QJsonObject &args)
{
    // The words are searched for anywhere in the key and in any letter case, so "newPassword"
    // matches as well as "token".
    static const QRegularExpression secret(QStringLiteral("password|secret|token"),
                                           QRegularExpression::CaseInsensitiveOption);
    QJsonObject result = args;
    for (auto it = result.begin(); it != result.end(); ++it) {
        // A form's fields sit one level down; a yes/no field about a
        // password ("...passwordprotectedroom") tells nothing secret.
        if (it.value().isObject())
            it.value() = masked(it.value().toObject());
        else if (secret.match(it.key()).hasMatch() && !it.value().isBool())
            it.value() = Journal::mask();
    }
    return result;
}

} // namespace

QString Journal::filePath() const
{
    return m_FixedPath.isEmpty() ? qEnvironmentVariable("KELVO_JOURNAL_FILE") : m_FixedPath;
}

void Journal::recordRequest(const QString &request, const QJsonObject &args)
{
    record(QStringLiteral("request"), request, args);
}

void Journal::recordEvent(const QString &kind, const QJsonObject &args)
{
    record(QStringLiteral("event"), kind, args);
}

void Journal::record(const QString &type, const QString &name, const QJsonObject &args)
{
    const QJsonObject entry{
        {QStringLiteral("time"), QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs)},
        {type, name},
        {QStringLiteral("args"), masked(args)}};
    if (m_KeepsEntries)
        m_Entries.append(entry);
    append(entry);
}

bool Journal::ensureOpen()
{
    const QString path = filePath();
    if (path.isEmpty()) {
        // Without a path the file is closed and the entry goes no further; a copy kept in memory
        // was taken before this point.
        m_File.close();
        return false;
    }
    // An open descriptor still accepts writes after its file is deleted, and they would be lost,
    // hence the check that the path exists.
    if (m_File.isOpen() && m_File.fileName() == path && QFileInfo::exists(path))
        return true;
    m_File.close();
    // Created readable by the user only, like the logs: it records what the
    // user did and with whom.
    const int descriptor = ::open(QFile::encodeName(path).constData(),
                                  O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (descriptor < 0) {
        LOG_ERROR << "Cannot append to the journal " << path << ": " << std::strerror(errno);
        return false;
    }
    // Opening by descriptor supplies no name, and the comparison above needs one on the next call.
    m_File.setFileName(path);
    if (!m_File.open(descriptor, QIODevice::WriteOnly | QIODevice::Append,
                     QFileDevice::AutoCloseHandle)) {
        ::close(descriptor);
        LOG_ERROR << "Cannot append to the journal " << path << ": " << m_File.errorString();
        return false;
    }
    return true;
}

void Journal::append(const QJsonObject &entry)
{
    if (!ensureOpen())
        return;
    // Flushed entry by entry, so a reader of the file sees each line at once.
    m_File.write(QJsonDocument(entry).toJson(QJsonDocument::Compact) + '\n');
    m_File.flush();
}

} // namespace Sim
} // namespace Kelvo
