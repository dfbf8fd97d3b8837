// The rows of the contact and history popups that come from no core action:
// group membership, deleting several contacts, voicemail handling and
// marking entries as viewed.
#include "menu_handler.h"

#include "Providers/factory.h"
#include "Utils/checked_connect.h"

#include <kelvo/actions/contact_source_composite.h>
#include <kelvo/actions/provider.h>
#include <kelvo/contacts/contacts.h>
#include <kelvo/contacts/i_contact.h>
#include <kelvo/contacts/i_group.h>
#include <kelvo/models/timeline_entry.h>
#include <kelvo/models/timeline_entry_voice_mail.h>
#include <quor/apache_logger.h>

#include <QtCore/QSet>
#include <QtWidgets/QAction>
#include <QtWidgets/QMenu>

namespace Utils {

using Kelvo::Contacts::IContact;
using Kelvo::Contacts::IGroup;
using Kelvo::Models::TimelineEntry;
using Kelvo::Models::TimelineEntryVoiceMail;

namespace {

// The selected sources, or none when the provider acts on no contact selection.
QList<QObject *> selectedSources(const Kelvo::Actions::Provider *provider)
{
    // A null provider, a null action source and a source of another type all end as a null
    // composite, and so as an empty selection.
    const auto *composite = provider
        ? qobject_cast<const Kelvo::Actions::ContactSourceComposite *>(provider->getActionSource())
        : nullptr;
    return composite ? composite->getSources() : QList<QObject *>();
}

// Such contacts get no group or delete rows: one alone yields no rows, and one among several
// withholds them from the whole selection.
bool outsideContactList(const IContact *contact)
{
    return contact->isTemporary() || contact->isSearchResult();
}

// The groups that hold every one of the contacts.
QSet<int> commonGroups(const Kelvo::Contacts::Contacts *contactsManager,
                       const QList<IContact *> &contacts)
{
    QSet<int> common;
    // The first contact's groups are the starting set; intersecting with the initially empty set
    // would always leave nothing. Contacts in groups {1, 2, 5} and {2, 5, 9} give {2, 5}; no
    // contacts give an empty set.
    bool first = true;
    for (const IContact *contact : contacts) {
        const QList<int> ids = contactsManager->groupIdsOf(contact);
        const QSet<int> groups(ids.cbegin(), ids.cend());
        common = first ? groups : common.intersect(groups);
        first = false;
    }
    return common;
}

// Sources that are no contacts are dropped, so the result can be shorter than the selection.
QList<IContact *> contactsOf(const QList<QObject *> &sources)
{
    QList<IContact *> contacts;
    for (QObject *source : sources)
        if (auto *contact = qobject_cast<IContact *>(source))
            contacts.append(contact);
    return contacts;
}

// The menu is the action's parent and deletes it. A null "before" appends the row at the end.
QAction *insertRow(QMenu *menu, QAction *before, const QString &text)
{
    auto *action = new QAction(text, menu);
    menu->insertAction(before, action);
    return action;
}

} // namespace

// Sorts the groups into the two menus, which the caller creates and which must not be null.
// Without a contact manager, with a read-only one or without contacts, both menus stay empty and
// end up disabled.
void MenuHandler::populateAddRemoveGroupMenus(Kelvo::Contacts::Contacts *contactsManager,
                                              Providers::Factory *providersFactory,
                                              const QList<IContact *> &contacts, QMenu *addMenu,
                                              QMenu *removeMenu)
{
    QVariantList ids;
    for (const IContact *contact : contacts)
        ids.append(contact->getId());
    if (contactsManager && !contactsManager->isReadOnly() && !ids.isEmpty()) {
        const QSet<int> common = commonGroups(contactsManager, contacts);
        for (const IGroup *group : contactsManager->groupList()) {
            // Only a group that holds all the contacts can be left. If one contact is in groups 1
            // and 2 and another in 2 alone, group 2 goes to the remove menu and group 1 to the add
            // menu.
            const bool member = common.contains(group->getId());
            QMenu *target = member ? removeMenu : addMenu;
            QAction *action = target->addAction(group->getName());
            // triggered() carries neither the group nor the contacts, so the action takes both
            // along: the group id as its data, the contact ids as a property.
            action->setData(group->getId());
            action->setProperty("CONTACT_ID", QVariant::fromValue(ids));
            CONNECT(action, &QAction::triggered, providersFactory,
                    member ? &Providers::Factory::removeFromGroupTriggered
                           : &Providers::Factory::addToGroupTriggered);
        }
    }
    for (QMenu *menu : {addMenu, removeMenu}) {
        menu->setEnabled(!menu->isEmpty());
        // The menu's own action is its entry in the parent menu; disabling it greys out a sub-menu
        // that has nothing to offer.
        menu->menuAction()->setEnabled(!menu->isEmpty());
    }
}

// Must be reached through a row's triggered() signal, because emitSenderGroup finds the group
// through sender().
void MenuHandler::addContactsToGroupTriggered()
{
    emitSenderGroup(&MenuHandler::addContactsToGroup);
}

void MenuHandler::removeContactsFromGroupTriggered()
{
    emitSenderGroup(&MenuHandler::removeContactsFromGroup);
}

// The group of the row that was chosen, which carries it as its data.
void MenuHandler::emitSenderGroup(void (MenuHandler::*signal)(int))
{
    const QVariant data = Providers::Factory::getDataFrom(sender());
    // toInt() turns an invalid value into 0, which would go out as a group id, so a row without
    // data emits nothing.
    if (!data.isValid()) {
        LOG_ERROR << "data.isValid()"
                  << " failed. Returning from failed assertion";
        return;
    }
    emit(this->*signal)(data.toInt());
}

// Chooses the rows by the size of the selection. The mode matters only for several contacts and is
// passed on for them.
void MenuHandler::addContactCustomActionsToMenu(Kelvo::Actions::Provider *provider, QMenu *menu,
                                                QAction *before, int mode)
{
    const QList<QObject *> sources = selectedSources(provider);
    if (sources.isEmpty() || !m_ContactsManager)
        return;
    if (sources.size() == 1) {
        auto *contact = qobject_cast<IContact *>(sources.constFirst());
        if (contact && !outsideContactList(contact))
            addSingleContactCustomActionsToMenu(contact, menu, before);
        // A single source ends here even when it is no listed contact, so it does not reach the
        // rows for several.
        return;
    }
    const QList<IContact *> contacts = contactsOf(sources);
    const bool allListed = std::none_of(contacts.cbegin(), contacts.cend(), outsideContactList);
    if (!m_ContactsManager->groupList().isEmpty() && allListed)
        addMultipleContactCustomActionsToMenu(sources, menu, before, mode);
}

// Both sub-menus are inserted even when they stay empty; populateAddRemoveGroupMenus then disables
// them.
void MenuHandler::addSingleContactCustomActionsToMenu(IContact *contact, QMenu *menu,
                                                      QAction *before)
{
    auto *addMenu = new QMenu(tr("Add to Group"), menu);
    auto *removeMenu = new QMenu(tr("Remove from Group"), menu);
    menu->insertMenu(before, addMenu);
    menu->insertMenu(before, removeMenu);
    populateAddRemoveGroupMenus(m_ContactsManager, m_ProvidersFactory, {contact}, addMenu,
                                removeMenu);
}

// Groups that hold every selected contact can be left, the others joined;
// the fixed groups are no choice.
void MenuHandler::addMultipleContactCustomActionsToMenu(const QList<QObject *> &contacts,
                                                        QMenu *menu, QAction *before, int mode)
{
    // A read-only list gets no group sub-menus at all, while the delete row is still shown but
    // disabled.
    const bool readOnly = m_ContactsManager->isReadOnly();
    if (!readOnly) {
        auto *addMenu = new QMenu(tr("Add to Group"), menu);
        auto *removeMenu = new QMenu(tr("Remove from Group"), menu);
        const QSet<int> common = commonGroups(m_ContactsManager, contactsOf(contacts));
        for (const IGroup *group : m_ContactsManager->groupList()) {
            if (group->getId() == IGroup::MyContacts || group->getId() == IGroup::Favorites)
                continue;
            const bool member = common.contains(group->getId());
            QAction *action = (member ? removeMenu : addMenu)->addAction(group->getName());
            action->setData(group->getId());
            // The rows go to this handler rather than to the factory, and only the group id is
            // sent on; whoever receives the signal has to know the selected contacts.
            CONNECT(action, &QAction::triggered, this,
                    member ? &MenuHandler::removeContactsFromGroupTriggered
                           : &MenuHandler::addContactsToGroupTriggered);
        }
        addMenu->menuAction()->setEnabled(!addMenu->isEmpty());
        removeMenu->menuAction()->setEnabled(!removeMenu->isEmpty());
        menu->insertMenu(before, addMenu);
        menu->insertMenu(before, removeMenu);
    }
    menu->insertSeparator(before);
    // Mode 4 is the one mode that leaves out the delete row.
    if (mode != 4) {
        QAction *remove = insertRow(menu, before, tr("Delete Contacts"));
        remove->setEnabled(!readOnly);
        CONNECT(remove, &QAction::triggered, this, &MenuHandler::removeContactsTriggered);
    }
}

// The first source stands for the whole selection: its type decides whether there are history rows
// and whether they are those of voicemails.
void MenuHandler::addCustomTimeLineActionsToMenu(Kelvo::Actions::Provider *provider, QMenu *menu,
                                                 bool newComms, QAction *before)
{
    const QList<QObject *> sources = selectedSources(provider);
    // Only history entries have history rows.
    if (sources.isEmpty() || !qobject_cast<const TimelineEntry *>(sources.constFirst()))
        return;
    const auto *first = qobject_cast<const TimelineEntryVoiceMail *>(sources.constFirst());
    const bool voiceMail = first && first->entryType() == TimelineEntry::VoiceMail;
    // Comparing the row count afterwards shows whether any row was added, so a menu without
    // history rows gets no separator.
    const int rowsBefore = menu->actions().size();
    if (voiceMail)
        addVoiceMailRows(sources, menu, newComms, before);
    // Several voicemails already have "Mark Selected Viewed" from addVoiceMailRows, so they get no
    // second row for it.
    if (newComms && !(voiceMail && sources.size() > 1))
        addMarkAsViewedRow(sources, menu);
    // The history rows stand apart from the core actions.
    if (menu->actions().size() > rowsBefore)
        menu->insertSeparator(before);
}

// The first source must be a voicemail entry, which the caller has checked; the single-entry path
// uses it without a null test.
void MenuHandler::addVoiceMailRows(const QList<QObject *> &sources, QMenu *menu, bool newComms,
                                   QAction *before)
{
    if (sources.size() > 1) {
        QAction *viewed = insertRow(menu, before, tr("Mark Selected Viewed"));
        QAction *unviewed = insertRow(menu, before, tr("Mark Selected New"));
        QAction *remove = insertRow(menu, before, tr("Delete Selected"));
        // All entries are connected to the same two actions, so one click reaches each selected
        // voicemail; other sources are skipped.
        for (QObject *source : sources) {
            if (auto *entry = qobject_cast<TimelineEntryVoiceMail *>(source)) {
                CONNECT(viewed, &QAction::triggered, entry, &TimelineEntryVoiceMail::voiceMailRead);
                CONNECT(unviewed, &QAction::triggered, entry,
                        &TimelineEntryVoiceMail::voiceMailUnRead);
            }
        }
        // Connected once, outside the loop: a connection per entry would run the slot once for
        // each selected voicemail.
        CONNECT(remove, &QAction::triggered, this, &MenuHandler::deleteVoiceMails);
        return;
    }
    auto *entry = qobject_cast<TimelineEntryVoiceMail *>(sources.constFirst());
    // Fax is tested first because it has no play or pause row, whatever its media state. Otherwise
    // playing media offers Pause, and the rest offers Play, disabled during a download.
    if (entry->subType() == TimelineEntry::Fax) {
        // Queued, so the slot runs from the event loop after the click has been handled; the call
        // is dropped if the entry dies before that.
        CONNECT(insertRow(menu, before, tr("Open")), &QAction::triggered, entry,
                &TimelineEntryVoiceMail::openFaxMessage, Qt::QueuedConnection);
    } else if (entry->getMediaState() == TimelineEntryVoiceMail::MediaPlaying) {
        CONNECT(insertRow(menu, before, tr("Pause")), &QAction::triggered, entry,
                &TimelineEntryVoiceMail::pauseMedia);
    } else {
        QAction *play = insertRow(menu, before, tr("Play"));
        play->setEnabled(entry->getMediaState() != TimelineEntryVoiceMail::MediaDownloading);
        CONNECT(play, &QAction::triggered, entry, &TimelineEntryVoiceMail::playMedia);
    }
    // The counterpart of "Mark as Viewed", which addMarkAsViewedRow adds for new entries, so a
    // single voicemail shows one of the two.
    if (!newComms)
        CONNECT(insertRow(menu, before, tr("Mark as New")), &QAction::triggered, entry,
                &TimelineEntryVoiceMail::voiceMailUnRead);
    CONNECT(insertRow(menu, before, tr("Save As...")), &QAction::triggered, entry,
            &TimelineEntryVoiceMail::saveMedia, Qt::QueuedConnection);
    CONNECT(insertRow(menu, before, tr("Delete")), &QAction::triggered, this,
            &MenuHandler::deleteVoiceMails);
}

// Right after the voicemail's first row, else at the top above a separator.
void MenuHandler::addMarkAsViewedRow(const QList<QObject *> &sources, QMenu *menu)
{
    const QList<QAction *> rows = menu->actions();
    auto *voiceMail = qobject_cast<TimelineEntryVoiceMail *>(sources.constFirst());
    // Counts from the top of the whole menu, so the voicemail rows have to stand first. With Play,
    // Save As... and Delete, value(1) is Save As... and the new row lands right after Play. Past
    // the end value() gives null, which makes insertAction append.
    QAction *before = voiceMail ? rows.value(1) : rows.value(0);
    auto *viewed = new QAction(tr("Mark as Viewed"), menu);
    menu->insertAction(before, viewed);
    // In an empty menu "before" is null, and there is nothing to set the row apart from.
    if (!voiceMail && before)
        menu->insertSeparator(before);
    if (voiceMail) {
        CONNECT(viewed, &QAction::triggered, voiceMail, &TimelineEntryVoiceMail::voiceMailRead);
        return;
    }
    // One click serves a mixed selection: chats dismiss their unread messages, calls reset their
    // missed calls, and entries of other types are not connected.
    for (QObject *source : sources) {
        auto *entry = qobject_cast<TimelineEntry *>(source);
        if (entry && entry->entryType() == TimelineEntry::Chat)
            CONNECT(viewed, &QAction::triggered, entry, &TimelineEntry::dismissUnreadMessages);
        else if (entry && entry->entryType() == TimelineEntry::Call)
            CONNECT(viewed, &QAction::triggered, entry, &TimelineEntry::resetMissedCalls);
    }
}

} // namespace Utils
