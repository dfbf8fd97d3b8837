/*
 * Builds the models behind the contact list and runs the commands on the selected contacts. The
 * contacts' groups pass through a sort proxy into selection handlers, while search hits go through
 * a filter into a group of their own and a second sort proxy. One selection model is shared, and
 * the removal and group commands read it through the contact selection handler. The choice of an
 * executive goes to the session's handler, and the offline filter is both applied to the groups
 * and saved for the user. Views learn of changes through three signals.
 */
#include "mainwindow_contacts.h"

#include "Dialogs/message_window.h"
#include "Utils/Core/checked_connect.h"
#include "Utils/Core/string_helper.h"
#include "Utils/Selection/contact_selection_handler.h"

#include <kelvo/client.h>
#include <kelvo/configuration/config_item.h>
#include <kelvo/contacts/contacts.h>
#include <kelvo/contacts/i_contact.h>
#include <kelvo/contacts/i_group.h>
#include <kelvo/controllers/executive_handler.h>
#include <kelvo/models/contact_group_sort_proxy.h>
#include <kelvo/models/groups.h>
#include <kelvo/models/search_filter.h>
#include <kelvo/models/search_groups.h>
#include <kelvo/models/selection_handler.h>
#include <kelvo/sessions/session_manager_base.h>
#include <kelvo/setting/settings.h>
#include <kelvo/utils/settings_value_bool.h>
#include <quor/checks.h>

#include <QtCore/QItemSelectionModel>
#include <QtCore/QSortFilterProxyModel>
#include <QtWidgets/QDialog>

namespace QML {

namespace {

using Kelvo::Contacts::IContact;
using Kelvo::Setting::SettingKey;

} // namespace

// The models are built from the contacts the services have at this moment. Without contacts, the
// filter and the groups proxy get a null source, no group signals are connected and there is no
// executives model.
MainWindowContacts::MainWindowContacts(const MainWindowServices &services, QObject *parent)
    : QObject(parent)
    , m_Services(services)
{
    createModels();
    connectContacts();
    createExecutivesModel();
}

MainWindowContacts::~MainWindowContacts()
{
    // Both handlers are created without a parent, so they are deleted by hand; the objects made
    // with this one as parent go later, with the QObject base.
    delete m_List;
    delete m_SearchList;
}

Kelvo::Models::ContactGroupSortProxy *
MainWindowContacts::createSortProxy(QAbstractItemModel *source, QObject *parent)
{
    auto *proxy = new Kelvo::Models::ContactGroupSortProxy(parent);
    proxy->setSortCaseSensitivity(Qt::CaseInsensitive);
    proxy->setSourceModel(source);
    // A sort proxy keeps the source's order until sort is called once; from then on it also keeps
    // later changes sorted.
    proxy->sort(0, Qt::AscendingOrder);
    return proxy;
}

QString MainWindowContacts::personalGroupName()
{
    // Translated anew on each call, so retranslate gets the name in the language then in use.
    return tr("My Contacts");
}

// The contact list, and the contacts found by a search under "My Contacts".
void MainWindowContacts::createModels()
{
    Kelvo::Contacts::Contacts *contacts = m_Services.contacts();
    m_SearchFilter = new Kelvo::Models::SearchFilter(this);
    m_SearchFilter->setFilterCaseSensitivity(Qt::CaseInsensitive);
    m_SearchFilter->setSourceModel(
        contacts ? contacts->getModel(Kelvo::Contacts::Contacts::ContactListKind) : nullptr);
    m_SearchGroups = new Kelvo::Models::SearchGroups(m_Services.config(), this);
    // The group is kept because its name is set from outside the model: here, and again in
    // retranslate.
    m_PersonalGroup = m_SearchGroups->addSearchModel(m_SearchFilter);
    m_PersonalGroup->setName(personalGroupName());
    m_SearchSortProxy = createSortProxy(m_SearchGroups, this);
    m_GroupsSortProxy = createSortProxy(contacts ? contacts->groups() : nullptr, this);
    m_List = new Kelvo::Models::SelectionHandler(Kelvo::Models::Groups::ContactItem);
    m_List->setSourceModel(m_GroupsSortProxy);
    m_SearchList = new Kelvo::Models::SelectionHandler(Kelvo::Models::Groups::ContactItem);
    m_SearchList->setSourceModel(m_GroupsSortProxy);
    // One selection model serves both handlers, so a selection made or cleared through one holds
    // for the other.
    auto *selection = new QItemSelectionModel(m_List, this);
    m_Selection = new Utils::ContactSelectionHandler(m_List, selection, contacts, this);
    m_List->setSelectionModel(selection);
    m_SearchList->setSelectionModel(selection);
}

// The contacts arrive after the session opened: the groups are known from
// then on, and change as groups are added and removed.
void MainWindowContacts::connectContacts()
{
    Kelvo::Contacts::Contacts *contacts = m_Services.contacts();
    if (!contacts)
        return;
    using Kelvo::Contacts::Contacts;
    // The signals are passed straight on without a value; listeners call hasGroups again, which
    // counts the rows afresh.
    CONNECT(contacts, &Contacts::loaded, this, &MainWindowContacts::hasGroupsChanged);
    CONNECT(contacts, &Contacts::groupAdded, this, &MainWindowContacts::hasGroupsChanged);
    CONNECT(contacts, &Contacts::groupRemoved, this, &MainWindowContacts::hasGroupsChanged);
}

// The executives the user may call for, with the executive selector.
void MainWindowContacts::createExecutivesModel()
{
    Kelvo::Contacts::Contacts *contacts = m_Services.contacts();
    // When this returns, the model stays null and the handler's signal is not passed on.
    // setExecutiveCallContact and setExecutiveCallContactById therefore send the signal
    // themselves.
    if (!m_Services.isConfigOn(Kelvo::Configuration::ConfigItem::Executives) || !contacts)
        return;
    LOG_INFO << "Creating executives model";
    // Held in a QPointer, so executivesModel gives null, not a dangling pointer, once the model is
    // destroyed.
    m_ExecutivesModel = contacts->getModel(Kelvo::Contacts::Contacts::ExecutivesKind);
    // A choice the server refused goes back: the selector and "Call As:" follow.
    if (Kelvo::Controllers::ExecutiveHandler *handler = m_Services.session->getExecutiveHandler())
        CONNECT(handler, &Kelvo::Controllers::ExecutiveHandler::executiveCallContactChanged, this,
                &MainWindowContacts::executiveCallContactChanged);
}

Kelvo::Models::SearchFilter *MainWindowContacts::searchFilter() const
{
    return m_SearchFilter;
}

Kelvo::Models::SearchGroups *MainWindowContacts::searchGroups() const
{
    return m_SearchGroups;
}

Kelvo::Models::ContactGroupSortProxy *MainWindowContacts::searchSortProxy() const
{
    return m_SearchSortProxy;
}

Kelvo::Models::ContactGroupSortProxy *MainWindowContacts::groupsSortProxy() const
{
    return m_GroupsSortProxy;
}

Kelvo::Models::SelectionHandler *MainWindowContacts::list() const
{
    return m_List;
}

Kelvo::Models::SelectionHandler *MainWindowContacts::searchList() const
{
    return m_SearchList;
}

Utils::ContactSelectionHandler *MainWindowContacts::selection() const
{
    return m_Selection;
}

void MainWindowContacts::clearSelection()
{
    // Clearing through this one handler is enough, as the selection model is shared.
    if (m_List->selectionModel())
        m_List->selectionModel()->clearSelection();
}

QObject *MainWindowContacts::ownContact() const
{
    CHECK_RETURN_VAL(m_Services.session, nullptr);
    Kelvo::Contacts::Contacts *contacts = m_Services.contacts();
    return contacts ? contacts->ownContact() : nullptr;
}

bool MainWindowContacts::hasGroups() const
{
    CHECK_RETURN_VAL(m_Services.session, false);
    Kelvo::Contacts::Contacts *contacts = m_Services.contacts();
    // Missing contacts, missing groups and an empty groups model all count as having no groups.
    return contacts && contacts->groups() && contacts->groups()->rowCount() > 0;
}

bool MainWindowContacts::isShowOfflineContacts() const
{
    return m_ShowOfflineContacts;
}

QAbstractItemModel *MainWindowContacts::executivesModel() const
{
    return m_ExecutivesModel;
}

QObject *MainWindowContacts::executiveCallContact() const
{
    const Kelvo::Controllers::ExecutiveHandler *handler
        = m_Services.session ? m_Services.session->getExecutiveHandler() : nullptr;
    return handler ? handler->getExecutiveCallContact() : nullptr;
}

void MainWindowContacts::setExecutiveCallContact(QObject *contact)
{
    auto *executive = qobject_cast<IContact *>(contact);
    Kelvo::Controllers::ExecutiveHandler *handler
        = m_Services.session ? m_Services.session->getExecutiveHandler() : nullptr;
    // An object that is not a contact, null included, leaves the current choice as it is and sends
    // no signal.
    if (!executive || !handler)
        return;
    handler->setExecutiveCallContact(executive);
    // Sent here whether or not createExecutivesModel connected the handler's own signal, so
    // listeners have to cope with being told twice.
    emit executiveCallContactChanged();
}

bool MainWindowContacts::setExecutiveCallContactById(const QVariant &id)
{
    CHECK_RETURN_VAL(m_Services.session, false);
    CHECK_RETURN_VAL(m_Services.session->getExecutiveHandler(), false);
    // A failed conversion gives 0, which could pass for an id, so the flag decides. The text "42"
    // looks up contact 42; "abc" or an empty variant returns false before any lookup.
    bool isId = false;
    const int contactId = id.toInt(&isId);
    if (!isId)
        return false;
    Kelvo::Contacts::Contacts *contacts = m_Services.contacts();
    IContact *executive = contacts ? contacts->getContact(contactId) : nullptr;
    if (!executive) {
        LOG_INFO << "no contact found with id: " << contactId;
        return false;
    }
    m_Services.session->getExecutiveHandler()->setExecutiveCallContact(executive);
    emit executiveCallContactChanged();
    return true;
}

void MainWindowContacts::invalidateExecutives()
{
    // The cast covers two cases: no executives model, and a model that is not a proxy and so has
    // nothing to invalidate.
    if (auto *proxy = qobject_cast<QSortFilterProxyModel *>(m_ExecutivesModel.data()))
        proxy->invalidate();
}

void MainWindowContacts::resortExecutives()
{
    // The chosen executive is the same as before; the signal makes listeners read it again after a
    // change of sort order.
    emit executiveCallContactChanged();
    invalidateExecutives();
}

void MainWindowContacts::retranslate()
{
    if (m_PersonalGroup)
        m_PersonalGroup->setName(personalGroupName());
}

void MainWindowContacts::setShowOfflineContacts(bool show)
{
    // Cleared before the filter changes, so contacts that are about to be hidden cannot stay
    // selected and be hit by a later removal or group command.
    clearSelection();
    if (Kelvo::Contacts::Contacts *contacts = m_Services.contacts())
        contacts->groups()->setFilter(show ? Kelvo::Models::Groups::NoFilter
                                           : Kelvo::Models::Groups::HideOffline);
    // Saved under the session's user data, so the choice belongs to the user and
    // restoreShowOfflineContacts reads it from the same place.
    Kelvo::Setting::Settings(SettingKey::UserType,
                             Kelvo::Utils::SettingsValueBool::userDataOf(m_Services.session))
        .setValue(SettingKey::ShowOfflineContacts, show);
    // The member is set before the signal, so a slot that calls isShowOfflineContacts sees the new
    // value.
    m_ShowOfflineContacts = show;
    emit showOfflineContactsChanged();
}

void MainWindowContacts::restoreShowOfflineContacts()
{
    const Kelvo::Setting::Settings settings(
        SettingKey::UserType, Kelvo::Utils::SettingsValueBool::userDataOf(m_Services.session));
    // With nothing saved, offline contacts are shown. Going through the setter also clears the
    // selection, applies the filter, writes the value back and sends the signal. Until this runs,
    // isShowOfflineContacts returns false.
    setShowOfflineContacts(settings.value(SettingKey::ShowOfflineContacts, true).toBool());
}

QString MainWindowContacts::removalQuestion(const QList<QObject *> &removable) const
{
    // The list must not be empty, since first() is called on it below; removeSelected makes sure
    // of that. One contact is asked about by name, two or more by a general question.
    if (removable.size() > 1)
        return tr("Are you sure you want to remove the selected contacts from your contact list?");
    const auto *contact = qobject_cast<IContact *>(removable.first());
    if (!contact) {
        LOG_ERROR << "Failed to cast as an IContact.";
        // The empty text tells removeSelected to stop without asking.
        return QString();
    }
    return tr("Are you sure you want to remove %1 from your contact list?")
        .arg(Utils::StringHelper::questionName(contact->getDisplayName()));
}

// The modal question runs its own event loop: the session, the contact list
// and the contacts are checked again before anything is removed.
void MainWindowContacts::removeSelected()
{
    // The wording follows the removable contacts, not the whole selection: if three are selected
    // and one can be removed, the question names that one.
    const QList<QObject *> removable = m_Selection->selectionAsRemovableContacts();
    if (removable.isEmpty())
        return;
    LOG_INFO << "Selected count: " << removable.size();
    const QString text = removalQuestion(removable);
    if (text.isEmpty())
        return;
    // A contact destroyed while the question is open becomes null in its QPointer, and the cast in
    // the loop below then skips it.
    QList<QPointer<QObject>> guarded(removable.cbegin(), removable.cend());
    const QPointer<MainWindowContacts> self(this);
    const QPointer<Kelvo::Contacts::Contacts> contacts(m_Services.contacts());
    // No is the default button, so pressing Enter at once removes nothing.
    const int result = Dialogs::MessageWindow::question(
        tr("Confirm Deletion"), text, true, m_Services.questionsOnTop(),
        QDialogButtonBox::Yes | QDialogButtonBox::No, nullptr, QDialogButtonBox::No);
    // This return uses only local values, so it holds even if this object was destroyed meanwhile.
    if (result != QDialog::Accepted)
        return;
    // The test of self has to come first: m_Services is a member and may be read only while this
    // object exists. The state is tested too, because a session object can still be there without
    // being connected.
    if (!self || !m_Services.session || !contacts
        || m_Services.session->getState() != Kelvo::Sessions::SessionManagerBase::Connected) {
        LOG_WARNING << "Contacts not removed: the session ended while the question was open";
        return;
    }
    for (const QPointer<QObject> &object : guarded) {
        if (auto *contact = qobject_cast<IContact *>(object.data()))
            contacts->removeContact(contact);
    }
}

// The result is a list of its own, so the group commands can loop over it even if their changes
// alter the selection. Selected objects that are not contacts are left out.
QList<IContact *> MainWindowContacts::selectedContacts() const
{
    QList<IContact *> contacts;
    for (QObject *object : m_Selection->selection()) {
        if (auto *contact = qobject_cast<IContact *>(object))
            contacts.append(contact);
    }
    return contacts;
}

void MainWindowContacts::addSelectedToGroup(int groupId)
{
    Kelvo::Contacts::Contacts *contacts = m_Services.contacts();
    // Without contacts the command ends before the selection is read; with an empty selection the
    // loop simply does nothing. removeSelectedFromGroup keeps to the same rules.
    CHECK_RETURN(contacts);
    for (IContact *contact : selectedContacts())
        contacts->addToGroup(contact, groupId);
}

void MainWindowContacts::removeSelectedFromGroup(int groupId)
{
    Kelvo::Contacts::Contacts *contacts = m_Services.contacts();
    CHECK_RETURN(contacts);
    for (IContact *contact : selectedContacts())
        contacts->removeFromGroup(contact, groupId);
}

} // namespace QML
