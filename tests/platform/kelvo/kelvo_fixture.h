#pragma once

// What the tests of the simulated server share: world-building helpers and
// a client on its own server and world, ready to sign in.
#include <kelvo/client.h>
#include <kelvo/contacts/contacts.h>
#include <kelvo/controllers/comms_session_controller.h>
#include <kelvo/login_handler.h>
#include <kelvo/sessions/session_manager_base.h>
#include <kelvo/sim/scenario.h>
#include <kelvo/utils/key_storage.h>

#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>
#include <QtTest/QSignalSpy>

#include <QtTest/QTest>
#include <memory>

namespace {

QJsonObject account(const QString &user, const QString &password, const QString &contactId,
                    const QJsonObject &extra = QJsonObject())
{
    QJsonObject result{{QStringLiteral("username"), user},
                       {QStringLiteral("password"), password},
                       {QStringLiteral("contactId"), contactId}};
    for (auto it = extra.begin(); it != extra.end(); ++it)
        result.insert(it.key(), it.value());
    return result;
}

QJsonObject person(const QString &id, const QString &first, const QString &last,
                   const QJsonObject &behaviour = QJsonObject())
{
    QJsonObject entry{
        {QStringLiteral("id"), id},
        {QStringLiteral("firstName"), first},
        {QStringLiteral("lastName"), last},
        {QStringLiteral("email"), id + QStringLiteral("@test.example")},
        {QStringLiteral("phone"), QStringLiteral("+47 22 00 00 ") + QString::number(id.size())},
        {QStringLiteral("presence"), QStringLiteral("Available")}};
    if (!behaviour.isEmpty())
        entry.insert(QStringLiteral("behaviour"), behaviour);
    return entry;
}

QStringList journalNames(const Kelvo::Sim::Scenario &scenario, const QString &type)
{
    QStringList names;
    for (const QJsonObject &entry : scenario.journal()) {
        if (entry.contains(type))
            names << entry.value(type).toString();
    }
    return names;
}

// A client on its own server and world, initialised and ready to sign in.
class KelvoFixture
{
public:
    KelvoFixture(const QString &folder, const QJsonObject &world)
        : client(nullptr, nullptr)
        , scenario(client)
        , m_Folder(folder)
    {
        scenario.setLatency(0);
        m_WorldLoaded = scenario.loadWorld(world);
        Kelvo::Utils::KeyStorage::ReleasePlatformResources();
        m_Initialized = client.Initialize(m_Folder + QStringLiteral("/credentials_encrypted.db"),
                                          m_Folder + QStringLiteral("/credentials.dat"), nullptr);
        QSignalSpy proxy(&client, &Kelvo::Client::proxyInitializerFinished);
        client.createProxyInitializer();
        m_Ready = m_WorldLoaded && m_Initialized && proxy.wait();
    }

    bool ready() const { return m_Ready; }

    // Signs in and waits until the session and its contacts are there.
    bool signIn(const QString &user, const QString &password)
    {
        Kelvo::LoginHandler *login = client.getLoginHandler();
        if (!login->signIn(user, password) || !waitWhile(Kelvo::LoginHandler::SigningIn)
            || !session())
            return false;
        Kelvo::Contacts::Contacts *contacts = session()->contactsManager();
        return contacts->isLoaded()
            || QSignalSpy(contacts, &Kelvo::Contacts::Contacts::loaded).wait();
    }

    bool signOut()
    {
        client.cbActionSignout();
        return waitWhile(Kelvo::LoginHandler::SigningOut) && !session();
    }

    Kelvo::Sessions::SessionManagerBase *session() const { return client.currentSession(); }
    Kelvo::Controllers::CommsSessionController *sessions() const
    {
        return session()->commsSessionController();
    }

    Kelvo::Client client;
    Kelvo::Sim::Scenario scenario;

private:
    // Session signals carry the session by reference, which a spy cannot keep;
    // the login state tells when sign-in or sign-out is over.
    bool waitWhile(Kelvo::LoginHandler::LoginState state)
    {
        QSignalSpy changed(client.getLoginHandler(), &Kelvo::LoginHandler::loginStateChanged);
        while (client.getLoginHandler()->getLoginState() == state) {
            if (!changed.wait())
                return false;
        }
        return true;
    }

    QString m_Folder;
    bool m_WorldLoaded = false;
    bool m_Initialized = false;
    bool m_Ready = false;
};

// A fixture with the user signed in on the given world; null when that failed.
inline std::unique_ptr<KelvoFixture> signedInFixture(const QString &folder,
                                                     const QJsonObject &world, const QString &user,
                                                     const QString &password)
{
    auto test = std::make_unique<KelvoFixture>(folder, world);
    if (!test->ready() || !test->signIn(user, password))
        return nullptr;
    return test;
}

} // namespace
