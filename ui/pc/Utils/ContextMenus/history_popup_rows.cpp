/*
 * Adds the rows for history entries to a context menu, working from the provider's selected
 * sources. The first source alone decides whether the selection counts as history and as
 * voicemail. A single voicemail gets rows that fit its media state, while several get bulk rows
 * connected to each of them. The row for marking as viewed is added afterwards, since its place
 * depends on the rows already in the menu.
 */
#include "history_popup_rows.h"

#include "Utils/ContextMenus/contact_popup_rows.h"
#include "Utils/ContextMenus/menu_handler.h"
#include "Utils/Core/checked_connect.h"

#include <kelvo/models/timeline_entry.h>
#include <kelvo/models/timeline_entry_voice_mail.h>

#include <QtWidgets/QAction>
#include <QtWidgets/QMenu>

namespace Utils {

using Kelvo::Models::TimelineEntry;
using Kelvo::Models::TimelineEntryVoiceMail;

// The handler is kept by reference, so it must outlive this object.
HistoryPopupRows::HistoryPopupRows(MenuHandler &handler)
    : m_Handler(handler)
{ }

void HistoryPopupRows::add(Kelvo::Actions::Provider *provider, QMenu *menu, bool newComms,
                           QAction *before) const
{
    const QList<QObject *> sources = ContactPopupRows::selectedSources(provider);
    // Only history entries have history rows.
    if (sources.isEmpty() || !qobject_cast<const TimelineEntry *>(sources.constFirst()))
        return;
    const auto *first = qobject_cast<const TimelineEntryVoiceMail *>(sources.constFirst());
    const bool voiceMail = first && first->entryType() == TimelineEntry::VoiceMail;
    // Counted beforehand to see whether any row was added: a call entry without newComms adds
    // none, and the menu then gets no separator.
    const int rowsBefore = menu->actions().size();
    if (voiceMail)
        addVoiceMailRows(sources, menu, newComms, before);
    // Several voicemails already have "Mark Selected Viewed", so the single row would only double
    // it.
    if (newComms && !(voiceMail && sources.size() > 1))
        addMarkAsViewedRow(sources, menu);
    // The history rows stand apart from the core actions.
    if (menu->actions().size() > rowsBefore)
        menu->insertSeparator(before);
}

void HistoryPopupRows::addVoiceMailRows(const QList<QObject *> &sources, QMenu *menu, bool newComms,
                                        QAction *before) const
{
    if (sources.size() > 1) {
        QAction *viewed = ContactPopupRows::insertRow(menu, before, tr("Mark Selected Viewed"));
        QAction *unviewed = ContactPopupRows::insertRow(menu, before, tr("Mark Selected New"));
        QAction *remove = ContactPopupRows::insertRow(menu, before, tr("Delete Selected"));
        // One click on a marking row reaches each voicemail in the selection; sources of another
        // type are skipped.
        for (QObject *source : sources) {
            if (auto *entry = qobject_cast<TimelineEntryVoiceMail *>(source)) {
                CONNECT(viewed, &QAction::triggered, entry, &TimelineEntryVoiceMail::voiceMailRead);
                CONNECT(unviewed, &QAction::triggered, entry,
                        &TimelineEntryVoiceMail::voiceMailUnRead);
            }
        }
        // Connected once, outside the loop; inside it, one click would call deleteVoiceMails once
        // per entry.
        CONNECT(remove, &QAction::triggered, &m_Handler, &MenuHandler::deleteVoiceMails);
        return;
    }
    // The caller has established that the first source is a voicemail, so the cast result is used
    // without a test.
    auto *entry = qobject_cast<TimelineEntryVoiceMail *>(sources.constFirst());
    if (entry->subType() == TimelineEntry::Fax) {
        // Queued, so the fax is opened from the event loop after the menu's triggered signal has
        // returned, not from within it.
        CONNECT(ContactPopupRows::insertRow(menu, before, tr("Open")), &QAction::triggered, entry,
                &TimelineEntryVoiceMail::openFaxMessage, Qt::QueuedConnection);
    } else if (entry->getMediaState() == TimelineEntryVoiceMail::MediaPlaying) {
        CONNECT(ContactPopupRows::insertRow(menu, before, tr("Pause")), &QAction::triggered, entry,
                &TimelineEntryVoiceMail::pauseMedia);
    } else {
        QAction *play = ContactPopupRows::insertRow(menu, before, tr("Play"));
        // While the media downloads the row stays in the menu but cannot be chosen.
        play->setEnabled(entry->getMediaState() != TimelineEntryVoiceMail::MediaDownloading);
        CONNECT(play, &QAction::triggered, entry, &TimelineEntryVoiceMail::playMedia);
    }
    // A single voicemail gets one of two marking rows: this one without newComms, or "Mark as
    // Viewed" from add with it.
    if (!newComms)
        CONNECT(ContactPopupRows::insertRow(menu, before, tr("Mark as New")), &QAction::triggered,
                entry, &TimelineEntryVoiceMail::voiceMailUnRead);
    CONNECT(ContactPopupRows::insertRow(menu, before, tr("Save As...")), &QAction::triggered, entry,
            &TimelineEntryVoiceMail::saveMedia, Qt::QueuedConnection);
    CONNECT(ContactPopupRows::insertRow(menu, before, tr("Delete")), &QAction::triggered,
            &m_Handler, &MenuHandler::deleteVoiceMails);
}

// Right after the voicemail's first row, else at the top above a separator.
void HistoryPopupRows::addMarkAsViewedRow(const QList<QObject *> &sources, QMenu *menu) const
{
    const QList<QAction *> rows = menu->actions();
    auto *voiceMail = qobject_cast<TimelineEntryVoiceMail *>(sources.constFirst());
    // value() gives null past the end of the list, and insertAction then appends: in a menu with
    // one row, a voicemail's new row comes second.
    QAction *before = voiceMail ? rows.value(1) : rows.value(0);
    auto *viewed = new QAction(tr("Mark as Viewed"), menu);
    menu->insertAction(before, viewed);
    // In an empty menu there is nothing below to set apart, so no separator is added.
    if (!voiceMail && before)
        menu->insertSeparator(before);
    if (voiceMail) {
        CONNECT(viewed, &QAction::triggered, voiceMail, &TimelineEntryVoiceMail::voiceMailRead);
        return;
    }
    // One action serves the whole selection, and each entry is connected by its own type: with two
    // chats and a call selected, one click runs three slots. Entries of other types stay
    // unconnected.
    for (QObject *source : sources) {
        auto *entry = qobject_cast<TimelineEntry *>(source);
        if (entry && entry->entryType() == TimelineEntry::Chat)
            CONNECT(viewed, &QAction::triggered, entry, &TimelineEntry::dismissUnreadMessages);
        else if (entry && entry->entryType() == TimelineEntry::Call)
            CONNECT(viewed, &QAction::triggered, entry, &TimelineEntry::resetMissedCalls);
    }
}

} // namespace Utils
