// The main window's menus follow the live state in the full client, on an X
// server of its own: the calls menu's answer rows act on the one call that
// rings, and the conversations menu lists the open communications with their
// own communication menus.
#include "Utils/ContextMenus/contact_actions_handler.h"
#include "Utils/ContextMenus/menu_handler.h"
#include "Utils/Menu/menu_bar_handler.h"
#include "Utils/Menu/menu_bar_layout.h"
#include "Utils/Menu/menu_item.h"
#include "Utils/Menu/menu_model.h"
#include "Utils/MenuBar/action_id.h"
#include "Utils/MenuBar/menu_id.h"
#include "Utils/MenuBar/text_id.h"
#include "event_settle.h"
#include "full_client_session.h"
#include "popup_rows.h"
#include "process_entry.h"
#include "xvfb_server.h"

#include <kelvo/actions/action.h>
#include <kelvo/actions/contact_source_composite.h>
#include <kelvo/actions/provider.h>
#include <kelvo/actions/source_composite.h>
#include <kelvo/contacts/contacts.h>
#include <kelvo/contacts/i_contact.h>
#include <kelvo/controllers/comms_session_controller.h>
#include <kelvo/controllers/communication_session.h>
#include <kelvo/media_engine/call_base_ptr.h>
#include <kelvo/sessions/session_manager_base.h>

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QPointer>
#include <QtCore/QRegularExpression>
#include <QtTest/QTest>
#include <QtWidgets/QAction>
#include <QtWidgets/QMenu>

#include <memory>

using namespace FullClientSession;
using Utils::Menu::MenuItem;
using namespace Utils::MenuBar;

namespace {

using PopupRows::plain;

QStringList shownRows(const MenuItem *menu)
{
    return PopupRows::menuRows(menu, false);
}

const QStringList kAnswerRows{QStringLiteral("Accept"), QStringLiteral("Answer"),
                              QStringLiteral("Answer with Video"), QStringLiteral("Decline")};

} // namespace

class tst_LiveMenus : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void answerRowsFollowTheRingingCall_data();
    void answerRowsFollowTheRingingCall();
    void answerWithVideoFollowsTheCamera();
    void twoRingingCallsHideTheAnswerRows();
    void declineDoesNotReachAnAnsweredCall();
    void conversationsListOpenCommunications();
    void communicationMenuActsOnItsSession();
    void callingAChatPartnerJoinsTheChat();
    void contactPopupOffersTheContactsRows();
    void contactsMenuNamesTheSelection_data();
    void contactsMenuNamesTheSelection();
    void contactsMenuChatRowOpensTheChat();
    void ownContactAsSourceHidesTheRows();
    void activeCallPopupStartsWithTheCallRows();

private:
    Utils::MenuBarHandler *menuBar() const
    {
        return application()->getMainWindow()->getMenuBarHandler();
    }
    MenuItem *menu(MenuId::Value id) const
    {
        return menuBar() ? menuBar()->getMenuItem(id) : nullptr;
    }
    // The answer rows of the calls menu that show.
    QStringList shownAnswerRows() const;
    Kelvo::Controllers::CommsSessionController *sessions() const
    {
        return application()->getClient()->currentSession()->commsSessionController();
    }

    Utils::MenuHandler *menuHandler() const
    {
        return qobject_cast<Utils::MenuHandler *>(
            contextObject(application()->getMainWindow(), "menuHandler"));
    }
    // The rows of the popup that call opens, its sub-menus' rows after
    // " > "; the popup is saved as a screenshot under name and closed.
    QStringList popupRows(const std::function<void()> &call, const QString &name)
    {
        return PopupRows::popupRows(menuHandler(), call, name);
    }
    // Selects the contacts of these directory ids in the main window.
    void selectContacts(const QStringList &ids);

    std::unique_ptr<Kelvo::Sim::Scenario> m_Scenario;
};

void tst_LiveMenus::initTestCase()
{
    startAndSignIn(m_Scenario);
    QVERIFY(menu(MenuId::ECalls));
    QVERIFY(menu(MenuId::EConversations));
}

// Every communication ends.
void tst_LiveMenus::cleanup()
{
    for (Kelvo::Controllers::CommunicationSession *session : sessions()->sessions()) {
        if (session->getCall())
            m_Scenario->callEnded(session->getCall()->getCallId());
        session->close();
    }
    QTRY_VERIFY(sessions()->sessions().isEmpty());
    m_Scenario->videoDeviceAvailable(false);
}

QStringList tst_LiveMenus::shownAnswerRows() const
{
    QStringList rows;
    for (const QString &row : shownRows(menu(MenuId::ECalls)))
        if (kAnswerRows.contains(row))
            rows.append(row);
    return rows;
}

void tst_LiveMenus::answerRowsFollowTheRingingCall_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("camera");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<int>("answerRow");
    const QStringList answer{QStringLiteral("Answer"), QStringLiteral("Decline")};
    const int audio = ActionId::EAnswerIncomingCallWithAudio;
    QTest::newRow("audio call") << "audio" << false << answer << audio;
    QTest::newRow("video call without a camera") << "video" << false << answer << audio;
    QTest::newRow("video call with a camera")
        << "video" << true
        << QStringList{QStringLiteral("Answer"), QStringLiteral("Answer with Video"),
                       QStringLiteral("Decline")}
        << int(ActionId::EAnswerIncomingCallWithVideo);
    QTest::newRow("call of the server's call control")
        << "server" << true << QStringList{QStringLiteral("Accept"), QStringLiteral("Decline")}
        << int(ActionId::EAcceptIncomingJaskCall);
}

// The rows that fit the ringing call show while it rings; the chosen row
// answers that call, with video only from "Answer with Video", and the rows
// go once it does not ring any more.
void tst_LiveMenus::answerRowsFollowTheRingingCall()
{
    QFETCH(QString, kind);
    QFETCH(bool, camera);
    QFETCH(QStringList, rows);
    QFETCH(int, answerRow);
    QCOMPARE(shownAnswerRows(), QStringList());
    m_Scenario->videoDeviceAvailable(camera);
    m_Scenario->clearJournal();
    const QString lars = QStringLiteral("lars.berg");
    if (kind == QLatin1String("server"))
        m_Scenario->incomingServerCall(lars);
    else
        m_Scenario->incomingCall(lars, QString(), kind == QLatin1String("video"));
    QTRY_COMPARE(shownAnswerRows(), rows);
    MenuItem *answer = menuBar()->getMenuItem(static_cast<ActionId::Value>(answerRow));
    QVERIFY(answer && answer->isEnabled());
    answer->deferredTrigger();
    QTRY_COMPARE(requestArguments(*m_Scenario, QStringLiteral("answerCall")).size(), 1);
    QCOMPARE(requestArguments(*m_Scenario, QStringLiteral("answerCall"))
                 .constFirst()
                 .value(QStringLiteral("video"))
                 .toBool(),
             answerRow == ActionId::EAnswerIncomingCallWithVideo);
    QTRY_COMPARE(shownAnswerRows(), QStringList());
}

// Unplugging the camera takes "Answer with Video" from the ringing video
// call at once; plugging one in brings it back.
void tst_LiveMenus::answerWithVideoFollowsTheCamera()
{
    m_Scenario->videoDeviceAvailable(true);
    m_Scenario->incomingCall(QStringLiteral("lars.berg"), QString(), true);
    const QStringList withVideo{QStringLiteral("Answer"), QStringLiteral("Answer with Video"),
                                QStringLiteral("Decline")};
    QTRY_COMPARE(shownAnswerRows(), withVideo);
    m_Scenario->videoDeviceAvailable(false);
    QTRY_COMPARE(shownAnswerRows(),
                 (QStringList{QStringLiteral("Answer"), QStringLiteral("Decline")}));
    m_Scenario->videoDeviceAvailable(true);
    QTRY_COMPARE(shownAnswerRows(), withVideo);
}

// With two calls ringing no row can tell which to answer; when one stops
// ringing, the rows act on the other.
void tst_LiveMenus::twoRingingCallsHideTheAnswerRows()
{
    const QString first = m_Scenario->incomingCall(QStringLiteral("lars.berg"));
    QTRY_COMPARE(shownAnswerRows().size(), 2);
    m_Scenario->incomingCall(QStringLiteral("ines.kowalski"));
    QTRY_COMPARE(sessions()->sessions().size(), 2);
    QTRY_COMPARE(shownAnswerRows(), QStringList());
    m_Scenario->callEnded(first);
    QTRY_COMPARE(shownAnswerRows(),
                 (QStringList{QStringLiteral("Answer"), QStringLiteral("Decline")}));
    m_Scenario->clearJournal();
    menuBar()->getMenuItem(ActionId::EDeclineIncomingCall)->deferredTrigger();
    QTRY_COMPARE(requestArguments(*m_Scenario, QStringLiteral("declineCall")).size(), 1);
}

// A call answered elsewhere keeps no link to the decline row.
void tst_LiveMenus::declineDoesNotReachAnAnsweredCall()
{
    m_Scenario->incomingCall(QStringLiteral("lars.berg"));
    QTRY_COMPARE(shownAnswerRows().size(), 2);
    MenuItem *decline = menuBar()->getMenuItem(ActionId::EDeclineIncomingCall);
    menuBar()->getMenuItem(ActionId::EAnswerIncomingCallWithAudio)->deferredTrigger();
    QTRY_COMPARE(shownAnswerRows(), QStringList());
    m_Scenario->clearJournal();
    emit decline->triggered();
    QVERIFY(settleEvents());
    QCOMPARE(requestArguments(*m_Scenario, QStringLiteral("declineCall")).size(), 0);
}

// The label says whether a communication is open; each open one is an entry
// titled as its tab whose sub-menu is its own communication menu.
void tst_LiveMenus::conversationsListOpenCommunications()
{
    MenuItem *conversations = menu(MenuId::EConversations);
    MenuItem *label = menuBar()->getMenuItem(TextId::EActiveCommunications);
    QVERIFY(label);
    QCOMPARE(plain(label->getText()), QStringLiteral("No active communications"));
    const int rowsBefore = conversations->getMenuModel()->rowCount();

    Kelvo::Controllers::CommunicationSession *chat
        = sessions()->createChat(QStringLiteral("lars.berg@orvik.example"));
    QVERIFY(chat);
    QTRY_COMPARE(plain(label->getText()), QStringLiteral("Active communications"));
    QTRY_COMPARE(conversations->getMenuModel()->rowCount(), rowsBefore + 1);
    MenuItem *entry = conversations->getMenuModel()->getItems().constLast();
    QTRY_COMPARE(plain(entry->getText()), QStringLiteral("Lars Berg"));
    QVERIFY(entry->getMenuModel());
    QVERIFY(!entry->getMenuModel()->isEmpty(false));

    chat->close();
    QTRY_COMPARE(conversations->getMenuModel()->rowCount(), rowsBefore);
    QTRY_COMPARE(plain(label->getText()), QStringLiteral("No active communications"));
}

void tst_LiveMenus::selectContacts(const QStringList &ids)
{
    Kelvo::Contacts::Contacts *contacts
        = application()->getClient()->currentSession()->contactsManager();
    Kelvo::Actions::SourceComposite *selection = menuHandler()->getContactsSource();
    selection->reset();
    for (const QString &id : ids) {
        Kelvo::Contacts::IContact *contact
            = contacts->findContactByAddress(id + QStringLiteral("@orvik.example"));
        QVERIFY2(contact, qPrintable(id));
        selection->addSource(contact);
    }
}

void tst_LiveMenus::contactsMenuNamesTheSelection_data()
{
    QTest::addColumn<QStringList>("ids");
    QTest::addColumn<QString>("title");
    QTest::newRow("nothing") << QStringList() << "No contact(s) selected";
    QTest::newRow("one") << QStringList{"lars.berg"} << "Lars Berg";
    QTest::newRow("two") << QStringList{"lars.berg", "ines.kowalski"}
                         << "Lars Berg and Ines Kowalski";
    QTest::newRow("three") << QStringList{"lars.berg", "ines.kowalski", "oskar.haugen"}
                           << "Lars Berg and 2 others";
}

// The Contacts menu's title row names what is selected in the main window;
// "Delete Contacts" shows only for several contacts.
void tst_LiveMenus::contactsMenuNamesTheSelection()
{
    QFETCH(QStringList, ids);
    QFETCH(QString, title);
    selectContacts(ids);
    const MenuItem *titleRow = menuBar()->getMenuItem(TextId::ESelectedContactName);
    QVERIFY(titleRow);
    QTRY_COMPARE(plain(titleRow->getText()), title);
    const QStringList rows = shownRows(menu(MenuId::EContacts));
    QVERIFY2(rows.contains(title), qPrintable(rows.join(QLatin1Char('|'))));
    const MenuItem *chat = menuBar()->getKelvoActionMenuItem(Kelvo::Actions::Action::Chat);
    QVERIFY(chat);
    QCOMPARE(chat->isVisible(), ids.size() == 1);
    menuHandler()->getContactsSource()->reset();
    QTRY_COMPARE(plain(titleRow->getText()), QStringLiteral("No contact(s) selected"));
}

// With one contact selected, the Contacts menu's chat row opens the chat with him.
void tst_LiveMenus::contactsMenuChatRowOpensTheChat()
{
    selectContacts({QStringLiteral("lars.berg")});
    MenuItem *chat = menuBar()->getKelvoActionMenuItem(Kelvo::Actions::Action::Chat);
    QVERIFY(chat);
    QTRY_VERIFY(chat->isVisible() && chat->isEnabled());
    QCOMPARE(plain(chat->getText()), QStringLiteral("Chat"));
    chat->deferredTrigger();
    QTRY_COMPARE(sessions()->sessions().size(), 1);
    Kelvo::Controllers::CommunicationSession *session = sessions()->sessions().constFirst();
    QVERIFY(session->getContact());
    QCOMPARE(session->getContact()->getDisplayName(), QStringLiteral("Lars Berg"));
    menuHandler()->getContactsSource()->reset();
}

// A handler that follows a contact of its own hides its rows when that
// contact becomes the user's own, instead of acting on the previous one.
void tst_LiveMenus::ownContactAsSourceHidesTheRows()
{
    selectContacts({QStringLiteral("lars.berg")});
    MenuItem *chat = menuBar()->getKelvoActionMenuItem(Kelvo::Actions::Action::Chat);
    QTRY_VERIFY(chat->isVisible());
    Kelvo::Contacts::Contacts *contacts
        = application()->getClient()->currentSession()->contactsManager();
    const Utils::MenuBarLayout layout(WindowContext::EMainWindow,
                                      Context::ESelectedContactsActions);
    QObject owner;
    Utils::ContactActionsHandler *handler = Utils::ContactActionsHandler::create(
        menuBar(), layout, contacts, application()->getProvidersFactory(),
        contacts->findContactByAddress(QStringLiteral("lars.berg@orvik.example")), &owner);
    QVERIFY(handler);
    QTRY_VERIFY(chat->isVisible());
    handler->onSourceChanged(contacts->ownContact());
    QTRY_VERIFY(!chat->isVisible());
    delete handler;
    QTRY_VERIFY(chat->isVisible());
    menuHandler()->getContactsSource()->reset();
}

// A right-click on one contact: its calls and chat, its groups, its profile.
void tst_LiveMenus::contactPopupOffersTheContactsRows()
{
    selectContacts({QStringLiteral("lars.berg")});
    const QStringList rows
        = popupRows([this] { menuHandler()->showPopupMenu(); }, QStringLiteral("contact_popup"));
    menuHandler()->getContactsSource()->reset();
    QStringList names;
    for (const QString &row : rows)
        names.append(row.section(QStringLiteral(" > "), 0, 0));
    QVERIFY2(names.mid(0, 2) == (QStringList{"Call", "Chat"}), qPrintable(rows.join('\n')));
    const int add = names.indexOf(QStringLiteral("Add to Group"));
    QVERIFY2(add > 0, qPrintable(rows.join('\n')));
    QCOMPARE(names.mid(add, 3), (QStringList{"Add to Group", "Remove from Group", "View Profile"}));
    // Lars is in "Operations" only.
    QCOMPARE(rows.at(add + 1), QStringLiteral("Remove from Group > Operations"));
    QVERIFY(!rows.at(add).contains(QStringLiteral("Favorites")));
    QVERIFY(!rows.at(add).contains(QStringLiteral("My Contacts")));
}

// A right-click on an active call: the call's own rows first, the audio
// devices among them, the tab row last.
void tst_LiveMenus::activeCallPopupStartsWithTheCallRows()
{
    m_Scenario->activeCall(QStringLiteral("lars.berg"));
    QTRY_COMPARE(sessions()->sessions().size(), 1);
    Kelvo::Controllers::CommunicationSession *call = sessions()->sessions().constFirst();
    QTRY_VERIFY(call->callActive());
    Kelvo::Actions::SourceComposite *selection = menuHandler()->getActiveCommsSource();
    selection->reset();
    selection->addSource(call);
    const QStringList rows = popupRows([this] { menuHandler()->showActiveCommsPopupMenu(); },
                                       QStringLiteral("active_call_popup"));
    selection->reset();
    QVERIFY2(rows.size() > 4, qPrintable(rows.join('\n')));
    QVERIFY2(rows.at(0).startsWith(QLatin1String("End")), qPrintable(rows.join('\n')));
    QCOMPARE(rows.mid(1, 2), (QStringList{"Hold Call", "Mute Microphone"}));
    QCOMPARE(rows.constLast(), QStringLiteral("Close Tab"));
    QVERIFY2(rows.contains(QStringLiteral("Set Audio Device > Headset|Speakers")),
             qPrintable(rows.join('\n')));
    for (int i = 1; i < rows.size(); ++i)
        QVERIFY2(rows.at(i) != QLatin1String("-") || rows.at(i - 1) != QLatin1String("-"),
                 qPrintable(rows.join('\n')));
}

// The session rows of a chat's communication menu show what the session
// offers and act on it once, however often the rows were checked again;
// "Add Call" calls within the chat's own session.
void tst_LiveMenus::communicationMenuActsOnItsSession()
{
    MenuItem *conversations = menu(MenuId::EConversations);
    Kelvo::Controllers::CommunicationSession *chat
        = sessions()->createChat(QStringLiteral("lars.berg@orvik.example"));
    QVERIFY(chat);
    QTRY_VERIFY(conversations->getMenuModel()->getItems().constLast()->getMenuModel());
    const MenuItem *entry = conversations->getMenuModel()->getItems().constLast();
    QTRY_VERIFY(shownRows(entry).contains(QStringLiteral("Add Call")));
    QVERIFY2(!shownRows(entry).contains(QStringLiteral("Add Chat")),
             qPrintable(shownRows(entry).join(QLatin1Char('|'))));
    // Each change of the chat's activity checks the rows again.
    chat->setChatActive(false);
    chat->setChatActive(true);
    m_Scenario->clearJournal();
    for (MenuItem *row : entry->getMenuModel()->getItems())
        if (plain(row->getText()) == QLatin1String("Add Call"))
            row->deferredTrigger();
    QTRY_COMPARE(requestArguments(*m_Scenario, QStringLiteral("dial")).size(), 1);
    QVERIFY(settleEvents());
    QCOMPARE(requestArguments(*m_Scenario, QStringLiteral("dial")).size(), 1);
    QTRY_VERIFY(chat->getCall());
    QCOMPARE(sessions()->sessions().size(), 1);
    QVERIFY(chat->chatActive());
}

// A call placed on a contact the user is chatting with joins that chat.
void tst_LiveMenus::callingAChatPartnerJoinsTheChat()
{
    Kelvo::Controllers::CommunicationSession *chat
        = sessions()->createChat(QStringLiteral("lars.berg@orvik.example"));
    QVERIFY(chat);
    QTRY_VERIFY(chat->getContact());
    Kelvo::Actions::ContactSourceComposite source({});
    source.addSource(chat->getContact(), 1);
    Kelvo::Actions::Provider provider(application()->getClient()->currentSession(), nullptr, true,
                                      nullptr);
    provider.setAcceptedActions({Kelvo::Actions::Action::Call}, false);
    provider.setActionSource(&source);
    m_Scenario->clearJournal();
    provider.getActionById(Kelvo::Actions::Action::Call)->trigger();
    QTRY_VERIFY(chat->getCall());
    QCOMPARE(sessions()->sessions().size(), 1);
    QCOMPARE(requestArguments(*m_Scenario, QStringLiteral("dial")).size(), 1);
}

PELLAM_TEST_ENTRY(int argc, char *argv[])
{
    XvfbServer server;
    if (!server.startForThisProcess())
        return 1;
    qunsetenv("KELVO_WORLD_FILE");
    ProcessEntry::configureRenderer(ProcessEntry::argumentList(argc, argv));
    ProcessEntry::applySceneGraphBackend();
    NimbraApplication application(argc, argv);
    tst_LiveMenus test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_live_menus.moc"
