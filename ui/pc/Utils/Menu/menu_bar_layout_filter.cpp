#include "Utils/Menu/menu_bar_layout_filter.h"

#include "Providers/menu_action_id.h"
#include "Utils/Menu/menu_bar_layout.h"
#include "Utils/MenuBar/action_group_id.h"
#include "Utils/MenuBar/enum_to_string.h"

#include <kelvo/actions/helper.h>
#include <kelvo/configuration/config.h>
#include <quor/checks.h>

namespace Utils {

namespace {

using Menu::LayoutItem;
using MenuBar::ActionGroupId;
using MenuBar::ActionId;
using MenuBar::ItemType;
using MenuBar::MenuId;
using Providers::MenuActionId;

} // namespace

MenuBarLayoutFilter::MenuBarLayoutFilter(const Kelvo::Configuration::Config *config,
                                         MenuBarLayout &layout)
    : m_Config(config)
    , m_Layout(layout)
{
    CHECK(config);
}

void MenuBarLayoutFilter::filterLayout(const Kelvo::Configuration::Config *config,
                                       MenuBarLayout &layout)
{
    MenuBarLayoutFilter(config, layout).filter();
}

// Without a configuration no rule can be read: the layout stays as built
// (the constructor has logged the missing configuration).
void MenuBarLayoutFilter::filter()
{
    if (m_Config)
        filterItems(m_Layout.getSubItems());
}

void MenuBarLayoutFilter::filterItems(QList<LayoutItem> &items) const
{
    for (auto it = items.begin(); it != items.end();) {
        if (!isEnabled(*it)) {
            it = items.erase(it);
            continue;
        }
        if (it->getType() == ItemType::EMenu)
            filterItems(it->getSubItems());
        ++it;
    }
}

bool MenuBarLayoutFilter::isEnabled(const LayoutItem &item) const
{
    switch (item.getType()) {
    case ItemType::EKelvoAction:
    case ItemType::ECommsWindowAction:
    case ItemType::ELayout:
    case ItemType::EText:
    case ItemType::ESeparator:
        return true;
    case ItemType::EProviderAction:
        return isProviderActionEnabled(item.getId());
    case ItemType::EActionGroup:
        return isActionGroupEnabled(item.getId());
    case ItemType::EMenuBarAction:
        return isMenuBarActionEnabled(static_cast<ActionId::Value>(item.getId()));
    case ItemType::EMenu:
        return isMenuEnabled(static_cast<MenuId::Value>(item.getId()));
    default:
        LOG_ERROR << "invalid type: " << MenuBar::enumToString(item.getType());
        CHECK(false);
        return true;
    }
}

bool MenuBarLayoutFilter::isProviderActionEnabled(int id) const
{
    switch (id) {
    case MenuActionId::ActionSettingsIncomingCalls:
    case MenuActionId::ActionSettingsOutgoingCalls:
        return flag(232) && !flag(414);
    case MenuActionId::ActionEmailGuestInvitation:
        return flag(91);
    default:
        return true;
    }
}

bool MenuBarLayoutFilter::isActionGroupEnabled(int id) const
{
    switch (id) {
    case ActionGroupId::ETransferToExecutive:
        return flag(470);
    case ActionGroupId::ECallSettings:
        return flag(413);
    default:
        return true;
    }
}

bool MenuBarLayoutFilter::isMenuBarActionEnabled(MenuBar::ActionId::Value id) const
{
    switch (id) {
    case ActionId::EMuteMicrophone:
    case ActionId::EVolumeUp:
    case ActionId::EVolumeDown:
        return flag(114);
    case ActionId::EChangeProfilePhoto:
    case ActionId::EClearProfilePhoto:
        return flag(11);
    case ActionId::EOpenMyRoom:
        return flag(87) || flag(492);
    case ActionId::EOpenEnterpriseDirectory:
        return flag(175);
    case ActionId::EMarkAllHistoryAsViewed:
        return twoOf(142, 146, 114);
    case ActionId::EShowDialpad:
    case ActionId::EShowInCallDialpad:
        return flag(114) || flag(399);
    case ActionId::EShowWebLinks1:
        return flag(425);
    case ActionId::EShowWebLinks2:
        return flag(426);
    case ActionId::EShowWebLinks3:
        return flag(427);
    case ActionId::EShowWebLinks4:
        return flag(428);
    case ActionId::EShowPlexa:
        return flag(446);
    case ActionId::ETeamTelephony:
        return flag(177);
    case ActionId::EShowVoiceMails:
        return flag(142);
    case ActionId::ENewChat:
        return flag(146) && flag(481);
    case ActionId::EShowCommsWindow:
    case ActionId::EOpenCommsTab:
    case ActionId::EHideCommsWindow:
        return flag(146) || flag(114) || flag(399);
    case ActionId::EShowAllChatHistory:
    case ActionId::EPrivateChat:
        return flag(146);
    case ActionId::ELockAudioConference:
    case ActionId::EUnlockAudioConference:
    case ActionId::EMuteAllParticipants:
    case ActionId::EUnmuteAllParticipants:
    case ActionId::EMuteParticipant:
    case ActionId::EUnmuteParticipant:
        return flag(97);
    case ActionId::EViewParticipants:
    case ActionId::EHideParticipants:
        if (m_Layout.getWindowContext() == MenuBar::WindowContext::ELMCommsWindow)
            return true;
        return isMenuBarActionEnabled(ActionId::EDismissAllParticipants);
    case ActionId::EDismissAllParticipants:
    case ActionId::EDismissParticipant:
        return flag(146) || (flag(399) && flag(97));
    case ActionId::EImportProfile: {
        const QString mode = text(29);
        return mode.compare(QLatin1String("automatic"), Qt::CaseInsensitive) != 0
            && mode.compare(QLatin1String("automatic-ldap"), Qt::CaseInsensitive) != 0;
    }
    case ActionId::ESendFile:
        return flag(192) || flag(199);
    case ActionId::EStartShare:
        return flag(347)
            && (flag(372) || text(348) == QLatin1String("mss") || isOstrevMeetingSharing());
    case ActionId::EPauseShare:
    case ActionId::EResumeShare:
    case ActionId::EFitToScreenShare:
    case ActionId::E50PercentShare:
    case ActionId::E100PercentShare:
    case ActionId::E200PercentShare:
    case ActionId::EZoomInShare:
    case ActionId::EZoomOutShare:
    case ActionId::EStopShare:
        return flag(372) && !isOstrevMeetingSharing() && flag(347);
    case ActionId::EStopParticipantShare:
    case ActionId::EAllowParticipantShare:
        return flag(372) && flag(352) && !isOstrevMeetingSharing();
    case ActionId::EShowAppWhenSharing:
        return false;
    case ActionId::ETransferToExecutive:
        return flag(470);
    case ActionId::EPromoteToModerator:
    case ActionId::EDemoteFromModerator:
        return flag(146) && flag(88);
    case ActionId::ECopyMyRoomAttendees:
        return flag(87);
    default:
        return true;
    }
}

bool MenuBarLayoutFilter::isMenuEnabled(MenuBar::MenuId::Value id) const
{
    switch (id) {
    case MenuId::ECalls:
        return flag(114) || flag(399) || flag(232);
    case MenuId::EConversations:
        return flag(146) || flag(114) || flag(399);
    case MenuId::EExecutiveAssistant:
        return flag(470);
    case MenuId::EVoiceMail:
        return !text(145).isEmpty() || flag(142);
    case MenuId::ESharing:
        return flag(347);
    case MenuId::ETransferTo:
        return flag(102);
    case MenuId::EConferenceWith:
        return isConferenceEnabled();
    case MenuId::EShowOrMarkCalls:
        return flag(251);
    case MenuId::EShowOrMarkChats:
        return flag(146);
    case MenuId::EShowOrMarkVoiceMails:
        return flag(142);
    case MenuId::ECallRecording:
        return flag(105);
    case MenuId::EMyRoomInvitations:
        return flag(87) || flag(492);
    case MenuId::EProfilePhoto:
    case MenuId::EAvailability:
        return flag(11);
    case MenuId::EDefaultCallType:
        return twoOf(114, 120, 399)
            && m_Layout.getWindowContext() != MenuBar::WindowContext::ELMCommsWindow;
    default:
        return true;
    }
}

bool MenuBarLayoutFilter::isConferenceEnabled() const
{
    const Kelvo::Actions::Helper helper(m_Config);
    return helper.isEnabledForGroup(Kelvo::Actions::Action::Call, true, false, false)
        || helper.isEnabledForGroup(Kelvo::Actions::Action::JaskCall, true, false, false);
}

bool MenuBarLayoutFilter::flag(int item) const
{
    return m_Config->value(item).toBool();
}

QString MenuBarLayoutFilter::text(int item) const
{
    return m_Config->value(item).toString();
}

bool MenuBarLayoutFilter::twoOf(int first, int second, int third) const
{
    const int on = int(flag(first)) + int(flag(second)) + int(flag(third));
    return on >= 2;
}

// Compared exactly: the value in other letter case is another value.
bool MenuBarLayoutFilter::isOstrevMeetingSharing() const
{
    return text(348) == QLatin1String("ostrevmeeting");
}

} // namespace Utils
