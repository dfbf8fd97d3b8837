#include "Models/communications_model.h"
#include "Models/tabbed_communications_model.h"
#include "Utils/communication_session_ui_data.h"
#include "Utils/communications_window_manager.h"

#include <kelvo/controllers/comms_session_controller.h>
#include <kelvo/controllers/communication_session.h>
#include <kelvo/media_engine/call_base_ptr.h>
#include <kelvo/sessions/session_manager_base.h>
#include <kelvo/setting/settings.h>
#include <kelvo/webcollab/webcollab_new.h>

#include <QtCore/QPointer>
#include <QtTest/QTest>

#include <memory>

using Kelvo::Controllers::CommunicationSession;
using Kelvo::MediaEngine::CallBasePtr;
using Kelvo::Sessions::SessionManagerBase;
using Kelvo::Setting::SettingKey;
using Kelvo::Setting::Settings;
using Kelvo::Webcollab::WebcollabNew;
using Utils::CommunicationSessionUiData;
using Utils::CommunicationsWindowManager;

namespace {

const QString s_User = QStringLiteral("ann@test.example");
// No call part at all.
constexpr int kNoCall = -1;
constexpr int kNoShare = -1;

CommunicationSession *newSession(const QString &id, bool owner = true)
{
    CommunicationSession::Info info;
    info.sessionId = id;
    info.address = QStringLiteral("bob@test.example");
    info.owner = owner;
    return new CommunicationSession(info, nullptr);
}

CommunicationSessionUiData *uiDataAt(const Models::CommunicationsModel &model, int row)
{
    return qobject_cast<CommunicationSessionUiData *>(
        model.index(row)
            .data(Models::CommunicationsModel::CommsSessionUiDataRole)
            .value<QObject *>());
}

} // namespace

class tst_CommunicationsWindowManager : public QObject
{
    Q_OBJECT

private slots:
    void initializeNeedsASession();
    void everySessionHasItsUiDataWhileItLives();
    void tabsOfMissingSubsystemsAreNotOpened();
    void canCloseWithoutConfirmation_data();
    void canCloseWithoutConfirmation();
};

void tst_CommunicationsWindowManager::initializeNeedsASession()
{
    CommunicationsWindowManager manager(nullptr, nullptr, nullptr);
    QVERIFY(!manager.Initialize(nullptr, nullptr));
    SessionManagerBase session(s_User, nullptr);
    QVERIFY(manager.Initialize(&session, nullptr));
}

void tst_CommunicationsWindowManager::everySessionHasItsUiDataWhileItLives()
{
    SessionManagerBase session(s_User, nullptr);
    CommunicationsWindowManager manager(nullptr, session.contactsManager(), nullptr);
    QVERIFY(manager.Initialize(&session, nullptr));
    QVERIFY(manager.getAllCommsUiData().isEmpty());

    CommunicationSession *first = newSession(QStringLiteral("1"));
    CommunicationSession *second = newSession(QStringLiteral("2"));
    emit session.commsSessionController()->sessionCreated(first);
    emit session.commsSessionController()->sessionCreated(second);
    QCOMPARE(manager.getAllCommsUiData().size(), 2);
    QPointer<CommunicationSessionUiData> firstUi = manager.getCommsUiDataForSession(first);
    QVERIFY(firstUi);
    QCOMPARE(firstUi->getSession(), first);
    QCOMPARE(manager.getCommsUiDataForSession(second)->getSession(), second);
    // Every session in creation order; none is shown as a tab yet.
    const Models::CommunicationsModel *all = manager.getCommunicationsModel();
    QCOMPARE(all->rowCount(), 2);
    QCOMPARE(uiDataAt(*all, 0), firstUi.data());
    QCOMPARE(uiDataAt(*all, 1), manager.getCommsUiDataForSession(second));
    QCOMPARE(manager.getTabbedCommunicationsModel()->rowCount(), 0);

    delete first;
    QVERIFY(!firstUi);
    QCOMPARE(manager.getAllCommsUiData(),
             QList<CommunicationSessionUiData *>{manager.getCommsUiDataForSession(second)});
    QCOMPARE(all->rowCount(), 1);
    QCOMPARE(uiDataAt(*all, 0), manager.getCommsUiDataForSession(second));
    delete second;
    QVERIFY(manager.getAllCommsUiData().isEmpty());
    QCOMPARE(all->rowCount(), 0);
}

// The subsystems behind new-communication and web tabs are not there: no
// tab is reported as opened.
void tst_CommunicationsWindowManager::tabsOfMissingSubsystemsAreNotOpened()
{
    CommunicationsWindowManager manager(nullptr, nullptr, nullptr);
    QVERIFY(!manager.createUiDataForCreationUi(Models::CreationUiModes::NewChat));
    QVERIFY(!manager.openTabWebView(QStringLiteral("https://example.test/")));
    QCOMPARE(manager.getTabbedCommunicationsModel()->rowCount(), 0);
    QCOMPARE(manager.getCommunicationsModel()->parent(), &manager);
    QCOMPARE(manager.getTabbedCommunicationsModel()->parent(), &manager);
}

void tst_CommunicationsWindowManager::canCloseWithoutConfirmation_data()
{
    QTest::addColumn<bool>("askBeforeEnding");
    QTest::addColumn<bool>("group");
    QTest::addColumn<bool>("owner");
    QTest::addColumn<int>("callType");
    QTest::addColumn<int>("shareState");
    QTest::addColumn<bool>("floorHolder");
    QTest::addColumn<bool>("expected");

    const int audio = CallBasePtr::Audio;
    QTest::newRow("question switched off")
        << false << false << true << audio << kNoShare << false << true;
    QTest::newRow("no call") << true << false << true << kNoCall << kNoShare << false << true;
    QTest::newRow("audio call") << true << false << true << audio << kNoShare << false << false;
    QTest::newRow("video call") << true << false << true << int(CallBasePtr::Video) << kNoShare
                                << false << false;
    QTest::newRow("server-controlled call")
        << true << false << true << int(CallBasePtr::Jask) << kNoShare << false << true;
    QTest::newRow("server-controlled conference")
        << true << false << true << int(CallBasePtr::JaskConference) << kNoShare << false << true;
    QTest::newRow("own group, idle")
        << true << true << true << kNoCall << kNoShare << false << true;
    QTest::newRow("own group, call") << true << true << true << audio << kNoShare << false << false;
    QTest::newRow("own group, server-controlled call")
        << true << true << true << int(CallBasePtr::Jask) << kNoShare << false << false;
    QTest::newRow("own group, sharing")
        << true << true << true << kNoCall << int(WebcollabNew::Sharing) << false << false;
    QTest::newRow("own group, failed share")
        << true << true << true << kNoCall << int(WebcollabNew::Error) << false << true;
    QTest::newRow("own group, joined as floor holder")
        << true << true << true << kNoCall << int(WebcollabNew::Joined) << true << true;
    QTest::newRow("own group, joined, someone else shares")
        << true << true << true << kNoCall << int(WebcollabNew::Joined) << false << false;
    QTest::newRow("others' group, sharing")
        << true << true << false << kNoCall << int(WebcollabNew::Sharing) << false << true;
    QTest::newRow("others' group, call")
        << true << true << false << audio << kNoShare << false << false;
}

void tst_CommunicationsWindowManager::canCloseWithoutConfirmation()
{
    QFETCH(bool, askBeforeEnding);
    QFETCH(bool, group);
    QFETCH(bool, owner);
    QFETCH(int, callType);
    QFETCH(int, shareState);
    QFETCH(bool, floorHolder);
    QFETCH(bool, expected);

    Settings(SettingKey::UserType, s_User)
        .setValue(SettingKey::ConfirmEndingCommunications, askBeforeEnding);
    SessionManagerBase sessionManager(s_User, nullptr);
    std::unique_ptr<CommunicationSession> session(newSession(QStringLiteral("7"), owner));
    session->setGroup(group);
    if (callType != kNoCall) {
        CallBasePtr::Info info;
        info.callId = QStringLiteral("call-7");
        info.type = CallBasePtr::CallType(callType);
        auto *call = new CallBasePtr(info);
        session->setCall(call);
        call->setCallState(CallBasePtr::InACall);
    }
    if (shareState != kNoShare) {
        const QString ownJid = QStringLiteral("ann@chat.test.example");
        auto *share = new WebcollabNew(QStringLiteral("share-7"), ownJid, owner);
        share->setState(WebcollabNew::State(shareState));
        if (floorHolder)
            share->setFloorHolder(ownJid);
        session->setWebCollab(share);
    }
    CommunicationSessionUiData uiData(session.get(), nullptr, &sessionManager, nullptr, nullptr);
    QCOMPARE(uiData.canCloseWithoutConfirmation(), expected);
}

QTEST_MAIN(tst_CommunicationsWindowManager)
#include "tst_communications_window_manager.moc"
