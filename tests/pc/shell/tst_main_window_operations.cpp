// The main window of the full client as a window around calls, on an X
// server of its own: closing hides it, always on top is kept, a call started
// while it was minimised minimises it again, and the desktop's dial shortcut
// dials what it was given, after asking when it must.
#include "Providers/menu_action_provider.h"
#include "Utils/Selection/selection_handler_base.h"
#include "full_client_session.h"
#include "libqml/components/mainwindow.h"
#include "process_entry.h"
#include "testlib_environment.h"
#include "xvfb_server.h"

#include <kelvo/contacts/i_contact.h>
#include <kelvo/models/active_comms_model.h>
#include <kelvo/models/groups.h>
#include <kelvo/models/selection_handler.h>
#include <kelvo/setting/settings.h>

#include <QtCore/QScopeGuard>
#include <QtGui/QWindowStateChangeEvent>
#include <QtTest/QTest>
#include <QtWidgets/QAction>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

#include <memory>

using Kelvo::LoginHandler;
using Kelvo::Setting::SettingKey;
using Kelvo::Setting::Settings;
using Providers::MenuActionId;
using Quor::Core::Logging::LogCapture;

using namespace FullClientSession;

namespace {

QAction *menuAction(MenuActionId::Value id)
{
    return application()->getMenuActionProvider()->getAction(id);
}

// The window manager would report the new state; there is none on this X server.
// The shown item of that name under root, through the visual tree (view
// delegates are not QObject children of their view).
QQuickItem *shownItem(QQuickItem *root, const QString &name)
{
    // The walk is depth first and takes the item itself before its children. A hidden item of that
    // name is passed over, so a shown one further on in the tree can still be found. Null comes
    // back when there is none. The root must not be null.
    if (root->isVisible() && root->objectName() == name)
        return root;
    for (QQuickItem *child : root->childItems())
        if (QQuickItem *found = shownItem(child, name))
            return found;
    return nullptr;
}

// The event carries only the old state, here no special state. The new one has to be read from the
// window, so the window's state must be set before this is called. It is sent synchronously: the
// handler has run when the function returns.
void reportWindowState(QML::MainWindow *window)
{
    QWindowStateChangeEvent event(Qt::WindowNoState);
    QCoreApplication::sendEvent(window, &event);
}

// The search goes through all nested children and compares the whole text, so "Call" does not
// match "Call Now". Null comes back when no button has the text.
QPushButton *button(QWidget *window, const QString &text)
{
    const QList<QPushButton *> buttons = window->findChildren<QPushButton *>();
    for (QPushButton *candidate : buttons)
        if (candidate->text() == text)
            return candidate;
    return nullptr;
}

} // namespace

// The slots run in the order they are declared here, in one process with one signed-in session and
// one main window. init() resets only how the window is shown and the journal. A test that changes
// anything else, such as a default action or the run mode, has to put it back itself.
class tst_MainWindowOperations : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void closingHidesAndOpenApplicationShowsAgain();
    void maximisingStopsAutoMinimize();
    void alwaysOnTopIsStoredAndChecked();
    void autoMinimize_data();
    void autoMinimize();
    void shortcutDial_data();
    void shortcutDial();
    void shortcutDialWithoutACallActionDialsNothing();
    void callOnlyContactAsksBeforeTheCall();
    void returnOnAContactThatChatsCalls();
    void tabWalksTheShownControlsAndReachesTheContacts();

private:
    QML::MainWindow *mainWindow() const { return application()->getMainWindow(); }

    // It is handed to startAndSignIn() in initTestCase() and used by init() before every row, so
    // it must be set for the whole run. It goes with the test object, which main() destroys before
    // the application.
    std::unique_ptr<Kelvo::Sim::Scenario> m_Scenario;
};

void tst_MainWindowOperations::initTestCase()
{
    // The window tests need the real X platform plugin. A failure here, in initTestCase(), keeps
    // all the tests from running.
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    // Written before the sign-in, so a value left in the settings does not count. The always on
    // top test needs to start from "off", as it expects its first trigger to switch it on.
    Settings().setValue(SettingKey::AlwaysOnTop, false);
    startAndSignIn(m_Scenario);
}

// Runs before every test and every data row. It brings back a window that the row before left
// hidden, minimised or maximised, and empties the journal, as the tests expect exactly one "dial"
// or none since this point.
void tst_MainWindowOperations::init()
{
    QVERIFY(mainWindow());
    mainWindow()->showNormal();
    m_Scenario->clearJournal();
}

// A window-manager close hides the window; the session and the process go on.
void tst_MainWindowOperations::closingHidesAndOpenApplicationShowsAgain()
{
    // The guarded pointer turns null if the window is deleted, so the check after the event tells
    // a window that was only hidden from one that was destroyed.
    QPointer<QML::MainWindow> main = mainWindow();
    QCloseEvent close;
    QCoreApplication::sendEvent(main, &close);
    QVERIFY(main);
    QVERIFY(!main->isVisible());
    QCOMPARE(handler()->getLoginState(), LoginHandler::SignedIn);
    menuAction(MenuActionId::ActionOpenApplication)->trigger();
    QTRY_VERIFY(main->isVisible());
    // The menu action has to show the same window object again, not create another one.
    QCOMPARE(mainWindow(), main.data());
}

void tst_MainWindowOperations::maximisingStopsAutoMinimize()
{
    QML::MainWindow *main = mainWindow();
    // The flag is set directly, as a call started while minimised would set it. The capture then
    // starts before the window is maximised, so that the log line falls into it.
    main->setNeedsToMinimize(true);
    LogCapture capture;
    main->showMaximized();
    reportWindowState(main);
    QVERIFY(logged(capture,
                   QStringLiteral("Window state changed \"Maximized\", no need to minimizing.")));
    QVERIFY(!main->needsToMinimize());
}

// Window > "Always on Top" switches it on, then off; setting 81 and the
// row's check follow.
void tst_MainWindowOperations::alwaysOnTopIsStoredAndChecked()
{
    QML::MainWindow *main = mainWindow();
    QAction *row = menuAction(MenuActionId::ActionAlwaysOnTop);
    QVERIFY(row->isCheckable());
    // Each pass has its own capture, so the line logged when switching on cannot count for the
    // pass that switches off. The last comparison expects that line in the first pass and its
    // absence in the second.
    for (const bool onTop : {true, false}) {
        LogCapture capture;
        row->trigger();
        QCOMPARE(Settings().value(SettingKey::AlwaysOnTop).toBool(), onTop);
        QCOMPARE(row->isChecked(), onTop);
        QCOMPARE(main->isAlwaysOnTop(), onTop);
        QCOMPARE(logged(capture, QStringLiteral("Disabling auto minimize")), onTop);
    }
}

// A call the chat client starts while the window is minimised minimises it
// again when the last communication is over, unless the user took the
// window back in between.
void tst_MainWindowOperations::autoMinimize_data()
{
    // "before" is how the window is shown when the call starts, "between" is what happens after it
    // has been restored, and "minimises" is whether it goes down again at the end.
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("between");
    QTest::addColumn<bool>("minimises");
    QTest::newRow("shown") << "shown"
                           << "nothing" << false;
    // A hidden window does not count as minimised.
    QTest::newRow("hidden") << "hidden"
                            << "nothing" << false;
    QTest::newRow("minimised") << "minimised"
                               << "nothing" << true;
    QTest::newRow("minimised, then maximised") << "minimised"
                                               << "maximised" << false;
    QTest::newRow("minimised, then always on top") << "minimised"
                                                   << "alwaysOnTop" << false;
    // The view goes to the dialpad and back to the contacts. Ending where it began does not bring
    // the minimising back.
    QTest::newRow("minimised, then another view") << "minimised"
                                                  << "view" << false;
    // Calls and chats work in opposite ways. A call added for the contact of the call cancels the
    // minimising and one for another contact leaves it; with chats, another contact cancels and
    // the same one leaves it.
    QTest::newRow("minimised, its call added") << "minimised"
                                               << "sameCall" << false;
    QTest::newRow("minimised, another call added") << "minimised"
                                                   << "otherCall" << true;
    QTest::newRow("minimised, another chat") << "minimised"
                                             << "otherChat" << false;
    QTest::newRow("minimised, its chat") << "minimised"
                                         << "sameChat" << true;
}

void tst_MainWindowOperations::autoMinimize()
{
    QFETCH(QString, before);
    QFETCH(QString, between);
    QFETCH(bool, minimises);
    QML::MainWindow *main = mainWindow();
    const QString jid = QStringLiteral("lars.berg@orvik.example");
    const QString other = QStringLiteral("maja.lind@orvik.example");
    // "shown" needs no branch, as init() has already shown the window normally.
    if (before == QLatin1String("minimised"))
        main->showMinimized();
    else if (before == QLatin1String("hidden"))
        main->hide();
    // Starts as false, so the check below passes only if the handler itself sets it to true.
    bool canSucceed = false;
    main->handleAboutToMakeLyncCall(jid, canSucceed);
    QVERIFY(canSucceed);
    QCOMPARE(main->needsToMinimize(), before == QLatin1String("minimised"));

    // Restoring the window must not clear the flag on its own: the row "minimised" with "nothing"
    // in between still expects it to minimise at the end.
    main->showNormal();
    if (between == QLatin1String("maximised")) {
        main->showMaximized();
        reportWindowState(main);
    } else if (between == QLatin1String("alwaysOnTop")) {
        // Switching it on is what cancels the minimising, and switching it off must not bring it
        // back. It also leaves the window not on top for the rows that follow.
        main->setAlwaysOnTop(true);
        main->setAlwaysOnTop(false);
    } else if (between == QLatin1String("view")) {
        main->showDialpad();
        main->showContactList();
    } else if (between.endsWith(QLatin1String("Call"))) {
        // The suffix picks the handler and the whole word picks the address: "sameCall" passes
        // jid, "otherCall" passes other.
        main->onHandleCallAddedToDisableMinimize(between == QLatin1String("sameCall") ? jid
                                                                                      : other);
    } else if (between.endsWith(QLatin1String("Chat"))) {
        main->handleChatChangedActivityToDisableMinimize(
            between == QLatin1String("sameChat") ? jid : other);
    }

    // Started only now, so nothing logged by the steps in between can count as the final
    // minimising.
    LogCapture capture;
    auto *model = main->findChild<Kelvo::Models::ActiveCommsModel *>();
    QVERIFY(model);
    QCOMPARE(model->rowCount(), 0);
    // No call was really placed, so the model is empty all along. Invoking its signal by name with
    // a row count of 0 stands for the last communication ending.
    QVERIFY(QMetaObject::invokeMethod(model, "countChanged"));
    QCOMPARE(logged(capture, QStringLiteral("Minimize after actions.")), minimises);
    QCOMPARE(main->windowStates().testFlag(Qt::WindowMinimized), minimises);
    // The flag is down in every row: used up by minimising, cancelled in between, or not set at
    // all.
    QVERIFY(!main->needsToMinimize());
}

// The desktop's dial shortcut: numbers keep their digits and "+", a SIP
// address is dialled as it is, a name is no address; with confirmation
// "Call" dials and Cancel does not.
void tst_MainWindowOperations::shortcutDial_data()
{
    // "answer" is the text of the button to click and is read only with confirmation. An empty
    // "dialled" means that no request may go out, and an empty "logLine" that there is no line to
    // wait for.
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("confirmation");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("dialled");
    QTest::addColumn<QString>("logLine");
    QTest::newRow("number, confirmed") << "+1 (555) 123-4567" << true << "Call"
                                       << "+15551234567"
                                       << "shortcutCallTriggered to address: +15551234567";
    QTest::newRow("number, cancelled")
        << "+1 (555) 123-4567" << true << "Cancel" << QString() << QString();
    // Spaces, hyphen and dot are dropped: "+47 22-40.10 00" becomes "+4722401000".
    QTest::newRow("number, no confirmation")
        << "+47 22-40.10 00" << false << QString() << "+4722401000"
        << "shortcutCallTriggered to address: +4722401000";
    // Star, hash and comma are kept as well, so a dial string goes through unchanged.
    QTest::newRow("dial string") << "*31#,1234" << false << QString() << "*31#,1234"
                                 << "shortcutCallTriggered to address: *31#,1234";
    QTest::newRow("SIP address") << "sip:bob@example.test" << false << QString()
                                 << "sip:bob@example.test"
                                 << "shortcutCallTriggered to address: sip:bob@example.test";
    QTest::newRow("letters") << "abc" << false << QString() << QString()
                             << "Not callable address: abc";
}

void tst_MainWindowOperations::shortcutDial()
{
    QFETCH(QString, address);
    QFETCH(bool, confirmation);
    QFETCH(QString, answer);
    QFETCH(QString, dialled);
    QFETCH(QString, logLine);
    LogCapture capture;
    m_Scenario->callToAddress(address, confirmation);
    if (confirmation) {
        Dialogs::MessageWindow *question = nullptr;
        // The assignment is inside the condition, so it is repeated while events are processed
        // until the box appears, and the pointer is then ready for the checks below.
        QTRY_VERIFY((question = activeQuestion(QStringLiteral("Confirm your call"))));
        // The number is fixed in the text. That holds because both rows with confirmation use "+1
        // (555) 123-4567"; a row with another address would need its own text.
        QCOMPARE(question->getTextLabel()->text(),
                 QStringLiteral("Do you want to call +15551234567"));
        QPushButton *cancel = button(question, QStringLiteral("Cancel"));
        QVERIFY(cancel);
        // The window's own focus widget is asked, which also has an answer while the window is not
        // the active one.
        QCOMPARE(cancel->window()->focusWidget(), cancel);
        QVERIFY(button(question, QStringLiteral("Call")));
        // One picture is enough, so the row that cancels takes none.
        if (answer == QLatin1String("Call"))
            question->grab().save(QStringLiteral(PELLAM_SCREENSHOT_DIR)
                                  + QStringLiteral("/confirm_your_call.png"));
        button(question, answer)->click();
        // The box is looked up by title again, as the old pointer may no longer be valid once the
        // box has closed.
        QTRY_VERIFY(!activeQuestion(QStringLiteral("Confirm your call")));
    }
    if (dialled.isEmpty()) {
        // Waiting for the refusal shows that the address was handled. Without this, an empty
        // journal could just mean that it had not arrived yet.
        if (!logLine.isEmpty())
            QTRY_VERIFY(logged(capture, logLine));
        // A cancelled row has no line to wait for, so one round of pending events gives an
        // unwanted dial the chance to show up.
        QCoreApplication::processEvents();
        QVERIFY(requestArguments(*m_Scenario, QStringLiteral("dial")).isEmpty());
        return;
    }
    // The wait for exactly one request comes first, since first() must not be called on an empty
    // list.
    QTRY_COMPARE(requestArguments(*m_Scenario, QStringLiteral("dial")).size(), 1);
    const QJsonObject dial = requestArguments(*m_Scenario, QStringLiteral("dial")).first();
    QCOMPARE(dial.value(QStringLiteral("to")).toString(), dialled);
    QCOMPARE(dial.value(QStringLiteral("action")).toInt(), int(Kelvo::Actions::Action::Call));
    QVERIFY(logged(capture, logLine));
    m_Scenario->callEnded();
}

void tst_MainWindowOperations::shortcutDialWithoutACallActionDialsNothing()
{
    QML::MainWindow *main = mainWindow();
    // With chat as the default call action there is nothing to dial with. The log line shows that
    // the number was still reduced to "+4722401000" before it was turned down.
    main->setDefaultCallAction(Kelvo::Actions::Action::Chat);
    LogCapture capture;
    m_Scenario->callToAddress(QStringLiteral("+47 22 40 10 00"), false);
    QTRY_VERIFY(logged(capture, QStringLiteral("No call action to dial +4722401000")));
    // Put back before the journal is checked, because a failed check leaves the function at once
    // and the later tests use the same window.
    main->setDefaultCallAction(Kelvo::Actions::Action::Call);
    QVERIFY(requestArguments(*m_Scenario, QStringLiteral("dial")).isEmpty());
}

// Return or a double click on a contact that also chats places the user's
// kind of call (the dialing service), not the chat.
void tst_MainWindowOperations::returnOnAContactThatChatsCalls()
{
    QML::MainWindow *main = mainWindow();
    auto *list = qobject_cast<Kelvo::Models::SelectionHandler *>(
        contextObject(main, "mainWindowContactModel"));
    auto *selection = qobject_cast<Utils::SelectionHandlerBase *>(
        contextObject(main, "mainWindowSelectionHandler"));
    QVERIFY(list && selection);
    int row = 0;
    Kelvo::Contacts::IContact *lars = nullptr;
    // The row is counted up once more after the match, before the condition ends the loop. A match
    // in row 2 leaves row at 3, hence row - 1 in the selection below.
    for (; row < list->rowCount() && !lars; ++row) {
        auto *candidate = list->index(row)
                              .data(Kelvo::Models::Groups::ContactRole)
                              .value<Kelvo::Contacts::IContact *>();
        if (candidate && candidate->getDisplayName() == QLatin1String("Lars Berg"))
            lars = candidate;
    }
    QVERIFY(lars);
    selection->select(row - 1, 0);
    main->handleDefaultAction();
    QTRY_COMPARE(requestArguments(*m_Scenario, QStringLiteral("dial")).size(), 1);
    const QJsonObject dial = requestArguments(*m_Scenario, QStringLiteral("dial")).first();
    QCOMPARE(dial.value(QStringLiteral("action")).toInt(), 4);
    QCOMPARE(dial.value(QStringLiteral("to")), QJsonValue(lars->workPhone()));
    // The request for the chat history would be the trace of an opened chat. It is looked for
    // after the dial has arrived, when the action has been carried out.
    QVERIFY(requestArguments(*m_Scenario, QStringLiteral("fetchChatHistory")).isEmpty());
    m_Scenario->callEnded();
}

// In the UCaaS variant the default action on a contact is a call, which
// the user confirms; one question at a time, and it goes with the selection.
void tst_MainWindowOperations::callOnlyContactAsksBeforeTheCall()
{
    QML::MainWindow *main = mainWindow();
    // Every contact of the world can chat: a call as the default action
    // stands for a contact that takes calls only.
    main->setDefaultAction(Kelvo::Actions::Action::Call);
    // The guard runs on every way out, including a failed check that returns early, so the
    // following test finds chat as the default action again.
    const auto restore
        = qScopeGuard([main] { main->setDefaultAction(Kelvo::Actions::Action::Chat); });
    auto *list = qobject_cast<Kelvo::Models::SelectionHandler *>(
        contextObject(main, "mainWindowContactModel"));
    auto *selection = qobject_cast<Utils::SelectionHandlerBase *>(
        contextObject(main, "mainWindowSelectionHandler"));
    QVERIFY(list && selection);
    int row = 0;
    Kelvo::Contacts::IContact *contact = nullptr;
    for (; row < list->rowCount() && !contact; ++row) {
        auto *candidate = list->index(row)
                              .data(Kelvo::Models::Groups::ContactRole)
                              .value<Kelvo::Contacts::IContact *>();
        // The first contact with a work phone will do, as that is the number the dial is compared
        // with. As in the test above, row ends one past the match.
        if (candidate && !candidate->workPhone().isEmpty())
            contact = candidate;
    }
    QVERIFY(contact);
    selection->select(row - 1, 0);
    Settings::setRunMode(Settings::FullClientUCaaS);
    main->handleDefaultAction();
    // The second call, made while the first question is open or about to open, must not add
    // another one. No check stands between the two changes of the run mode, so no early return can
    // leave it changed.
    main->handleDefaultAction();
    Settings::setRunMode(Settings::FullClient);
    const QString title = QStringLiteral("Call (%1)").arg(contact->getDisplayName());
    QTRY_VERIFY(activeQuestion(title));
    int questions = 0;
    // Each visible window with the title adds 1, so two open questions would give 2.
    // activeQuestion() alone would not show a second one.
    for (QWidget *widget : QApplication::topLevelWidgets())
        questions += widget->isVisible() && widget->windowTitle() == title;
    QCOMPARE(questions, 1);
    Dialogs::MessageWindow *question = activeQuestion(title);
    QVERIFY(question);
    QCOMPARE(question->getTextLabel()->text(),
             QStringLiteral("This user is configured to accept calls only."));
    QPushButton *cancel = button(question, QStringLiteral("Cancel"));
    QCOMPARE(cancel->window()->focusWidget(), cancel);
    button(question, QStringLiteral("Call Now"))->click();
    QTRY_COMPARE(requestArguments(*m_Scenario, QStringLiteral("dial")).size(), 1);
    QCOMPARE(
        requestArguments(*m_Scenario, QStringLiteral("dial")).first().value(QStringLiteral("to")),
        QJsonValue(contact->workPhone()));
    m_Scenario->callEnded();

    // A new selection takes an open question away.
    Settings::setRunMode(Settings::FullClientUCaaS);
    // The contact is still selected from above, so the same question opens under the same title.
    // Clearing the selection then has to close it without a click.
    main->handleDefaultAction();
    Settings::setRunMode(Settings::FullClient);
    QTRY_VERIFY(activeQuestion(title));
    selection->clearSelection();
    QTRY_VERIFY(!activeQuestion(title));
}

// The order matters. The environment, the X server and the renderer are set up before the
// application object exists. Destruction goes the other way: the test with its scenario first,
// then the application, and the server last, as the windows need it to the end.
int main(int argc, char *argv[])
{
    setTestlibEnvironmentEarly();
    XvfbServer server;
    // Without a display no test can run, so the process ends with an error code.
    if (!server.startForThisProcess())
        return 1;
    ProcessEntry::configureRenderer(ProcessEntry::argumentList(argc, argv));
    ProcessEntry::applySceneGraphBackend();
    NimbraApplication application(argc, argv);
    tst_MainWindowOperations test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_main_window_operations.moc"

// Tab walks only controls a person sees and can use, starting at the search
// field the view gives the focus, and reaches the contact list on its way
// round the window.
void tst_MainWindowOperations::tabWalksTheShownControlsAndReachesTheContacts()
{
    QML::MainWindow *main = mainWindow();
    main->requestActivate();
    // Key presses need an active window, or there may be no focus item to follow.
    QTRY_VERIFY(main->isActive());
    auto *contactsButton
        = shownItem(main->rootObject(), QStringLiteral("leftPaneButton_contactsView_0"));
    QVERIFY(contactsButton);
    // The click goes to the middle of the button, turned from the item's own coordinates into
    // those of the scene, which the window uses.
    QTest::mouseClick(
        main, Qt::LeftButton, Qt::NoModifier,
        contactsButton
            ->mapToScene(QPointF(contactsButton->width() / 2, contactsButton->height() / 2))
            .toPoint());
    QTRY_COMPARE(main->activeFocusItem()->objectName(), QStringLiteral("searchField"));
    QStringList stops;
    // The walk ends when the first name comes up again, as in searchField, contactList,
    // searchField. With one entry first and last are the same, so the size is checked to let it go
    // on. The limit of 30 stops a walk that does not come round.
    for (int step = 0;
         step < 30 && (stops.isEmpty() || stops.first() != stops.last() || stops.size() == 1);
         ++step) {
        QQuickItem *focused = main->activeFocusItem();
        QVERIFY(focused);
        QVERIFY2(focused->isVisible() && focused->width() > 0 && focused->height() > 0
                     && focused->opacity() > 0,
                 qPrintable(stops.join(QLatin1Char(' '))));
        QString name;
        // The focused item is often an unnamed inner part of a control, so the nearest ancestor
        // with a name stands for it.
        for (QQuickItem *up = focused; name.isEmpty() && up; up = up->parentItem())
            name = up->objectName();
        stops << name;
        QTest::keyClick(main, Qt::Key_Tab);
    }
    // Fails when the walk used up its 30 steps without coming back to its start.
    QCOMPARE(stops.first(), stops.last());
    QVERIFY2(stops.contains(QStringLiteral("contactList")),
             qPrintable(stops.join(QLatin1Char(' '))));
    // The two are the start and the return to it; the search field must not be a stop in between.
    QCOMPARE(stops.count(QStringLiteral("searchField")), 2);
}
