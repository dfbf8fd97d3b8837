#pragma once

#include "kelvo/kelvo_export.h"
#include "kelvo/utils/key_storage.h"

#include <optional>

#include <QtCore/QJsonObject>
#include <QtCore/QObject>
#include <QtCore/QPointer>

namespace Kelvo {
namespace Link {
class ServerLink;
}
namespace Jask {
class JaskCredentialsControl;
class TokenRetriever;
} // namespace Jask
namespace Utils {
namespace Credentials {
class CredentialsManager;
}
class UrlReloadManager;
} // namespace Utils
namespace Communications {
class ImSyncHandler;
class ProtocolUriSchemeHandler;
} // namespace Communications
namespace Configuration {
class Config;
}
namespace MyRoom {
class Controller;
class CrossLaunchRoomHandler;
} // namespace MyRoom
namespace Contacts {
class BlfController;
class Contacts;
} // namespace Contacts
namespace Databases {
class Comms;
}
namespace Controllers {
class CommsSessionController;
namespace Search {
class SignalMediator;
}
class OutlookCalendar;
class ExecutiveHandler;
class IPresenceController;
class LocationHandler;
class XmppChatController;
class FtController;
namespace Search {
class SearchController;
}
} // namespace Controllers
namespace Webcollab {
class WebcollabControllerNew;
}
namespace MediaEngine {
class CallControllerBase;
}
namespace Utils {
class VoiceMailNumberHelper;
}

namespace RegisterCallProtocol {
class RegisterCallProtocolHelper;
}
namespace Services {
class CallCenterAgentHandler;
class CallSettingsHandler;
namespace Xmpp {
class XmppGuestHandler;
class XmppModeratedMyRoomHandler;
} // namespace Xmpp
} // namespace Services

namespace VersionUpdateControl {
class VersionUpdateHandler;
}

namespace Presence {
class PresenceOnDemandHandler;
}

namespace Sessions {
namespace Sip {
namespace Utils {
class BlfHolder;
}
} // namespace Sip

class JaskSession;
class PlexaLogin;
class SessionModel;
class SubSession;

// One signed-in session with the server. It belongs to the library and stays
// valid until Client::sessionClosed has been delivered. It owns the
// connections to the server's services (signalling, chat and presence, the
// HTTP services interface), the user's contacts, the communication sessions
// and the directory search.
class KELVO_EXPORT SessionManagerBase : public QObject
{
    Q_OBJECT
public:
    enum State { Idle = 0, Connecting, Connected, Reconnecting, Disconnecting, Disconnected };
    Q_ENUM(State)
    enum Error {
        NoError = 0,
        NetworkError = 1,
        AuthenticationFailed = 2,
        SessionExpired = 3,
        ForcedLogout = 4,
        ServerError = 5,
        UserExpired = 6,
        AccountLocked = 7,
        DeviceNotRegistered = 8
    };
    Q_ENUM(Error)

    // A session of username that talks to its server through link (the
    // client's), which it hands to the controllers it makes; one without a
    // link is refused (logged) and sends nothing.
    SessionManagerBase(const QString &username, Configuration::Config *config,
                       Link::ServerLink *link = nullptr, QObject *parent = nullptr);

    // The link the session's objects send their requests through.
    Link::ServerLink *link() const;

    QString getUsername() const { return m_Username; }
    State getState() const { return m_State; }
    Configuration::Config *getConfig() const { return m_Config; }
    // The account's feature codes; empty for none. Asked of the server once,
    // at the first use of either.
    // The feature code that pulls a call of the user's from another device.
    QString getPullCallCode();
    // The feature code that picks up a call ringing elsewhere.
    QString getCallPickupCode();
    Communications::ProtocolUriSchemeHandler *getProtocolUriSchemeHandler() const;
    Controllers::CommsSessionController *commsSessionController() const;
    Contacts::Contacts *contactsManager() const;
    // The errors of the LDAP and Outlook searches as the server reports them;
    // made on the first call, owned by the session.
    Controllers::Search::SignalMediator *initSearchErrorSignals();
    // Whether the account's Outlook contacts can be searched, as the server last said.
    bool isOutlookAvailable() const { return m_OutlookAvailable; }
    // The Outlook plug-in's set-up failed, as the server said after the start.
    bool hasOutlookPluginError() const { return m_OutlookPluginError; }
    // The server provides the LDAP directory's credentials: the user cannot mend them.
    bool hasLdapCredentials() const { return m_LdapCredentialsProvided; }
    // The LDAP directory took the user's credentials (until the server said otherwise).
    bool isLdapAuthenticated() const { return m_LdapAuthenticated; }
    // The account has the desktop chat integration, and whether it is connected.
    bool hasLync() const { return m_LyncState != LyncUnknown; }
    bool isLyncConnected() const { return m_LyncState == LyncUp; }
    // The personal meeting rooms; owned by the session.
    MyRoom::Controller *myroomController() const;
    // The room of an external meeting platform; null without it (configuration item
    // CrossLaunchRoom).
    MyRoom::CrossLaunchRoomHandler *crossLaunchRoomHandler() const
    {
        return m_CrossLaunchRoomHandler;
    }
    // The busy-lamp-field service's holder.
    QPointer<Sip::Utils::BlfHolder> getBlf() const;
    // The busy-lamp-field service; null until the server first offered it.
    Contacts::BlfController *getBlfController() const;
    // The feature code dialled before a monitored line's address to pick its
    // call up; empty when the account has none (asked of the server).
    QString getCallPickupCode() const;
    // A call is connected or held.
    bool hasActiveCalls() const { return m_HasActiveCalls; }
    // A screen share of the user's runs.
    bool isShareActive() const { return m_ShareActive; }
    Controllers::Search::SearchController *searchController() const;
    MediaEngine::CallControllerBase *getMediaCallController() const
    {
        return m_MediaCallController;
    }
    // Only with the account's Outlook calendar integration (configuration item OutlookCalendar).
    Controllers::OutlookCalendar *getOutlookCalendar() const { return m_OutlookCalendar; }
    // type: SIP, XMPP or JASK; null for another type.
    SubSession *getSubSession(int type) const;
    // The HTTP services sub-session (the JASK one).
    JaskSession *jaskSession() const;
    // The sub-sessions as a list model for QML.
    SessionModel *getSessionModel() const { return m_SessionModel; }
    QPointer<Jask::TokenRetriever> getTokenRetriever() const { return m_TokenRetriever; }
    Utils::Credentials::CredentialsManager *getCredentialsManager() const
    {
        return m_CredentialsManager;
    }
    // Decides when the session's web views may load and asks them to reload.
    Utils::UrlReloadManager *getUrlReloadManager() const { return m_UrlReloadManager; }
    // The expiry of the user's password and the warning about it.
    Jask::JaskCredentialsControl *getJaskCredentialsControl() const { return m_CredentialsControl; }
    // The web portal's sign-in; null until the session started, and without one.
    QPointer<PlexaLogin> getPlexaLogin() const { return m_PlexaLogin; }
    // The folder of the user's own data (settings, web cache) inside the data folder.
    QString getDataPath() const;
    // Whether the user's voice mail is enabled; made on first use.
    Utils::VoiceMailNumberHelper *getVoiceMailNumberHelper() const;
    RegisterCallProtocol::RegisterCallProtocolHelper *getRegisterCallProtocolHelper() const;
    // The user's server-side call services; it fetches them once the session started.
    Services::CallSettingsHandler *getCallSettingsHandler() const;

    // 1: a session of the desktop client's own kind, the only kind this library opens.
    int getSessionKind() const { return 1; }
    // The server ended the session (forced log-out) or let it expire.
    bool isForcedLogoutOrSessionExpired() const { return m_ForcedLogoutOrExpired; }
    // Whether another program's windows host the communications; never here.
    bool isSfbWindowingModelEnabled() const { return false; }
    // The presence service; null without chat and presence (configuration item XmppEnabled).
    Controllers::IPresenceController *presenceController() const { return m_PresenceController; }
    // The server's locations of the user; null without chat and presence.
    Controllers::LocationHandler *getLocationHandler() const { return m_LocationHandler; }
    Controllers::ExecutiveHandler *getExecutiveHandler() const { return m_ExecutiveHandler; }
    // The screen-share service: whether a share of the user's is going on.
    Webcollab::WebcollabControllerNew *webcollabController() const { return m_WebcollabController; }
    VersionUpdateControl::VersionUpdateHandler *getVersionUpdateHandler() const
    {
        return m_VersionUpdateHandler;
    }
    Services::CallCenterAgentHandler *getCallCenterAgentHandler() const
    {
        return m_CallCenterAgentHandler;
    }
    // Guest links of the own room; null without chat and presence or My Room (item MyRoom).
    Services::Xmpp::XmppGuestHandler *guestHandler() const { return m_GuestHandler; }
    // The join approval of the own room; null without My Room.
    Services::Xmpp::XmppModeratedMyRoomHandler *myRoomHandler() const { return m_MyRoomHandler; }
    // Chat rooms and the chat history's synchronisation; null without chat and presence.
    Controllers::XmppChatController *xmppChatController() const { return m_XmppChatController; }
    Communications::ImSyncHandler *getImSyncHandler() const { return m_ImSyncHandler; }
    // File transfers of the chats; null without chat and presence.
    Controllers::FtController *ftController() const { return m_FtController; }
    // The user's communications store; null without chat and presence.
    Databases::Comms *getCommsDatabase() const { return m_CommsDatabase; }
    // Presence of contacts outside the list; null without chat and presence.
    Presence::PresenceOnDemandHandler *getPresenceOnDemandHandler() const
    {
        return m_PresenceOnDemandHandler;
    }
    // The guest link of the own room that an add-in asked for (empty when
    // there is none) goes back to it through guestJoinLinkReceived.
    void notifyGuestJoinLinkReceived(const QString &guestLink);
    // The contact lists sort by the field user setting 3 names ("first name",
    // else the last name) from now on.
    void updatePrimarySortField();
    // The contacts' names follow the furigana choice of the interface language.
    void updateFuriganaSelected();
    // The chat and presence roster (the contacts) arrived after sign-in.
    bool isXmppRosterReceived() const { return m_XmppRosterReceived; }
    // Asks the server for the personal assistant's status; the executive
    // handler delivers the answer (personalAssistantStatusReceived).
    void fetchPersonalAssistantJASKStatus();
    // The account has the personal assistant (item PersonalAssistant) and its last status was on.
    bool getPersonalAssistantEnabled() const;

    static QString enumToString(State state);
    static QString enumToString(Error error);

    void setState(State state);
    // Called by the client once the session opened and its views were made:
    // connects the services. The contacts were asked for before the views.
    void start();
    // The server reported error for the session: forced log-out and expiry are
    // kept (isForcedLogoutOrSessionExpired) and announced (forceLogout), an
    // authentication failure of the open session is announced (jaskAuthorizationFailed).
    void reportError(Error error);
    // The server ended the session; isFromQuillon: the user signed in from another client.
    void reportForcedLogout(bool isFromQuillon);
    // A key of the key storage was lost and made anew: what it protected is gone.
    void reportKeyStorageError(Kelvo::Utils::KeyStorage::KeyType keyType);

public slots:
    // The user's desktop session ends: the session goes down without waiting for the server.
    void handleAboutToShutdown();
    // The user's preferences changed; the session reads none of them yet.
    void preferencesChanged();
    // Asks the server for the configuration again (the user chose to check
    // for updates); configUpdated follows when it arrived.
    void fetchConfigTriggeredByMenu();
    // The user asked to apply a new configuration of the account: the
    // client's configuration-update question is shown.
    void onShowConfigureUpdateDialog();

signals:
    void stateChanged(Kelvo::Sessions::SessionManagerBase::State state);
    void subSessionStateChanged(const Kelvo::Sessions::SubSession *subSession, int state);
    // True while the chat and presence connection is being re-established.
    void reconnectionStateChanged(bool reconnecting);
    // The server signed the user out; isFromQuillon: because the user signed
    // in from another client.
    void forceLogout(bool isFromQuillon);
    // The chat and presence connection is back after a reconnection.
    void reconnectingFinished();
    // The session goes down; what belongs to it closes now.
    void sessionStopping();
    void keyGenerationError(Kelvo::Utils::KeyStorage::KeyType keyType);
    // The server no longer accepts the session's password or login token.
    void jaskAuthorizationFailed();
    // The user answered the Outlook question; the session sends the answer
    // and, once the server took it, keeps it in user setting 62.
    void outlookFirstRunDialogAccepted(bool accepted, bool dontAskAgain);
    void xmppRosterReceivedChanged();
    // The server turned on presence on demand for the account.
    void presenceOnDemandFeatureEnabled();
    // A new configuration of the account can be applied.
    void autoReconfigureAvailable();
    // The configuration-update question is to be shown (see onShowConfigureUpdateDialog).
    void configureUpdateDialogRequested();
    // The desktop chat integration connected, or lost its connection.
    void lyncConnected(bool connected);
    void outlookPluginErrorChanged();
    void guestJoinLinkReceived(const QString &guestLink);
    // The user copied a guest invitation of the own room.
    void guestLinkCopied();
    // The server renewed the session's configuration (getConfig).
    void configUpdated();
    // The portal's pages should be loaded again (its sign-in changed).
    void reloadPlexa();
    // Whether a call is connected or held, on each change.
    void activeCallsChanged(bool hasActiveCalls);
    // A call of the user (its number) was connected for the first time;
    // accepted: the user answered it (an incoming call).
    void callStarting(int callId, bool accepted);
    // A screen share of the user's started (true) or ended.
    void shareStateChanged(bool active);

private:
    struct FeatureCodes
    {
        QString pullCall;
        QString callPickup;
    };
    const FeatureCodes &featureCodes();
    std::optional<FeatureCodes> m_FeatureCodes;
    SubSession *makeSubSession(int type, const QString &host, bool enabled);
    void onXmppConnectionChanged(bool connected);
    void onOutlookFirstRunDialogAccepted(bool accepted, bool dontAskAgain);
    void onSubSessionStateRequested(int type, bool up);
    void onInCallCallChanged();
    void onShareStateChanged(bool active);
    void renewConfiguration(const QJsonObject &items);
    void fetchPlexaLogin();
    void fetchIntegrations();
    void setLyncConnected(bool connected);

    QPointer<Link::ServerLink> m_Link;
    QString m_Username;
    State m_State = Idle;
    bool m_ForcedLogoutOrExpired = false;
    Configuration::Config *m_Config;
    Communications::ProtocolUriSchemeHandler *m_UriHandler;
    Contacts::Contacts *m_Contacts;
    Controllers::CommsSessionController *m_CommsSessionController;
    Controllers::Search::SearchController *m_SearchController;
    MediaEngine::CallControllerBase *m_MediaCallController;
    Controllers::OutlookCalendar *m_OutlookCalendar = nullptr;
    RegisterCallProtocol::RegisterCallProtocolHelper *m_RegisterCallProtocolHelper;
    Services::CallSettingsHandler *m_CallSettingsHandler;
    Controllers::IPresenceController *m_PresenceController = nullptr;
    Controllers::LocationHandler *m_LocationHandler = nullptr;
    Controllers::ExecutiveHandler *m_ExecutiveHandler;
    Webcollab::WebcollabControllerNew *m_WebcollabController;
    VersionUpdateControl::VersionUpdateHandler *m_VersionUpdateHandler;
    Services::CallCenterAgentHandler *m_CallCenterAgentHandler;
    Services::Xmpp::XmppGuestHandler *m_GuestHandler = nullptr;
    Services::Xmpp::XmppModeratedMyRoomHandler *m_MyRoomHandler = nullptr;
    Controllers::XmppChatController *m_XmppChatController = nullptr;
    Controllers::FtController *m_FtController = nullptr;
    Databases::Comms *m_CommsDatabase = nullptr;
    Communications::ImSyncHandler *m_ImSyncHandler = nullptr;
    bool m_XmppRosterReceived = false;
    Presence::PresenceOnDemandHandler *m_PresenceOnDemandHandler = nullptr;
    QVector<SubSession *> m_SubSessions;
    SessionModel *m_SessionModel;
    QPointer<Jask::TokenRetriever> m_TokenRetriever;
    Utils::Credentials::CredentialsManager *m_CredentialsManager;
    Utils::UrlReloadManager *m_UrlReloadManager;
    Jask::JaskCredentialsControl *m_CredentialsControl;
    QPointer<PlexaLogin> m_PlexaLogin;
    MyRoom::Controller *m_MyRoomController;
    MyRoom::CrossLaunchRoomHandler *m_CrossLaunchRoomHandler = nullptr;
    Sip::Utils::BlfHolder *m_BlfHolder;
    bool m_HasActiveCalls = false;
    bool m_ShareActive = false;
    bool m_Stopping = false;
    mutable QPointer<Utils::VoiceMailNumberHelper> m_VoiceMailNumberHelper;
    Controllers::Search::SignalMediator *m_SearchErrorSignals = nullptr;
    bool m_OutlookAvailable = true;
    bool m_OutlookPluginError = false;
    bool m_LdapCredentialsProvided = false;
    bool m_LdapAuthenticated = true;
    enum LyncState { LyncUnknown, LyncDown, LyncUp } m_LyncState = LyncUnknown;
};

} // namespace Sessions
} // namespace Kelvo
