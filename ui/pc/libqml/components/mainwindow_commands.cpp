#include "mainwindow.h"

#include "Dialogs/message_window.h"
#include "Models/creation_ui_modes.h"
#include "Providers/factory.h"
#include "Providers/menu_action_id.h"
#include "Utils/Menu/menu_item.h"
#include "Utils/Search/search.h"
#include "Utils/Search/search_manager.h"
#include "Utils/checked_connect.h"
#include "Utils/communications_window_manager.h"
#include "Utils/contact_selection_handler.h"
#include "Utils/menu_handler.h"
#include "Utils/string_helper.h"
#include "Utils/timeline_selection_handler.h"
#include "Utils/timeline_ui_helper.h"
#include "libqml/components/blf_window.h"

#include <kelvo/configuration/config_item.h>
#include <kelvo/contacts/contacts.h>
#include <kelvo/contacts/i_contact.h>
#include <kelvo/controllers/comms_session_controller.h>
#include <kelvo/controllers/executive_handler.h>
#include <kelvo/models/contact_group_sort_proxy.h>
#include <kelvo/models/groups.h>
#include <kelvo/models/timeline.h>
#include <kelvo/models/timeline_entry.h>
#include <kelvo/presence/presence_data.h>
#include <kelvo/sessions/session_manager_base.h>
#include <kelvo/setting/settings.h>
#include <kelvo/utils/settings_value_bool.h>
#include <quor/checks.h>

#include <QtCore/QSortFilterProxyModel>
#include <QtWidgets/QDialog>

using Kelvo::Configuration::ConfigItem;

namespace QML {

namespace {

using Kelvo::Contacts::IContact;
using Kelvo::Setting::SettingKey;

const char s_FirstName[] = "first name";
const char s_LastName[] = "last name";
const char s_EntryIds[] = "entryIds";

bool isDeleteKey(int key)
{
    return key == Qt::Key_Delete;
}

} // namespace

void MainWindow::triggerDeleteAction(int key)
{
    if (isDeleteKey(key))
        removeContactsTriggered();
}

void MainWindow::handleVoicemailDeleteKeyAction(int key)
{
    if (isDeleteKey(key))
        deleteVoiceMails();
}

bool MainWindow::questionsOnTop() const
{
    return m_ProvidersFactory && m_ProvidersFactory->isWindowAlwaysOnTop();
}

// The modal question runs its own event loop: the session, the window and
// the contacts are checked again before anything is removed.
void MainWindow::removeContactsTriggered()
{
    const QList<QObject *> removable = m_ContactSelectionHandler->selectionAsRemovableContacts();
    if (removable.isEmpty())
        return;
    LOG_INFO << "Selected count: " << removable.size();
    QString text;
    if (removable.size() == 1) {
        const auto *contact = qobject_cast<IContact *>(removable.first());
        if (!contact) {
            LOG_ERROR << "Failed to cast as an IContact.";
            return;
        }
        text = tr("Are you sure you want to remove %1 from your contact list?")
                   .arg(Utils::StringHelper::questionName(contact->getDisplayName()));
    } else {
        text = tr("Are you sure you want to remove the selected contacts from your contact list?");
    }
    QList<QPointer<QObject>> guarded(removable.cbegin(), removable.cend());
    const QPointer<MainWindow> self(this);
    const QPointer<Kelvo::Contacts::Contacts> contacts(contactsManager());
    const int result = Dialogs::MessageWindow::question(
        tr("Confirm Deletion"), text, true, questionsOnTop(),
        QDialogButtonBox::Yes | QDialogButtonBox::No, nullptr, QDialogButtonBox::No);
    if (result != QDialog::Accepted)
        return;
    if (!self || !m_Session || !contacts
        || m_Session->getState() != Kelvo::Sessions::SessionManagerBase::Connected) {
        LOG_WARNING << "Contacts not removed: the session ended while the question was open";
        return;
    }
    for (const QPointer<QObject> &object : guarded) {
        if (auto *contact = qobject_cast<IContact *>(object.data()))
            contacts->removeContact(contact);
    }
}

QList<IContact *> MainWindow::selectedContacts() const
{
    QList<IContact *> contacts;
    for (QObject *object : m_ContactSelectionHandler->selection()) {
        if (auto *contact = qobject_cast<IContact *>(object))
            contacts.append(contact);
    }
    return contacts;
}

void MainWindow::addContactsToGroupTriggered(int groupId)
{
    Kelvo::Contacts::Contacts *contacts = contactsManager();
    CHECK_RETURN(contacts);
    for (IContact *contact : selectedContacts())
        contacts->addToGroup(contact, groupId);
}

void MainWindow::removeContactsFromGroupTriggered(int groupId)
{
    Kelvo::Contacts::Contacts *contacts = contactsManager();
    CHECK_RETURN(contacts);
    for (IContact *contact : selectedContacts())
        contacts->removeFromGroup(contact, groupId);
}

void MainWindow::contactSortByFirstNameTriggered()
{
    setContactSortField(QString::fromLatin1(s_FirstName));
}

void MainWindow::contactSortByLastNameTriggered()
{
    setContactSortField(QString::fromLatin1(s_LastName));
}

// The choice is the user's setting; every list of contacts sorts again by it.
void MainWindow::setContactSortField(const QString &field)
{
    CHECK_RETURN(m_Session);
    Kelvo::Setting::Settings(SettingKey::UserType,
                             Kelvo::Utils::SettingsValueBool::userDataOf(m_Session))
        .setValue(SettingKey::PrimarySortField, field);
    m_Session->updatePrimarySortField();
    if (Utils::Search::Search *enterprise
        = m_SearchManager ? m_SearchManager->getEnterpriseSearch() : nullptr)
        enterprise->updatePrimarySortField();
    for (Kelvo::Models::ContactGroupSortProxy *proxy :
         {m_ContactsSearchSortProxy, m_ContactListSortProxy, m_DirectorySortProxy,
          m_DirectorySearchSortProxy}) {
        if (proxy)
            proxy->updatePrimarySortField();
    }
    const bool firstName = field == QLatin1String(s_FirstName);
    m_MenuHandler->setActionChecked(Providers::MenuActionId::ActionContactSortByFirstName,
                                    firstName);
    m_MenuHandler->setActionChecked(Providers::MenuActionId::ActionContactSortByLastName,
                                    !firstName);
    if (m_BlfWindow)
        m_BlfWindow->changePrimarySortField(firstName
                                                ? Kelvo::Models::ContactGroupSortProxy::FirstName
                                                : Kelvo::Models::ContactGroupSortProxy::LastName);
    if (m_Session->getExecutiveHandler()) {
        emit executiveCallContactChanged();
        invalidateExecutivesModel();
    }
    emit primarySortFieldChanged();
}

void MainWindow::invalidateContactSortProxies()
{
    for (QSortFilterProxyModel *proxy :
         {static_cast<QSortFilterProxyModel *>(m_ContactsSearchSortProxy),
          static_cast<QSortFilterProxyModel *>(m_ContactListSortProxy),
          static_cast<QSortFilterProxyModel *>(m_DirectorySortProxy),
          static_cast<QSortFilterProxyModel *>(m_DirectorySearchSortProxy)}) {
        if (proxy)
            proxy->invalidate();
    }
}

void MainWindow::invalidateExecutivesModel()
{
    if (auto *proxy = qobject_cast<QSortFilterProxyModel *>(m_ExecutivesModel.data()))
        proxy->invalidate();
}

void MainWindow::onFuriganaSelectedChanged()
{
    CHECK_RETURN(m_Session);
    m_Session->updateFuriganaSelected();
    if (Utils::Search::Search *enterprise
        = m_SearchManager ? m_SearchManager->getEnterpriseSearch() : nullptr)
        enterprise->updateFuriganaSelected();
    invalidateContactSortProxies();
    invalidateExecutivesModel();
}

// The tabs come with the communications window manager, which logs and
// opens nothing while it has none.
void MainWindow::openCreationTab(int mode)
{
    CHECK_RETURN(m_CommsWindowManager);
    m_CommsWindowManager->createUiDataForCreationUi(
        static_cast<Models::CreationUiModes::Mode>(mode));
}

void MainWindow::openNewTab()
{
    const bool chat = isConfigOn(ConfigItem::Chat) && isConfigOn(ConfigItem::GroupMessaging);
    openCreationTab(chat ? Models::CreationUiModes::NewChat : Models::CreationUiModes::NewContact);
}

void MainWindow::onNewContactTriggered()
{
    openCreationTab(Models::CreationUiModes::NewContact);
}

void MainWindow::onNewGroupTriggered()
{
    openCreationTab(Models::CreationUiModes::NewGroup);
}

void MainWindow::onNewMyRoomInvitationTriggered()
{
    openCreationTab(Models::CreationUiModes::NewMyRoomInvitation);
}

void MainWindow::onOpenLinkInTab(QString url)
{
    CHECK_RETURN(m_CommsWindowManager);
    m_CommsWindowManager->openTabWebView(url);
}

void MainWindow::showOwnContactCard()
{
    CHECK_RETURN(m_Session);
    Kelvo::Contacts::Contacts *contacts = m_Session->contactsManager();
    if (Kelvo::Controllers::CommsSessionController *controller
        = m_Session->commsSessionController())
        controller->showContactCard(contacts ? contacts->ownContact() : nullptr);
}

void MainWindow::clearAvatar()
{
    Kelvo::Contacts::Contacts *contacts = contactsManager();
    IContact *own = contacts ? contacts->ownContact() : nullptr;
    if (!own || !own->getPresence())
        return;
    LOG_INFO << "Contact obj ok.";
    own->getPresence()->clearAvatar();
}

void MainWindow::callAsExecutiveMenuTriggered(Utils::Menu::MenuItem *item)
{
    CHECK_RETURN(m_Session);
    CHECK_RETURN(m_Session->getExecutiveHandler());
    bool isId = false;
    const int id = item ? item->getData().toInt(&isId) : 0;
    if (!isId)
        return;
    Kelvo::Contacts::Contacts *contacts = contactsManager();
    IContact *executive = contacts ? contacts->getContact(id) : nullptr;
    if (!executive) {
        LOG_INFO << "no contact found with id: " << id;
        return;
    }
    m_Session->getExecutiveHandler()->setExecutiveCallContact(executive);
    emit executiveCallContactChanged();
}

QObject *MainWindow::getExecutiveCallContact() const
{
    const Kelvo::Controllers::ExecutiveHandler *handler
        = m_Session ? m_Session->getExecutiveHandler() : nullptr;
    return handler ? handler->getExecutiveCallContact() : nullptr;
}

void MainWindow::setExecutiveCallContact(QObject *contact)
{
    auto *executive = qobject_cast<IContact *>(contact);
    Kelvo::Controllers::ExecutiveHandler *handler
        = m_Session ? m_Session->getExecutiveHandler() : nullptr;
    if (!executive || !handler)
        return;
    handler->setExecutiveCallContact(executive);
    emit executiveCallContactChanged();
}

// A call's contact that the directory completed gets its titles again.
void MainWindow::onCallContactSynchronized(Kelvo::Contacts::IContact *contact)
{
    if (contact && contact->canBeSynchronized())
        emit formCommunicationTitleChangePropertyChanged();
}

void MainWindow::setFilterForTimelineTab(int index)
{
    CHECK_RETURN(m_TimelineTabsModel);
    setTimelineFilter(m_TimelineTabsModel->getTypeForRow(index));
}

// The question does not block: the ids travel with its window.
void MainWindow::deleteVoiceMails()
{
    QStringList ids;
    for (QObject *object : m_TimelineSelectionHandler->selection()) {
        if (const auto *entry = qobject_cast<Kelvo::Models::TimelineEntry *>(object))
            ids.append(entry->entryId());
    }
    if (ids.isEmpty())
        return;
    const QString text = ids.size() == 1 ? tr("Are you sure you want to delete this message?")
                                         : tr("Are you sure you want to delete these messages?");
    Dialogs::MessageWindow *question
        = Dialogs::MessageWindow::asynch_question(tr("Confirm Deletion"), text, questionsOnTop(),
                                                  QDialogButtonBox::Yes | QDialogButtonBox::No);
    question->setProperty(s_EntryIds, ids);
    CONNECT(question, &Dialogs::MessageWindow::messageAccepted, this,
            &MainWindow::deleteVoicemailsConfirmed);
}

void MainWindow::deleteVoicemailsConfirmed()
{
    const auto *question = qobject_cast<const Dialogs::MessageWindow *>(sender());
    CHECK_RETURN(question);
    for (const QString &id : question->property(s_EntryIds).toStringList())
        m_TimelineModel->deleteVoiceMail(id);
}

void MainWindow::deleteVoicemailsFailed()
{
    if (m_TimelineUiHelper)
        m_TimelineUiHelper->showDeleteError(questionsOnTop());
}

void MainWindow::settingVoicemailsReadStatusFailed()
{
    if (m_TimelineUiHelper)
        m_TimelineUiHelper->showSelectedStateError(questionsOnTop());
}

// The latest source that knows a number wins: this session's calls, the
// server's call history, then what the dialpad shows.
QString MainWindow::getLastDialedNumber() const
{
    QString number;
    if (const Kelvo::Controllers::CommsSessionController *controller
        = m_Session ? m_Session->commsSessionController() : nullptr) {
        LOG_INFO << "Get number from internal call controller.";
        number = controller->getLastDialedNumber();
    }
    if (number.isEmpty()) {
        LOG_INFO << "Get number from dialed history item.";
        number = property("dialpadText").toString();
    }
    LOG_INFO << "Last dialed: " << number;
    return number;
}

QString MainWindow::getWebCachePath() const
{
    CHECK_RETURN_VAL(m_Session, QString());
    return m_Session->getDataPath() + QStringLiteral("/WebCache");
}

} // namespace QML
