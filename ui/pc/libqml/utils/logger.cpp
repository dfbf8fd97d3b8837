#include "logger.h"

#include "Utils/checked_connect.h"
#include "Utils/shared_qml_engine_helper.h"

#include <kelvo/setting/settings.h>
#include <quor/backtrace.h>
#include <quor/checks.h>

#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtQml/QQmlEngine>

#include <climits>

namespace QML {

namespace {

const QString KMarker = QStringLiteral("5SKawX38bP");
const char KLevelKey[] = "Level";
const char KMessageKey[] = "Message";

using Kelvo::Setting::SettingKey;

bool applicationSetting(SettingKey::ApplicationKey key)
{
    return Kelvo::Setting::Settings(SettingKey::ApplicationType).value(key).toBool();
}

// Each distinct warning is reported once per run.
QStringList &reportedWarnings()
{
    static QStringList warnings;
    return warnings;
}

} // namespace

void Logger::Context::setLevel(Level level)
{
    CHECK(level != Logger::EUndefined);
    m_Level = level;
}

Logger::Level Logger::Context::getLevel() const
{
    CHECK_RETURN_VAL(m_Level != Logger::EUndefined, EInfo);
    return m_Level;
}

Logger::Logger(QObject *parent)
    : QObject(parent)
{
    if (QQmlEngine *engine = Utils::SharedQmlEngineHelper::getSharedQmlEngine())
        CONNECT(engine, &QQmlEngine::warnings, this, &Logger::onQmlWarnings);
}

void Logger::stackTrace() const
{
    Quor::Core::do_backtrace();
}

bool Logger::isEnabled(Level level) const
{
    if (!applicationSetting(SettingKey::BasicLogging))
        return false;
    switch (Quor::Core::Logging::ApacheLogger::getLevel("QmlLogger")) {
    case 5000:
        return level >= ETrace;
    case 10000:
        return level >= EDebug;
    case 20000:
        return level >= EInfo;
    case 30000:
        return level >= EWarning;
    case 40000:
        return level >= EError;
    case 50000:
        return level >= EFatal;
    case INT_MAX:
        return false;
    case INT_MIN:
        return true;
    default:
        CHECK(false);
        return false;
    }
}

void Logger::jsLog(Level level, const QString &message) const
{
    if (!applicationSetting(SettingKey::AdvancedLogging))
        return;
    if (level < ETrace || level > EFatal) {
        CHECK(false);
        return;
    }
    Quor::Core::Logging::ApacheLogger("", 0, "", level, "JSConsoleLogger") << message;
}

QString Logger::encode(Level level, const QString &message) const
{
    QJsonObject object;
    object.insert(QLatin1String(KLevelKey), static_cast<int>(level));
    object.insert(QLatin1String(KMessageKey), message);
    return KMarker + QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

bool Logger::logEncodedMessage(const QString &message, const QMessageLogContext &context)
{
    if (!canDecode(message))
        return false;
    const Context decoded = decode(message);
    Quor::Core::Logging::ApacheLogger(context.file ? context.file : "", context.line,
                                      context.function ? context.function : "", decoded.getLevel(),
                                      "QmlLogger")
        << decoded.getMessage();
    return true;
}

bool Logger::canDecode(const QString &message)
{
    return message.startsWith(KMarker);
}

Logger::Context Logger::decode(const QString &message)
{
    Context context;
    CHECK_RETURN_VAL(canDecode(message), context);
    const QJsonDocument document
        = QJsonDocument::fromJson(message.toUtf8().mid(KMarker.toUtf8().size()));
    if (!document.isObject())
        return context;
    const QJsonObject object = document.object();
    if (object.contains(QLatin1String(KLevelKey)))
        context.setLevel(static_cast<Level>(object.value(QLatin1String(KLevelKey)).toInt()));
    if (object.contains(QLatin1String(KMessageKey)))
        context.setMessage(object.value(QLatin1String(KMessageKey)).toString());
    return context;
}

void Logger::onQmlWarnings(const QList<QQmlError> &warnings)
{
    for (const QQmlError &warning : warnings) {
        const QString text = warning.toString();
        if (reportedWarnings().contains(text))
            continue;
        reportedWarnings().append(text);
        emit qmlWarningMessageAdded(text);
    }
}

} // namespace QML
