/*
 * Builds one log record per object: the constructor decides whether the record is wanted, the <<
 * operators collect its text as UTF-8, and the destructor hands the finished record to
 * LogSystem::write(). All text passes through append(), which limits the message to
 * MaxMessageBytes and counts what it leaves out. The static functions hold no state here and pass
 * straight on to LogSystem and RecordText.
 */
#include "quor/apache_logger.h"

#include "log_system.h"
#include "quor/log_capture.h"
#include "record_text.h"

#include <QtCore/QStringList>
#include <QtCore/QUrl>
#include <QtCore/QVariant>

namespace Quor {
namespace Core {
namespace Logging {

// The level test runs once, here. A change of configuration while the record is being built does
// not affect it.
ApacheLogger::ApacheLogger(const char *file, int line, const char *function, int level,
                           const char *loggerName)
    : m_File(file)
    , m_Line(line)
    , m_Function(function)
    , m_Level(level)
    , m_LoggerName(loggerName)
    , m_Enabled(LogSystem::isEnabled(level, loggerName))
{ }

// Writing happens here, so a temporary logger emits its record at the end of the full statement,
// after the last << has run.
ApacheLogger::~ApacheLogger()
{
    if (!m_Enabled)
        return;
    LogRecord record;
    record.level = m_Level;
    record.logger = QString::fromLatin1(m_LoggerName);
    record.function = QString::fromUtf8(m_Function);
    record.file = QString::fromUtf8(m_File);
    record.line = m_Line;
    record.message = QString::fromUtf8(m_Message);
    // The note is added after the limit was applied, so the final message can be slightly longer
    // than MaxMessageBytes.
    if (m_CutBytes > 0)
        record.message += QStringLiteral(" [... %1 more bytes cut]").arg(m_CutBytes);
    LogSystem::write(record, m_File, m_Function);
}

// Adds text until the limit is reached. After the first cut later pieces are only counted, even
// short ones that would still fit, so the kept text is an unbroken beginning of the message.
ApacheLogger &ApacheLogger::append(const QByteArray &utf8)
{
    if (!m_Enabled)
        return *this;
    if (m_CutBytes == 0 && m_Message.size() + utf8.size() <= MaxMessageBytes) {
        m_Message += utf8;
        return *this;
    }
    // With 3 bytes of room and the 5 bytes of "ab€", keep starts at 3, where byte 3 continues the
    // euro sign. It steps back to 2, so "ab" is kept and 3 bytes count as cut.
    int keep = m_CutBytes == 0 ? MaxMessageBytes - m_Message.size() : 0;
    // Cut at the start of a UTF-8 sequence, so the kept text stays whole.
    while (keep > 0 && (uchar(utf8.at(keep)) & 0xc0) == 0x80)
        --keep;
    m_Message += utf8.left(keep);
    m_CutBytes += utf8.size() - keep;
    return *this;
}

// Here and in the other converting operators m_Enabled is tested first, which spares a disabled
// record the conversion; append() would drop the text anyway.
ApacheLogger &ApacheLogger::operator<<(const QString &text)
{
    return m_Enabled ? append(text.toUtf8()) : *this;
}
ApacheLogger &ApacheLogger::operator<<(const QStringList &list)
{
    return m_Enabled ? append(list.join(QStringLiteral(", ")).toUtf8()) : *this;
}
ApacheLogger &ApacheLogger::operator<<(const QByteArray &bytes)
{
    return append(bytes);
}
ApacheLogger &ApacheLogger::operator<<(const QUrl &url)
{
    return m_Enabled ? append(url.toString().toUtf8()) : *this;
}
ApacheLogger &ApacheLogger::operator<<(const QVariant &value)
{
    return m_Enabled ? append(value.toString().toUtf8()) : *this;
}
// A null pointer is written as "(null)", so it can be told from an empty string.
ApacheLogger &ApacheLogger::operator<<(const char *text)
{
    return append(QByteArray(text ? text : "(null)"));
}
ApacheLogger &ApacheLogger::operator<<(const std::string &text)
{
    return append(QByteArray::fromStdString(text));
}
ApacheLogger &ApacheLogger::operator<<(const std::wstring &text)
{
    return m_Enabled ? append(QString::fromStdWString(text).toUtf8()) : *this;
}
ApacheLogger &ApacheLogger::operator<<(QChar c)
{
    return m_Enabled ? append(QString(c).toUtf8()) : *this;
}
// Adds one raw byte. Decoding waits until the destructor, so a UTF-8 sequence sent byte by byte
// still comes out as one character.
ApacheLogger &ApacheLogger::operator<<(char c)
{
    return append(QByteArray(1, c));
}
ApacheLogger &ApacheLogger::operator<<(bool value)
{
    return append(value ? "true" : "false");
}
ApacheLogger &ApacheLogger::operator<<(int value)
{
    return append(QByteArray::number(value));
}
ApacheLogger &ApacheLogger::operator<<(unsigned value)
{
    return append(QByteArray::number(value));
}
// The cast selects the 64-bit overload whatever the width of long on the platform.
ApacheLogger &ApacheLogger::operator<<(long value)
{
    return append(QByteArray::number(qlonglong(value)));
}
ApacheLogger &ApacheLogger::operator<<(unsigned long value)
{
    return append(QByteArray::number(qulonglong(value)));
}
ApacheLogger &ApacheLogger::operator<<(long long value)
{
    return append(QByteArray::number(value));
}
ApacheLogger &ApacheLogger::operator<<(unsigned long long value)
{
    return append(QByteArray::number(value));
}
// Uses Qt's default of six significant digits: 1234567.0 is written as 1.23457e+06.
ApacheLogger &ApacheLogger::operator<<(double value)
{
    return append(QByteArray::number(value));
}
// Written in hexadecimal: address 255 gives 0xff, a null pointer 0x0.
ApacheLogger &ApacheLogger::operator<<(const void *pointer)
{
    return append("0x" + QByteArray::number(quintptr(pointer), 16));
}

bool ApacheLogger::CopyLogConfiguration(const QString &programFolder, const QString &dataFolder)
{
    return LogSystem::copyConfiguration(programFolder, dataFolder);
}

void ApacheLogger::ReStart()
{
    LogSystem::restart();
}
bool ApacheLogger::Stop()
{
    return LogSystem::stop();
}
void ApacheLogger::clearLogs(bool restart)
{
    LogSystem::clearLogs(restart);
}
int ApacheLogger::getLevel(const char *loggerName)
{
    return LogSystem::threshold(loggerName);
}
bool ApacheLogger::isRunning()
{
    return LogSystem::isRunning();
}
QString ApacheLogger::currentLogFile()
{
    return LogSystem::currentLogFile();
}

bool ApacheLogger::isEnabled(int level, const char *loggerName)
{
    return LogSystem::isEnabled(level, loggerName);
}

void ApacheLogger::hideLinkPayloads(const QString &scheme)
{
    RecordText::hidePayloadsOf(scheme);
}

void ApacheLogger::maskSecret(const QString &secret)
{
    RecordText::maskSecret(secret);
}

} // namespace Logging
} // namespace Core
} // namespace Quor
