#pragma once

// What the tests of the main window on Xvfb share: a core client of the
// simulated platform signed in as the demo user of the default world, whose
// account the server may reconfigure, and the items of a window's visual tree.
#include "Providers/menu_action_provider.h"

#include <kelvo/client.h>
#include <kelvo/contacts/contacts.h>
#include <kelvo/login_handler.h>
#include <kelvo/sessions/session_manager_base.h>
#include <kelvo/sim/scenario.h>

#include <QtCore/QDir>
#include <QtCore/QMap>
#include <QtCore/QVariant>
#include <QtQuick/QQuickItem>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

// An item of the visual tree by name: delegates of repeaters and loaders
// have no object parent.
inline QQuickItem *findQuickItem(QQuickItem *parent, const QString &objectName)
{
    if (!parent || parent->objectName() == objectName)
        return parent;
    for (QQuickItem *child : parent->childItems())
        if (QQuickItem *found = findQuickItem(child, objectName))
            return found;
    return nullptr;
}

class SignedInClient
{
public:
    // The client keeps its credential files in folder; answers come at once.
    SignedInClient(const QString &folder, QObject *parent)
        : actions(Providers::MenuActionProvider::create(parent))
        , client(new Kelvo::Client(actions->getAction(Providers::MenuActionId::ActionSignOut),
                                   actions->getAction(Providers::MenuActionId::ActionQuit), parent))
    {
        Kelvo::Sim::Scenario(*client).setLatency(0);
        const QDir dir(folder);
        if (!client->Initialize(dir.filePath(QStringLiteral("credentials_encrypted.db")),
                                dir.filePath(QStringLiteral("credentials.dat")), nullptr))
            return;
        QSignalSpy proxy(client, &Kelvo::Client::proxyInitializerFinished);
        client->createProxyInitializer();
        m_Ready = proxy.wait() && signIn();
    }

    bool ready() const { return m_Ready; }
    Kelvo::Sessions::SessionManagerBase *session() const { return client->currentSession(); }

    // The server keeps the items for the account; the next session has them.
    bool reconfigure(const QMap<int, QVariant> &items)
    {
        Kelvo::Sim::Scenario(*client).configurationChange(items);
        client->getLoginHandler()->signOut();
        return QTest::qWaitFor([this] { return !session(); }) && signIn();
    }

    Providers::MenuActionProvider *const actions;
    Kelvo::Client *const client;

private:
    // Until the session and its contacts are there.
    bool signIn()
    {
        return client->getLoginHandler()->signIn(QStringLiteral("demo@orvik.example"),
                                                 QStringLiteral("Orvik-Demo-2022"))
            && QTest::qWaitFor(
                   [this] { return session() && session()->contactsManager()->isLoaded(); });
    }

    bool m_Ready = false;
};
