// The Team Telephony window of the full client: monitored lines with their
// state, the alert of a ringing line, picking it up, the question before
// closing and transferring an active call dropped on a colleague.
#include "Dialogs/team_telephony_close_dialog.h"
#include "Utils/TeamTelephony/blf_contacts_drag_drop_handler.h"
#include "event_settle.h"
#include "full_client_session.h"
#include "libqml/components/blf_window.h"
#include "process_entry.h"
#include "testlib_environment.h"
#include "window_frames.h"
#include "xvfb_server.h"

#include <kelvo/contacts/blf_controller.h>
#include <kelvo/contacts/contacts.h>
#include <kelvo/contacts/i_contact.h>
#include <kelvo/controllers/comms_session_controller.h>
#include <kelvo/controllers/communication_session.h>
#include <kelvo/media_engine/call_base_ptr.h>
#include <kelvo/sessions/session_manager_base.h>
#include <kelvo/utils/settings_value_bool.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <QtGui/QScreen>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

using namespace FullClientSession;
using Kelvo::Setting::SettingKey;
using Kelvo::Setting::Settings;

namespace {

// The alert file the monitored lines are expected to use. sounds() counts just the requests that
// name it, and the first test checks that the user's BlfRingFile setting holds the same path.
const QString s_BlfRing = QStringLiteral(":/sounds/digital2.wav");

// Takes the world built into the resources and adapts it for these tests. Qt's JSON classes are
// values, so toObject() and toArray() give copies: each changed part has to be put back into its
// parent, or the change is lost. An unreadable resource gives an empty object.
QJsonObject teamTelephonyWorld()
{
    QFile file(QStringLiteral(":/kelvo/world.json"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QJsonObject world = QJsonDocument::fromJson(file.readAll()).object();
    QJsonObject configuration = world.value(QStringLiteral("configuration")).toObject();
    for (const char *item : {"177", "178", "179", "102"})
        configuration.insert(QLatin1String(item), true);
    world.insert(QStringLiteral("configuration"), configuration);
    QJsonArray accounts = world.value(QStringLiteral("accounts")).toArray();
    QJsonObject demo = accounts.at(0).toObject();
    // The pick-up code is the first half of what "Answer" dials: with Oskar Haugen's extension set
    // below, the number becomes "*98" + "2003" = "*982003".
    demo.insert(QStringLiteral("callPickupCode"), QStringLiteral("*98"));
    accounts.replace(0, demo);
    world.insert(QStringLiteral("accounts"), accounts);
    QJsonArray directory = world.value(QStringLiteral("directory")).toArray();
    for (int i = 0; i < directory.size(); ++i) {
        QJsonObject entry = directory.at(i).toObject();
        if (entry.value(QStringLiteral("id")).toString() == QLatin1String("oskar.haugen")) {
            // The tests expect this extension both in the number dialled for a pick-up and as the
            // target of a transfer. Replacing the entry at its own index keeps the array's size,
            // so the loop stays valid.
            entry.insert(QStringLiteral("extension"), QStringLiteral("2003"));
            directory.replace(i, entry);
        }
    }
    world.insert(QStringLiteral("directory"), directory);
    QJsonObject lists = world.value(QStringLiteral("contacts")).toObject();
    QJsonObject demoList = lists.value(kDemoUser).toObject();
    // Contact lists are kept per user, so the monitored lines go under the user who signs in in
    // initTestCase(). The entries are directory ids, not extensions or display names.
    demoList.insert(QStringLiteral("blf"),
                    QJsonArray{QStringLiteral("lars.berg"), QStringLiteral("oskar.haugen")});
    lists.insert(kDemoUser, demoList);
    world.insert(QStringLiteral("contacts"), lists);
    return world;
}

// Qt lists hidden top-level windows here as well, so a window in the result exists but need not be
// on screen. shownWindow() relies on this to find the window again after it was closed.
QList<QML::BlfWindow *> blfWindows()
{
    QList<QML::BlfWindow *> found;
    for (QWindow *window : QGuiApplication::topLevelWindows())
        if (auto *blf = qobject_cast<QML::BlfWindow *>(window))
            found.append(blf);
    return found;
}

// Counts visible dialogs only: one that was closed but whose object still lives is left out, so an
// empty list means that no question is on screen.
QList<Dialogs::TeamTelephonyCloseDialog *> closeDialogs()
{
    QList<Dialogs::TeamTelephonyCloseDialog *> found;
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (auto *dialog = qobject_cast<Dialogs::TeamTelephonyCloseDialog *>(widget))
            if (dialog->isVisible())
                found.append(dialog);
    return found;
}

// The visible items of that name under item, in the order of the scene.
QList<QQuickItem *> visibleItems(QQuickItem *item, const QString &name)
{
    QList<QQuickItem *> found;
    // A hidden item ends the search for its whole subtree, as its children can't be seen either. A
    // null root, from a window without content, gives an empty list.
    if (!item || !item->isVisible())
        return found;
    if (item->objectName() == name)
        found << item;
    for (QQuickItem *child : item->childItems())
        found << visibleItems(child, name);
    return found;
}

// The texts of the rows the window shows, from the top.
QStringList rowTexts(QML::BlfWindow *window)
{
    QList<QQuickItem *> rows = visibleItems(window->rootObject(), QStringLiteral("blfRowText"));
    // The scene's order need not be the order on screen, so the rows are sorted by height. Each y
    // is mapped to the scene first, because an item's own y is relative to its parent and can't be
    // compared across parents.
    std::sort(rows.begin(), rows.end(), [](QQuickItem *a, QQuickItem *b) {
        return a->mapToScene(QPointF()).y() < b->mapToScene(QPointF()).y();
    });
    QStringList texts;
    for (QQuickItem *row : rows)
        texts << row->property("text").toString();
    return texts;
}

// Gives the first visible button, or null when no row offers one; value(0) on an empty list
// returns a default value instead of asserting.
QQuickItem *visibleAnswerButton(QML::BlfWindow *window)
{
    return visibleItems(window->rootObject(), QStringLiteral("blfAnswerButton")).value(0);
}

// Renders the widget itself rather than copying the screen, so windows lying over it don't show in
// the picture. A failed QVERIFY here marks the test as failed but returns only from this helper;
// the calling test goes on.
void saveWidget(QWidget *widget, const QString &name)
{
    // The directory macro has to be a string literal, since the compiler joins it with the text
    // that follows.
    const QString path = QStringLiteral(PELLAM_SCREENSHOT_DIR "/team_telephony/") + name;
    QDir().mkpath(QFileInfo(path).absolutePath());
    QVERIFY(widget->grab().save(path));
    qInfo("screenshot: %s", qPrintable(path));
}

QPushButton *buttonOf(QWidget *window, const QString &text)
{
    // Button texts can carry an ampersand that marks the shortcut key, so "&Yes" has to match
    // "Yes". text() returns a copy, and removing the ampersand leaves the button's label alone.
    for (QPushButton *button : window->findChildren<QPushButton *>())
        if (button->text().remove(QLatin1Char('&')) == text)
            return button;
    return nullptr;
}

// Unlike saveWidget(), this copies the window's pixels from the screen, so the window must be
// exposed and drawn before the call.
void saveScreenshot(QML::BlfWindow *window, const QString &name)
{
    const QString path = QStringLiteral(PELLAM_SCREENSHOT_DIR "/team_telephony/") + name;
    QDir().mkpath(QFileInfo(path).absolutePath());
    QVERIFY(window->screen()->grabWindow(window->winId()).toImage().save(path));
    qInfo("screenshot: %s", qPrintable(path));
}

} // namespace

// Drives one signed-in client through all its tests. The slots run in the order of their
// declaration and share the session, the window and the stored settings, so what one test leaves
// behind is there for the next: a line's state, an open call or the answer about closing.
class tst_TeamTelephony : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void linesShowTheirStateAndARingingLineIsAnswered();
    void ownRingerSilencesTheLineAlert();
    void closingAsksUntilTheUserSaysNotTo();
    void droppedCallIsOfferedForTransfer_data();
    void droppedCallIsOfferedForTransfer();
    void transferQuestionGoesWithTheCall();
    void transferMovesTheCallToTheColleaguesLine();
    void unnamedLineTakesItsNameFromTheDirectory();

private:
    QML::BlfWindow *shownWindow();
    Settings userSettings() const;
    int sounds(const QString &request) const;
    Kelvo::Contacts::IContact *monitored(const QString &name) const;
    // A call with Lars Berg, answered; its session.
    Kelvo::Controllers::CommunicationSession *answeredCall();

    // Plays the server's side and records the client's requests. It is built on the application's
    // client, so it can exist only after initialize(); main() declares the test after the
    // application, so it is also destroyed first.
    std::unique_ptr<Kelvo::Sim::Scenario> m_Scenario;
};

// Brings the client to the state the other tests start from. If a check fails here, Qt Test
// doesn't run the other test functions.
void tst_TeamTelephony::initTestCase()
{
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    // Stored before initialize(), so that the application finds them when it starts. The tests
    // compare English texts such as "Ringing" and "Warning" and would fail in another language.
    Settings settings;
    settings.setValue(SettingKey::DefaultCallingApplicationAnswer, true);
    settings.setValue(SettingKey::InterfaceLanguage, QStringLiteral("en"));
    QVERIFY(application()->initialize());
    m_Scenario = std::make_unique<Kelvo::Sim::Scenario>(*application()->getClient());
    // The world has to be in place before signing in, as it holds the account and the contact list
    // the session works with.
    QVERIFY(m_Scenario->loadWorld(teamTelephonyWorld()));
    m_Scenario->setLatency(0);
    QTRY_COMPARE(handler()->getLoginState(), Kelvo::LoginHandler::SignedOut);
    handler()->setUsername(kDemoUser);
    handler()->setPassword(kDemoPassword);
    handler()->beginSignin();
    QTRY_VERIFY(application()->getMainWindow());
    QTRY_VERIFY(application()->getMainWindow()->isExposed());
    // Neither portal nor banner is configured: signed in, the web engine stays out
    // of the process, once the window is drawn and what it started has run.
    QVERIFY(waitUntilStill(application()->getMainWindow()));
    QVERIFY(settleEvents());
    // This file of the Linux kernel lists the libraries mapped into the process, so a missing name
    // proves that the library isn't loaded at this moment. Reading it earlier would prove less, as
    // a late load could still follow.
    QFile maps(QStringLiteral("/proc/self/maps"));
    QVERIFY(maps.open(QIODevice::ReadOnly));
    QVERIFY(!maps.readAll().contains("libQt5WebEngineCore"));
    // The window's object appears only after this call. The count checks that there is exactly
    // one, not that it is visible.
    m_Scenario->blfAvailable(true);
    QTRY_COMPARE(blfWindows().size(), 1);
}

// Builds a new object on each call, bound to the data of the user in the current session, unlike
// the plain Settings used in initTestCase(). It needs a current session, so it can't be called
// before signing in.
Settings tst_TeamTelephony::userSettings() const
{
    return Settings(
        SettingKey::UserType,
        Kelvo::Utils::SettingsValueBool::userDataOf(application()->getClient()->currentSession()));
}

// Shows the window through the main window and waits until it is exposed; null means that there is
// no such window or that it didn't appear in time. Tests call it first, because an earlier test
// may have left the window closed.
QML::BlfWindow *tst_TeamTelephony::shownWindow()
{
    QML::BlfWindow *blf = blfWindows().value(0);
    if (!blf)
        return nullptr;
    application()->getMainWindow()->showBlfWindow();
    if (!QTest::qWaitForWindowExposed(blf))
        return nullptr;
    return blf;
}

int tst_TeamTelephony::sounds(const QString &request) const
{
    int count = 0;
    // The comparison adds 1 or 0, so sounds from other files don't count. The totals grow until
    // the journal is cleared, which is why a second alert is expected as 2 and not as 1.
    for (const QJsonObject &args : requestArguments(*m_Scenario, request))
        count += args.value(QStringLiteral("file")).toString() == s_BlfRing;
    return count;
}

// Looks a line up by its current display name, so a contact whose name was cleared can't be found
// this way; a test that clears it has to fetch the pointer beforehand.
Kelvo::Contacts::IContact *tst_TeamTelephony::monitored(const QString &name) const
{
    QAbstractItemModel *lines
        = application()->getClient()->currentSession()->contactsManager()->getModel(
            Kelvo::Contacts::Contacts::BlfKind);
    for (int row = 0; row < lines->rowCount(); ++row) {
        auto *contact = qobject_cast<Kelvo::Contacts::IContact *>(
            lines->index(row, 0).data(326).value<QObject *>());
        if (contact && contact->getDisplayName() == name)
            return contact;
    }
    return nullptr;
}

// The line rings: its row says so and offers "Answer", the alert sounds;
// "Answer" dials the pick-up code and the line's extension.
void tst_TeamTelephony::linesShowTheirStateAndARingingLineIsAnswered()
{
    QML::BlfWindow *blf = shownWindow();
    QVERIFY(blf);
    QVERIFY(blf->width() >= 250);
    // Comparing the whole list checks the order and that there is no extra row. It is retried
    // because the rows may not be filled yet when the window appears.
    QTRY_COMPARE(rowTexts(blf),
                 (QStringList{QStringLiteral("Lars Berg (Available)"),
                              QStringLiteral("Oskar Haugen (Available)")}));
    QVERIFY(!visibleAnswerButton(blf));
    saveScreenshot(blf, QStringLiteral("lines.png"));

    // Empties the record of requests, so that the counts below start from zero and include nothing
    // from signing in.
    m_Scenario->clearJournal();
    // State 3 makes the row read "Ringing" and state 2, further down, "Available". The name passed
    // along is the caller, which comes back in the accessible text.
    m_Scenario->blfLineState(QStringLiteral("oskar.haugen"), 3, QStringLiteral("Nina Holm"));
    QTRY_VERIFY(rowTexts(blf).contains(QStringLiteral("Oskar Haugen (Ringing)")));
    QTRY_COMPARE(sounds(QStringLiteral("playSound")), 1);
    QCOMPARE(userSettings().value(SettingKey::BlfRingFile).toString(), s_BlfRing);
    QCOMPARE(blf->ringingAccessibleText(), QStringLiteral("Nina Holm is calling to Oskar Haugen "));
    QQuickItem *answer = visibleAnswerButton(blf);
    QVERIFY(answer);
    // The picture and the click position below are both taken once the window has stopped
    // changing; a row still moving would put the click beside the button.
    QVERIFY(waitUntilStill(blf));
    saveScreenshot(blf, QStringLiteral("ringing.png"));

    // The button's centre is in its own coordinates, while the click needs the window's. In a Qt
    // Quick window the scene's coordinates are the window's, so mapping to the scene is enough.
    const QPointF centre = answer->mapToScene(QPointF(answer->width() / 2, answer->height() / 2));
    QTest::mouseClick(blf, Qt::LeftButton, Qt::NoModifier, centre.toPoint());
    QTRY_COMPARE(requestArguments(*m_Scenario, QStringLiteral("dial")).size(), 1);
    const QJsonObject dial = requestArguments(*m_Scenario, QStringLiteral("dial")).first();
    // The pick-up code and the extension are joined without a separator: "*98" and "2003" give
    // "*982003".
    QCOMPARE(dial.value(QStringLiteral("to")).toString(), QStringLiteral("*982003"));
    QCOMPARE(dial.value(QStringLiteral("action")).toInt(), 4);
    // The listed colleague keeps the line's own address.
    QCOMPARE(monitored(QStringLiteral("Oskar Haugen"))
                 ->getPropertyValue(Kelvo::Contacts::Properties::BlfAddress)
                 .toString(),
             QStringLiteral("2003"));
    m_Scenario->callEnded();

    // With the line free again the alert has to stop and the accessible text has to be empty,
    // which also leaves the line quiet for the next test.
    m_Scenario->blfLineState(QStringLiteral("oskar.haugen"), 2);
    QTRY_VERIFY(rowTexts(blf).contains(QStringLiteral("Oskar Haugen (Available)")));
    QTRY_COMPARE(sounds(QStringLiteral("stopSound")), 1);
    QCOMPARE(blf->ringingAccessibleText(), QString());
}

// The user's own ringer wins over a ringing monitored line; the line's
// alert comes back when the own ringer ends and the line still rings.
void tst_TeamTelephony::ownRingerSilencesTheLineAlert()
{
    QVERIFY(shownWindow());
    // The counts are running totals from here: the line rings (play 1), the own call silences it
    // (stop 1), the call ends while the line still rings (play 2), the line becomes free (stop 2).
    m_Scenario->clearJournal();
    m_Scenario->blfLineState(QStringLiteral("lars.berg"), 3);
    QTRY_COMPARE(sounds(QStringLiteral("playSound")), 1);
    // The id is kept so that exactly this call is ended, while the monitored line goes on ringing.
    const QString call = m_Scenario->incomingCall(QStringLiteral("erik.dahl"));
    QTRY_COMPARE(sounds(QStringLiteral("stopSound")), 1);
    m_Scenario->callEnded(call);
    QTRY_COMPARE(sounds(QStringLiteral("playSound")), 2);
    m_Scenario->blfLineState(QStringLiteral("lars.berg"), 2);
    QTRY_COMPARE(sounds(QStringLiteral("stopSound")), 2);
}

void tst_TeamTelephony::closingAsksUntilTheUserSaysNotTo()
{
    // Removes a stored answer, so that the test starts from the default, which is to ask.
    userSettings().remove(SettingKey::BlfConfirmClose);
    QML::BlfWindow *blf = shownWindow();
    QVERIFY(blf);
    blf->close();
    QTRY_COMPARE(closeDialogs().size(), 1);
    Dialogs::TeamTelephonyCloseDialog *dialog = closeDialogs().first();
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Warning"));
    auto *ask = dialog->findChild<QCheckBox *>(QStringLiteral("alwaysAskCheckBox"));
    QVERIFY(ask && ask->isChecked());
    QCOMPARE(ask->text(), QStringLiteral("Always ask before closing the TeamTelephony window"));
    QVERIFY(buttonOf(dialog, QStringLiteral("Yes")) && buttonOf(dialog, QStringLiteral("No")));
    // The first close only raises the question; the window has to stay until it is answered.
    QVERIFY(blf->isVisible());
    // A second close brings the same question back.
    blf->close();
    // A second dialog might appear only after pending events have run, so they are processed
    // before the check. Comparing the pointers proves that the same dialog is reused, not replaced
    // by a new one.
    QVERIFY(settleEvents());
    QCOMPARE(closeDialogs(), QList<Dialogs::TeamTelephonyCloseDialog *>{dialog});
    saveWidget(dialog, QStringLiteral("close.png"));

    // The box has to be cleared before "Yes", as that click closes the window, and the choice is
    // then expected in the user's settings.
    ask->setChecked(false);
    buttonOf(dialog, QStringLiteral("Yes"))->click();
    QTRY_VERIFY(!blf->isVisible());
    QCOMPARE(userSettings().value(SettingKey::BlfConfirmClose).toBool(), false);
    QCOMPARE(userSettings().value(SettingKey::BlfWindowShown).toBool(), false);
    QTRY_VERIFY(closeDialogs().isEmpty());

    // With the choice stored, closing takes effect without a question. The old pointer still
    // serves because closing only hides the window. The setting stays off for the tests that
    // follow.
    QVERIFY(shownWindow());
    blf->close();
    QTRY_VERIFY(!blf->isVisible());
    QVERIFY(settleEvents());
    QVERIFY(closeDialogs().isEmpty());
}

// Returns null if the call can't be created or isn't answered within 10 seconds. Callers have to
// check the result before using the session.
Kelvo::Controllers::CommunicationSession *tst_TeamTelephony::answeredCall()
{
    Kelvo::Controllers::CommsSessionController *calls
        = application()->getClient()->currentSession()->commsSessionController();
    if (!calls->createCall(QStringLiteral("+47 22 40 10 02"), false))
        return nullptr;
    // Lars Berg answers by himself after a while.
    const auto answered = [calls] {
        Kelvo::Controllers::CommunicationSession *session = calls->activeCallSession();
        return session && session->getCall()
            && session->getCall()->getCallState() == Kelvo::MediaEngine::CallBasePtr::InACall;
    };
    return QTest::qWaitFor(answered, 10000) ? calls->activeCallSession() : nullptr;
}

// Each row runs the test once with a call of its own, and %1 stands for that call's session id.
// With id 7 the texts are "7", "7,7", "7x", "999997" and "+7". The last one would pass a plain
// conversion to a number, so the handler has to be stricter than that.
void tst_TeamTelephony::droppedCallIsOfferedForTransfer_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("dragged");
    QTest::addColumn<bool>("allowed");
    QTest::newRow("the call's id") << "Oskar Haugen"
                                   << "%1" << true;
    QTest::newRow("several items") << "Oskar Haugen"
                                   << "%1,%1" << false;
    QTest::newRow("not a number") << "Oskar Haugen"
                                  << "%1x" << false;
    QTest::newRow("no such session") << "Oskar Haugen"
                                     << "99999%1" << false;
    QTest::newRow("signed") << "Oskar Haugen"
                            << "+%1" << false;
}

void tst_TeamTelephony::droppedCallIsOfferedForTransfer()
{
    QFETCH(QString, target);
    QFETCH(QString, dragged);
    QFETCH(bool, allowed);
    Kelvo::Controllers::CommunicationSession *session = answeredCall();
    QVERIFY(session);
    QML::BlfWindow *blf = shownWindow();
    QVERIFY(blf);
    auto *handler = qobject_cast<Utils::BlfContactsDragDropHandler *>(
        contextObject(blf, "blfContactsDragDropHandler"));
    QVERIFY(handler);
    const QString text = dragged.arg(session->getSessionId());
    QCOMPARE(handler->checkDropAllowed(monitored(target), text), allowed);
    // The drop is made even where checkDropAllowed() said no: handleDrop() has to refuse such text
    // by itself and raise no question.
    handler->handleDrop(monitored(target), text);
    if (allowed) {
        QTRY_VERIFY(activeQuestion(QStringLiteral("Transfer")));
        Dialogs::MessageWindow *question = activeQuestion(QStringLiteral("Transfer"));
        QCOMPARE(question->getTextLabel()->text(),
                 QStringLiteral("Do you want to transfer Lars Berg to Oskar Haugen?"));
        // Plain text keeps a name that contains markup from being rendered as such.
        QCOMPARE(question->getTextLabel()->textFormat(), Qt::PlainText);
        // "Cancel" has to hold the focus, so that a key pressed by chance doesn't transfer the
        // call.
        QTRY_COMPARE(question->focusWidget(), buttonOf(question, QStringLiteral("Cancel")));
        QVERIFY(buttonOf(question, QStringLiteral("Transfer")));
        saveWidget(question, QStringLiteral("transfer_question.png"));
        buttonOf(question, QStringLiteral("Cancel"))->click();
    } else {
        // The question may come with a delay, so its absence means something only after pending
        // events have run.
        QVERIFY(settleEvents());
        QVERIFY(!activeQuestion(QStringLiteral("Transfer")));
    }
    // Cancelling leaves the call running, so it is ended in both branches. Waiting until no
    // session is active keeps the next row's answeredCall() from picking up this call.
    m_Scenario->callEnded(session->getCall()->getCallId());
    QTRY_VERIFY(!application()
                     ->getClient()
                     ->currentSession()
                     ->commsSessionController()
                     ->activeCallSession());
}

// No button is pressed here: ending the call alone has to take the question away, since nothing is
// left to transfer.
void tst_TeamTelephony::transferQuestionGoesWithTheCall()
{
    Kelvo::Controllers::CommunicationSession *session = answeredCall();
    QVERIFY(session);
    QML::BlfWindow *blf = shownWindow();
    QVERIFY(blf);
    auto *handler = qobject_cast<Utils::BlfContactsDragDropHandler *>(
        contextObject(blf, "blfContactsDragDropHandler"));
    handler->handleDrop(monitored(QStringLiteral("Oskar Haugen")), session->getSessionId());
    QTRY_VERIFY(activeQuestion(QStringLiteral("Transfer")));
    m_Scenario->callEnded(session->getCall()->getCallId());
    QTRY_VERIFY(!activeQuestion(QStringLiteral("Transfer")));
}

// A monitored line the controller asks about is matched with the directory
// and shows its name again.
void tst_TeamTelephony::unnamedLineTakesItsNameFromTheDirectory()
{
    QML::BlfWindow *window = shownWindow();
    QVERIFY(window);
    // Fetched while the name is still set, because monitored() searches by display name and would
    // return null after the next steps.
    Kelvo::Contacts::IContact *lars = monitored(QStringLiteral("Lars Berg"));
    QVERIFY(lars);
    lars->setFirstName(QString());
    lars->setLastName(QString());
    lars->setDisplayName(QString());
    QTRY_VERIFY(!rowTexts(window).join(QLatin1Char(' ')).contains(QStringLiteral("Lars Berg")));
    // The journal isn't cleared in this test, so the requests already recorded are counted first
    // and exactly one more is expected.
    const int asked = requestArguments(*m_Scenario, QStringLiteral("syncContact")).size();
    Kelvo::Contacts::BlfController *blf
        = application()->getClient()->currentSession()->getBlfController();
    QVERIFY(blf);
    // Qt signals are public, so the test can raise the controller's request itself instead of
    // bringing about the situation that causes it.
    emit blf->syncRequestedForContact(lars);
    QTRY_COMPARE(requestArguments(*m_Scenario, QStringLiteral("syncContact")).size(), asked + 1);
    // Only the first name is waited for; the last name is checked right after it, so both have to
    // be set by the same answer.
    QTRY_COMPARE(lars->firstName(), QStringLiteral("Lars"));
    QCOMPARE(lars->lastName(), QStringLiteral("Berg"));
    QTRY_VERIFY(rowTexts(window).join(QLatin1Char(' ')).contains(QStringLiteral("Lars Berg")));
}

void tst_TeamTelephony::transferMovesTheCallToTheColleaguesLine()
{
    Kelvo::Controllers::CommunicationSession *session = answeredCall();
    QVERIFY(session);
    QML::BlfWindow *blf = shownWindow();
    QVERIFY(blf);
    auto *handler = qobject_cast<Utils::BlfContactsDragDropHandler *>(
        contextObject(blf, "blfContactsDragDropHandler"));
    // Cleared after the call is answered, so that the single transferCall expected below can come
    // only from this drop.
    m_Scenario->clearJournal();
    handler->handleDrop(monitored(QStringLiteral("Oskar Haugen")), session->getSessionId());
    QTRY_VERIFY(activeQuestion(QStringLiteral("Transfer")));
    buttonOf(activeQuestion(QStringLiteral("Transfer")), QStringLiteral("Transfer"))->click();
    QTRY_COMPARE(requestArguments(*m_Scenario, QStringLiteral("transferCall")).size(), 1);
    // The target has to be the line's extension, not the directory id "oskar.haugen".
    QCOMPARE(requestArguments(*m_Scenario, QStringLiteral("transferCall"))
                 .first()
                 .value(QStringLiteral("to"))
                 .toString(),
             QStringLiteral("2003"));
    // The call leaves the user once the colleague has it.
    QTRY_VERIFY(!application()
                     ->getClient()
                     ->currentSession()
                     ->commsSessionController()
                     ->activeCallSession());
}

// The order matters: the environment, the X server and the renderer are set up before the
// application object, which connects to the display when it is constructed. The server is declared
// first and so outlives the application.
int main(int argc, char *argv[])
{
    setTestlibEnvironmentEarly();
    XvfbServer server;
    if (!server.startForThisProcess())
        return 1;
    ProcessEntry::configureRenderer(ProcessEntry::argumentList(argc, argv));
    ProcessEntry::applySceneGraphBackend();
    NimbraApplication application(argc, argv);
    // A sound server with a silent output, so that the alert really plays.
    QProcess sound;
    // Without pulseaudio on the machine the process is never started, and the tests run all the
    // same; terminate() and waitForFinished() then have nothing to do.
    if (!QStandardPaths::findExecutable(QStringLiteral("pulseaudio")).isEmpty()) {
        sound.start(QStringLiteral("pulseaudio"),
                    {QStringLiteral("--daemonize=no"), QStringLiteral("--exit-idle-time=-1"),
                     QStringLiteral("-n"),
                     QStringLiteral("--load=module-null-sink sink_name=pellam_null"),
                     QStringLiteral("--load=module-native-protocol-unix")});
        sound.waitForStarted();
        const QString socket
            = qEnvironmentVariable("XDG_RUNTIME_DIR") + QStringLiteral("/pulse/native");
        // A started process doesn't accept clients yet; its socket shows that it is nearly there.
        // The result isn't checked: after 10 seconds the tests start anyway.
        QTest::qWaitFor([&socket] { return QFile::exists(socket); }, 10000);
    }
    tst_TeamTelephony test;
    // qExec() returns 0 when all tests pass, and this becomes the exit code. It is kept so that
    // the sound server can be stopped first.
    const int result = QTest::qExec(&test, argc, argv);
    sound.terminate();
    sound.waitForFinished();
    return result;
}

#include "tst_team_telephony.moc"
