#include "menu_action_provider.h"

#include <quor/apache_logger.h>

#include <QtCore/QCoreApplication>
#include <QtWidgets/QAction>

namespace Providers {

MenuActionProvider *MenuActionProvider::create(QObject *parent)
{
    return new MenuActionProvider(parent);
}

MenuActionProvider::MenuActionProvider(QObject *parent)
    : QObject(parent)
{
    for (int value = MenuActionId::ActionAbout; value < MenuActionId::LastValue; ++value) {
        const auto id = static_cast<MenuActionId::Value>(value);
        delete m_Actions.value(id);
        m_Actions.insert(id, new QAction(this));
    }
    updateTexts();
}

QAction *MenuActionProvider::getAction(MenuActionId::Value id) const
{
    return m_Actions.value(id);
}

QString MenuActionProvider::getActionText(MenuActionId::Value id) const
{
    const QString appName = QCoreApplication::applicationName();
    switch (id) {
    case MenuActionId::ActionAbout:
        return tr("&About %1", "In File/ and application_name/ menus, %1 is the application name")
            .arg(appName);
    case MenuActionId::ActionPreferences:
        return tr("&Options...", "In File/ and application_name/ menus");
    case MenuActionId::ActionCallCenterQueues:
        return tr("Call Ce&nter", "In Window/ menu");
    case MenuActionId::ActionSettingsIncomingCalls:
        return tr("Incoming Calls", "In Calls/ menu");
    case MenuActionId::ActionSettingsOutgoingCalls:
        return tr("Outgoing Calls", "In Calls/ menu");
    case MenuActionId::ActionOpenApplication:
        return tr("Open Application");
    case MenuActionId::ActionAddContact:
        return tr("Add to Contacts");
    case MenuActionId::ActionCallParkRetrieveSIP:
    case MenuActionId::ActionCallParkRetrieveJASK: {
        const bool both = m_Actions.value(MenuActionId::ActionCallParkRetrieveSIP)->isVisible()
            && m_Actions.value(MenuActionId::ActionCallParkRetrieveJASK)->isVisible();
        if (!both)
            return tr("&Retrieve Parked Call", "In Calls/ menu");
        return id == MenuActionId::ActionCallParkRetrieveSIP
            ? tr("With %1", "In ../Retrieve Parked Call/ menu, %1 is the application name")
                  .arg(appName)
            : tr("With Phone", "In ../Retrieve Parked Call/ menu");
    }
    case MenuActionId::ActionCallPull:
        return tr("&Pull Call", "In Calls/ menu");
    case MenuActionId::ActionContactSortByFirstName:
        return tr("Sort by First Name", "In Contacts/ menu");
    case MenuActionId::ActionContactSortByLastName:
        return tr("Sort by Last Name", "In Contacts/ menu");
    case MenuActionId::ActionContactShowOfflineContacts:
        return tr("Show Offline Contacts", "In Contacts/ menu");
    case MenuActionId::ActionContactShowProfilePhotos:
        return tr("Show Profile Photos", "In Contacts/ menu");
    case MenuActionId::ActionSignOut:
        return tr("&Sign Out");
    case MenuActionId::ActionQuit:
        return tr("Exit");
    case MenuActionId::ActionHelp:
        return tr("&Help", "In Help/ menu");
    case MenuActionId::ActionUpdateEmergencyAddress:
        return tr("Update Emergency Address", "In File/ and application_name/ menus");
    case MenuActionId::ActionAlwaysOnTop:
        return tr("Always on Top");
    case MenuActionId::ActionNewMyRoomInvitation:
        return tr("New &Invitation", "In ../My Room Invitations/ menu");
    case MenuActionId::ActionCopyMeetingLink:
        return tr("Copy &Meeting Link", "In ../My Room Invitations/ menu");
    case MenuActionId::ActionEmailMeetingLink:
        return tr("Email Meeting &Link", "In ../My Room Invitations/ menu");
    case MenuActionId::ActionCopyGuestInvitation:
        return tr("Copy &Guest Invitation", "In ../My Room Invitations/ menu");
    case MenuActionId::ActionEmailGuestInvitation:
        return tr("&Email Guest Invitation", "In ../My Room Invitations/ menu");
    case MenuActionId::ActionResetGuestLink:
        return tr("Generate &New Guest Link", "In ../My Room Invitations/ menu");
    case MenuActionId::ActionModeratedRoomLockedForGuest:
        return tr("Require only &guests to request access");
    case MenuActionId::ActionModeratedRoomLockedForAll:
        return tr("Require &everyone to request access");
    case MenuActionId::ActionModeratedRoomNotLocked:
        return tr("Allow everyone to &join automatically");
    case MenuActionId::ActionAcceptAllPendingParticipants:
        return tr("Accept All Incoming Requests to Join");
    case MenuActionId::ActionDeclineAllPendingParticipants:
        return tr("Decline All Incoming Requests to Join");
    case MenuActionId::ActionTestCall:
        return tr("&Test Call", "In Calls/ menu");
    case MenuActionId::LastValue:
        break;
    }
    LOG_ERROR << "no such action: " << int(id);
    return QString();
}

void MenuActionProvider::updateTexts()
{
    for (auto it = m_Actions.cbegin(); it != m_Actions.cend(); ++it)
        it.value()->setText(getActionText(it.key()));
}

void MenuActionProvider::retranslate()
{
    updateTexts();
}

} // namespace Providers
