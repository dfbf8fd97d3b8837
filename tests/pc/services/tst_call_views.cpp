// The call views of a communication on a signed-in client, over a call the
// simulated server rings and connects: the call controls and the header,
// what their buttons ask of the server and what they show afterwards.
#include "event_settle.h"
#include "services_fixture.h"
#include "window_frames.h"

#include "Providers/branded_image_provider.h"
#include "Providers/factory.h"
#include "Providers/profile_picture_helper.h"
#include "Utils/Actions/communications_window_menu_actions.h"
#include "Utils/Communications/communication_session_ui_data.h"
#include "Utils/Communications/communication_session_ui_helper.h"
#include "Utils/Presence/presence_helper.h"
#include "Utils/Windows/communications_window_manager.h"
#include "Utils/Windows/shared_qml_engine_helper.h"
#include "libqml/utils/style.h"

#include <kelvo/actions/action.h>
#include <kelvo/actions/provider.h>
#include <kelvo/controllers/comms_session_controller.h>
#include <kelvo/controllers/communication_session.h>
#include <kelvo/controllers/ucaas_my_room_communication_session.h>
#include <kelvo/media_engine/call_base_ptr.h>
#include <kelvo/models/comms_session_participants.h>
#include <kelvo/sessions/sub_session.h>

#include <QtCore/QDir>
#include <QtCore/QRegularExpression>
#include <QtCore/QScopeGuard>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlContext>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlPropertyMap>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickView>
#include <QtTest/QSignalSpy>

#include <limits>
#include <memory>

using Kelvo::Controllers::CommunicationSession;
using Kelvo::MediaEngine::CallBasePtr;
using Utils::CommunicationSessionUiData;

namespace {

// The ids under which the simulated server knows the two people. Incoming calls come from Peer
// unless a case names OtherPeer, who plays the second party in transfers, merges and menus. The
// texts the views show, such as "Lars Berg" and "Maja Lind", come from the records peers() builds
// for these ids.
const QString Peer = QStringLiteral("lars.berg");
const QString OtherPeer = QStringLiteral("maja.lind");

// What the views read of their window.
class ViewWindow : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool isFullscreen READ isFullscreen NOTIFY fullscreenChanged)
    Q_PROPERTY(QString languageChangeProperty READ languageChangeProperty CONSTANT)

public:
    bool isFullscreen() const { return m_Fullscreen; }
    QString languageChangeProperty() const { return QString(); }
    // Invokable, so that a view can call it through the rootWindow context property. It changes no
    // real window: the video case reads the flag back through isFullscreen(). The signal goes out
    // even when the value stays the same.
    Q_INVOKABLE void setFullscreen(bool fullscreen)
    {
        m_Fullscreen = fullscreen;
        emit fullscreenChanged();
    }

signals:
    void fullscreenChanged();

private:
    bool m_Fullscreen = false;
};

// Server configuration: 102 call transfer, 114 audio calls, 120 video calls, 146 chat, 372 chat
// and presence service.
QMap<int, QVariant> configuration()
{
    // Returned by value, so a case can take a copy, add an item and sign in with it, as
    // callFromThePhoneCanBePulled() does with 399, without touching what the other cases use.
    return {{102, true}, {114, true}, {120, true}, {146, true}, {347, true}, {372, true}};
}

QJsonObject person(const QString &id, const QString &first, const QString &last,
                   const QString &phone)
{
    return {{QStringLiteral("id"), id},
            {QStringLiteral("firstName"), first},
            {QStringLiteral("lastName"), last},
            {QStringLiteral("email"), id + QStringLiteral("@test.example")},
            {QStringLiteral("phone"), phone},
            {QStringLiteral("presence"), QStringLiteral("Available")}};
}

QJsonArray peers()
{
    // The display names and numbers here are expected values elsewhere: the header and menu cases
    // compare with "Lars Berg" and "Maja Lind", and the desk phone case dials 5550101, Lars's
    // number. Change them together.
    return {person(Peer, QStringLiteral("Lars"), QStringLiteral("Berg"), QStringLiteral("5550101")),
            person(OtherPeer, QStringLiteral("Maja"), QStringLiteral("Lind"),
                   QStringLiteral("5550102"))};
}

// The peer is one of the user's contacts.
QJsonObject contacts()
{
    // Members are listed by id, so each must match a person in peers().
    const QJsonObject group{{QStringLiteral("name"), QStringLiteral("Team")},
                            {QStringLiteral("members"), QJsonArray{Peer, OtherPeer}}};
    // Keyed by the signed-in user's id. The result is a set of top-level world fields, which lets
    // callFromThePhoneCanBePulled() add an "accounts" field beside "contacts" before signing in.
    return {{QStringLiteral("contacts"),
             QJsonObject{{ServicesFixture::User,
                          QJsonObject{{QStringLiteral("groups"), QJsonArray{group}}}}}}};
}

// Looks for a request whose arguments include the given ones. Arguments not asked about are
// ignored, so {"to": "5550199"} matches a dial that carries further fields, and empty args match
// any entry of that name. A key the entry lacks reads as undefined and does not match. It searches
// everything since the last clearJournal() and says nothing about order or number; callers wrap it
// in QTRY_VERIFY where the request may still be on its way.
bool journaled(const Kelvo::Sim::Scenario &scenario, const QString &request,
               const QJsonObject &args)
{
    for (const QJsonObject &entry : scenario.journal()) {
        if (entry.value(QStringLiteral("request")).toString() != request)
            continue;
        const QJsonObject entryArgs = entry.value(QStringLiteral("args")).toObject();
        bool matches = true;
        for (auto it = args.constBegin(); it != args.constEnd(); ++it)
            matches = matches && entryArgs.value(it.key()) == it.value();
        if (matches)
            return true;
    }
    return false;
}

// One answered call from the peer, its UI data and a view of one call view.
struct CallView
{
    // Parent of the UI data that show() creates. As the first member it is destroyed last, after
    // the items, context and window that the view reads have gone.
    QObject owner;
    // Guarded, since a session can be deleted while the test still runs, for instance after a
    // completed transfer. state() and the destructor test it before use.
    QPointer<CommunicationSession> session;
    // Filled in by show() unless the caller has set it before. In the first case owner deletes it;
    // in the second it stays with whoever made it, as with the window manager's data in the
    // transfer case.
    CommunicationSessionUiData *uiData = nullptr;
    ViewWindow window;
    std::unique_ptr<QQuickView> view;
    std::unique_ptr<QQmlContext> context;
    std::unique_ptr<QQuickItem> root;
    // A delegate's model, when the view is a list's row.
    QObject *modelMap = nullptr;

    // The session of an incoming call from that peer, once answered.
    // duringAnotherCall: the answer asks the user first ("Confirm Call"), who says Yes;
    // fields: more of the world's incoming-call fields.
    static CommunicationSession *answeredCall(Kelvo::Sim::Scenario &scenario, const QString &from,
                                              bool duringAnotherCall = false,
                                              const QJsonObject &fields = {})
    {
        // Plays the whole arrival of a call: the server event, the wait for the client's session,
        // the answer, and the wait until the call is connected. Each wait lasts up to five
        // seconds. A failure ends in a null result, mostly with a warning, so that callers can
        // check it with one QVERIFY.
        Kelvo::Controllers::CommsSessionController *controller
            = ServicesFixture::session()->commsSessionController();
        // The spy has to exist before the event is dispatched, or a session created straight away
        // would go unseen.
        QSignalSpy created(controller, &Kelvo::Controllers::CommsSessionController::sessionCreated);
        // The caller's fields go in first and kind and from after them, so extra fields such as
        // secure or video cannot replace these two.
        QJsonObject event = fields;
        event.insert(QStringLiteral("kind"), QStringLiteral("incomingCall"));
        event.insert(QStringLiteral("from"), from);
        QString error;
        if (!scenario.dispatch(event, &error)) {
            qWarning("answeredCall: %s", qPrintable(error));
            return nullptr;
        }
        if (!QTest::qWaitFor([&created] { return !created.isEmpty(); }, 5000)) {
            qWarning("answeredCall: no session for the call");
            return nullptr;
        }
        auto *session = created.first().first().value<CommunicationSession *>();
        if (!session || !session->getCall())
            return nullptr;
        session->getCall()->accept();
        // Confirms at once, without waiting for the question to show. It is needed when another
        // call is active; callers that leave the flag false have no other call going.
        if (duringAnotherCall)
            session->getCall()->confirm();
        const bool answered = QTest::qWaitFor(
            [session] {
                // The call is fetched anew on each poll, because the session may have dropped it
                // in the meantime; a call that has gone simply counts as not connected.
                return session->getCall()
                    && session->getCall()->getCallState() == CallBasePtr::InACall;
            },
            5000);
        if (!answered)
            qWarning("answeredCall: the call was not connected");
        return answered ? session : nullptr;
    }

    bool open(Kelvo::Sim::Scenario &scenario, const QString &file, const QSize &size,
              const QJsonObject &fields = {})
    {
        // A failed answer leaves session null, and the && then keeps show() from building a view
        // over nothing.
        session = answeredCall(scenario, Peer, false, fields);
        return session && show(file, size);
    }

    // False for a view that, like the main window's rows, is given no session data.
    bool viewHasUiData = true;

    // The view of file over the session's call.
    bool show(const QString &file, const QSize &size)
    {
        // A view of a communication the manager already shows keeps its data.
        if (!uiData)
            uiData = new CommunicationSessionUiData(
                session, ServicesFixture::application()->getProvidersFactory(),
                ServicesFixture::session(), nullptr, &owner);
        // The program's engine: its image providers, style and helpers.
        view = std::make_unique<QQuickView>(Utils::SharedQmlEngineHelper::getSharedQmlEngine(),
                                            nullptr);
        // A child of the engine's root context. The engine is shared with the program, so names
        // set here stay with this one view and do not leak into other views or later cases.
        context = std::make_unique<QQmlContext>(view->engine()->rootContext());
        // The main window's rows have no session data of their own.
        context->setContextProperty(QStringLiteral("commsSessionUiData"),
                                    viewHasUiData ? uiData : nullptr);
        context->setContextProperty(QStringLiteral("rootWindow"), &window);
        if (modelMap)
            context->setContextProperty(QStringLiteral("model"), modelMap);
        // What the program's windows give their views.
        Providers::Factory *factory = ServicesFixture::application()->getProvidersFactory();
        context->setContextProperty(QStringLiteral("newNimbraStyle"), QML::Style::instance());
        context->setContextProperty(QStringLiteral("brandedImgs"),
                                    Providers::BrandedImageProvider::instance());
        context->setContextProperty(QStringLiteral("presenceHelper"), factory->getPresenceHelper());
        context->setContextProperty(QStringLiteral("profilePictureHelper"),
                                    factory->getProfilePictureHelper());
        // Sized before the component is created and again on the root item below: the layout cases
        // compare positions in pixels and count on exactly this size.
        view->resize(size);
        // A file of the communications window, or a whole address.
        const QUrl url(file.startsWith(QStringLiteral("qrc:"))
                           ? file
                           : QStringLiteral("qrc:/windows/CommunicationsWindow/") + file);
        QQmlComponent component(view->engine(), url);
        // create() hands ownership to the caller, hence the unique_ptr. The result is null when
        // the file has errors or its root is not an item, and show() then returns false with the
        // component's errors in the log.
        root.reset(qobject_cast<QQuickItem *>(component.create(context.get())));
        if (!root) {
            qWarning("%s", qPrintable(component.errorString()));
            return false;
        }
        // This sets the visual parent, which makes the item appear in the window. It does not
        // transfer QObject ownership, so root still deletes the item.
        root->setParentItem(view->contentItem());
        root->setSize(size);
        // Set after creation, so bindings in the view first run without a session and then update.
        // The UI helper that follows is handed over just to views that declare a property for it.
        root.get()->setProperty("session", QVariant::fromValue<QObject *>(session));
        if (root.get()->property("commsSessionUiHelper").isValid())
            root.get()->setProperty("commsSessionUiHelper",
                                    QVariant::fromValue(uiData->getCommsSessionUiHelper()));
        view->show();
        // Mouse clicks and grabbed images need a window that is really on screen; a window that is
        // not exposed in time makes show() return false.
        return QTest::qWaitForWindowExposed(view.get());
    }

    ~CallView()
    {
        // The items go first, since their bindings read the context, then the context, then the
        // window. The call is closed last, with no view left to react to it. This also runs when a
        // failed check returns early from a case, so the call does not stay open behind it.
        root.reset();
        context.reset();
        view.reset();
        if (session && session->getCall())
            session->getCall()->close();
    }

    // A missing session or call reads as NotInACall, the same as a call that has ended. Waiting
    // for the end of a call therefore succeeds whether the call object stays in that state or
    // disappears.
    CallBasePtr::CallState state() const
    {
        return session && session->getCall() ? session->getCall()->getCallState()
                                             : CallBasePtr::NotInACall;
    }

    // Through the visual tree: a Repeater's items are no QObject children of the view.
    QQuickItem *item(const QString &name) const { return find(root.get(), name); }

    // Depth first, starting with the item itself; the first match wins. Hidden items are found as
    // well, so a non-null result says nothing about visibility and cases check isVisible()
    // separately. The start item must not be null, so item() may be used only after show() has
    // succeeded.
    static QQuickItem *find(QQuickItem *item, const QString &name)
    {
        if (item->objectName() == name)
            return item;
        for (QQuickItem *child : item->childItems()) {
            if (QQuickItem *found = find(child, name))
                return found;
        }
        return nullptr;
    }

    // Clicks the middle of the named item. It checks that the item exists but not that it is
    // enabled, so cases whose button may still be disabled wait for that first. The QVERIFY2
    // returns from this helper alone: the failure is recorded, but the calling case runs on.
    void click(const QString &name) const
    {
        QQuickItem *button = item(name);
        QVERIFY2(button, qPrintable(name));
        // Mapped to scene coordinates, which are what the window takes for mouse events. An item
        // at (100, 10) that is 20 by 20 and lies directly in the root is clicked at (110, 20).
        const QPointF centre
            = button->mapToScene(QPointF(button->width() / 2, button->height() / 2));
        QTest::mouseClick(view.get(), Qt::LeftButton, Qt::NoModifier, centre.toPoint());
    }

    void screenshot(const QString &name) const
    {
        // PELLAM_SCREENSHOT_DIR must be a string literal, as it is joined with "/" at compile
        // time. mkpath() succeeds for a directory that is already there. The images are for
        // looking at; no check depends on them.
        QDir().mkpath(QStringLiteral(PELLAM_SCREENSHOT_DIR));
        view->grabWindow().save(QStringLiteral(PELLAM_SCREENSHOT_DIR "/") + name + ".png");
    }
};

} // namespace

// The cases share one scenario and one signed-in client. A typical case opens a CallView, which
// rings and answers a call, then clicks in the view or sends a server event, and checks three
// places: the item's properties, the call's state and the server's journal. Qt Test runs the slots
// in the order declared here, with init() before each case and each data row, so a case may not
// rely on calls left by the one before.
class tst_CallViews : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void activeCallShowsItsControls();
    void buttonsActOnTheCall_data();
    void buttonsActOnTheCall();
    void quickSecondClickActsToo();
    void hangUpEndsTheCall();
    void videoWidgetShowsThePeersPicture();
    void callFromThePhoneCanBePulled_data();
    void callFromThePhoneCanBePulled();
    void marksShowSecurityAndRecording_data();
    void marksShowSecurityAndRecording();
    void activeRowShowsTheNameAboveTheControls();
    void headerShowsThePeerAndTheToolbar();
    void audioCallCentresThePeersAvailability();
    void paneTriggersShowOnePane_data();
    void paneTriggersShowOnePane();
    void clickOverAnOpenPaneClosesTheContactList_data();
    void clickOverAnOpenPaneClosesTheContactList();
    void transferEntriesDoNotPileUp();
    void transferAndConferenceEntriesLiveSideBySide();
    void completeTransferHandsTheFirstCallToTheSecond();
    // Last: the number it dials stays ringing on the server.
    void mergeButtonJoinsThePersonCalledToAdd();
    void attendedCallDialsTheTypedNumber();
    void meetingCallFollowsItsOwnConnection();

private:
    // Created in initTestCase() and not in a constructor, since it needs the application's client.
    std::unique_ptr<Kelvo::Sim::Scenario> m_Scenario;
};

void tst_CallViews::initTestCase()
{
    m_Scenario
        = std::make_unique<Kelvo::Sim::Scenario>(*ServicesFixture::application()->getClient());
    // One sign-in serves the whole run. If it fails, Qt Test skips the remaining cases, as none
    // could work without it. A case that signs in with other settings has to put these back.
    QVERIFY(ServicesFixture::signIn(*m_Scenario, configuration(), peers(), contacts()));
}

// Each case starts without communications.
void tst_CallViews::init()
{
    // Back to answers without delay, whatever latency was set before.
    m_Scenario->setLatency(0);
    Kelvo::Controllers::CommsSessionController *controller
        = ServicesFixture::session()->commsSessionController();
    // Calls are closed before their sessions, and each step is waited for: first no call may be
    // active, then the sessions are closed, then the list must be empty. Without the waits a dying
    // session could be counted in the next case, for example where the merge case compares the
    // number of sessions.
    for (CommunicationSession *session : controller->commsList()) {
        if (session->getCall())
            session->getCall()->close();
    }
    QTRY_VERIFY(controller->activeCallSession() == nullptr);
    controller->closeAllSessions();
    QTRY_VERIFY(controller->commsList().isEmpty());
    // Last, so that the hang-ups of this clean-up are not taken for requests of the coming case.
    m_Scenario->clearJournal();
}

// The strip of a connected call: hang up, hold and mute with their
// descriptions, and the running timer.
void tst_CallViews::activeCallShowsItsControls()
{
    CallView call;
    QVERIFY(call.open(*m_Scenario, QStringLiteral("Call/CallControls.qml"), QSize(420, 40)));
    // The mute description may carry a suffix after its name. It is read from the view itself and
    // appended to the expected text, so the comparison below fixes just the first 15 characters,
    // "Mute Microphone", and accepts whatever follows them.
    const QString muteShortcut = call.root.get()
                                     ->property("muteMicButton")
                                     .value<QQuickItem *>()
                                     ->property("description")
                                     .toString()
                                     .mid(QStringLiteral("Mute Microphone").size());
    const QList<QPair<QString, QString>> buttons
        = {{QStringLiteral("hangUpButton"), QStringLiteral("Hang Up")},
           {QStringLiteral("holdButton"), QStringLiteral("Hold")},
           {QStringLiteral("muteMic"), QStringLiteral("Mute Microphone") + muteShortcut}};
    for (const auto &button : buttons) {
        QQuickItem *item = call.item(button.first);
        QVERIFY2(item, qPrintable(button.first));
        QVERIFY2(item->isVisible() && item->isEnabled(), qPrintable(button.first));
        QCOMPARE(item->property("description").toString(), button.second);
    }
    // Both buttons exist in the strip but stay hidden for an ordinary call: pulling is for desk
    // phone calls, which have a case of their own.
    QVERIFY(!call.item(QStringLiteral("pullCommsSessionCallButton"))->isVisible());
    QVERIFY(!call.item(QStringLiteral("advancedCallFeaturesMenuButton"))->isVisible());
    // Waits for the timer to appear. "0:05" and "12:34" match; "0:5" does not, nor does any text
    // around the time.
    QTRY_VERIFY(QRegularExpression(QStringLiteral("^\\d+:\\d\\d$"))
                    .match(call.item(QStringLiteral("callInfoText"))->property("text").toString())
                    .hasMatch());
    call.screenshot(QStringLiteral("call_controls_active"));
}

// Each button's click reaches the server for the call, and the strip shows
// the new state.
void tst_CallViews::buttonsActOnTheCall_data()
{
    // The last three columns describe the strip after all clicks of the row. callKey exists
    // because the requests name the call differently: holdCall and resumeCall under "callId",
    // setMute under "call".
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("clicks");
    QTest::addColumn<QString>("request");
    QTest::addColumn<QString>("callKey");
    QTest::addColumn<QJsonObject>("args");
    QTest::addColumn<bool>("active");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("infoText");

    const QString timer = QStringLiteral("^\\d+:\\d\\d$");
    QTest::newRow("hold") << "holdButton" << 1 << "holdCall"
                          << "callId" << QJsonObject() << true << "Unhold"
                          << "^On Hold$";
    // Two clicks go through both states, but the row asks for the second request alone; the first
    // state is checked inside the click loop.
    QTest::newRow("hold, resume") << "holdButton" << 2 << "resumeCall"
                                  << "callId" << QJsonObject() << false << "Hold" << timer;
    QTest::newRow("mute") << "muteMic" << 1 << "setMute"
                          << "call" << QJsonObject{{QStringLiteral("muted"), true}} << true
                          << "Unmute Microphone" << timer;
    QTest::newRow("mute, unmute") << "muteMic" << 2 << "setMute"
                                  << "call" << QJsonObject{{QStringLiteral("muted"), false}}
                                  << false << "Mute Microphone" << timer;
}

void tst_CallViews::buttonsActOnTheCall()
{
    QFETCH(QString, button);
    QFETCH(int, clicks);
    QFETCH(QString, request);
    QFETCH(QString, callKey);
    QFETCH(QJsonObject, args);
    QFETCH(bool, active);
    QFETCH(QString, description);
    QFETCH(QString, infoText);
    CallView call;
    QVERIFY(call.open(*m_Scenario, QStringLiteral("Call/CallControls.qml"), QSize(420, 40)));
    // The call's id is known only once the call exists, so it is added to the row's arguments
    // here. It ties the request to this very call.
    args.insert(callKey, call.session->getCall()->getCallId());
    QQuickItem *item = call.item(button);
    for (int click = 0; click < clicks; ++click) {
        // Each click waits for the server's answer to the one before.
        QTRY_VERIFY(item->isEnabled());
        call.click(button);
        // Even clicks switch on and odd ones off: click 0 expects active, click 1 expects
        // inactive. Waiting here keeps the second click from arriving before the first has taken
        // effect.
        QTRY_COMPARE(item->property("active").toBool(), click % 2 == 0);
    }
    QTRY_VERIFY(journaled(*m_Scenario, request, args));
    QTRY_COMPARE(item->property("active").toBool(), active);
    // A prefix is enough, as the mute text may go on after its name. It still tells the states
    // apart: "Unhold" does not start with "Hold", nor "Unmute Microphone" with "Mute Microphone".
    QVERIFY(item->property("description").toString().startsWith(description));
    QTRY_VERIFY(QRegularExpression(infoText)
                    .match(call.item(QStringLiteral("callInfoText"))->property("text").toString())
                    .hasMatch());
    // The row's tag becomes part of the file name: "hold, resume" is saved as
    // call_controls_hold_resume.
    call.screenshot(QStringLiteral("call_controls_")
                    + QString::fromLatin1(QTest::currentDataTag())
                          .replace(QStringLiteral(", "), QStringLiteral("_")));
}

// Two quick clicks on the mute button (a double click) mute and unmute: the
// second click is not lost to the double click.
void tst_CallViews::quickSecondClickActsToo()
{
    CallView call;
    QVERIFY(call.open(*m_Scenario, QStringLiteral("Call/CallControls.qml"), QSize(420, 40)));
    const QString callId = call.session->getCall()->getCallId();
    QQuickItem *mute = call.item(QStringLiteral("muteMic"));
    QVERIFY(mute);
    QTRY_VERIFY(mute->isEnabled());
    const QPointF centre = mute->mapToScene(QPointF(mute->width() / 2, mute->height() / 2));
    // Sends both clicks in a row with no wait for the server between them, unlike the loop in
    // buttonsActOnTheCall().
    QTest::mouseDClick(call.view.get(), Qt::LeftButton, Qt::NoModifier, centre.toPoint());
    // Both requests have to be found. The unmuted end state alone would prove nothing, since the
    // button would look the same if neither click had counted.
    const QJsonObject muted{{QStringLiteral("call"), callId}, {QStringLiteral("muted"), true}};
    const QJsonObject unmuted{{QStringLiteral("call"), callId}, {QStringLiteral("muted"), false}};
    QTRY_VERIFY(journaled(*m_Scenario, QStringLiteral("setMute"), muted));
    QTRY_VERIFY(journaled(*m_Scenario, QStringLiteral("setMute"), unmuted));
    QTRY_VERIFY(!mute->property("active").toBool());
    QVERIFY(mute->property("description").toString().startsWith(QStringLiteral("Mute Microphone")));
}

// The lock follows the call's own security; the recording mark follows what
// the server says of the recording, and its tooltip names it.
void tst_CallViews::marksShowSecurityAndRecording_data()
{
    // The last state of a row decides recordingShown: the mark is there for "recording" and gone
    // for "paused" and "stopped", whatever came before.
    QTest::addColumn<bool>("secure");
    QTest::addColumn<QStringList>("recordingStates");
    QTest::addColumn<bool>("recordingShown");
    QTest::newRow("secure, recording") << true << QStringList{"recording"} << true;
    QTest::newRow("plain, recording then paused")
        << false << QStringList{"recording", "paused"} << false;
    QTest::newRow("secure, recording then stopped")
        << true << QStringList{"recording", "stopped"} << false;
    QTest::newRow("secure, paused then recording again")
        << true << QStringList{"paused", "recording"} << true;
}

void tst_CallViews::marksShowSecurityAndRecording()
{
    QFETCH(bool, secure);
    QFETCH(QStringList, recordingStates);
    QFETCH(bool, recordingShown);
    CallView call;
    QVERIFY(call.open(*m_Scenario, QStringLiteral("Call/CallControls.qml"), QSize(420, 40),
                      {{QStringLiteral("secure"), secure}}));
    QQuickItem *lock = call.item(QStringLiteral("callSecurityIndicator"));
    QQuickItem *recording = call.item(QStringLiteral("callRecordingIndicator"));
    QVERIFY(lock && recording);
    QCOMPARE(lock->isVisible(), secure);
    QCOMPARE(lock->property("description").toString(),
             QStringLiteral("This lock shows that your call is secure."));
    // Before the server has said anything about a recording, the mark is hidden. This gives the
    // later checks a known start.
    QVERIFY(!recording->isVisible());
    // states and names run in parallel: "paused" is at index 2 in names and so stands for
    // states[2], CRS_PAUSED. A further state has to be added to both at the same position, as a
    // name that is not found has no valid index.
    const int states[]
        = {CallBasePtr::CRS_STOPPED, CallBasePtr::CRS_RECORDING, CallBasePtr::CRS_PAUSED};
    const QStringList names{"stopped", "recording", "paused"};
    for (const QString &state : recordingStates) {
        // The client must reach each state before the next is sent, so no state in the sequence
        // can be skipped unnoticed.
        m_Scenario->callRecording(state);
        QTRY_COMPARE(int(call.session->getCall()->getCallRecordingState()),
                     states[names.indexOf(state)]);
    }
    QCOMPARE(recording->isVisible(), recordingShown);
    QCOMPARE(recording->property("description").toString(),
             QStringLiteral("This call is being recorded."));
    // Counts what the server journaled as events, not as requests: one callRecording for each
    // state sent. init() emptied the journal, so a row with two states must give exactly 2.
    int recorded = 0;
    for (const QJsonObject &entry : m_Scenario->journal())
        recorded += entry.value(QStringLiteral("event")).toString() == "callRecording";
    QCOMPARE(recorded, recordingStates.size());
    if (secure && recordingShown)
        call.screenshot(QStringLiteral("call_controls_secure_recorded"));
}

// In the main window's width, the active row of a secure, recorded call
// shows the whole name on its first line and the controls below it.
void tst_CallViews::activeRowShowsTheNameAboveTheControls()
{
    CallView call;
    // Uses answeredCall() and show() separately in place of open(), because the recording state
    // and the row's model must be ready before the view is created.
    call.session
        = CallView::answeredCall(*m_Scenario, Peer, false, {{QStringLiteral("secure"), true}});
    QVERIFY(call.session);
    m_Scenario->callRecording(QStringLiteral("recording"));
    QTRY_COMPARE(int(call.session->getCall()->getCallRecordingState()),
                 int(CallBasePtr::CRS_RECORDING));
    // What the active communications list gives its rows.
    QQmlPropertyMap model;
    // Stored as a plain QObject pointer, the form in which show() also passes a session to a view.
    model.insert(QStringLiteral("session"), QVariant::fromValue<QObject *>(call.session));
    model.insert(QStringLiteral("callActive"), true);
    model.insert(QStringLiteral("isMeeting"), false);
    call.modelMap = &model;
    QVERIFY(call.show(
        QStringLiteral(
            "qrc:/windows/MainWindow/ActiveCommunications/ActiveCommunicationDelegate.qml"),
        QSize(248, 60)));
    QQuickItem *name = call.item(QStringLiteral("activeCommunicationName"));
    QQuickItem *controls = call.item(QStringLiteral("activeCallControls"));
    QVERIFY(name && controls);
    QTRY_VERIFY(controls->isVisible());
    QVERIFY(call.item(QStringLiteral("callSecurityIndicator"))->isVisible());
    QVERIFY(call.item(QStringLiteral("callRecordingIndicator"))->isVisible());
    // The full text alone would not show that it fits: an elided label keeps its whole text
    // property. The truncated check after it covers that.
    QCOMPARE(name->property("text").toString(), QStringLiteral("Lars Berg"));
    QVERIFY(!name->property("truncated").toBool());
    // Both rectangles are taken to scene coordinates, since the name and the controls may have
    // different parents and their own positions could not be compared.
    const QRectF nameRect = name->mapRectToScene(QRectF(0, 0, name->width(), name->height()));
    const QRectF controlsRect
        = controls->mapRectToScene(QRectF(0, 0, controls->width(), controls->height()));
    QVERIFY2(nameRect.bottom() <= controlsRect.top(), "the name is above the controls");
    // 248 and 60 are the width and height given to show() above: the controls must not reach
    // beyond the row.
    QVERIFY(controlsRect.bottom() <= 60 && controlsRect.right() <= 248);
    call.screenshot(QStringLiteral("active_row_secure_recorded"));
}

// An answered video call's remote picture fills the widget once its renderer
// is bound; a double click toggles full screen; the widget lets go of the
// renderer when it goes, and the frames stop.
void tst_CallViews::videoWidgetShowsThePeersPicture()
{
    CallView call;
    QVERIFY(call.open(*m_Scenario, QStringLiteral("VideoCall/VideoWidget.qml"), QSize(480, 320),
                      {{QStringLiteral("video"), true}}));
    CallBasePtr *subject = call.session->getCall();
    QCOMPARE(subject->getCallType(), CallBasePtr::Video);
    auto *video = call.root->property("videoItem").value<QQuickItem *>();
    QVERIFY(video);
    // No picture before a renderer is bound, although the call is already connected as a video
    // call.
    QVERIFY(!video->isVisible());
    auto *helper = qobject_cast<Utils::CommunicationSessionUiHelper *>(
        call.uiData->getCommsSessionUiHelper());
    QVERIFY(helper);
    // Binds the item to the call's remote side; the end of this case reads the same binding back
    // through getRemoteRenderer().
    helper->setVideoRenderer(false, video, subject);
    QTRY_VERIFY(video->isVisible());
    // 16:9 fitted into 480 x 320: the full width, centred.
    QCOMPARE(qRound(video->width()), 480);
    // 480 * 9 / 16 = 270, which fits into the 320 available. Filling the height instead would need
    // a width of about 569, more than the view has.
    QCOMPARE(qRound(video->height()), 270);
    // The 320 - 270 = 50 pixels left over are split evenly, 25 above and 25 below.
    QCOMPARE(qRound(video->y()), 25);
    // 16 / 9 is about 1.78, so 1.7 leaves room for rounding and still rejects 4:3, which is about
    // 1.33. The value is waited for, as it may arrive after the item has become visible.
    QTRY_VERIFY(video->property("videoAspectRatio").toFloat() > 1.7f);
    QVERIFY(waitUntilStill(call.view.get()));
    call.screenshot(QStringLiteral("video_call_remote"));
    const QImage shown = call.view->grabWindow();
    // (240, 160) is the middle of the picture, while (2, 2) lies in the 25 pixel band above it.
    // Different colours mean that something was really drawn there and the view is not one plain
    // area.
    QVERIFY(shown.pixelColor(240, 160) != shown.pixelColor(2, 2));

    const QPoint centre(240, 160);
    QTest::mouseDClick(call.view.get(), Qt::LeftButton, Qt::NoModifier, centre);
    QTRY_VERIFY(call.window.isFullscreen());
    QTest::mouseDClick(call.view.get(), Qt::LeftButton, Qt::NoModifier, centre);
    QTRY_VERIFY(!call.window.isFullscreen());

    // Checked before the widget goes, so that the null afterwards shows a release and not a
    // renderer that was never bound.
    QVERIFY(subject->getRemoteRenderer());
    // Deletes the view's item alone while the call goes on, which is the situation under test. The
    // reset in the CallView destructor then finds nothing left to do.
    call.root.reset();
    QCOMPARE(subject->getRemoteRenderer(), nullptr);
}

void tst_CallViews::callFromThePhoneCanBePulled_data()
{
    // The third row has the pull code but gives the view no session data, as in the main window;
    // the button must work there all the same.
    QTest::addColumn<QJsonObject>("featureCodes");
    QTest::addColumn<bool>("pullable");
    QTest::addColumn<bool>("inTab");
    const QJsonObject code{{QStringLiteral("pullCall"), QStringLiteral("*11")}};
    QTest::newRow("no pull code") << QJsonObject() << false << true;
    QTest::newRow("pull code") << code << true << true;
    QTest::newRow("pull code, main window's row") << code << true << false;
}

// A call placed from the desk phone (item 399) has no sound controls and the
// desk-phone hang-up image; with the account's pull code, "Click to Pull
// Call" replaces mute and brings the call here as an audio call.
void tst_CallViews::callFromThePhoneCanBePulled()
{
    QFETCH(QJsonObject, featureCodes);
    QFETCH(bool, pullable);
    QFETCH(bool, inTab);
    QMap<int, QVariant> items = configuration();
    items.insert(399, true);
    QJsonObject extra = contacts();
    // Starts from the account in the fixture's own world and replaces just its feature codes, so
    // its other fields stay as sign-in expects them.
    QJsonObject account = ServicesFixture::world(items)
                              .value(QStringLiteral("accounts"))
                              .toArray()
                              .first()
                              .toObject();
    account.insert(QStringLiteral("featureCodes"), featureCodes);
    extra.insert(QStringLiteral("accounts"), QJsonArray{account});
    // Feature codes and item 399 belong to the account and configuration given at sign-in, so this
    // case signs in again with its own.
    QVERIFY(ServicesFixture::signIn(*m_Scenario, items, peers(), extra));
    // Puts the shared sign-in back however the case ends, including a failed check and the early
    // return for rows without a pull code. It is declared before call, so the view and its call
    // are already gone when it runs.
    const auto restore = qScopeGuard([this] {
        QVERIFY(ServicesFixture::signIn(*m_Scenario, configuration(), peers(), contacts()));
    });
    // Clears what the new sign-in has journaled, so that the requests found below come from the
    // call.
    m_Scenario->clearJournal();

    // Fetched after signing in again, so that it belongs to the current session.
    Kelvo::Controllers::CommsSessionController *controller
        = ServicesFixture::session()->commsSessionController();
    QSignalSpy created(controller, &Kelvo::Controllers::CommsSessionController::sessionCreated);
    QVERIFY(
        controller->createCall(QStringLiteral("5550101"), false, Kelvo::Actions::Action::JaskCall));
    QTRY_COMPARE(created.size(), 1);
    CallView call;
    call.session = created.first().first().value<CommunicationSession *>();
    QVERIFY(journaled(*m_Scenario, QStringLiteral("dial"), {{QStringLiteral("action"), 6}}));
    m_Scenario->callAnswered();
    QTRY_COMPARE(call.state(), CallBasePtr::InACall);
    QCOMPARE(call.session->getCall()->getCallType(), CallBasePtr::Jask);
    // Has to be set before show(), which reads it when filling the view's context.
    call.viewHasUiData = inTab;
    QVERIFY(call.show(QStringLiteral("Call/CallControls.qml"), QSize(420, 40)));

    QQuickItem *mute = call.item(QStringLiteral("muteMic"));
    QQuickItem *pull = call.item(QStringLiteral("pullCommsSessionCallButton"));
    QVERIFY(mute && pull);
    QVERIFY(call.item(QStringLiteral("hangUpButton"))
                ->property("image_base")
                .toString()
                .endsWith(QStringLiteral("activecommunication_end_deskphone")));
    // Mute and pull share one place: where one is visible the other is not. Mute stays disabled in
    // both situations, as the sound is on the desk phone.
    QTRY_COMPARE(pull->isVisible(), pullable);
    QCOMPARE(mute->isVisible(), !pullable);
    QVERIFY(!mute->isEnabled());
    QVERIFY(waitUntilStill(call.view.get())); // the button images load on their own
    if (inTab)
        call.screenshot(QStringLiteral("call_controls_jask") + (pullable ? "_pullable" : ""));
    // Rows without a pull code have nothing to click and end here.
    if (!pullable)
        return;
    QCOMPARE(pull->property("description").toString(), QStringLiteral("Click to Pull Call"));
    QTRY_VERIFY(pull->isEnabled());
    call.click(QStringLiteral("pullCommsSessionCallButton"));
    // The code the server receives is the one from the account's featureCodes, sent along with the
    // id of the call to bring over.
    QTRY_VERIFY(journaled(*m_Scenario, QStringLiteral("pullCall"),
                          {{QStringLiteral("callId"), call.session->getCall()->getCallId()},
                           {QStringLiteral("code"), QStringLiteral("*11")}}));
    // The session stays the same and its call changes type from Jask to Audio. The strip follows:
    // mute comes back enabled and the pull button goes.
    QTRY_COMPARE(call.session->getCall()->getCallType(), CallBasePtr::Audio);
    QTRY_VERIFY(mute->isVisible() && mute->isEnabled());
    QVERIFY(!pull->isVisible());
    // Compares the last part of the path exactly, so that the image name with "_deskphone" at its
    // end no longer passes.
    QCOMPARE(call.item(QStringLiteral("hangUpButton"))
                 ->property("image_base")
                 .toString()
                 .section('/', -1),
             QStringLiteral("activecommunication_end"));
}

void tst_CallViews::hangUpEndsTheCall()
{
    CallView call;
    QVERIFY(call.open(*m_Scenario, QStringLiteral("Call/CallControls.qml"), QSize(420, 40)));
    // Read before the click, since the call may be gone by the time the journal is checked.
    const QString callId = call.session->getCall()->getCallId();
    call.click(QStringLiteral("hangUpButton"));
    QTRY_VERIFY(
        journaled(*m_Scenario, QStringLiteral("hangUp"), {{QStringLiteral("callId"), callId}}));
    QTRY_COMPARE(call.state(), CallBasePtr::NotInACall);
}

// The header names the peer and shows the controls of the call, the video and
// share buttons of the toolbar; the call button waits for the call's end.
void tst_CallViews::headerShowsThePeerAndTheToolbar()
{
    CallView call;
    QVERIFY(
        call.open(*m_Scenario, QStringLiteral("Header/CommunicationTopBar.qml"), QSize(760, 42)));
    // The title is waited for, as the name may reach the view later than the call.
    QTRY_COMPARE(call.item(QStringLiteral("headerTitle"))->property("text").toString(),
                 QStringLiteral("Lars Berg"));
    QVERIFY(call.item(QStringLiteral("hangUpButton"))->isVisible());
    // The toolbar's buttons may appear after the view itself, so the first one is waited for
    // before it is used.
    QTRY_VERIFY(call.item(QStringLiteral("communicationButtonvideocall")));
    QQuickItem *video = call.item(QStringLiteral("communicationButtonvideocall"));
    QVERIFY(video->isVisible());
    QVERIFY(video->isEnabled());
    // It has to exist and be hidden: a second call to the same person is not offered while this
    // one runs.
    QQuickItem *callButton = call.item(QStringLiteral("communicationButtoncall"));
    QVERIFY(callButton && !callButton->isVisible());
    QQuickItem *share = call.item(QStringLiteral("shareButton"));
    QVERIFY(share && share->isVisible());
    call.screenshot(QStringLiteral("communication_header_active"));
}

// The audio call's middle shows the peer's availability centred under the
// name, as wide as its text.
void tst_CallViews::audioCallCentresThePeersAvailability()
{
    CallView call;
    QVERIFY(call.open(*m_Scenario, QStringLiteral("AudioCall/CallWidget.qml"), QSize(600, 400)));
    QTRY_VERIFY(call.item(QStringLiteral("contactPresenceInfo"))
                && call.item(QStringLiteral("contactPresenceInfo"))->isVisible());
    // What the row draws: its shown icon and the text's own width.
    qreal left = std::numeric_limits<qreal>::max();
    // The two bounds start at the opposite ends of the number range, so the first visible child
    // replaces both and later ones can only widen the span.
    qreal right = std::numeric_limits<qreal>::lowest();
    // Goes over all items that share a parent with the availability text, so an icon beside it
    // counts towards the middle.
    for (const QQuickItem *child :
         call.item(QStringLiteral("availabilityText"))->parentItem()->childItems()) {
        if (!child->isVisible())
            continue;
        // A text item can be wider than the text it draws. Its contentWidth is used where there is
        // one, as empty space on the right would move the middle. With a left edge of 280, an item
        // 100 wide and a text 40 wide, the right edge is 320 and the middle 300.
        const qreal width = child->property("contentWidth").isValid()
            ? child->property("contentWidth").toReal()
            : child->width();
        left = qMin(left, child->mapToScene(QPointF(0, 0)).x());
        right = qMax(right, child->mapToScene(QPointF(width, 0)).x());
    }
    const QQuickItem *name = call.item(QStringLiteral("callWidgetName"));
    const qreal middle = name->mapToScene(QPointF(name->width() / 2, 0)).x();
    // One pixel of difference is allowed for rounding. On failure the message gives both edges and
    // the expected middle.
    QVERIFY2(qAbs((left + right) / 2 - middle) <= 1,
             qPrintable(QStringLiteral("%1..%2 around %3").arg(left).arg(right).arg(middle)));
    call.screenshot(QStringLiteral("audio_call_peer"));
}

// Each window action opens its pane and closes the other two.
void tst_CallViews::paneTriggersShowOnePane_data()
{
    // The activates column says whether the action must also ask for its window to come to the
    // front; of the three, that is the park action.
    QTest::addColumn<QString>("trigger");
    QTest::addColumn<QString>("pane");
    QTest::addColumn<bool>("activates");

    QTest::newRow("add participants") << "addParticipantsTriggered"
                                      << "addParticipantsVisible" << false;
    QTest::newRow("transfer") << "transferCallTriggered"
                              << "callTransferVisible" << false;
    QTest::newRow("park") << "callParkTriggered"
                          << "callParkVisible" << true;
}

void tst_CallViews::paneTriggersShowOnePane()
{
    QFETCH(QString, trigger);
    QFETCH(QString, pane);
    QFETCH(bool, activates);
    CallView call;
    QVERIFY(call.open(*m_Scenario, QStringLiteral("Call/CallControls.qml"), QSize(420, 40)));
    const QStringList panes{QStringLiteral("addParticipantsVisible"),
                            QStringLiteral("callTransferVisible"),
                            QStringLiteral("callParkVisible")};
    // Sets up the exact opposite of the expected result: the tested pane closed, the other two
    // open. The trigger then has to change all three flags to pass.
    for (const QString &other : panes)
        call.uiData->setProperty(qPrintable(other), other != pane);
    QSignalSpy activate(call.uiData, &CommunicationSessionUiData::showAndActivateWindow);
    // Called by name, since the row holds the trigger as text. A name that does not exist makes
    // invokeMethod() return false and fails the case here.
    QVERIFY(QMetaObject::invokeMethod(call.uiData, qPrintable(trigger)));
    for (const QString &other : panes)
        QCOMPARE(call.uiData->property(qPrintable(other)).toBool(), other == pane);
    QCOMPARE(activate.count(), activates ? 1 : 0);
}

// A click on the call's widget (or the participant list) while one of the
// transfer, park and add-participant panes shows closes the pane's contact
// list: all three panes hide; without an open pane the click changes nothing.
void tst_CallViews::clickOverAnOpenPaneClosesTheContactList_data()
{
    // flag names the root's property that says a pane is showing over the view. It differs between
    // files: notificationVisible on the widgets, notificationShown on the participant list. An
    // empty flag leaves the property alone, and that row expects the click to do nothing.
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("flag");
    QTest::addColumn<QString>("pane");
    QTest::addColumn<bool>("closes");

    QTest::newRow("audio widget, transfer") << "AudioCall/CallWidget.qml"
                                            << "notificationVisible"
                                            << "callTransferVisible" << true;
    QTest::newRow("audio widget, park") << "AudioCall/CallWidget.qml"
                                        << "notificationVisible"
                                        << "callParkVisible" << true;
    QTest::newRow("audio widget, no notification") << "AudioCall/CallWidget.qml"
                                                   << ""
                                                   << "callTransferVisible" << false;
    QTest::newRow("video widget, add participants") << "VideoCall/VideoWidget.qml"
                                                    << "notificationVisible"
                                                    << "addParticipantsVisible" << true;
    QTest::newRow("participant list, transfer") << "Participants/GroupParticipants.qml"
                                                << "notificationShown"
                                                << "callTransferVisible" << true;
}

void tst_CallViews::clickOverAnOpenPaneClosesTheContactList()
{
    QFETCH(QString, file);
    QFETCH(QString, flag);
    QFETCH(QString, pane);
    QFETCH(bool, closes);
    CallView call;
    QVERIFY(call.open(*m_Scenario, file, QSize(480, 320)));
    // Views that declare a uiData property get the data here; the others use what show() has put
    // into their context.
    if (call.root->property("uiData").isValid())
        call.root->setProperty("uiData", QVariant::fromValue<QObject *>(call.uiData));
    if (!flag.isEmpty())
        call.root->setProperty(qPrintable(flag), true);
    // setProperty() returns true only for a declared property, so a misspelt pane name fails here
    // and does not quietly create a new one.
    QVERIFY(call.uiData->setProperty(qPrintable(pane), true));
    QTest::mouseClick(call.view.get(), Qt::LeftButton, Qt::NoModifier, QPoint(240, 300));
    if (closes) {
        QTRY_VERIFY(!call.uiData->property(qPrintable(pane)).toBool());
    } else {
        // The click is handled at once: nothing is left to wait for.
        QCoreApplication::processEvents();
        QVERIFY(call.uiData->property(qPrintable(pane)).toBool());
    }
    // After a closing click all three must be false, including the two that were never opened. In
    // the other row, just the pane opened above may still be true.
    for (const char *other : {"addParticipantsVisible", "callTransferVisible", "callParkVisible"})
        QCOMPARE(call.uiData->property(other).toBool(), !closes && pane == QLatin1String(other));
}

// The attended-transfer actions act on the number the user typed: its call
// is dialled to that number.
void tst_CallViews::attendedCallDialsTheTypedNumber()
{
    CallView call;
    QVERIFY(call.open(*m_Scenario, QStringLiteral("Call/CallControls.qml"), QSize(420, 40)));
    // The first call ends before the number is typed, so the action below starts from a session
    // without a running call.
    call.session->getCall()->close();
    QTRY_COMPARE(call.state(), CallBasePtr::NotInACall);
    call.uiData->setAttendedCallNumber(QStringLiteral("5550199"));
    // The attended call has its own action provider, apart from the one for the session's own
    // address; its Call action uses the number set just above.
    auto *provider
        = qobject_cast<Kelvo::Actions::Provider *>(call.uiData->getAttendedCallActionsProvider());
    QVERIFY(provider);
    Kelvo::Actions::Action *dial = provider->getActionById(Kelvo::Actions::Action::Call);
    QVERIFY(dial);
    // The transfer pane, a later view, enables the action it offers.
    dial->setEnabled(true);
    dial->trigger();
    QTRY_VERIFY(journaled(*m_Scenario, QStringLiteral("dial"),
                          {{QStringLiteral("to"), QStringLiteral("5550199")}}));
}

// Talking first to the person the call goes to: the second call's header
// shows "Complete Transfer" once that person answers; clicking it hands the
// first call over to the second (the server joins both peers), and both
// communications end with their tabs.
void tst_CallViews::completeTransferHandsTheFirstCallToTheSecond()
{
    // The case needs a real manager, because it is the manager that makes the UI data for each
    // session and removes it when the session ends. It is set up before the first call, so that it
    // sees both sessions arrive, and it is declared before second, so it outlives that view.
    Utils::CommunicationsWindowManager manager(
        nullptr, ServicesFixture::session()->contactsManager(), nullptr);
    QVERIFY(manager.Initialize(ServicesFixture::session(),
                               ServicesFixture::application()->getProvidersFactory()));
    QPointer<CommunicationSession> first = CallView::answeredCall(*m_Scenario, Peer);
    QVERIFY(first);
    QTRY_VERIFY(manager.getCommsUiDataForSession(first));
    Kelvo::Controllers::CommsSessionController *calls
        = ServicesFixture::session()->commsSessionController();
    // Created after the first call is up, so the first signal it records belongs to the second
    // call.
    QSignalSpy created(calls, &Kelvo::Controllers::CommsSessionController::sessionCreated);
    // The number has to be known before createSecondCall(), which takes no number itself.
    manager.getCommsUiDataForSession(first)->setAttendedCallNumber(OtherPeer);
    first->createSecondCall(true);
    QTRY_COMPARE(created.size(), 1);
    CallView second;
    second.session = created.first().first().value<CommunicationSession *>();
    QVERIFY(second.session && second.session->getCall());
    QTRY_VERIFY(manager.getCommsUiDataForSession(second.session));
    // Guarded pointers, so the end of the case can see that the manager has deleted both.
    // second.uiData is set before show(), which then shows the manager's data and makes none of
    // its own.
    QPointer<CommunicationSessionUiData> firstUi = manager.getCommsUiDataForSession(first);
    QPointer<CommunicationSessionUiData> secondUi = second.uiData
        = manager.getCommsUiDataForSession(second.session);
    QVERIFY(second.show(QStringLiteral("Header/CommunicationTopBar.qml"), QSize(600, 120)));
    QQuickItem *complete = second.item(QStringLiteral("completeTransferButton"));
    QVERIFY(complete);
    QVERIFY2(!complete->isVisible(), "the person called first has not answered yet");
    // Both ids are kept now, since the sessions and their calls are gone by the time the transfer
    // is looked up in the journal.
    const QString firstCall = first->getCall()->getCallId();
    const QString secondCall = second.session->getCall()->getCallId();
    // Names the second call explicitly, as two calls are open on the server.
    m_Scenario->callAnswered(secondCall);
    QTRY_VERIFY(complete->isVisible());
    QVERIFY(secondUi->isCallTransferButtonVisible());
    QVERIFY2(secondUi->getTitle().startsWith(QStringLiteral("Transfer Call: ")),
             qPrintable(secondUi->getTitle()));
    second.screenshot(QStringLiteral("complete_transfer"));
    second.click(QStringLiteral("completeTransferButton"));
    QTRY_VERIFY(
        journaled(*m_Scenario, QStringLiteral("transferCall"),
                  {{QStringLiteral("callId"), firstCall}, {QStringLiteral("with"), secondCall}}));
    // The sessions and their UI data must really be deleted, not merely closed: the guarded
    // pointers turn null only on deletion.
    QTRY_VERIFY(!first && !second.session);
    QTRY_VERIFY(!firstUi && !secondUi);
    QVERIFY(manager.getAllCommsUiData().isEmpty());
    second.root.reset();
}

// The person the add-participant panel calls is merged into the call by the
// merge button, shown only while both calls are connected.
void tst_CallViews::mergeButtonJoinsThePersonCalledToAdd()
{
    CallView call;
    QVERIFY(call.open(*m_Scenario, QStringLiteral("Call/CallControls.qml"), QSize(420, 40)));
    Kelvo::Controllers::CommsSessionController *calls
        = ServicesFixture::session()->commsSessionController();
    // The sessions are counted before the invitation. One more than that means the new call's
    // session is there, and it is taken as the last in the list.
    const int before = calls->sessions().size();
    call.uiData->addParticipant(OtherPeer, -1);
    QTRY_COMPARE(calls->sessions().size(), before + 1);
    QPointer<CommunicationSession> added = calls->sessions().last();
    QTRY_VERIFY(added->getCall());
    // Kept for the journal check after the merge, when the added session no longer exists.
    const QString addedCall = added->getCall()->getCallId();
    // conferenceFor carries the id of the running call, which marks this dial as made to add
    // someone and not as an independent call.
    QVERIFY(journaled(*m_Scenario, QStringLiteral("dial"),
                      {{QStringLiteral("to"), OtherPeer},
                       {QStringLiteral("conferenceFor"), call.session->getCall()->getCallId()}}));
    QQuickItem *merge = call.item(QStringLiteral("mergeButton"));
    QVERIFY(merge);
    // Lets pending events run first. Without this, the check that the button is hidden could pass
    // merely because the view had not yet been updated.
    QVERIFY(settleEvents());
    QVERIFY2(!merge->isVisible(), "the person to add is not connected yet");
    m_Scenario->callAnswered(addedCall);
    QTRY_VERIFY(merge->isVisible());
    QCOMPARE(merge->property("description").toString(), QStringLiteral("Merge Calls"));
    call.screenshot(QStringLiteral("call_controls_merge"));
    call.click(QStringLiteral("mergeButton"));
    QTRY_VERIFY(journaled(*m_Scenario, QStringLiteral("addToConference"),
                          {{QStringLiteral("callId"), call.session->getCall()->getCallId()},
                           {QStringLiteral("with"), addedCall}}));
    // The separate session to the added person ends with the merge. The call that stays then
    // counts 3 participants: the user and the two peers.
    QTRY_VERIFY(!added);
    QTRY_COMPARE(call.session->getParticipants()->count(), 3);
    QVERIFY(!merge->isVisible());
}

// Asking again for the transfer entries replaces the ones made before; "New"
// (the window's own action) follows them each time.
void tst_CallViews::transferEntriesDoNotPileUp()
{
    CallView call;
    QVERIFY(call.open(*m_Scenario, QStringLiteral("Call/CallControls.qml"), QSize(420, 40)));
    // The first call is still active, so answering this one needs the confirmation.
    QPointer<CommunicationSession> other = CallView::answeredCall(*m_Scenario, OtherPeer, true);
    QVERIFY(other);
    const int transfer = Utils::Actions::CommunicationsWindowMenuActions::ActionTransferCall;
    // Guarded pointers to the first set of entries, to see below which of them are deleted when
    // the menu is asked for again.
    QList<QPointer<QObject>> first;
    for (QObject *entry : call.uiData->getCallSubMenu(transfer))
        first.append(entry);
    // One entry for the other call and one "New": 1 + 1 = 2. The call the menu belongs to is not
    // offered as its own target.
    QCOMPARE(first.size(), 2);
    QCOMPARE(first.first()->property("text").toString(), QStringLiteral("Maja Lind"));
    QCOMPARE(first.last()->property("text").toString(), QStringLiteral("New"));
    // Five more requests must still give 2 entries each; entries that piled up would make the list
    // grow.
    for (int ask = 0; ask < 5; ++ask)
        QCOMPARE(call.uiData->getCallSubMenu(transfer).size(), 2);
    // The entry for the other call was made afresh and its old object deleted, while "New" is
    // still the same object. A caller must therefore not keep the entries of an earlier request.
    QVERIFY(first.first().isNull());
    QVERIFY(!first.last().isNull());
    // No CallView owns this call, so it is closed here; the first one is closed by its view's
    // destructor.
    other->getCall()->close();
}

// The transfer and conference rows each keep their own entries: asking for
// the one leaves the other's alive and named, as the menu shows them side by
// side.
void tst_CallViews::transferAndConferenceEntriesLiveSideBySide()
{
    CallView call;
    QVERIFY(call.open(*m_Scenario, QStringLiteral("Call/CallControls.qml"), QSize(420, 40)));
    QPointer<CommunicationSession> other = CallView::answeredCall(*m_Scenario, OtherPeer, true);
    QVERIFY(other);
    using Actions = Utils::Actions::CommunicationsWindowMenuActions;
    // Guarded, so an entry deleted by the second request shows up as null and is not read after
    // its deletion.
    QList<QPointer<QObject>> transfer;
    for (QObject *entry : call.uiData->getCallSubMenu(Actions::ActionTransferCall))
        transfer.append(entry);
    QCOMPARE(transfer.size(), 2);
    // Asks for the other submenu in between. If both shared one list of entries, this request
    // would delete the transfer entries checked next.
    QVERIFY(!call.uiData->getCallSubMenu(Actions::ActionAddParticipants).isEmpty());
    QVERIFY(!transfer.first().isNull());
    QCOMPARE(transfer.first()->property("text").toString(), QStringLiteral("Maja Lind"));
    other->getCall()->close();
}

// A My Room meeting on the live-meeting service calls over its own SIP
// connection: its call and video call rows are usable only while that
// connection is up, whatever the session itself allows.
void tst_CallViews::meetingCallFollowsItsOwnConnection()
{
    using Kelvo::Actions::Action;
    using Kelvo::Sessions::SubSession;
    // Owns both sessions and both sets of UI data. Declared first, it is destroyed after the
    // connection below.
    QObject owner;
    // Filled in by hand: this case rings no call and works on sessions that the controller does
    // not know.
    CommunicationSession::Info info;
    info.sessionId = QStringLiteral("meeting-check");
    info.address = QStringLiteral("kim.olsen@myroom.orvik.example");
    info.myRoom = true;
    info.liveMeeting = true;
    auto *meeting
        = new Kelvo::Controllers::UCaaSMyRoomCommunicationSession(info, nullptr, nullptr, &owner);
    auto *uiData = new CommunicationSessionUiData(
        meeting, ServicesFixture::application()->getProvidersFactory(), ServicesFixture::session(),
        nullptr, &owner);
    auto *provider = qobject_cast<Kelvo::Actions::Provider *>(uiData->getActionsProvider());
    QVERIFY(provider);
    Action *call = provider->getActionById(Action::Call);
    Action *video = provider->getActionById(Action::VideoCall);
    QVERIFY(call && video);
    // True only when both actions are enabled. Its negation would also hold with just one of them
    // off, so the stricter checks below test each action separately.
    const auto usable = [call, video] { return call->isEnabled() && video->isEnabled(); };
    QVERIFY(!call->isEnabled() && !video->isEnabled()); // no connection yet

    // Under the session manager, which reaches the server.
    std::unique_ptr<SubSession> connection(new SubSession(
        SubSession::LMSip, QStringLiteral("lm.orvik.example"), true, ServicesFixture::session()));
    SubSession *sip = connection.get();
    meeting->setLmSipSession(sip);
    // Being attached is not enough: the connection has not been started yet, so the actions stay
    // off.
    QVERIFY(!usable());
    sip->start();
    QTRY_COMPARE(sip->getState(), SubSession::Connected);
    QVERIFY(usable());
    // Losing the connection and getting it back must switch the actions at once, in both
    // directions; these checks do not wait.
    sip->setConnectionLost(true);
    QVERIFY(!call->isEnabled() && !video->isEnabled());
    sip->setConnectionLost(false);
    QVERIFY(usable());
    // Detaching disables the actions again even though the connection itself is still up. It also
    // means the meeting no longer refers to the connection when that is deleted at the end.
    meeting->setLmSipSession(nullptr);
    QVERIFY(!call->isEnabled() && !video->isEnabled());

    // An ordinary session's call rows know nothing of that connection.
    info.sessionId = QStringLiteral("plain-check");
    // The same info is reused with a new id and without liveMeeting; myRoom stays true. That
    // leaves the live-meeting setting and the session's class as the differences from the meeting
    // above.
    info.liveMeeting = false;
    auto *plain = new CommunicationSession(info, nullptr, &owner);
    auto *plainUi = new CommunicationSessionUiData(
        plain, ServicesFixture::application()->getProvidersFactory(), ServicesFixture::session(),
        nullptr, &owner);
    auto *plainProvider = qobject_cast<Kelvo::Actions::Provider *>(plainUi->getActionsProvider());
    QVERIFY(plainProvider && plainProvider->getActionById(Action::Call));
    // Enabled with no connection ever attached, the very state in which the meeting's actions were
    // off.
    QVERIFY(plainProvider->getActionById(Action::Call)->isEnabled());
}

// Supplies the program's entry point for this test class. The include after it brings in the moc
// code of ViewWindow and tst_CallViews: both are declared in a source file and not in a header,
// and without it their signals, slots and properties would not link.
PELLAM_SERVICES_TEST_MAIN(tst_CallViews)

#include "tst_call_views.moc"
