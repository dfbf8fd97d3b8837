/*
 * Supplies the JSON world, the fixture started on it and the receivers that record what the
 * library reports. A test keeps a ServerTestFolder, calls prepareSettings() and then
 * clearForCase() before it builds a Fixture on path(), because KelvoFixture opens its credentials
 * files in that folder while it is constructed. After signing in, the catchers collect tokens and
 * sessions, and the scenario's journal tells what the server has done. The helpers sit in an
 * unnamed namespace, so each source file that includes them has its own copy.
 */
#pragma once

// What the tests of the simulated server's domains share: the small company
// they sign in to, their temporary folder, and catchers of what the library
// reports.
#include "kelvo_fixture.h"

#include <kelvo/client.h>
#include <kelvo/configuration/config.h>
#include <kelvo/contacts/contacts.h>
#include <kelvo/contacts/i_contact.h>
#include <kelvo/contacts/i_group.h>
#include <kelvo/controllers/comms_session_controller.h>
#include <kelvo/controllers/communication_session.h>
#include <kelvo/controllers/search/search_controller.h>
#include <kelvo/controllers/search/signal_mediator.h>
#include <kelvo/jask/token_retriever.h>
#include <kelvo/login_handler.h>
#include <kelvo/media_engine/call_base_ptr.h>
#include <kelvo/media_engine/i_media_handler_audio.h>
#include <kelvo/media_engine/media_handler_base.h>
#include <kelvo/media_engine/sound_effect.h>
#include <kelvo/models/chat_model.h>
#include <kelvo/models/groups.h>
#include <kelvo/network_proxy/session_proxy_factory.h>
#include <kelvo/presence/presence_data.h>
#include <kelvo/presence/presence_state.h>
#include <kelvo/services/call_settings_handler.h>
#include <kelvo/services/call_settings_object.h>
#include <kelvo/services/shortcut_dial_controller.h>
#include <kelvo/sessions/live_meeting.h>
#include <kelvo/sessions/live_meeting_session.h>
#include <kelvo/sessions/session_manager_base.h>
#include <kelvo/sessions/session_model.h>
#include <kelvo/sessions/sub_session.h>
#include <kelvo/setting/settings.h>
#include <kelvo/sim/scenario.h>
#include <kelvo/utils/credentials/credentials_manager.h>
#include <kelvo/utils/google_analytics_helper.h>
#include <kelvo/utils/key_storage.h>
#include <kelvo/utils/path.h>
#include <kelvo/utils/proxy_initializer.h>
#include <kelvo/utils/settings_value_bool.h>
#include <kelvo/utils/voice_mail_number_helper.h>
#include <kelvo/version_update_control/version_update_handler.h>
#include <quor/log_capture.h>

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QTemporaryDir>
#include <QtNetwork/QAuthenticator>
#include <QtNetwork/QNetworkProxy>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <sys/stat.h>

#include <climits>
#include <memory>

using namespace Kelvo;
using Controllers::CommunicationSession;
using MediaEngine::CallBasePtr;
using Presence::PresenceState;
using Quor::Core::Logging::LogCapture;
using Sessions::SessionManagerBase;
using Setting::SettingKey;

namespace {

// A small company: Ann and Ben can sign in; Lars answers, Tomas declines,
// Ines replies to chats; four accounts cannot sign in with a password.
inline QJsonObject testWorld(const QJsonArray &events = QJsonArray())
{
    const QJsonObject noConfig;
    // The parts refer to each other by text: an account's contactId, a group's members and a
    // history peer are directory ids, while contacts and the history's account use the sign-in
    // name. Renaming "lars" therefore means changing the directory, Ann's group and the history
    // together. Lena, Olaf, Pia and Sam have accounts but no directory entry. The reactions of
    // Lars, Tomas and Ines come after 10 ms to keep the tests short.
    return {
        {QStringLiteral("name"), QStringLiteral("Test Company")},
        {QStringLiteral("configuration"), QJsonObject{{QStringLiteral("372"), true}}},
        {QStringLiteral("accounts"),
         QJsonArray{account(QStringLiteral("ann@test.example"), QStringLiteral("ann-pw"),
                            QStringLiteral("ann")),
                    account(QStringLiteral("ben@test.example"), QStringLiteral("ben-pw"),
                            QStringLiteral("ben")),
                    account(QStringLiteral("lena@test.example"), QStringLiteral("lena-pw"),
                            QStringLiteral("lena"), {{QStringLiteral("locked"), true}}),
                    account(QStringLiteral("olaf@test.example"), QStringLiteral("olaf-pw"),
                            QStringLiteral("olaf"), {{QStringLiteral("expired"), true}}),
                    account(QStringLiteral("pia@test.example"), QStringLiteral("pia-pw"),
                            QStringLiteral("pia"), {{QStringLiteral("passwordExpired"), true}}),
                    account(QStringLiteral("sam@test.example"), QStringLiteral("sam-pw"),
                            QStringLiteral("sam"),
                            {{QStringLiteral("signInMethods"),
                              QJsonArray{QStringLiteral("smartCard")}}})}},
        {QStringLiteral("directory"),
         QJsonArray{person(QStringLiteral("ann"), QStringLiteral("Ann"), QStringLiteral("Lind")),
                    person(QStringLiteral("ben"), QStringLiteral("Ben"), QStringLiteral("Holm")),
                    person(QStringLiteral("lars"), QStringLiteral("Lars"), QStringLiteral("Berg"),
                           {{QStringLiteral("answerAfterMs"), 10}}),
                    person(QStringLiteral("tomas"), QStringLiteral("Tomas"),
                           QStringLiteral("Nyberg"), {{QStringLiteral("declineAfterMs"), 10}}),
                    person(QStringLiteral("ines"), QStringLiteral("Ines"),
                           QStringLiteral("Kowalski"),
                           {{QStringLiteral("chatReply"), QStringLiteral("Got it")},
                            {QStringLiteral("replyAfterMs"), 10}})}},
        {QStringLiteral("contacts"),
         QJsonObject{
             {QStringLiteral("ann@test.example"),
              QJsonObject{{QStringLiteral("groups"),
                           QJsonArray{QJsonObject{
                               {QStringLiteral("name"), QStringLiteral("Team")},
                               {QStringLiteral("members"),
                                QJsonArray{QStringLiteral("lars"), QStringLiteral("ben")}}}}}}},
             {QStringLiteral("ben@test.example"),
              QJsonObject{{QStringLiteral("groups"),
                           QJsonArray{QJsonObject{{QStringLiteral("name"), QStringLiteral("Team")},
                                                  {QStringLiteral("members"),
                                                   QJsonArray{QStringLiteral("ann")}}}}}}}}},
        {QStringLiteral("history"),
         QJsonArray{QJsonObject{{QStringLiteral("id"), QStringLiteral("h1")},
                                {QStringLiteral("kind"), QStringLiteral("chat")},
                                {QStringLiteral("account"), QStringLiteral("ann@test.example")},
                                {QStringLiteral("peer"), QStringLiteral("lars")},
                                {QStringLiteral("time"), QStringLiteral("2026-01-01T10:00:00Z")},
                                {QStringLiteral("text"), QStringLiteral("Earlier message")}}}},
        {QStringLiteral("events"), events}};
}

// A failed QVERIFY marks the test as failed but returns only from this helper, so the caller still
// goes on. The file is closed, and its bytes flushed, when the function ends, so the caller can
// read it straight away.
inline void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

inline bool logMentions(const LogCapture &capture, const QString &text)
{
    // Joined by line breaks, so a text without one cannot match across two messages: "ab" followed
    // by "cd" does not contain "bc".
    return capture.messages().join(QLatin1Char('\n')).contains(text);
}

// The server tests' fixture starts on their small company unless given a world.
class Fixture : public KelvoFixture
{
public:
    // The default is evaluated at each call and gives every fixture a world of its own. A world
    // passed in replaces the small company entirely; nothing is merged.
    explicit Fixture(const QString &folder, const QJsonObject &world = testWorld())
        : KelvoFixture(folder, world)
    { }
};

// Keeps the login tokens it is given.
struct TokenCatcher : public QObject, public Jask::TokenObserver
{
    // Both lists grow by one at each call, so tokens.at(i) and errors.at(i) belong to the same
    // report, even when one of them is empty.
    void loginTokenReceived(const QString &token, const QString &error) override
    {
        tokens.append(token);
        errors.append(error);
    }
    QStringList tokens;
    QStringList errors;
};

// Keeps the sessions a controller reports.
struct SessionCatcher
{
    explicit SessionCatcher(Controllers::CommsSessionController *controller)
    {
        // The lambda holds this catcher's address and the connection has no context object to end
        // it. The catcher must therefore stay where it is for as long as the controller can report
        // sessions.
        QObject::connect(controller, &Controllers::CommsSessionController::sessionCreated,
                         [this](CommunicationSession *session) { sessions.append(session); });
    }
    // An entry turns null when its session is deleted but stays in the list, so the size still
    // tells how many sessions were reported. Check an entry before using it.
    QVector<QPointer<CommunicationSession>> sessions;
};

// Whether the server carried out a marker event it was given delayMs from now:
// every event it had set going to be due before then is carried out by then.
inline bool serverCarriedOutAllDueWithin(KelvoFixture &test, int delayMs)
{
    auto markers = [&test] {
        return journalNames(test.scenario, QStringLiteral("event"))
            .count(QStringLiteral("desktopVisible"));
    };
    // The journal may already hold markers from earlier calls, so only a count above this one
    // shows that the new marker was carried out.
    const int before = markers();
    // The delay is raised for the marker alone and set back to 0, the fixture's own value, even
    // when the dispatch is refused. With delayMs 50, the marker is due 50 ms from now, behind the
    // events due earlier.
    test.scenario.setLatency(delayMs);
    const bool dispatched
        = test.scenario.dispatch({{QStringLiteral("kind"), QStringLiteral("desktopVisible")},
                                  {QStringLiteral("visible"), true}});
    test.scenario.setLatency(0);
    // A refused marker gives false at once, without waiting. Otherwise the event loop runs until
    // the journal shows it, for at most the 5 seconds qWaitFor() allows by default, so delayMs has
    // to stay well below that.
    return dispatched && QTest::qWaitFor([&] { return markers() > before; });
}

// The temporary folder of a server test: the settings live in it, and each
// case starts without the credentials of the one before.
class ServerTestFolder
{
public:
    QString path() const { return m_Dir.path(); }
    QString filePath(const QString &name) const { return m_Dir.filePath(name); }

    void prepareSettings()
    {
        // Each settings type gets a subfolder of its own beside the credentials files.
        // clearForCase() does not touch either, so settings written by one case are still there in
        // the next.
        Setting::Settings::setPath(SettingKey::ApplicationType,
                                   filePath(QStringLiteral("settings")));
        Setting::Settings::setPath(SettingKey::ProxyType, filePath(QStringLiteral("proxy")));
    }

    void clearForCase()
    {
        // Environment variables belong to the whole process, so one set by a case would otherwise
        // reach every client created after it.
        qunsetenv("KELVO_WORLD_FILE");
        qunsetenv("KELVO_JOURNAL_FILE");
        // The first two names are those KelvoFixture passes to Initialize(), so this has to run
        // before the fixture is built. Removing a file that does not exist merely returns false,
        // which is ignored, so the first case needs no special handling.
        for (const QString &name :
             {QStringLiteral("credentials_encrypted.db"), QStringLiteral("credentials.dat"),
              QStringLiteral("credentials.key")})
            QFile::remove(filePath(name));
    }

private:
    // Deletes the folder with its contents when destroyed, so the object has to outlive the
    // fixtures whose files lie in it.
    QTemporaryDir m_Dir;
};

} // namespace
