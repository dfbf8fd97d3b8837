#pragma once

#include <kelvo/client.h>
#include <kelvo/sim/scenario.h>

#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>
#include <QtCore/QMap>
#include <QtCore/QVariant>

namespace Kelvo {
namespace Sessions {
class SessionManagerBase;
}
} // namespace Kelvo

// A client on a server of its own whose one account signs in with the given
// configuration items, so that a test can open and close a real session.
class SessionFixture
{
public:
    static const QString KUser;

    // folder: where the client keeps its credential files. contacts: directory
    // entries that are also the user's contacts, in one group of that name.
    // lists: further lists of the user's contact list ("favorites",
    // "unsubscribed", "readOnly", further "groups" after that one), and under
    // "directory" entries of the directory that
    // are not the user's contacts. account: further fields of the account
    // (such as "personalAssistant").
    SessionFixture(const QString &folder, const QMap<int, QVariant> &configuration,
                   const QJsonArray &contacts = QJsonArray(),
                   const QString &group = QStringLiteral("Team"),
                   const QJsonObject &lists = QJsonObject(),
                   const QJsonObject &account = QJsonObject());

    bool ready() const { return m_Ready; }
    bool signIn();
    bool signOut();
    Kelvo::Sessions::SessionManagerBase *session() const { return client.currentSession(); }

    Kelvo::Client client;
    Kelvo::Sim::Scenario scenario;

private:
    static QJsonObject world(const QMap<int, QVariant> &configuration, const QJsonArray &contacts,
                             const QString &group, QJsonObject lists,
                             const QJsonObject &accountFields);
    bool waitWhile(int loginState);

    bool m_Ready = false;
};
