#pragma once

#include "link/reply.h"

#include <QtCore/QDateTime>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>
#include <QtCore/QMap>
#include <QtCore/QObject>
#include <QtCore/QString>

#include <functional>
#include <optional>

class QAuthenticator;
class QNetworkProxy;

namespace Kelvo {
namespace Link {

class RoutingLink;

// The one seam between the library's client objects and the back-end of their
// client. A client hands its link to the objects it makes (directly or through
// its session), and they hand it on to what they make; nothing finds a link by
// itself. Through the link a client object
// - sends the requests of the catalogue (link/requests.h): send() answers later
//   on the event loop, with the request's typed reply;
// - subscribes to events: connect(link, &ServerLink::presenceChanged, ...).
// There is no other way in: no client object reads or drives server state.
// The wire under send() is a request name with JSON arguments, what the
// back-end (the simulated server, or another back-end behind a routing link)
// journals and serves. GUI thread only.
class ServerLink : public QObject
{
    Q_OBJECT
public:
    // Codes of the server's failures.
    enum Code {
        Ok = 0,
        BadRequest = 400,
        WrongPassword = 401,
        AccountExpired = 403,
        Forbidden = 403,
        NotFound = 404,
        MethodNotAllowed = 405,
        RegistrationRequired = 407,
        NotSignedIn = 409,
        PasswordExpired = 412,
        AccountLocked = 423,
        ServerFailure = 500,
        NotServed = 501,
        NoSuchCall = 481,
        Busy = 486,
        // A dial of an emergency number, which this service does not place.
        EmergencyNotSupported = 380,
        // The request never reached the server (a network failure on the way).
        Unreachable = 503,
        // A refusal the world scripted; the result carries "sessionError" and "pivCard".
        ScriptedRefusal = 490
    };

    using Reply = Link::Reply;
    using ReplyHandler = std::function<void(const Reply &)>;

    // The link of the client object belongs to; null (logged) for an object of no client.
    static ServerLink *of(const QObject *object);
    ~ServerLink() override;

    // Sends a request of the catalogue; its typed reply reaches onReply (if
    // receiver still exists) on the event loop.
    template<class Request>
    void send(const QObject *receiver, const Request &request,
              std::function<void(const typename Request::Reply &)> onReply = {})
    {
        ReplyHandler handler;
        if (onReply)
            handler = [onReply = std::move(onReply)](const Reply &reply) {
                onReply(typename Request::Reply(reply));
            };
        send(receiver, QString::fromLatin1(Request::wireName), request.toJson(),
             std::move(handler));
    }
    // Journals and decides at once: for the few requests that the library answers synchronously.
    template<class Request>
    typename Request::Reply sendNow(const Request &request)
    {
        return typename Request::Reply(
            sendNow(QString::fromLatin1(Request::wireName), request.toJson()));
    }
    // Sends what a proxy request of requester got back (journaled with the password masked).
    void handBackProxyCredentials(const QObject *requester, const QNetworkProxy &proxy,
                                  const QAuthenticator &authenticator);
    // The server's latest word on the machine's cameras (videoDeviceAvailable),
    // for watchers made after it; empty before any.
    std::optional<bool> reportedVideoDevice() const { return m_ReportedVideoDevice; }

signals:
    // details: what the call carries besides ("fromUri", "transferUri",
    // "conferenceUri", "anonymous", "executiveName", "diversion", "infoUrl", "rings",
    // "secure", "autoAnswerAfterMs").
    void incomingCall(const QString &callId, const QString &from, const QString &callerName,
                      const QString &number, const QString &alertInfo, bool video,
                      const QJsonObject &details);
    void callAnswered(const QString &callId);
    // A call of the user's that is already in progress: with a chat address or a number.
    void activeCall(const QString &callId, const QString &with, const QString &name,
                    const QString &number, bool meeting, bool secure, bool controlPanelDisabled);
    void callEnded(const QString &callId, bool declined);
    void chatMessage(const QString &fromJid, const QString &fromName, const QString &messageId,
                     const QString &text, const QDateTime &time);
    // A message said in the chat room roomJid.
    void roomMessage(const QString &roomJid, const QString &fromJid, const QString &fromName,
                     const QString &messageId, const QString &text, const QDateTime &time);
    void presenceChanged(const QString &jid, int state, const QString &text);
    // A peer starts or stops typing to the user.
    void typing(const QString &fromJid, bool active);
    void sessionError(int state, int error);
    void xmppConnectionChanged(bool connected);
    void credentialsUpdateNeeded(int days, bool onlyNotify);
    void newVersionFound(const QString &version, const QString &url, bool mandatory,
                         bool isAlreadyDownloaded, bool isAutomaticUpdate, bool triggeredByMenu);
    void noNewUpdate();
    void downloadInProgress(qint64 received, qint64 total);
    void updateDownloadError(bool mandatory);
    void errorInStartingUpdater();
    void configurationChanged();
    void disclaimerRequested();
    void closeApplication();
    void proxyCredentialsRequested(const QString &host, int port);
    // The server ended the signed-in session; isFromQuillon: because the
    // user signed in from another client.
    void forcedLogout(bool isFromQuillon);
    // The server closed the signed-in session.
    void sessionEnded();
    void keyStorageError(int keyType);
    void groupCommunicationError(int max, bool existingSession);
    // A trouble of the media engine or of a call the library reports by
    // itself: kind as the world names it, args in the journal's form.
    void mediaTrouble(const QString &kind, const QJsonObject &args);
    // Something happened to the participants of the signed-in user's group
    // session: kind "participantJoined" (args "peer", "name", "number",
    // "title", "department"), "guestJoinRequest" ("name", "jid"),
    // "meetMeError" ("type"), "roomParticipant" ("room", "peer", "name",
    // "number", "affiliation", "inCall", "muted", and a directory user's
    // fields) or "participantLeft" ("room", "peer", "reason": 1 dismissed).
    void participantEvent(const QString &kind, const QJsonObject &args);
    // type: a sub-session kind as the library numbers it; up: connected again, otherwise lost.
    void subSessionStateRequested(int type, bool up);
    // The server refused to set (or, isDelete, to clear) the own advanced presence.
    void advancedPresenceFailed(bool isDelete);
    // An add-in asks to connect to the local API, or is gone.
    void connectorAdded(const QString &name, const QString &vendor, const QString &description,
                        const QString &version);
    void connectorRemoved(const QString &name);
    // A connected add-in's command through the local API: command is the
    // world event's kind ("apiOpenWebTab", "apiUpdateWebTab",
    // "apiCloseWebTab", "apiCallVoicemail"), args its fields ("client", "id",
    // "tab", "url", "name").
    void apiCommand(const QString &command, const QJsonObject &args);
    // A user (the directory entry's fields) asks to see the signed-in user's availability.
    void presenceRequested(const QJsonObject &user);
    // A location of the user: source "soap", "xmpp" or "own", with its fields.
    void locationReceived(const QString &source, const QJsonObject &location);
    // The directory server refused the user's credentials, or (networkError)
    // could not be reached; ldapQueryFixed: queries work again.
    void ldapQueryFailed(bool networkError);
    void ldapQueryFixed();
    // Whether the account's Outlook contacts can be searched.
    void outlookFeatureChanged(bool available);
    // Whether the network can be reached, as the server says.
    void networkStateChanged(bool available);
    // The line of the monitored user (a directory id) is in state (the
    // library's numbers); callerName: who rings it, when it rings.
    void blfLineStateChanged(const QString &user, int state, const QString &callerName);
    void presenceOnDemandEnabled();
    void autoReconfigureAvailable();
    // The server sends the owner of the room its configuration form (fields
    // "var", "type", "value").
    void roomConfigurationPushed(const QString &roomJid, const QJsonArray &form);
    // The desktop chat integration connected, or lost its connection.
    void lyncConnectionChanged(bool connected);
    // The chat service's chat-room server is now host.
    void mucServerChanged(const QString &host);
    // A screen share of the user's started (true) or ended.
    void shareStateChanged(bool active);
    // A share event of a communication: kind as the world names it, args in
    // the journal's form; "from" is the peer's chat address when named.
    void shareEvent(const QString &kind, const QJsonObject &args);
    // The session's busy-lamp-field service became ready (true) or went.
    void blfAvailable(bool available);
    // Items of the signed-in session's configuration, renewed at once.
    void sessionConfigurationRenewed(const QJsonObject &items);
    // The microphone of the call was muted or unmuted elsewhere.
    void microphoneMutedChanged(const QString &callId, bool muted);
    // The web-portal pane of the call's communication is to show or hide.
    void plexaVisibilityChanged(const QString &callId, bool visible);
    // The desktop was hidden (locked) or shown again.
    void desktopVisibleChanged(bool visible);
    // A camera came (true), or the last one went.
    void videoDeviceAvailable(bool available);
    // A call's recording state (0 stopped, 1 recording, 2 paused) changed on the server.
    void callRecordingChanged(const QString &callId, int state);
    // The server transferred the call to its new peer.
    void callTransferred(const QString &callId);
    // The peer asks to add video to the call.
    void addVideoRequested(const QString &callId);
    // Early media (the network's ring-back or announcement) arrived for the call.
    void earlyMediaReceived(const QString &callId);
    // The account's external meeting platform was switched on or off, with
    // the user's personal room there.
    void vyzioMeetingsChanged(bool enabled, const QString &personalRoomUrl);

    // The account's branding (colours by name, the source of its images), pushed once the
    // client initialised.
    void brandingDelivered(const QMap<QString, QString> &colors, const QString &imagesSource);
    // Who may install updates on this machine, as the world says; on start and on every new world.
    void systemRightsChanged(bool userIsAdministrator, bool installationCanBeTriggered);
    // The desktop's global dial shortcut asks the signed-in user's client to call address.
    void shortcutCallRequested(const QString &address, bool confirmationRequired);

protected:
    explicit ServerLink(QObject *parent = nullptr);
    // The wire, for the back-ends: journals (or carries) the named request
    // with its JSON arguments; the answer reaches onReply (if receiver still
    // exists) on the event loop. Client objects send requests of the catalogue.
    virtual void send(const QObject *receiver, const QString &request, const QJsonObject &args = {},
                      ReplyHandler onReply = {})
        = 0;
    // The wire of the synchronous requests: journals and decides at once.
    virtual Reply sendNow(const QString &request, const QJsonObject &args = {}) = 0;
    // Keeps the camera report and tells the watchers.
    void reportVideoDevice(bool available);

private:
    // A routing link hands the requests it routes to the wire of another link.
    friend class RoutingLink;

    std::optional<bool> m_ReportedVideoDevice;
};

} // namespace Link
} // namespace Kelvo
