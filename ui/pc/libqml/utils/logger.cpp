/*
 * Carries log text from QML into the application log and turns QML objects into text with secrets
 * masked. encode puts level and message as JSON behind a marker; logEncodedMessage recognises the
 * marker, decodes the text and writes it. toJson walks an object through toMap, which reads each
 * property with loggableProperty, the same step that toLoggable uses for a single property. Engine
 * warnings take a separate path: onQmlWarnings emits a signal for texts not seen before, using a
 * set that all Logger objects share.
 */
#include "logger.h"

#include "Utils/Core/checked_connect.h"
#include "Utils/Windows/shared_qml_engine_helper.h"

#include <kelvo/utils/settings_value_bool.h>
#include <quor/backtrace.h>
#include <quor/checks.h>

#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QMetaProperty>
#include <QtCore/QSet>
#include <QtCore/QUrlQuery>
#include <QtQml/QQmlEngine>

#include <algorithm>
#include <climits>

namespace QML {

namespace {

const QString KMarker = QStringLiteral("5SKawX38bP");
const char KLevelKey[] = "Level";
const char KMessageKey[] = "Message";

// Caps the depth toJson accepts, so a request for 9 is treated as 5; the output can grow steeply
// with each level.
const int KMaxDeepness = 5;

using Kelvo::Setting::SettingKey;
using Kelvo::Utils::SettingsValueBool;

// Each distinct warning is reported once per run.
QSet<QString> &reportedWarnings()
{
    static QSet<QString> warnings;
    return warnings;
}

QString addressText(const QObject *object)
{
    return QStringLiteral("0x%1").arg(reinterpret_cast<quintptr>(object), 8, 16, QLatin1Char('0'));
}

// Dynamic properties first, then the declared ones not named yet.
QStringList propertyNames(const QObject *item)
{
    QStringList names;
    for (const QByteArray &name : item->dynamicPropertyNames())
        names.append(QString::fromUtf8(name));
    const QMetaObject *meta = item->metaObject();
    for (int i = 0; i < meta->propertyCount(); ++i) {
        const QString name = QString::fromLatin1(meta->property(i).name());
        if (!names.contains(name))
            names.append(name);
    }
    return names;
}

QUrl maskedUrl(QUrl url)
{
    if (!url.password().isEmpty())
        url.setPassword(Logger::secretMask());
    if (url.hasQuery()) {
        QUrlQuery query(url);
        QList<QPair<QString, QString>> items = query.queryItems();
        for (QPair<QString, QString> &item : items) {
            if (Logger::isSecretName(item.first))
                item.second = Logger::secretMask();
        }
        query.setQueryItems(items);
        url.setQuery(query);
    }
    return url;
}

QObject *objectOf(const QVariant &value)
{
    return value.canConvert<QObject *>() ? value.value<QObject *>() : nullptr;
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
    , m_BasicLogging(new SettingsValueBool(SettingKey::BasicLogging, true, nullptr, this))
    , m_AdvancedLogging(new SettingsValueBool(SettingKey::AdvancedLogging, false, nullptr, this))
{
    if (QQmlEngine *engine = Utils::SharedQmlEngineHelper::getSharedQmlEngine())
        CONNECT(engine, &QQmlEngine::warnings, this, &Logger::onQmlWarnings);
}

void Logger::stackTrace() const
{
    Quor::Core::do_backtrace();
}

// Compares the level with the numeric threshold configured for "QmlLogger". At 20000, EInfo and
// above pass and EDebug does not; INT_MAX blocks every level and INT_MIN lets every level through.
// A threshold between the listed steps fails the check and counts as disabled. With basic logging
// off, the threshold is not even read.
bool Logger::isEnabled(Level level) const
{
    if (!m_BasicLogging->value())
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
    if (!m_AdvancedLogging->value())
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
    // Compact JSON keeps the result on one line, and JSON escaping carries line breaks and quotes
    // inside the message through the console intact.
    return KMarker + QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

bool Logger::logEncodedMessage(const QString &message, const QMessageLogContext &context)
{
    if (!canDecode(message))
        return false;
    const Context decoded = decode(message);
    // Qt leaves file and function null when it has no source information, so both are replaced by
    // empty text before use.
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

// Returns a Context without level and message if the marker is missing or the rest is not a JSON
// object. Each key may also be absent on its own.
Logger::Context Logger::decode(const QString &message)
{
    Context context;
    CHECK_RETURN_VAL(canDecode(message), context);
    // The marker is cut from the UTF-8 form of the message, so its length is counted in UTF-8
    // bytes too.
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
        // The text includes the file and line, so the same error in two places counts as two
        // warnings.
        const QString text = warning.toString();
        if (reportedWarnings().contains(text))
            continue;
        // Recorded before the signal goes out, so a slot that provokes the same warning again does
        // not cause a second signal.
        reportedWarnings().insert(text);
        emit qmlWarningMessageAdded(text);
    }
}

QString Logger::toJson(QObject *item, int deepness, bool forLogger) const
{
    CHECK_RETURN_VAL(item, QString());
    const QVariantMap map = toMap(item, std::min(deepness, KMaxDeepness), forLogger);
    return QString::fromUtf8(
        QJsonDocument(QJsonObject::fromVariantMap(map)).toJson(QJsonDocument::Indented));
}

// Describes one object and calls itself for objects held in its properties. With deepness 3 the
// item, its children and their children are written out, and objects below those appear as
// addresses. A depth of 1 or less still lists the item itself. The falling count also ends cycles
// between objects.
QVariantMap Logger::toMap(QObject *item, int deepness, bool forLogger) const
{
    QVariantMap map;
    map.insert(QStringLiteral("__class__"), QString::fromLatin1(item->metaObject()->className()));
    for (const QString &name : propertyNames(item)) {
        QVariant value = loggableProperty(item, name, forLogger);
        if (QObject *object = objectOf(value)) {
            if (deepness > 1 && name != QLatin1String("parent"))
                value = toMap(object, deepness - 1, forLogger);
            else
                value = addressText(object);
        }
        map.insert(name, value);
    }
    return map;
}

// The order matters: an enumeration gives its key, then a secret name is masked before the
// property is read here, and only then is the value read. Without forLogger the raw value comes
// back, secrets included.
QVariant Logger::loggableProperty(QObject *item, const QString &name, bool forLogger) const
{
    const QString enumText = enumToString(item, name);
    if (!enumText.isEmpty())
        return enumText;
    if (forLogger && isSecretName(name))
        return secretMask();
    const QVariant value = item->property(name.toUtf8().constData());
    return forLogger ? toLoggable(value) : value;
}

QVariant Logger::toLoggable(const QVariant &property) const
{
    if (property.userType() == QMetaType::QUrl)
        return maskedUrl(property.toUrl());
    // QML hands most addresses over as text.
    if (property.userType() == QMetaType::QString) {
        const QString text = property.toString();
        const QUrl url(text, QUrl::StrictMode);
        // Strict parsing and the "://" test keep ordinary text with a colon, such as "a:b", from
        // being taken for an address.
        if (text.contains(QLatin1String("://")) && url.isValid()) {
            const QUrl masked = maskedUrl(url);
            // Text in which nothing was masked is returned as it came, not in the spelling QUrl
            // would give it.
            if (masked != url)
                return masked.toString();
        }
    }
    return property;
}

QVariant Logger::toLoggable(QObject *item, const QString &propertyName) const
{
    CHECK_RETURN_VAL(item, QVariant());
    return loggableProperty(item, propertyName, true);
}

QString Logger::enumToString(QObject *item, const QString &propertyName)
{
    CHECK_RETURN_VAL(item, QString());
    const QMetaObject *meta = item->metaObject();
    const int index = meta->indexOfProperty(propertyName.toUtf8().constData());
    if (index < 0)
        return QString();
    const QMetaProperty property = meta->property(index);
    if (!property.isEnumType())
        return QString();
    const QMetaEnum enumerator = property.enumerator();
    const int value = property.read(item).toInt();
    // Flags can combine several keys, which valueToKeys joins with "|". A plain value without a
    // key leaves nothing after "::", yet the result is not empty, so loggableProperty still treats
    // the property as an enumeration.
    const QByteArray key = enumerator.isFlag() ? enumerator.valueToKeys(value)
                                               : QByteArray(enumerator.valueToKey(value));
    return QStringLiteral("%1::%2").arg(QString::fromLatin1(enumerator.scope()),
                                        QString::fromLatin1(key));
}

// Names are compared without regard to case and also match inside longer
// names ("loginToken", "userPassword"), so a secret is not logged because of
// its spelling.
bool Logger::isSecretName(const QString &name)
{
    static const QStringList secretParts
        = {QStringLiteral("password"), QStringLiteral("pwd"), QStringLiteral("token")};
    for (const QString &part : secretParts) {
        if (name.contains(part, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

// A fixed mask rather than a digest: an unsalted digest of a weak password
// can be reversed.
QString Logger::secretMask()
{
    // The mask has the same length for every secret, so it does not reveal how long the secret is.
    return QStringLiteral("********");
}

} // namespace QML
