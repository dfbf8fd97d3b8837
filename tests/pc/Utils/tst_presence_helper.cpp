// The presence helper of a signed-in session: the texts of presence states,
// the availability menu by configuration, publishing the picked state, the
// rows' enabling by the chat and presence connection, and the personal
// assistant's status and refusals.
#include "../../xvfb_server.h"
#include "../Providers/session_fixture.h"
#include "Dialogs/message_window.h"
#include "Dialogs/message_window_prompts.h"
#include "Providers/factory.h"
#include "Utils/Menu/menu_item.h"
#include "Utils/Menu/menu_model.h"
#include "Utils/Presence/presence_helper.h"
#include "Utils/Services/client_services.h"

#include <kelvo/contacts/contacts.h>
#include <kelvo/contacts/i_contact.h>
#include <kelvo/controllers/executive_handler.h>
#include <kelvo/controllers/i_presence_controller.h>
#include <kelvo/presence/presence_data.h>
#include <kelvo/sessions/session_manager_base.h>
#include <kelvo/sessions/sub_session.h>
#include <quor/log_capture.h>

#include <QtCore/QTemporaryDir>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QAction>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>

#include <memory>

using Quor::Core::Logging::LogCapture;
using Utils::Menu::MenuItem;

namespace {

using Items = QMap<int, QVariant>;

// Presence and chat, as every session with a presence helper has them.
Items presenceItems(const Items &more = Items())
{
    // Dropping 372, as worksWithoutAPresenceController() does, gives a session with no presence
    // controller. insert() replaces the value of a key already present, so a test can also switch
    // one of these two off through more.
    Items items{{11, true}, {372, true}};
    for (auto it = more.cbegin(); it != more.cend(); ++it)
        items.insert(it.key(), it.value());
    return items;
}

// Texts come out in menu order with "-" for a visible separator, so tests can compare content and
// position in one list. Hidden rows and hidden separators leave no trace.
QStringList shownTexts(const QMenu *menu)
{
    QStringList texts;
    for (const QAction *action : menu->actions()) {
        // This is the action's own visible flag, so the list is right even when the menu itself
        // was not popped up.
        if (action->isVisible())
            texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
    }
    return texts;
}

// Matches the exact text and takes the first hit, hidden or disabled rows included. Returns null
// when no row has the text.
QAction *actionNamed(const QMenu *menu, const QString &text)
{
    for (QAction *action : menu->actions()) {
        if (action->text() == text)
            return action;
    }
    return nullptr;
}

// As the user picks a row: the shown menu takes clicks on enabled rows only.
void pick(QMenu *menu, QAction *action)
{
    // The menu must be laid out and exposed first, or actionGeometry() has no usable rectangle for
    // the click. A failing QVERIFY leaves this function only, and the calling test runs on.
    menu->popup(QPoint(0, 0));
    QVERIFY(QTest::qWaitForWindowExposed(menu));
    QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(action).center());
    // A click on a disabled row does not close the popup, so it is closed here for both outcomes.
    menu->hide();
}

// Filters the scenario's journal down to the arguments of the publishPresence requests, oldest
// entry of the journal first. It covers the journal since the last clearJournal(), so a test
// clears it right before the step it wants to count.
QVector<QJsonObject> published(Kelvo::Sim::Scenario &scenario)
{
    QVector<QJsonObject> found;
    for (const QJsonObject &entry : scenario.journal()) {
        if (entry.value(QStringLiteral("request")).toString() == QLatin1String("publishPresence"))
            found << entry.value(QStringLiteral("args")).toObject();
    }
    return found;
}

// Looks through the application's top-level windows, as the tests hold no pointer to a prompt's
// window. Title and visibility both have to match.
QList<Dialogs::MessageWindow *> messageWindows(const QString &title)
{
    QList<Dialogs::MessageWindow *> found;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        auto *window = qobject_cast<Dialogs::MessageWindow *>(widget);
        if (window && window->windowTitle() == title && window->isVisible())
            found << window;
    }
    return found;
}

} // namespace

// Qt Test runs init(), the test slot and cleanup() once for each data row, so every row gets its
// own folder, session and factory. Most tests go through signIn() and then drive the simulated
// session by m_Fixture->scenario. A slot ending in _data feeds the slot of the same name.
class TestPresenceHelper : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void availabilityText_data();
    void availabilityText();
    void menuFollowsTheConfiguration_data();
    void menuFollowsTheConfiguration();
    void pictureOfTheWholeMenu();
    void labelsShowOnceTheAssistantReportsOn_data();
    void labelsShowOnceTheAssistantReportsOn();
    void pickingAStatePublishes_data();
    void pickingAStatePublishes();
    void rowsFollowTheChatConnection_data();
    void rowsFollowTheChatConnection();
    void refusedAdvancedPresenceIsShown_data();
    void refusedAdvancedPresenceIsShown();
    void worksWithoutAPresenceController();
    void configureActionIsAddedOnce();

private:
    // Signs in and makes the factory with its helper once the own initial presence arrived.
    Utils::PresenceHelper *signIn(const Items &items, bool assistant = false);

    // Declared before the fixture that works in its path, so it is destroyed after it.
    std::unique_ptr<QTemporaryDir> m_Folder;
    std::unique_ptr<SessionFixture> m_Fixture;
    // The refusals reach the user through the record's prompts.
    Dialogs::MessageWindowPrompts m_Prompts;
    // Holds a pointer to m_Prompts and is itself handed to the factory by pointer. It therefore
    // has to stay between the two in this list: members are destroyed from the last to the first.
    Utils::ClientServices m_Services;
    std::unique_ptr<Providers::Factory> m_Factory;
};

// A fresh folder for each data row keeps what one sign-in stored away from the next. The old
// folder is removed by the reset, after cleanup() has let go of the fixture using it.
void TestPresenceHelper::init()
{
    m_Folder.reset(new QTemporaryDir());
    QVERIFY(m_Folder->isValid());
}

void TestPresenceHelper::cleanup()
{
    // The factory was given raw pointers to the session and its contacts manager, so it goes
    // before the fixture that provides them.
    m_Factory.reset();
    m_Fixture.reset();
    // A window left open would be counted by the next row: refusedAdvancedPresenceIsShown()
    // expects exactly one "Error" window in both of its rows. topLevelWidgets() returns a list of
    // its own, so deleting while looping does not disturb the iteration.
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (qobject_cast<Dialogs::MessageWindow *>(widget))
            delete widget;
    }
}

// Returns null when a step fails, because QVERIFY cannot be used in a function that returns a
// value. Callers check the result before use and do not delete it; the pointer is of use only
// until cleanup() resets the factory.
Utils::PresenceHelper *TestPresenceHelper::signIn(const Items &items, bool assistant)
{
    m_Fixture.reset(new SessionFixture(m_Folder->path(), items, QJsonArray(),
                                       QStringLiteral("Team"), QJsonObject(),
                                       {{QStringLiteral("personalAssistant"), assistant}}));
    if (!m_Fixture->ready() || !m_Fixture->signIn())
        return nullptr;
    Kelvo::Sessions::SessionManagerBase *session = m_Fixture->session();
    m_Services.setPrompts(&m_Prompts);
    m_Factory.reset(
        new Providers::Factory(session, session->contactsManager(), nullptr, &m_Services));
    // Contact 0 serves as the user's own contact in these tests.
    const Kelvo::Presence::PresenceData *own
        = session->contactsManager()->getContact(0)->getPresence();
    // The factory already exists while this waits, for up to 10 seconds. Without the wait the
    // initial presence could come in during a test and overwrite the state that the test compares.
    if (!QTest::qWaitFor([own] { return own->initialPresenceReceived(); }, 10000))
        return nullptr;
    return m_Factory->getPresenceHelper();
}

void TestPresenceHelper::availabilityText_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("indicateIfManual");
    QTest::addColumn<bool>("isManual");
    QTest::addColumn<bool>("allStates");
    QTest::addColumn<QString>("text");
    // States 12, 13, 3, 15, 25 and 31 are expected to have texts here. The "manual" prefix needs
    // both flags: 12 with indicateIfManual and isManual reads "manual available", with isManual
    // alone just "available".
    QTest::newRow("available") << 12 << false << false << true << "available";
    QTest::newRow("manual available") << 12 << true << true << true << "manual available";
    QTest::newRow("manual not indicated") << 12 << false << true << true << "available";
    // With allStates false a basic state gives an empty text, even with both manual flags set.
    // States 25 and 15 below keep their texts under the same setting.
    QTest::newRow("basic state left out") << 12 << true << true << false << "";
    QTest::newRow("lunch regardless of flags") << 25 << false << false << false << "lunch";
    // State 31 reads as plain "available" although both flags ask for the prefix.
    QTest::newRow("automatic never manual") << 31 << true << true << true << "available";
    QTest::newRow("manual busy from 13") << 13 << true << true << true << "manual busy";
    QTest::newRow("offline from 3") << 3 << false << false << true << "offline";
    // The prefix belongs to the basic states: 15 with both flags set is still "meeting".
    QTest::newRow("meeting from 15") << 15 << true << true << false << "meeting";
    // From here on the states have no text. 32 is one past the highest state used and -1 lies
    // below the range, so out-of-range values must end in an empty string and not in a bad lookup.
    QTest::newRow("none") << 0 << false << false << true << "";
    QTest::newRow("hidden") << 22 << false << false << true << "";
    QTest::newRow("above the states") << 32 << false << false << true << "";
    QTest::newRow("negative") << -1 << false << false << true << "";
}

void TestPresenceHelper::availabilityText()
{
    QFETCH(int, state);
    QFETCH(bool, indicateIfManual);
    QFETCH(bool, isManual);
    QFETCH(bool, allStates);
    QFETCH(QString, text);
    // The text depends on the arguments alone, so the helper is made without any collaborator. Its
    // constructor and destructor have to cope with four null pointers for this test.
    Utils::PresenceHelper helper(nullptr, nullptr, nullptr, nullptr);
    QCOMPARE(helper.availabilityText(state, indicateIfManual, isManual, allStates), text);
}

void TestPresenceHelper::menuFollowsTheConfiguration_data()
{
    QTest::addColumn<Items>("items");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QStringList>("icons");
    const QStringList basic{"available", "away", "busy", "offline"};
    const QStringList basicIcons{"presence_present", "presence_away", "presence_busy",
                                 "presence_inactive"};
    // The four basic rows stand in every configuration, and "offline" uses the icon named
    // presence_inactive.
    QTest::newRow("basic only") << Items() << basic << basicIcons;
    // Item 12 puts "automatic" in front of the basic rows; item 490 alone does the same in the
    // next case.
    QTest::newRow("automatic presence") << Items{{12, true}} << QStringList("automatic") + basic
                                        << QStringList("automatic_presence") + basicIcons;
    QTest::newRow("assistant without configurable options")
        << Items{{490, true}} << QStringList("automatic") + basic
        << QStringList("automatic_presence") + basicIcons;
    // Item 15 has no effect by itself. Only together with 490 does it bring the nine further
    // states and the two labels, which makes 16 rows: 1 label, automatic, 4 basic, 1 label, 9
    // states.
    QTest::newRow("configurable options without the assistant")
        << Items{{15, true}} << basic << basicIcons;
    QTest::newRow("assistant with configurable options")
        << Items{{490, true}, {15, true}}
        << QStringList{"Standard Options", "automatic"} + basic
            + QStringList{"Configurable Options",
                          "business trip",
                          "gone for the day",
                          "lunch",
                          "meeting",
                          "out of office",
                          "temporarily out",
                          "training",
                          "unavailable",
                          "vacation"}
        << QStringList{"", "automatic_presence"} + basicIcons
            + QStringList{"",
                          "presence_away",
                          "presence_away",
                          "presence_away",
                          "presence_busy",
                          "presence_away",
                          "presence_away",
                          "presence_busy",
                          "presence_busy",
                          "presence_away"};
}

// The tray shows exactly the visible rows, each with its presence icon.
void TestPresenceHelper::menuFollowsTheConfiguration()
{
    QFETCH(Items, items);
    QFETCH(QStringList, rows);
    QFETCH(QStringList, icons);
    Utils::PresenceHelper *helper = signIn(presenceItems(items));
    QVERIFY(helper);
    QCOMPARE(helper->getPresenceMenuItem()->getText(), QStringLiteral("Availa&bility"));
    QStringList texts;
    QStringList iconNames;
    // The model lists the labels as rows too. They have no icon, and baseName() of an empty path
    // is empty, which matches the "" entries in the expected icons.
    for (const MenuItem *row : helper->getMenuModel()->getItems()) {
        texts << row->getText();
        iconNames << QFileInfo(row->getIconSource()).baseName();
    }
    QCOMPARE(texts, rows);
    QCOMPARE(iconNames, icons);
    // The labels are in the model from the start, but the tray hides them until the assistant
    // reports that it is on, and here it is off. The comparison holds no "-" either, so the
    // separator has to be hidden as well.
    QStringList shown = rows;
    shown.removeAll(QStringLiteral("Standard Options"));
    shown.removeAll(QStringLiteral("Configurable Options"));
    QCOMPARE(shownTexts(helper->getAvailabilityMenu()), shown);
    const bool automatic = rows.contains(QStringLiteral("automatic"));
    // Without this check actionNamed() would return null in the configurations that have no such
    // row.
    if (automatic)
        QCOMPARE(
            actionNamed(helper->getAvailabilityMenu(), QStringLiteral("automatic"))->shortcut(),
            QKeySequence(QStringLiteral("Ctrl+Alt+*")));
}

// The menu with every row, as the tray shows it, for looking at.
void TestPresenceHelper::pictureOfTheWholeMenu()
{
    Utils::PresenceHelper *helper
        = signIn(presenceItems({{490, true}, {15, true}, {12, true}}), true);
    QVERIFY(helper);
    // The spy is connected before the request goes out, so the answer cannot slip past it. The
    // report is what makes the labels visible for the picture.
    QSignalSpy received(m_Fixture->session()->getExecutiveHandler(),
                        &Kelvo::Controllers::ExecutiveHandler::personalAssistantStatusReceived);
    m_Fixture->session()->fetchPersonalAssistantJASKStatus();
    QVERIFY(received.wait());
    helper->createConfigureAction();
    QMenu *menu = helper->getAvailabilityMenu();
    QVERIFY(!actionNamed(menu, QStringLiteral("automatic"))->icon().isNull());
    menu->popup(QPoint(20, 20));
    QVERIFY(QTest::qWaitForWindowExposed(menu));
    // The directory is a string literal set by the build and joined to the file name at compile
    // time.
    const QString path = QStringLiteral(PELLAM_SCREENSHOT_DIR "/availability_menu.png");
    // save() does not create directories, so the path is made first. The picture is only written,
    // not compared with a reference.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QVERIFY(menu->grab().save(path));
    qInfo("screenshot: %s", qPrintable(path));
    menu->hide();
}

void TestPresenceHelper::labelsShowOnceTheAssistantReportsOn_data()
{
    QTest::addColumn<bool>("assistant");
    QTest::addColumn<int>("reports");
    QTest::newRow("assistant on, one report") << true << 1;
    // Repeated reports must not add a second separator or shift the labels.
    QTest::newRow("assistant on, three reports") << true << 3;
    QTest::newRow("assistant off") << false << 2;
}

void TestPresenceHelper::labelsShowOnceTheAssistantReportsOn()
{
    QFETCH(bool, assistant);
    QFETCH(int, reports);
    Utils::PresenceHelper *helper = signIn(presenceItems({{490, true}, {15, true}}), assistant);
    QVERIFY(helper);
    QMenu *menu = helper->getAvailabilityMenu();
    // Having the assistant configured is not enough: before the first report the labels stay
    // hidden in all three cases.
    QVERIFY(!shownTexts(menu).contains(QStringLiteral("Standard Options")));
    for (int i = 0; i < reports; ++i) {
        // A new spy per round, connected before the fetch. wait() succeeds only on a signal that
        // arrives while it waits, so each round ends with its own report handled.
        QSignalSpy received(m_Fixture->session()->getExecutiveHandler(),
                            &Kelvo::Controllers::ExecutiveHandler::personalAssistantStatusReceived);
        m_Fixture->session()->fetchPersonalAssistantJASKStatus();
        QVERIFY(received.wait());
    }
    const QStringList shown = shownTexts(menu);
    QCOMPARE(shown.contains(QStringLiteral("Standard Options")), assistant);
    QCOMPARE(shown.count(QStringLiteral("-")), assistant ? 1 : 0);
    // The separator must stand directly before the second label. With the rows in model order,
    // Standard Options is at 0, automatic at 1, the basic rows at 2 to 5, the separator at 6 and
    // Configurable Options at 7.
    if (assistant)
        QCOMPARE(shown.indexOf(QStringLiteral("-")) + 1,
                 shown.indexOf(QStringLiteral("Configurable Options")));
}

void TestPresenceHelper::pickingAStatePublishes_data()
{
    QTest::addColumn<QString>("row");
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("publishes");
    // The menu publishes 19 for "busy", while availabilityText() is also asked for 13 and reads
    // that as busy too. A text therefore does not lead back to one state.
    QTest::newRow("busy") << "busy" << 19 << true;
    QTest::newRow("automatic") << "automatic" << 31 << true;
    // With the assistant on, a configurable state is not published by the pick. It goes to the
    // advanced presence dialog instead.
    QTest::newRow("lunch with the assistant on") << "lunch" << 25 << false;
    QTest::newRow("away") << "away" << 7 << true;
}

void TestPresenceHelper::pickingAStatePublishes()
{
    QFETCH(QString, row);
    QFETCH(int, state);
    QFETCH(bool, publishes);
    Utils::PresenceHelper *helper = signIn(presenceItems({{490, true}, {15, true}}), true);
    QVERIFY(helper);
    QSignalSpy received(m_Fixture->session()->getExecutiveHandler(),
                        &Kelvo::Controllers::ExecutiveHandler::personalAssistantStatusReceived);
    // The helper has to hear that the assistant is on before the pick, as the "lunch" case depends
    // on it.
    m_Fixture->session()->fetchPersonalAssistantJASKStatus();
    QVERIFY(received.wait());
    Kelvo::Presence::PresenceData *own
        = m_Fixture->session()->contactsManager()->getContact(0)->getPresence();
    // A value to lose: publishing a basic state must send an empty transfer number, whereas
    // opening the dialog must leave this one alone.
    own->setTransferNumber(QStringLiteral("+4655501"));
    QSignalSpy advanced(helper, &Utils::PresenceHelper::advancedPresenceStateChanged);
    QSignalSpy dialog(helper, &Utils::PresenceHelper::openAdvancedPresenceDialog);
    // Both the journal and the log capture start here, after sign-in, so the counts below belong
    // to this one pick.
    m_Fixture->scenario.clearJournal();
    LogCapture log;

    QAction *action = actionNamed(helper->getAvailabilityMenu(), row);
    QVERIFY(action);
    QVERIFY(action->isEnabled());
    // trigger() runs the connected slots before it returns, so the dialog case below can be
    // checked without waiting.
    action->trigger();

    if (!publishes) {
        QCOMPARE(advanced.count(), 1);
        QCOMPARE(dialog.count(), 1);
        // The helper keeps the picked state, 25 for "lunch", for whoever opens the dialog.
        QCOMPARE(int(helper->getAdvancedPresenceState()), state);
        QCOMPARE(published(m_Fixture->scenario).size(), 0);
        QCOMPARE(own->getTransferNumber(), QStringLiteral("+4655501"));
        return;
    }
    // The own presence changes only after the request was answered, so waiting for it ensures that
    // the journal already has the entry.
    QTRY_COMPARE(own->internalPresence(), state);
    const QVector<QJsonObject> sent = published(m_Fixture->scenario);
    QCOMPARE(sent.size(), 1);
    // The whole object is compared, so an additional or missing key fails as well. "manual" is
    // true even for the automatic state 31, and the transfer number set above is sent empty.
    const QJsonObject expected{{"jid", SessionFixture::KUser},
                               {"state", state},
                               {"manual", true},
                               {"expiration", ""},
                               {"transferNumber", ""},
                               {"silentAlert", false},
                               {"alertMeFirst", false},
                               {"rings", 0}};
    QCOMPARE(sent.first(), expected);
    QCOMPARE(log.count(QStringLiteral("Clearing nordic presence values.")), 1);
    QCOMPARE(advanced.count(), 0);
}

void TestPresenceHelper::rowsFollowTheChatConnection_data()
{
    QTest::addColumn<bool>("offlineMode");
    QTest::newRow("online") << false;
    QTest::newRow("offline mode") << true;
}

// While the chat connection is down the rows are disabled and picking one
// publishes nothing, unless the user works offline.
void TestPresenceHelper::rowsFollowTheChatConnection()
{
    QFETCH(bool, offlineMode);
    Utils::PresenceHelper *helper = signIn(presenceItems({{12, true}}));
    QVERIFY(helper);
    Kelvo::Sessions::SessionManagerBase *session = m_Fixture->session();
    // Set before the connection drops, so that the helper finds the mode in place when it decides
    // about the rows.
    session->presenceController()->setOfflineMode(offlineMode);
    QMenu *menu = helper->getAvailabilityMenu();
    QAction *busy = actionNamed(menu, QStringLiteral("busy"));
    QVERIFY(busy->isEnabled());

    const Kelvo::Sessions::SubSession *xmpp
        = session->getSubSession(Kelvo::Sessions::SubSession::XMPP);
    // The drop reaches the session by the event loop, hence the wait on the next line. The rows
    // are then compared at once, so they must be updated together with the state.
    m_Fixture->scenario.subSessionState(Kelvo::Sessions::SubSession::XMPP, false);
    QTRY_VERIFY(xmpp->getState() != Kelvo::Sessions::SubSession::Connected);
    for (QAction *action : menu->actions()) {
        if (!action->isSeparator())
            QCOMPARE(action->isEnabled(), offlineMode);
    }
    m_Fixture->scenario.clearJournal();
    // A real click instead of trigger(), because refusing the click is part of what is tested.
    // Offline mode expects one request, the other case none.
    pick(menu, busy);
    QCOMPARE(published(m_Fixture->scenario).size(), offlineMode ? 1 : 0);

    m_Fixture->scenario.subSessionState(Kelvo::Sessions::SubSession::XMPP, true);
    // The wait is for one row only; "automatic" is checked right after it, since the rows must
    // come back together.
    QTRY_VERIFY(busy->isEnabled());
    QVERIFY(actionNamed(menu, QStringLiteral("automatic"))->isEnabled());
}

void TestPresenceHelper::refusedAdvancedPresenceIsShown_data()
{
    QTest::addColumn<bool>("isDelete");
    QTest::addColumn<QString>("text");
    QTest::newRow("set") << false << "Failed to set advanced presence.";
    QTest::newRow("clear") << true << "Failed to clear advanced presence.";
}

void TestPresenceHelper::refusedAdvancedPresenceIsShown()
{
    QFETCH(bool, isDelete);
    QFETCH(QString, text);
    // The helper itself is not used further, but it has to exist for the refusal to be turned into
    // a window.
    QVERIFY(signIn(presenceItems({{490, true}}), true));
    // The flag tells a refused clearing from a refused setting and so selects the text. The
    // message arrives later, so the window is waited for.
    m_Fixture->scenario.advancedPresenceFailed(isDelete);
    QTRY_COMPARE(messageWindows(QStringLiteral("Error")).size(), 1);
    QCOMPARE(messageWindows(QStringLiteral("Error")).first()->getTextLabel()->text(), text);
}

void TestPresenceHelper::worksWithoutAPresenceController()
{
    // Built by hand instead of by signIn(): item 372 is left out, and the log capture has to begin
    // between sign-in and the making of the factory, where the warning is expected.
    m_Fixture.reset(new SessionFixture(m_Folder->path(), {{11, true}}));
    QVERIFY(m_Fixture->ready());
    QVERIFY(m_Fixture->signIn());
    LogCapture log;
    Kelvo::Sessions::SessionManagerBase *session = m_Fixture->session();
    QVERIFY(!session->presenceController());
    m_Services.setPrompts(&m_Prompts);
    m_Factory.reset(
        new Providers::Factory(session, session->contactsManager(), nullptr, &m_Services));
    QVERIFY(m_Factory->getPresenceHelper());
    QCOMPARE(
        log.count(QStringLiteral("sm->presenceController() not initialized, check xmpp config!")),
        1);
    // The four basic rows are there even without a controller.
    QCOMPARE(m_Factory->getPresenceHelper()->getMenuModel()->rowCount(), 4);
}

void TestPresenceHelper::configureActionIsAddedOnce()
{
    Utils::PresenceHelper *helper = signIn(presenceItems());
    QVERIFY(helper);
    QSignalSpy configure(helper, &Utils::PresenceHelper::configureActionTriggered);
    // The second call must change nothing: the list below allows one separator and one
    // "Availability Rules" row.
    helper->createConfigureAction();
    helper->createConfigureAction();
    QCOMPARE(shownTexts(helper->getAvailabilityMenu()),
             (QStringList{"available", "away", "busy", "offline", "-", "Availability Rules"}));
    actionNamed(helper->getAvailabilityMenu(), QStringLiteral("Availability Rules"))->trigger();
    QCOMPARE(configure.count(), 1);
    // Disabling the menu also covers the row added later by createConfigureAction(), not just the
    // presence states.
    helper->setAvailabilityMenuEnabled(false);
    QVERIFY(!actionNamed(helper->getAvailabilityMenu(), QStringLiteral("Availability Rules"))
                 ->isEnabled());
}

// Takes the place of a main() written out here. The .moc include after it is needed because the
// Q_OBJECT class is declared in this source file and not in a header.
PELLAM_XVFB_TEST_MAIN(TestPresenceHelper)

#include "tst_presence_helper.moc"
