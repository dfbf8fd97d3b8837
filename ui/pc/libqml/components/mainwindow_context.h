/*
 * Offers the main window's models, selection handlers and helpers to QML as constant, typed
 * properties of one object. The constructor receives the services and a bundle of backend
 * references, copies the pointers it needs out of them and keeps neither struct. Since the
 * properties have no change signal, a binding reads a value that is fixed from construction;
 * replacing a member later would go unnoticed in QML. Two of the properties go through getters,
 * the rest bind straight to their members.
 */
#pragma once

#include "Models/error_info_model.h"
#include "Providers/media_audio_helper.h"
#include "Providers/profile_picture_helper.h"
#include "Utils/Communications/communications_drag_drop_handler.h"
#include "Utils/ContextMenus/menu_handler.h"
#include "Utils/Menu/menu_bar_handler.h"
#include "Utils/Presence/presence_helper.h"
#include "Utils/Selection/active_selection_handler.h"
#include "Utils/Selection/contact_selection_handler.h"
#include "Utils/Selection/timeline_selection_handler.h"
#include "Utils/Windows/badge_handler.h"
#include "libqml/items/focus_helper.h"
#include "mainwindow_layout.h"
#include "mainwindow_portal.h"
#include "mainwindow_rooms.h"
#include "mainwindow_services.h"

#include <kelvo/actions/provider.h>
#include <kelvo/models/chat_rooms_filter.h>
#include <kelvo/models/selection_handler.h>
#include <kelvo/models/timeline.h>

#include <QtCore/QObject>
#include <QtCore/QPointer>

namespace QML {

// Declaring these names is enough because Backends refers to them by reference; their full headers
// are needed where the constructor calls them.
class MainWindowActiveComms;
class MainWindowContacts;
class MainWindowHistory;
class MainWindowMenus;
class MainWindowSelection;
class MainWindowStatus;

// What the QML of the main window reaches by name besides the window's own
// members: the lists of its views, their selections and the helpers they
// use. It is the context object of the window's content, so the names
// resolve as before and each has its type. Parts the configuration leaves
// out are null.
class MainWindowContext : public QObject
{
    Q_OBJECT
    Q_PROPERTY(Kelvo::Models::SelectionHandler *activeModel MEMBER m_ActiveModel CONSTANT)
    Q_PROPERTY(Utils::ActiveSelectionHandler *activeSelectionHandler MEMBER m_ActiveSelectionHandler
                   CONSTANT)
    Q_PROPERTY(
        Kelvo::Models::SelectionHandler *activeMeetingsModel MEMBER m_ActiveMeetingsModel CONSTANT)
    Q_PROPERTY(Utils::ActiveSelectionHandler *activeMeetingsSelectionHandler MEMBER
                   m_ActiveMeetingsSelectionHandler CONSTANT)
    Q_PROPERTY(Kelvo::Models::SelectionHandler *mainWindowContactModel MEMBER
                   m_MainWindowContactModel CONSTANT)
    Q_PROPERTY(Utils::ContactSelectionHandler *mainWindowSelectionHandler MEMBER
                   m_MainWindowSelectionHandler CONSTANT)
    Q_PROPERTY(
        Kelvo::Models::SelectionHandler *searchContactModel MEMBER m_SearchContactModel CONSTANT)
    Q_PROPERTY(Kelvo::Actions::Provider *actionsProvider MEMBER m_ActionsProvider CONSTANT)
    Q_PROPERTY(Utils::TimelineSelectionHandler *timelineSelectionHandler MEMBER
                   m_TimelineSelectionHandler CONSTANT)
    Q_PROPERTY(Kelvo::Models::Timeline *timelineModel MEMBER m_TimelineModel CONSTANT)
    Q_PROPERTY(
        Kelvo::Models::SelectionHandler *proxyTimelineModel MEMBER m_ProxyTimelineModel CONSTANT)
    Q_PROPERTY(Utils::BadgeHandler *badgeHandler MEMBER m_BadgeHandler CONSTANT)
    Q_PROPERTY(Models::ErrorInfoModel *errorInfoModel MEMBER m_ErrorInfoModel CONSTANT)
    Q_PROPERTY(Kelvo::Models::ChatRoomsFilter *chatRoomsFilter READ chatRoomsFilter CONSTANT)
    Q_PROPERTY(Utils::MenuHandler *menuHandler MEMBER m_MenuHandler CONSTANT)
    Q_PROPERTY(Utils::MenuBarHandler *menuBarHandler MEMBER m_MenuBarHandler CONSTANT)
    Q_PROPERTY(Providers::ProfilePictureHelper *profilePictureHelper MEMBER m_ProfilePictureHelper
                   CONSTANT)
    Q_PROPERTY(Providers::MediaAudioHelper *mediaAudioHelper MEMBER m_MediaAudioHelper CONSTANT)
    // No guest helper exists: the rooms' pending guests count none.
    Q_PROPERTY(QObject *guestHelper READ guestHelper CONSTANT)
    Q_PROPERTY(Utils::CommunicationsDragDropHandler *commsDragDropHandler MEMBER
                   m_CommsDragDropHandler CONSTANT)
    Q_PROPERTY(Utils::PresenceHelper *presenceHelper MEMBER m_PresenceHelper CONSTANT)
    Q_PROPERTY(QML::FocusHelper *focusHelper MEMBER m_FocusHelper CONSTANT)
    // The backends whose own members the QML uses.
    Q_PROPERTY(QML::MainWindowLayout *mainWindowLayout MEMBER m_Layout CONSTANT)
    Q_PROPERTY(QML::MainWindowPortal *mainWindowPortal MEMBER m_Portal CONSTANT)
    Q_PROPERTY(QML::MainWindowRooms *mainWindowRooms MEMBER m_Rooms CONSTANT)

public:
    // Bundles the arguments so that a caller passes one struct instead of nine separate backends.
    // Being references, the members must be bound when the struct is made, in the order declared
    // here.
    struct Backends
    {
        const MainWindowActiveComms &activeComms;
        const MainWindowContacts &contacts;
        const MainWindowSelection &selection;
        const MainWindowHistory &history;
        const MainWindowStatus &status;
        // Not const, as with layout and portal below, because its address is kept as a non-const
        // pointer that QML works with.
        MainWindowRooms &rooms;
        const MainWindowMenus &menus;
        MainWindowLayout &layout;
        MainWindowPortal &portal;
    };

    // Both structs may go away after the call, but the backends must outlive the context: three
    // are kept by address and the others lent it their objects.
    MainWindowContext(const MainWindowServices &services, const Backends &backends,
                      QObject *parent);

    // A getter is used since the member is a QPointer and the property's type is a raw pointer.
    Kelvo::Models::ChatRoomsFilter *chatRoomsFilter() const;
    QObject *guestHelper() const;

private:
    // The raw pointers below are not cleared when their object dies, so the owner has to keep the
    // backends alive as long as QML can read them. Initialisation follows this order of
    // declaration, whatever the order in the constructor's list.
    Kelvo::Models::SelectionHandler *m_ActiveModel;
    Utils::ActiveSelectionHandler *m_ActiveSelectionHandler;
    Kelvo::Models::SelectionHandler *m_ActiveMeetingsModel;
    Utils::ActiveSelectionHandler *m_ActiveMeetingsSelectionHandler;
    Kelvo::Models::SelectionHandler *m_MainWindowContactModel;
    Utils::ContactSelectionHandler *m_MainWindowSelectionHandler;
    Kelvo::Models::SelectionHandler *m_SearchContactModel;
    Kelvo::Actions::Provider *m_ActionsProvider;
    Utils::TimelineSelectionHandler *m_TimelineSelectionHandler;
    Kelvo::Models::Timeline *m_TimelineModel;
    Kelvo::Models::SelectionHandler *m_ProxyTimelineModel;
    Utils::BadgeHandler *m_BadgeHandler;
    Models::ErrorInfoModel *m_ErrorInfoModel;
    // Becomes null by itself if the filter is deleted, unlike its raw neighbours.
    QPointer<Kelvo::Models::ChatRoomsFilter> m_ChatRoomsFilter;
    Utils::MenuHandler *m_MenuHandler;
    Utils::MenuBarHandler *m_MenuBarHandler;
    Providers::ProfilePictureHelper *m_ProfilePictureHelper;
    Providers::MediaAudioHelper *m_MediaAudioHelper;
    // A child of this object, created in the constructor and deleted with it, as is m_FocusHelper.
    Utils::CommunicationsDragDropHandler *m_CommsDragDropHandler;
    Utils::PresenceHelper *m_PresenceHelper;
    FocusHelper *m_FocusHelper;
    // This pointer and the two after it come from references and so start non-null.
    MainWindowLayout *m_Layout;
    MainWindowPortal *m_Portal;
    MainWindowRooms *m_Rooms;
};

} // namespace QML
