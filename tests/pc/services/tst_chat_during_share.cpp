// A chat message while the user shares a screen: the window is not drawn
// attention to over what the others see, but once the share is over (one
// alert); the sound is still asked for. Without a share the user is alerted
// at once.
#include "event_settle.h"
#include "services_fixture.h"

#include "Utils/Communications/communication_session_ui_data.h"
#include "Utils/Communications/shared_screen_overlap.h"
#include "Utils/Windows/communications_window_manager.h"

#include <kelvo/controllers/comms_session_controller.h>
#include <kelvo/controllers/communication_session.h>
#include <kelvo/models/chat_model.h>
#include <kelvo/sessions/session_manager_base.h>
#include <kelvo/webcollab/webcollab_controller_new.h>
#include <kelvo/webcollab/webcollab_new.h>

#include <QtTest/QSignalSpy>

#include <memory>

using Kelvo::Webcollab::WebcollabNew;

// Plays a chat from a simulated contact through a CommunicationsWindowManager and counts the
// signals that the chat's UI data emits. openChat has to come first, because the spies watch the
// object it returns. setShare then acts on two sides, the WebcollabNew object in m_Share and the
// share report dispatched through the scenario, and waits until the controller agrees. New
// messages are awaited by row count before signals are counted, so a count of zero means the
// message arrived without them.
class tst_ChatDuringShare : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void messageWaitsForTheShareToEnd();

private:
    // The user's own share of the first display, as the server reports it.
    void setShare(bool active);
    Utils::CommunicationSessionUiData *openChat();
    int messages(const Utils::CommunicationSessionUiData *uiData) const;

    // Destroyed in reverse order of declaration: m_Share first, the scenario last.
    std::unique_ptr<Kelvo::Sim::Scenario> m_Scenario;
    std::unique_ptr<Utils::CommunicationsWindowManager> m_Manager;
    std::unique_ptr<WebcollabNew> m_Share;
};

void tst_ChatDuringShare::initTestCase()
{
    m_Scenario
        = std::make_unique<Kelvo::Sim::Scenario>(*ServicesFixture::application()->getClient());
    QVERIFY(ServicesFixture::signIn(
        *m_Scenario, {{146, true}, {372, true}},
        {QJsonObject{{QStringLiteral("id"), QStringLiteral("lars.berg")},
                     {QStringLiteral("firstName"), QStringLiteral("Lars")},
                     {QStringLiteral("lastName"), QStringLiteral("Berg")},
                     {QStringLiteral("email"), QStringLiteral("lars.berg@test.example")}}}));
    m_Manager = std::make_unique<Utils::CommunicationsWindowManager>(
        nullptr, ServicesFixture::session()->contactsManager(), nullptr,
        ServicesFixture::application()->getServices());
    QVERIFY(m_Manager->Initialize(ServicesFixture::session(),
                                  ServicesFixture::application()->getProvidersFactory()));
}

void tst_ChatDuringShare::cleanup()
{
    // Comes before the reset, so that a share still held after a failed check is moved to Ready
    // while its object exists.
    setShare(false);
    m_Share.reset();
    ServicesFixture::session()->commsSessionController()->closeAllSessions();
    // Runs pending deleteLater calls now, instead of leaving them to the next event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void tst_ChatDuringShare::setShare(bool active)
{
    Kelvo::Webcollab::WebcollabControllerNew *controller
        = ServicesFixture::session()->webcollabController();
    if (active && !m_Share) {
        m_Share = std::make_unique<WebcollabNew>(QStringLiteral("{share}"),
                                                 QStringLiteral("ann@test.example"), true);
        m_Share->setDefaultScraper();
        m_Share->setState(WebcollabNew::Sharing);
        // The controller gets a bare pointer; m_Share stays the owner.
        controller->addWebcollab(m_Share.get());
    }
    if (m_Share && !active)
        m_Share->setState(WebcollabNew::Ready);
    // Nothing is dispatched when the controller already agrees. In cleanup after a full run the
    // share is over, so false equals false and it returns here.
    if (controller->isShareOngoing() == active)
        return;
    QVERIFY(m_Scenario->dispatch({{QStringLiteral("kind"), QStringLiteral("shareState")},
                                  {QStringLiteral("active"), active}}));
    QTRY_COMPARE(controller->isShareOngoing(), active);
}

// Lars writes; his chat is shown in a tab.
Utils::CommunicationSessionUiData *tst_ChatDuringShare::openChat()
{
    m_Scenario->chatMessage(QStringLiteral("lars.berg"), QStringLiteral("Hi"));
    // QVERIFY does not fit here, as it returns without a value; a timeout gives nullptr instead,
    // which the caller has to check.
    if (!QTest::qWaitFor([this] { return !m_Manager->getAllCommsUiData().isEmpty(); }))
        return nullptr;
    Utils::CommunicationSessionUiData *uiData = m_Manager->getAllCommsUiData().first();
    uiData->setUiShowMode(Utils::CommsUIDefs::ShownInTab);
    return uiData;
}

int tst_ChatDuringShare::messages(const Utils::CommunicationSessionUiData *uiData) const
{
    const Kelvo::Models::ChatModel *chat = uiData->getSession()->getChatModel();
    // A missing chat model counts as zero messages, so QTRY_COMPARE can keep polling until there
    // is one.
    return chat ? chat->rowCount() : 0;
}

void tst_ChatDuringShare::messageWaitsForTheShareToEnd()
{
    Utils::CommunicationSessionUiData *uiData = openChat();
    QVERIFY(uiData);
    // The first message has to be in before the spies exist, so that the counts below start with
    // the second one.
    QTRY_COMPARE(messages(uiData), 1);
    QSignalSpy alerted(uiData, &Utils::CommunicationSessionUiData::alertUser);
    QSignalSpy windowAlerted(uiData, &Utils::CommunicationSessionUiData::alertWindow);
    QSignalSpy sound(uiData, &Utils::CommunicationSessionUiData::playIncomingMessageSound);

    setShare(true);
    // Pins the precondition: 2 with the share running, against 0 further down once m_Share is
    // gone.
    QCOMPARE(Utils::getSharedScreenOverlap(uiData->getSessionManager()), 2);
    m_Scenario->chatMessage(QStringLiteral("lars.berg"), QStringLiteral("During the share"));
    QTRY_COMPARE(messages(uiData), 2);
    QCOMPARE(alerted.size(), 0);
    QCOMPARE(windowAlerted.size(), 0);
    QCOMPARE(sound.size(), 1);

    // The share ends: one alert of the window, and no more for later shares.
    setShare(false);
    QTRY_COMPARE(windowAlerted.size(), 1);
    QCOMPARE(windowAlerted.first().first().toInt(), 0);
    setShare(true);
    setShare(false);
    // QTRY_COMPARE would pass at once here, as the count is already 1; the events have to run
    // first for a second alert to show up.
    QVERIFY(settleEvents());
    QCOMPARE(windowAlerted.size(), 1);

    // Without a share the user is alerted at once.
    m_Share.reset();
    QCOMPARE(Utils::getSharedScreenOverlap(uiData->getSessionManager()), 0);
    m_Scenario->chatMessage(QStringLiteral("lars.berg"), QStringLiteral("After it"));
    QTRY_COMPARE(messages(uiData), 3);
    QCOMPARE(alerted.size(), 1);
    QCOMPARE(alerted.first().first().toInt(), 1);
    // The spy was never cleared: one sound from the message during the share, one from this
    // message.
    QCOMPARE(sound.size(), 2);
}

PELLAM_SERVICES_TEST_MAIN(tst_ChatDuringShare)
#include "tst_chat_during_share.moc"
