#pragma once

#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>
#include <QtCore/QMap>
#include <QtCore/QString>
#include <QtCore/QVector>

namespace Kelvo {
namespace Sim {

struct Account
{
    QString username;
    QString password;
    QString displayName;
    // Configuration items by number (as text), over the company's defaults.
    QJsonObject configuration;
};

// A scheduled event of the world. "at" hooks it onto a request of the client
// ("initialize", "proxyInitializer", later "signIn" ...); "action" says what
// the server does there ("fail", "delay"). Server-originated events carry a
// "type" ("incomingCall", "chat", "sessionError" ...) and "delayMs" after the
// session opened.
struct WorldEvent
{
    QString at;
    QString action;
    QString type;
    int delayMs = 0;
    QJsonObject raw;
};

// The simulated company and its server, read from JSON.
struct World
{
    QString name;
    int latencyMs = 0;
    int proxyInitializerDelayMs = 0;
    QJsonObject company;
    QJsonObject branding;
    QJsonObject configuration;
    QVector<Account> accounts;
    QJsonArray directory;
    QJsonObject contacts;
    QVector<WorldEvent> events;

    // Empty error means success.
    static World fromJson(const QJsonObject &json, QString *error);
    static World fromBytes(const QByteArray &bytes, QString *error);

    const Account *findAccount(const QString &username) const;
    bool hasEvent(const QString &at, const QString &action) const;
    // The server events of a type that happen a delay after the client initialised.
    QVector<WorldEvent> timedEvents(const QString &type) const;
    const WorldEvent *findEvent(const QString &at) const;
    QMap<QString, QString> brandingColors() const;
    QString brandingImagesSource() const;
};

} // namespace Sim
} // namespace Kelvo
