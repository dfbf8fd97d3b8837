// The menus whose rows are the user's other calls, executives and contact
// groups, in the full client on an X server of its own: a call's "Transfer
// To" lists the other calls and transfers to one on the server, "Call As:"
// lists the executives the user serves and tells the server the chosen one,
// and the Groups menu follows the groups' order.
#include "Providers/factory.h"
#include "Utils/Communications/communication_session_ui_data.h"
#include "Utils/ContextMenus/menu_handler.h"
#include "Utils/Menu/menu_bar_handler.h"
#include "Utils/Menu/menu_item.h"
#include "Utils/Menu/menu_model.h"
#include "Utils/MenuBar/action_id.h"
#include "Utils/MenuBar/menu_id.h"
#include "Utils/MenuBar/text_id.h"
#include "Utils/Windows/communications_window_manager.h"
#include "event_settle.h"
#include "full_client_session.h"
#include "popup_rows.h"
#include "process_entry.h"
#include "xvfb_server.h"

#include <kelvo/actions/source_composite.h>
#include <kelvo/configuration/config.h>
#include <kelvo/contacts/contacts.h>
#include <kelvo/contacts/i_contact.h>
#include <kelvo/contacts/i_group.h>
#include <kelvo/controllers/comms_session_controller.h>
#include <kelvo/controllers/communication_session.h>
#include <kelvo/media_engine/call_base_ptr.h>
#include <kelvo/sessions/session_manager_base.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QPointer>
#include <QtCore/QRegularExpression>
#include <QtTest/QTest>
#include <QtWidgets/QAction>
#include <QtWidgets/QMenu>

#include <memory>

using namespace FullClientSession;
using Kelvo::Controllers::CommunicationSession;
using Utils::Menu::MenuItem;
using namespace Utils::MenuBar;

namespace {

using PopupRows::plain;

// A checked row starts with "* ".
QStringList shownRows(const MenuItem *menu)
{
    return PopupRows::menuRows(menu, true);
}

MenuItem *rowNamed(const MenuItem *menu, const QString &text)
{
    for (MenuItem *item : menu->getMenuModel()->getItems())
        if (plain(item->getText()) == text)
            return item;
    return nullptr;
}

// The demo world with transfers and executives on; the user serves two.
QJsonObject targetsWorld()
{
    QFile file(QStringLiteral(":/kelvo/world.json"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QJsonObject world = QJsonDocument::fromJson(file.readAll()).object();
    QJsonObject configuration = world.value(QStringLiteral("configuration")).toObject();
    configuration.insert(QStringLiteral("102"), true);
    configuration.insert(QStringLiteral("470"), true);
    world.insert(QStringLiteral("configuration"), configuration);
    QJsonObject lists = world.value(QStringLiteral("contacts")).toObject();
    QJsonObject demo = lists.value(kDemoUser).toObject();
    demo.insert(QStringLiteral("executives"),
                QJsonArray{QStringLiteral("ines.kowalski"), QStringLiteral("maja.lind")});
    lists.insert(kDemoUser, demo);
    world.insert(QStringLiteral("contacts"), lists);
    return world;
}

} // namespace

class tst_CallTargetMenus : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void transferMenuListsTheOtherCall();
    void transferRowTransfersOnTheServer();
    void chatTakesNoTransfer();
    void activePopupOffersTheTransfer_data();
    void activePopupOffersTheTransfer();
    void mixedSelectionTransfersToTheContact();
    void executiveCallOffersTheOtherExecutive();
    void callAsListsTheExecutives();
    void callAsChoiceReachesTheServer();
    void groupsMenuListsTheGroups();
    void groupMoveResortsOnce();
    void groupMovesReorderTheRows_data();
    void groupMovesReorderTheRows();
    void addedAndRemovedGroupsKeepTheMovesRight();

private:
    Utils::MenuBarHandler *menuBar() const
    {
        return application()->getMainWindow()->getMenuBarHandler();
    }
    Kelvo::Controllers::CommsSessionController *sessions() const
    {
        return application()->getClient()->currentSession()->commsSessionController();
    }
    const Kelvo::Configuration::Config *config() const
    {
        return application()->getClient()->currentSession()->getConfig();
    }
    // The account's transfer (182) and conference (183) buttons, as if the
    // server had renewed the configuration and the user had taken it.
    void renewButtons(bool on) const
    {
        const_cast<Kelvo::Configuration::Config *>(config())->renew({{182, on}, {183, on}});
    }
    Utils::MenuHandler *menuHandler() const
    {
        return qobject_cast<Utils::MenuHandler *>(
            contextObject(application()->getMainWindow(), "menuHandler"));
    }
    // The executives of the journaled "Call As:" choices, oldest first.
    QStringList executivesSent() const
    {
        QStringList sent;
        for (const QJsonObject &args :
             requestArguments(*m_Scenario, QStringLiteral("setExecutiveCallContact")))
            sent.append(args.value(QStringLiteral("executive")).toString());
        return sent;
    }
    // The "Transfer To" menu of the session's own Communication menu.
    MenuItem *transferMenu(CommunicationSession *session) const;
    // Two active calls, Lars Berg's first; Lars's session, null when one did not come.
    CommunicationSession *twoCalls();
    // The rows of the popup that call opens, its sub-menus' rows after
    // " > "; the popup is saved as a screenshot under name and closed.
    QStringList popupRows(const std::function<void()> &call, const QString &name)
    {
        return PopupRows::popupRows(menuHandler(), call, name);
    }

    std::unique_ptr<Kelvo::Sim::Scenario> m_Scenario;
};

void tst_CallTargetMenus::initTestCase()
{
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    startAndSignIn(m_Scenario, targetsWorld());
    QTRY_VERIFY(application()->getClient()->currentSession()->contactsManager()->isLoaded());
}

void tst_CallTargetMenus::cleanup()
{
    for (CommunicationSession *session : sessions()->sessions()) {
        if (session->getCall())
            m_Scenario->callEnded(session->getCall()->getCallId());
        session->close();
    }
    QTRY_VERIFY(sessions()->sessions().isEmpty());
    renewButtons(false);
}

MenuItem *tst_CallTargetMenus::transferMenu(CommunicationSession *session) const
{
    Utils::CommunicationsWindowManager *manager
        = application()->getProvidersFactory()->getCommunicationsWindowManager();
    Utils::CommunicationSessionUiData *uiData = manager->getCommsUiDataForSession(session);
    Utils::MenuBarHandler *handler = uiData ? uiData->getMenuBarHandler() : nullptr;
    return handler ? handler->getMenuItem(MenuId::ETransferTo) : nullptr;
}

CommunicationSession *tst_CallTargetMenus::twoCalls()
{
    m_Scenario->activeCall(QStringLiteral("lars.berg"));
    if (!QTest::qWaitFor([this] { return sessions()->sessions().size() == 1; }))
        return nullptr;
    CommunicationSession *lars = sessions()->sessions().constFirst();
    m_Scenario->activeCall(QStringLiteral("oskar.haugen"));
    const bool both = QTest::qWaitFor([this] {
        const QVector<CommunicationSession *> all = sessions()->sessions();
        return all.size() == 2 && all.at(0)->callActive() && all.at(1)->callActive();
    });
    return both ? lars : nullptr;
}

// The first call's "Transfer To" lists the second call under its tab's
// title, above "New"; it goes when that call ends.
void tst_CallTargetMenus::transferMenuListsTheOtherCall()
{
    CommunicationSession *lars = twoCalls();
    QVERIFY(lars);
    CommunicationSession *oskar = sessions()->sessions().at(1);
    MenuItem *transfer = transferMenu(lars);
    QVERIFY(transfer);
    QTRY_VERIFY2(shownRows(transfer).contains(QStringLiteral("Oskar Haugen")),
                 qPrintable(shownRows(transfer).join(QLatin1Char('|'))));
    QVERIFY(!shownRows(transfer).contains(QStringLiteral("Lars Berg")));
    // Oskar's own menu lists Lars.
    QTRY_VERIFY(shownRows(transferMenu(oskar)).contains(QStringLiteral("Lars Berg")));
    // The row follows the tab's title.
    Utils::CommunicationSessionUiData *oskarTab = application()
                                                      ->getProvidersFactory()
                                                      ->getCommunicationsWindowManager()
                                                      ->getCommsUiDataForSession(oskar);
    const QString title = oskarTab->getTitle();
    oskarTab->setTitle(QStringLiteral("Oskar (front desk)"));
    QVERIFY(rowNamed(transfer, QStringLiteral("Oskar (front desk)")));
    oskarTab->setTitle(title);
    QVERIFY(rowNamed(transfer, QStringLiteral("Oskar Haugen")));
    m_Scenario->callEnded(oskar->getCall()->getCallId());
    QTRY_VERIFY(!rowNamed(transfer, QStringLiteral("Oskar Haugen")));
}

// Choosing the row joins the two peers on the server: both of the user's calls end.
void tst_CallTargetMenus::transferRowTransfersOnTheServer()
{
    CommunicationSession *lars = twoCalls();
    QVERIFY(lars);
    const QString larsCall = lars->getCall()->getCallId();
    const QString oskarCall = sessions()->sessions().at(1)->getCall()->getCallId();
    MenuItem *transfer = transferMenu(lars);
    QTRY_VERIFY(transfer && rowNamed(transfer, QStringLiteral("Oskar Haugen")));
    m_Scenario->clearJournal();
    rowNamed(transfer, QStringLiteral("Oskar Haugen"))->deferredTrigger();
    QTRY_COMPARE(requestArguments(*m_Scenario, QStringLiteral("transferCall")).size(), 1);
    const QJsonObject sent
        = requestArguments(*m_Scenario, QStringLiteral("transferCall")).constFirst();
    QVERIFY2(sent
                 == (QJsonObject{{QStringLiteral("callId"), larsCall},
                                 {QStringLiteral("with"), oskarCall}}),
             QJsonDocument(sent).toJson().constData());
    QTRY_VERIFY(sessions()->sessions().isEmpty());
}

// A chat has a row in the call's menus, hidden: a call cannot go to it.
void tst_CallTargetMenus::chatTakesNoTransfer()
{
    m_Scenario->activeCall(QStringLiteral("lars.berg"));
    QTRY_COMPARE(sessions()->sessions().size(), 1);
    CommunicationSession *lars = sessions()->sessions().constFirst();
    QTRY_VERIFY(lars->callActive());
    QVERIFY(sessions()->createChat(QStringLiteral("oskar.haugen@orvik.example")));
    MenuItem *transfer = transferMenu(lars);
    QTRY_VERIFY(transfer && rowNamed(transfer, QStringLiteral("Oskar Haugen")));
    QVERIFY(!rowNamed(transfer, QStringLiteral("Oskar Haugen"))->isVisible());
    QVERIFY(!shownRows(transfer).contains(QStringLiteral("Oskar Haugen")));
}

void tst_CallTargetMenus::activePopupOffersTheTransfer_data()
{
    QTest::addColumn<bool>("moreButton");
    QTest::addColumn<bool>("buttonsConfigured");
    QTest::addColumn<bool>("transferShown");
    QTest::newRow("right click") << false << false << true;
    QTest::newRow("more button, no buttons") << true << false << true;
    QTest::newRow("more button beside the transfer and conference buttons")
        << true << true << false;
}

// An active call's popup offers "Transfer to" with the other call, unless
// the "more" button sits beside buttons for transfer and conference.
void tst_CallTargetMenus::activePopupOffersTheTransfer()
{
    QFETCH(bool, moreButton);
    QFETCH(bool, buttonsConfigured);
    QFETCH(bool, transferShown);
    if (buttonsConfigured)
        renewButtons(true);
    CommunicationSession *lars = twoCalls();
    QVERIFY(lars);
    Kelvo::Actions::SourceComposite *selection = menuHandler()->getActiveCommsSource();
    selection->reset();
    selection->addSource(lars);
    const QStringList rows
        = popupRows([this, moreButton] { menuHandler()->showActiveCommsPopupMenu(moreButton); },
                    QStringLiteral("active_call_popup_transfer_%1")
                        .arg(QTest::currentDataTag())
                        .replace(QLatin1Char(' '), QLatin1Char('_'))
                        .replace(QLatin1Char(','), QString()));
    selection->reset();
    const QString joined = rows.join(QLatin1Char('\n'));
    QVERIFY2(rows.contains(QStringLiteral("Transfer to > Oskar Haugen|New")) == transferShown,
             qPrintable(joined));
    if (!transferShown) {
        for (const QString &row : rows)
            QVERIFY2(!row.startsWith(QLatin1String("Transfer to"))
                         && !row.startsWith(QLatin1String("Conference with")),
                     qPrintable(joined));
    }
    QCOMPARE(rows.value(0).startsWith(QLatin1String("End")), !moreButton);
    if (!moreButton)
        QCOMPARE(rows.constLast(), QStringLiteral("Close Tab"));
}

// A call and a contact selected together: the popup offers to transfer the
// call to one of the contact's numbers, or to bring the contact in.
void tst_CallTargetMenus::mixedSelectionTransfersToTheContact()
{
    m_Scenario->activeCall(QStringLiteral("lars.berg"));
    QTRY_COMPARE(sessions()->sessions().size(), 1);
    CommunicationSession *lars = sessions()->sessions().constFirst();
    QTRY_VERIFY(lars->callActive());
    Kelvo::Contacts::IContact *maja
        = application()->getClient()->currentSession()->contactsManager()->findContactByAddress(
            QStringLiteral("maja.lind@orvik.example"));
    QVERIFY(maja);
    menuHandler()->getActiveCommsSource()->reset();
    menuHandler()->getActiveCommsSource()->addSource(lars);
    menuHandler()->getContactsSource()->reset();
    menuHandler()->getContactsSource()->addSource(maja);
    const QStringList rows = popupRows([this] { menuHandler()->showPopupMenu(); },
                                       QStringLiteral("mixed_selection_popup"));
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows, (QStringList{"Conference", "Transfer > Work: +47 22 40 10 12"}));
    // The same menu from the active communication; its number row transfers.
    QPointer<QMenu> menu;
    const QMetaObject::Connection connection
        = connect(menuHandler(), &Utils::MenuHandler::openMenu, this,
                  [&menu](QMenu *opened) { menu = opened; });
    menuHandler()->showActiveCommsPopupMenu();
    disconnect(connection);
    QVERIFY(menu && menu->actions().size() == 2 && menu->actions().constLast()->menu());
    const QString call = lars->getCall()->getCallId();
    m_Scenario->clearJournal();
    menu->actions().constLast()->menu()->actions().constFirst()->trigger();
    QTRY_COMPARE(requestArguments(*m_Scenario, QStringLiteral("transferCall")).size(), 1);
    QCOMPARE(requestArguments(*m_Scenario, QStringLiteral("transferCall")).constFirst(),
             (QJsonObject{{QStringLiteral("callId"), call},
                          {QStringLiteral("to"), QStringLiteral("+47 22 40 10 12")}}));
    QTRY_VERIFY(sessions()->sessions().isEmpty());
    if (menu)
        menu->close();
    menuHandler()->getContactsSource()->reset();
}

// A call taken on an executive's behalf can go to the other executive but
// not back to the one it was diverted from.
void tst_CallTargetMenus::executiveCallOffersTheOtherExecutive()
{
    QVERIFY(m_Scenario->dispatch(QJsonObject{
        {QStringLiteral("kind"), QStringLiteral("incomingCall")},
        {QStringLiteral("from"), QStringLiteral("lars.berg")},
        {QStringLiteral("executive"), QStringLiteral("ines.kowalski")},
        {QStringLiteral("diversion"), QStringLiteral("sip:ines.kowalski@orvik.example")}}));
    QTRY_COMPARE(sessions()->sessions().size(), 1);
    CommunicationSession *lars = sessions()->sessions().at(0);
    QVERIFY(lars->getCall() && lars->getCall()->isExecutiveCall());
    MenuItem *transfer = transferMenu(lars);
    QVERIFY(transfer);
    lars->getCall()->accept();
    QTRY_VERIFY(lars->callActive());
    QTRY_VERIFY2(shownRows(transfer).contains(QStringLiteral("Maja Lind")),
                 qPrintable(shownRows(transfer).join(QLatin1Char('|'))));
    QVERIFY2(!shownRows(transfer).contains(QStringLiteral("Ines Kowalski")),
             qPrintable(shownRows(transfer).join(QLatin1Char('|'))));
    const QString call = lars->getCall()->getCallId();
    m_Scenario->clearJournal();
    rowNamed(transfer, QStringLiteral("Maja Lind"))->deferredTrigger();
    QTRY_COMPARE(requestArguments(*m_Scenario, QStringLiteral("transferCall")).size(), 1);
    QCOMPARE(requestArguments(*m_Scenario, QStringLiteral("transferCall")).constFirst(),
             (QJsonObject{{QStringLiteral("callId"), call},
                          {QStringLiteral("to"), QStringLiteral("+47 22 40 10 12")}}));
    QTRY_VERIFY(sessions()->sessions().isEmpty());
}

// "Call As:" shows the two executives after its label; none is checked
// before the user chose one.
void tst_CallTargetMenus::callAsListsTheExecutives()
{
    MenuItem *callAs = menuBar()->getMenuItem(MenuId::EExecutiveAssistant);
    QVERIFY(callAs);
    QTRY_COMPARE(shownRows(callAs), (QStringList{"Call As:", "Ines Kowalski", "Maja Lind"}));
    QVERIFY(callAs->isVisible());
    QVERIFY(shownRows(menuBar()->getMenuItem(MenuId::ECalls)).contains(plain(callAs->getText())));
}

// Choosing an executive checks only that row and tells the server; a
// choice the server refuses goes back.
void tst_CallTargetMenus::callAsChoiceReachesTheServer()
{
    MenuItem *callAs = menuBar()->getMenuItem(MenuId::EExecutiveAssistant);
    QTRY_VERIFY(rowNamed(callAs, QStringLiteral("Maja Lind")));
    m_Scenario->clearJournal();
    rowNamed(callAs, QStringLiteral("Maja Lind"))->deferredTrigger();
    QTRY_COMPARE(requestArguments(*m_Scenario, QStringLiteral("setExecutiveCallContact")).size(),
                 1);
    QCOMPARE(requestArguments(*m_Scenario, QStringLiteral("setExecutiveCallContact"))
                 .constFirst()
                 .value(QStringLiteral("executive"))
                 .toString(),
             QStringLiteral("maja.lind"));
    QTRY_COMPARE(shownRows(callAs), (QStringList{"Call As:", "Ines Kowalski", "* Maja Lind"}));
    rowNamed(callAs, QStringLiteral("Ines Kowalski"))->deferredTrigger();
    QTRY_COMPARE(shownRows(callAs), (QStringList{"Call As:", "* Ines Kowalski", "Maja Lind"}));
    QTRY_COMPARE(executivesSent(), (QStringList{"maja.lind", "ines.kowalski"}));
    // The server's answer to the second choice comes first.
    QVERIFY(settleEvents());
    QCOMPARE(shownRows(callAs), (QStringList{"Call As:", "* Ines Kowalski", "Maja Lind"}));
    // Refused: Ines stays the one calls go out for.
    m_Scenario->failNext(QStringLiteral("setExecutiveCallContact"), 403, QStringLiteral("No"));
    rowNamed(callAs, QStringLiteral("Maja Lind"))->deferredTrigger();
    QTRY_VERIFY2(requestArguments(*m_Scenario, QStringLiteral("setExecutiveCallContact")).size()
                     == 3,
                 qPrintable(executivesSent().join(QLatin1Char('|'))));
    QVERIFY(settleEvents());
    QTRY_COMPARE(shownRows(callAs), (QStringList{"Call As:", "* Ines Kowalski", "Maja Lind"}));
}

// The Groups menu lists the user's own groups with their actions.
void tst_CallTargetMenus::groupsMenuListsTheGroups()
{
    MenuItem *groups = menuBar()->getMenuItem(MenuId::EGroups);
    QVERIFY(groups);
    QTRY_COMPARE(shownRows(groups), (QStringList{"Operations", "Sales"}));
    QCOMPARE(shownRows(rowNamed(groups, QStringLiteral("Operations"))),
             (QStringList{"Edit", "Remove", "Move Down", "Move Last"}));
    QCOMPARE(shownRows(rowNamed(groups, QStringLiteral("Sales"))),
             (QStringList{"Edit", "Remove", "Move First", "Move Up"}));
}

// "Move Up" on the last group moves it on the server; the menu re-sorts
// once and each row offers the moves of its new place.
void tst_CallTargetMenus::groupMoveResortsOnce()
{
    MenuItem *groups = menuBar()->getMenuItem(MenuId::EGroups);
    QTRY_VERIFY(rowNamed(groups, QStringLiteral("Sales")));
    MenuItem *sales = rowNamed(groups, QStringLiteral("Sales"));
    Quor::Core::Logging::LogCapture capture;
    m_Scenario->clearJournal();
    rowNamed(sales, QStringLiteral("Move Up"))->deferredTrigger();
    QTRY_COMPARE(shownRows(groups), (QStringList{"Sales", "Operations"}));
    QCOMPARE(requestArguments(*m_Scenario, QStringLiteral("moveGroup")).size(), 1);
    QVERIFY(settleEvents());
    QCOMPARE(capture.messages().filter(QStringLiteral("groups: ")).size(), 1);
    QCOMPARE(shownRows(rowNamed(groups, QStringLiteral("Sales"))),
             (QStringList{"Edit", "Remove", "Move Down", "Move Last"}));
    QCOMPARE(shownRows(rowNamed(groups, QStringLiteral("Operations"))),
             (QStringList{"Edit", "Remove", "Move First", "Move Up"}));
    rowNamed(rowNamed(groups, QStringLiteral("Sales")), QStringLiteral("Move Down"))
        ->deferredTrigger();
    QTRY_COMPARE(shownRows(groups), (QStringList{"Operations", "Sales"}));
}

void tst_CallTargetMenus::groupMovesReorderTheRows_data()
{
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("move");
    QTest::addColumn<QStringList>("order");
    QTest::newRow("first moves down") << "Operations"
                                      << "Move Down" << QStringList{"Sales", "Operations"};
    QTest::newRow("first moves last") << "Operations"
                                      << "Move Last" << QStringList{"Sales", "Operations"};
    QTest::newRow("last moves first") << "Sales"
                                      << "Move First" << QStringList{"Sales", "Operations"};
}

// Each move the server took re-sorts the rows once; moving back restores them.
void tst_CallTargetMenus::groupMovesReorderTheRows()
{
    QFETCH(QString, group);
    QFETCH(QString, move);
    QFETCH(QStringList, order);
    MenuItem *groups = menuBar()->getMenuItem(MenuId::EGroups);
    QTRY_COMPARE(shownRows(groups), (QStringList{"Operations", "Sales"}));
    Quor::Core::Logging::LogCapture capture;
    rowNamed(rowNamed(groups, group), move)->deferredTrigger();
    QTRY_COMPARE(shownRows(groups), order);
    QVERIFY(settleEvents());
    QCOMPARE(capture.messages().filter(QStringLiteral("groups: 2 / 2")).size(), 1);
    // Back: the first row moves down.
    rowNamed(rowNamed(groups, order.constFirst()), QStringLiteral("Move Down"))->deferredTrigger();
    QTRY_COMPARE(shownRows(groups), (QStringList{"Operations", "Sales"}));
}

// A new group comes last with its actions, and the group before it now
// offers to move down; removing it gives the last row its place's moves back.
void tst_CallTargetMenus::addedAndRemovedGroupsKeepTheMovesRight()
{
    MenuItem *groups = menuBar()->getMenuItem(MenuId::EGroups);
    QTRY_COMPARE(shownRows(groups), (QStringList{"Operations", "Sales"}));
    Kelvo::Contacts::Contacts *contacts
        = application()->getClient()->currentSession()->contactsManager();
    contacts->addGroup(QStringLiteral("Support"), {});
    QTRY_COMPARE(shownRows(groups), (QStringList{"Operations", "Sales", "Support"}));
    QCOMPARE(shownRows(rowNamed(groups, QStringLiteral("Support"))),
             (QStringList{"Edit", "Remove", "Move First", "Move Up"}));
    QCOMPARE(shownRows(rowNamed(groups, QStringLiteral("Sales"))),
             (QStringList{"Edit", "Remove", "Move First", "Move Up", "Move Down", "Move Last"}));
    for (Kelvo::Contacts::IGroup *group : contacts->groupList())
        if (group->getName() == QLatin1String("Support"))
            contacts->removeGroup(group->getType());
    QTRY_COMPARE(shownRows(groups), (QStringList{"Operations", "Sales"}));
    QTRY_COMPARE(shownRows(rowNamed(groups, QStringLiteral("Sales"))),
                 (QStringList{"Edit", "Remove", "Move First", "Move Up"}));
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
    tst_CallTargetMenus test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_call_target_menus.moc"
