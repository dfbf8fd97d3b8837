/*
 * Gathers what the backends and the provider factory hand out and keeps the pointers for the QML
 * properties. The reading happens once, in the constructor, so the backends must have created
 * their models and handlers before this object is built. The drag and drop handler and the focus
 * helper are created here as children of the context; the other pointers are borrowed.
 */
#include "mainwindow_context.h"

#include "Providers/factory.h"
#include "mainwindow_active_comms.h"
#include "mainwindow_contacts.h"
#include "mainwindow_history.h"
#include "mainwindow_menus.h"
#include "mainwindow_selection.h"
#include "mainwindow_status.h"

#include <kelvo/configuration/config_item.h>

namespace QML {

// Without a factory the picture, audio and presence helpers are null, while the drag and drop
// handler still exists and gets a null session helper instead.
MainWindowContext::MainWindowContext(const MainWindowServices &services, const Backends &backends,
                                     QObject *parent)
    : QObject(parent)
    , m_ActiveModel(backends.activeComms.commsList())
    , m_ActiveSelectionHandler(backends.activeComms.commsSelection())
    , m_ActiveMeetingsModel(backends.activeComms.meetingsList())
    , m_ActiveMeetingsSelectionHandler(backends.activeComms.meetingsSelection())
    , m_MainWindowContactModel(backends.contacts.list())
    , m_MainWindowSelectionHandler(backends.contacts.selection())
    , m_SearchContactModel(backends.contacts.searchList())
    , m_ActionsProvider(backends.selection.actions())
    , m_TimelineSelectionHandler(backends.history.selection())
    , m_TimelineModel(backends.history.timeline())
    , m_ProxyTimelineModel(backends.history.list())
    , m_BadgeHandler(backends.history.badges())
    , m_ErrorInfoModel(backends.status.errorInfo())
    , m_ChatRoomsFilter(backends.rooms.filter())
    , m_MenuHandler(backends.menus.handler())
    , m_MenuBarHandler(backends.menus.barHandler())
    , m_ProfilePictureHelper(services.factory ? services.factory->getProfilePictureHelper()
                                              : nullptr)
    , m_MediaAudioHelper(services.factory ? services.factory->getMediaAudioHelper() : nullptr)
    , m_CommsDragDropHandler(new Utils::CommunicationsDragDropHandler(
          services.session, services.isConfigOn(Kelvo::Configuration::ConfigItem::CallTransfer),
          services.factory ? services.factory->getCommunicationSessionUiHelper() : nullptr, this))
    , m_PresenceHelper(services.factory ? services.factory->getPresenceHelper() : nullptr)
    , m_FocusHelper(new FocusHelper(this))
    , m_Layout(&backends.layout)
    , m_Portal(&backends.portal)
    , m_Rooms(&backends.rooms)
{ }

Kelvo::Models::ChatRoomsFilter *MainWindowContext::chatRoomsFilter() const
{
    // Converts the guarded pointer to a plain one, which is null once the filter has been
    // destroyed.
    return m_ChatRoomsFilter;
}

QObject *MainWindowContext::guestHelper() const
{
    // A null value keeps the name defined for QML.
    return nullptr;
}

} // namespace QML
