/*
 * Creates the helpers that one session's windows share and carries out menu actions for them.
 * Providers made by createActionsProvider() report back here: onActionTriggered() picks the work
 * by action id, and onActionConfirmationRequired() asks the user before a held-back action runs.
 * The group slots learn their target from sender(), so they have to be run by a signal. Many
 * questions are windows whose answer arrives later as a signal, so the slots behind them look up
 * their objects again instead of relying on what was true when the question opened.
 */
#include "factory.h"

#include "Dialogs/message_window.h"
#include "Providers/scrape_preview_provider.h"
#include "Utils/Communications/communication_session_ui_helper.h"
#include "Utils/Core/checked_connect.h"
#include "Utils/Core/functor.h"
#include "Utils/Core/string_helper.h"
#include "Utils/Launch/default_apps.h"
#include "Utils/Menu/aggregation_enabler.h"
#include "Utils/Menu/menu_item.h"
#include "Utils/Menu/session_state_watcher_enabler.h"
#include "Utils/Presence/presence_helper.h"
#include "Utils/Services/client_services.h"
#include "Utils/Web/external_link.h"
#include "Widgets/group_name_input.h"
#include "avatar_image_provider.h"
#include "config_xml.h"
#include "media_audio_helper.h"
#include "profile_picture_helper.h"
#include "session_windows.h"

#include <kelvo/actions/contact_source_composite.h>
#include <kelvo/actions/email_enabler.h>
#include <kelvo/actions/provider.h>
#include <kelvo/actions/source.h>
#include <kelvo/configuration/config.h>
#include <kelvo/contacts/contacts.h>
#include <kelvo/contacts/i_contact.h>
#include <kelvo/contacts/i_group.h>
#include <kelvo/controllers/comms_session_controller.h>
#include <kelvo/controllers/communication_session.h>
#include <kelvo/controllers/i_presence_controller.h>
#include <kelvo/controllers/outlook_calendar.h>
#include <kelvo/controllers/search/contact_sync_result.h>
#include <kelvo/controllers/search/search_controller.h>
#include <kelvo/media_engine/call_controller_base.h>
#include <kelvo/models/timeline_entry.h>
#include <kelvo/presence/presence_data.h>
#include <kelvo/register_call_protocol/register_call_protocol_helper.h>
#include <kelvo/services/call_settings_handler.h>
#include <kelvo/sessions/session_manager_base.h>
#include <kelvo/sessions/sub_session.h>
#include <kelvo/setting/settings.h>
#include <kelvo/utils/settings_value_bool.h>
#include <quor/apache_logger.h>
#include <quor/checks.h>
#include <quor/trace_scope.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QTimer>
#include <QtCore/QUrl>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QAction>
#include <QtWidgets/QDialog>

#include <algorithm>

using Kelvo::Configuration::ConfigItem;

namespace Providers {

using Kelvo::Actions::Action;
using Kelvo::Actions::ActionData;
using Kelvo::Contacts::IContact;
using Kelvo::Setting::SettingKey;

namespace {

// Gives an empty list for a null source or one that is not a composite. A timeline entry counts as
// its contact, and items of other types are passed over. Duplicates stay: a contact together with
// a timeline entry of the same contact makes two elements, so onActionTriggered() then sees no
// single contact.
QList<IContact *> contactsOf(Kelvo::Actions::Source *source)
{
    QList<IContact *> contacts;
    auto *composite = qobject_cast<Kelvo::Actions::ContactSourceComposite *>(source);
    if (!composite)
        return contacts;
    for (QObject *item : composite->getSources()) {
        if (auto *contact = qobject_cast<IContact *>(item))
            contacts.append(contact);
        else if (auto *entry = qobject_cast<Kelvo::Models::TimelineEntry *>(item))
            if (entry->getContact())
                contacts.append(entry->getContact());
    }
    return contacts;
}

// In the UCaaS variant the directory also knows contacts by their identifier.
bool hasUcaasIdentity(const IContact *contact)
{
    // The variant is tested first, so outside it the answer is false even for a contact that
    // carries an identifier.
    return Kelvo::Setting::Settings::isUCaaSVariant()
        && !contact->getPropertyValue(Kelvo::Contacts::Properties::QuillonUid).toString().isEmpty();
}

} // namespace

// The session may be null: the helpers created in the initializer list are made all the same, and
// the connections to the session's parts are left out.
Factory::Factory(Kelvo::Sessions::SessionManagerBase *session, Kelvo::Contacts::Contacts *contacts,
                 SessionWindows *windows, Utils::ClientServices *services)
    : Kelvo::Actions::ActionsProviderFactory(session, nullptr)
    , m_ConfigXML(new ConfigXML(session, this))
    , m_ProfilePictureHelper(new ProfilePictureHelper(session, this))
    , m_Contacts(contacts)
    , m_CommsWindowMgr(windows)
    , m_Services(services)
{
    // Registering the type under this name lets Qt carry such lists through queued signals.
    qRegisterMetaType<QList<int>>("QList<int>");
    m_SessionUiHelper
        = new Utils::CommunicationSessionUiHelper(session, getCallServicesEnabler(), this);
    createMediaAudioHelper();
    if (session && session->getCallSettingsHandler())
        CONNECT(session->getCallSettingsHandler(),
                &Kelvo::Services::CallSettingsHandler::servicesReady, this,
                &Factory::onCallSettingsServicesReady);
    // onCallSettingsServicesReady() uses this pointer without a null check, so it has to be set
    // before the constructor ends and the handler's signal can arrive.
    m_CallSettingsEnabler = new Utils::AggregationEnabler(this, true);
    // configurationItem() is false without a session, which is why createPresenceHelper() can use
    // m_Session without testing it.
    if (configurationItem(ConfigItem::PresenceEnabled))
        createPresenceHelper();
    // Queued, so that the error window opens after the controller's emitting call has returned.
    if (session && session->commsSessionController())
        CONNECT(session->commsSessionController(),
                &Kelvo::Controllers::CommsSessionController::groupCommunicationError, this,
                &Factory::cbGroupCommunicationError, Qt::QueuedConnection);
    probeDefaultMailApp();
}

// Only sessions with audio or video calls and an audio output have one.
void Factory::createMediaAudioHelper()
{
    // Either kind of call is enough: with audio calls off and video calls on, the audio output is
    // still looked up.
    if (!configurationItem(ConfigItem::AudioCalls) && !configurationItem(ConfigItem::VideoCalls))
        return;
    Kelvo::MediaEngine::CallControllerBase *calls
        = m_Session ? m_Session->getMediaCallController() : nullptr;
    if (calls && calls->GetMediaHandlerAudio())
        m_MediaAudioHelper = new MediaAudioHelper(calls->GetMediaHandlerAudio(), this);
}

// E-mail actions are offered only when the desktop can send the mail.
void Factory::probeDefaultMailApp()
{
    if (Kelvo::Actions::EmailEnabler *enabler = getDefaultEmailAppEnabler())
        enabler->setDefaultMailApp(
            Utils::DefaultApps::isDefaultAppSetForProtocol(QStringLiteral("mailto")));
}

// The helper publishes through the own contact's presence; the menu follows
// what makes the state rows usable.
void Factory::createPresenceHelper()
{
    // Id 0 is the own contact. Without it or its presence no helper is made, but the connections
    // below are still set up; updateAvailabilityMenuEnabled() tests the helper before using it.
    const IContact *own = m_Contacts ? m_Contacts->getContact(0) : nullptr;
    Kelvo::Presence::PresenceData *ownPresence = own ? own->getPresence() : nullptr;
    if (ownPresence) {
        m_PresenceHelper = new Utils::PresenceHelper(
            m_Session, ownPresence, m_Services ? m_Services->prompts() : nullptr, this);
        CONNECT(ownPresence, &Kelvo::Presence::PresenceData::initialPresenceReceivedChanged, this,
                &Factory::updateAvailabilityMenuEnabled);
    }
    if (Kelvo::Controllers::IPresenceController *controller = m_Session->presenceController())
        CONNECT(controller, &Kelvo::Controllers::IPresenceController::offlineModeChanged, this,
                &Factory::updateAvailabilityMenuEnabled);
    if (Kelvo::Sessions::SubSession *xmpp
        = m_Session->getSubSession(Kelvo::Sessions::SubSession::XMPP)) {
        CONNECT(xmpp, &Kelvo::Sessions::SubSession::stateChanged, this,
                &Factory::updateAvailabilityMenuEnabled);
        // The signals report changes only, so the state that holds now, perhaps already connected,
        // has to be taken over once by hand.
        updateAvailabilityMenuEnabled();
    }
}

// Works the state out afresh from all its inputs on each call, so it does not matter which of the
// connected signals ran it or in which order they came.
void Factory::updateAvailabilityMenuEnabled()
{
    const Kelvo::Controllers::IPresenceController *controller
        = m_Session ? m_Session->presenceController() : nullptr;
    if (!controller)
        return;
    const Kelvo::Sessions::SubSession *xmpp
        = m_Session->getSubSession(Kelvo::Sessions::SubSession::XMPP);
    const bool xmppUp = xmpp && xmpp->getState() == Kelvo::Sessions::SubSession::Connected;
    const Kelvo::Presence::PresenceData *own = controller->getOwnPresence();
    const bool initialPresence = own && own->initialPresenceReceived();
    // Offline mode alone enables the menu, whatever the connection. Otherwise both other
    // conditions must hold: with XMPP connected but the initial presence still outstanding, the
    // menu stays disabled.
    if (m_PresenceHelper)
        m_PresenceHelper->setAvailabilityMenuEnabled((xmppUp && initialPresence)
                                                     || controller->getOfflineMode());
}

Factory::~Factory() = default;

// A failed connection is logged; the provider is still returned.
Kelvo::Actions::Provider *
Factory::createActionsProvider(QObject *parent, bool enabled,
                               const Kelvo::Configuration::Config *configuration)
{
    // The base class builds the provider; what this method adds are the two connections. A
    // provider made past it would not have its triggered actions and confirmation requests handled
    // by this factory.
    Kelvo::Actions::Provider *provider
        = Kelvo::Actions::ActionsProviderFactory::createActionsProvider(parent, enabled,
                                                                        configuration);
    CONNECT(provider, &Kelvo::Actions::Provider::actionTriggered, this,
            &Factory::onActionTriggered);
    CONNECT(provider, &Kelvo::Actions::Provider::actionConfirmationRequired, this,
            &Factory::onActionConfirmationRequired);
    return provider;
}

Kelvo::Sessions::SessionManagerBase *Factory::getSession() const
{
    return m_Session;
}

Kelvo::Contacts::Contacts *Factory::getContacts() const
{
    return m_Contacts;
}

ConfigXML *Factory::getConfigXML() const
{
    return m_ConfigXML;
}

ProfilePictureHelper *Factory::getProfilePictureHelper() const
{
    return m_ProfilePictureHelper;
}

MediaAudioHelper *Factory::getMediaAudioHelper() const
{
    return m_MediaAudioHelper;
}

Utils::CommunicationSessionUiHelper *Factory::getCommunicationSessionUiHelper() const
{
    return m_SessionUiHelper;
}

Utils::PresenceHelper *Factory::getPresenceHelper() const
{
    return m_PresenceHelper;
}

Utils::AggregationEnabler *Factory::getAggregationEnabler() const
{
    return m_CallSettingsEnabler;
}

Utils::ClientServices *Factory::services() const
{
    return m_Services;
}

Utils::CommunicationsWindowManager *Factory::getCommunicationsWindowManager() const
{
    return m_CommsWindowMgr ? m_CommsWindowMgr->communicationsWindowManager() : nullptr;
}

Utils::SessionStateWatcherEnabler *Factory::getCallSettingsWatcher() const
{
    // Created by the first services report that finds a session, so callers must expect null
    // before that.
    return m_CallSettingsWatcher;
}

// The call-settings actions are usable while the account has the services
// and the services interface is up. One watcher serves every report.
void Factory::onCallSettingsServicesReady()
{
    const Kelvo::Configuration::Config *config = m_Session ? m_Session->getConfig() : nullptr;
    // Without a configuration this is true, yet the vote still ends up false, since
    // configurationItem() then answers false for each service in the list.
    const bool ready = !config
        || (configurationItem(ConfigItem::JaskCallSettings)
            && configurationItem(ConfigItem::CallSettingsAvailable)
            && configurationItem(ConfigItem::CallSettingsInterface));
    bool vote = false;
    if (m_Session && m_Session->getCallSettingsHandler() && ready) {
        const QList<int> services{ConfigItem::OfferedCallService1, ConfigItem::OfferedCallService3,
                                  ConfigItem::OfferedCallService4, ConfigItem::OfferedCallService5,
                                  ConfigItem::OfferedCallService6, ConfigItem::OfferedCallService8,
                                  ConfigItem::OfferedCallService7, ConfigItem::OfferedCallService2,
                                  ConfigItem::OfferedCallService9};
        // One offered service is enough: with only OfferedCallService3 set, the vote is true.
        vote = std::any_of(services.cbegin(), services.cend(),
                           [this](int item) { return configurationItem(item); });
    }
    // Cast on every report, also when it is false, so that a later report can withdraw what an
    // earlier one allowed.
    m_CallSettingsEnabler->setEnabledBySender(vote, this);
    if (!m_CallSettingsWatcher && m_Session) {
        m_CallSettingsWatcher = new Utils::SessionStateWatcherEnabler(
            m_Session, Utils::SessionStateWatcherEnabler::Jask, this);
        m_CallSettingsWatcher->connect(m_CallSettingsEnabler);
    }
}

bool Factory::isWindowAlwaysOnTop() const
{
    // Answers false when there is no window object, so callers can pass the result straight to a
    // message window without a test of their own.
    CHECK_RETURN_VAL(m_CommsWindowMgr, false);
    return m_CommsWindowMgr->isWindowAlwaysOnTop();
}

QQmlImageProviderBase *Factory::createAvatarImageProvider() const
{
    // Each call makes a new provider that the factory does not keep. The caller has to take
    // ownership, as a QML engine does when an image provider is added to it.
    return new AvatarImageProvider(getContacts());
}

QQmlImageProviderBase *Factory::createScrapePreviewProvider() const
{
    const Kelvo::Sessions::SessionManagerBase *session = getSession();
    // Without a session the preview provider is still created, but with a null controller.
    return new ScrapePreviewProvider(session ? session->webcollabController() : nullptr);
}

// Menu entries come in two forms, widget actions and menu items, and both carry their target as
// data. Anything else, null included, gives an invalid value, which the group slots take as the
// sign to stop.
QVariant Factory::getDataFrom(const QObject *object)
{
    if (const auto *action = qobject_cast<const QAction *>(object))
        return action->data();
    if (const auto *row = qobject_cast<const Utils::Menu::MenuItem *>(object))
        return row->getData();
    return QVariant();
}

// The property holds either one id or a list. A value of 7 gives a list with just 7; a list of 3
// and 5 does not convert to an integer and is returned as it is; an unset property gives an empty
// list.
QList<int> Factory::getContactIdsFrom(const QObject *object)
{
    CHECK_RETURN_VAL(object, QList<int>());
    const QVariant property = object->property("CONTACT_ID");
    bool isInteger = false;
    const int id = property.toInt(&isInteger);
    if (isInteger)
        return {id};
    return property.value<QList<int>>();
}

void Factory::cbGroupCommunicationError(int max, bool existingSession)
{
    // Qt looks a translation up by source text and disambiguation together, so this wording has to
    // stay in step with the translation files.
    const char *disambiguation = "ERROR DESCRIPTION GENERIC ERROR when adding participants to "
                                 "group communication and exceeding maximum limit.";
    QString text;
    // The limit is worded by case. A new session with max 5 names 5 as the most that can be
    // selected; an existing one with max 3 says that no more than 3 can be added; an existing one
    // with max 0 says that none can be added, without naming a number.
    if (!existingSession)
        text = tr("Initiating group communication failed. You cannot select more than %1 contacts "
                  "to start a group communication with. Check your selection and try again.",
                  disambiguation)
                   .arg(max);
    else if (max < 1)
        text = tr("Failed to add contacts to the communication. You cannot add any more contacts "
                  "to your group communication.",
                  disambiguation);
    else
        text = tr("Failed to add contacts to the communication. You cannot add more than %1 "
                  "contacts to your group communication. Check your selection and try again.",
                  disambiguation)
                   .arg(max);
    const QString title = tr("Error",
                             "ERROR TITLE for GENERIC ERROR when adding participants to "
                             "group communication and exceeding maximum limit.");
    Dialogs::MessageWindow::asynch_information(title, text, isWindowAlwaysOnTop());
}

void Factory::addToGroupTriggered()
{
    changeGroupMembership(true);
}

void Factory::removeFromGroupTriggered()
{
    changeGroupMembership(false);
}

// Shared by the two slots above. They call it directly, so sender() still names the menu entry
// that was triggered: its data is the group and its CONTACT_ID property names the contacts.
void Factory::changeGroupMembership(bool member)
{
    const QVariant data = getDataFrom(sender());
    CHECK_RETURN(data.isValid());
    if (!m_Contacts)
        return;
    const int group = data.toInt();
    for (int id : getContactIdsFrom(sender())) {
        IContact *contact = m_Contacts->getContact(id);
        // An id that no longer leads to a contact is skipped, and the remaining ones are still
        // handled.
        if (!contact)
            continue;
        if (member)
            m_Contacts->addToGroup(contact, group);
        else
            m_Contacts->removeFromGroup(contact, group);
    }
}

// Null when the sender carries no data, when there are no contacts or when the lookup finds no
// group. A result that is not null therefore also proves that m_Contacts was set.
Kelvo::Contacts::IGroup *Factory::senderGroup() const
{
    const QVariant data = getDataFrom(sender());
    return data.isValid() && m_Contacts ? m_Contacts->getGroup(data.toInt()) : nullptr;
}

void Factory::editGroupTriggered()
{
    Kelvo::Contacts::IGroup *group = senderGroup();
    if (!group)
        return;
    auto *window = new Widgets::GroupNameInput(group->getName(), isWindowAlwaysOnTop(), nullptr);
    // The group is the receiver, so if it is deleted while the window is open, Qt drops the
    // connection and a late answer goes nowhere.
    CONNECT(window, &Widgets::InputWidget::accepted, group, &Kelvo::Contacts::IGroup::setName);
    // The window has no parent that would close it, so the end of the factory has to.
    CONNECT(this, &QObject::destroyed, window, &QWidget::close);
    window->show();
}

void Factory::removeGroupTriggered()
{
    const Kelvo::Contacts::IGroup *group = senderGroup();
    if (!group)
        return;
    if (!userSetting(SettingKey::ConfirmGroupRemoval)) {
        // m_Contacts needs no test here, because senderGroup() returned a group.
        m_Contacts->removeGroup(group->getType());
        return;
    }
    Dialogs::MessageWindow *question = Dialogs::MessageWindow::asynch_question(
        tr("Confirm Deletion"),
        tr("Are you sure you want to remove %1 group from your list?")
            .arg(Utils::StringHelper::questionName(group->getName())),
        isWindowAlwaysOnTop(), QDialogButtonBox::NoButton);
    question->addButton(tr("Remove Group"), QDialogButtonBox::YesRole, true);
    question->addButton(tr("Cancel"), QDialogButtonBox::NoRole, false);
    // The question keeps the group's number rather than a pointer, as the group may be gone by the
    // time the user answers.
    question->setUserData(group->getType());
    CONNECT(question, &Dialogs::MessageWindow::messageAccepted, this,
            &Factory::removeGroupAccepted);
}

void Factory::removeGroupAccepted()
{
    const auto *question = qobject_cast<const Dialogs::MessageWindow *>(sender());
    // The contacts are tested again, since time has passed between the question and this answer.
    if (question && m_Contacts)
        m_Contacts->removeGroup(question->getUserData().toInt());
}

void Factory::showProfilePhotosTriggered(bool checked)
{
    m_ProfilePictureHelper->setShowProfilePictures(checked);
}

void Factory::onActionTriggered(const ActionData &data, Kelvo::Actions::Source *source)
{
    const QList<IContact *> contacts = contactsOf(source);
    // Null for no contact as well as for several, so the actions meant for one contact do nothing
    // in both cases.
    IContact *single = contacts.size() == 1 ? contacts.first() : nullptr;
    switch (data.getId()) {
    case Action::CopyPhoneNumber:
        if (single)
            copyPhoneNumber(single, data);
        break;
    case Action::SetFavorite:
        for (IContact *contact : contacts)
            setFavorite(contact);
        break;
    case Action::RemoveFavorite:
        // Contacts that are not favourites are left alone, so a mixed selection is allowed.
        for (IContact *contact : contacts) {
            if (contact->isFavorite() && m_Contacts)
                m_Contacts->setFavorite(contact, false);
        }
        break;
    case Action::Subscribe:
    case Action::Unsubscribe:
        if (single && m_Contacts) {
            const bool subscribe = data.getId() == Action::Subscribe;
            LOG_INFO << (subscribe ? "Subscribing contact: " : "Unsubscribing contact: ")
                     << single->getDisplayName();
            m_Contacts->subscribe(single, subscribe);
        }
        break;
    case Action::AddContact:
        if (single)
            addContact(single, data);
        break;
    case Action::DeleteContact:
        if (single)
            deleteContact(single);
        break;
    case Action::OpenActionUrl:
        openActionUrl(data);
        break;
    // Not an error: the signal also arrives for actions that need nothing from this class, so it
    // is logged at debug level only.
    default:
        LOG_DEBUG << "Action " << Action::enumToString(data.getId()) << " of source type "
                  << (source ? source->getSourceType() : -1) << " is left to the core library";
        break;
    }
}

void Factory::onActionConfirmationRequired(Action *rAction, const ActionData &actionData,
                                           Kelvo::Actions::Source *source)
{
    // Guards against the action being deleted while the question is open; the raw pointer would
    // not show that.
    QPointer<Action> action(rAction);
    const Action::Id id = actionData.getId();
    Dialogs::MessageWindow *question = nullptr;
    if (id == Action::AnswerCall || id == Action::Call || id == Action::VideoCall) {
        // A user who has turned this question off gets the action at once, with no window in
        // between.
        if (!userSetting(SettingKey::ConfirmHoldingActiveCall)) {
            if (action)
                action->trigger(actionData);
            return;
        }
        Kelvo::Controllers::CommsSessionController *controller
            = m_Session ? m_Session->commsSessionController() : nullptr;
        const Kelvo::Controllers::CommunicationSession *active
            = controller ? controller->activeCallSession() : nullptr;
        const bool activeMeeting = active && active->isLiveMeetingSession();
        // A source that is not a communication session, or is null, gives a null target and counts
        // as starting a call.
        const auto *target = qobject_cast<Kelvo::Controllers::CommunicationSession *>(source);
        const bool joining = target && target->isLiveMeetingSession();
        QString text;
        // What is started and what goes on hold are judged separately, which gives four texts.
        // Joining a meeting during an ordinary call, for example, gives the title "Join Meeting"
        // and the text that the active call will be put on hold.
        if (joining)
            text = activeMeeting ? tr("Joining a meeting will put the active meeting on hold. Do "
                                      "you want to continue?")
                                 : tr("Joining a meeting will put the active call on hold. Do you "
                                      "want to continue?");
        else
            text = activeMeeting ? tr("Starting a call will put the active meeting on hold. Do "
                                      "you want to continue?")
                                 : tr("Starting a call will put the active call on hold. Do you "
                                      "want to continue?");
        question = Dialogs::MessageWindow::asynch_question(
            joining ? tr("Join Meeting") : tr("Confirm Call"), text, isWindowAlwaysOnTop(),
            QDialogButtonBox::Yes | QDialogButtonBox::No, false, true);
    } else if (id == Action::Webcollab) {
        question = Dialogs::MessageWindow::asynch_question(
            tr("Confirm Share"),
            tr("You have selected to start multiple shares. By selecting Yes you will stream "
               "your desktop in multiple communications. Note that ending one sharing session "
               "will not end all sharing session. Each session needs to be closed individually."),
            isWindowAlwaysOnTop());
    } else {
        // Nothing is asked or run, but a click that does nothing leaves a trace.
        LOG_WARNING << "Confirmation of action " << Action::enumToString(id) << " of source type "
                    << (source ? source->getSourceType() : -1) << " is not asked; not run";
        return;
    }
    // Tested after the window is open, so the window has to be closed again on this way out.
    if (!action) {
        LOG_WARNING << "action was deleted while message window opened";
        question->closeMessage();
        return;
    }
    // Holds the trigger until the user agrees. The data is copied, because the reference passed in
    // need not outlive this call, and the pointer is tested once more at the moment of the answer.
    auto *functor = new Utils::Functor(
        [action, actionData] {
            if (action)
                action->trigger(actionData);
        },
        action);
    CONNECT(question, &Dialogs::MessageWindow::messageAccepted, functor, &Utils::Functor::exec);
    // Ties the functor to the question, so that a refused or simply closed question does not leave
    // it behind.
    CONNECT(question, &QObject::destroyed, functor, &QObject::deleteLater);
}

// The session, and this factory with it, may end while the modal question
// runs its own event loop: both are checked again before anything is removed.
void Factory::deleteContact(IContact *contact)
{
    CHECK_RETURN(contact);
    // A contact without a display name is named by its chat address, so that the question does not
    // show a blank.
    const QString name
        = contact->getDisplayName().isEmpty() ? contact->jid() : contact->getDisplayName();
    if (userSetting(SettingKey::ConfirmContactDeletion)) {
        QPointer<Factory> self(this);
        QPointer<IContact> guarded(contact);
        const int result = Dialogs::MessageWindow::question(
            tr("Confirm Deletion"),
            tr("Are you sure you want to remove %1 from your contact list?")
                .arg(Utils::StringHelper::questionName(name)),
            true, isWindowAlwaysOnTop(), QDialogButtonBox::Yes | QDialogButtonBox::No, nullptr,
            QDialogButtonBox::No);
        if (result != QDialog::Accepted)
            return;
        if (!self || !guarded) {
            LOG_WARNING << "Contact not removed: the session ended while the question was open";
            return;
        }
    }
    // The member may be read here only because the factory was found alive above, or because no
    // question was asked.
    if (m_Contacts)
        m_Contacts->removeContact(contact);
}

void Factory::addContact(IContact *contact, const ActionData &data)
{
    CHECK_RETURN(m_Contacts);
    // Read before the contact is added, so the answer describes the contact as it was found and
    // not as it is after storing.
    const bool synchronizable = contact->canBeSynchronized();
    LOG_INFO << "Adding manually: " << contact->getDisplayName();
    m_Contacts->addContact(contact, true, false, true);
    IContact *stored = m_Contacts->getStoredContact(contact, true);
    const QVariant wanted = data.getProperty();
    // An absent property counts as a wish to synchronise, and only an explicit false declines. A
    // contact with a UCaaS identity is synchronised in either case. The stored contact is
    // preferred, so that the directory's details reach the entry in the list; the one passed in
    // stands in when none is found.
    if ((synchronizable && (!wanted.isValid() || wanted.toBool())) || hasUcaasIdentity(contact))
        syncContact(stored ? stored : contact);
}

// Only a contact the directory can match is synchronised: one whose display
// name was made from its chat address, or one with a number or an identity.
void Factory::syncContact(IContact *contact)
{
    CHECK_RETURN(contact);
    using Kelvo::Contacts::Properties;
    const QString jid = contact->jid();
    const bool ucaasIdentity = hasUcaasIdentity(contact);
    QList<int> phoneKeys;
    for (Properties::Key key : {Properties::WorkPhone, Properties::MobilePhone,
                                Properties::HomePhone, Properties::ExtensionNumber}) {
        if (!contact->getPropertyValue(key).toString().isEmpty())
            phoneKeys.append(key);
    }
    // The comparison ignores case: a display name "Desk.One" fits a jid that begins with
    // "desk.one", while "Desk One" does not. An empty display name fits any jid that is not empty.
    const bool byAddress
        = !jid.isEmpty() && jid.startsWith(contact->getDisplayName(), Qt::CaseInsensitive);
    if (!byAddress && phoneKeys.isEmpty() && !ucaasIdentity)
        return;
    Kelvo::Controllers::Search::SearchController *search
        = m_Session ? m_Session->searchController() : nullptr;
    if (!search)
        return;
    TRACE_SCOPE("searchController");
    // The chat address, when there is one, replaces the numbers as the search key. A contact with
    // an address and two numbers is looked up by Jid alone; one with just a work and a mobile
    // number uses both of these, and the last argument of syncContact() is then true. A UCaaS
    // identity is added to either list.
    QList<int> keys = !jid.isEmpty() ? QList<int>{Properties::Jid} : phoneKeys;
    if (ucaasIdentity)
        keys.append(Properties::QuillonUid);
    Kelvo::Controllers::Search::ContactSyncResult *result
        = search->syncContact(contact, keys, jid.isEmpty() && !phoneKeys.isEmpty());
    // No result object means that there is nothing to wait for, and the contact stays as it is.
    if (result)
        CONNECT(result, &Kelvo::Controllers::Search::ContactSyncResult::syncDone, this,
                &Factory::onContactSynchronized);
}

void Factory::onContactSynchronized()
{
    const auto *result = qobject_cast<Kelvo::Controllers::Search::ContactSyncResult *>(sender());
    // With several matches it is not clear which one is meant, so the contact keeps its own
    // details.
    if (!result || !result->getContact() || result->hasMultipleMatches())
        return;
    IContact *contact = result->getContact();
    // The key the contact was first known by gives way to the directory's.
    contact->setPropertyValue(Kelvo::Contacts::Properties::AlternativeKey, QString());
    // Comes after the clearing, so that a value the directory supplies for the same key is not
    // wiped.
    contact->updateProperties(result->getProperties());
}

void Factory::showOutlookFirstRunDialog()
{
    // Asks while at least one of the two answers is missing and its feature is configured. The
    // calendar also needs presence: with the contacts answered, the calendar unanswered and
    // presence off, nothing is asked.
    const bool needed = (!userSettingStored(SettingKey::OutlookContactsAnswer)
                         && configurationItem(ConfigItem::OutlookContacts))
        || (!userSettingStored(SettingKey::OutlookCalendarAnswer)
            && configurationItem(ConfigItem::OutlookCalendar)
            && configurationItem(ConfigItem::PresenceEnabled));
    if (!needed) {
        // Emitted although nothing was asked, so that whoever waits for this step can go on.
        emit outlookFirstRunQueryAccepted();
        return;
    }
    Dialogs::MessageWindow *question = Dialogs::MessageWindow::asynch_question(
        tr("Outlook integration"),
        tr("If you have Outlook installed on your computer, you can allow the client to search "
           "your Outlook contacts and observe calendar events. To do this you need to allow %1 to "
           "access the information in Outlook.\n\nYou can change these settings later through "
           "the Extensions section in %2.\nAllow? ")
            .arg(QCoreApplication::applicationName(), tr("Options")),
        isWindowAlwaysOnTop());
    CONNECT(question, &Dialogs::MessageWindow::messageAccepted, this,
            &Factory::outlookFirstRunQueryAccepted);
    if (Kelvo::Controllers::OutlookCalendar *calendar
        = m_Session ? m_Session->getOutlookCalendar() : nullptr) {
        // The calendar is the context object, so the connection ends with it and the captured
        // pointer is not used after its deletion. Only the first argument, the answer itself, is
        // passed on.
        CONNECT(question, &Dialogs::MessageWindow::accepted, calendar,
                [calendar](bool accepted, bool) { calendar->outlookQueryResponse(accepted); });
        closeWhenStored(question, SettingKey::OutlookCalendarAnswer);
    }
    if (m_Session)
        CONNECT(question, &Dialogs::MessageWindow::accepted, m_Session.data(),
                &Kelvo::Sessions::SessionManagerBase::outlookFirstRunDialogAccepted);
    // With a calendar there are two watchers on the same question, and a change to either stored
    // answer closes it.
    closeWhenStored(question, SettingKey::OutlookContactsAnswer);
}

void Factory::showCallProtocolFirstRunDialog()
{
    // Looked up under the application type and without the session's user data, unlike the Outlook
    // answers, which are kept per user.
    if (Kelvo::Setting::Settings(SettingKey::ApplicationType)
            .contains(SettingKey::DefaultCallingApplicationAnswer))
        return;
    Dialogs::MessageWindow *question = Dialogs::MessageWindow::asynch_question(
        tr("Default Calling Application"),
        tr("Do you want %1 to be the default calling application? You can change these settings "
           "later through the Outgoing Calls section in %2.\nAllow? ")
            .arg(QCoreApplication::applicationName(), tr("Options")),
        isWindowAlwaysOnTop());
    Kelvo::RegisterCallProtocol::RegisterCallProtocolHelper *helper
        = m_Session ? m_Session->getRegisterCallProtocolHelper() : nullptr;
    if (!helper)
        return;
    CONNECT(question, &Dialogs::MessageWindow::accepted, helper,
            [helper](bool accepted, bool) { helper->callProtocolQueryResponse(accepted); });
    closeWhenStored(question, SettingKey::DefaultCallingApplicationAnswer);
}

// Another writer (another instance, or the core library answering) may
// store the answer while the question is open. Closing then is no answer of
// this question: it must not overwrite the stored one with a refusal.
void Factory::closeWhenStored(Dialogs::MessageWindow *question, const SettingKey &key)
{
    // A child of the question, so the watching ends when the question is deleted.
    auto *watcher = new Kelvo::Utils::SettingsValueBool(key, false, m_Session, question);
    CONNECT(
        watcher, &Kelvo::Utils::SettingsValueBool::valueChanged, question,
        [question] {
            // Has to come before the closing. It cuts off all receivers of accepted(), so that
            // none of them hears the closing as an answer. Because the call is queued, receivers
            // still busy with a real answer finish first.
            QObject::disconnect(question, &Dialogs::MessageWindow::accepted, nullptr, nullptr);
            question->closeMessage();
        },
        Qt::QueuedConnection);
}

// Tells a question never answered from one answered with no, which reading the value as a boolean
// could not do.
bool Factory::userSettingStored(int key) const
{
    return Kelvo::Setting::Settings(SettingKey::UserType,
                                    Kelvo::Utils::SettingsValueBool::userDataOf(m_Session))
        .contains(key);
}

// A missing session, a missing configuration and an unset item all read as false, so a feature is
// off unless the configuration turns it on.
bool Factory::configurationItem(int item) const
{
    const Kelvo::Configuration::Config *config = m_Session ? m_Session->getConfig() : nullptr;
    return config && config->value(item).toBool();
}

// A new favourite is also followed, outside the UCaaS variant, when it has a
// chat address.
void Factory::setFavorite(IContact *contact)
{
    // A contact that is already a favourite is left alone, so marking it again does not renew a
    // subscription the user has ended.
    if (contact->isFavorite() || !m_Contacts)
        return;
    m_Contacts->setFavorite(contact, true);
    if (Kelvo::Setting::Settings::isUCaaSVariant() || contact->jid().isEmpty()
        || contact->isSubscribed())
        return;
    LOG_INFO << "Auto-subscribing favourite contact " << contact->jid();
    m_Contacts->subscribe(contact, true);
}

// A setting the user has never changed takes the default listed for its key, which need not be
// false.
bool Factory::userSetting(int key) const
{
    const Kelvo::Setting::Settings settings(SettingKey::UserType,
                                            Kelvo::Utils::SettingsValueBool::userDataOf(m_Session));
    return settings.value(key, SettingKey::defaultValue(SettingKey::UserType, key)).toBool();
}

void Factory::copyPhoneNumber(IContact *contact, const ActionData &data) const
{
    // The action's data says which of the contact's numbers was chosen; the property of that type
    // is read at the moment of copying.
    const QString number
        = contact->getPropertyValue(Kelvo::Contacts::Properties::Key(data.getContactPropertyType()))
              .toString();
    // Leaves the clipboard as it was instead of emptying it.
    if (number.isEmpty())
        return;
    QGuiApplication::clipboard()->setText(number, QClipboard::Clipboard);
    // The selection is a second clipboard, pasted with the middle mouse button on X11; on
    // platforms without one the call has no effect.
    QGuiApplication::clipboard()->setText(number, QClipboard::Selection);
}

// Opened after the core library's signal has returned.
void Factory::openActionUrl(const ActionData &data)
{
    const QString address = data.getProperty().toString();
    if (address.isEmpty())
        return;
    // Strict parsing turns a malformed address into an invalid URL instead of a silently corrected
    // one.
    const QUrl url(address, QUrl::StrictMode);
    // The URL is captured by value, since the data may be gone when the timer fires. With the
    // factory as context, nothing is opened if it is deleted before then.
    QTimer::singleShot(0, this, [url] { Utils::ExternalLink::open(url); });
}

} // namespace Providers
