#include "world.h"

#include <quor/apache_logger.h>

#include <QtCore/QJsonDocument>

namespace Kelvo {
namespace Sim {

namespace {

bool readAccounts(const QJsonValue &value, QVector<Account> *accounts, QString *error)
{
    if (!value.isArray()) {
        *error = QStringLiteral("\"accounts\" must be an array");
        return false;
    }
    for (const QJsonValue &entry : value.toArray()) {
        const QJsonObject object = entry.toObject();
        Account account{object.value(QStringLiteral("username")).toString(),
                        object.value(QStringLiteral("password")).toString(),
                        object.value(QStringLiteral("displayName")).toString(),
                        object.value(QStringLiteral("configuration")).toObject()};
        if (account.username.isEmpty() || account.password.isEmpty()) {
            *error = QStringLiteral("every account needs a \"username\" and a \"password\"");
            return false;
        }
        accounts->append(account);
    }
    return true;
}

bool isSupported(const WorldEvent &event)
{
    return (event.at == QLatin1String("initialize") && event.action == QLatin1String("fail"))
        || (event.at == QLatin1String("proxyInitializer")
            && (event.action.isEmpty() || event.action == QLatin1String("delay")))
        || (event.at.isEmpty() && event.type == QLatin1String("closeApplication"));
}

QVector<WorldEvent> readEvents(const QJsonArray &array)
{
    QVector<WorldEvent> events;
    for (const QJsonValue &entry : array) {
        const QJsonObject object = entry.toObject();
        WorldEvent event{object.value(QStringLiteral("at")).toString(),
                         object.value(QStringLiteral("action")).toString(),
                         object.value(QStringLiteral("type")).toString(),
                         object.value(QStringLiteral("delayMs")).toInt(), object};
        if (!isSupported(event)) {
            LOG_WARNING << "World event not supported by this server, ignored: "
                        << QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
            continue;
        }
        events.append(event);
    }
    return events;
}

} // namespace

World World::fromJson(const QJsonObject &json, QString *error)
{
    World world;
    error->clear();
    if (!readAccounts(json.value(QStringLiteral("accounts")), &world.accounts, error))
        return World();
    world.name = json.value(QStringLiteral("name")).toString();
    world.latencyMs = qMax(0, json.value(QStringLiteral("latencyMs")).toInt());
    world.proxyInitializerDelayMs
        = qMax(0, json.value(QStringLiteral("proxyInitializerDelayMs")).toInt());
    world.company = json.value(QStringLiteral("company")).toObject();
    world.branding = json.value(QStringLiteral("branding")).toObject();
    world.configuration = json.value(QStringLiteral("configuration")).toObject();
    world.directory = json.value(QStringLiteral("directory")).toArray();
    world.contacts = json.value(QStringLiteral("contacts")).toObject();
    world.events = readEvents(json.value(QStringLiteral("events")).toArray());
    return world;
}

World World::fromBytes(const QByteArray &bytes, QString *error)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        *error = parseError.errorString() + QStringLiteral(" at offset ")
            + QString::number(parseError.offset);
        return World();
    }
    if (!document.isObject()) {
        *error = QStringLiteral("the world is not a JSON object");
        return World();
    }
    return fromJson(document.object(), error);
}

const Account *World::findAccount(const QString &username) const
{
    for (const Account &account : accounts) {
        if (account.username.compare(username, Qt::CaseInsensitive) == 0)
            return &account;
    }
    return nullptr;
}

bool World::hasEvent(const QString &at, const QString &action) const
{
    const WorldEvent *event = findEvent(at);
    return event && event->action == action;
}

QVector<WorldEvent> World::timedEvents(const QString &type) const
{
    QVector<WorldEvent> found;
    for (const WorldEvent &event : events) {
        if (event.at.isEmpty() && event.type == type)
            found.append(event);
    }
    return found;
}

const WorldEvent *World::findEvent(const QString &at) const
{
    for (const WorldEvent &event : events) {
        if (event.at == at)
            return &event;
    }
    return nullptr;
}

QMap<QString, QString> World::brandingColors() const
{
    QMap<QString, QString> colors;
    const QJsonObject object = branding.value(QStringLiteral("colors")).toObject();
    for (auto it = object.begin(); it != object.end(); ++it)
        colors.insert(it.key(), it.value().toString());
    return colors;
}

QString World::brandingImagesSource() const
{
    return branding.value(QStringLiteral("imagesSource")).toString();
}

} // namespace Sim
} // namespace Kelvo
