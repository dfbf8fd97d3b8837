/*
 * Builds the call, chat and voice-mail history as a chain: the timeline holds the entries, a
 * filter narrows them to one type, and a selection list on top is what the view shows. Filter
 * changes run through setFilter, from the tabs as well as at start-up; it fetches call logs or
 * marks calls as visited, drops the selection and then switches the filter. Deleting voice mails
 * is split in two, a question that carries the entry ids and a step that runs when it is accepted.
 */
#include "mainwindow_history.h"

#include "Dialogs/message_window.h"
#include "Models/time_line_tabs_model.h"
#include "Providers/factory.h"
#include "Providers/media_audio_helper.h"
#include "Utils/Contacts/timeline_ui_helper.h"
#include "Utils/Core/checked_connect.h"
#include "Utils/Selection/timeline_selection_handler.h"
#include "Utils/Windows/badge_handler.h"
#include "mainwindow_navigation.h"
#include "mainwindow_views.h"

#include <kelvo/communications/im_sync_handler.h>
#include <kelvo/configuration/config_item.h>
#include <kelvo/models/groups.h>
#include <kelvo/models/selection_handler.h>
#include <kelvo/models/timeline.h>
#include <kelvo/models/timeline_entry.h>
#include <kelvo/services/call_settings_handler.h>
#include <kelvo/sessions/session_manager_base.h>
#include <quor/checks.h>

#include <QtCore/QItemSelectionModel>
#include <QtCore/QSortFilterProxyModel>
#include <QtQuick/QQuickImageProvider>

namespace QML {

namespace {

using Kelvo::Configuration::ConfigItem;
using Kelvo::Models::TimelineFilter;

const char s_EntryIds[] = "entryIds";

} // namespace

MainWindowHistory::MainWindowHistory(const MainWindowServices &services,
                                     const MainWindowNavigation &navigation, QObject *parent)
    : QObject(parent)
    , m_Services(services)
    , m_Navigation(navigation)
{
    // The order counts: tabs, badges and session all use m_Timeline, and createTabs can already
    // emit fetchCallLogs, which createTimeline connects.
    createTimeline();
    createTabs();
    createBadges();
    connectSession();
    m_Timeline->setLastCallLogsVisitedTime(QDateTime::currentDateTime());
}

// Call, chat and voice-mail history.
void MainWindowHistory::createTimeline()
{
    // With VisualVoiceMail off the result is NoVoiceMail, whatever the server flag says. With it
    // on, the server flag picks VisualVoiceMail, and without that flag the type is AudioVoiceMail.
    const int voiceMailType = !m_Services.isConfigOn(ConfigItem::VisualVoiceMail)
        ? Kelvo::Models::Timeline::NoVoiceMail
        : m_Services.isConfigOn(ConfigItem::VisualVoiceMailServer)
        ? Kelvo::Models::Timeline::VisualVoiceMail
        : Kelvo::Models::Timeline::AudioVoiceMail;
    m_Timeline
        = new Kelvo::Models::Timeline(m_Services.session, m_Services.contacts(), voiceMailType,
                                      m_Services.isConfigOn(ConfigItem::Chat), this);
    connectMediaAudio();
    // Lets setFilter and the servicesReady handler ask for logs by emitting a signal of this
    // class.
    CONNECT(this, &MainWindowHistory::fetchCallLogs, m_Timeline,
            &Kelvo::Models::Timeline::fetchCallLogs);
    // Made only with visual voice mail, which is why the error methods test the pointer.
    if (m_Services.isConfigOn(ConfigItem::VisualVoiceMail))
        m_UiHelper = new Utils::TimelineUiHelper(this);
}

// Voice mails play with the system's output mute and volume, from the
// current ones on.
void MainWindowHistory::connectMediaAudio()
{
    Providers::MediaAudioHelper *audio
        = m_Services.factory ? m_Services.factory->getMediaAudioHelper() : nullptr;
    if (!audio)
        return;
    using Kelvo::Models::Timeline;
    CONNECT(audio, &Providers::MediaAudioHelper::systemMuteChanged, m_Timeline,
            &Timeline::mediaMuteChanged);
    CONNECT(audio, &Providers::MediaAudioHelper::systemVolumeChanged, m_Timeline,
            &Timeline::mediaVolumeChanged);
    m_Timeline->mediaMuteChanged(audio->getSystemMute());
    m_Timeline->mediaVolumeChanged(audio->getSystemVolume());
}

// The history starts on the call filter, as its tabs do.
void MainWindowHistory::createTabs()
{
    m_Tabs = new Models::TimeLineTabsModel(m_Services.config(), this);
    m_SortedTabs = new QSortFilterProxyModel(this);
    m_SortedTabs->setSourceModel(m_Tabs);
    m_SortedTabs->setSortRole(Models::TimeLineTabsModel::PositionRole);
    m_SortedTabs->sort(0, Qt::AscendingOrder);
    // Runs before m_List exists, so clearSelection has to cope with a null list; the filter
    // created here is then the list's source.
    restoreFilter();
    m_List = new Kelvo::Models::SelectionHandler(Kelvo::Models::Groups::TimelineItem, this);
    m_List->setSourceModel(m_Filter);
    // Works on rows of m_List, not of the timeline, so its indexes follow the filtering.
    auto *selection = new QItemSelectionModel(m_List, this);
    m_Selection = new Utils::TimelineSelectionHandler(m_List, selection, this);
    m_List->setSelectionModel(selection);
}

// The tabs start on the call filter: the history filter exists from here on.
void MainWindowHistory::restoreFilter()
{
    const int filter = m_Tabs->getCurrentFilterType();
    if (filter == TimelineFilter::Call || filter == TimelineFilter::VoiceMail)
        setFilter(filter);
}

// Badge counts of the history, when a service that fills it is on.
void MainWindowHistory::createBadges()
{
    // One of the four is enough: with chat alone switched on the handler still gets the timeline.
    const bool counted = m_Services.isConfigOn(ConfigItem::PresenceEnabled)
        || m_Services.isConfigOn(ConfigItem::Chat) || m_Services.isConfigOn(ConfigItem::AudioCalls)
        || m_Services.isConfigOn(ConfigItem::VideoCalls);
    // The handler exists in either case; with a null timeline it has no entries to count.
    m_Badges = new Utils::BadgeHandler(counted ? m_Timeline : nullptr, QQmlImageProviderBase::Image,
                                       this);
}

// The call logs are fetched again whenever the server delivered the call
// services; the chat history's last synchronisation is followed.
void MainWindowHistory::connectSession()
{
    if (!m_Services.session)
        return;
    if (Kelvo::Services::CallSettingsHandler *callSettings
        = m_Services.session->getCallSettingsHandler())
        CONNECT(callSettings, &Kelvo::Services::CallSettingsHandler::servicesReady, this, [this] {
            // Under another filter nothing is fetched now, since setFilter fetches when the user
            // returns to the calls.
            if (m_FilterFlag == TimelineFilter::Call)
                emit fetchCallLogs();
        });
    if (Kelvo::Communications::ImSyncHandler *imSync = m_Services.session->getImSyncHandler())
        CONNECT(imSync, &Kelvo::Communications::ImSyncHandler::fetchTimestampChanged, this,
                &MainWindowHistory::chatHistoryLastUpdatedChanged);
    if (m_Services.isConfigOn(ConfigItem::VisualVoiceMail)) {
        CONNECT(m_Timeline, &Kelvo::Models::Timeline::voicemailDeleteFailed, this,
                &MainWindowHistory::showDeleteError);
        CONNECT(m_Timeline, &Kelvo::Models::Timeline::voicemailSetReadStatusFailed, this,
                &MainWindowHistory::showReadStatusError);
    }
}

Kelvo::Models::Timeline *MainWindowHistory::timeline() const
{
    return m_Timeline;
}

Kelvo::Models::SelectionHandler *MainWindowHistory::list() const
{
    return m_List;
}

Utils::TimelineSelectionHandler *MainWindowHistory::selection() const
{
    return m_Selection;
}

Utils::BadgeHandler *MainWindowHistory::badges() const
{
    return m_Badges;
}

QAbstractItemModel *MainWindowHistory::tabs() const
{
    return m_Tabs;
}

QAbstractItemModel *MainWindowHistory::sortedTabs() const
{
    return m_SortedTabs;
}

TimelineFilter::Type MainWindowHistory::filterFlag() const
{
    return m_FilterFlag;
}

QDateTime MainWindowHistory::chatHistoryLastUpdated() const
{
    const Kelvo::Communications::ImSyncHandler *imSync
        = m_Services.session ? m_Services.session->getImSyncHandler() : nullptr;
    // The timestamp is in milliseconds since the epoch; an invalid QDateTime stands for no session
    // or no handler.
    return imSync ? QDateTime::fromMSecsSinceEpoch(imSync->fetchTimestamp()) : QDateTime();
}

void MainWindowHistory::clearSelection()
{
    if (m_List && m_List->selectionModel())
        m_List->selectionModel()->clearSelection();
}

// Leaving the call filter while the call history is on screen marks the calls as visited;
// switching from Call to VoiceMail while another view is active does not.
void MainWindowHistory::setFilter(int type)
{
    const auto flag = static_cast<TimelineFilter::Type>(type);
    // Comes before the early return, so choosing the call filter again still refreshes the logs.
    if (flag == TimelineFilter::Call)
        emit fetchCallLogs();
    else if (m_FilterFlag == TimelineFilter::Call && m_Navigation.isActiveView(s_CallHistoryView))
        markCallLogsVisited();
    // The test of m_Filter lets the first call through even if m_FilterFlag already has the wanted
    // value, because the filter is still to be made.
    if (flag == m_FilterFlag && m_Filter)
        return;
    // Entries the new filter hides leave the proxy without a selection
    // change: let them go first, or the history's menus act on them.
    clearSelection();
    // Set before the signal, so a slot that reads filterFlag() gets the new type.
    m_FilterFlag = flag;
    emit filterFlagChanged();
    if (!m_Filter) {
        m_Filter = new TimelineFilter(this);
        m_Filter->setSourceModel(m_Timeline);
    }
    m_Filter->resetFilter(flag);
    // Keeps the tabs in step when the filter was changed from elsewhere.
    if (m_Tabs)
        m_Tabs->setCurrentFilterType(flag);
}

void MainWindowHistory::setFilterForTab(int index)
{
    CHECK_RETURN(m_Tabs);
    // The row is looked up in the unsorted model, not in m_SortedTabs.
    setFilter(m_Tabs->getTypeForRow(index));
}

void MainWindowHistory::markCallLogsVisited()
{
    m_Timeline->setLastCallLogsVisitedTime(QDateTime::currentDateTime());
    m_Timeline->clearMissedCalls();
}

void MainWindowHistory::deleteSelectedVoiceMails()
{
    QStringList ids;
    // The ids are collected before asking; selected objects that are not timeline entries are left
    // out.
    for (QObject *object : m_Selection->selection()) {
        if (const auto *entry = qobject_cast<Kelvo::Models::TimelineEntry *>(object))
            ids.append(entry->entryId());
    }
    if (ids.isEmpty())
        return;
    const QString text = ids.size() == 1 ? tr("Are you sure you want to delete this message?")
                                         : tr("Are you sure you want to delete these messages?");
    Dialogs::MessageWindow *question = Dialogs::MessageWindow::asynch_question(
        tr("Confirm Deletion"), text, m_Services.questionsOnTop(),
        QDialogButtonBox::Yes | QDialogButtonBox::No);
    // The ids travel with the question, so a selection that changes while it is open does not
    // change what gets deleted.
    question->setProperty(s_EntryIds, ids);
    // The question is the sender of the signal, so the captured pointer is valid when the lambda
    // runs.
    CONNECT(question, &Dialogs::MessageWindow::messageAccepted, this,
            [this, question] { deleteVoiceMailsOf(question); });
}

void MainWindowHistory::deleteVoiceMailsOf(const Dialogs::MessageWindow *question)
{
    CHECK_RETURN(question);
    for (const QString &id : question->property(s_EntryIds).toStringList())
        m_Timeline->deleteVoiceMail(id);
}

void MainWindowHistory::showDeleteError()
{
    if (m_UiHelper)
        m_UiHelper->showDeleteError(m_Services.questionsOnTop());
}

void MainWindowHistory::showReadStatusError()
{
    if (m_UiHelper)
        m_UiHelper->showSelectedStateError(m_Services.questionsOnTop());
}

} // namespace QML
