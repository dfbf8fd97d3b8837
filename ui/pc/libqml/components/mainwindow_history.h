#pragma once

#include "mainwindow_services.h"

#include <kelvo/models/timeline_filter.h>

#include <QtCore/QDateTime>
#include <QtCore/QObject>

class QAbstractItemModel;
class QSortFilterProxyModel;

namespace Dialogs {
class MessageWindow;
}

namespace Kelvo::Models {
class SelectionHandler;
class Timeline;
} // namespace Kelvo::Models

namespace Models {
class TimeLineTabsModel;
}

namespace Utils {
class BadgeHandler;
class TimelineSelectionHandler;
class TimelineUiHelper;
} // namespace Utils

namespace QML {

class MainWindowNavigation;

// The call, chat and voice-mail history of the main window: the entries,
// the filter its tabs choose, the selection, the badge counts and the
// deletion of voice mails.
class MainWindowHistory : public QObject
{
    Q_OBJECT

public:
    MainWindowHistory(const MainWindowServices &services, const MainWindowNavigation &navigation,
                      QObject *parent);

    Kelvo::Models::Timeline *timeline() const;
    Kelvo::Models::SelectionHandler *list() const;
    Utils::TimelineSelectionHandler *selection() const;
    Utils::BadgeHandler *badges() const;
    QAbstractItemModel *tabs() const;
    QAbstractItemModel *sortedTabs() const;
    Kelvo::Models::TimelineFilter::Type filterFlag() const;
    QDateTime chatHistoryLastUpdated() const;
    void clearSelection();

    // Every ask for the call filter fetches the call logs again; leaving the
    // call filter in the call history marks the call logs seen.
    void setFilter(int type);
    void setFilterForTab(int index);
    void markCallLogsVisited();
    // The question does not block: the entries' ids go with it.
    void deleteSelectedVoiceMails();
    void deleteVoiceMailsOf(const Dialogs::MessageWindow *question);
    void showDeleteError();
    void showReadStatusError();

signals:
    void filterFlagChanged();
    void fetchCallLogs();
    void chatHistoryLastUpdatedChanged();

private:
    void createTimeline();
    void connectMediaAudio();
    void createTabs();
    void restoreFilter();
    void createBadges();
    void connectSession();

    MainWindowServices m_Services;
    const MainWindowNavigation &m_Navigation;
    Kelvo::Models::Timeline *m_Timeline = nullptr;
    Kelvo::Models::TimelineFilter *m_Filter = nullptr;
    Kelvo::Models::TimelineFilter::Type m_FilterFlag = Kelvo::Models::TimelineFilter::Chat;
    Utils::TimelineUiHelper *m_UiHelper = nullptr;
    Models::TimeLineTabsModel *m_Tabs = nullptr;
    QSortFilterProxyModel *m_SortedTabs = nullptr;
    Kelvo::Models::SelectionHandler *m_List = nullptr;
    Utils::TimelineSelectionHandler *m_Selection = nullptr;
    Utils::BadgeHandler *m_Badges = nullptr;
};

} // namespace QML
