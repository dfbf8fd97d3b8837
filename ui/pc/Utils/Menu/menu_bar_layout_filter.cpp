/*
 * Removes from a built menu layout the items that the configuration switches off. filterLayout
 * makes a short-lived filter whose filter() walks the tree in place, parents before children.
 * isEnabled picks the rule by item type and then by id, and the rules read their switches through
 * flag, text and twoOf. An id without a rule stays, so a new row is visible until a case is added
 * for it.
 */
#include "Utils/Menu/menu_bar_layout_filter.h"

#include "Providers/menu_action_id.h"
#include "Utils/Menu/menu_bar_layout.h"
#include "Utils/MenuBar/action_group_id.h"
#include "Utils/MenuBar/enum_to_string.h"

#include <kelvo/actions/helper.h>
#include <kelvo/configuration/config.h>
#include <quor/checks.h>

using Kelvo::Configuration::ConfigItem;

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
    // The check does not keep a null pointer out of m_Config. The readers below use the pointer
    // without a test of their own and depend on the early return in filter().
    CHECK(config);
}

// Changes the caller's layout directly; the filter object lives only for this statement.
void MenuBarLayoutFilter::filterLayout(const Kelvo::Configuration::Config *config,
                                       MenuBarLayout &layout)
{
    MenuBarLayoutFilter(config, layout).filter();
}

// Without a configuration no rule can be read: the layout stays as built
// (the constructor has logged the missing configuration).
void MenuBarLayoutFilter::filter()
{
    // Must come before the first flag() call, which would otherwise go through the null pointer.
    if (!m_Config)
        return;
    // No back-end opens the external platform's room: its My Room rows would
    // only ever be refused, so they are left out.
    if (flag(ConfigItem::CrossLaunchRoom) && !flag(ConfigItem::MyRoom))
        LOG_INFO << "My Room rows hidden: the external platform's room is not served";
    filterItems(m_Layout.getSubItems());
}

// Works on the lists inside the tree, not on copies. A menu stays or goes by its own rule, not by
// the number of rows left in it.
void MenuBarLayoutFilter::filterItems(QList<LayoutItem> &items) const
{
    for (auto it = items.begin(); it != items.end();) {
        if (!isEnabled(*it)) {
            // erase returns the position after the removed item, so the loop goes on without the
            // increment; stepping as well would skip an item. A removed menu takes its whole
            // subtree along, and its rows are not judged.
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
    // The type has to come first because ids are only unique within a type: ETransferToExecutive,
    // for one, names both an action and a group. Separators always stay, even when the rows beside
    // them go.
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
        // An unknown type is reported but kept, so the row does not vanish.
        return true;
    }
}

bool MenuBarLayoutFilter::isProviderActionEnabled(int id) const
{
    switch (id) {
    case MenuActionId::ActionSettingsIncomingCalls:
    case MenuActionId::ActionSettingsOutgoingCalls:
        // Two switches with opposite sense: the settings rows show only with JaskCallSettings on
        // and HideCallSettingsPages off.
        return flag(ConfigItem::JaskCallSettings) && !flag(ConfigItem::HideCallSettingsPages);
    case MenuActionId::ActionEmailGuestInvitation:
        return flag(ConfigItem::EmailGuestInvitation);
    default:
        return true;
    }
}

bool MenuBarLayoutFilter::isActionGroupEnabled(int id) const
{
    switch (id) {
    case ActionGroupId::ETransferToExecutive:
        return flag(ConfigItem::Executives);
    case ActionGroupId::ECallSettings:
        return flag(ConfigItem::CallSettingsMenu);
    default:
        return true;
    }
}

// Judges the row alone, not the menu around it. A row can pass here and still be missing because
// isMenuEnabled removed its parent first.
bool MenuBarLayoutFilter::isMenuBarActionEnabled(MenuBar::ActionId::Value id) const
{
    switch (id) {
    case ActionId::EMuteMicrophone:
    case ActionId::EVolumeUp:
    case ActionId::EVolumeDown:
        return flag(ConfigItem::AudioCalls);
    case ActionId::EChangeProfilePhoto:
    case ActionId::EClearProfilePhoto:
        return flag(ConfigItem::PresenceEnabled);
    case ActionId::EOpenMyRoom:
        return flag(ConfigItem::MyRoom);
    case ActionId::EOpenEnterpriseDirectory:
        return flag(ConfigItem::EnterpriseDirectory);
    case ActionId::EMarkAllHistoryAsViewed:
        // Marking everything as viewed needs at least two kinds of history. Chat and audio calls
        // give 2 and keep the row; chat alone gives 1 and drops it.
        return twoOf(ConfigItem::VisualVoiceMail, ConfigItem::Chat, ConfigItem::AudioCalls);
    case ActionId::EShowDialpad:
    case ActionId::EShowInCallDialpad:
        return flag(ConfigItem::AudioCalls) || flag(ConfigItem::JaskCalls);
    case ActionId::EShowWebLinks1:
        return flag(ConfigItem::WebLinks1);
    case ActionId::EShowWebLinks2:
        return flag(ConfigItem::WebLinks2);
    case ActionId::EShowWebLinks3:
        return flag(ConfigItem::WebLinks3);
    case ActionId::EShowWebLinks4:
        return flag(ConfigItem::WebLinks4);
    case ActionId::EShowPlexa:
        return flag(ConfigItem::Plexa);
    case ActionId::ETeamTelephony:
        return flag(ConfigItem::TeamTelephony);
    case ActionId::EShowVoiceMails:
        return flag(ConfigItem::VisualVoiceMail);
    case ActionId::ENewChat:
        return flag(ConfigItem::Chat) && flag(ConfigItem::GroupMessaging);
    case ActionId::EShowCommsWindow:
    case ActionId::EOpenCommsTab:
    case ActionId::EHideCommsWindow:
        return flag(ConfigItem::Chat) || flag(ConfigItem::AudioCalls)
            || flag(ConfigItem::JaskCalls);
    case ActionId::EShowAllChatHistory:
    case ActionId::EPrivateChat:
        return flag(ConfigItem::Chat);
    case ActionId::ELockAudioConference:
    case ActionId::EUnlockAudioConference:
    case ActionId::EMuteAllParticipants:
    case ActionId::EUnmuteAllParticipants:
    case ActionId::EMuteParticipant:
    case ActionId::EUnmuteParticipant:
        return flag(ConfigItem::ConferenceModeratorControls);
    case ActionId::EViewParticipants:
    case ActionId::EHideParticipants:
        // The ELM window shows these rows whatever the switches say; elsewhere they follow the
        // rule for dismissing participants, so that a change to that rule reaches them too.
        if (m_Layout.getWindowContext() == MenuBar::WindowContext::ELMCommsWindow)
            return true;
        return isMenuBarActionEnabled(ActionId::EDismissAllParticipants);
    case ActionId::EDismissAllParticipants:
    case ActionId::EDismissParticipant:
        return flag(ConfigItem::Chat)
            || (flag(ConfigItem::JaskCalls) && flag(ConfigItem::ConferenceModeratorControls));
    // The braces give mode its own scope; without them the later case labels would jump past its
    // initialization. Letter case is ignored, so "Automatic-LDAP" hides the import row as well,
    // while an empty or other value keeps it.
    case ActionId::EImportProfile: {
        const QString mode = text(ConfigItem::ProfileMode);
        return mode.compare(QLatin1String("automatic"), Qt::CaseInsensitive) != 0
            && mode.compare(QLatin1String("automatic-ldap"), Qt::CaseInsensitive) != 0;
    }
    case ActionId::ESendFile:
        return flag(ConfigItem::SendFiles) || flag(ConfigItem::SendFilesOther);
    case ActionId::EStartShare:
        // Jask is required in each case; after that one of three is enough. With "mss" as the
        // service and XmppEnabled off, this row stays although the pause, resume and stop rows
        // below are dropped.
        return flag(ConfigItem::Jask)
            && (flag(ConfigItem::XmppEnabled)
                || text(ConfigItem::SharingService) == QLatin1String("mss")
                || isOstrevMeetingSharing());
    case ActionId::EPauseShare:
    case ActionId::EResumeShare:
    case ActionId::EFitToScreenShare:
    case ActionId::E50PercentShare:
    case ActionId::E100PercentShare:
    case ActionId::E200PercentShare:
    case ActionId::EZoomInShare:
    case ActionId::EZoomOutShare:
    case ActionId::EStopShare:
        return flag(ConfigItem::XmppEnabled) && !isOstrevMeetingSharing() && flag(ConfigItem::Jask);
    case ActionId::EStopParticipantShare:
    case ActionId::EAllowParticipantShare:
        // Jask is not tested here, but these rows occur only inside ESharing, and isMenuEnabled
        // drops that menu when Jask is off.
        return flag(ConfigItem::XmppEnabled) && flag(ConfigItem::ParticipantSharing)
            && !isOstrevMeetingSharing();
    case ActionId::EShowAppWhenSharing:
        return false;
    case ActionId::ETransferToExecutive:
        return flag(ConfigItem::Executives);
    case ActionId::EPromoteToModerator:
    case ActionId::EDemoteFromModerator:
        return flag(ConfigItem::Chat) && flag(ConfigItem::ProjectRooms);
    case ActionId::ECopyMyRoomAttendees:
        return flag(ConfigItem::MyRoom);
    default:
        return true;
    }
}

bool MenuBarLayoutFilter::isMenuEnabled(MenuBar::MenuId::Value id) const
{
    switch (id) {
    case MenuId::ECalls:
        // JaskCallSettings alone keeps the menu, since it also holds the call settings rows.
        return flag(ConfigItem::AudioCalls) || flag(ConfigItem::JaskCalls)
            || flag(ConfigItem::JaskCallSettings);
    case MenuId::EConversations:
        return flag(ConfigItem::Chat) || flag(ConfigItem::AudioCalls)
            || flag(ConfigItem::JaskCalls);
    case MenuId::EExecutiveAssistant:
        return flag(ConfigItem::Executives);
    case MenuId::EVoiceMail:
        // The menu can stay on its text setting alone. With VisualVoiceMail off it then loses
        // EShowVoiceMails and keeps the separator and the action group.
        return !text(ConfigItem::VoiceMailMenu).isEmpty() || flag(ConfigItem::VisualVoiceMail);
    case MenuId::ESharing:
        return flag(ConfigItem::Jask);
    case MenuId::ETransferTo:
        return flag(ConfigItem::CallTransfer);
    case MenuId::EConferenceWith:
        return isConferenceEnabled();
    case MenuId::EShowOrMarkCalls:
        return flag(ConfigItem::CallHistoryMenu);
    case MenuId::EShowOrMarkChats:
        return flag(ConfigItem::Chat);
    case MenuId::EShowOrMarkVoiceMails:
        return flag(ConfigItem::VisualVoiceMail);
    case MenuId::ECallRecording:
        return flag(ConfigItem::CallRecording);
    case MenuId::EMyRoomInvitations:
        return flag(ConfigItem::MyRoom);
    case MenuId::EProfilePhoto:
    case MenuId::EAvailability:
        return flag(ConfigItem::PresenceEnabled);
    case MenuId::EDefaultCallType:
        // A default call type is only a choice if two types exist: audio and video give 2 and keep
        // the menu, audio alone gives 1 and removes it.
        return twoOf(ConfigItem::AudioCalls, ConfigItem::VideoCalls, ConfigItem::JaskCalls)
            && m_Layout.getWindowContext() != MenuBar::WindowContext::ELMCommsWindow;
    default:
        return true;
    }
}

// Leaves the decision to the actions helper, built anew from the configuration for each question.
// One of the two call actions being enabled for a group is enough.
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

// Adds the switches as 0 or 1, so on, off, on gives 2 and passes. The order of the arguments does
// not matter.
bool MenuBarLayoutFilter::twoOf(int first, int second, int third) const
{
    const int on = int(flag(first)) + int(flag(second)) + int(flag(third));
    return on >= 2;
}

// Compared exactly: the value in other letter case is another value.
bool MenuBarLayoutFilter::isOstrevMeetingSharing() const
{
    return text(ConfigItem::SharingService) == QLatin1String("ostrevmeeting");
}

} // namespace Utils
