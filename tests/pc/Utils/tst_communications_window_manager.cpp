/*
 * Exercises CommunicationsWindowManager without an application or a main window: the tests emit
 * the library's session signals themselves and then check what the manager did with its UI data,
 * its two models and its web tabs. A session enters through the session controller's
 * sessionCreated signal and leaves through its own aboutToBeDestroyed signal, and the manager has
 * to be initialized with the session manager before that. Removal happens in two steps, out of the
 * lists at once and out of memory with the deferred deletes, so several tests flush those deletes
 * by hand between checks. One test skips the manager and asks the UI data directly whether a
 * session may close without a question.
 */
#include "Models/communications_model.h"
#include "Models/tabbed_communications_model.h"
#include "Utils/Communications/communication_session_ui_data.h"
#include "Utils/Communications/web_tab_data.h"
#include "Utils/Services/client_services.h"
#include "Utils/Windows/communications_window_manager.h"

#include <kelvo/configuration/config.h>
#include <kelvo/configuration/config_item.h>
#include <kelvo/controllers/comms_session_controller.h>
#include <kelvo/controllers/communication_session.h>
#include <kelvo/media_engine/call_base_ptr.h>
#include <kelvo/sessions/session_manager_base.h>
#include <kelvo/setting/settings.h>
#include <kelvo/webcollab/webcollab_new.h>

#include <QtCore/QPointer>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <memory>

using Kelvo::Configuration::Config;
using Kelvo::Configuration::ConfigItem;
using Kelvo::Controllers::CommunicationSession;
using Kelvo::MediaEngine::CallBasePtr;
using Kelvo::Sessions::SessionManagerBase;
using Kelvo::Setting::SettingKey;
using Kelvo::Setting::Settings;
using Kelvo::Utils::ContactCardModes;
using Kelvo::Webcollab::WebcollabNew;
using Utils::CommunicationSessionUiData;
using Utils::CommunicationsWindowManager;

namespace {

// The close-confirmation setting is written under this user and the session managers are built for
// the same one, so both uses have to keep the same address.
const QString s_User = QStringLiteral("ann@test.example");
// No call part at all.
constexpr int kNoCall = -1;
// Marks a row without a share. The column otherwise holds a WebcollabNew state cast to int, so
// this value must not be equal to a state used in a row.
constexpr int kNoShare = -1;

// The caller owns the result and has to delete it or put it in a smart pointer. The incoming flag
// is left at its default, so a test that needs it set fills an Info of its own.
CommunicationSession *newSession(const QString &id, bool owner = true)
{
    CommunicationSession::Info info;
    info.sessionId = id;
    info.address = QStringLiteral("bob@test.example");
    info.owner = owner;
    return new CommunicationSession(info, nullptr);
}

// Emits the controller's signal directly, so slots connected in this thread have run when the
// function returns and a test can query the manager in its next statement. Call it only after
// Initialize(), and keep the session alive, as ownership stays with the caller.
void announce(SessionManagerBase &session, CommunicationSession *communication,
              bool incoming = false, ContactCardModes::Mode mode = ContactCardModes::None)
{
    emit session.commsSessionController()->sessionCreated(communication, incoming, mode);
}

// A call of that type, ringing (outgoing) or alerting (incoming).
CallBasePtr *newCall(bool incoming, CallBasePtr::CallType type = CallBasePtr::Audio)
{
    // The id is the same each time, which is enough because no test creates more than one call
    // this way. Tests pass the result straight to setCall() and do not delete it themselves.
    CallBasePtr::Info info;
    info.callId = QStringLiteral("call-1");
    info.incoming = incoming;
    info.type = type;
    return new CallBasePtr(info);
}

// A test function does not return to an event loop between its steps, so an object released with
// deleteLater() would outlive the checks. Asking for the DeferredDelete type explicitly delivers
// these events here, and the null receiver covers the objects of the current thread.
void deleteLaterNow()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The model hands out its UI data as a plain QObject pointer in a variant. If the row holds no
// such object, the cast gives null, so a comparison in a test fails instead of reading a wrong
// type.
CommunicationSessionUiData *uiDataAt(const Models::CommunicationsModel &model, int row)
{
    return qobject_cast<CommunicationSessionUiData *>(
        model.index(row)
            .data(Models::CommunicationsModel::CommsSessionUiDataRole)
            .value<QObject *>());
}

} // namespace

// Qt Test runs the private slots as tests and uses a slot ending in _data as the table for the
// slot of the same name, so such a pair must be renamed together. There is no init or cleanup
// slot: each test builds its own manager, and the services record is the only member they share.
class tst_CommunicationsWindowManager : public QObject
{
    Q_OBJECT

private slots:
    void initializeNeedsASession();
    void everySessionHasItsUiDataWhileItLives();
    void tabsWithoutASessionAreNotOpened();
    void webTabsOpenFirstAndCloseThemselves();
    void addInWebTabsOpenOnlyWebPages_data();
    void addInWebTabsOpenOnlyWebPages();
    void addInWebTabsAreRenamedAndClosedByTheirId();
    void canCloseWithoutConfirmation_data();
    void canCloseWithoutConfirmation();
    void newSessionIsShownOrNotified_data();
    void newSessionIsShownOrNotified();
    void sessionWithoutConfigurationGetsNoUiData();
    void sessionDestroyedInItsOwnSignal();
    void sessionStateChangeShowsOutgoingSessionAgain_data();
    void sessionStateChangeShowsOutgoingSessionAgain();

private:
    // No application here: an empty record of its services.
    Utils::ClientServices m_Services;
};

// A null session is refused, and the refusal leaves the manager usable: the same object accepts a
// real session afterwards. The second argument may be null in both cases.
void tst_CommunicationsWindowManager::initializeNeedsASession()
{
    CommunicationsWindowManager manager(nullptr, nullptr, nullptr, &m_Services);
    QVERIFY(!manager.Initialize(nullptr, nullptr));
    SessionManagerBase session(s_User, nullptr);
    QVERIFY(manager.Initialize(&session, nullptr));
}

// Follows two sessions from their announcement to their end and compares three views of them: the
// list of UI data, the lookup by session, and the rows of the communications model.
void tst_CommunicationsWindowManager::everySessionHasItsUiDataWhileItLives()
{
    // The session owns its configuration.
    SessionManagerBase session(s_User, new Config({}));
    // Locals are destroyed in reverse order, so the manager goes before the session whose contacts
    // manager it was given. Keep the session declared first.
    CommunicationsWindowManager manager(nullptr, session.contactsManager(), nullptr, &m_Services);
    QVERIFY(manager.Initialize(&session, nullptr));
    QVERIFY(manager.getAllCommsUiData().isEmpty());

    CommunicationSession *first = newSession(QStringLiteral("1"));
    CommunicationSession *second = newSession(QStringLiteral("2"));
    announce(session, first);
    announce(session, second);
    QCOMPARE(manager.getAllCommsUiData().size(), 2);
    // QPointer turns null when its object is deleted, which lets the checks below tell UI data
    // that has only left the lists from UI data that is really gone.
    QPointer<CommunicationSessionUiData> firstUi = manager.getCommsUiDataForSession(first);
    QVERIFY(firstUi);
    QCOMPARE(firstUi->getSession(), first);
    QCOMPARE(manager.getCommsUiDataForSession(second)->getSession(), second);
    // Every session in creation order; none is shown as a tab yet.
    const Models::CommunicationsModel *all = manager.getCommunicationsModel();
    QCOMPARE(all->rowCount(), 2);
    QCOMPARE(uiDataAt(*all, 0), firstUi.data());
    QCOMPARE(uiDataAt(*all, 1), manager.getCommsUiDataForSession(second));
    QCOMPARE(manager.getTabbedCommunicationsModel()->rowCount(), 0);

    // The library announces the end before it deletes a session; the UI data
    // leaves at once and is deleted once the events under way are done.
    emit first->aboutToBeDestroyed();
    QCOMPARE(manager.getAllCommsUiData(),
             QList<CommunicationSessionUiData *>{manager.getCommsUiDataForSession(second)});
    QCOMPARE(all->rowCount(), 1);
    // Once the first session is removed, the second moves up from row 1 to row 0.
    QCOMPARE(uiDataAt(*all, 0), manager.getCommsUiDataForSession(second));
    // Still alive here because only the deferred delete frees it. Code further up the call stack
    // may still be using the object while the signal is being handled.
    QVERIFY(firstUi);
    deleteLaterNow();
    QVERIFY(!firstUi);
    // The session is deleted after its UI data, since the UI data keeps pointing to it until then.
    delete first;
    emit second->aboutToBeDestroyed();
    delete second;
    deleteLaterNow();
    QVERIFY(manager.getAllCommsUiData().isEmpty());
    QCOMPARE(all->rowCount(), 0);
}

// Without a session and its factory no "New..." tab opens (it searches the
// session's contacts); a web tab needs neither (see below).
void tst_CommunicationsWindowManager::tabsWithoutASessionAreNotOpened()
{
    CommunicationsWindowManager manager(nullptr, nullptr, nullptr, &m_Services);
    // Initialize() was not called, so there is neither a session nor a factory. The request
    // returns null and adds no row.
    QVERIFY(!manager.createUiDataForCreationUi(Models::CreationUiModes::NewChat));
    QCOMPARE(manager.getTabbedCommunicationsModel()->rowCount(), 0);
    // Both models exist before Initialize() and are children of the manager, so Qt deletes them
    // with it. Callers must not delete them or keep them longer than the manager.
    QCOMPARE(manager.getCommunicationsModel()->parent(), &manager);
    QCOMPARE(manager.getTabbedCommunicationsModel()->parent(), &manager);
}

// New web tabs go to the front: after a.test and then b.test are opened, row 0 is b.test, and it
// is the active one. No session is needed for this.
void tst_CommunicationsWindowManager::webTabsOpenFirstAndCloseThemselves()
{
    CommunicationsWindowManager manager(nullptr, nullptr, nullptr, &m_Services);
    Models::TabbedCommunicationsModel *tabs = manager.getTabbedCommunicationsModel();
    QPointer<Utils::WebTabData> first = manager.openTabWebView(QStringLiteral("https://a.test/"));
    QPointer<Utils::WebTabData> second = manager.openTabWebView(QStringLiteral("https://b.test/"));
    QVERIFY(first && second);
    QCOMPARE(tabs->rowCount(), 2);
    QCOMPARE(tabs->findTabById(second->getUuid()), second.data());
    QCOMPARE(tabs->index(0).data(Models::TabbedCommunicationsModel::TabDataRole).value<QObject *>(),
             second.data());
    QVERIFY(second->isActiveTab());
    QCOMPARE(second->getUrl(), QStringLiteral("https://b.test/"));
    QCOMPARE(second->iconPath(), QString());
    // The tab asks for its own closing through this signal. Its row disappears at once, 2 becoming
    // 1, while the object lives until the deferred deletes run, so it is not destroyed inside its
    // own signal.
    emit second->closeTab();
    QCOMPARE(tabs->rowCount(), 1);
    deleteLaterNow();
    QVERIFY(!second);
    QVERIFY(first);
}

void tst_CommunicationsWindowManager::addInWebTabsOpenOnlyWebPages_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("opened");
    QTest::newRow("https") << "https://127.0.0.1/doc" << true;
    QTest::newRow("http") << "http://127.0.0.1/doc" << true;
    QTest::newRow("capitals") << "HTTPS://127.0.0.1/doc" << true;
    QTest::newRow("a file") << "file:///etc/passwd" << false;
    QTest::newRow("a script") << "javascript:alert(1)" << false;
    QTest::newRow("a product link") << "nimbra:call?number=1" << false;
    QTest::newRow("no scheme") << "127.0.0.1/doc" << false;
    QTest::newRow("empty") << "" << false;
}

// A refused address must leave no trace, neither a tab nor a webTabOpened signal. An accepted one
// gives exactly one of each, and the id in the signal has to lead to the new tab.
void tst_CommunicationsWindowManager::addInWebTabsOpenOnlyWebPages()
{
    QFETCH(QString, url);
    QFETCH(bool, opened);
    CommunicationsWindowManager manager(nullptr, nullptr, nullptr, &m_Services);
    QSignalSpy announced(&manager, &CommunicationsWindowManager::webTabOpened);
    manager.onOpenWebTab(QStringLiteral("crm"), url, QStringLiteral("Docs"));
    QCOMPARE(manager.getTabbedCommunicationsModel()->rowCount(), opened ? 1 : 0);
    QCOMPARE(announced.size(), opened ? 1 : 0);
    // The spy is empty for a refused address, so reading its first entry below would be invalid.
    if (!opened)
        return;
    const QUuid id = announced.first().at(1).toUuid();
    auto *tab = qobject_cast<Utils::WebTabData *>(
        manager.getTabbedCommunicationsModel()->findTabById(id));
    QVERIFY(tab);
    QCOMPARE(announced.first().at(0).toString(), QStringLiteral("crm"));
    // The address is announced just as it was passed in, so the row in capitals keeps its
    // capitals.
    QCOMPARE(announced.first().at(2).toString(), url);
    QCOMPARE(tab->getTitle(), QStringLiteral("Docs"));
    QVERIFY(tab->isActiveTab());
}

// The id from webTabOpened is the handle for later updates and for closing. It travels as text
// here, so it is converted from a QUuid and back.
void tst_CommunicationsWindowManager::addInWebTabsAreRenamedAndClosedByTheirId()
{
    CommunicationsWindowManager manager(nullptr, nullptr, nullptr, &m_Services);
    Models::TabbedCommunicationsModel *tabs = manager.getTabbedCommunicationsModel();
    QSignalSpy announced(&manager, &CommunicationsWindowManager::webTabOpened);
    manager.onOpenWebTab(QStringLiteral("crm"), QStringLiteral("https://127.0.0.1/doc"),
                         QStringLiteral("Docs"));
    QCOMPARE(announced.size(), 1);
    const QString id = announced.first().at(1).toUuid().toString();
    QPointer<Utils::WebTabData> tab
        = qobject_cast<Utils::WebTabData *>(tabs->findTabById(QUuid(id)));
    QVERIFY(tab);

    // One call changes both the name and the address. The two are judged separately, which the
    // next update shows by changing the name alone.
    manager.onUpdateWebTab(id, QStringLiteral("https://127.0.0.1/other"), QStringLiteral("Other"));
    QCOMPARE(tab->getTitle(), QStringLiteral("Other"));
    QCOMPARE(tab->getUrl(), QStringLiteral("https://127.0.0.1/other"));
    // An address that is no web page is not taken; the name is.
    manager.onUpdateWebTab(id, QStringLiteral("file:///etc/passwd"), QStringLiteral("Third"));
    QCOMPARE(tab->getUrl(), QStringLiteral("https://127.0.0.1/other"));
    QCOMPARE(tab->getTitle(), QStringLiteral("Third"));
    // Covers a well-formed id that no tab has, a text that is not a UUID, and an empty one. The
    // last two both parse to the null QUuid, which must not match a tab either. Neither the update
    // nor the close may touch the open tab.
    for (const QString &unknown :
         {QUuid::createUuid().toString(), QStringLiteral("t1"), QString()}) {
        manager.onUpdateWebTab(unknown, QString(), QStringLiteral("Nobody"));
        manager.onCloseWebTab(unknown);
    }
    QCOMPARE(tab->getTitle(), QStringLiteral("Third"));
    QCOMPARE(tabs->rowCount(), 1);

    manager.onCloseWebTab(id);
    QCOMPARE(tabs->rowCount(), 0);
    deleteLaterNow();
    QVERIFY(!tab);
}

// Expected answers for closing a session. With the question switched off the answer is true even
// during a call. Otherwise an ordinary call asks in each kind of session, while a share counts
// only in a group the user owns.
void tst_CommunicationsWindowManager::canCloseWithoutConfirmation_data()
{
    QTest::addColumn<bool>("askBeforeEnding");
    QTest::addColumn<bool>("group");
    QTest::addColumn<bool>("owner");
    QTest::addColumn<int>("callType");
    QTest::addColumn<int>("shareState");
    QTest::addColumn<bool>("floorHolder");
    QTest::addColumn<bool>("expected");

    // Qt Test requires the type of a streamed value to match its column, so the enum values are
    // turned into int, here and by the casts in the rows.
    const int audio = CallBasePtr::Audio;
    QTest::newRow("question switched off")
        << false << false << true << audio << kNoShare << false << true;
    QTest::newRow("no call") << true << false << true << kNoCall << kNoShare << false << true;
    QTest::newRow("audio call") << true << false << true << audio << kNoShare << false << false;
    QTest::newRow("video call") << true << false << true << int(CallBasePtr::Video) << kNoShare
                                << false << false;
    // The two Jask types need no question outside a group. The same Jask call in the user's own
    // group does need one, so the group has to be taken into account before this exception
    // applies.
    QTest::newRow("server-controlled call")
        << true << false << true << int(CallBasePtr::Jask) << kNoShare << false << true;
    QTest::newRow("server-controlled conference")
        << true << false << true << int(CallBasePtr::JaskConference) << kNoShare << false << true;
    QTest::newRow("own group, idle")
        << true << true << true << kNoCall << kNoShare << false << true;
    QTest::newRow("own group, call") << true << true << true << audio << kNoShare << false << false;
    QTest::newRow("own group, server-controlled call")
        << true << true << true << int(CallBasePtr::Jask) << kNoShare << false << false;
    QTest::newRow("own group, sharing")
        << true << true << true << kNoCall << int(WebcollabNew::Sharing) << false << false;
    QTest::newRow("own group, failed share")
        << true << true << true << kNoCall << int(WebcollabNew::Error) << false << true;
    // In the Joined state the floor holder decides: true when it is the user's own address, false
    // when it is not. The two rows differ in that flag alone.
    QTest::newRow("own group, joined as floor holder")
        << true << true << true << kNoCall << int(WebcollabNew::Joined) << true << true;
    QTest::newRow("own group, joined, someone else shares")
        << true << true << true << kNoCall << int(WebcollabNew::Joined) << false << false;
    // Same share as in the own group above, where the answer is false. Only the owner flag
    // differs, and it turns the answer to true. A normal call still asks in such a group, as the
    // next row shows.
    QTest::newRow("others' group, sharing")
        << true << true << false << kNoCall << int(WebcollabNew::Sharing) << false << true;
    QTest::newRow("others' group, call")
        << true << true << false << audio << kNoShare << false << false;
}

// Builds the session described by the row and asks its UI data directly, without a window manager.
void tst_CommunicationsWindowManager::canCloseWithoutConfirmation()
{
    QFETCH(bool, askBeforeEnding);
    QFETCH(bool, group);
    QFETCH(bool, owner);
    QFETCH(int, callType);
    QFETCH(int, shareState);
    QFETCH(bool, floorHolder);
    QFETCH(bool, expected);

    // Written for each row, so that a value stored by an earlier row does not decide this one.
    Settings(SettingKey::UserType, s_User)
        .setValue(SettingKey::ConfirmEndingCommunications, askBeforeEnding);
    SessionManagerBase sessionManager(s_User, nullptr);
    // Declared before the UI data, which holds a plain pointer to it and is therefore destroyed
    // first.
    std::unique_ptr<CommunicationSession> session(newSession(QStringLiteral("7"), owner));
    session->setGroup(group);
    if (callType != kNoCall) {
        CallBasePtr::Info info;
        info.callId = QStringLiteral("call-7");
        info.type = CallBasePtr::CallType(callType);
        auto *call = new CallBasePtr(info);
        session->setCall(call);
        // The call rows mean a call that is under way, so the state is set explicitly instead of
        // being left as constructed.
        call->setCallState(CallBasePtr::InACall);
    }
    if (shareState != kNoShare) {
        const QString ownJid = QStringLiteral("ann@chat.test.example");
        auto *share = new WebcollabNew(QStringLiteral("share-7"), ownJid, owner);
        share->setState(WebcollabNew::State(shareState));
        // The share was created with this same address as its own, so naming it here makes the
        // user the floor holder. Otherwise the holder stays as the constructor left it.
        if (floorHolder)
            share->setFloorHolder(ownJid);
        session->setWebCollab(share);
    }
    CommunicationSessionUiData uiData(session.get(), nullptr, &sessionManager, nullptr, nullptr);
    QCOMPARE(uiData.canCloseWithoutConfirmation(), expected);
}

// Without a main window the tab cannot show, but the manager marks the UI
// as shown (uiVisible) exactly when it decided to show it at once.
void tst_CommunicationsWindowManager::newSessionIsShownOrNotified_data()
{
    QTest::addColumn<bool>("incoming");
    QTest::addColumn<bool>("showOutgoing");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("callType");
    QTest::addColumn<bool>("shown");

    const int audio = CallBasePtr::Audio;
    const int none = ContactCardModes::None;
    // ShowOutgoingSessionUi matters only for an outgoing audio call without a contact card: off
    // gives false, on gives true. A contact card, a video call or a chat is shown even when the
    // item is off.
    QTest::newRow("outgoing audio call, item 109 off") << false << false << none << audio << false;
    QTest::newRow("outgoing audio call, item 109 on") << false << true << none << audio << true;
    QTest::newRow("outgoing audio call with a contact card")
        << false << false << int(ContactCardModes::ViewMode) << audio << true;
    QTest::newRow("outgoing video call, item 109 off")
        << false << false << none << int(CallBasePtr::Video) << true;
    QTest::newRow("outgoing chat, item 109 off") << false << false << none << kNoCall << true;
    // Both incoming rows have the item switched on, to show that it has no effect on incoming
    // sessions.
    QTest::newRow("incoming call: a toast") << true << true << none << audio << false;
    QTest::newRow("incoming chat: a toast") << true << true << none << kNoCall << false;
}

void tst_CommunicationsWindowManager::newSessionIsShownOrNotified()
{
    QFETCH(bool, incoming);
    QFETCH(bool, showOutgoing);
    QFETCH(int, mode);
    QFETCH(int, callType);
    QFETCH(bool, shown);

    // The session owns its configuration.
    SessionManagerBase session(s_User,
                               new Config({{ConfigItem::ShowOutgoingSessionUi, showOutgoing}}));
    CommunicationsWindowManager manager(nullptr, session.contactsManager(), nullptr, &m_Services);
    QVERIFY(manager.Initialize(&session, nullptr));
    // Filled in by hand because newSession() has no way to set the incoming flag.
    CommunicationSession::Info info;
    info.sessionId = QStringLiteral("5");
    info.address = QStringLiteral("bob@test.example");
    info.incoming = incoming;
    std::unique_ptr<CommunicationSession> communication(new CommunicationSession(info, nullptr));
    // The call has to be attached before the announcement, as the manager decides about showing
    // when it hears of the session and the kind of call is part of that decision.
    if (callType != kNoCall)
        communication->setCall(newCall(incoming, CallBasePtr::CallType(callType)));
    announce(session, communication.get(), incoming, ContactCardModes::Mode(mode));

    CommunicationSessionUiData *uiData = manager.getCommsUiDataForSession(communication.get());
    QVERIFY(uiData);
    QCOMPARE(manager.getCommunicationsModel()->rowCount(), 1);
    QCOMPARE(uiData->isUiVisible(), shown);
    // This holds in the shown rows too: uiVisible records the decision, while the show mode stays
    // at NoUiShown because there is no main window to put the UI in.
    QCOMPARE(uiData->getUiShowMode(), Utils::CommsUIDefs::NoUiShown);
}

// A session manager without a configuration is still accepted by Initialize(), but a session
// announced through it gets neither UI data nor a row, and the lookup returns null. Callers of the
// lookup must therefore check the result.
void tst_CommunicationsWindowManager::sessionWithoutConfigurationGetsNoUiData()
{
    SessionManagerBase session(s_User, nullptr);
    CommunicationsWindowManager manager(nullptr, session.contactsManager(), nullptr, &m_Services);
    QVERIFY(manager.Initialize(&session, nullptr));
    std::unique_ptr<CommunicationSession> communication(newSession(QStringLiteral("3")));
    announce(session, communication.get());
    QVERIFY(!manager.getCommsUiDataForSession(communication.get()));
    QCOMPARE(manager.getCommunicationsModel()->rowCount(), 0);
}

// A slot of the session's own signal deletes the session: its UI data goes
// after the signal, nothing is used after it is gone.
void tst_CommunicationsWindowManager::sessionDestroyedInItsOwnSignal()
{
    // The session owns its configuration.
    SessionManagerBase session(s_User, new Config({{ConfigItem::ShowOutgoingSessionUi, true}}));
    CommunicationsWindowManager manager(nullptr, session.contactsManager(), nullptr, &m_Services);
    QVERIFY(manager.Initialize(&session, nullptr));
    // A plain pointer on purpose: the slot connected below deletes the session, and a smart
    // pointer would delete it a second time.
    CommunicationSession *communication = newSession(QStringLiteral("9"));
    communication->setCall(newCall(false));
    announce(session, communication);
    QPointer<CommunicationSessionUiData> uiData = manager.getCommsUiDataForSession(communication);
    QVERIFY(uiData);
    // Qt calls slots in the order they were connected. This one is added after the announcement,
    // so slots connected to the signal during announce() run first, while the session still
    // exists.
    QObject::connect(communication, &CommunicationSession::aboutToBeDestroyed, communication,
                     [communication] { delete communication; });
    emit communication->aboutToBeDestroyed();
    // The UI data has left the list by the time the emit returns, although the object itself waits
    // for the deferred deletes.
    QVERIFY(manager.getAllCommsUiData().isEmpty());
    deleteLaterNow();
    QVERIFY(!uiData);
}

// The states are bit masks, and what matters is the bits that were added. From chat to chat and
// call, the call bit is new, so an outgoing session is raised. From call to call and share, only
// the share bit is new, so it is not. Losing bits does not raise a session, nor does the same
// added call on an incoming one.
void tst_CommunicationsWindowManager::sessionStateChangeShowsOutgoingSessionAgain_data()
{
    QTest::addColumn<bool>("incoming");
    QTest::addColumn<uint>("oldState");
    QTest::addColumn<uint>("newState");
    QTest::addColumn<bool>("raised");

    const uint chat = CommunicationSession::Chat;
    const uint call = CommunicationSession::Call;
    const uint share = CommunicationSession::Webcollab;
    const uint group = CommunicationSession::Group;
    QTest::newRow("outgoing, call added to chat") << false << chat << (chat | call) << true;
    QTest::newRow("outgoing, share alone changed") << false << call << (call | share) << false;
    QTest::newRow("outgoing, chat removed") << false << (chat | call) << call << false;
    QTest::newRow("outgoing, only the group left") << false << (group | call) << group << false;
    QTest::newRow("outgoing, nothing left") << false << call << 0u << false;
    QTest::newRow("incoming, call added") << true << chat << (chat | call) << false;
}

// Each row's session really holds just an audio call. The masks are passed only in the signal, so
// the manager has to judge by the signal's arguments.
void tst_CommunicationsWindowManager::sessionStateChangeShowsOutgoingSessionAgain()
{
    QFETCH(bool, incoming);
    QFETCH(uint, oldState);
    QFETCH(uint, newState);
    QFETCH(bool, raised);

    // The session owns its configuration.
    SessionManagerBase session(s_User, new Config({{ConfigItem::ShowOutgoingSessionUi, false}}));
    CommunicationsWindowManager manager(nullptr, session.contactsManager(), nullptr, &m_Services);
    QVERIFY(manager.Initialize(&session, nullptr));
    std::unique_ptr<CommunicationSession> communication(newSession(QStringLiteral("4")));
    communication->setCall(newCall(incoming));
    announce(session, communication.get(), incoming);
    CommunicationSessionUiData *uiData = manager.getCommsUiDataForSession(communication.get());
    QVERIFY(uiData);
    // Created after the announcement, so only requests caused by the state change are counted. The
    // overload has to be named because showAndActivateWindow exists in more than one form.
    QSignalSpy shows(uiData, qOverload<bool>(&CommunicationSessionUiData::showAndActivateWindow));
    emit communication->sessionStateChanged(communication.get(), oldState, newState, incoming,
                                            false);
    QCOMPARE(shows.count(), raised ? 1 : 0);
}

// Generates the main function that creates the Qt application object and runs the test class. The
// .moc include after it is needed because a class with Q_OBJECT is defined in this source file,
// not in a header.
QTEST_MAIN(tst_CommunicationsWindowManager)
#include "tst_communications_window_manager.moc"
