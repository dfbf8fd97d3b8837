/*
 * Builds the session of one user and keeps it in step with the server. The constructor creates the
 * controllers and sub-sessions and connects the server link's signals; start, called afterwards,
 * starts the sub-sessions and fetches what the views need. Later changes come in as link signals
 * or replies, are stored in members and are passed on by signals of this class. Requests made with
 * send answer later in a callback, while sendNow gives its reply at once. Without a link the
 * requests are left out and the getters that need one return empty values.
 */
#include "kelvo/sessions/session_manager_base.h"
#include "kelvo/sessions/jask_session.h"
#include "kelvo/webcollab/webcollab_controller_new.h"

#include "../utils/enum_key.h"
#include "kelvo/communications/im_sync_handler.h"
#include "kelvo/communications/protocol_uri_scheme_handler.h"
#include "kelvo/configuration/config.h"
#include "kelvo/contacts/contacts.h"
#include "kelvo/contacts/i_contact.h"
#include "kelvo/controllers/comms_session_controller.h"
#include "kelvo/controllers/executive_handler.h"
#include "kelvo/controllers/ft_controller.h"
#include "kelvo/controllers/i_presence_controller.h"
#include "kelvo/controllers/location_handler.h"
#include "kelvo/controllers/outlook_calendar.h"
#include "kelvo/controllers/search/search_controller.h"
#include "kelvo/controllers/search/signal_mediator.h"
#include "kelvo/controllers/xmpp_chat_controller.h"
#include "kelvo/databases/comms.h"
#include "kelvo/jask/jask_credentials_control.h"
#include "kelvo/jask/token_retriever.h"
#include "kelvo/media_engine/call_controller_base.h"
#include "kelvo/models/contact_group_sort_proxy.h"
#include "kelvo/my_room/controller.h"
#include "kelvo/my_room/cross_launch_room_handler.h"
#include "kelvo/presence/presence_on_demand_handler.h"
#include "kelvo/register_call_protocol/register_call_protocol_helper.h"
#include "kelvo/services/call_center_agent_handler.h"
#include "kelvo/services/call_settings_handler.h"
#include "kelvo/services/xmpp/xmpp_guest_handler.h"
#include "kelvo/services/xmpp/xmpp_moderated_my_room_handler.h"
#include "kelvo/sessions/plexa_login.h"
#include "kelvo/sessions/session_model.h"
#include "kelvo/sessions/sip/utils/blf_holder.h"
#include "kelvo/sessions/sip_session.h"
#include "kelvo/sessions/sub_session.h"
#include "kelvo/sessions/xmpp_session.h"
#include "kelvo/setting/setting_key.h"
#include "kelvo/setting/settings.h"
#include "kelvo/utils/credentials/credentials_manager.h"
#include "kelvo/utils/path.h"
#include "kelvo/utils/settings_value_bool.h"
#include "kelvo/utils/url_reload_manager.h"
#include "kelvo/version_update_control/version_update_handler.h"
#include "link/requests.h"
#include "link/server_link.h"

#include <QtCore/QDir>

#include <quor/apache_logger.h>

namespace Kelvo {
namespace Sessions {

namespace {

// Pairs the user settings for forcing IPv4 and IPv6, so that the constructor can treat SIP and
// XMPP in one loop.
struct ForceKeys
{
    Setting::SettingKey::UserKey ipv4;
    Setting::SettingKey::UserKey ipv6;
};

} // namespace

// The objects made here get the session as their parent, so Qt deletes them with it. Members are
// initialised in the order of their declaration, so m_Link has to be declared before those that
// take it. Objects that are handed the session itself are built while later members are not yet
// set, and must not use those in their constructors.
SessionManagerBase::SessionManagerBase(const QString &username, Configuration::Config *config,
                                       Link::ServerLink *link, QObject *parent)
    : QObject(parent)
    , m_Link(link)
    , m_Username(username)
    , m_Config(config)
    , m_UriHandler(new Communications::ProtocolUriSchemeHandler(m_Link, this))
    , m_Contacts(new Contacts::Contacts(m_Link, this))
    , m_CommsSessionController(new Controllers::CommsSessionController(this))
    , m_SearchController(new Controllers::Search::SearchController(this))
    , m_MediaCallController(new MediaEngine::CallControllerBase(m_Link, this))
    , m_RegisterCallProtocolHelper(
          new RegisterCallProtocol::RegisterCallProtocolHelper(m_Link, this))
    , m_CallSettingsHandler(new Services::CallSettingsHandler(m_Link, this))
    , m_ExecutiveHandler(new Controllers::ExecutiveHandler(m_Link, this))
    , m_WebcollabController(new Webcollab::WebcollabControllerNew(this))
    , m_VersionUpdateHandler(new VersionUpdateControl::VersionUpdateHandler(m_Link, this))
    , m_CallCenterAgentHandler(new Services::CallCenterAgentHandler(m_Link, this))
    , m_TokenRetriever(new Jask::TokenRetriever(m_Link, this))
    , m_CredentialsManager(new Utils::Credentials::CredentialsManager(this))
    , m_UrlReloadManager(new Utils::UrlReloadManager(m_Link, this))
    , m_CredentialsControl(new Jask::JaskCredentialsControl(this))
    , m_MyRoomController(new MyRoom::Controller(this))
    , m_BlfHolder(new Sip::Utils::BlfHolder(this))
{
    m_MediaCallController->followSessions(m_CommsSessionController);
    connect(m_MediaCallController, &MediaEngine::CallControllerBase::inCallCallObjectChanged, this,
            &SessionManagerBase::onInCallCallChanged);
    // The session listens to its own signal, so whoever emits the dialog's answer also has it sent
    // to the server.
    connect(this, &SessionManagerBase::outlookFirstRunDialogAccepted, this,
            &SessionManagerBase::onOutlookFirstRunDialogAccepted);
    if (!m_Link)
        LOG_ERROR << "Session of " << username << " made without a link: its requests fail";
    // The configuration becomes a child and is deleted with the session, so the caller gives up
    // ownership. A null configuration is accepted and leaves the optional parts below uncreated.
    if (m_Config)
        m_Config->setParent(this);
    if (m_Config && m_Config->value(Configuration::ConfigItem::OutlookCalendar).toBool())
        m_OutlookCalendar = new Controllers::OutlookCalendar(this);
    if (m_Config && m_Config->value(Configuration::ConfigItem::CrossLaunchRoom).toBool())
        m_CrossLaunchRoomHandler = new MyRoom::CrossLaunchRoomHandler(m_Link, this);
    Link::ServerLink *server = m_Link;
    if (server) {
        connect(server, &Link::ServerLink::networkStateChanged, m_UrlReloadManager,
                &Utils::UrlReloadManager::setNetworkAvailable);
    }
    // The sub-sessions take the host in their constructors, so the address is fetched with sendNow
    // before the loop. Without a server they get an empty host.
    const QString host
        = server ? server->sendNow(Link::Requests::FetchServerAddress{}).address() : QString();
    const bool xmpp = m_Config && m_Config->value(Configuration::ConfigItem::XmppEnabled).toBool();
    // The XMPP sub-session is made even when it is disabled; the loop over the force settings
    // further down relies on finding it.
    for (const auto &[type, enabled] :
         {std::make_pair(SubSession::SIP, true), std::make_pair(SubSession::XMPP, xmpp),
          std::make_pair(SubSession::JASK, true)}) {
        SubSession *subSession = makeSubSession(type, host, enabled);
        connect(subSession, &SubSession::stateChanged, this,
                [this](const SubSession *sender, SubSession::State state) {
                    // The contacts learn of the new XMPP state before the signal goes out, so its
                    // receivers already find the presence connection updated.
                    if (sender->getType() == SubSession::XMPP)
                        m_Contacts->setPresenceConnected(state == SubSession::Connected);
                    emit subSessionStateChanged(sender, state);
                });
        m_SubSessions.append(subSession);
    }
    // These members are set only when XMPP is enabled, so code that uses them has to check for
    // null, as start does with m_ImSyncHandler.
    if (xmpp) {
        m_PresenceController = new Controllers::IPresenceController(this);
        m_LocationHandler = new Controllers::LocationHandler(m_Link, this);
        m_XmppChatController = new Controllers::XmppChatController(m_Link, this);
        m_FtController = new Controllers::FtController(this);
        m_CommsDatabase = new Databases::Comms(this);
        m_ImSyncHandler = new Communications::ImSyncHandler(m_Link, this);
        m_PresenceOnDemandHandler = new Presence::PresenceOnDemandHandler(this);
        connect(m_Contacts, &Contacts::Contacts::loaded, this, [this] {
            // Only the first load counts as the arrival of the roster; later ones emit nothing.
            if (m_XmppRosterReceived)
                return;
            m_XmppRosterReceived = true;
            emit xmppRosterReceivedChanged();
        });
        // m_Config needs no check here, because xmpp can be true only with a configuration.
        if (m_Config->value(Configuration::ConfigItem::MyRoom).toBool()) {
            m_GuestHandler
                = new Services::Xmpp::XmppGuestHandler(getSubSession(SubSession::XMPP), this);
            m_MyRoomHandler
                = new Services::Xmpp::XmppModeratedMyRoomHandler(m_MyRoomController, m_Link, this);
        }
    }
    using Key = Setting::SettingKey;
    for (const auto &[type, keys] :
         {std::make_pair(SubSession::SIP, ForceKeys{Key::SipForceIPv4, Key::SipForceIPv6}),
          std::make_pair(SubSession::XMPP, ForceKeys{Key::XmppForceIPv4, Key::XmppForceIPv6})}) {
        // getSubSession cannot return null for these two types, since the first loop has made
        // both.
        getSubSession(type)->setForceSettings(
            new Utils::SettingsValueBool(keys.ipv4, false, this, this),
            new Utils::SettingsValueBool(keys.ipv6, false, this, this));
    }
    // The model takes the list of sub-sessions, so it is made after the loop has filled it.
    m_SessionModel = new SessionModel(m_SubSessions, this);
    // Connected last, when the receivers exist and the list is full: the slots look sub-sessions
    // up in m_SubSessions.
    if (server) {
        connect(server, &Link::ServerLink::xmppConnectionChanged, this,
                &SessionManagerBase::onXmppConnectionChanged);
        connect(server, &Link::ServerLink::subSessionStateRequested, this,
                &SessionManagerBase::onSubSessionStateRequested);
        connect(server, &Link::ServerLink::presenceOnDemandEnabled, this,
                &SessionManagerBase::presenceOnDemandFeatureEnabled);
        connect(server, &Link::ServerLink::autoReconfigureAvailable, this,
                &SessionManagerBase::autoReconfigureAvailable);
        // Without XMPP there is no chat controller to connect to.
        if (xmpp) {
            connect(server, &Link::ServerLink::mucServerChanged, getSubSession(SubSession::XMPP),
                    &SubSession::setMucServer);
            connect(server, &Link::ServerLink::roomConfigurationPushed, m_XmppChatController,
                    &Controllers::XmppChatController::onRoomConfigurationPushed);
        }
        connect(server, &Link::ServerLink::shareStateChanged, this,
                &SessionManagerBase::onShareStateChanged);
        connect(server, &Link::ServerLink::sessionConfigurationRenewed, this,
                &SessionManagerBase::renewConfiguration);
    }
}

const SessionManagerBase::FeatureCodes &SessionManagerBase::featureCodes()
{
    // The codes are fetched on first use and then kept. An empty set is stored before asking, so
    // after a failed request, or without a server, later calls return empty codes instead of
    // asking again.
    if (!m_FeatureCodes) {
        m_FeatureCodes = FeatureCodes();
        if (Link::ServerLink *server = m_Link) {
            const auto reply = server->sendNow(Link::Requests::FetchFeatureCodes{});
            if (reply.ok())
                m_FeatureCodes = FeatureCodes{reply.pullCall(), reply.callPickup()};
            else
                LOG_WARNING << "Feature codes not fetched: " << reply.errorText();
        }
    }
    return *m_FeatureCodes;
}

QString SessionManagerBase::getPullCallCode()
{
    return featureCodes().pullCall;
}

Link::ServerLink *SessionManagerBase::link() const
{
    return m_Link;
}

QString SessionManagerBase::getCallPickupCode()
{
    return featureCodes().callPickup;
}

Controllers::Search::SignalMediator *SessionManagerBase::initSearchErrorSignals()
{
    // The mediator is made once, and this early return also keeps the link's signals from being
    // connected a second time.
    if (m_SearchErrorSignals)
        return m_SearchErrorSignals;
    m_SearchErrorSignals = new Controllers::Search::SignalMediator(this);
    Link::ServerLink *server = m_Link;
    // Callers get a mediator even without a server, so they can connect to it without a null
    // check.
    if (!server)
        return m_SearchErrorSignals;
    using Controllers::Search::SignalMediator;
    connect(server, &Link::ServerLink::ldapQueryFailed, m_SearchErrorSignals,
            &SignalMediator::ldapQueryAuthenticationFailed);
    connect(server, &Link::ServerLink::ldapQueryFixed, m_SearchErrorSignals,
            &SignalMediator::ldapQueryAuthenticationFixed);
    connect(server, &Link::ServerLink::outlookFeatureChanged, this, [this](bool available) {
        // Stored before the signal, which carries no value itself: receivers have to read the
        // availability from the session.
        m_OutlookAvailable = available;
        emit m_SearchErrorSignals->outlookFeatureChanged();
    });
    return m_SearchErrorSignals;
}

Communications::ProtocolUriSchemeHandler *SessionManagerBase::getProtocolUriSchemeHandler() const
{
    return m_UriHandler;
}

MyRoom::Controller *SessionManagerBase::myroomController() const
{
    return m_MyRoomController;
}

QPointer<Sip::Utils::BlfHolder> SessionManagerBase::getBlf() const
{
    return m_BlfHolder;
}

SubSession *SessionManagerBase::makeSubSession(int type, const QString &host, bool enabled)
{
    // SIP, XMPP and JASK have classes of their own; another type becomes a plain SubSession.
    switch (type) {
    case SubSession::SIP:
        return new SipSession(host, enabled, this);
    case SubSession::XMPP:
        return new XmppSession(host, enabled, this);
    case SubSession::JASK:
        return new JaskSession(host, enabled, this);
    default:
        return new SubSession(SubSession::Type(type), host, enabled, this);
    }
}

Controllers::CommsSessionController *SessionManagerBase::commsSessionController() const
{
    return m_CommsSessionController;
}

Contacts::Contacts *SessionManagerBase::contactsManager() const
{
    return m_Contacts;
}

Controllers::Search::SearchController *SessionManagerBase::searchController() const
{
    return m_SearchController;
}

RegisterCallProtocol::RegisterCallProtocolHelper *
SessionManagerBase::getRegisterCallProtocolHelper() const
{
    return m_RegisterCallProtocolHelper;
}

void SessionManagerBase::onOutlookFirstRunDialogAccepted(bool accepted, bool dontAskAgain)
{
    Link::ServerLink *server = m_Link;
    if (!server) {
        LOG_ERROR << "Outlook answer not kept: no server";
        return;
    }
    // dontAskAgain goes to the server only; the local settings keep just the answer.
    server->send(this, Link::Requests::OutlookFirstRunAnswer{accepted, dontAskAgain},
                 [this, accepted](const Link::Requests::OutlookFirstRunAnswer::Reply &reply) {
                     if (!reply.ok()) {
                         LOG_ERROR << "Outlook answer not kept: " << reply.code() << " "
                                   << reply.errorText();
                         return;
                     }
                     // Written only after the server has accepted the answer, so a refused one
                     // leaves the local setting untouched.
                     Setting::Settings(Setting::SettingKey::UserType,
                                       Utils::SettingsValueBool::userDataOf(this))
                         .setValue(Setting::SettingKey::OutlookContactsAnswer, accepted);
                 });
}

Services::CallSettingsHandler *SessionManagerBase::getCallSettingsHandler() const
{
    return m_CallSettingsHandler;
}

// The server lost or restored the connection of one sub-session.
void SessionManagerBase::onSubSessionStateRequested(int type, bool up)
{
    SubSession *subSession = getSubSession(type);
    // The type comes from the server and may match no sub-session, or one that is not started yet;
    // both cases are logged and otherwise ignored.
    if (!subSession || !subSession->isStarted()) {
        LOG_WARNING << "No started sub-session " << type << " to change";
        return;
    }
    // The two sides count in opposite ways: up = false from the server becomes lost = true here.
    subSession->setConnectionLost(!up);
}

JaskSession *SessionManagerBase::jaskSession() const
{
    // The cast gives null when the sub-session is missing or of another class, so callers have to
    // check the result.
    return qobject_cast<JaskSession *>(getSubSession(SubSession::JASK));
}

SubSession *SessionManagerBase::getSubSession(int type) const
{
    // The constructor adds one object per type, so the first match is the only one; an unknown
    // type gives null.
    for (SubSession *subSession : m_SubSessions) {
        if (subSession->getType() == type)
            return subSession;
    }
    return nullptr;
}

QString SessionManagerBase::enumToString(State state)
{
    return Utils::enumKey(state);
}

QString SessionManagerBase::enumToString(Error error)
{
    return Utils::enumKey(error);
}

QString SessionManagerBase::getDataPath() const
{
    // The path is only put together, not created: user ab under /data gives /data/ab.
    return QDir(Utils::Path::writableDataPath()).filePath(m_Username);
}

void SessionManagerBase::setState(State state)
{
    // Setting the current state again emits nothing, so callers may repeat it freely.
    if (m_State == state)
        return;
    m_State = state;
    emit stateChanged(state);
    // sessionStopping goes out once. On the way from Disconnecting to Disconnected the second step
    // finds m_Stopping set and emits only stateChanged. A direct step to Disconnected, as in
    // handleAboutToShutdown, still emits both.
    if ((state == Disconnecting || state == Disconnected) && !m_Stopping) {
        m_Stopping = true;
        emit sessionStopping();
    }
}

void SessionManagerBase::updatePrimarySortField()
{
    const QString field = Setting::Settings(Setting::SettingKey::UserType,
                                            Utils::SettingsValueBool::userDataOf(this))
                              .value(Setting::SettingKey::PrimarySortField)
                              .toString();
    LOG_INFO << "Contacts sorted by " << (field.isEmpty() ? QStringLiteral("last name") : field);
    // Last name is the fallback: an empty setting, or one other than "first name", sorts by last
    // name. The field is set on the proxy class and not on one object, so it is shared by its
    // proxies.
    Models::ContactGroupSortProxy::setPrimarySortField(
        field == QLatin1String("first name") ? Models::ContactGroupSortProxy::FirstName
                                             : Models::ContactGroupSortProxy::LastName);
}

void SessionManagerBase::notifyGuestJoinLinkReceived(const QString &guestLink)
{
    emit guestJoinLinkReceived(guestLink);
}

void SessionManagerBase::updateFuriganaSelected()
{
    Contacts::IContact::updateFuriganaSelected();
}

Contacts::BlfController *SessionManagerBase::getBlfController() const
{
    return m_BlfHolder->blfController();
}

QString SessionManagerBase::getCallPickupCode() const
{
    Link::ServerLink *server = m_Link;
    // This const overload cannot call featureCodes, which fills the stored codes, so it asks the
    // server on each call. On a non-const session the other overload is chosen and uses the stored
    // codes.
    return server ? server->sendNow(Link::Requests::FetchFeatureCodes{}).callPickup() : QString();
}

void SessionManagerBase::start()
{
    // The sort field is set before the sub-sessions start, so contacts arriving from then on meet
    // the user's order.
    updatePrimarySortField();
    for (SubSession *subSession : qAsConst(m_SubSessions))
        subSession->start();
    // There is a handler only when XMPP is enabled.
    if (m_ImSyncHandler)
        m_ImSyncHandler->fetchChatHistory();
    m_CallSettingsHandler->fetchServices();
    m_CallCenterAgentHandler->fetchAssignment();
    // This call waits for its reply, so the integrations are requested only after the portal
    // sign-in is settled.
    fetchPlexaLogin();
    fetchIntegrations();
    m_CredentialsControl->fetchExpiry();
}

// What the banners need; refused LDAP credentials are reported like a
// failed directory query.
void SessionManagerBase::fetchIntegrations()
{
    Link::ServerLink *server = m_Link;
    if (!server)
        return;
    // A unique connection keeps a repeated call from connecting twice, which would emit
    // lyncConnected twice for one change.
    connect(server, &Link::ServerLink::lyncConnectionChanged, this,
            &SessionManagerBase::setLyncConnected, Qt::UniqueConnection);
    server->send(this, Link::Requests::FetchIntegrations{},
                 [this](const Link::Requests::FetchIntegrations::Reply &reply) {
                     if (!reply.ok()) {
                         LOG_INFO << "No integrations: " << reply.errorText();
                         return;
                     }
                     m_LdapCredentialsProvided = reply.ldapCredentialsProvided();
                     if (reply.outlookPluginError()) {
                         m_OutlookPluginError = true;
                         emit outlookPluginErrorChanged();
                     }
                     // The reply may leave the state out, and then m_LyncState stays as it was
                     // instead of being taken for down.
                     if (const std::optional<bool> lync = reply.lyncConnected())
                         setLyncConnected(*lync);
                     if (!reply.ldapAuthenticated()) {
                         m_LdapAuthenticated = false;
                         // initSearchErrorSignals makes the mediator if nobody has asked for it
                         // yet, so there is always an object to emit from. Only listeners already
                         // connected to it hear this.
                         emit initSearchErrorSignals()->ldapQueryAuthenticationFailed(false);
                     }
                 });
}

void SessionManagerBase::setLyncConnected(bool connected)
{
    // Stored before the signal, so that receivers can also read it from the session.
    m_LyncState = connected ? LyncUp : LyncDown;
    emit lyncConnected(connected);
}

// Asked at once, so that the portal views made after the start know whether
// their pages need the portal token.
void SessionManagerBase::fetchPlexaLogin()
{
    Link::ServerLink *server = m_Link;
    if (!server)
        return;
    const auto reply = server->sendNow(Link::Requests::PlexaLogin{});
    if (!reply.ok()) {
        LOG_INFO << "No portal sign-in: " << reply.errorText();
        return;
    }
    // An earlier login would otherwise live on as a child until the session ends. Pointers to it
    // become invalid here, so users have to fetch the new one.
    delete m_PlexaLogin;
    m_PlexaLogin = new PlexaLogin(reply.token(), reply.tokenInQuery(), this);
    m_UrlReloadManager->setPlexaToken(true, !m_PlexaLogin->getPlexaToken().isEmpty());
    // Comes last, because the views that reload need the new login and the token setting of the
    // reload manager.
    emit reloadPlexa();
}

void SessionManagerBase::onXmppConnectionChanged(bool connected)
{
    SubSession *xmpp = getSubSession(SubSession::XMPP);
    // Before the sub-session has started, a change is ignored, so it cannot move the whole session
    // to Reconnecting.
    if (!xmpp || !xmpp->isStarted())
        return;
    LOG_INFO << "Chat and presence connection " << (connected ? "restored" : "lost");
    // The sub-session changes first, then the session, and the reconnection signals follow, so
    // their receivers find both states updated. A loss gives setConnectionLost(true), Reconnecting
    // and reconnectionStateChanged(true); the return gives the opposite values and also
    // reconnectingFinished.
    xmpp->setConnectionLost(!connected);
    setState(connected ? Connected : Reconnecting);
    emit reconnectionStateChanged(!connected);
    if (connected)
        emit reconnectingFinished();
}

void SessionManagerBase::fetchPersonalAssistantJASKStatus()
{
    Link::ServerLink *server = m_Link;
    if (!server)
        return;
    server->send(this, Link::Requests::FetchPersonalAssistantStatus{},
                 [this](const Link::Requests::FetchPersonalAssistantStatus::Reply &reply) {
                     if (!reply.ok()) {
                         LOG_WARNING << "Personal assistant status not available: "
                                     << reply.errorText();
                         return;
                     }
                     LOG_INFO << "Personal assistant status received";
                     // The status is kept in the executive handler, not in this class; a failed
                     // request leaves it unchanged.
                     m_ExecutiveHandler->setPersonalAssistantStatus(reply.enabled());
                 });
}

bool SessionManagerBase::getPersonalAssistantEnabled() const
{
    // The configuration is asked first: without one, or with the feature off, the handler's status
    // does not count.
    return m_Config && m_Config->value(Configuration::ConfigItem::PersonalAssistant).toBool()
        && m_ExecutiveHandler->getPersonalAssistantJASKStatus();
}

void SessionManagerBase::reportError(Error error)
{
    switch (error) {
    case ForcedLogout:
    case SessionExpired:
        // Both errors set the flag, but only a forced logout emits forceLogout; an expired session
        // is just remembered here.
        m_ForcedLogoutOrExpired = true;
        if (error == ForcedLogout)
            emit forceLogout(true);
        break;
    case AuthenticationFailed:
        emit jaskAuthorizationFailed();
        break;
    default:
        break;
    }
}

void SessionManagerBase::reportForcedLogout(bool isFromQuillon)
{
    LOG_WARNING << "The server signed " << m_Username << " out"
                << (isFromQuillon ? " (signed in from another client)" : "");
    // Set before the signal, so that receivers can already see that the user did not sign out
    // normally.
    m_ForcedLogoutOrExpired = true;
    emit forceLogout(isFromQuillon);
}

void SessionManagerBase::reportKeyStorageError(Kelvo::Utils::KeyStorage::KeyType keyType)
{
    LOG_ERROR << "Key storage lost the key of type " << int(keyType);
    emit keyGenerationError(keyType);
}

void SessionManagerBase::onInCallCallChanged()
{
    const bool active = m_MediaCallController->getInCallCall() != nullptr;
    // The call object can change while there still is one. Going from no call to A, then to B,
    // then to none emits true for A, nothing for B and false at the end.
    if (active == m_HasActiveCalls)
        return;
    m_HasActiveCalls = active;
    emit activeCallsChanged(active);
}

void SessionManagerBase::onShareStateChanged(bool active)
{
    // Stored first, so that receivers reading the session agree with the value in the signal.
    m_ShareActive = active;
    emit shareStateChanged(active);
}

void SessionManagerBase::renewConfiguration(const QJsonObject &items)
{
    if (!m_Config)
        return;
    // Changes pushed by the server and those fetched from the menu both end here, so views need to
    // follow configUpdated only. Parts that the constructor made, or left out, by the old
    // configuration are not changed.
    m_Config->renew(Configuration::Config::itemsFromJson(items));
    emit configUpdated();
}

void SessionManagerBase::fetchConfigTriggeredByMenu()
{
    Link::ServerLink *server = m_Link;
    if (!server) {
        LOG_ERROR << "Configuration not fetched: no server";
        return;
    }
    server->send(this, Link::Requests::FetchConfigTriggeredByMenu{},
                 [this](const Link::Requests::FetchConfigTriggeredByMenu::Reply &reply) {
                     if (!reply.ok()) {
                         LOG_WARNING << "Configuration not fetched: " << reply.errorText();
                         return;
                     }
                     // The reply takes the same way as a pushed change; after a failure the old
                     // configuration stays and no signal follows.
                     renewConfiguration(reply.configuration());
                 });
}

void SessionManagerBase::preferencesChanged()
{
    LOG_DEBUG << "Session of " << m_Username << ": preferences changed";
}

void SessionManagerBase::handleAboutToShutdown()
{
    LOG_INFO << "Desktop session ends; disconnecting " << m_Username;
    // Sent before the state changes, because setState emits sessionStopping and listeners may then
    // begin to stop their work. No reply is awaited, and without a server the session still
    // becomes Disconnected.
    if (Link::ServerLink *server = m_Link)
        server->send(this, Link::Requests::Shutdown{m_Username});
    setState(Disconnected);
}

void SessionManagerBase::onShowConfigureUpdateDialog()
{
    emit configureUpdateDialogRequested();
}

} // namespace Sessions
} // namespace Kelvo
