// An incoming call as the signed-in user meets it: the toast that names the
// caller, the ring it plays (the cadence its Alert-Info asks for, the
// call-waiting tone during a call), answering and declining from the toast,
// the "Confirm Call" question while another call is in progress, and the
// stack of two toasts.
#include "Utils/Services/client_services.h"
#include "event_settle.h"
#include "signed_in_client.h"
#include "toast_probes.h"

#include "Dialogs/message_window.h"
#include "Providers/factory.h"
#include "Utils/Communications/communication_session_ui_data.h"
#include "Utils/Windows/communications_window_manager.h"
#include "Utils/Windows/shared_qml_engine_helper.h"
#include "libqml/components/communication_notification.h"
#include "libqml/qml_types.h"
#include "libqml/utils/style.h"
#include "notificationmanager.h"

#include <kelvo/configuration/config_item.h>
#include <kelvo/contacts/i_contact.h>
#include <kelvo/controllers/comms_session_controller.h>
#include <kelvo/controllers/communication_session.h>
#include <kelvo/media_engine/call_base_ptr.h>
#include <kelvo/models/timeline.h>
#include <kelvo/setting/settings.h>
#include <kelvo/utils/settings_value_bool.h>

#include <QtCore/QJsonArray>
#include <QtCore/QTemporaryDir>
#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtQuick/QQuickItemGrabResult>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>

#include <memory>

using Kelvo::Configuration::ConfigItem;
using Kelvo::Setting::SettingKey;
using QML::CommunicationNotification;

namespace {

// Keeps the journal's own order, so a comparison of indexes tells which request the server heard
// first. An entry without a "request" field still takes a place, as an empty string.
QStringList requestNames(const Kelvo::Sim::Scenario &scenario)
{
    QStringList names;
    for (const QJsonObject &entry : scenario.journal())
        names << entry.value(QStringLiteral("request")).toString();
    return names;
}

// Raises the QML item's "clicked" signal through the meta-object, so neither the mouse position
// nor the window's focus matters. The checks inside leave only this helper when they fail: the
// test is marked as failed, but its next line still runs.
void click(CommunicationNotification *toast, const char *button)
{
    QQuickItem *item = findQuickItem(toast->rootObject(), QLatin1String(button));
    QVERIFY2(item, button);
    QVERIFY(QMetaObject::invokeMethod(item, "clicked"));
}

// Qt gives top-level widgets in no set order, so the titles are sorted, and a test must list its
// expected titles alphabetically too. Hidden windows are left out, because a closed one may still
// exist for a while.
QStringList openMessageTitles()
{
    QStringList titles;
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (auto *window = qobject_cast<Dialogs::MessageWindow *>(widget))
            if (window->isVisible())
                titles << window->windowTitle();
    titles.sort();
    return titles;
}

// Gives the first visible message window in Qt's unordered widget list, so the answer is definite
// only while a single one is open. Null means none is open, which lets QTRY_VERIFY poll this
// function.
Dialogs::MessageWindow *openQuestion()
{
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (auto *window = qobject_cast<Dialogs::MessageWindow *>(widget))
            if (window->isVisible())
                return window;
    return nullptr;
}

} // namespace

// One signed-in client serves the whole run, while the notification manager and the window manager
// are built anew by init() and dropped by cleanup() around each test and each data row. What a
// test changes in the client or its settings therefore outlives the test unless something puts it
// back.
class tst_IncomingCalls : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void callRingsAndDeclineSilencesIt();
    void answeredCallOpensItsTab();
    void alertInfoChoosesTheRing_data();
    void alertInfoChoosesTheRing();
    void configurationHidesToastOrMutesRing_data();
    void configurationHidesToastOrMutesRing();
    void answeringDuringACallAsksFirst_data();
    void answeringDuringACallAsksFirst();
    void newerToastSitsLowest();
    void callerIsNamed_data();
    void callerIsNamed();
    void nationalNumberIsNamedByTheDirectory();
    void troublesShowOneWindowPerKind_data();
    void troublesShowOneWindowPerKind();
    void callAnswersByItselfAfterItsDelay();
    void videoCallIsAnsweredWithVideo_data();
    void videoCallIsAnsweredWithVideo();
    void callEventsBringTheSessionForward_data();
    void callEventsBringTheSessionForward();

private:
    // The keys are ConfigItem values. Call it before the scenario places a call: it replaces both
    // managers and empties the journal.
    void setConfiguration(const QMap<int, QVariant> &items);
    // Null when the number of toasts does not become exactly `count` in time, so callers check the
    // result before using it.
    CommunicationNotification *waitForToast(int count = 1);
    // A manager whose sessions have the factory's actions and helpers.
    void useFactory();
    // Each use wraps the same client in a new temporary object. The tests clear the journal
    // through one such object and read it through another, so they count on the journal belonging
    // to the client.
    Kelvo::Sim::Scenario scenario() const { return Kelvo::Sim::Scenario(*m_Client->client); }

    // Declared before the client that is given its path: members are destroyed in reverse order,
    // so the folder is removed only after the client is gone.
    QTemporaryDir m_Folder;
    std::unique_ptr<SignedInClient> m_Client;
    // The window manager receives this as a plain pointer, so it has to outlive m_Manager. The
    // declaration order and cleanup() both see to that.
    std::unique_ptr<NotificationManager> m_Notifications;
    // No application here: an empty record of its services.
    Utils::ClientServices m_Services;
    std::unique_ptr<Utils::CommunicationsWindowManager> m_Manager;
    // Only where a test needs the sessions' actions (the program always has it).
    std::unique_ptr<Providers::Factory> m_Factory;
};

void tst_IncomingCalls::initTestCase()
{
    // The types are registered before any QML that could import them is loaded. The two objects
    // created next are not stored, as they get this test object as their parent.
    QML::registerQmlTypes();
    new Utils::SharedQmlEngineHelper(this);
    new QML::Style(true, this);
    m_Client = std::make_unique<SignedInClient>(m_Folder.path(), this);
    QVERIFY(m_Client->ready());
}

void tst_IncomingCalls::init()
{
    // Qt Test runs this before each data row as well as each plain test, and setConfiguration()
    // calls it directly to rebuild what it took down.
    m_Notifications = std::make_unique<NotificationManager>();
    m_Manager = std::make_unique<Utils::CommunicationsWindowManager>(
        m_Notifications.get(), m_Client->session()->contactsManager(), nullptr, &m_Services);
    // No factory is passed here; a test that needs the sessions' actions calls useFactory()
    // afterwards.
    QVERIFY(m_Manager->Initialize(m_Client->session(), nullptr));
    // Building the manager may leave entries of its own. Starting from an empty journal lets the
    // tests compare exact counts, such as one "answerCall".
    scenario().clearJournal();
}

void tst_IncomingCalls::cleanup()
{
    // Ends whatever calls the test left, since the client lives on and the next test expects to
    // start with no sessions. A session may have no call, hence the null check.
    for (Utils::CommunicationSessionUiData *uiData : m_Manager->getAllCommsUiData())
        if (const Kelvo::MediaEngine::CallBasePtr *call = uiData->getSession()->getCall())
            scenario().callEnded(call->getCallId());
    // The sessions go away through events, not at once, so the manager must stay alive until its
    // list is empty.
    QTRY_VERIFY(m_Manager->getAllCommsUiData().isEmpty());
    // A question or an error window left open would be picked up by openQuestion() or
    // openMessageTitles() in a later test.
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (auto *window = qobject_cast<Dialogs::MessageWindow *>(widget))
            window->closeMessage();
    // The manager goes before the notification manager, whose plain pointer it was given.
    m_Manager.reset();
    m_Factory.reset();
    m_Notifications.reset();
    // Objects released with deleteLater() would otherwise wait for an event loop and could linger
    // into the next test, where a search of the top-level widgets might still meet them.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The "key 35 off" row of answeringDuringACallAsksFirst turns this off in the user's settings,
    // which outlast the test, so it is turned on again after every test.
    Kelvo::Setting::Settings(SettingKey::UserType,
                             Kelvo::Utils::SettingsValueBool::userDataOf(m_Client->session()))
        .setValue(SettingKey::ConfirmHoldingActiveCall, true);
}

// Takes the manager down first, so that none is at work while the client is reconfigured and the
// next one starts with the new values.
void tst_IncomingCalls::setConfiguration(const QMap<int, QVariant> &items)
{
    m_Manager.reset();
    QVERIFY(m_Client->reconfigure(items));
    // Also replaces the notification manager, which is possible here because the window manager
    // that pointed to it is already gone.
    init();
}

// Repeats the steps of init() with a factory. The factory needs the manager's pointer and
// Initialize() needs the factory, so the order is manager, factory, Initialize(). Use it after
// setConfiguration(), whose init() would put back a manager without a factory.
void tst_IncomingCalls::useFactory()
{
    m_Manager.reset();
    m_Notifications = std::make_unique<NotificationManager>();
    m_Manager = std::make_unique<Utils::CommunicationsWindowManager>(
        m_Notifications.get(), m_Client->session()->contactsManager(), nullptr, &m_Services);
    m_Factory = std::make_unique<Providers::Factory>(
        m_Client->session(), m_Client->session()->contactsManager(), m_Manager.get());
    QVERIFY(m_Manager->Initialize(m_Client->session(), m_Factory.get()));
}

CommunicationNotification *tst_IncomingCalls::waitForToast(int count)
{
    // Waits for the exact number: with `count` 1, two visible toasts keep it waiting until one
    // goes or the time runs out.
    if (!QTest::qWaitFor([count] { return shownToasts().size() == count; }))
        return nullptr;
    // With two toasts up this is the first in shownToasts(), which newerToastSitsLowest expects to
    // be the newer call's.
    return shownToasts().first();
}

// The caller's toast in the corner with its buttons; the ring repeats until
// "Decline", which the server hears.
void tst_IncomingCalls::callRingsAndDeclineSilencesIt()
{
    scenario().incomingCall(QStringLiteral("lars.berg"));
    CommunicationNotification *toast = waitForToast();
    QVERIFY(toast);
    QTRY_COMPARE(toast->title(), QStringLiteral("Lars Berg"));
    QVERIFY(toast->flags().testFlag(Qt::FramelessWindowHint));
    QCOMPARE(findQuickItem(toast->rootObject(), QStringLiteral("secondRow"))
                 ->property("text")
                 .toString(),
             QStringLiteral("+47 22 40 10 02 - Incoming call"));
    // QRect::right() and bottom() name the last pixel inside the area. In an area of 1920 by 1040
    // at 0,0 they are 1919 and 1039, so the toast's x plus width must come to 1914 and its y plus
    // height to 1032, which leaves 6 free pixels at the right and 8 below.
    const QRect area = toast->screen()->availableGeometry();
    QTRY_COMPARE(toast->x() + toast->width(), area.right() - 5);
    QCOMPARE(toast->y() + toast->height(), area.bottom() - 7);
    const QVector<QJsonObject> played = journaled(scenario(), QStringLiteral("playSound"));
    // last() needs a non-empty list, so this check guards the two after it.
    QVERIFY(!played.isEmpty());
    QCOMPARE(played.last().value(QStringLiteral("file")).toString(),
             QStringLiteral(":/sounds/ringing.wav"));
    QVERIFY(played.last().value(QStringLiteral("loop")).toBool());

    click(toast, "declineButton");
    // Declining has three effects, each arriving in its own time: the request reaches the server,
    // the toast closes and the session leaves the manager.
    QTRY_COMPARE(journaled(scenario(), QStringLiteral("declineCall")).size(), 1);
    QTRY_VERIFY(shownToasts().isEmpty());
    QTRY_VERIFY(m_Manager->getAllCommsUiData().isEmpty());
}

void tst_IncomingCalls::answeredCallOpensItsTab()
{
    // Comes before the call, because it rebuilds the manager and clears the journal that is
    // counted below.
    setConfiguration({{ConfigItem::ShowOutgoingSessionUi, true}});
    scenario().incomingCall(QStringLiteral("lars.berg"));
    CommunicationNotification *toast = waitForToast();
    QVERIFY(toast);
    click(toast, "audioButton");
    QTRY_COMPARE(journaled(scenario(), QStringLiteral("answerCall")).size(), 1);
    QCOMPARE(journaled(scenario(), QStringLiteral("answerCall"))
                 .first()
                 .value(QStringLiteral("video"))
                 .toBool(),
             false);
    QTRY_VERIFY(shownToasts().isEmpty());
    // Unlike a declined call, an answered one keeps its session after the toast has closed.
    QCOMPARE(m_Manager->getAllCommsUiData().size(), 1);
    QCOMPARE(m_Manager->getAllCommsUiData().first()->getSession()->getCall()->getCallState(),
             Kelvo::MediaEngine::CallBasePtr::InACall);
}

void tst_IncomingCalls::alertInfoChoosesTheRing_data()
{
    // "played" holds the distinct files expected for the call; an empty list means that no sound
    // may be played at all.
    QTest::addColumn<QString>("alertInfo");
    QTest::addColumn<QStringList>("played");
    const QString ring = QStringLiteral(":/sounds/ringing.wav");
    QTest::newRow("none") << QString() << QStringList{ring};
    QTest::newRow("dr2") << "<http://127.0.0.1/Bellcore-dr2>"
                         << QStringList{":/sounds/dr2_LongLong.wav"};
    QTest::newRow("dr3") << "<http://127.0.0.1/Bellcore-dr3>"
                         << QStringList{":/sounds/dr3_ShortShortLong.wav"};
    // Together with "silent" this shows that letter case does not matter, either in the scheme or
    // in the cadence name.
    QTest::newRow("dr4 in other case")
        << "<HTTP://127.0.0.1/bellcore-DR4>" << QStringList{":/sounds/dr4_ShortLongShort.wav"};
    QTest::newRow("dr5") << "<http://127.0.0.1/Bellcore-dr5>"
                         << QStringList{":/sounds/dr5_Ringsplash.wav"};
    QTest::newRow("silent") << "<HTTP://127.0.0.1/SILENT>" << QStringList{};
    // Both this row and the next fall back to the user's ring: dr9 is no known cadence, and dr3 is
    // one but is named with a host other than 127.0.0.1.
    QTest::newRow("unknown cadence") << "<http://127.0.0.1/Bellcore-dr9>" << QStringList{ring};
    QTest::newRow("other host") << "<http://10.0.0.1/Bellcore-dr3>" << QStringList{ring};
}

// Each call's ring as the server's notices name it; the next plain call
// rings with the user's file again.
void tst_IncomingCalls::alertInfoChoosesTheRing()
{
    QFETCH(QString, alertInfo);
    QFETCH(QStringList, played);
    scenario().incomingCall(QStringLiteral("lars.berg"), alertInfo);
    QVERIFY(waitForToast());
    // The "silent" row expects nothing, and an empty list proves that only once the pending events
    // have had their chance to start a sound.
    QVERIFY(settleEvents());
    QStringList files = playedFiles(scenario());
    // The same file may be journaled more than once for one call, and only which files were played
    // matters here.
    files.removeDuplicates();
    QCOMPARE(files, played);
    scenario().callEnded();
    QTRY_VERIFY(shownToasts().isEmpty());
    // Drops the first call's sounds, so the check at the end can be met only by the second call's
    // ring.
    scenario().clearJournal();
    scenario().incomingCall(QStringLiteral("lars.berg"));
    QVERIFY(waitForToast());
    QTRY_VERIFY(!playedFiles(scenario()).isEmpty());
    QCOMPARE(playedFiles(scenario()).last(), QStringLiteral(":/sounds/ringing.wav"));
}

void tst_IncomingCalls::configurationHidesToastOrMutesRing_data()
{
    // Hiding and muting are independent: a hidden toast still rings and a muted call still shows
    // its toast. "hide chats" is the counter-case, where a call keeps both.
    QTest::addColumn<int>("item");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("toast");
    QTest::addColumn<bool>("ring");
    QTest::newRow("hide calls") << int(ConfigItem::HideNotification) << "call" << false << true;
    QTest::newRow("hide all") << int(ConfigItem::HideNotification) << "all" << false << true;
    QTest::newRow("hide chats") << int(ConfigItem::HideNotification) << "chat" << true << true;
    QTest::newRow("mute all") << int(ConfigItem::MuteAlert) << "all" << true << false;
    QTest::newRow("mute calls") << int(ConfigItem::MuteAlert) << "call" << true << false;
}

void tst_IncomingCalls::configurationHidesToastOrMutesRing()
{
    QFETCH(int, item);
    QFETCH(QString, value);
    QFETCH(bool, toast);
    QFETCH(bool, ring);
    setConfiguration({{item, value}});
    scenario().incomingCall(QStringLiteral("lars.berg"));
    // Waits for the session rather than the toast, since the hiding rows never show one.
    QTRY_COMPARE(m_Manager->getAllCommsUiData().size(), 1);
    // Half of what follows is about things that must not happen, so the events are settled before
    // the toasts and sounds are counted.
    QVERIFY(settleEvents());
    QCOMPARE(shownToasts().size(), toast ? 1 : 0);
    QCOMPARE(!playedFiles(scenario()).isEmpty(), ring);
    // The call is named even without a toast.
    QCOMPARE(m_Manager->getAllCommsUiData().first()->getSession()->getCall()->getCallerName(),
             QStringLiteral("Lars Berg"));
    // The client is shared, so the row's value is replaced by an empty string to keep later tests
    // from running with a hidden toast or a muted ring.
    setConfiguration({{item, QString()}});
}

void tst_IncomingCalls::answeringDuringACallAsksFirst_data()
{
    QTest::addColumn<bool>("ask");
    QTest::newRow("asks") << true;
    QTest::newRow("key 35 off") << false;
}

// During Oskar's call Lars's call rings with the waiting tone; its answer
// holds Oskar's call first, after a Yes where the user asks for one.
void tst_IncomingCalls::answeringDuringACallAsksFirst()
{
    QFETCH(bool, ask);
    // Written for both rows, so the test does not depend on what the setting held before.
    Kelvo::Setting::Settings(SettingKey::UserType,
                             Kelvo::Utils::SettingsValueBool::userDataOf(m_Client->session()))
        .setValue(SettingKey::ConfirmHoldingActiveCall, ask);
    scenario().activeCall(QStringLiteral("oskar.haugen"));
    // Oskar's call must be a session of its own before Lars's arrives, or the second call would
    // not find one in progress.
    QTRY_COMPARE(m_Manager->getAllCommsUiData().size(), 1);
    QVERIFY(settleEvents());
    scenario().incomingCall(QStringLiteral("lars.berg"));
    // A count of one is enough: the call in progress has no toast, so the only one is Lars's.
    CommunicationNotification *toast = waitForToast();
    QVERIFY(toast);
    QTRY_VERIFY(playedFiles(scenario()).contains(QStringLiteral(":/sounds/call_waiting.wav")));
    click(toast, "audioButton");
    if (ask) {
        QTRY_VERIFY(openQuestion());
        Dialogs::MessageWindow *question = openQuestion();
        QCOMPARE(question->windowTitle(), QStringLiteral("Confirm Call"));
        QCOMPARE(question->getTextLabel()->text(),
                 QStringLiteral("Answering a call will put the active call on hold. Do you "
                                "want to continue?"));
        // Nothing may reach the server while the question is open; the answer goes out only after
        // the acceptance below.
        QVERIFY(journaled(scenario(), QStringLiteral("answerCall")).isEmpty());
        // Emits the window's acceptance directly instead of pressing its button.
        question->emitMessageAccepted();
    }
    QTRY_COMPARE(journaled(scenario(), QStringLiteral("answerCall")).size(), 1);
    const QStringList names = requestNames(scenario());
    // Needed before the comparison of places: indexOf() gives -1 for a missing name, and -1 is
    // less than any index, so a call that was never held would pass as held first.
    QVERIFY(names.contains(QStringLiteral("holdCall")));
    QVERIFY(names.indexOf(QStringLiteral("holdCall"))
            < names.indexOf(QStringLiteral("answerCall")));
    QTRY_VERIFY(shownToasts().isEmpty());
}

// The newer call's toast goes lowest, the older 2 px above it; once the
// lower one is declined the other slides down into its place.
void tst_IncomingCalls::newerToastSitsLowest()
{
    scenario().incomingCall(QStringLiteral("lars.berg"));
    // The first toast must be up before the second call arrives; this fixes which of the two is
    // the older.
    QVERIFY(waitForToast());
    scenario().incomingCall(QStringLiteral("oskar.haugen"));
    QVERIFY(waitForToast(2));
    QTRY_COMPARE(shownToasts().first()->title(), QStringLiteral("Oskar Haugen"));
    const QList<CommunicationNotification *> toasts = shownToasts();
    const QRect area = toasts.first()->screen()->availableGeometry();
    // With an area whose bottom() is 1039, the lower toast ends at 1032. If it is 100 high it
    // starts at 932, and the older toast must end at 930, two pixels higher.
    QTRY_COMPARE(toasts.first()->y() + toasts.first()->height(), area.bottom() - 7);
    QCOMPARE(toasts.at(1)->y() + toasts.at(1)->height(), toasts.first()->y() - 2);
    // A guarded pointer, because toasts are being closed while it is held; it becomes null if this
    // one is deleted.
    QPointer<CommunicationNotification> older = toasts.at(1);
    click(toasts.first(), "declineButton");
    QTRY_COMPARE(shownToasts().size(), 1);
    // The remaining toast must end where the declined one did, at 1032 in an area whose bottom()
    // is 1039. The move takes time, hence the retry.
    QTRY_COMPARE(older->y() + older->height(), area.bottom() - 7);
}

void tst_IncomingCalls::callerIsNamed_data()
{
    QTest::addColumn<QJsonObject>("call");
    QTest::addColumn<QString>("header");
    // Builds a call from a number and a From identity, the form most rows vary; the rows with a
    // plain name are looked up in the directory instead.
    const auto from = [](const char *number, const char *uri) {
        return QJsonObject{{"from", number}, {"fromUri", uri}};
    };
    QTest::newRow("directory") << QJsonObject{{"from", "lars.berg"}} << "Lars Berg";
    QTest::newRow("anonymous") << QJsonObject{{"from", "anonymous"}, {"anonymous", true}}
                               << "Unknown";
    // A display name of "unavailable" or "anonymous", in capitals too, hides the caller
    // altogether: the header is "Unknown", not the number 4799 or 4798.
    QTest::newRow("unavailable") << from("4799", "\"unavailable\" <sip:4799@orvik.example>")
                                 << "Unknown";
    QTest::newRow("anonymous name")
        << from("4798", "\"ANONYMOUS\" <sip:4798@orvik.example>") << "Unknown";
    // An identity with no display name falls back to its number, unlike one that says it is
    // anonymous.
    QTest::newRow("no name") << from("4797", "<sip:4797@orvik.example>") << "4797";
    QTest::newRow("named number") << from("4796", "\"Ann Lee\" <sip:4796@orvik.example>")
                                  << "Ann Lee";
    // "Transfer" as a display name counts as no name, so the number 4795 is shown. In the
    // "transferred" row the same name comes with a transfer identity, and that one's name, "Bo
    // Ek", is used.
    QTest::newRow("transfer says nothing")
        << from("4795", "\"Transfer\" <sip:4795@orvik.example>") << "4795";
    QJsonObject transferred = from("4794", "\"Transfer\" <sip:4794@orvik.example>");
    transferred.insert("transferUri", "\"Bo Ek\" <sip:4793@orvik.example>");
    QTest::newRow("transferred") << transferred << "Bo Ek";
    QTest::newRow("markup stays text")
        << from("4792", "\"<b>Eve</b>\" <sip:4792@orvik.example>") << "<b>Eve</b>";
    // The executive's directory name is shown in place of the caller's, so Lars Berg does not
    // appear in the header.
    QTest::newRow("executive") << QJsonObject{{"from", "lars.berg"}, {"executive", "ines.kowalski"}}
                               << "Executive Call (Ines Kowalski)";
}

// The toast's header names the caller by its contact or its identities;
// a caller without a usable name is "Unknown".
void tst_IncomingCalls::callerIsNamed()
{
    QFETCH(QJsonObject, call);
    QFETCH(QString, header);
    // The rows hold only what describes the call; the kind that dispatch() needs is the same for
    // all and is added here.
    call.insert(QStringLiteral("kind"), QStringLiteral("incomingCall"));
    QString error;
    QVERIFY2(scenario().dispatch(call, &error), qPrintable(error));
    CommunicationNotification *toast = waitForToast();
    QVERIFY(toast);
    QQuickItem *shown = findQuickItem(toast->rootObject(), QStringLiteral("header"));
    QTRY_COMPARE(shown->property("text").toString(), header);
    // The text format is checked as well as the text: in a rich-text item "<b>Eve</b>" would keep
    // the same text property but be drawn as a bold "Eve".
    QCOMPARE(shown->property("textFormat").toInt(), int(Qt::PlainText));
    QCOMPARE(toast->title(), header);
}

// The company is in Norway: a call from the national form of a colleague's
// number is named by the directory's entry in the toast and the call
// history (its tab: tst_communication_tabs).
void tst_IncomingCalls::nationalNumberIsNamedByTheDirectory()
{
    const QString lars = QStringLiteral("Lars Berg");
    // Asks the directory directly first, so a failed number match shows up here and is not
    // mistaken for a fault of the toast. The entry's number appears elsewhere as +47 22 40 10 02.
    QCOMPARE(m_Client->session()
                 ->contactsManager()
                 ->findContactByAddress(QStringLiteral("22 40 10 02"))
                 ->getDisplayName(),
             lars);
    const QString callId = scenario().incomingCall(QStringLiteral("22 40 10 02"));
    CommunicationNotification *toast = waitForToast();
    QVERIFY(toast);
    QTRY_COMPARE(toast->title(), lars);
    QCOMPARE(findQuickItem(toast->rootObject(), QStringLiteral("header"))->property("text"),
             QVariant(lars));
    click(toast, "audioButton");
    QTRY_COMPARE(journaled(scenario(), QStringLiteral("answerCall")).size(), 1);
    QCOMPARE(m_Manager->getAllCommsUiData().size(), 1);

    // The history is created only after the call has ended and its session is gone, so that its
    // fetch can include the finished call.
    scenario().callEnded(callId);
    QTRY_VERIFY(m_Manager->getAllCommsUiData().isEmpty());
    Kelvo::Models::Timeline history(m_Client->session(), m_Client->session()->contactsManager(),
                                    Kelvo::Models::Timeline::NoVoiceMail, false);
    // The fetch runs in the background, and a model that is not fetching may simply be empty, so
    // both conditions are awaited.
    QTRY_VERIFY(!history.isFetching() && history.rowCount() > 0);
    // Finds the newest entry by its time, without relying on the order of the model's rows. For
    // times 10:00, 10:05 and 10:02 `latest` goes from 0 to 1 and stays there; of two equal times
    // the earlier row is kept.
    int latest = 0;
    for (int row = 1; row < history.rowCount(); ++row)
        if (history.index(row).data(Kelvo::Models::Timeline::TimestampRole).toDateTime()
            > history.index(latest).data(Kelvo::Models::Timeline::TimestampRole).toDateTime())
            latest = row;
    QCOMPARE(history.index(latest).data(Kelvo::Models::Timeline::NameRole).toString(), lars);
}

void tst_IncomingCalls::troublesShowOneWindowPerKind_data()
{
    // Each trouble is a verb with an optional argument, split at the space by the test: "audio 0"
    // reports audio device error 0, "dial 112" places a call to 112. The titles are in
    // alphabetical order to match openMessageTitles().
    QTest::addColumn<QStringList>("troubles");
    QTest::addColumn<QStringList>("titles");
    QTest::newRow("no audio device thrice")
        << QStringList{"audio 0", "audio 0", "audio 0"} << QStringList{"Audio Device Error"};
    // A second kind opens its own window beside the first, while the repeated "audio 2" adds none:
    // three reports, two windows.
    QTest::newRow("then no input") << QStringList{"audio 0", "audio 2", "audio 2"}
                                   << QStringList{"Audio Device Error", "Input Device Error"};
    QTest::newRow("no output") << QStringList{"audio 1"} << QStringList{"Output Device Error"};
    QTest::newRow("conference refused")
        << QStringList{"conference 403"} << QStringList{"Action Failed"};
    // The code decides: a refusal with 403 is shown to the user, while 404 passes without a
    // window.
    QTest::newRow("conference not found") << QStringList{"conference 404"} << QStringList{};
    QTest::newRow("sample rate") << QStringList{"rate"} << QStringList{"Audio Device Error"};
    QTest::newRow("video") << QStringList{"video"} << QStringList{"Video Call Failed"};
    QTest::newRow("debug message only logged") << QStringList{"debug"} << QStringList{};
    QTest::newRow("emergency number") << QStringList{"dial 112"} << QStringList{"Call Failed"};
    QTest::newRow("other number") << QStringList{"dial 5551234"} << QStringList{};
}

// What the media engine and the server report shows once per kind.
void tst_IncomingCalls::troublesShowOneWindowPerKind()
{
    QFETCH(QStringList, troubles);
    QFETCH(QStringList, titles);
    for (const QString &trouble : troubles) {
        const QStringList words = trouble.split(' ');
        const QString verb = words.first();
        if (verb == "audio")
            scenario().audioDeviceError(words.at(1).toInt());
        else if (verb == "conference")
            scenario().conferenceAddFailed(words.at(1).toInt(), QStringLiteral("Bob"));
        else if (verb == "rate")
            scenario().sampleRateNotSupported();
        else if (verb == "video")
            scenario().videoStartFailed();
        else if (verb == "debug")
            scenario().mediaDebugMessage(QStringLiteral("jitter"));
        else if (verb == "dial")
            QVERIFY(
                m_Client->session()->commsSessionController()->createCall(words.at(1), false, 4));
        // Settled after each report, so a repeated one arrives when the earlier window is already
        // up, and so the rows that expect no window are not checked too soon.
        QVERIFY(settleEvents());
    }
    QTRY_COMPARE(openMessageTitles(), titles);
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (auto *window = qobject_cast<Dialogs::MessageWindow *>(widget))
            window->closeMessage();
    QTRY_VERIFY(openMessageTitles().isEmpty());
}

// A call with an auto-answer delay counts down on its toast and is answered
// without a click; the server hears one answer.
void tst_IncomingCalls::callAnswersByItselfAfterItsDelay()
{
    QString error;
    // Sent as JSON because the delay is a field of the call; the client has 2500 ms from here
    // until it must answer by itself.
    QVERIFY2(
        scenario().dispatch(
            {{"kind", "incomingCall"}, {"from", "lars.berg"}, {"autoAnswerAfterMs", 2500}}, &error),
        qPrintable(error));
    CommunicationNotification *toast = waitForToast();
    QVERIFY(toast);
    QQuickItem *counter = findQuickItem(toast->rootObject(), "autoAcceptanceCounter");
    QVERIFY(counter);
    QTRY_VERIFY(counter->isVisible());
    // Only the beginning is compared, as the rest of the text changes while the count runs down.
    QTRY_VERIFY(findQuickItem(counter, "autoAcceptanceText")
                    ->property("text")
                    .toString()
                    .startsWith(QStringLiteral("Auto-accepted in ")));
    // QImage::save() does not create missing folders.
    QDir().mkpath(QStringLiteral(PELLAM_SCREENSHOT_DIR));
    const QSharedPointer<QQuickItemGrabResult> grab = toast->rootObject()->grabToImage();
    QVERIFY(grab);
    // grabToImage() finishes later, during rendering. The spy is in place before control returns
    // to the event loop, so the signal cannot be missed.
    QVERIFY(QSignalSpy(grab.data(), &QQuickItemGrabResult::ready).wait());
    QVERIFY(grab->image().save(QStringLiteral(PELLAM_SCREENSHOT_DIR "/toast_auto_answer.png")));
    // The countdown must still be running after the picture is taken; an answer at this point
    // would have come too early.
    QVERIFY(journaled(scenario(), QStringLiteral("answerCall")).isEmpty());
    // Allows 8 seconds, more than the usual 5 of the QTRY macros, to leave room beyond the
    // 2.5-second delay on a slow machine.
    QTRY_COMPARE_WITH_TIMEOUT(journaled(scenario(), QStringLiteral("answerCall")).size(), 1, 8000);
    QTRY_VERIFY(shownToasts().isEmpty());
    QCOMPARE(m_Manager->getAllCommsUiData().first()->getSession()->getCall()->getCallState(),
             Kelvo::MediaEngine::CallBasePtr::InACall);
    // A second answer would come from the call's countdown, which ticks once
    // a second and shows nothing once answered: a tick and more pass.
    QTest::qWait(1500);
    QCOMPARE(journaled(scenario(), QStringLiteral("answerCall")).size(), 1);
}

void tst_IncomingCalls::videoCallIsAnsweredWithVideo_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("video");
    QTest::newRow("video") << "videoButton" << true;
    QTest::newRow("audio only") << "audioButton" << false;
}

// A video call's toast offers the answer with video beside the audio-only one.
void tst_IncomingCalls::videoCallIsAnsweredWithVideo()
{
    QFETCH(QString, button);
    QFETCH(bool, video);
    // The order matters: setConfiguration() ends in init(), which would replace the manager that
    // useFactory() builds.
    setConfiguration({{ConfigItem::VideoCalls, true}});
    useFactory();
    scenario().incomingCall(QStringLiteral("lars.berg"), QString(), true);
    CommunicationNotification *toast = waitForToast();
    QVERIFY(toast);
    QQuickItem *videoButton = findQuickItem(toast->rootObject(), QStringLiteral("videoButton"));
    QVERIFY(videoButton);
    QTRY_VERIFY(videoButton->isVisible());
    // The audio-only button must stay on offer beside the video one.
    QVERIFY(findQuickItem(toast->rootObject(), QStringLiteral("audioButton"))->isVisible());
    // Both rows show the same toast up to this point, so one picture is enough.
    if (video) {
        const QSharedPointer<QQuickItemGrabResult> grab = toast->rootObject()->grabToImage();
        QVERIFY(grab);
        QVERIFY(QSignalSpy(grab.data(), &QQuickItemGrabResult::ready).wait());
        QVERIFY(grab->image().save(QStringLiteral(PELLAM_SCREENSHOT_DIR "/toast_video_call.png")));
    }
    click(toast, qPrintable(button));
    QTRY_COMPARE(journaled(scenario(), QStringLiteral("answerCall")).size(), 1);
    // The video flag in the journaled answer tells the two buttons apart, as both send the same
    // request.
    QCOMPARE(journaled(scenario(), QStringLiteral("answerCall"))
                 .first()
                 .value(QStringLiteral("video"))
                 .toBool(),
             video);
}

void tst_IncomingCalls::callEventsBringTheSessionForward_data()
{
    QTest::addColumn<QString>("event");
    QTest::addColumn<int>("alert");
    QTest::addColumn<bool>("transferred");
    // The -1 in the "alert" column stands for no alert at all; the other value is the first
    // argument expected from alertUser.
    QTest::newRow("video asked") << "addVideoRequest" << 2 << false;
    QTest::newRow("transferred") << "callTransferred" << -1 << true;
}

// What the server says of an answered call brings its communication
// forward; a video request also alerts the user.
void tst_IncomingCalls::callEventsBringTheSessionForward()
{
    QFETCH(QString, event);
    QFETCH(int, alert);
    QFETCH(bool, transferred);
    scenario().incomingCall(QStringLiteral("lars.berg"));
    CommunicationNotification *toast = waitForToast();
    QVERIFY(toast);
    click(toast, "audioButton");
    QTRY_COMPARE(journaled(scenario(), QStringLiteral("answerCall")).size(), 1);
    Utils::CommunicationSessionUiData *uiData = m_Manager->getAllCommsUiData().first();
    // Both spies are attached after the answer and before the event, so they record only what the
    // event causes.
    QSignalSpy shown(uiData, &Utils::CommunicationSessionUiData::showAndActivateWindow);
    QSignalSpy alerted(uiData, &Utils::CommunicationSessionUiData::alertUser);
    QString error;
    QVERIFY2(scenario().dispatch({{"kind", event}}, &error), qPrintable(error));
    QTRY_COMPARE(shown.size(), 1);
    QCOMPARE(shown.first().first().toBool(), false);
    // Turns "no signal" into -1, so one comparison serves both rows: 2 for the video request, -1
    // for the transfer.
    QCOMPARE(alerted.isEmpty() ? -1 : alerted.first().first().toInt(), alert);
    QCOMPARE(uiData->getSession()->getCall()->isTransferred(), transferred);
}

// With Qt Widgets in use this macro creates a QApplication, which the searches through the
// top-level widgets need. The moc include after it is required because the Q_OBJECT class is
// declared in this source file and not in a header.
QTEST_MAIN(tst_IncomingCalls)
#include "tst_incoming_calls.moc"
