/*
 * Runs a real client against a simulated server and turns its asynchronous sign-in and sign-out
 * into blocking calls that return success. The constructor builds a JSON world with one account,
 * loads it and initializes the client; the outcome is kept in m_Ready, so ready() should be
 * checked before signIn(). Both calls wait for the login state to move on and then look at whether
 * a session exists.
 */
#include "session_fixture.h"

#include <kelvo/login_handler.h>
#include <kelvo/utils/key_storage.h>

#include <QtCore/QJsonArray>
#include <QtTest/QSignalSpy>

using Kelvo::LoginHandler;

// Serves as user name, as e-mail address and as the key of the contact lists, so the three always
// agree.
const QString SessionFixture::KUser = QStringLiteral("ann@test.example");

namespace {

const QString KPassword = QStringLiteral("ann-pw");

} // namespace

SessionFixture::SessionFixture(const QString &folder, const QMap<int, QVariant> &configuration,
                               const QJsonArray &contacts, const QString &group,
                               const QJsonObject &lists, const QJsonObject &account)
    : client(nullptr, nullptr)
    , scenario(client)
{
    scenario.setLatency(0);
    // A failure does not end the constructor; the result is kept and combined with the others at
    // the end.
    const bool worldLoaded
        = scenario.loadWorld(world(configuration, contacts, group, lists, account));
    Kelvo::Utils::KeyStorage::ReleasePlatformResources();
    // The credential files go into the caller's folder, so fixtures with different folders do not
    // share them.
    const bool initialized
        = client.Initialize(folder + QStringLiteral("/credentials_encrypted.db"),
                            folder + QStringLiteral("/credentials.dat"), nullptr);
    // The spy is connected before the call that starts the work, so the signal cannot slip by
    // unseen.
    QSignalSpy proxy(&client, &Kelvo::Client::proxyInitializerFinished);
    client.createProxyInitializer();
    // wait() is reached only if both earlier steps succeeded; it runs the event loop for at most
    // five seconds.
    m_Ready = worldLoaded && initialized && proxy.wait();
}

// Leaving the SigningIn state does not by itself mean success, so an existing session is required
// too.
bool SessionFixture::signIn()
{
    return client.getLoginHandler()->signIn(KUser, KPassword) && waitWhile(LoginHandler::SigningIn)
        && session();
}

bool SessionFixture::signOut()
{
    client.cbActionSignout();
    return waitWhile(LoginHandler::SigningOut) && !session();
}

// Only the account's own items are set: the company configures nothing.
QJsonObject SessionFixture::world(const QMap<int, QVariant> &configuration,
                                  const QJsonArray &contacts, const QString &group,
                                  QJsonObject lists, const QJsonObject &accountFields)
{
    // JSON keys are strings, so item 142 is stored under "142".
    QJsonObject items;
    for (auto it = configuration.cbegin(); it != configuration.cend(); ++it)
        items.insert(QString::number(it.key()), QJsonValue::fromVariant(it.value()));
    QJsonObject account{{QStringLiteral("username"), KUser},
                        {QStringLiteral("password"), KPassword},
                        {QStringLiteral("contactId"), QStringLiteral("ann")},
                        {QStringLiteral("configuration"), items}};
    // insert() replaces an existing key, so a caller's field wins over the default set above.
    for (auto it = accountFields.begin(); it != accountFields.end(); ++it)
        account.insert(it.key(), it.value());
    const QJsonObject person{{QStringLiteral("id"), QStringLiteral("ann")},
                             {QStringLiteral("firstName"), QStringLiteral("Ann")},
                             {QStringLiteral("lastName"), QStringLiteral("Lind")},
                             {QStringLiteral("email"), KUser},
                             {QStringLiteral("presence"), QStringLiteral("Available")}};
    QJsonArray directory{person};
    QJsonArray members;
    // A contact goes into the directory as a whole but into the group by its id alone.
    for (const QJsonValue &contact : contacts) {
        directory.append(contact);
        members.append(contact.toObject().value(QStringLiteral("id")));
    }
    // take() removes the entry, so "directory" does not end up among the contact lists. A missing
    // key gives an empty array. lists is a copy, so the caller's object is untouched.
    for (const QJsonValue &entry : lists.take(QStringLiteral("directory")).toArray())
        directory.append(entry);
    const QJsonObject groupJson{{QStringLiteral("name"), group},
                                {QStringLiteral("members"), members}};
    QJsonArray groups = lists.take(QStringLiteral("groups")).toArray();
    // The named group always comes first, and exists with no members if there are no contacts.
    groups.prepend(groupJson);
    lists.insert(QStringLiteral("groups"), groups);
    return {{QStringLiteral("name"), QStringLiteral("Test Company")},
            {QStringLiteral("accounts"), QJsonArray{account}},
            {QStringLiteral("directory"), directory},
            {QStringLiteral("contacts"), QJsonObject{{KUser, lists}}}};
}

// Session signals carry the session by reference, which a spy cannot keep;
// the login state tells when sign-in or sign-out is over.
bool SessionFixture::waitWhile(int loginState)
{
    QSignalSpy changed(client.getLoginHandler(), &LoginHandler::loginStateChanged);
    // The state is read again after each signal, since a change need not be the awaited one. If
    // the state already differs, this returns true at once.
    while (client.getLoginHandler()->getLoginState() == loginState) {
        // Five seconds without a state change count as failure.
        if (!changed.wait())
            return false;
    }
    return true;
}
