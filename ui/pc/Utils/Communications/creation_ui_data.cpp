/*
 * Drives a tab in which the user picks contacts and then starts a chat, creates a contact group or
 * sends a room invitation. Typed text filters the personal contacts at once and, in the modes that
 * search further, reaches the directory searches after a pause; the results meet in one grouped,
 * sorted list. The chosen contacts are kept in a separate selection model, and a change there
 * rebuilds the preview of the conversation already held with them. A change of mode resets both
 * the search and the choice. The tab ends itself with deleteLater, and it works without a session,
 * though with most features off.
 */
#include "Utils/Communications/creation_ui_data.h"

#include "Dialogs/message_window.h"
#include "Models/Chat/message_model.h"
#include "Models/Chat/sorted_message_model.h"
#include "Providers/branded_image_provider.h"
#include "Providers/config_xml.h"
#include "Providers/factory.h"
#include "Providers/profile_picture_helper.h"
#include "Utils/Contacts/contact_card_data.h"
#include "Utils/Core/checked_connect.h"
#include "Utils/Core/qobject_language_change.h"
#include "Utils/Search/search.h"
#include "Utils/Search/search_manager.h"
#include "Utils/Selection/contact_selection_handler.h"
#include "Utils/Services/client_services.h"
#include "Utils/TextEditing/text_selection_helper.h"
#include "Utils/TextEditing/textfield_actions_handler.h"

#include <kelvo/configuration/config.h>
#include <kelvo/contacts/contacts.h>
#include <kelvo/contacts/contacts_impl.h>
#include <kelvo/contacts/group_impl.h>
#include <kelvo/contacts/i_contact.h>
#include <kelvo/contacts/i_group.h>
#include <kelvo/controllers/comms_session_controller.h>
#include <kelvo/controllers/xmpp_chat_controller.h>
#include <kelvo/databases/comms.h>
#include <kelvo/models/chat_history_links_model.h>
#include <kelvo/models/chat_model.h>
#include <kelvo/models/contact_group_sort_proxy.h>
#include <kelvo/models/contact_selection_model.h>
#include <kelvo/models/group_messagings_filter.h>
#include <kelvo/models/group_messagings_model.h>
#include <kelvo/models/groups.h>
#include <kelvo/models/search_filter.h>
#include <kelvo/models/search_groups.h>
#include <kelvo/models/selection_handler.h>
#include <kelvo/presence/presence_on_demand_handler.h>
#include <kelvo/sessions/session_manager_base.h>
#include <kelvo/sessions/xmpp_session.h>
#include <quor/checks.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtCore/QItemSelectionModel>

using Kelvo::Configuration::ConfigItem;

namespace Utils {

namespace {

// The contact-store model of a search back-end, whose contacts want presence.
constexpr int s_ContactStoreKind = 65536;

// Looked up in the "MainWindow" context, not in the one tr() would use here, so the translation
// has to exist there; otherwise the English text is returned.
QString translatedMyContacts()
{
    return QCoreApplication::translate("MainWindow", "My Contacts");
}

} // namespace

CreationUiData::CreationUiData(Providers::Factory *factory,
                               Kelvo::Sessions::SessionManagerBase *session,
                               Models::CreationUiModes::Mode initialMode, QObject *parent)
    : TabData(parent)
    , m_Session(session)
    , m_Contacts(session ? session->contactsManager() : nullptr)
    , m_TextSelectionHelper(new TextSelectionHelper(this))
    , m_CreationUiModes(
          new Models::CreationUiModes(initialMode, session ? session->getConfig() : nullptr, this))
    , m_ContactSelectionModel(new Kelvo::Models::ContactSelectionModel(m_Contacts, this))
    , m_Factory(factory)
    , m_TextFieldActionsHandler(new TextFieldActionsHandler(this))
{
    // Comes before initGroupChats, which adds its group to the m_SearchGroups created here.
    initContactSearch();
    createContactCardData();
    initGroupChats();
    QObjectLanguageChange::Subscribe(this);
    CONNECT(m_ContactSelectionModel, &Kelvo::Models::ContactSelectionModel::selectedContactsChanged,
            this, &CreationUiData::onSelectedContactsChanged);
    CONNECT(m_CreationUiModes, &Models::CreationUiModes::selectedModeChanged, this,
            &CreationUiData::onSelectedModeChanged);
    connectOwnContact();
    // The starting mode was given to the modes object before the signal was connected, so it is
    // applied by hand. By now the search models and the group of chats exist, and both are needed
    // for this.
    onSelectedModeChanged(initialMode);
    // Gives the tab its title and the personal contacts their group name, which were not set until
    // now.
    retranslate();
}

// The back-ends' groups go before the models they show; an open question goes with the tab.
CreationUiData::~CreationUiData()
{
    delete m_CloseConfirmationDialog;
    delete m_SearchManager;
    dropPreview();
}

// Builds the list from the bottom up: the personal contacts pass through a text filter into the
// grouped model, then through the sorting proxy into the model that carries the selection.
// getContactModel hands out that last one, so its rows are not the rows of the models below it.
void CreationUiData::initContactSearch()
{
    m_SearchFilter = new Kelvo::Models::SearchFilter(this);
    m_SearchFilter->setFilterCaseSensitivity(Qt::CaseInsensitive);
    m_SearchFilter->setSourceModel(
        m_Contacts ? m_Contacts->getModel(Kelvo::Contacts::Contacts::ContactListKind) : nullptr);
    m_SearchGroups
        = new Kelvo::Models::SearchGroups(m_Session ? m_Session->getConfig() : nullptr, this);
    m_PersonalContactsGroup = m_SearchGroups->addSearchModel(m_SearchFilter);
    m_SortProxy = new Kelvo::Models::ContactGroupSortProxy(this);
    m_SortProxy->setSortCaseSensitivity(Qt::CaseInsensitive);
    m_SortProxy->setSourceModel(m_SearchGroups);
    m_SortProxy->sort(0, Qt::AscendingOrder);
    if (m_Session && m_Session->searchController()
        && configBool(ConfigItem::EnterpriseDirectorySearch)) {
        // The searches get the same grouped model as the personal contacts, so what they find
        // appears in the same list. Without a session, a search controller or the configuration
        // item, m_SearchManager stays unset, and the other methods test for that.
        m_SearchManager = new Search::SearchManager(m_Session, m_SearchGroups,
                                                    m_Session->searchController(), this);
        // One shot for each pause in typing: setSearchText starts the timer again with each
        // change, so the directory is not asked for every letter.
        m_SearchTextChangedDelay.setSingleShot(true);
        m_SearchTextChangedDelay.setInterval(s_SearchDelayMs);
        CONNECT(&m_SearchTextChangedDelay, &QTimer::timeout, this,
                &CreationUiData::searchTextChangedDelayed);
        // The handler may appear only after the tab was opened; in that case the models are
        // registered when the session reports it.
        if (m_Session->getPresenceOnDemandHandler())
            addSearchModelsToPodHandler();
        else
            CONNECT(m_Session.data(),
                    &Kelvo::Sessions::SessionManagerBase::presenceOnDemandFeatureEnabled, this,
                    &CreationUiData::addSearchModelsToPodHandler);
    }
    m_ContactModel = new Kelvo::Models::SelectionHandler(Kelvo::Models::Groups::ContactItem, this);
    m_ContactModel->setSourceModel(m_SortProxy);
    m_ContactSelection = new QItemSelectionModel(m_ContactModel, this);
    m_ContactModel->setSelectionModel(m_ContactSelection);
    m_ContactSelectionHandler
        = new ContactSelectionHandler(m_ContactModel, m_ContactSelection, m_Contacts, this);
    m_ContactSelectionModel->setContactSearchModel(m_SearchGroups);
}

// Earlier group conversations are offered with the search results while
// group messaging is on.
void CreationUiData::initGroupChats()
{
    // With either item off, the filter and the group are not created; showGroupChats,
    // setSearchText, onSelectedModeChanged and retranslate test for that.
    if (!configBool(ConfigItem::Chat) || !configBool(ConfigItem::GroupMessaging))
        return;
    m_GroupMessagingsModel = new Kelvo::Models::GroupMessagingsModel(
        m_Session ? m_Session->getCommsDatabase() : nullptr, m_Contacts, this);
    m_GroupMessagingsFilter = new Kelvo::Models::GroupMessagingsFilter(
        m_ContactSelectionModel, m_GroupMessagingsModel, this);
    m_GroupChatsGroup
        = Kelvo::Utils::SharedPointer<Kelvo::Contacts::IGroup>(new Kelvo::Contacts::GroupImpl(
            s_GroupChatsGroupId, tr("Group Chats"), s_GroupChatsOrdering));
    // Adding the filter together with its group ties the two, so that showGroupChats can later
    // work with the group alone.
    m_SearchGroups->addSearchModel(m_GroupMessagingsFilter, m_GroupChatsGroup);
}

// Takes the group out of the list or puts it back. The member keeps the group alive while it is
// out, so the same object returns with its current name.
void CreationUiData::showGroupChats(bool show)
{
    if (!m_GroupChatsGroup)
        return;
    if (show)
        m_SearchGroups->addGroup(m_GroupChatsGroup);
    else
        m_SearchGroups->removeGroup(m_GroupChatsGroup);
}

void CreationUiData::createContactCardData()
{
    m_ContactCardData
        = new ContactCardData(m_Session, m_Contacts, nullptr,
                              m_Session ? m_Session->getConfig() : nullptr, m_Factory, this);
    m_ContactCardData->setMode(Kelvo::Utils::ContactCardModes::AddMode);
    // Closing the contact card ends the whole tab, as the card is what the tab shows for a new
    // contact.
    CONNECT(m_ContactCardData, &ContactCardData::close, this, &QObject::deleteLater);
    if (ClientServices *services = m_Factory ? m_Factory->services() : nullptr)
        CONNECT(m_ContactCardData, &ContactCardData::contactAdded, services,
                &ClientServices::contactListRequested);
}

// Follows the two properties of the own contact that decide about the invitation mode. Without an
// own contact the modes stay as their constructor set them up.
void CreationUiData::connectOwnContact()
{
    Kelvo::Contacts::IContact *own = m_Contacts ? m_Contacts->ownContact() : nullptr;
    if (!own)
        return;
    CONNECT(own, &Kelvo::Contacts::IContact::useVyzioMeetingPlatformChanged, this,
            &CreationUiData::useVyzioMeetingPlatformChanged);
    CONNECT(own, &Kelvo::Contacts::IContact::vyzioMyPersonalRoomUrlChanged, this,
            &CreationUiData::useVyzioMeetingPlatformUrlChanged);
    // The signals report later changes only, so the present state is read once here.
    useVyzioMeetingPlatformChanged();
}

// False also when there is no session or no configuration, which leaves the features that depend
// on it switched off.
bool CreationUiData::configBool(int item) const
{
    const Kelvo::Configuration::Config *config = m_Session ? m_Session->getConfig() : nullptr;
    return config && config->value(item).toBool();
}

QAbstractItemModel *CreationUiData::getContactModel() const
{
    return m_ContactModel;
}

QAbstractItemModel *CreationUiData::getContactSelectionModel() const
{
    return m_ContactSelectionModel;
}

QObject *CreationUiData::getSelectionHandler() const
{
    return m_ContactSelectionHandler;
}

// Null until a first conversation has been previewed. After that the same object stays and only
// its source changes, so it can also be an empty model.
QObject *CreationUiData::getMessageModel() const
{
    return m_SortedMessageModel;
}

QObject *CreationUiData::getHistoryLinksModel() const
{
    return m_HistoryLinksModel;
}

QObject *CreationUiData::getProfilePictureHelper() const
{
    return m_Factory ? m_Factory->getProfilePictureHelper() : nullptr;
}

QObject *CreationUiData::getTextSelectionHelper() const
{
    return m_TextSelectionHelper;
}

QObject *CreationUiData::getContactCardData() const
{
    return m_ContactCardData;
}

QObject *CreationUiData::getCreationUiModes() const
{
    return m_CreationUiModes;
}

QObject *CreationUiData::getConfigXML() const
{
    return m_Factory ? m_Factory->getConfigXML() : nullptr;
}

TextFieldActionsHandler *CreationUiData::getTextFieldActionsHandler() const
{
    return m_TextFieldActionsHandler;
}

// Behind the branded prefix, so that the icon is drawn in the brand's colours.
QString CreationUiData::iconPath() const
{
    const Providers::BrandedImageProvider *provider = Providers::BrandedImageProvider::instance();
    return (provider ? provider->pathPrefix() : QString())
        + QStringLiteral("windows/MainWindow/new_tab_small.png");
}

// closeUi reads this flag to decide whether to ask before the input is lost.
void CreationUiData::setHasInputData(bool hasInputData)
{
    if (m_HasInputData == hasInputData)
        return;
    m_HasInputData = hasInputData;
    emit hasInputDataChanged();
}

void CreationUiData::onSelectedModeChanged(Models::CreationUiModes::Mode mode)
{
    // A query still waiting for the old text must not go out in the new mode.
    m_SearchTextChangedDelay.stop();
    m_SearchText.clear();
    // Each mode starts empty: the lists no longer filter by the old text.
    if (m_SearchFilter)
        m_SearchFilter->setFilterFixedString(QString());
    if (m_GroupMessagingsFilter)
        m_GroupMessagingsFilter->setFilterFixedString(QString());
    m_ContactSelectionModel->clear();
    if (!m_SearchGroups)
        return;
    // Past group conversations can be picked for a new chat only. "New Contact" leaves the group
    // as it was.
    if (mode != Models::CreationUiModes::NewContact)
        showGroupChats(mode == Models::CreationUiModes::NewChat);
    if (!m_SearchManager)
        return;
    // A new group is put together without the directory searches.
    if (mode == Models::CreationUiModes::NewGroup) {
        m_SearchManager->deactivateAll();
        return;
    }
    // Back from "New Group", the directory searches again.
    for (Search::Search *search : m_SearchManager->getSearches())
        search->activate();
}

// What the user typed is logged at trace level only.
void CreationUiData::setSearchText(const QString &text)
{
    // Also ends the round trip when a bound text field writes back the value that
    // searchTextChanged has just reported.
    if (text == m_SearchText)
        return;
    LOG_TRACE << "setting search text to: " << text;
    m_SearchText = text;
    emit searchTextChanged();
    CHECK_RETURN(m_ContactSelectionHandler);
    // The filter is about to change the rows, so the highlighted ones are released first. The
    // contacts already chosen are in m_ContactSelectionModel and are not touched here.
    m_ContactSelectionHandler->clearSelection();
    CHECK_RETURN(m_SearchFilter);
    // The text as typed, not a pattern: "+47" or "a.b" find what they say.
    m_SearchFilter->setFilterFixedString(text);
    // In the other modes the text narrows the personal contacts and goes no further.
    const Models::CreationUiModes::Mode mode = m_CreationUiModes->getSelectedMode();
    if (mode != Models::CreationUiModes::NewChat
        && mode != Models::CreationUiModes::NewMyRoomInvitation)
        return;
    if (mode == Models::CreationUiModes::NewChat && m_GroupMessagingsFilter)
        m_GroupMessagingsFilter->setFilterFixedString(text);
    if (!m_SearchManager)
        return;
    // An emptied field takes effect at once: the waiting query is dropped and the directory
    // results are cleared without the delay.
    if (text.isEmpty()) {
        m_SearchTextChangedDelay.stop();
        searchTextChangedDelayed();
    } else {
        // Starting a running timer begins the wait anew. Typing "a", "an", "ann" quickly starts it
        // three times but leads to one query, for "ann".
        m_SearchTextChangedDelay.start();
    }
}

// Reads the text when the timer fires, not when it was started, so the query uses the latest
// input. An empty text clears the search instead of asking for everything.
void CreationUiData::searchTextChangedDelayed()
{
    CHECK_RETURN(m_SearchManager);
    if (m_SearchText.isEmpty())
        m_SearchManager->clearSearchText();
    else
        m_SearchManager->setSearchText(m_SearchText);
}

// Registers the contacts found by the searches with the on-demand presence handler. It runs either
// straight from initContactSearch or later, when the session signals that the feature is on, and
// does nothing if there is still no handler.
void CreationUiData::addSearchModelsToPodHandler()
{
    CHECK_RETURN(m_SearchManager);
    Kelvo::Presence::PresenceOnDemandHandler *handler
        = m_Session ? m_Session->getPresenceOnDemandHandler() : nullptr;
    if (!handler)
        return;
    for (Search::Search *search : m_SearchManager->getSearches()) {
        // A search may have no contact store, and then there is nothing to register for it.
        if (search && search->getContacts())
            handler->addModel(search->getContacts()->getModel(s_ContactStoreKind));
    }
}

// Takes the preview apart from the top down: the sorted model lets go of its source, then the
// message model goes, and last the chat model it was built on. In another order a model could
// still read from one already deleted. The sorted model itself is kept for the next preview.
void CreationUiData::dropPreview()
{
    if (m_SortedMessageModel)
        m_SortedMessageModel->setSourceModel(nullptr);
    delete m_MessageModel;
    // The next selection change or the destructor calls this method again, and must not delete the
    // same object twice.
    m_MessageModel = nullptr;
    delete m_ChatModel;
}

// One peer: the one-to-one conversation; several: the group conversation,
// which also holds the user's own address, whatever the order of choosing.
int CreationUiData::previewContextId(const QStringList &jids) const
{
    Kelvo::Databases::Comms *store = m_Session ? m_Session->getCommsDatabase() : nullptr;
    // The result -1 means no preview: there is no database, nobody is chosen, or an entered name
    // is invalid. The caller takes any negative id that way.
    if (!store || jids.isEmpty() || m_ContactSelectionModel->hasInvalidNames())
        return -1;
    if (jids.size() == 1)
        return store->getContextId(jids.first(), false);
    const auto *xmpp = qobject_cast<const Kelvo::Sessions::XmppSession *>(
        m_Session->getSubSession(Kelvo::Sessions::SubSession::XMPP));
    // The conversation is looked up by the address that the session controller forms for a group,
    // split again at its commas, so the lookup depends on that form. Without an XMPP session the
    // own address passed in is empty.
    const QString address = Kelvo::Controllers::CommsSessionController::groupChatAddress(
        jids, xmpp ? xmpp->getOwnJid() : QString());
    return store->getContextId(address.split(QLatin1Char(',')), Kelvo::Databases::Comms::GroupChat);
}

// Comes from the previewed chat, so it is null without one. This is why each change of the
// selection also emits smileyModelChanged.
QObject *CreationUiData::getSmileyModel() const
{
    return m_ChatModel ? m_ChatModel->getSmileys() : nullptr;
}

// Replaces the preview with the conversation of the contacts now chosen. The old one goes first in
// any case, so a selection without a stored conversation shows nothing instead of the previous
// messages.
void CreationUiData::onSelectedContactsChanged()
{
    dropPreview();
    const QStringList jids = m_ContactSelectionModel->getContactJids();
    const int contextId = previewContextId(jids);
    Kelvo::Databases::Comms *store = m_Session ? m_Session->getCommsDatabase() : nullptr;
    if (contextId >= 0 && store) {
        Kelvo::Controllers::XmppChatController *chats = m_Session->xmppChatController();
        m_ChatModel = new Kelvo::Models::ChatModel(store->getConversation(contextId),
                                                   chats ? chats->getSmileys() : nullptr, store);
        // The message model asks for a shared pointer, but the contacts manager belongs to someone
        // else. The empty deleter keeps the manager from being destroyed when the last copy of
        // this pointer goes.
        const Kelvo::Utils::SharedPointer<Kelvo::Contacts::Contacts> contacts(
            m_Contacts.data(), [](Kelvo::Contacts::Contacts *) {});
        m_MessageModel
            = new Models::Chat::MessageModel(m_ChatModel, nullptr, nullptr, contacts, this,
                                             m_Factory ? m_Factory->services() : nullptr);
        m_MessageModel->setCurrentHistoryAge(
            Kelvo::Controllers::HistoryLinkItems::HistoryYesterday);
        // Created once and used again, so that whoever holds the pointer from getMessageModel
        // keeps a valid object.
        if (!m_SortedMessageModel)
            m_SortedMessageModel = new Models::Chat::SortedMessageModel(this);
        m_SortedMessageModel->setSourceModel(m_MessageModel);
        m_SortedMessageModel->sort(0, Qt::AscendingOrder);
    }
    // Emitted without a conversation too, because the old content has gone by then.
    emit messageModelChanged();
    emit smileyModelChanged();
    updateHistoryLinks(contextId);
}

// The first call creates the model and announces it; later calls point the same object at another
// conversation and rebuild its links, so no further signal is needed. The id can be -1 when there
// is no conversation.
void CreationUiData::updateHistoryLinks(int contextId)
{
    if (m_HistoryLinksModel) {
        m_HistoryLinksModel->setMessageContextId(contextId);
        m_HistoryLinksModel->initializeLinks();
        return;
    }
    const Kelvo::Configuration::Config *config = m_Session ? m_Session->getConfig() : nullptr;
    m_HistoryLinksModel = new Kelvo::Models::ChatHistoryLinksModel(
        contextId, -1, false, m_Session ? m_Session->getCommsDatabase() : nullptr,
        config ? config->value(ConfigItem::MessageRetentionDays).toInt() : 0, false, this);
    emit historyLinksModelChanged();
}

// Returns whether the chat was started. If not, the tab stays open with what the user has entered.
bool CreationUiData::startChatAndCloseUi(const QString &message)
{
    m_ChatStarted = false;
    // Nothing in this method sets m_ChatStarted to true, so that has to happen while the signal is
    // being emitted. A receiver on a queued connection would run too late, and the result would be
    // false.
    emit startChat(message);
    if (m_ChatStarted)
        deleteLater();
    return m_ChatStarted;
}

// Makes a contact group of the chosen contacts. A name longer than s_MaxGroupNameLength is cut at
// that length, not refused.
void CreationUiData::createGroupAndCloseUi(const QString &groupName)
{
    if (m_Contacts) {
        QList<int> ids;
        for (const Kelvo::Contacts::IContact *contact : m_ContactSelectionModel->getContacts())
            ids.append(contact->getId());
        m_Contacts->addGroup(groupName.left(s_MaxGroupNameLength), ids);
    }
    // Deletion waits for the event loop, so the object still exists while the call that came into
    // it returns.
    deleteLater();
}

// Invites all the chosen contacts in one call. The tab closes whether or not there was a
// controller to send the invitation.
void CreationUiData::sendMyRoomInviteAndCloseUi()
{
    Kelvo::Controllers::CommsSessionController *controller
        = m_Session ? m_Session->commsSessionController() : nullptr;
    if (controller)
        controller->inviteToMyRoom(m_ContactSelectionModel->getContacts());
    deleteLater();
}

// Each path returns false, so the result does not tell whether the tab closes. The object ends
// itself: at once when nothing was entered, otherwise when the user accepts the question.
bool CreationUiData::closeUi()
{
    if (!m_HasInputData) {
        deleteLater();
        return false;
    }
    // A second request while the question is open brings that window to the front instead of
    // opening another.
    if (m_CloseConfirmationDialog) {
        m_CloseConfirmationDialog->raise();
        m_CloseConfirmationDialog->activateWindow();
        return false;
    }
    m_CloseConfirmationDialog = Dialogs::MessageWindow::asynch_question(
        tr("Close Tab"),
        tr("The information you've entered will not be saved. Do you want to continue?"), true,
        QDialogButtonBox::Cancel);
    m_CloseConfirmationDialog->addButton(tr("Close Tab"), QDialogButtonBox::AcceptRole, true);
    // Accepting deletes the tab, and its destructor takes the dialog along.
    CONNECT(m_CloseConfirmationDialog.data(), &Dialogs::MessageWindow::messageAccepted, this,
            &QObject::deleteLater);
    // Rejecting deletes the dialog alone; the tab stays, and the next closeUi asks again.
    CONNECT(m_CloseConfirmationDialog.data(), &Dialogs::MessageWindow::messageRejected,
            m_CloseConfirmationDialog.data(), &QObject::deleteLater);
    return false;
}

// The invitation mode goes while the own contact meets on the external
// platform with a personal room there; otherwise it is offered as the
// configuration allows (My Room on, the cross-launch room off).
void CreationUiData::useVyzioMeetingPlatformChanged()
{
    const Kelvo::Contacts::IContact *own = m_Contacts ? m_Contacts->ownContact() : nullptr;
    if (!m_Session || !own)
        return;
    // The flag alone is not enough: with an empty room address this stays false, and the
    // configuration decides.
    const bool onVyzio = own->useVyzioMeetingPlatform() && !own->vyzioMyPersonalRoomUrl().isEmpty();
    const bool myRoom = configBool(ConfigItem::MyRoom);
    LOG_DEBUG << "Toggle modes: " << onVyzio << " + " << myRoom;
    m_CreationUiModes->toggleMyRoomMode(onVyzio,
                                        myRoom && !configBool(ConfigItem::CrossLaunchRoom));
}

// The new address is ignored, since the decision also needs the flag; both are read afresh from
// the own contact.
void CreationUiData::useVyzioMeetingPlatformUrlChanged(const QString &)
{
    useVyzioMeetingPlatformChanged();
}

// Qt does not send language changes to plain objects by itself; the subscription made in the
// constructor brings them here. The base class still gets the event afterwards.
bool CreationUiData::event(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    return TabData::event(event);
}

// The title and the group names are stored as finished text, so they have to be set again after
// each change of language. The group of chats is missing when group messaging is off.
void CreationUiData::retranslate()
{
    setTitle(tr("New..."));
    if (m_PersonalContactsGroup)
        m_PersonalContactsGroup->setName(translatedMyContacts());
    if (m_GroupChatsGroup)
        m_GroupChatsGroup->setName(tr("Group Chats"));
}

} // namespace Utils

#include "moc_creation_ui_data.cpp"
