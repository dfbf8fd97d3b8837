// The medium a communication shows by default: the rule itself over every
// fact that decides it, and the session's UI data answering the view with
// the session's own live-meeting fact.
#include "Utils/Communications/communication_session_ui_data.h"
#include "Utils/Communications/session_medium_rule.h"

#include <kelvo/configuration/config.h>
#include <kelvo/controllers/communication_session.h>
#include <kelvo/sessions/session_manager_base.h>
#include <kelvo/setting/settings.h>

#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>

#include <memory>

using Utils::CommsUIDefs;
using Utils::Communications::SessionMediumRule;

// Needed for the enum to serve as a data column and be read back with QFETCH. It stands at global
// scope, ahead of the first use of the type in a template.
Q_DECLARE_METATYPE(Utils::CommsUIDefs::CommsUIState)

class tst_SessionMediumRule : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void firstRuleThatHoldsWins_data();
    void firstRuleThatHoldsWins();
    void uiDataAddsTheSessionsMeetingFact_data();
    void uiDataAddsTheSessionsMeetingFact();

private:
    QTemporaryDir m_Dir;
};

// The paths are set before any test makes a session manager or a configuration.
void tst_SessionMediumRule::initTestCase()
{
    Kelvo::Setting::Settings::setPath(Kelvo::Setting::SettingKey::ApplicationType, m_Dir.path());
    Kelvo::Setting::Settings::setPath(Kelvo::Setting::SettingKey::UserType, m_Dir.path());
}

// Taken together the rows fix this order: a viewed share, then video with a frame, then the chat
// of a live meeting, then video without a frame, then a chat, then nothing. A new rule needs a row
// for each neighbour it could be confused with.
void tst_SessionMediumRule::firstRuleThatHoldsWins_data()
{
    QTest::addColumn<bool>("share");
    QTest::addColumn<bool>("video");
    QTest::addColumn<bool>("frame");
    QTest::addColumn<bool>("meeting");
    QTest::addColumn<bool>("chat");
    QTest::addColumn<CommsUIDefs::CommsUIState>("state");

    QTest::newRow("nothing") << false << false << false << false << false << CommsUIDefs::CommsNone;
    QTest::newRow("chat") << false << false << false << false << true << CommsUIDefs::CommsChat;
    QTest::newRow("video before its first frame")
        << false << true << false << false << false << CommsUIDefs::CommsLocalVideo;
    QTest::newRow("video with a chat")
        << false << true << false << false << true << CommsUIDefs::CommsLocalVideo;
    // This row and the next differ in the chat alone: a meeting puts the chat before local video,
    // but without a chat there is nothing to put first.
    QTest::newRow("meeting video with a chat shows the chat")
        << false << true << false << true << true << CommsUIDefs::CommsChat;
    QTest::newRow("meeting video without a chat")
        << false << true << false << true << false << CommsUIDefs::CommsLocalVideo;
    QTest::newRow("remote picture")
        << false << true << true << false << true << CommsUIDefs::CommsRemoteVideo;
    QTest::newRow("remote picture in a meeting with a chat")
        << false << true << true << true << true << CommsUIDefs::CommsRemoteVideo;
    // The frame matters just as an addition to video; alone it must not bring up the remote
    // picture.
    QTest::newRow("a frame without video counts for nothing")
        << false << false << true << false << false << CommsUIDefs::CommsNone;
    // With every fact true, each later rule could hold as well, so this row shows that the share
    // is asked first.
    QTest::newRow("viewed share over everything")
        << true << true << true << true << true << CommsUIDefs::CommsShare;
    QTest::newRow("viewed share alone")
        << true << false << false << false << false << CommsUIDefs::CommsShare;
}

void tst_SessionMediumRule::firstRuleThatHoldsWins()
{
    QFETCH(bool, share);
    QFETCH(bool, video);
    QFETCH(bool, frame);
    QFETCH(bool, meeting);
    QFETCH(bool, chat);
    QFETCH(CommsUIDefs::CommsUIState, state);
    // The facts are filled in by position and all are bool, so a swapped pair would still compile;
    // keep the order share, video, frame, meeting, chat.
    QCOMPARE(SessionMediumRule::defaultState({share, video, frame, meeting, chat}), state);
}

void tst_SessionMediumRule::uiDataAddsTheSessionsMeetingFact_data()
{
    // Both rows ask the same question of the view, video with a chat and no frame, and differ in
    // the session's meeting fact alone.
    QTest::addColumn<bool>("meeting");
    QTest::addColumn<CommsUIDefs::CommsUIState>("state");
    QTest::newRow("one-to-one video with a chat") << false << CommsUIDefs::CommsLocalVideo;
    QTest::newRow("live meeting video with a chat") << true << CommsUIDefs::CommsChat;
}

// As the communication's view asks: through the meta-object, by name.
void tst_SessionMediumRule::uiDataAddsTheSessionsMeetingFact()
{
    QFETCH(bool, meeting);
    QFETCH(CommsUIDefs::CommsUIState, state);
    Kelvo::Sessions::SessionManagerBase manager(QStringLiteral("ann@test.example"),
                                                new Kelvo::Configuration::Config({}));
    Kelvo::Controllers::CommunicationSession::Info info;
    info.sessionId = QStringLiteral("7");
    info.address = QStringLiteral("lars@test.example");
    // The call below passes four facts and leaves the meeting out, so the UI data has to take it
    // from the session.
    info.liveMeeting = meeting;
    Kelvo::Controllers::CommunicationSession session(info, nullptr);
    Utils::CommunicationSessionUiData uiData(&session, nullptr, &manager, nullptr, nullptr);
    // Neither row expects CommsNone, so an answer that was never written fails the compare.
    CommsUIDefs::CommsUIState answer = CommsUIDefs::CommsNone;
    // invokeMethod() returns false when no invokable method fits the name and argument types, so
    // renaming the method or changing its parameters shows up here and not at compile time.
    QVERIFY(QMetaObject::invokeMethod(
        &uiData, "defaultCommsUIState", Q_RETURN_ARG(Utils::CommsUIDefs::CommsUIState, answer),
        Q_ARG(bool, false), Q_ARG(bool, true), Q_ARG(bool, false), Q_ARG(bool, true)));
    QCOMPARE(answer, state);
}

QTEST_MAIN(tst_SessionMediumRule)
#include "tst_session_medium_rule.moc"
