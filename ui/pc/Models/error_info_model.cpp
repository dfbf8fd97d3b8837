/*
 * Keeps the banners in m_Errors, at most one row per id, in step with the session. Changes come in
 * by two paths: slots that raise or remove a single id, and updateSessionStatuses, which has
 * getCurrentErrors collect what holds now and then matches the rows to it. setTitleAndDescription
 * supplies the texts, appendError drops a banner left without a title, and addData and
 * removeDataAt change the rows. showExtendedInfo leads to the details, either in a window
 * remembered in the row or through a signal. m_Reconnecting and m_CallLogsFailed carry state
 * between updates and shape what the next collection contains.
 */
#include "error_info_model.h"

#include "Utils/Core/checked_connect.h"
#include "Utils/Core/qobject_language_change.h"
#include "Utils/Services/client_services.h"
#include "Utils/Services/prompts.h"

#include <kelvo/configuration/config.h>
#include <kelvo/contacts/contacts.h>
#include <kelvo/controllers/i_presence_controller.h>
#include <kelvo/jask/jask_credentials_control.h>
#include <kelvo/sessions/session_manager_base.h>
#include <kelvo/sessions/sub_session.h>
#include <kelvo/setting/setting_key.h>
#include <kelvo/setting/settings.h>
#include <kelvo/utils/network_interface_monitor.h>
#include <kelvo/utils/settings_value_bool.h>
#include <quor/apache_logger.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QDateTime>
#include <QtCore/QMetaEnum>
#include <QtCore/QTimer>
#include <QtWidgets/QWidget>

using Kelvo::Configuration::ConfigItem;

namespace Models {

using Kelvo::Sessions::SessionManagerBase;
using Kelvo::Sessions::SubSession;

namespace {
// The setting under this key is false by default; when it is on, addData opens a banner's details
// as soon as its row is in.
constexpr int OpenDetailsAtOnceKey = 38;
} // namespace

// The body can already raise banners, so what addData dereferences, such as m_OpenDetailsAtOnce,
// has to be set in the initialiser list. addData and setTitleAndDescription are virtual, but calls
// made during construction run this class's versions and not a subclass's. The session is kept as
// a plain pointer and used by the slots without a check, so it has to outlive their use.
ErrorInfoModel::ErrorInfoModel(SessionManagerBase *session, bool combine, QObject *parent,
                               const Utils::ClientServices *services)
    : QAbstractListModel(parent)
    , m_Session(session)
    , m_Combine(combine)
    , m_Services(services)
    , m_OpenDetailsAtOnce(new Kelvo::Utils::SettingsValueBool(
          Kelvo::Setting::SettingKey(OpenDetailsAtOnceKey), false, session, this))
{
    // The slot works out the whole list anew, so it does not matter which sub-session changed or
    // how.
    CONNECT(session, &SessionManagerBase::subSessionStateChanged, this,
            &ErrorInfoModel::updateSessionStatuses);
    CONNECT(session, &SessionManagerBase::autoReconfigureAvailable, this,
            &ErrorInfoModel::onAutoReconfigureAvailable);
    CONNECT(session, &SessionManagerBase::reconnectionStateChanged, this,
            &ErrorInfoModel::reconnectionStateChanged);
    CONNECT(this, &ErrorInfoModel::showConfigureUpdateDialog, session,
            &SessionManagerBase::onShowConfigureUpdateDialog);
    CONNECT(session, &SessionManagerBase::lyncConnected, this,
            &ErrorInfoModel::onLyncConnectComplete);
    CONNECT(session, &SessionManagerBase::outlookPluginErrorChanged, this,
            &ErrorInfoModel::handleOutlookPluginErrors);
    // Without a contacts manager there is no read-only state to follow; getCurrentErrors makes the
    // same null check.
    if (Kelvo::Contacts::Contacts *contacts = session->contactsManager())
        CONNECT(contacts, &Kelvo::Contacts::Contacts::readOnlyChanged, this,
                &ErrorInfoModel::contactsReadOnlyChanged);
    connectCredentials();
    // What the session already knows of its integrations.
    handleOutlookPluginErrors();
    // Asked first because onLyncConnectComplete(false) raises the failure banner, which a session
    // without this integration must not start with.
    if (session->hasLync())
        onLyncConnectComplete(session->isLyncConnected());
    // Passing false means refused credentials, not an unreachable server, so the banner gets the
    // description with the hint from ldapHint.
    if (!session->isLdapAuthenticated())
        ldapQueryAuthenticationFailed(false);
    // A QWidget hands LanguageChange on to its child objects, so a model with a widget parent gets
    // the event from there. With no parent, or a parent that is not a widget, it has to subscribe,
    // or its banners would keep the old language.
    if (!parent || !parent->isWidgetType())
        Utils::QObjectLanguageChange::Subscribe(this);
}

ErrorInfoModel::~ErrorInfoModel()
{
    LOG_DEBUG << "Banners dropped: " << m_Errors.size();
}

int ErrorInfoModel::rowCount(const QModelIndex &parent) const
{
    Q_UNUSED(parent)
    return m_Errors.size();
}

QVariant ErrorInfoModel::data(const QModelIndex &index, int role) const
{
    // An index can outlive its row, so the row is checked against the present size before at(),
    // which requires a valid position.
    if (!index.isValid() || index.row() >= m_Errors.size())
        return QVariant();
    const ErrorInfo &info = m_Errors.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return info.title;
    // The description travels under Qt's status tip role, so views and delegates have to ask for
    // that role to get it.
    case Qt::StatusTipRole:
        return info.description;
    case AllowIgnoreRole:
        return info.allowIgnore;
    default:
        return QVariant();
    }
}

QHash<int, QByteArray> ErrorInfoModel::roleNames() const
{
    // Starting from the base names keeps Qt's "display" and "statusTip", under which QML reaches
    // the title and the description.
    QHash<int, QByteArray> names = QAbstractItemModel::roleNames();
    names.insert(AllowIgnoreRole, "allowIgnore");
    return names;
}

// Every banner takes the texts of the new language.
bool ErrorInfoModel::event(QEvent *event)
{
    if (event->type() != QEvent::LanguageChange)
        return QAbstractListModel::event(event);
    for (int row = 0; row < m_Errors.size(); ++row) {
        // The texts are set on a copy that is then written back, so the id, the open window and
        // the ignore flag survive. An id for which setTitleAndDescription sets nothing keeps its
        // old texts.
        ErrorInfo info = m_Errors.at(row);
        setTitleAndDescription(info);
        m_Errors[row] = info;
        // An empty role list tells views that any role may have changed, so title and description
        // are both read again.
        emit dataChanged(index(row), index(row), {});
    }
    return true;
}

QString ErrorInfoModel::enumToString(Id id)
{
    // Works through the meta-object data that Q_ENUM generates for Id. valueToKey returns null for
    // a value that is not an enumerator, and the number is printed then: 99 gives
    // "Models::ErrorInfoModel::Id(99)".
    const QMetaEnum metaEnum = QMetaEnum::fromType<Id>();
    const char *key = metaEnum.valueToKey(id);
    return QStringLiteral("%1::%2(%3)")
        .arg(QString::fromLatin1(metaEnum.scope()), QString::fromLatin1(metaEnum.name()),
             key ? QString::fromLatin1(key) : QString::number(id));
}

bool ErrorInfoModel::isSessionAvailable(const SubSession *subSession)
{
    // A sub-session that was not started has not failed, so it must not raise a banner.
    if (!subSession->isStarted())
        return true;
    // The four listed states count as down outright. In the remaining ones the sub-session is
    // still unavailable while a reconnection is active.
    switch (subSession->getState()) {
    case SubSession::None:
    case SubSession::Initialized:
    case SubSession::Disconnecting:
    case SubSession::Reconnecting:
        return false;
    default:
        return !subSession->reconnectionActive();
    }
}

void ErrorInfoModel::setTitleAndDescription(ErrorInfo &info) const
{
    // Cases write the title and description in place and leave the other fields alone, apart from
    // LDAP, which may also set action. The second argument of tr is a disambiguation that belongs
    // to the translation key: it is not shown, a %1 in it is not filled in, and changing it
    // detaches existing translations.
    switch (info.id) {
    case SIP:
        info.title = tr("Calls unavailable",
                        "ERROR TITLE for Calling is unavailable. Please check your network "
                        "connection to ensure that your system allows calls (SIP). If the problem "
                        "persists contact your service provider.");
        info.description = tr("Calling is unavailable. Please check your network connection to "
                              "ensure that your system allows calls (SIP). If the problem persists "
                              "contact your service provider.",
                              "ERROR DESCRIPTION Calling is unavailable. Please check your network "
                              "connection to ensure that your system allows calls (SIP). If the "
                              "problem persists contact your service provider.");
        break;
    case XMPP:
        info.title = tr("Chat unavailable",
                        "ERROR TITLE for Chat is unavailable. Please check your network connection "
                        "to ensure that your system allows messaging (XMPP). If the problem "
                        "persists contact your service provider.");
        info.description = tr("Chat is unavailable. Please check your network connection to ensure "
                              "that your system allows messaging (XMPP). If the problem persists "
                              "contact your service provider.",
                              "ERROR DESCRIPTION Chat is unavailable. Please check your network "
                              "connection to ensure that your system allows messaging (XMPP). If "
                              "the problem persists contact your service provider.");
        break;
    case JASK:
        // Call settings take precedence, as their text also covers calling from the phone. With
        // both items off the title stays empty, so appendError would drop the banner.
        if (isConfigItemOn(ConfigItem::JaskCallSettings)) {
            info.title = tr("Some events are unavailable",
                            "ERROR TITLE for Call settings and calling from phone are unavailable. "
                            "Please check your network connection. If the problem persists contact "
                            "your service provider.");
            info.description = tr("Call settings and calling from phone are unavailable. Please "
                                  "check your network connection. If the problem persists contact "
                                  "your service provider.",
                                  "ERROR DESCRIPTION Call settings and calling from phone are "
                                  "unavailable. Please check your network connection. If the "
                                  "problem persists contact your service provider.");
        } else if (isConfigItemOn(ConfigItem::JaskCalls)) {
            info.title = tr("Call from phone unavailable",
                            "ERROR TITLE for Calling from phone is unavailable. Please check your "
                            "network connection and ensure that your account is properly "
                            "provisioned. If the problem persists contact your service provider.");
            info.description = tr("Calling from phone is unavailable. Please check your network "
                                  "connection and ensure that your account is properly "
                                  "provisioned. If the problem persists contact your service "
                                  "provider.",
                                  "ERROR DESCRIPTION Calling from phone is unavailable. Please "
                                  "check your network connection and ensure that your account is "
                                  "properly provisioned. If the problem persists contact your "
                                  "service provider.");
        }
        break;
    case LDAP:
        info.title = tr("Corporate directory credential error",
                        "ERROR TITLE for Your LDAP credentials seem to be unavailable or invalid. "
                        "%1.");
        info.description
            = tr("Your LDAP credentials seem to be unavailable or invalid. %1.",
                 "ERROR DESCRIPTION Your LDAP credentials seem to be unavailable or invalid. %1.")
                  .arg(ldapHint());
        // Credentials the user gave can be mended in the settings, which Ok opens.
        if (!m_Session->hasLdapCredentials())
            info.action = 1;
        break;
    case OutlookPlugin:
        // The texts are set only while the session still reports the error; otherwise a new banner
        // stays without a title and is not raised.
        if (m_Session->hasOutlookPluginError()) {
            info.title = tr("Outlook Plugin Error", "ERROR TITLE for outlook plugin error");
            info.description
                = tr("There is a setup error in outlook plugin. Please re-install outlook plugin.",
                     "ERROR DESCRIPTION a help tip for resolving outlook plugin error");
        }
        break;
    case LyncConnection:
        info.title = tr("Skype for Business Error", "ERROR TITLE for Skype for Business error.");
        info.description
            = tr("Skype for Business integration connection failed",
                 "ERROR DESCRIPTION of the error Skype for Business connection failure.");
        break;
    case Outlook:
        info.title = tr("Outlook not detected",
                        "ERROR TITLE for There was an error locating Microsoft Outlook on your "
                        "system. If you have Outlook installed, please exit and restart your "
                        "client. If you do not have Outlook installed, you can disable Outlook "
                        "features via %1.");
        info.description
            = tr("There was an error locating Microsoft Outlook on your system. If you have "
                 "Outlook installed, please exit and restart your client. If you do not have "
                 "Outlook installed, you can disable Outlook features via %1.",
                 "ERROR DESCRIPTION There was an error locating Microsoft Outlook on your system. "
                 "If you have Outlook installed, please exit and restart your client. If you do "
                 "not have Outlook installed, you can disable Outlook features via %1.")
                  .arg(tr("Options"));
        break;
    case AutomaticUpdateDownloadError:
        info.title
            = tr("Update download failed.", "ERROR TITLE for automatic update download failed");
        info.description = tr("There was an issue downloading the update.\nPlease try again at "
                              "another time by going to Help > Check for Updates.");
        break;
    case AutoReconfigureAvailable:
        info.title = tr("Configuration update is available.",
                        "ERROR TITLE for Configuration update available");
        // This banner has no details text of its own: showExtendedInfo emits
        // showConfigureUpdateDialog for it instead of opening a window.
        info.description = QStringLiteral(" ");
        break;
    case AutomaticUpdateDownloadInProgress:
        info.title = tr("Update download in progress...",
                        "ERROR TITLE for automatic update download started");
        info.description = tr("Newer version download is in progress. You will be notified once "
                              "the download is complete");
        break;
    case EmergencyCalls:
        info.title = tr("Emergency calls unavailable",
                        "ERROR TITLE for Emergency calls are not supported. Please use another "
                        "phone.");
        info.description
            = tr("Emergency calls are not supported. Please use another phone.",
                 "ERROR DESCRIPTION Emergency calls are not supported. Please use another phone.");
        break;
    case CommsSessionLimit:
        info.title = tr("No new communications allowed",
                        "ERROR TITLE for The maximum amount of communication windows has been "
                        "reached. Please close some to open new ones.");
        info.description = tr("The maximum amount of communication windows has been reached. "
                              "Please close some to open new ones.",
                              "ERROR DESCRIPTION The maximum amount of communication windows has "
                              "been reached. Please close some to open new ones.");
        break;
    case JASKCallLogs:
        info.title = tr("Error retrieving history",
                        "ERROR TITLE for Unable to retrieve updated call logs. Please check your "
                        "network connection. If the problem persists contact your service "
                        "provider.");
        info.description = tr("Unable to retrieve updated call logs. Please check your network "
                              "connection. If the problem persists contact your service provider.",
                              "ERROR DESCRIPTION Unable to retrieve updated call logs. Please "
                              "check your network connection. If the problem persists contact "
                              "your service provider.");
        break;
    case ReadOnlyContacts:
        info.title = tr("Contact list version mismatch",
                        "ERROR TITLE for Contact list version mismatch - contact list is read "
                        "only.");
        info.description = tr("Contact list version mismatch - contact list is read only.",
                              "ERROR DESCRIPTION Contact list version mismatch - contact list is "
                              "read only.");
        break;
    case JASKCredentials:
        setCredentialsTexts(info);
        break;
    case ApiNotAvailable:
        info.title = tr("Extensions unavailable", "ERROR TITLE for extensions unavailable error");
        info.description = tr("There was a problem adding extensions. Close all other "
                              "communication applications and restart %1.")
                               .arg(QCoreApplication::applicationName());
        break;
    default:
        // The other banners come with the services that raise them.
        break;
    }
}

// The place where rows are inserted. The first banner of an id wins: raising it again changes
// neither its texts nor its position, which lets updateSessionStatuses pass in everything it
// collected. To refresh a banner, remove it first, as notifyCredentialsExpiry does.
void ErrorInfoModel::addData(const ErrorInfo &info)
{
    if (rowOf(info.id) >= 0)
        return;
    LOG_INFO << "Error info raised: " << enumToString(info.id) << " text: " << info.title;
    const int row = m_Errors.size();
    // Qt wants the insertion announced before the list changes, with the positions the new rows
    // will have. Appending to three banners announces row 3 to 3.
    beginInsertRows(QModelIndex(), row, row);
    m_Errors.append(info);
    endInsertRows();
    // Comes after endInsertRows, because showExtendedInfo reads the row and may write its window
    // back into it.
    if (m_OpenDetailsAtOnce->value())
        showExtendedInfo(row);
}

void ErrorInfoModel::raiseError(Id id, bool allowIgnore)
{
    // Goes through appendError, so that a single raise follows the same title rule as a
    // collection; the list ends up with one banner or none.
    QList<ErrorInfo> raised;
    appendError(raised, id, allowIgnore);
    if (!raised.isEmpty())
        addData(raised.first());
}

// Only a banner with a title is ever shown.
void ErrorInfoModel::appendError(QList<ErrorInfo> &list, Id id, bool allowIgnore) const
{
    ErrorInfo info;
    info.id = id;
    info.allowIgnore = allowIgnore;
    setTitleAndDescription(info);
    if (!info.title.isEmpty())
        list.append(info);
}

// Does nothing when the id has no row, so slots can call it without asking whether the banner is
// showing.
void ErrorInfoModel::removeData(Id id)
{
    LOG_DEBUG << "Removing data: " << int(id);
    const int row = rowOf(id);
    if (row < 0)
        return;
    LOG_DEBUG << "Found data at " << row;
    removeDataAt(row);
}

// An open details window goes with its banner.
void ErrorInfoModel::removeDataAt(int row)
{
    // The caller must pass a valid row, as nothing is checked here. The banner is taken out by
    // value, which keeps its title for the log and its window pointer for closing after the list
    // entry is gone.
    beginRemoveRows(QModelIndex(), row, row);
    const ErrorInfo info = m_Errors.takeAt(row);
    LOG_INFO << "Removing error info: " << enumToString(info.id) << ", text: " << info.title;
    // The QPointer is null if no window was made or if it has been destroyed since, so a stale
    // window is not touched.
    if (info.messageWindow)
        info.messageWindow->close();
    endRemoveRows();
}

// A linear search that returns -1 when the id is absent. Since addData refuses duplicates, the
// first match is the only one.
int ErrorInfoModel::rowOf(Id id) const
{
    for (int row = 0; row < m_Errors.size(); ++row)
        if (m_Errors.at(row).id == id)
            return row;
    return -1;
}

void ErrorInfoModel::allowedToStartNewCommsSessionChanged(bool allowed)
{
    if (allowed)
        removeData(CommsSessionLimit);
    else
        raiseError(CommsSessionLimit);
}

// Only the password warning can be closed.
void ErrorInfoModel::infoIgnored(int row)
{
    // The range is tested before at() is reached. The id decides here, not allowIgnore, which is
    // merely passed on to views through AllowIgnoreRole.
    if (row < 0 || row >= m_Errors.size() || m_Errors.at(row).id != JASKCredentials)
        return;
    removeDataAt(row);
    // connectCredentials ties this signal to the credentials control's
    // storeNotificationCancelledTimeStamp. Removing a warning by other ways, such as a password
    // change, does not emit it.
    emit pwdExpiryNotifyIgnored();
}

// Network banners are dropped whichever way the reconnection goes; the next
// update collects what still holds.
void ErrorInfoModel::reconnectionStateChanged(bool reconnecting)
{
    // While the flag is set, getCurrentErrors collects no phone service, chat, call or emergency
    // banner, so an update in the middle of a reconnection does not bring back the ones removed
    // below.
    m_Reconnecting = reconnecting;
    for (Id id : {JASK, XMPP, SIP, LDAP}) {
        LOG_DEBUG << "Clearing: " << int(id);
        removeData(id);
    }
}

// Credentials the server provides only the provider can mend; the user's
// own are mended in the settings.
QString ErrorInfoModel::ldapHint() const
{
    if (m_Session->hasLdapCredentials())
        return tr("Please contact your service provider");
    return tr("You can update your credentials from the %1").arg(tr("Options"));
}

// The records of a failed query take the banner's description of the
// credentials, or name the unreachable server.
void ErrorInfoModel::ldapQueryAuthenticationFailed(bool networkError)
{
    // Built by hand and passed straight to addData, because the title differs from the one
    // setTitleAndDescription gives; raiseError would use that one.
    ErrorInfo info;
    info.id = LDAP;
    setTitleAndDescription(info);
    info.title = tr("Corporate Directory (LDAP) Error",
                    "ERROR TITLE for Your LDAP credentials seem to be unavailable or invalid. %1.");
    if (networkError) {
        info.title = tr("Corporate Directory (LDAP) Error", "ERROR TITLE LDAP Network error");
        info.description = tr("Can not connect to LDAP server.",
                              "ERROR DESCRIPTION Can not connect to LDAP server.");
        // setTitleAndDescription may have set action to 1. Resetting it keeps the Ok button that
        // leads to the credential settings out of a window about an unreachable server.
        info.action = 0;
    }
    addData(info);
}

void ErrorInfoModel::ldapQueryAuthenticationFixed()
{
    removeData(LDAP);
}

void ErrorInfoModel::outlookFeatureChanged()
{
    if (m_Session->isOutlookAvailable())
        removeData(Outlook);
    else
        raiseError(Outlook);
}

bool ErrorInfoModel::isConfigItemOn(int item) const
{
    // A session without a configuration counts as having the item off.
    const Kelvo::Configuration::Config *config = m_Session->getConfig();
    return config && config->value(item).toBool();
}

bool ErrorInfoModel::isJaskAvailable() const
{
    const SubSession *jask = m_Session->getSubSession(SubSession::JASK);
    // A missing phone service sub-session counts as available, unlike chat and calls, where a
    // missing sub-session counts as a failure.
    if (!jask)
        return true;
    // An enabled sub-session matters only if a feature uses it. With both configuration items off,
    // its failure raises nothing.
    const bool needed = jask->isEnabled()
        && (isConfigItemOn(ConfigItem::JaskCalls) || isConfigItemOn(ConfigItem::JaskCallSettings));
    if (!needed)
        return true;
    return !m_Reconnecting && isSessionAvailable(jask);
}

// Presence in offline mode means chat is off on purpose.
bool ErrorInfoModel::isChatAvailable() const
{
    const auto *presence = m_Session->presenceController();
    // Checked before the sub-session, so offline mode hides the chat banner even when the chat
    // sub-session is missing or down. Without a presence controller the sub-session alone decides.
    if (presence && presence->getOfflineMode())
        return true;
    const SubSession *xmpp = m_Session->getSubSession(SubSession::XMPP);
    return xmpp && (!xmpp->isEnabled() || isSessionAvailable(xmpp));
}

bool ErrorInfoModel::isCallAvailable() const
{
    const SubSession *sip = m_Session->getSubSession(SubSession::SIP);
    // Switched off means available, since nothing is expected to work; missing means unavailable.
    return sip && (!sip->isEnabled() || isSessionAvailable(sip));
}

QList<ErrorInfoModel::ErrorInfo> ErrorInfoModel::getCurrentErrors()
{
    // The order of the checks below is the order in which new banners are appended, so moving a
    // check moves its banner.
    QList<ErrorInfo> current;
    const bool chat = isChatAvailable();
    const bool calls = isCallAvailable();
    if (!m_Reconnecting) {
        if (!isJaskAvailable())
            appendError(current, JASK);
        // Uncombined, chat and calls are judged apart, so both banners can be collected in one
        // update, chat first.
        if (!m_Combine) {
            if (!chat)
                appendError(current, XMPP);
            if (!calls)
                appendError(current, SIP);
        } else if (chat) {
            if (!calls)
                appendError(current, SIP);
        } else {
            appendError(current, calls ? XMPP : XMPPAndSIP);
        }
        // Needs the check switched on and support switched off; with the check off, missing
        // support raises nothing.
        if (isConfigItemOn(ConfigItem::EmergencyCallsChecked)
            && !isConfigItemOn(ConfigItem::EmergencyCallsSupported))
            appendError(current, EmergencyCalls);
    }
    // The warning moves to the bottom at every update while it is due.
    if ((!m_Reconnecting || rowOf(JASKCredentials) >= 0) && isCredentialsExpiryNotificationDue()) {
        // The old row has to go first, because addData would refuse the second banner of the same
        // id and the warning would keep its place and text. During a reconnection a warning that
        // is already showing is renewed, but no new one is started.
        removeCredentialsExpiryNotification(true);
        appendError(current, JASKCredentials, true);
    }
    if (!m_Session->isOutlookAvailable())
        appendError(current, Outlook);
    if (m_Session->contactsManager() && m_Session->contactsManager()->isReadOnly())
        appendError(current, ReadOnlyContacts);
    if (m_Services && m_Services->isApiServerMissing())
        appendError(current, ApiNotAvailable);
    // The history stays unretrieved until a retrieval succeeds: an update
    // of the connections' banners must not take its banner away.
    if (m_CallLogsFailed)
        appendError(current, JASKCallLogs);
    return current;
}

// Banners that still hold keep their rows; the ones gone are removed and new
// ones are appended in the order collected.
void ErrorInfoModel::updateSessionStatuses()
{
    // In any other state the banners stay as they are, and nothing is collected.
    if (m_Session->getState() != SessionManagerBase::Connected) {
        LOG_DEBUG << "Not operating. Returning.";
        return;
    }
    // Collecting can itself remove the password warning's row, so m_Errors must not be looked at
    // before this call.
    const QList<ErrorInfo> current = getCurrentErrors();
    if (current.isEmpty() && m_Errors.isEmpty())
        return;
    // Runs from the end because a removal shifts the rows after it. With rows 0 to 3 and row 2
    // removed, row 3 moves to 2, but it has been checked already, and 1 comes next.
    for (int row = m_Errors.size() - 1; row >= 0; --row) {
        bool found = false;
        for (const ErrorInfo &info : current) {
            LOG_TRACE << "Looking for data: " << enumToString(info.id) << " text: " << info.title;
            if (info.id == m_Errors.at(row).id) {
                LOG_TRACE << "Found.";
                found = true;
                break;
            }
        }
        if (!found) {
            LOG_DEBUG << "Did not find. Removing at " << row;
            removeDataAt(row);
        }
    }
    for (const ErrorInfo &info : current) {
        LOG_DEBUG << "Adding data: " << enumToString(info.id) << " text: " << info.title;
        // Banners that kept their row are turned away by addData, so only the new ones are
        // inserted.
        addData(info);
    }
}

// A second click brings the same details window to the front.
void ErrorInfoModel::showExtendedInfo(int row)
{
    if (row < 0 || row >= m_Errors.size())
        return;
    ErrorInfo info = m_Errors.at(row);
    LOG_INFO << "extended info clicked for: " << enumToString(info.id);
    if (info.id == JASKCredentials) {
        // The warning has no details window: the days left are sent to the credentials control,
        // which connectCredentials tied to this signal. Without a control there is nothing to ask
        // and the click has no effect.
        if (const auto *control = m_Session->getJaskCredentialsControl()) {
            const int days = control->getDaysToPasswordExpiry();
            LOG_INFO << "daysToExpiry: " << days;
            emit credentialUpdateSelected(days, true);
        }
        return;
    }
    if (info.id == AutoReconfigureAvailable) {
        emit showConfigureUpdateDialog();
        return;
    }
    QWidget *window = detailsWindow(info);
    // detailsWindow sets the window pointer on the copy. Without writing it back, the next click
    // would make a second window and removeDataAt could not close the first.
    m_Errors[row] = info;
    if (!window)
        return;
    // From the event loop, so that a second click brings the same window to the front.
    QTimer::singleShot(0, window, [window] {
        // The window is also the timer's context object, so the call is dropped if the window is
        // destroyed before the event loop gets to it.
        window->show();
        window->raise();
        window->activateWindow();
    });
}

// Made once per banner; Ok of the LDAP credentials window opens the
// settings, connected once as the window is made.
QWidget *ErrorInfoModel::detailsWindow(ErrorInfo &info)
{
    // The pointer clears itself when the window is destroyed, so a hidden window is used again and
    // a destroyed one is made anew.
    if (info.messageWindow)
        return info.messageWindow;
    // Null without services, or once they are destroyed, as m_Services is a QPointer; the click
    // then shows nothing.
    Utils::Prompts *prompts = m_Services ? m_Services->prompts() : nullptr;
    if (!prompts)
        return nullptr;
    Utils::Prompts::Message message;
    message.title = info.title;
    message.text = info.description;
    // Stays empty unless action is 1, so other banners get a notice with the default buttons and
    // no follow-up.
    std::function<void()> onAccepted;
    if (info.action == 1) {
        message.buttons = QDialogButtonBox::Ok | QDialogButtonBox::Cancel;
        onAccepted = [this] { openPreferencesLDAP(); };
    }
    info.messageWindow = prompts->notice(message, this, onAccepted);
    return info.messageWindow;
}

// The warning's texts need the session's view of the password's expiry.
void ErrorInfoModel::setCredentialsTexts(ErrorInfo &info) const
{
    const Kelvo::Jask::JaskCredentialsControl *control = m_Session->getJaskCredentialsControl();
    // Without a control the title stays empty, and appendError then leaves the warning out.
    if (!control)
        return;
    // Negative days mean the password has expired. On the last day, with 0 left, the text is still
    // that it expires soon.
    info.title = control->getDaysToPasswordExpiry() < 0 ? tr("Password has expired", "WARNING")
                                                        : tr("Password expires soon", "WARNING");
    // One blank: the banner offers "More" (the password dialog) without a text of its own.
    info.description = QStringLiteral(" ");
}

void ErrorInfoModel::connectCredentials()
{
    Kelvo::Jask::JaskCredentialsControl *control = m_Session->getJaskCredentialsControl();
    if (!control)
        return;
    using Kelvo::Jask::JaskCredentialsControl;
    CONNECT(this, &ErrorInfoModel::credentialUpdateSelected, control,
            &JaskCredentialsControl::credentialsUpdateNeeded);
    CONNECT(this, &ErrorInfoModel::pwdExpiryNotifyIgnored, control,
            &JaskCredentialsControl::storeNotificationCancelledTimeStamp);
    CONNECT(control, &JaskCredentialsControl::notifyCredentialsExpiry, this,
            &ErrorInfoModel::notifyCredentialsExpiry);
    // The signal's meaning is fixed, so the lambda supplies the true that
    // removeCredentialsExpiryNotification needs to act.
    CONNECT(control, &JaskCredentialsControl::removeExpiryNotification, this,
            [this] { removeCredentialsExpiryNotification(true); });
    // The result is passed on as the slot's argument: true takes the warning away, false leaves it
    // in place.
    CONNECT(control, &JaskCredentialsControl::passwordChangeResult, this,
            &ErrorInfoModel::removeCredentialsExpiryNotification);
}

void ErrorInfoModel::removeCredentialsExpiryNotification(bool remove)
{
    if (remove)
        removeData(JASKCredentials);
}

// Due from item 475's number of days before the expiry, and after it; a
// warning the user closed comes back on another calendar day only.
bool ErrorInfoModel::isCredentialsExpiryNotificationDue() const
{
    const Kelvo::Jask::JaskCredentialsControl *control = m_Session->getJaskCredentialsControl();
    if (!control)
        return false;
    const int days = control->getDaysToPasswordExpiry();
    const Kelvo::Configuration::Config *config = m_Session->getConfig();
    // Without a configuration the limit is 0, so the warning starts on the day of expiry.
    const int warnFrom = config ? config->value(ConfigItem::PasswordExpiryWarningDays).toInt() : 0;
    // With a limit of 7, 8 days left is not due, while 7, 0 and -1 are. The test for days >= 0
    // keeps an expired password due even if the configured limit were negative: -1 is greater than
    // -5, yet must not end here.
    if (days >= 0 && days > warnFrom)
        return false;
    const qint64 closedAt
        = Kelvo::Setting::Settings(Kelvo::Setting::SettingKey::UserType,
                                   Kelvo::Utils::SettingsValueBool::userDataOf(m_Session))
              .value(Kelvo::Setting::SettingKey::PasswordWarningClosedAt)
              .toLongLong();
    // daysTo counts changes of date, not spans of 24 hours: closed at 23:50 and asked at 00:10
    // gives 1, so the warning is due again. A stored time of 0 lies in 1970 and is long past. qAbs
    // makes a closing time on a later date, as after the clock was set back, count as another day
    // too.
    return qAbs(QDateTime::fromMSecsSinceEpoch(closedAt).daysTo(QDateTime::currentDateTime())) >= 1;
}

void ErrorInfoModel::notifyCredentialsExpiry()
{
    // Removed before the check, so a warning that is no longer due disappears and one that still
    // is gets fresh texts, for example when "expires soon" has become "has expired".
    removeCredentialsExpiryNotification(true);
    if (isCredentialsExpiryNotificationDue())
        raiseError(JASKCredentials, true);
}

void ErrorInfoModel::contactsReadOnlyChanged(bool readOnly)
{
    if (readOnly)
        raiseError(ReadOnlyContacts);
    else
        removeData(ReadOnlyContacts);
}

void ErrorInfoModel::automaticUpdateDownloadFailed(bool isMandatory)
{
    // A failed mandatory download is the update dialog's to tell.
    if (!isMandatory)
        raiseError(AutomaticUpdateDownloadError);
}

void ErrorInfoModel::automaticUpdateDownloadTriggered()
{
    removeData(AutomaticUpdateDownloadError);
}

void ErrorInfoModel::automaticUpdateDownloadComplete()
{
    removeData(AutomaticUpdateDownloadInProgress);
}

void ErrorInfoModel::automaticUpdateDownloadInProgress()
{
    raiseAndShowDetails(AutomaticUpdateDownloadInProgress);
}

void ErrorInfoModel::onLyncConnectComplete(bool connected)
{
    if (connected)
        removeData(LyncConnection);
    else
        raiseError(LyncConnection);
}

void ErrorInfoModel::handleOutlookPluginErrors()
{
    // Asks the session for the present state, which is why the constructor can call it as well as
    // the signal.
    if (!m_Session->hasOutlookPluginError())
        return;
    LOG_INFO << "Display outlook plugin error.";
    raiseError(OutlookPlugin);
}

void ErrorInfoModel::onAutoReconfigureAvailable()
{
    raiseAndShowDetails(AutoReconfigureAvailable);
}

void ErrorInfoModel::raiseAndShowDetails(Id id)
{
    raiseError(id);
    // raiseError does not tell the row, and the banner may have been there before, so it is looked
    // up by id. One already showing has its details opened again; one dropped for want of a title
    // is not found and nothing opens.
    for (int row = 0; row < m_Errors.size(); ++row) {
        if (m_Errors.at(row).id == id) {
            showExtendedInfo(row);
            break;
        }
    }
}

void ErrorInfoModel::jaskCallLogsReceived()
{
    // The flag has to be cleared along with the row, or the next update would collect the banner
    // again.
    m_CallLogsFailed = false;
    removeData(JASKCallLogs);
}

void ErrorInfoModel::jaskCallLogsRetrievalFailed(int code, const QString &text)
{
    Q_UNUSED(code)
    Q_UNUSED(text)
    if (!Kelvo::Utils::NetworkInterfaceMonitor::instance()->isNetworkAvailable())
        return;
    // Set after the network check, so a failure while the network is down leaves the flag as it
    // was. From here on updates collect the banner until jaskCallLogsReceived clears the flag.
    m_CallLogsFailed = true;
    raiseError(JASKCallLogs);
}

void ErrorInfoModel::openPreferencesLDAP()
{
    // Advanced > Credentials > LDAP credentials.
    emit settingsActivated(7, 23, 149);
}

} // namespace Models
