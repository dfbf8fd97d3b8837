// The call views of a communication on a signed-in client, over a call the
// simulated server rings and connects: the call controls and the header,
// what their buttons ask of the server and what they show afterwards.
#include "services_fixture.h"

#include "Providers/branded_image_provider.h"
#include "Providers/factory.h"
#include "Providers/profile_picture_helper.h"
#include "Utils/Actions/communications_window_menu_actions.h"
#include "Utils/communication_session_ui_data.h"
#include "Utils/presence_helper.h"
#include "Utils/shared_qml_engine_helper.h"
#include "libqml/utils/style.h"

#include <kelvo/actions/action.h>
#include <kelvo/actions/provider.h>
#include <kelvo/controllers/comms_session_controller.h>
#include <kelvo/controllers/communication_session.h>
#include <kelvo/media_engine/call_base_ptr.h>

#include <QtCore/QDir>
#include <QtCore/QRegularExpression>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlContext>
#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickView>
#include <QtTest/QSignalSpy>

#include <memory>

using Kelvo::Controllers::CommunicationSession;
using Kelvo::MediaEngine::CallBasePtr;
using Utils::CommunicationSessionUiData;

namespace {

const QString Peer = QStringLiteral("lars.berg");
const QString OtherPeer = QStringLiteral("maja.lind");

// What the views read of their window.
class ViewWindow : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool isFullscreen READ isFullscreen CONSTANT)
    Q_PROPERTY(QString languageChangeProperty READ languageChangeProperty CONSTANT)

public:
    bool isFullscreen() const { return false; }
    QString languageChangeProperty() const { return QString(); }
};

// Server configuration: 102 call transfer, 114 audio calls, 120 video calls, 146 chat, 372 chat
// and presence service.
QMap<int, QVariant> configuration()
{
    return {{102, true}, {114, true}, {120, true}, {146, true}, {372, true}};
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
    return {person(Peer, QStringLiteral("Lars"), QStringLiteral("Berg"), QStringLiteral("5550101")),
            person(OtherPeer, QStringLiteral("Maja"), QStringLiteral("Lind"),
                   QStringLiteral("5550102"))};
}

// The peer is one of the user's contacts.
QJsonObject contacts()
{
    const QJsonObject group{{QStringLiteral("name"), QStringLiteral("Team")},
                            {QStringLiteral("members"), QJsonArray{Peer, OtherPeer}}};
    return {{QStringLiteral("contacts"),
             QJsonObject{{ServicesFixture::User,
                          QJsonObject{{QStringLiteral("groups"), QJsonArray{group}}}}}}};
}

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
    QObject owner;
    QPointer<CommunicationSession> session;
    CommunicationSessionUiData *uiData = nullptr;
    ViewWindow window;
    std::unique_ptr<QQuickView> view;
    std::unique_ptr<QQmlContext> context;
    std::unique_ptr<QQuickItem> root;

    // The session of an incoming call from that peer, once answered.
    // duringAnotherCall: the answer asks the user first ("Confirm Call"), who says Yes.
    static CommunicationSession *answeredCall(Kelvo::Sim::Scenario &scenario, const QString &from,
                                              bool duringAnotherCall = false)
    {
        Kelvo::Controllers::CommsSessionController *controller
            = ServicesFixture::session()->commsSessionController();
        QSignalSpy created(controller, &Kelvo::Controllers::CommsSessionController::sessionCreated);
        scenario.incomingCall(from);
        if (!QTest::qWaitFor([&created] { return !created.isEmpty(); }, 5000)) {
            qWarning("answeredCall: no session for the call");
            return nullptr;
        }
        auto *session = created.first().first().value<CommunicationSession *>();
        if (!session || !session->getCall())
            return nullptr;
        session->getCall()->accept();
        if (duringAnotherCall)
            session->getCall()->confirm();
        const bool answered = QTest::qWaitFor(
            [session] {
                return session->getCall()
                    && session->getCall()->getCallState() == CallBasePtr::InACall;
            },
            5000);
        if (!answered)
            qWarning("answeredCall: the call was not connected");
        return answered ? session : nullptr;
    }

    bool open(Kelvo::Sim::Scenario &scenario, const QString &file, const QSize &size)
    {
        session = answeredCall(scenario, Peer);
        if (!session)
            return false;
        uiData = new CommunicationSessionUiData(
            session, ServicesFixture::application()->getProvidersFactory(),
            ServicesFixture::session(), nullptr, &owner);
        // The program's engine: its image providers, style and helpers.
        view = std::make_unique<QQuickView>(Utils::SharedQmlEngineHelper::getSharedQmlEngine(),
                                            nullptr);
        context = std::make_unique<QQmlContext>(view->engine()->rootContext());
        context->setContextProperty(QStringLiteral("commsSessionUiData"), uiData);
        context->setContextProperty(QStringLiteral("rootWindow"), &window);
        // What the program's windows give their views.
        Providers::Factory *factory = ServicesFixture::application()->getProvidersFactory();
        context->setContextProperty(QStringLiteral("newNimbraStyle"), QML::Style::instance());
        context->setContextProperty(QStringLiteral("brandedImgs"),
                                    Providers::BrandedImageProvider::instance());
        context->setContextProperty(QStringLiteral("presenceHelper"), factory->getPresenceHelper());
        context->setContextProperty(QStringLiteral("profilePictureHelper"),
                                    factory->getProfilePictureHelper());
        view->resize(size);
        QQmlComponent component(view->engine(),
                                QUrl(QStringLiteral("qrc:/windows/CommunicationsWindow/") + file));
        root.reset(qobject_cast<QQuickItem *>(component.create(context.get())));
        if (!root) {
            qWarning("%s", qPrintable(component.errorString()));
            return false;
        }
        root->setParentItem(view->contentItem());
        root->setSize(size);
        root.get()->setProperty("session", QVariant::fromValue<QObject *>(session));
        if (root.get()->property("commsSessionUiHelper").isValid())
            root.get()->setProperty("commsSessionUiHelper",
                                    QVariant::fromValue(uiData->getCommsSessionUiHelper()));
        view->show();
        return QTest::qWaitForWindowExposed(view.get());
    }

    ~CallView()
    {
        root.reset();
        context.reset();
        view.reset();
        if (session && session->getCall())
            session->getCall()->close();
    }

    CallBasePtr::CallState state() const
    {
        return session && session->getCall() ? session->getCall()->getCallState()
                                             : CallBasePtr::NotInACall;
    }

    // Through the visual tree: a Repeater's items are no QObject children of the view.
    QQuickItem *item(const QString &name) const { return find(root.get(), name); }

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

    void click(const QString &name) const
    {
        QQuickItem *button = item(name);
        QVERIFY2(button, qPrintable(name));
        const QPointF centre
            = button->mapToScene(QPointF(button->width() / 2, button->height() / 2));
        QTest::mouseClick(view.get(), Qt::LeftButton, Qt::NoModifier, centre.toPoint());
    }

    void screenshot(const QString &name) const
    {
        QDir().mkpath(QStringLiteral(PELLAM_SCREENSHOT_DIR));
        view->grabWindow().save(QStringLiteral(PELLAM_SCREENSHOT_DIR "/") + name + ".png");
    }
};

} // namespace

class tst_CallViews : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void activeCallShowsItsControls();
    void buttonsActOnTheCall_data();
    void buttonsActOnTheCall();
    void hangUpEndsTheCall();
    void headerShowsThePeerAndTheToolbar();
    void paneTriggersShowOnePane_data();
    void paneTriggersShowOnePane();
    void transferEntriesDoNotPileUp();
    // Last: the number it dials stays ringing on the server.
    void attendedCallDialsTheTypedNumber();

private:
    std::unique_ptr<Kelvo::Sim::Scenario> m_Scenario;
};

void tst_CallViews::initTestCase()
{
    m_Scenario
        = std::make_unique<Kelvo::Sim::Scenario>(*ServicesFixture::application()->getClient());
    QVERIFY(ServicesFixture::signIn(*m_Scenario, configuration(), peers(), contacts()));
}

// Each case starts without communications.
void tst_CallViews::init()
{
    m_Scenario->setLatency(0);
    Kelvo::Controllers::CommsSessionController *controller
        = ServicesFixture::session()->commsSessionController();
    for (CommunicationSession *session : controller->commsList()) {
        if (session->getCall())
            session->getCall()->close();
    }
    QTRY_VERIFY(controller->activeCallSession() == nullptr);
    controller->closeAllSessions();
    QTRY_VERIFY(controller->commsList().isEmpty());
    m_Scenario->clearJournal();
}

// The strip of a connected call: hang up, hold and mute with their
// descriptions, and the running timer.
void tst_CallViews::activeCallShowsItsControls()
{
    CallView call;
    QVERIFY(call.open(*m_Scenario, QStringLiteral("Call/CallControls.qml"), QSize(420, 40)));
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
    QVERIFY(!call.item(QStringLiteral("pullCommsSessionCallButton"))->isVisible());
    QVERIFY(!call.item(QStringLiteral("advancedCallFeaturesMenuButton"))->isVisible());
    QTRY_VERIFY(QRegularExpression(QStringLiteral("^\\d+:\\d\\d$"))
                    .match(call.item(QStringLiteral("callInfoText"))->property("text").toString())
                    .hasMatch());
    call.screenshot(QStringLiteral("call_controls_active"));
}

// Each button's click reaches the server for the call, and the strip shows
// the new state.
void tst_CallViews::buttonsActOnTheCall_data()
{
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
    args.insert(callKey, call.session->getCall()->getCallId());
    QQuickItem *item = call.item(button);
    for (int click = 0; click < clicks; ++click) {
        // Each click waits for the server's answer to the one before.
        QTRY_VERIFY(item->isEnabled());
        call.click(button);
        QTRY_COMPARE(item->property("active").toBool(), click % 2 == 0);
    }
    QTRY_VERIFY(journaled(*m_Scenario, request, args));
    QTRY_COMPARE(item->property("active").toBool(), active);
    QVERIFY(item->property("description").toString().startsWith(description));
    QTRY_VERIFY(QRegularExpression(infoText)
                    .match(call.item(QStringLiteral("callInfoText"))->property("text").toString())
                    .hasMatch());
    call.screenshot(QStringLiteral("call_controls_")
                    + QString::fromLatin1(QTest::currentDataTag())
                          .replace(QStringLiteral(", "), QStringLiteral("_")));
}

void tst_CallViews::hangUpEndsTheCall()
{
    CallView call;
    QVERIFY(call.open(*m_Scenario, QStringLiteral("Call/CallControls.qml"), QSize(420, 40)));
    const QString callId = call.session->getCall()->getCallId();
    call.click(QStringLiteral("hangUpButton"));
    QTRY_VERIFY(
        journaled(*m_Scenario, QStringLiteral("hangUp"), {{QStringLiteral("callId"), callId}}));
    QTRY_COMPARE(call.state(), CallBasePtr::NotInACall);
}

// The header names the peer and shows the controls of the call and the
// video button of the toolbar; the call button waits for the call's end.
void tst_CallViews::headerShowsThePeerAndTheToolbar()
{
    CallView call;
    QVERIFY(
        call.open(*m_Scenario, QStringLiteral("Header/CommunicationTopBar.qml"), QSize(760, 42)));
    QTRY_COMPARE(call.item(QStringLiteral("headerTitle"))->property("text").toString(),
                 QStringLiteral("Lars Berg"));
    QVERIFY(call.item(QStringLiteral("hangUpButton"))->isVisible());
    QTRY_VERIFY(call.item(QStringLiteral("communicationButtonvideocall")));
    QQuickItem *video = call.item(QStringLiteral("communicationButtonvideocall"));
    QVERIFY(video->isVisible());
    QVERIFY(video->isEnabled());
    QQuickItem *callButton = call.item(QStringLiteral("communicationButtoncall"));
    QVERIFY(callButton && !callButton->isVisible());
    call.screenshot(QStringLiteral("communication_header_active"));
}

// Each window action opens its pane and closes the other two.
void tst_CallViews::paneTriggersShowOnePane_data()
{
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
    for (const QString &other : panes)
        call.uiData->setProperty(qPrintable(other), other != pane);
    QSignalSpy activate(call.uiData, &CommunicationSessionUiData::showAndActivateWindow);
    QVERIFY(QMetaObject::invokeMethod(call.uiData, qPrintable(trigger)));
    for (const QString &other : panes)
        QCOMPARE(call.uiData->property(qPrintable(other)).toBool(), other == pane);
    QCOMPARE(activate.count(), activates ? 1 : 0);
}

// The attended-transfer actions act on the number the user typed: its call
// is dialled to that number.
void tst_CallViews::attendedCallDialsTheTypedNumber()
{
    CallView call;
    QVERIFY(call.open(*m_Scenario, QStringLiteral("Call/CallControls.qml"), QSize(420, 40)));
    call.session->getCall()->close();
    QTRY_COMPARE(call.state(), CallBasePtr::NotInACall);
    call.uiData->setAttendedCallNumber(QStringLiteral("5550199"));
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

// Asking again for the transfer entries replaces the ones made before; "New"
// (the window's own action) follows them each time.
void tst_CallViews::transferEntriesDoNotPileUp()
{
    CallView call;
    QVERIFY(call.open(*m_Scenario, QStringLiteral("Call/CallControls.qml"), QSize(420, 40)));
    QPointer<CommunicationSession> other = CallView::answeredCall(*m_Scenario, OtherPeer, true);
    QVERIFY(other);
    const int transfer = Utils::Actions::CommunicationsWindowMenuActions::ActionTransferCall;
    QList<QPointer<QObject>> first;
    for (QObject *entry : call.uiData->getCallSubMenu(transfer))
        first.append(entry);
    QCOMPARE(first.size(), 2);
    QCOMPARE(first.first()->property("text").toString(), QStringLiteral("Maja Lind"));
    QCOMPARE(first.last()->property("text").toString(), QStringLiteral("New"));
    for (int ask = 0; ask < 5; ++ask)
        QCOMPARE(call.uiData->getCallSubMenu(transfer).size(), 2);
    QVERIFY(first.first().isNull());
    QVERIFY(!first.last().isNull());
    other->getCall()->close();
}

PELLAM_SERVICES_TEST_MAIN(tst_CallViews)

#include "tst_call_views.moc"
