/*
 * Drives one contact card: it picks the contact object to show, keeps the card's mode, and turns
 * save, add, delete and import requests into calls on the contacts manager. An add passes the
 * duplicate check first, may then wait for the directory, and ends in addAtOnce(). While it waits
 * m_Adding is set, and an empty answer, a failure or a declined match leads back into
 * addContact(). The shown contact is held in a QPointer, which turns null when the object is
 * deleted, so it is tested before use. A contact the card made itself is also held in m_Owned,
 * which decides about its deletion.
 */
#include "contact_card_data.h"

#include "Dialogs/message_window.h"
#include "Models/contact_card_fields_model.h"
#include "Models/field_data.h"
#include "Providers/factory.h"
#include "Utils/Contacts/contact_directory_sync.h"
#include "Utils/Contacts/field_proxy_model.h"
#include "Utils/Core/checked_connect.h"
#include "Utils/Core/qobject_language_change.h"
#include "Utils/Presence/location_text.h"

#include <kelvo/actions/action.h>
#include <kelvo/actions/provider.h>
#include <kelvo/configuration/config.h>
#include <kelvo/contacts/contacts.h>
#include <kelvo/contacts/i_contact.h>
#include <kelvo/contacts/properties.h>
#include <kelvo/sessions/session_manager_base.h>
#include <kelvo/setting/setting_key.h>
#include <kelvo/utils/contact_card_modes.h>
#include <quor/apache_logger.h>
#include <quor/checks.h>

#include <QtCore/QEvent>

namespace Utils {

using Kelvo::Contacts::IContact;
using Kelvo::Utils::ContactCardModes;

namespace {

// Configuration item: chat (XMPP) on.
const int s_XmppItem = 372;
// Configuration item: how directory matches are taken over ("automatic",
// "automatic-ldap": without asking).
const int s_ProfileModeItem = 29;
// Longest name, in characters, that the deletion question shows in full.
const int s_NameLengthShown = 30;

} // namespace

// The order matters: the signals are connected first, then the contact is set, then the directory
// is asked about it. A null contact does not leave the card empty, since cardContactFor() makes a
// temporary one. Whether this is the user's own card (id 0) is settled here and does not change
// when updateContact() shows another contact.
ContactCardData::ContactCardData(Kelvo::Sessions::SessionManagerBase *session,
                                 Kelvo::Contacts::Contacts *contacts, IContact *contact,
                                 const Kelvo::Configuration::Config *config,
                                 Providers::Factory *factory, QObject *parent)
    : QObject(parent)
    , m_ContactsManager(contacts)
    , m_Session(session)
    , m_Config(config)
    , m_FieldsModel(new Models::ContactCardFieldsModel(config, this))
    , m_FieldProxy(new FieldProxyModel(this))
    , m_OwnContactCard(contact && contact->getId() == 0)
    , m_DirectorySync(
          new ContactDirectorySync(session ? session->searchController() : nullptr, contacts, this))
{
    CONNECT(m_DirectorySync, &ContactDirectorySync::possibleChanged, this,
            &ContactCardData::syncingPossibleChanged);
    CONNECT(m_DirectorySync, &ContactDirectorySync::importPossibleChanged, this,
            &ContactCardData::importFromDirectoryPossibleChanged);
    CONNECT(m_DirectorySync, &ContactDirectorySync::answered, this,
            &ContactCardData::onSyncAnswered);
    // A refused question while adding: the contact is added without the directory.
    CONNECT(m_DirectorySync, &ContactDirectorySync::failed, this, [this] {
        // addContact() sees m_Adding still set, so it goes past the directory and adds. A question
        // that failed with no add waiting is dropped without a message.
        if (m_Adding)
            addContact();
    });
    m_FieldProxy->setSourceModel(m_FieldsModel);
    m_FieldProxy->updateFieldOrder();
    // Must be connected before setContact() below, whose contactDataChanged is what first tells
    // the field model about the contact.
    CONNECT(this, &ContactCardData::contactDataChanged, m_FieldsModel,
            &Models::ContactCardFieldsModel::contactDataChanged);
    // Without a factory there is no actions provider: getActionsProvider() then returns null, and
    // the other uses test for it.
    if (factory) {
        m_ActionsProvider = factory->createActionsProvider(this, true, config);
        using Kelvo::Actions::Action;
        m_ActionsProvider->setAcceptedActions({Action::Chat, Action::Call, Action::JaskCall,
                                               Action::VideoCall, Action::Email, Action::AddContact,
                                               Action::VCardContact},
                                              false);
    }
    if (contacts)
        CONNECT(contacts, &Kelvo::Contacts::Contacts::contactRemoved, this,
                &ContactCardData::onContactRemoved);
    setContact(cardContactFor(contact));
    // Asks about m_Contact and not the constructor's argument, because the card may be showing a
    // similar stored contact or its own copy instead.
    m_DirectorySync->syncIfPossible(m_Contact);
    // Brings the LanguageChange events that event() answers by reordering the fields.
    Utils::QObjectLanguageChange::Subscribe(this);
}

ContactCardData::~ContactCardData()
{
    // The destructor's body runs before QObject deletes the children, so the field model and the
    // directory sync still exist when the owned contact goes.
    dropOwnedContact();
}

// A contact that is not one of the user's (temporary, a search result, a
// session's peer outside the list) is shown through the user's similar
// contact when there is one, else through a temporary copy of the card's own
// with the given contact's fields and presence.
IContact *ContactCardData::cardContactFor(IContact *given)
{
    // Compares the objects, not just the ids: a different object that carries the id of a listed
    // contact does not count as listed.
    const bool listed
        = given && m_ContactsManager && m_ContactsManager->getContact(given->getId()) == given;
    // The user's own contact (id 0) is shown as it is, whether or not the manager lists it.
    if (given && (listed || given->getId() == 0))
        return given;
    if (m_ContactsManager && given) {
        if (IContact *similar = m_ContactsManager->getStoredContact(given, true))
            return similar;
    }
    // Also reached with a null contact, which gives an empty temporary contact to fill in. Without
    // a manager the object has no parent, so dropOwnedContact() has to free it.
    IContact *own
        = m_ContactsManager ? m_ContactsManager->createContact(-1) : new IContact(-1, nullptr);
    own->setKinds(IContact::Temporary);
    if (given) {
        own->updateProperties(given->getProperties());
        own->setPresence(given->getPresence());
    }
    m_Owned = own;
    return own;
}

// Only a contact the card made, and only while the contact list has not
// taken it over.
void ContactCardData::dropOwnedContact()
{
    if (!m_Owned)
        return;
    // The list may have taken the object over since it was made. Deleting it then would pull a
    // contact out from under the list, so only the pointer is let go.
    const bool listed
        = m_ContactsManager && m_ContactsManager->getContact(m_Owned->getId()) == m_Owned;
    if (!listed)
        delete m_Owned.data();
    m_Owned = nullptr;
}

void ContactCardData::setMode(int mode)
{
    if (mode == m_Mode)
        return;
    // A read-only card turns a request for any mode but None into ReadOnlyMode; EditMode on the
    // user's own card, for instance, ends as ReadOnlyMode.
    if (isReadOnly() && mode != ContactCardModes::None)
        mode = ContactCardModes::ReadOnlyMode;
    m_Mode = mode;
    emit modeChanged();
}

bool ContactCardData::isAddOrEditMode() const
{
    return m_Mode == ContactCardModes::AddMode || m_Mode == ContactCardModes::EditMode;
}

bool ContactCardData::isXmppEnabled() const
{
    return m_Config && m_Config->value(s_XmppItem).toBool();
}

QAbstractItemModel *ContactCardData::getActionsProvider() const
{
    return m_ActionsProvider;
}

QAbstractItemModel *ContactCardData::getFieldsModel() const
{
    return m_FieldProxy;
}

// The user's own card never offers an add, and a card in AddMode does so without further tests. In
// other modes the contact must be temporary, the list writable, and no similar contact stored
// already.
bool ContactCardData::isAddAllowed() const
{
    if (!m_Contact || m_OwnContactCard)
        return false;
    if (m_Mode == ContactCardModes::AddMode)
        return true;
    return m_Contact->isTemporary() && m_ContactsManager && !m_ContactsManager->isReadOnly()
        && !m_ContactsManager->getStoredContact(m_Contact, true);
}

bool ContactCardData::isReadOnly() const
{
    return m_OwnContactCard || (m_ContactsManager && m_ContactsManager->isReadOnly());
}

// A null contact empties the card; no temporary contact is made for it here, unlike in the
// constructor.
void ContactCardData::updateContact(IContact *contact, int mode)
{
    IContact *shown = contact ? cardContactFor(contact) : nullptr;
    // Has to come after cardContactFor(), which reads the given contact: that may be the owned one
    // itself, and it must not be deleted while still in use.
    if (m_Owned && m_Owned != shown)
        dropOwnedContact();
    setContact(shown);
    // Repeated although setContact() does the same, because setContact() returns early when
    // m_Contact already equals the new value. That includes a null contact after the owned one was
    // deleted, which has cleared m_Contact.
    if (m_ActionsProvider)
        m_ActionsProvider->setActionSource(shown);
    setMode(mode);
    if (shown)
        m_DirectorySync->syncIfPossible(shown);
}

void ContactCardData::setContact(IContact *contact)
{
    if (contact == m_Contact)
        return;
    m_Contact = contact;
    if (m_ActionsProvider)
        m_ActionsProvider->setActionSource(contact);
    // contactChanged goes out before contactDataChanged, so listeners have the new object before
    // they are told about its data. The flag of the second signal is false for a contact with an
    // empty display name.
    emit contactChanged();
    if (contact)
        emit contactDataChanged(!contact->displayName().isEmpty());
}

// Another contact of the user's with the same IM address: the user is told
// and the card stays in AddMode.
bool ContactCardData::checkIfContactExists()
{
    // With no IM address there is nothing to compare, so such a contact counts as new.
    if (!m_Contact || !m_ContactsManager || m_Contact->jid().isEmpty())
        return false;
    IContact *found = m_ContactsManager->findContactByAddress(m_Contact->jid());
    // Finding the shown contact itself, or a temporary one, is no duplicate.
    if (!found || found == m_Contact || found->isTemporary())
        return false;
    if (m_ExistsBox) // deleted when closed
        return true;
    auto *box = Dialogs::MessageWindow::asynch_information(
        tr("Error Adding Contact", " ERROR TITLE Error Adding Contact"),
        tr("A contact in your contact list with the same IM Address has been found (%1). Please "
           "enter a different IM Address to add a new contact.",
           " ERROR DESCRIPTION A contact in your contact list with the same IM Address has been "
           "found (%1). Please enter a different IM Address to add a new contact.")
            .arg(found->getDisplayName()),
        false);
    m_ExistsBox = box;
    // Once the message is accepted the refused address is cleared, so that another can be entered.
    // A search result keeps its address. The lambda holds a QPointer because the contact may be
    // gone by the time the box is closed.
    if (!m_Contact->isSearchResult()) {
        QPointer<IContact> contact = m_Contact;
        CONNECT(box, &Dialogs::MessageWindow::messageAccepted, this, [contact] {
            if (contact)
                contact->setJid(QString());
        });
    }
    setMode(ContactCardModes::AddMode);
    return true;
}

void ContactCardData::saveContact()
{
    CHECK_RETURN(m_Contact && m_ContactsManager);
    // A temporary contact or a copy made by the card is not in the list, so there is nothing to
    // update; it gets there through addContact().
    if (m_ContactsManager->getContact(m_Contact->getId()) != m_Contact) {
        LOG_INFO << "Contact card: the contact is not one of the user's; nothing to save";
        return;
    }
    m_ContactsManager->saveContact(m_Contact);
}

void ContactCardData::toggleFavourite()
{
    CHECK_RETURN(m_Contact && m_ContactsManager);
    if (m_Mode == ContactCardModes::ReadOnlyMode)
        return;
    m_ContactsManager->setFavorite(m_Contact, !m_Contact->isFavorite());
}

// A contact the directory may complete waits for its answer once; then the
// contact list keeps a copy at once and asks the server.
void ContactCardData::addContact()
{
    CHECK_RETURN(m_Contact && m_ContactsManager);
    if (checkIfContactExists())
        return;
    // Follows the duplicate check, which would have put the card back into AddMode. In automatic
    // mode a match is taken over without asking, so the card can already leave editing.
    if (isAutomaticSync())
        setMode(ContactCardModes::ViewMode);
    // With chat on, a contact that has neither an IM address, an email nor a call address is added
    // without asking the directory. With chat off the directory is asked even then.
    const bool hasAddress = !m_Contact->jid().isEmpty() || !m_Contact->email().isEmpty()
        || !m_Contact->callAddress().isEmpty();
    if (m_DirectorySync->isPossible() && !m_Adding && (!isXmppEnabled() || hasAddress)) {
        // Marks the coming answer as part of an add. When addContact() is called again after no
        // match, several matches, a failure or a declined match, the flag makes it skip this
        // branch; without it the add would ask again and not finish.
        m_Adding = true;
        const bool waiting = m_DirectorySync->sync(m_Contact);
        // No question could be sent, so no answer will arrive to continue the add.
        if (!waiting)
            addAtOnce();
        m_DirectorySync->setPossible(false);
        return;
    }
    addAtOnce();
}

// The contact list keeps a copy at once and asks the server; the card then
// shows the user's contact and closes.
void ContactCardData::addAtOnce(bool closeCard)
{
    CHECK_RETURN(m_Contact && m_ContactsManager);
    m_ContactsManager->addContact(m_Contact, true, false, true);
    // Looked up before the owned contact is dropped, because the search needs m_Contact, and that
    // becomes null when the owned object is deleted.
    IContact *stored = m_ContactsManager->getStoredContact(m_Contact, true);
    if (stored && stored != m_Contact && m_Contact->isTemporary()) {
        dropOwnedContact();
        setContact(stored);
    }
    setMode(ContactCardModes::ViewMode);
    emit contactAdded();
    if (closeCard)
        emit close();
}

bool ContactCardData::isSyncingPossible() const
{
    return m_DirectorySync->isPossible();
}

bool ContactCardData::isImportFromDirectoryPossible() const
{
    return m_DirectorySync->isImportPossible();
}

bool ContactCardData::isAutomaticSync() const
{
    const QString mode = m_Config ? m_Config->value(s_ProfileModeItem).toString() : QString();
    return mode == QLatin1String("automatic") || mode == QLatin1String("automatic-ldap");
}

void ContactCardData::trySyncing(int fieldType)
{
    using Models::FieldData;
    // Only these fields can be looked up in the directory; leaving another one, such as the title,
    // asks nothing.
    static const QHash<int, int> keyOfField{
        {FieldData::JidField, Kelvo::Contacts::Properties::Jid},
        {FieldData::WorkPhoneField, Kelvo::Contacts::Properties::WorkPhone},
        {FieldData::ExtensionField, Kelvo::Contacts::Properties::ExtensionNumber},
        {FieldData::MobilePhoneField, Kelvo::Contacts::Properties::MobilePhone},
        {FieldData::PersonalPhoneField, Kelvo::Contacts::Properties::HomePhone},
        {FieldData::EmailField, Kelvo::Contacts::Properties::Email}};
    // With chat on, only the IM address is looked up, and only if no listed contact has it
    // already; the check tells the user about a duplicate. With chat off, leaving the email field,
    // for example, asks by the Email key alone.
    if (isXmppEnabled() && (fieldType != FieldData::JidField || checkIfContactExists()))
        return;
    if (keyOfField.contains(fieldType))
        m_DirectorySync->sync(m_Contact, keyOfField.value(fieldType));
}

// No entry is no match: an add that waited goes on. Several entries are not
// taken over; one is taken over at once, asked about, or offered for import.
void ContactCardData::onSyncAnswered(int matches)
{
    if (matches != 1) {
        // The waiting add goes on with the contact's data unchanged. The message about several
        // matches is kept for a card in AddMode with no add waiting, where the user can still
        // search the directory instead.
        if (m_Adding) {
            addContact();
        } else if (matches > 1 && m_Mode == ContactCardModes::AddMode) {
            Dialogs::MessageWindow::asynch_information(
                tr("Multiple Matches Found"),
                tr("Multiple matching contacts were found in the directory. To make sure you "
                   "import the correct information, please search the directory by name and "
                   "add a contact from the search results."),
                false);
        }
        return;
    }
    // The match is written into the contact before addAtOnce(), so that the list's copy already
    // holds the directory's data.
    if (isAutomaticSync()) {
        matchFoundDialogAnswered(true);
        if (m_Adding)
            addAtOnce(false);
    } else if (m_Mode == ContactCardModes::AddMode || m_Adding) {
        // An add waits for the answer to this question in any mode.
        importFromDirectory();
    } else {
        m_DirectorySync->setImportPossible(true);
    }
    m_DirectorySync->setPossible(false);
}

// Opens the question and returns at once; the answer arrives later in matchFoundDialogAnswered().
// No is the default button, so overwriting takes a deliberate choice.
void ContactCardData::importFromDirectory()
{
    const bool adding = m_Mode == ContactCardModes::AddMode || m_Adding;
    const QString text = !adding
        ? tr("Do you want to overwrite this contact's information with the information from the "
             "directory?")
        : isXmppEnabled()
        ? tr("A matching contact with the same IM Address was found in the directory. Do you want "
             "to overwrite this contact's information with the information of %1 %2 from the "
             "directory?")
        : tr("A matching contact with the same contact information was found in the directory. "
             "Do you want to overwrite this contact's information with the information of %1 %2 "
             "from the directory?");
    // Only the texts for an add have the places %1 and %2, so names are filled in for those alone.
    // The two-argument arg() replaces both in one pass, so a first name that happens to contain
    // "%2" is not replaced again.
    auto *question = Dialogs::MessageWindow::asynch_question(
        adding ? tr("Match Found") : tr("Import Information"),
        adding ? text.arg(m_DirectorySync->matchedFirstName(), m_DirectorySync->matchedLastName())
               : text,
        false, QDialogButtonBox::No);
    question->addButton(tr("Overwrite"), QDialogButtonBox::YesRole, true);
    CONNECT(question, &Dialogs::MessageWindow::accepted, this,
            [this](bool accepted, bool) { matchFoundDialogAnswered(accepted); });
}

// An import into one of the user's contacts is kept on the server too.
void ContactCardData::matchFoundDialogAnswered(bool accept)
{
    if (!accept) {
        // Declining the match does not cancel the add; it goes on with the data the user entered.
        if (m_Adding)
            addContact();
        return;
    }
    m_DirectorySync->applyMatchTo(m_Contact);
    m_DirectorySync->setImportPossible(false);
    // The card's rows show what the contact took over.
    if (m_Contact)
        emit contactDataChanged(!m_Contact->displayName().isEmpty());
    // A contact that is not in the list yet is left out here; its imported data goes along when it
    // is added.
    if (m_Contact && m_ContactsManager
        && m_ContactsManager->getContact(m_Contact->getId()) == m_Contact)
        m_ContactsManager->saveContact(m_Contact);
}

void ContactCardData::deleteContact()
{
    const bool confirm = LocationText::userSetting(
                             m_Session, Kelvo::Setting::SettingKey::ConfirmContactDeletion, true)
                             .toBool();
    if (confirm) {
        QString name = m_Contact ? m_Contact->getDisplayName() : QString();
        // A name of 34 characters is shown as its first 30 and "...", 33 in all; one of exactly 30
        // stays whole.
        if (name.size() > s_NameLengthShown)
            name = name.left(s_NameLengthShown) + QStringLiteral("...");
        // Starts as NoButton, so unless Yes is reported nothing is removed.
        Dialogs::MessageWindow::StandardButton pressed = QDialogButtonBox::NoButton;
        Dialogs::MessageWindow::question(
            tr("Confirm Deletion"),
            tr("Are you sure you want to remove %1 from your contact list?").arg(name), true, false,
            QDialogButtonBox::Yes | QDialogButtonBox::No, &pressed, QDialogButtonBox::No);
        if (pressed != QDialogButtonBox::Yes)
            return;
    }
    // Tested again because the contact may have been deleted while the question was open. The card
    // closes either way.
    if (m_Contact && m_ContactsManager)
        m_ContactsManager->removeContact(m_Contact);
    emit close();
}

// Closes the card when its contact was removed elsewhere, such as from the contact list; removals
// of other contacts are ignored.
void ContactCardData::onContactRemoved(int id)
{
    if (m_Contact && m_Contact->getId() == id)
        emit close();
}

bool ContactCardData::event(QEvent *event)
{
    // The order of first and last names depends on the language, so it is worked out again.
    if (event->type() == QEvent::LanguageChange)
        m_FieldProxy->updateFieldOrder();
    return QObject::event(event);
}

} // namespace Utils

#include "moc_contact_card_data.cpp"
