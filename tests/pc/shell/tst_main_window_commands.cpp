// The main window's contact, history, room, presence and team-telephony
// commands over a signed-in simulated session, on an X server of its own.
// One application object lives through the test functions, which run in
// order; the world is the built-in one with the items these commands read.
#include "Dialogs/message_window.h"
#include "Providers/factory.h"
#include "Providers/menu_action_provider.h"
#include "Utils/Presence/presence_helper.h"
#include "event_settle.h"
#include "full_client_session.h"
#include "libqml/components/blf_window.h"
#include "libqml/components/mainwindow.h"
#include "libqml/components/mainwindow_commands.h"
#include "message_windows.h"
#include "nimbra_application.h"
#include "popup_rows.h"
#include "process_entry.h"
#include "testlib_environment.h"
#include "window_frames.h"
#include "xvfb_server.h"

#include <kelvo/actions/source_composite.h>
#include <kelvo/client.h>
#include <kelvo/contacts/contacts.h>
#include <kelvo/contacts/i_contact.h>
#include <kelvo/controllers/comms_session_controller.h>
#include <kelvo/login_handler.h>
#include <kelvo/models/groups.h>
#include <kelvo/models/selection_handler.h>
#include <kelvo/models/timeline.h>
#include <kelvo/models/timeline_entry.h>
#include <kelvo/models/timeline_filter.h>
#include <kelvo/services/call_settings_handler.h>
#include <kelvo/sessions/session_manager_base.h>
#include <kelvo/setting/settings.h>
#include <kelvo/sim/scenario.h>
#include <kelvo/utils/settings_value_bool.h>
#include <quor/log_capture.h>

#include <QtCore/QFile>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QScopeGuard>
#include <QtGui/QScreen>
#include <QtQml/QQmlContext>
#include <QtQuick/QQuickItem>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QAction>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>

#include <functional>
#include <memory>

using Kelvo::LoginHandler;
using Kelvo::Setting::SettingKey;
using Kelvo::Setting::Settings;
using Quor::Core::Logging::LogCapture;

using namespace FullClientSession;

namespace {

// Contacts and voice mails ask under this same title, so a question left open by one test would be
// found by the next.
const QString kConfirmDeletion = QStringLiteral("Confirm Deletion");

QJsonObject builtInWorld()
{
    QFile file(QStringLiteral(":/kelvo/world.json"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

// The built-in world with the items and account entries these commands use.
QJsonObject commandsWorld(const QJsonArray &testCallNumbers, bool callFromPhone)
{
    // Each nested object taken out below is a copy: it is changed and then inserted back, and
    // without that last step the change would be lost.
    QJsonObject world = builtInWorld();
    QJsonObject configuration = world.value(QStringLiteral("configuration")).toObject();
    // An array of language and number pairs, as pairs() builds it.
    configuration.insert(QStringLiteral("100"), testCallNumbers);
    for (const char *item : {"114", "99", "14", "177"})
        configuration.insert(QLatin1String(item), true);
    // Decides which action testCallDialsTheLanguagesNumber() expects: 6 with it, 4 without.
    configuration.insert(QStringLiteral("399"), callFromPhone);
    world.insert(QStringLiteral("configuration"), configuration);
    QJsonArray accounts = world.value(QStringLiteral("accounts")).toArray();
    QJsonObject demo = accounts.at(0).toObject();
    // One half of what the "Availability Rules" row needs; the other half is item 14 above.
    demo.insert(QStringLiteral("presenceRules"), true);
    demo.insert(QStringLiteral("myRoom"),
                QJsonObject{{QStringLiteral("guestLink"),
                             QStringLiteral("https://meet.orvik.example/guest/dana")}});
    accounts.replace(0, demo);
    world.insert(QStringLiteral("accounts"), accounts);
    QJsonObject lists = world.value(QStringLiteral("contacts")).toObject();
    // The contact lists are keyed by user name, so only the demo user's list gets these entries.
    QJsonObject demoList = lists.value(kDemoUser).toObject();
    demoList.insert(QStringLiteral("blf"),
                    QJsonArray{QStringLiteral("lars.berg"), QStringLiteral("oskar.haugen"),
                               QStringLiteral("frontdesk")});
    lists.insert(kDemoUser, demoList);
    world.insert(QStringLiteral("contacts"), lists);
    return world;
}

QJsonArray pairs(std::initializer_list<std::pair<const char *, const char *>> list)
{
    // Turns {{"de", "111"}, {"en", "222"}} into [["de","111"],["en","222"]]. The order is kept,
    // which matters because the first number is the one to fall back on.
    QJsonArray array;
    for (const auto &[language, number] : list)
        array.append(QJsonArray{QLatin1String(language), QLatin1String(number)});
    return array;
}

QObject *contextObject(QML::MainWindow *window, const char *name)
{
    // Reads the object the window gave its QML under that name. A window without a root item, an
    // unknown name and a value that is no object all give null, so callers check the result before
    // use.
    QQuickItem *root = window->rootObject();
    QQmlContext *context = root ? qmlContext(root) : nullptr;
    return context ? context->contextProperty(QLatin1String(name)).value<QObject *>() : nullptr;
}

Dialogs::MessageWindow *shownMessage(const QString &title)
{
    // Hidden windows are passed over, so a question that was answered but not yet destroyed
    // doesn't count. Null when none matches, which lets callers use this both as a condition to
    // wait for and to get the window.
    for (Dialogs::MessageWindow *window : messageWindows())
        if (window->isVisible() && window->windowTitle() == title)
            return window;
    return nullptr;
}

QPushButton *buttonOf(Dialogs::MessageWindow *window, const QString &text)
{
    for (QPushButton *button : window->findChildren<QPushButton *>())
        if (button->text().remove(QLatin1Char('&')) == text)
            return button;
    return nullptr;
}

void saveScreenshot(QWidget *widget, const QString &name)
{
    const QString path = QStringLiteral(PELLAM_SCREENSHOT_DIR "/main_window_commands/") + name;
    QDir().mkpath(QFileInfo(path).absolutePath());
    // The widget paints itself into the image, so it needn't be on top or uncovered on the screen.
    QVERIFY(widget->grab().save(path));
    qInfo("screenshot: %s", qPrintable(path));
}

QList<QML::BlfWindow *> blfWindows()
{
    QList<QML::BlfWindow *> found;
    // This list holds hidden windows as well, so a busy lamp window that was made but not yet
    // shown is found.
    for (QWindow *window : QGuiApplication::topLevelWindows())
        if (auto *blf = qobject_cast<QML::BlfWindow *>(window))
            found.append(blf);
    return found;
}

Settings userSettings()
{
    // Made anew at each call from the session of that moment, so after a new sign-in it is the new
    // session's data that is read. There must be a session: the current one is passed on
    // unchecked.
    return Settings(
        SettingKey::UserType,
        Kelvo::Utils::SettingsValueBool::userDataOf(application()->getClient()->currentSession()));
}

} // namespace

// Signs in once in initTestCase() and hands the state on from test to test. A test that needs a
// fresh world or session signs out, loads it and signs in again by itself; the others run on what
// the one before left behind.
class tst_MainWindowCommands : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void testCallNumberOfPairs_data();
    void testCallNumberOfPairs();
    void deleteAsksBeforeRemovingContacts_data();
    void deleteAsksBeforeRemovingContacts();
    void backspaceRemovesNoContact();
    void sortByFirstNameIsStoredAndChecked();
    void hiddenOfflineContactsStayHiddenAtTheNextSignIn();
    void voiceMailPopupLeavesTheCallChosenBefore();
    void deleteAsksBeforeDeletingVoiceMails_data();
    void deleteAsksBeforeDeletingVoiceMails();
    void deleteKeyOnAHistoryRow_data();
    void deleteKeyOnAHistoryRow();
    void refusedVoiceMailDeletionIsReported();
    void lastDialedNumberSources_data();
    void lastDialedNumberSources();
    void generateNewGuestLinkAsksFirst();
    void presenceRulesAddTheirRowOnce();
    void advancedPresenceDialogMakesItsNumbersOnce();
    void teamTelephonyWindowIsCreatedAndShown();
    void testCallDialsTheLanguagesNumber_data();
    void testCallDialsTheLanguagesNumber();
    // Has to stay last: it leaves the application signed out, and the other tests that use the
    // window expect a session.
    void sessionClosedUnderTheQuestionRemovesNothing();

private:
    void signInAndWait();
    void signOutAndWait();
    QML::MainWindow *mainWindow() const { return application()->getMainWindow(); }
    Kelvo::Contacts::Contacts *contacts() const;
    void selectContacts(const QStringList &names);
    void selectVoiceMails(int count);
    // Runs answer once the question of that title shows, while command runs.
    void answerQuestion(const QString &title, std::function<void(Dialogs::MessageWindow *)> answer,
                        std::function<void()> command);
    int journalCount(const QString &request) const;
    // Once the calls placed have their sessions, the server ends them all.
    void endCalls(int placed);
    QVector<QJsonObject> requests(const QString &request) const;

    // Made once and kept through all sign-outs. It loads the worlds, plays the server's events and
    // keeps the journal of requests that the tests count.
    std::unique_ptr<Kelvo::Sim::Scenario> m_Scenario;
};

void tst_MainWindowCommands::initTestCase()
{
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    Settings settings;
    settings.setValue(SettingKey::DefaultCallingApplicationAnswer, true);
    // The tests compare English texts, and the test call picks its number by this language.
    settings.setValue(SettingKey::InterfaceLanguage, QStringLiteral("en"));
    QVERIFY(application()->initialize());
    // Needs the client, which the application offers once it is initialized.
    m_Scenario = std::make_unique<Kelvo::Sim::Scenario>(*application()->getClient());
    QVERIFY(m_Scenario->loadWorld(commandsWorld(pairs({{"de", "111"}, {"en", "222"}}), true)));
    m_Scenario->setLatency(0);
    signInAndWait();
}

void tst_MainWindowCommands::testCallNumberOfPairs_data()
{
    using Pairs = QList<QPair<QString, QString>>;
    QTest::addColumn<Pairs>("pairs");
    QTest::addColumn<QString>("expected");
    QTest::newRow("no pairs") << Pairs() << QString();
    QTest::newRow("the language's pair, second") << Pairs{{"de", "111"}, {"en", "222"}} << "222";
    QTest::newRow("the language's pair, first") << Pairs{{"en", "222"}, {"de", "111"}} << "222";
    // The pair for "en" is there but has no number, so the search goes on to "111" instead of
    // answering with an empty number.
    QTest::newRow("the language's pair is empty") << Pairs{{"en", ""}, {"de", "111"}} << "111";
    // Two rules in one row: the empty "fr" pair is passed over, and of the two numbers left the
    // first one, "111", is taken and not "333".
    QTest::newRow("no pair for the language")
        << Pairs{{"fr", ""}, {"de", "111"}, {"nb", "333"}} << "111";
    QTest::newRow("only empty numbers") << Pairs{{"en", ""}, {"de", ""}} << QString();
}

// Among the pairs with a number: the language's, else the first one.
void tst_MainWindowCommands::testCallNumberOfPairs()
{
    using Pairs = QList<QPair<QString, QString>>;
    // The alias is needed: the comma inside the full type name would split the macro's argument in
    // two.
    QFETCH(Pairs, pairs);
    QFETCH(QString, expected);
    QCOMPARE(QML::MainWindowCommands::testCallNumberFor(pairs, QStringLiteral("en")), expected);
}

void tst_MainWindowCommands::signInAndWait()
{
    // Holds at the start as well as after signOutAndWait(), so the same steps serve both. A wait
    // that fails here ends this helper only, and the calling test continues.
    QTRY_COMPARE(handler()->getLoginState(), LoginHandler::SignedOut);
    handler()->setUsername(kDemoUser);
    handler()->setPassword(kDemoPassword);
    handler()->beginSignin();
    QTRY_VERIFY(mainWindow());
    QTRY_VERIFY(mainWindow()->isExposed());
    // There is no contact list before there is a session, hence the null check ahead of the
    // question whether it is loaded.
    QTRY_VERIFY(contacts() && contacts()->isLoaded());
    // The call services arriving fetch the history again: a selection made
    // before that fetch ends would go with the reset it brings.
    const Kelvo::Services::CallSettingsHandler *services
        = application()->getClient()->currentSession()->getCallSettingsHandler();
    // A session without call services has nothing to wait for, so null passes.
    QTRY_VERIFY(!services || services->isReady());
    QTRY_VERIFY(!mainWindow()->getTimeline()->isFetching());
}

void tst_MainWindowCommands::signOutAndWait()
{
    // Starts before the action is triggered, so the log of the whole sign-out is at hand if it
    // hangs.
    LogCapture capture;
    // Runs however the function is left, also when a failed wait returns early, and prints the
    // last 40 messages. With 100 messages the cut starts at 60; with 10 it would start at -30,
    // which Qt takes as the whole list.
    auto dump = qScopeGuard([&capture] {
        if (QTest::currentTestFailed())
            qWarning("%s",
                     qPrintable(capture.messages()
                                    .mid(capture.messages().size() - 40)
                                    .join(QLatin1Char('\n'))));
    });
    application()
        ->getMenuActionProvider()
        ->getAction(Providers::MenuActionId::ActionSignOut)
        ->trigger();
    // The window goes first and the login state follows; only with both done can the next sign-in
    // begin.
    QTRY_VERIFY(!mainWindow());
    QTRY_COMPARE(handler()->getLoginState(), LoginHandler::SignedOut);
}

Kelvo::Contacts::Contacts *tst_MainWindowCommands::contacts() const
{
    // The list belongs to the session, so it is asked for each time and not kept over a sign-out.
    // Null when signed out.
    Kelvo::Sessions::SessionManagerBase *session = application()->getClient()->currentSession();
    return session ? session->contactsManager() : nullptr;
}

void tst_MainWindowCommands::selectContacts(const QStringList &names)
{
    auto *list = qobject_cast<Kelvo::Models::SelectionHandler *>(
        contextObject(mainWindow(), "mainWindowContactModel"));
    // The selection is known here only as a QObject, so its methods are called by name. The names
    // and argument types must match exactly: a mismatch shows at run time, not when compiling.
    QObject *selection = contextObject(mainWindow(), "mainWindowSelectionHandler");
    QVERIFY(list && selection);
    QMetaObject::invokeMethod(selection, "clearSelection");
    int selected = 0;
    for (int row = 0; row < list->rowCount(); ++row) {
        const auto *contact = list->index(row)
                                  .data(Kelvo::Models::Groups::ContactRole)
                                  .value<Kelvo::Contacts::IContact *>();
        // Rows that carry no contact give null here and are skipped like the contacts that weren't
        // asked for.
        if (!contact || !names.contains(contact->getDisplayName()))
            continue;
        // The first match is selected plainly and each later one with Ctrl, as a user adds to a
        // selection. For two names the modifiers are 0 and then Ctrl, and selected ends at 2.
        QMetaObject::invokeMethod(selection, "select", Q_ARG(int, row),
                                  Q_ARG(int, selected++ ? int(Qt::ControlModifier) : 0));
    }
    // Fails when a name isn't in the list, and also when a contact is listed in two rows and so
    // selected twice.
    QCOMPARE(selected, names.size());
}

void tst_MainWindowCommands::selectVoiceMails(int count)
{
    // The filter comes first, since the rows selected below are counted in the filtered list.
    mainWindow()->setTimelineFilter(Kelvo::Models::TimelineFilter::VoiceMail);
    auto *list = qobject_cast<Kelvo::Models::SelectionHandler *>(
        contextObject(mainWindow(), "proxyTimelineModel"));
    QObject *selection = contextObject(mainWindow(), "timelineSelectionHandler");
    QVERIFY(list && selection);
    // The rows may arrive after the filter is set; selecting before they are there would pick
    // nothing.
    QTRY_VERIFY(list->rowCount() >= count);
    QMetaObject::invokeMethod(selection, "clearSelection");
    // Takes the rows from the top, the first plainly and the others with Ctrl, as in
    // selectContacts().
    for (int row = 0; row < count; ++row)
        QMetaObject::invokeMethod(selection, "select", Q_ARG(int, row),
                                  Q_ARG(int, row ? int(Qt::ControlModifier) : 0));
}

void tst_MainWindowCommands::answerQuestion(const QString &title,
                                            std::function<void(Dialogs::MessageWindow *)> answer,
                                            std::function<void()> command)
{
    bool answered = false;
    // The command may not return until its question is answered, because a modal dialog runs an
    // event loop of its own. So the answer is queued before the command starts and runs from that
    // inner loop; if the command returns at once, it runs in the wait at the end.
    QTimer::singleShot(0, this, [&] {
        // If the question never shows, only this lambda returns. The flag then stays false and the
        // last check fails as well.
        QTRY_VERIFY(shownMessage(title));
        answer(shownMessage(title));
        answered = true;
    });
    command();
    // This wait also keeps the title, the answer and the flag alive for the lambda, which holds
    // them by reference.
    QTRY_VERIFY(answered);
}

void tst_MainWindowCommands::endCalls(int placed)
{
    Kelvo::Controllers::CommsSessionController *calls
        = application()->getClient()->currentSession()->commsSessionController();
    // The calls are ended only after all their sessions exist, so the number of endings fits. With
    // 0 placed the loop does nothing, and the function just checks that no call is open.
    QTRY_COMPARE(calls->sessions().size(), placed);
    for (int i = placed; i > 0; --i)
        m_Scenario->callEnded();
    QTRY_VERIFY(calls->sessions().isEmpty());
}

QVector<QJsonObject> tst_MainWindowCommands::requests(const QString &request) const
{
    QVector<QJsonObject> found;
    // Keeps the journal's order and gives only the arguments of each matching request. The journal
    // reaches back to the last clearJournal(), so tests clear it right before the command they
    // watch.
    for (const QJsonObject &entry : m_Scenario->journal())
        if (entry.value(QStringLiteral("request")).toString() == request)
            found.append(entry.value(QStringLiteral("args")).toObject());
    return found;
}

int tst_MainWindowCommands::journalCount(const QString &request) const
{
    return requests(request).size();
}

void tst_MainWindowCommands::deleteAsksBeforeRemovingContacts_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<bool>("accept");
    QTest::addColumn<QString>("text");
    // A single contact is named in the question; for several the text is general.
    const QString one
        = QStringLiteral("Are you sure you want to remove Lars Berg from your contact list?");
    const QString two = QStringLiteral(
        "Are you sure you want to remove the selected contacts from your contact list?");
    QTest::newRow("one, No") << QStringList{"Lars Berg"} << false << one;
    QTest::newRow("two, No") << QStringList{"Lars Berg", "Maja Lind"} << false << two;
    // The accepting row comes last, because it removes the very contacts that the rows before it
    // select.
    QTest::newRow("two, Yes") << QStringList{"Lars Berg", "Maja Lind"} << true << two;
}

// Delete asks modally with No as the default; only Yes removes, once per contact.
void tst_MainWindowCommands::deleteAsksBeforeRemovingContacts()
{
    QFETCH(QStringList, names);
    QFETCH(bool, accept);
    QFETCH(QString, text);
    selectContacts(names);
    m_Scenario->clearJournal();
    LogCapture capture;
    // The lambda only notes what it sees and the comparisons follow once the question is closed. A
    // failed comparison inside it would leave just the lambda, with the modal question still open.
    QString shownText;
    bool modal = false;
    bool noIsDefault = false;
    answerQuestion(
        kConfirmDeletion,
        [&](Dialogs::MessageWindow *question) {
            shownText = question->getTextLabel()->text();
            // Has to be read while the question is up; afterwards there is no modal widget left.
            modal = QApplication::activeModalWidget() != nullptr;
            // Enter answers with the focused button.
            QPushButton *no = buttonOf(question, QStringLiteral("No"));
            // The focus arrives only when the window system has activated the window, so it is
            // awaited.
            QTRY_VERIFY(no && no->hasFocus());
            noIsDefault = true;
            if (names.size() == 1)
                saveScreenshot(question, QStringLiteral("confirm_contact_deletion.png"));
            buttonOf(question, accept ? QStringLiteral("Yes") : QStringLiteral("No"))->click();
        },
        [this] { mainWindow()->triggerDeleteAction(Qt::Key_Delete); });
    QCOMPARE(shownText, text);
    QVERIFY(modal);
    QVERIFY(noIsDefault);
    QVERIFY(logged(capture, QStringLiteral("Selected count: %1").arg(names.size())));
    // Waits for the requests to arrive. With No the count is 0 from the start and this passes at
    // once, so the count is taken again after the events have settled: a late request after No, or
    // a third one for two contacts, would show there.
    QTRY_COMPARE(journalCount(QStringLiteral("removeContact")), accept ? names.size() : 0);
    QVERIFY(settleEvents());
    QCOMPARE(journalCount(QStringLiteral("removeContact")), accept ? names.size() : 0);
}

void tst_MainWindowCommands::backspaceRemovesNoContact()
{
    selectContacts({QStringLiteral("Oskar Haugen")});
    mainWindow()->triggerDeleteAction(Qt::Key_Backspace);
    // That no question comes can't be waited for, so the pending events are let through before
    // looking.
    QVERIFY(settleEvents());
    QVERIFY(!shownMessage(kConfirmDeletion));
}

// User key 3 keeps the field; the menu rows' checks follow it.
void tst_MainWindowCommands::sortByFirstNameIsStoredAndChecked()
{
    Providers::MenuActionProvider *menu = application()->getMenuActionProvider();
    QAction *first = menu->getAction(Providers::MenuActionId::ActionContactSortByFirstName);
    QAction *last = menu->getAction(Providers::MenuActionId::ActionContactSortByLastName);
    QVERIFY(first && last);
    // Both rows are triggered in turn, so whichever field was set before, at least one of them has
    // to change the setting and the checks.
    first->trigger();
    QCOMPARE(userSettings().value(SettingKey::PrimarySortField).toString(),
             QStringLiteral("first name"));
    QVERIFY(first->isChecked());
    QVERIFY(!last->isChecked());
    last->trigger();
    QCOMPARE(userSettings().value(SettingKey::PrimarySortField).toString(),
             QStringLiteral("last name"));
    QVERIFY(!first->isChecked());
    QVERIFY(last->isChecked());
}

void tst_MainWindowCommands::hiddenOfflineContactsStayHiddenAtTheNextSignIn()
{
    QAction *offline = application()->getMenuActionProvider()->getAction(
        Providers::MenuActionId::ActionContactShowOfflineContacts);
    QVERIFY(offline);
    // Brings the row to a known state: trigger() flips a checkable action, so from checked it
    // always ends unchecked. Setting the check alone doesn't count as triggering.
    offline->setChecked(true);
    offline->trigger();
    QVERIFY(!offline->isChecked());
    QCOMPARE(userSettings().value(SettingKey::ShowOfflineContacts).toBool(), false);
    QCOMPARE(contacts()->groups()->filter(), int(Kelvo::Models::Groups::HideOffline));
    QVERIFY(!mainWindow()->isShowOfflineContacts());
    signOutAndWait();
    signInAndWait();
    // This is the new session's list, so the filter can only come from what was stored before the
    // sign-out.
    QCOMPARE(contacts()->groups()->filter(), int(Kelvo::Models::Groups::HideOffline));
    QVERIFY(!mainWindow()->isShowOfflineContacts());
    // Shows the offline contacts again, so the tests after this one don't run on a filtered list.
    mainWindow()->showOfflineContactsTriggered(true);
}

// A call entry chosen before the history shows its voice mails is hidden,
// not deselected: the voice mail's popup holds the voice mail's rows.
void tst_MainWindowCommands::voiceMailPopupLeavesTheCallChosenBefore()
{
    mainWindow()->setTimelineFilter(Kelvo::Models::TimelineFilter::Call);
    auto *list = qobject_cast<Kelvo::Models::SelectionHandler *>(
        contextObject(mainWindow(), "proxyTimelineModel"));
    QObject *selection = contextObject(mainWindow(), "timelineSelectionHandler");
    QVERIFY(list && selection);
    QTRY_VERIFY(list->rowCount() > 0);
    // Selects the top call while the calls are shown. The next step switches the filter, which
    // hides this row with its selection.
    QMetaObject::invokeMethod(selection, "select", Q_ARG(int, 0), Q_ARG(int, 0));
    selectVoiceMails(1);
    auto *menus = qobject_cast<Utils::MenuHandler *>(contextObject(mainWindow(), "menuHandler"));
    QVERIFY(menus);
    // One source is the voice mail alone; a call still counted as chosen would make it two.
    QCOMPARE(menus->getContactsSource()->getSources().size(), 1);
    const QStringList rows = PopupRows::popupRows(
        menus, [menus] { menus->showPopupMenu(true, true); },
        QStringLiteral("main_window_commands/voice_mail_popup_after_call"));
    QCOMPARE(
        rows.mid(0, 5),
        (QStringList{QStringLiteral("Play"), QStringLiteral("Mark as Viewed"),
                     QStringLiteral("Save As..."), QStringLiteral("Delete"), QStringLiteral("-")}));
}

void tst_MainWindowCommands::deleteAsksBeforeDeletingVoiceMails_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("accept");
    QTest::addColumn<QString>("text");
    // Declining comes first and leaves the messages in place, so two are still there for the row
    // that deletes them.
    QTest::newRow("one, No") << 1 << false << "Are you sure you want to delete this message?";
    QTest::newRow("two, Yes") << 2 << true << "Are you sure you want to delete these messages?";
}

// Backspace does nothing; Delete asks, and Yes deletes every selected message.
void tst_MainWindowCommands::deleteAsksBeforeDeletingVoiceMails()
{
    QFETCH(int, count);
    QFETCH(bool, accept);
    QFETCH(QString, text);
    selectVoiceMails(count);
    const QAbstractItemModel *list
        = qobject_cast<QAbstractItemModel *>(contextObject(mainWindow(), "proxyTimelineModel"));
    // Counted before anything is deleted, as the base for the comparison at the end.
    const int rows = list->rowCount();
    m_Scenario->clearJournal();
    mainWindow()->handleVoicemailDeleteKeyAction(Qt::Key_Backspace);
    QVERIFY(settleEvents());
    QVERIFY(!shownMessage(kConfirmDeletion));
    // Unlike the question about contacts, this one doesn't hold up the caller: the function
    // returns with the question open, so it can be answered right here without answerQuestion().
    mainWindow()->handleVoicemailDeleteKeyAction(Qt::Key_Delete);
    QTRY_VERIFY(shownMessage(kConfirmDeletion));
    Dialogs::MessageWindow *question = shownMessage(kConfirmDeletion);
    QCOMPARE(question->getTextLabel()->text(), text);
    if (count == 2)
        saveScreenshot(question, QStringLiteral("confirm_voice_mail_deletion.png"));
    buttonOf(question, accept ? QStringLiteral("Yes") : QStringLiteral("No"))->click();
    QTRY_COMPARE(journalCount(QStringLiteral("deleteVoiceMail")), accept ? count : 0);
    // The deleted rows have to leave the list too, not just the server: 5 rows become 3 after
    // "two, Yes" and stay 5 after a No.
    QTRY_COMPARE(list->rowCount(), accept ? rows - count : rows);
}

void tst_MainWindowCommands::deleteKeyOnAHistoryRow_data()
{
    // The filter travels as an int, which a test column takes without registering the type; the
    // test casts it back.
    QTest::addColumn<int>("filter");
    QTest::addColumn<bool>("deletes");
    QTest::newRow("voice mail") << int(Kelvo::Models::TimelineFilter::VoiceMail) << true;
    QTest::newRow("call") << int(Kelvo::Models::TimelineFilter::Call) << false;
}

// The user's path: the call history shows, a click selects its first row and
// Delete goes to the list, which has the keys. A voice mail asks first and Yes
// deletes it on the server; the Delete key leaves a call's row alone.
void tst_MainWindowCommands::deleteKeyOnAHistoryRow()
{
    QFETCH(int, filter);
    QFETCH(bool, deletes);
    // The world's messages again: the tests before deleted them.
    signOutAndWait();
    QVERIFY(m_Scenario->loadWorld(commandsWorld(pairs({{"de", "111"}, {"en", "222"}}), true)));
    // Set again after loading, as with each world loaded in these tests.
    m_Scenario->setLatency(0);
    signInAndWait();
    // Key events go to the focus item of the active window, so without activation the Delete key
    // below might not reach the list.
    mainWindow()->requestActivate();
    QVERIFY(QTest::qWaitForWindowActive(mainWindow()));
    mainWindow()->showCallHistory();
    QTRY_COMPARE(mainWindow()->getActiveView(), QStringLiteral("callHistoryView"));
    mainWindow()->setTimelineFilter(Kelvo::Models::TimelineFilter::Type(filter));
    const QAbstractItemModel *model
        = qobject_cast<QAbstractItemModel *>(contextObject(mainWindow(), "proxyTimelineModel"));
    auto *list = mainWindow()->rootObject()->findChild<QQuickItem *>(QStringLiteral("historyList"));
    QVERIFY(model && list);
    QTRY_VERIFY(model->rowCount() > 0);
    // The view can lag behind its model. Once both counts agree, row 0 of one is row 0 of the
    // other.
    QTRY_VERIFY(list->isVisible() && list->property("count").toInt() == model->rowCount());
    // Showing the history gives its list the keys.
    QTRY_VERIFY(list->hasActiveFocus());
    // The click goes to a position worked out from the row's geometry, so nothing may still be
    // moving.
    QVERIFY(waitUntilStill(mainWindow()));
    // The row's item as the list shows it now: a reset of the list remakes it.
    QQuickItem *row = nullptr;
    // The call succeeding and an item coming back are two things: the view gives null for a row it
    // has made no item for, hence the second check.
    QVERIFY(QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, row),
                                      Q_ARG(int, 0)));
    QVERIFY(row);
    QTest::mouseClick(mainWindow(), Qt::LeftButton, Qt::NoModifier,
                      row->mapToScene(QPointF(row->width() / 2, row->height() / 2)).toPoint());
    QTRY_COMPARE(list->property("currentIndex").toInt(), 0);
    QVERIFY(list->hasActiveFocus());
    // The role is looked up by its name, the way QML addresses it, and the number needn't be known
    // here.
    const auto *clicked = model->data(model->index(0, 0), model->roleNames().key("entry"))
                              .value<Kelvo::Models::TimelineEntry *>();
    QVERIFY(clicked);
    // Copied before the deletion, since the entry itself may not outlive it.
    const QString clickedId = clicked->entryId();
    const int rows = model->rowCount();
    m_Scenario->clearJournal();
    QTest::keyClick(mainWindow(), Qt::Key_Delete);
    if (!deletes) {
        // Nothing to wait for in this case, so the events are let through first; then the
        // question, the requests and the row count must all be unchanged.
        QVERIFY(settleEvents());
        QVERIFY(!shownMessage(kConfirmDeletion));
        QCOMPARE(journalCount(QStringLiteral("deleteVoiceMail")), 0);
        QCOMPARE(model->rowCount(), rows);
        return;
    }
    QTRY_VERIFY(shownMessage(kConfirmDeletion));
    QCOMPARE(shownMessage(kConfirmDeletion)->getTextLabel()->text(),
             QStringLiteral("Are you sure you want to delete this message?"));
    buttonOf(shownMessage(kConfirmDeletion), QStringLiteral("Yes"))->click();
    QTRY_COMPARE(journalCount(QStringLiteral("deleteVoiceMail")), 1);
    // Asked only once the count is 1, because taking the first of an empty list isn't allowed. The
    // id proves that the clicked message was deleted and not some other one.
    QCOMPARE(requests(QStringLiteral("deleteVoiceMail")).first().value("id").toString(), clickedId);
    QTRY_COMPARE(model->rowCount(), rows - 1);
}

void tst_MainWindowCommands::refusedVoiceMailDeletionIsReported()
{
    QJsonObject world = commandsWorld(pairs({{"de", "111"}, {"en", "222"}}), true);
    // Names the requests the simulated server turns down. The question and the Yes go as usual,
    // and the failure comes with the server's answer.
    world.insert(QStringLiteral("refuse"), QJsonArray{QStringLiteral("deleteVoiceMail")});
    signOutAndWait();
    QVERIFY(m_Scenario->loadWorld(world));
    m_Scenario->setLatency(0);
    signInAndWait();
    selectVoiceMails(1);
    mainWindow()->deleteVoiceMails();
    QTRY_VERIFY(shownMessage(kConfirmDeletion));
    buttonOf(shownMessage(kConfirmDeletion), QStringLiteral("Yes"))->click();
    // The failure is reported in a second window under a title of its own, after the question is
    // gone.
    QTRY_VERIFY(shownMessage(QStringLiteral("Action failed")));
    QCOMPARE(shownMessage(QStringLiteral("Action failed"))->getTextLabel()->text(),
             QStringLiteral("Unable to delete selected message(s). Please try again later or "
                            "contact your administrator."));
    // Closed here so that it doesn't stay open through the following tests.
    shownMessage(QStringLiteral("Action failed"))->close();
}

void tst_MainWindowCommands::lastDialedNumberSources_data()
{
    QTest::addColumn<QString>("dialled");
    QTest::addColumn<QString>("dialpadText");
    QTest::addColumn<QString>("expected");
    QTest::newRow("nothing anywhere") << QString() << QString() << QString();
    QTest::newRow("the dialpad's text") << QString() << "+47 555"
                                        << "+47 555";
    QTest::newRow("a call wins over the dialpad") << "+47 22 40 10 02"
                                                  << "+47 555"
                                                  << "+47 22 40 10 02";
}

// The session's calls come first; without one, what the dialpad shows.
void tst_MainWindowCommands::lastDialedNumberSources()
{
    QFETCH(QString, dialled);
    QFETCH(QString, dialpadText);
    QFETCH(QString, expected);
    // A new session has no calls yet. Without it, a call from the row or test before could answer
    // in place of the dialpad.
    signOutAndWait();
    signInAndWait();
    Kelvo::Sessions::SessionManagerBase *session = application()->getClient()->currentSession();
    if (!dialled.isEmpty())
        QVERIFY(session->commsSessionController()->createCall(dialled, false));
    mainWindow()->setProperty("dialpadText", dialpadText);
    // Reading the property is what writes the log line, so the capture has to be in place before
    // the comparison below.
    LogCapture capture;
    QCOMPARE(mainWindow()->property("lastDialedNumber").toString(), expected);
    QVERIFY(logged(capture, QStringLiteral("Last dialed: ") + expected));
    // Leaves no call open for the next row, which begins by signing out.
    endCalls(dialled.isEmpty() ? 0 : 1);
}

// Only "Generate New Link" replaces the link; Cancel is the focused button.
void tst_MainWindowCommands::generateNewGuestLinkAsksFirst()
{
    const QString title = QStringLiteral("Generate New Meeting Link");
    m_Scenario->clearJournal();
    mainWindow()->resetGuestLink();
    QTRY_VERIFY(shownMessage(title));
    Dialogs::MessageWindow *question = shownMessage(title);
    QCOMPARE(question->getTextLabel()->text(),
             QStringLiteral("The current meeting link will be replaced. New guests will not be "
                            "able to access your Room using the previous link."));
    QPushButton *cancel = buttonOf(question, QStringLiteral("Cancel"));
    QPushButton *generate = buttonOf(question, QStringLiteral("Generate New Link"));
    QVERIFY(cancel && generate);
    QTRY_VERIFY(cancel->hasFocus());
    // The added button's text is shown whole.
    QTRY_VERIFY(generate->width() >= generate->sizeHint().width());
    saveScreenshot(question, QStringLiteral("generate_new_meeting_link.png"));
    cancel->click();
    // Gives a wrongly sent request the time to reach the journal before its absence is checked.
    QVERIFY(settleEvents());
    QCOMPARE(journalCount(QStringLiteral("resetGuestLink")), 0);

    mainWindow()->resetGuestLink();
    QTRY_VERIFY(shownMessage(title));
    // The window is looked up again, since the earlier pointer belongs to the question that was
    // cancelled.
    buttonOf(shownMessage(title), QStringLiteral("Generate New Link"))->click();
    QTRY_COMPARE(journalCount(QStringLiteral("resetGuestLink")), 1);
}

// Item 14 and the account's rules: one "Availability Rules" row, however often reported.
void tst_MainWindowCommands::presenceRulesAddTheirRowOnce()
{
    Utils::PresenceHelper *presence = application()->getProvidersFactory()->getPresenceHelper();
    QVERIFY(presence);
    const auto rulesRows = [presence] {
        int rows = 0;
        for (QAction *action : presence->getAvailabilityMenu()->actions())
            rows += action->text() == QLatin1String("Availability Rules");
        return rows;
    };
    // The row is added when the rules are reported after the sign-in, so it may not be there yet.
    QTRY_COMPARE(rulesRows(), 1);
    // Reports the rules a second time by hand; a row added without looking for the first would
    // make two.
    mainWindow()->presenceRulesEnabled();
    QCOMPARE(rulesRows(), 1);
    QSignalSpy opened(mainWindow(), &QML::MainWindow::openSettingsPage);
    // Stands in for a click on the row. The main window has to answer it with exactly one request
    // for a settings page.
    emit presence->configureActionTriggered();
    QCOMPARE(opened.count(), 1);
    QCOMPARE(opened.first().value(1).toInt(), 15);
}

// Opened twice: one list of transfer numbers, following the own transfer number once.
void tst_MainWindowCommands::advancedPresenceDialogMakesItsNumbersOnce()
{
    QML::MainWindow *main = mainWindow();
    // The list is made on the first opening only, so no earlier test in this session may have
    // opened the dialog.
    QVERIFY(!main->getRecentNumbersModel());
    main->onOpenAdvancedPresenceDialog();
    QAbstractItemModel *numbers = main->getRecentNumbersModel();
    QVERIFY(numbers);
    QVERIFY(main->isShowNordicPresenceDialog());
    main->setShowNordicPresenceDialog(false);
    main->onOpenAdvancedPresenceDialog();
    // The same object as before: a second opening that made a new list would also connect it a
    // second time.
    QCOMPARE(main->getRecentNumbersModel(), numbers);
    QVERIFY(main->isShowNordicPresenceDialog());
    const int rows = numbers->rowCount();
    emit application()
        ->getProvidersFactory()
        ->getPresenceHelper()
        ->ownPresenceTransferNumberChanged(QStringLiteral("+47 22 40 19 00"));
    // One signal adds one row. Had the second opening connected again, the same signal would have
    // been handled twice.
    QCOMPARE(numbers->rowCount(), rows + 1);
    // The own number goes in second, below the row at index 0.
    QCOMPARE(numbers->index(1, 0).data().toString(), QStringLiteral("+47 22 40 19 00"));
    main->setShowNordicPresenceDialog(false);
}

// The server offers the busy lamp field: the window is made once and shown from the menu.
void tst_MainWindowCommands::teamTelephonyWindowIsCreatedAndShown()
{
    // Stored as not shown, so that the window is made hidden and showing it is left to the menu's
    // command below.
    userSettings().setValue(SettingKey::BlfWindowShown, false);
    LogCapture capture;
    m_Scenario->blfAvailable(true);
    QTRY_VERIFY(logged(capture, QStringLiteral("blfAvailable: true")));
    QTRY_COMPARE(blfWindows().size(), 1);
    QML::BlfWindow *blf = blfWindows().first();
    QVERIFY(!blf->isVisible());
    // Withdrawn and offered again: the second offer has to find the window that exists.
    m_Scenario->blfAvailable(false);
    m_Scenario->blfAvailable(true);
    // The withdrawal reaching the log shows that the client has worked through it; only then does
    // the unchanged list of windows mean anything.
    QTRY_VERIFY(logged(capture, QStringLiteral("blfAvailable: false")));
    QVERIFY(settleEvents());
    QCOMPARE(blfWindows(), QList<QML::BlfWindow *>{blf});

    mainWindow()->showBlfWindow();
    QTRY_VERIFY(blf->isExposed());
    QCOMPARE(userSettings().value(SettingKey::BlfWindowShown).toBool(), true);
    QCOMPARE(blf->title(), QStringLiteral("Team Telephony"));
    // Both positions include the frame, so the tops of the title bars are compared and not those
    // of the contents.
    QCOMPARE(blf->framePosition().y(), mainWindow()->frameGeometry().y());
    QVERIFY(waitUntilStill(blf));
    const QString path
        = QStringLiteral(PELLAM_SCREENSHOT_DIR "/main_window_commands/team_telephony.png");
    // Taken from the screen, because this is a QWindow and saveScreenshot() works on widgets.
    QVERIFY(blf->screen()->grabWindow(blf->winId()).toImage().save(path));
    qInfo("screenshot: %s", qPrintable(path));
    // Without the question before closing, a close hides the window at once.
    userSettings().setValue(SettingKey::BlfConfirmClose, false);
    blf->close();
    QTRY_VERIFY(!blf->isVisible());
    // Closing stores the hidden state, just as showing it stored the opposite.
    QCOMPARE(userSettings().value(SettingKey::BlfWindowShown).toBool(), false);
}

void tst_MainWindowCommands::testCallDialsTheLanguagesNumber_data()
{
    QTest::addColumn<QJsonArray>("numbers");
    QTest::addColumn<bool>("callFromPhone");
    QTest::addColumn<int>("action");
    QTest::addColumn<QString>("address");
    QTest::newRow("the language's number, from the phone")
        << pairs({{"de", "111"}, {"en", "222"}}) << true << 6 << "222";
    QTest::newRow("without calls from the phone, a call")
        << pairs({{"de", "111"}, {"en", "222"}}) << false << 4 << "222";
    // The rule of testCallNumberOfPairs() carried through to the server: the empty "en" pair is
    // passed over and "111" is dialled.
    QTest::newRow("the language's pair without a number")
        << pairs({{"en", ""}, {"de", "111"}}) << true << 6 << "111";
}

// Calls ▸ "Test Call": call from the phone (6) when offered, else a call (4).
void tst_MainWindowCommands::testCallDialsTheLanguagesNumber()
{
    QFETCH(QJsonArray, numbers);
    QFETCH(bool, callFromPhone);
    QFETCH(int, action);
    QFETCH(QString, address);
    signOutAndWait();
    // The configuration differs from row to row, so each row loads its world while signed out and
    // signs in to it afterwards.
    QVERIFY(m_Scenario->loadWorld(commandsWorld(numbers, callFromPhone)));
    m_Scenario->setLatency(0);
    signInAndWait();
    // Cleared after the sign-in, so the journal holds only what the menu action causes.
    m_Scenario->clearJournal();
    application()
        ->getMenuActionProvider()
        ->getAction(Providers::MenuActionId::ActionTestCall)
        ->trigger();
    QTRY_COMPARE(journalCount(QStringLiteral("dial")), 1);
    const QJsonObject dial = requests(QStringLiteral("dial")).first();
    QCOMPARE(dial.value(QStringLiteral("action")).toInt(), action);
    QCOMPARE(dial.value(QStringLiteral("address")).toString(), address);
    // Ends the call that was placed, so the next row's sign-out doesn't meet an open one.
    endCalls(1);
}

// The server ends the session while "Confirm Deletion" is open: nothing is removed.
void tst_MainWindowCommands::sessionClosedUnderTheQuestionRemovesNothing()
{
    // Lars Berg was removed by an earlier test and is back only because the worlds loaded since
    // then list him again.
    selectContacts({QStringLiteral("Lars Berg")});
    m_Scenario->clearJournal();
    answerQuestion(
        kConfirmDeletion,
        [this](Dialogs::MessageWindow *question) {
            // The question may be destroyed along with the session while the wait below runs. The
            // guarded pointer turns null then, where a plain one would dangle.
            const QPointer<Dialogs::MessageWindow> guarded(question);
            m_Scenario->closeSession();
            QTRY_VERIFY(!mainWindow());
            // If the question outlives the session, Yes is still pressed: even an accepted
            // question must remove nothing once its session is gone.
            if (guarded)
                buttonOf(guarded, QStringLiteral("Yes"))->click();
        },
        [this] { mainWindow()->triggerDeleteAction(Qt::Key_Delete); });
    QTRY_COMPARE(handler()->getLoginState(), LoginHandler::SignedOut);
    QCOMPARE(journalCount(QStringLiteral("removeContact")), 0);
}

int main(int argc, char *argv[])
{
    setTestlibEnvironmentEarly();
    // Declared before the application and so destroyed after it: the windows need their X server
    // to the end. It is started first because the application connects to the display as it is
    // constructed.
    XvfbServer server;
    if (!server.startForThisProcess())
        return 1;
    // The renderer and the scene graph backend are set before the application and its first window
    // exist, as Qt Quick settles on them when it starts to render.
    ProcessEntry::configureRenderer(ProcessEntry::argumentList(argc, argv));
    ProcessEntry::applySceneGraphBackend();
    NimbraApplication application(argc, argv);
    tst_MainWindowCommands test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_main_window_commands.moc"
