/*
 * Builds the tree of layout items behind a window's menu bar, a context layout or a single menu. A
 * constructor picks the roots, createSubItems asks menuItems for a menu's rows and calls itself
 * for nested menus, and the finished tree stays in m_SubItems. The row tables are plain functions
 * that get an ItemMaker, which stamps the window context on their rows and tells them which window
 * they build for. Menus filled at run time, action groups and nested layouts stay as leaves.
 * countItems and getFlatItems walk the tree as it stands at the call.
 */
#include "Utils/Menu/menu_bar_layout.h"

#include "Providers/menu_action_id.h"
#include "Utils/MenuBar/action_group_id.h"
#include "Utils/MenuBar/action_id.h"
#include "Utils/MenuBar/enum_to_string.h"
#include "Utils/MenuBar/text_id.h"

#include <quor/checks.h>

#include <functional>

namespace Utils {

namespace {

using Menu::LayoutItem;
using MenuBar::ActionGroupId;
using MenuBar::ActionId;
using MenuBar::Context;
using MenuBar::ItemType;
using MenuBar::MenuId;
using MenuBar::TextId;
using MenuBar::WindowContext;
using Providers::MenuActionId;
using S = KeyboardShortcuts;

using Items = QList<LayoutItem>;

// The items of one layout; each carries the layout's window context.
class ItemMaker
{
public:
    explicit ItemMaker(unsigned windowContext)
        : m_WindowContext(windowContext)
    { }

    // Compares for equality, not by bits: a maker built with several window contexts combined
    // would match none of the single windows that the row tables ask about.
    bool isWindow(unsigned windowContext) const { return m_WindowContext == windowContext; }

    // The visibility is separate from the window context: the one says where the row may show, the
    // other for which window it was built. Without an argument the row is visible in all contexts.
    LayoutItem action(ActionId::Value id, S::Shortcut shortcut = S::sNone,
                      unsigned visibility = allContexts()) const
    {
        return LayoutItem(m_WindowContext, ItemType::EMenuBarAction, id, shortcut, visibility);
    }
    LayoutItem provider(MenuActionId::Value id, S::Shortcut shortcut = S::sNone) const
    {
        return LayoutItem(m_WindowContext, ItemType::EProviderAction, id, shortcut);
    }
    // The context tells apart rows that share an id. Id 4, for instance, is used with EInvalid in
    // the contact lists and with EVoiceMailCommsActions in the voice mail list.
    LayoutItem core(int id, S::Shortcut shortcut = S::sNone,
                    Context::Value context = Context::EInvalid) const
    {
        return LayoutItem(m_WindowContext, ItemType::EKelvoAction, id, shortcut, allContexts(),
                          context);
    }
    LayoutItem windowAction(int id) const
    {
        return LayoutItem(m_WindowContext, ItemType::ECommsWindowAction, id);
    }
    // A group is one item here, whatever number of rows it stands for; its members are not part of
    // this tree.
    LayoutItem group(ActionGroupId::Value id) const
    {
        return LayoutItem(m_WindowContext, ItemType::EActionGroup, id);
    }
    LayoutItem text(TextId::Value id) const
    {
        return LayoutItem(m_WindowContext, ItemType::EText, id);
    }
    // A reference to another context layout, not its rows. Since isExpanded accepts menus only,
    // the item stays a leaf and contextItems is not called for it.
    LayoutItem layout(Context::Value id) const
    {
        return LayoutItem(m_WindowContext, ItemType::ELayout, id);
    }
    // The menu starts without sub items. createSubItems adds them later, unless the menu is one of
    // those in isFilledAtRunTime.
    LayoutItem menu(MenuId::Value id) const
    {
        return LayoutItem(m_WindowContext, ItemType::EMenu, id);
    }
    // Separators share one id, so countItems can count them all together but cannot find a
    // particular one.
    LayoutItem separator() const
    {
        return LayoutItem(m_WindowContext, ItemType::ESeparator, LayoutItem::s_SeparatorId);
    }

private:
    static unsigned allContexts() { return static_cast<unsigned>(WindowContext::EAllContexts); }

    unsigned m_WindowContext;
};

// The sign-in rows of the file menu.
Items signInRows(const ItemMaker &m)
{
    // An exact test for the one login window. fileMenu does not call this function for the two ELM
    // windows, so the sign-out row below goes to the main and the communications window.
    if (m.isWindow(WindowContext::ELoginWindow))
        return {m.action(ActionId::ESignIn), m.action(ActionId::ECancelSignIn),
                m.action(ActionId::EEditServerAddress)};
    return {m.action(ActionId::ESignOut, S::sSignOut)};
}

// The order of the appends is the order on screen. A main window gets About, separator, emergency
// address, Preferences, separator, Sign Out, Quit; an ELM login window gets just About, separator,
// Preferences, separator, Quit.
Items fileMenu(const ItemMaker &m)
{
    Items items{m.provider(MenuActionId::ActionAbout), m.separator()};
    if (m.isWindow(WindowContext::EMainWindow) || m.isWindow(WindowContext::ECommsWindow))
        items << m.provider(MenuActionId::ActionUpdateEmergencyAddress);
    items << m.provider(MenuActionId::ActionPreferences, S::sPreferences) << m.separator();
    // The main window has no such row because its sCloseWindow shortcut belongs to ECloseTab in
    // windowMenu. Adding EClose there too would put one shortcut on two rows of the same menu bar.
    if (m.isWindow(WindowContext::ECommsWindow))
        items << m.action(ActionId::EClose, S::sCloseWindow);
    if (!m.isWindow(WindowContext::ELMCommsWindow) && !m.isWindow(WindowContext::ELMLoginWindow))
        items << signInRows(m);
    return items << m.action(ActionId::EQuit, S::sQuit);
}

// The part of the window menu that only the main window has. EAvailability remains a childless
// menu, while the photo and the three show-or-mark menus get their rows from menuItems.
Items mainWindowBlock(const ItemMaker &m)
{
    return {m.action(ActionId::EOwnProfile),
            m.menu(MenuId::EAvailability),
            m.menu(MenuId::EProfilePhoto),
            m.separator(),
            m.action(ActionId::EOpenContacts, S::sContacts),
            m.action(ActionId::EOpenEnterpriseDirectory, S::sEnterpriseDirectory),
            m.separator(),
            m.menu(MenuId::EShowOrMarkChats),
            m.menu(MenuId::EShowOrMarkCalls),
            m.menu(MenuId::EShowOrMarkVoiceMails),
            m.action(ActionId::EMarkAllHistoryAsViewed),
            m.separator(),
            m.action(ActionId::EShowDialpad, S::sDialpad),
            m.action(ActionId::EShowWebLinks1, S::sWebLinks1),
            m.action(ActionId::EShowWebLinks2, S::sWebLinks2),
            m.action(ActionId::EShowWebLinks3, S::sWebLinks3),
            m.action(ActionId::EShowWebLinks4, S::sWebLinks4),
            m.action(ActionId::EShowPlexa, S::sPlexa),
            m.separator(),
            m.action(ActionId::ETeamTelephony),
            m.provider(MenuActionId::ActionCallCenterQueues)};
}

// Both separators are added whatever the window is, and the conditional rows fall around them. A
// communications window gets EAlwaysOnTop, separator, EShowMainWindow, separator; in a main window
// the three tab rows stand between the separators and mainWindowBlock follows the second.
Items windowMenu(const ItemMaker &m)
{
    const bool mainWindow = m.isWindow(WindowContext::EMainWindow);
    Items items;
    if (mainWindow || m.isWindow(WindowContext::ECommsWindow)
        || m.isWindow(WindowContext::ELMCommsWindow))
        items << m.action(ActionId::EAlwaysOnTop, S::sAlwaysOnTop);
    items << m.separator();
    if (mainWindow)
        items << m.action(ActionId::ECloseTab, S::sCloseWindow)
              << m.action(ActionId::ESelectNextTab, S::sSelectNextTab)
              << m.action(ActionId::ESelectPreviousTab, S::sSelectPreviousTab);
    if (m.isWindow(WindowContext::ECommsWindow))
        items << m.action(ActionId::EShowMainWindow, S::sShowMainWindow);
    items << m.separator();
    if (mainWindow)
        items << mainWindowBlock(m);
    return items;
}

Items helpMenu(const ItemMaker &m)
{
    Items items{m.provider(MenuActionId::ActionHelp, S::sHelp)};
    // Neither login window offers the update check; Help is then the only row.
    if (!m.isWindow(WindowContext::ELoginWindow) && !m.isWindow(WindowContext::ELMLoginWindow))
        items << m.action(ActionId::ECheckForUpdates);
    return items;
}

// Mixes leaves and nested menus: EExecutiveAssistant and EVoiceMail are expanded through
// menuItems, EDefaultCallType and ERetrieveParkedCall stay empty for run time, and the
// EIncomingCall entry is only a reference to that layout.
Items callsMenu(const ItemMaker &m)
{
    return {m.action(ActionId::EMuteMicrophone, S::sMute),
            m.action(ActionId::EVolumeUp, S::sVolumeUp),
            m.action(ActionId::EVolumeDown, S::sVolumeDown),
            m.separator(),
            m.group(ActionGroupId::ECallSettings),
            m.separator(),
            m.provider(MenuActionId::ActionSettingsIncomingCalls),
            m.provider(MenuActionId::ActionSettingsOutgoingCalls),
            m.menu(MenuId::EDefaultCallType),
            m.layout(Context::EIncomingCall),
            m.separator(),
            m.menu(MenuId::ERetrieveParkedCall),
            m.group(ActionGroupId::ECallPullAndPark),
            m.separator(),
            m.menu(MenuId::EExecutiveAssistant),
            m.separator(),
            m.menu(MenuId::EVoiceMail),
            m.separator(),
            m.provider(MenuActionId::ActionTestCall)};
}

Items communicationMenu(const ItemMaker &m)
{
    // Stored with two rows below as their visibility. Building does not act on it: both rows enter
    // the tree for any window, and whoever shows the tree has to compare the visibility with the
    // current window.
    const unsigned mainOnly = WindowContext::EMainWindow;
    return {m.windowAction(1),
            m.windowAction(3),
            m.menu(MenuId::ETransferTo),
            m.menu(MenuId::EConferenceWith),
            m.windowAction(8),
            m.menu(MenuId::ECallRecording),
            m.action(ActionId::EShowInCallDialpad),
            m.separator(),
            m.action(ActionId::EShowCommsWindow, S::sNone, mainOnly),
            m.action(ActionId::EOpenCommsTab, S::sNone, mainOnly),
            m.action(ActionId::EHideCommsWindow),
            m.action(ActionId::EShowAllChatHistory),
            m.windowAction(12),
            m.separator(),
            m.action(ActionId::ESendFile, S::sSendFile),
            m.menu(MenuId::ESharing),
            m.separator(),
            m.layout(Context::ECommsActions),
            m.separator(),
            m.layout(Context::ECommsContactActions),
            m.separator(),
            m.windowAction(24),
            m.separator(),
            m.action(ActionId::ECopyMyRoomAttendees),
            m.separator(),
            m.action(ActionId::ELockAudioConference),
            m.action(ActionId::EUnlockAudioConference),
            m.action(ActionId::EViewParticipants),
            m.action(ActionId::EHideParticipants),
            m.action(ActionId::EDismissAllParticipants),
            m.action(ActionId::EMuteAllParticipants),
            m.action(ActionId::EUnmuteAllParticipants),
            m.separator(),
            m.text(TextId::EParticipants),
            m.group(ActionGroupId::ECommsParticipants)};
}

// Used under two parents, the communication menu and the meeting menu, so a change here shows up
// in both.
Items sharingMenu(const ItemMaker &m)
{
    return {m.action(ActionId::EStartShare),
            m.action(ActionId::EPauseShare),
            m.action(ActionId::EResumeShare),
            m.action(ActionId::EStopShare),
            m.action(ActionId::EStopParticipantShare),
            m.separator(),
            m.action(ActionId::EShowAppWhenSharing),
            m.action(ActionId::EAllowParticipantShare),
            m.separator(),
            m.action(ActionId::EFitToScreenShare),
            m.separator(),
            m.action(ActionId::E50PercentShare),
            m.action(ActionId::E100PercentShare),
            m.action(ActionId::E200PercentShare),
            m.separator(),
            m.action(ActionId::EZoomInShare),
            m.action(ActionId::EZoomOutShare)};
}

// The context is that of the layout being built, handed down through createSubItems, not that of
// the window. Opened from ECommsContactActions the menu has the save, cancel and import rows; from
// ESelectedContactsActions it ends with EDeleteContacts; from ECommsParticipant, built with the
// window's context, it has neither.
Items profileMenu(const ItemMaker &m, Context::Value context)
{
    Items items{m.core(18, S::sViewProfile), m.core(19)};
    if (context == Context::ECommsContactActions)
        items << m.action(ActionId::ESaveProfile, S::sSaveProfile)
              << m.action(ActionId::ECancelEdit) << m.action(ActionId::EImportProfile);
    items << m.core(15) << m.separator() << m.core(16, S::sSetAsFavorite) << m.core(17)
          << m.menu(MenuId::EAddToGroup) << m.menu(MenuId::ERemoveFromGroup) << m.separator()
          << m.core(21) << m.core(22) << m.separator() << m.action(ActionId::EAddContact)
          << m.core(24, S::sDeleteContact);
    // Shares sDeleteContact with core item 24 above, so both rows are in this list with the same
    // shortcut, and whoever binds shortcuts must expect the pair.
    if (context == Context::ESelectedContactsActions)
        items << m.action(ActionId::EDeleteContacts, S::sDeleteContact);
    return items;
}

// The sub items of a menu; false for a menu id without its own entry.
bool menuItems(const ItemMaker &m, MenuId::Value id, Context::Value context, Items &items)
{
    // Each case assigns the list and so replaces what the caller passed in; on false the list is
    // left as it was. The context matters to EProfile alone. No menu may lead back to itself
    // through its rows, because createSubItems follows nested menus without a depth limit.
    switch (id) {
    case MenuId::EFileOrAppName:
        items = fileMenu(m);
        return true;
    case MenuId::EEdit:
        items = {m.action(ActionId::ECut, S::sCut), m.action(ActionId::ECopy, S::sCopy),
                 m.action(ActionId::EPaste, S::sPaste),
                 m.action(ActionId::ESelectAll, S::sSelectAll)};
        return true;
    case MenuId::EContacts:
        // The selected-contacts entry at the end is a layout reference. Its rows come from a
        // separate MenuBarLayout built with ESelectedContactsActions.
        items = {m.action(ActionId::ENewContact, S::sNewContact),
                 m.action(ActionId::ENewGroup, S::sNewGroup),
                 m.menu(MenuId::EGroups),
                 m.separator(),
                 m.action(ActionId::ESearchContacts),
                 m.separator(),
                 m.group(ActionGroupId::EContactListStyle),
                 m.separator(),
                 m.layout(Context::ESelectedContactsActions)};
        return true;
    case MenuId::EGroups:
        items = {m.group(ActionGroupId::EGroups)};
        return true;
    case MenuId::ECalls:
        items = callsMenu(m);
        return true;
    case MenuId::EExecutiveAssistant:
        items = {m.text(TextId::ECallAs), m.group(ActionGroupId::ECallAsExecutiveAssistant)};
        return true;
    case MenuId::EVoiceMail:
        // EShowVoiceMails also appears under EShowOrMarkVoiceMails, and only there with a
        // shortcut. An unfiltered main window therefore has the action twice, once below ECalls
        // and once below EWindow.
        items = {m.action(ActionId::EShowVoiceMails), m.separator(),
                 m.group(ActionGroupId::EVoiceMailCommsActions)};
        return true;
    case MenuId::EConversations:
        items = {m.action(ActionId::ENewChat, S::sNewChat),
                 m.separator(),
                 m.action(ActionId::EOpenMyRoom, S::sMyRoom),
                 m.menu(MenuId::EMyRoomInvitations),
                 m.separator(),
                 m.text(TextId::EActiveCommunications),
                 m.group(ActionGroupId::ECurrentCommunications)};
        return true;
    case MenuId::EMyRoomInvitations:
        items = {m.provider(MenuActionId::ActionNewMyRoomInvitation),
                 m.provider(MenuActionId::ActionCopyMeetingLink),
                 m.provider(MenuActionId::ActionEmailMeetingLink),
                 m.separator(),
                 m.provider(MenuActionId::ActionCopyGuestInvitation),
                 m.provider(MenuActionId::ActionEmailGuestInvitation),
                 m.provider(MenuActionId::ActionResetGuestLink)};
        return true;
    case MenuId::EView:
        items = {m.action(ActionId::EEnterFullScreen), m.action(ActionId::EExitFullScreen),
                 m.action(ActionId::EViewParticipants), m.action(ActionId::EHideParticipants)};
        return true;
    case MenuId::EMeeting:
        // Connect and disconnect share sCall, two opposite actions on one shortcut. Both rows are
        // put in the tree, as building knows nothing of the state of the call.
        items = {m.action(ActionId::EConnectAudioCall, S::sCall),
                 m.action(ActionId::EDisconnectAudioCall, S::sCall),
                 m.action(ActionId::EMuteMicrophone, S::sMute),
                 m.action(ActionId::EVolumeUp, S::sVolumeUp),
                 m.action(ActionId::EVolumeDown, S::sVolumeDown),
                 m.separator(),
                 m.group(ActionGroupId::ECallSettings),
                 m.action(ActionId::EShowVideoPreview),
                 m.action(ActionId::EHideVideoPreview),
                 m.menu(MenuId::ESharing),
                 m.separator(),
                 m.action(ActionId::EEndMeeting)};
        return true;
    case MenuId::EWindow:
        items = windowMenu(m);
        return true;
    case MenuId::EProfilePhoto:
        items = {m.action(ActionId::EChangeProfilePhoto), m.action(ActionId::EClearProfilePhoto)};
        return true;
    case MenuId::EShowOrMarkChats:
        items = {m.action(ActionId::EShowChats, S::sHistoryChats),
                 m.action(ActionId::EMarkChatAsViewed)};
        return true;
    case MenuId::EShowOrMarkCalls:
        items = {m.action(ActionId::EShowCalls, S::sHistoryCalls),
                 m.action(ActionId::EMarkCallAsViewed)};
        return true;
    case MenuId::EShowOrMarkVoiceMails:
        items = {m.action(ActionId::EShowVoiceMails, S::sHistoryVoicemails),
                 m.action(ActionId::EMarkVoiceMailAsViewed)};
        return true;
    case MenuId::EHelp:
        items = helpMenu(m);
        return true;
    case MenuId::ECommunication:
        items = communicationMenu(m);
        return true;
    case MenuId::ETransferTo:
        items = {m.action(ActionId::ETransferToExecutive),
                 m.separator(),
                 m.group(ActionGroupId::ETransferToExecutive),
                 m.separator(),
                 m.group(ActionGroupId::ETransferToCommunications),
                 m.separator(),
                 m.windowAction(5)};
        return true;
    case MenuId::EConferenceWith:
        items = {m.group(ActionGroupId::EConferenceWithCommunications), m.separator(),
                 m.windowAction(7)};
        return true;
    case MenuId::ECallRecording:
        items = {m.windowAction(10), m.windowAction(11)};
        return true;
    case MenuId::ESharing:
        items = sharingMenu(m);
        return true;
    case MenuId::EContact:
        // No other list names EContact or ECommsParticipant, so in this code they are built only
        // through the constructor that takes a menu id.
        items = {m.layout(Context::EContactsEditActions), m.action(ActionId::EAddContact)};
        return true;
    case MenuId::ECommsParticipant:
        items = {m.action(ActionId::EMuteParticipant),
                 m.action(ActionId::EUnmuteParticipant),
                 m.action(ActionId::EPrivateChat),
                 m.action(ActionId::EDismissParticipant),
                 m.action(ActionId::EPromoteToModerator),
                 m.action(ActionId::EDemoteFromModerator),
                 m.separator(),
                 m.menu(MenuId::EProfile)};
        return true;
    case MenuId::EProfile:
        items = profileMenu(m, context);
        return true;
    // Reached for the run-time menus too. They must therefore be listed in isFilledAtRunTime, or
    // createSubItems runs into its failed check when it meets one.
    default:
        return false;
    }
}

// The contact actions of the selected-contacts and contacts-communications layouts.
Items contactsActions(const ItemMaker &m)
{
    return {m.text(TextId::ESelectedContactName),
            m.core(3, S::sChat),
            m.core(4, S::sCall),
            m.core(6, S::sJaskCall),
            m.core(5, S::sVideoCall),
            m.core(8, S::sJoinRoom),
            m.core(9, S::sInviteToMyRoom),
            m.core(12, S::sEmail),
            m.core(13),
            m.core(14)};
}

// The flat list of a context layout; false for a context that has none.
bool contextItems(const ItemMaker &m, Context::Value context, Items &items)
{
    // Window contexts have no flat list and end in the default; createLayout handles them before
    // it calls this function. As in menuItems, the list is replaced on true and untouched on
    // false.
    switch (context) {
    case Context::ESelectedContactsActions:
        items = contactsActions(m) << m.menu(MenuId::EProfile) << m.core(20);
        return true;
    case Context::EContactsCommsActions:
        items = contactsActions(m);
        return true;
    case Context::EContactsEditActions:
        items = {m.core(15),
                 m.separator(),
                 m.core(16, S::sSetAsFavorite),
                 m.core(17),
                 m.menu(MenuId::EAddToGroup),
                 m.menu(MenuId::ERemoveFromGroup),
                 m.separator(),
                 m.core(21),
                 m.core(22),
                 m.core(24, S::sDeleteContact)};
        return true;
    case Context::EIncomingCall:
        // The first two rows share one shortcut, as they are the audio answer for two different
        // kinds of call.
        items = {m.action(ActionId::EAcceptIncomingJaskCall, S::sAnswerIncomingCallWithAudio),
                 m.action(ActionId::EAnswerIncomingCallWithAudio, S::sAnswerIncomingCallWithAudio),
                 m.action(ActionId::EAnswerIncomingCallWithVideo, S::sAnswerIncomingCallWithVideo),
                 m.action(ActionId::EDeclineIncomingCall, S::sDeclineIncomingCall)};
        return true;
    case Context::ECommsActions:
        items = {m.core(3, S::sChat), m.core(4, S::sCall), m.core(6, S::sJaskCall),
                 m.core(5, S::sVideoCall)};
        return true;
    case Context::EVoiceMailCommsActions:
        // Ids 4, 6 and 5 are the same as in ECommsActions. The explicit context and the voice mail
        // shortcuts are what set these rows apart.
        items = {m.core(4, S::sCallVoiceMail, Context::EVoiceMailCommsActions),
                 m.core(6, S::sJaskCallVoiceMail, Context::EVoiceMailCommsActions),
                 m.core(5, S::sVideoCallVoiceMail, Context::EVoiceMailCommsActions)};
        return true;
    case Context::ECommsContactActions:
        items = {m.core(8, S::sJoinRoom),
                 m.core(9, S::sInviteToMyRoom),
                 m.core(12, S::sEmail),
                 m.core(13),
                 m.core(14),
                 m.menu(MenuId::EProfile),
                 m.core(20)};
        return true;
    default:
        return false;
    }
}

// Menus that another part fills at run time: appended without sub items.
bool isFilledAtRunTime(int menu)
{
    return menu == MenuId::EDefaultCallType || menu == MenuId::ERetrieveParkedCall
        || menu == MenuId::EAvailability || menu == MenuId::EAddToGroup
        || menu == MenuId::ERemoveFromGroup;
}

// Decides for both createLayout and createSubItems whether an item is passed on for expansion or
// appended as it is. The type is tested first, because the same number can be the id of an action
// or a group.
bool isExpanded(const LayoutItem &item)
{
    return item.getType() == ItemType::EMenu && !isFilledAtRunTime(item.getId());
}

// The top menus of a window's menu bar, left to right.
QList<MenuId::Value> topMenus(Context::Value context)
{
    switch (context) {
    case Context::EMainWindow:
        return {MenuId::EFileOrAppName, MenuId::EEdit,   MenuId::EContacts, MenuId::ECalls,
                MenuId::EConversations, MenuId::EWindow, MenuId::EHelp};
    case Context::ECommsWindow:
        return {MenuId::EFileOrAppName, MenuId::EEdit,   MenuId::ECalls,
                MenuId::ECommunication, MenuId::EWindow, MenuId::EHelp};
    case Context::ELMCommsWindow:
        return {MenuId::EFileOrAppName, MenuId::EEdit,   MenuId::EView,
                MenuId::EMeeting,       MenuId::EWindow, MenuId::EHelp};
    default:
        return {MenuId::EFileOrAppName, MenuId::EEdit, MenuId::EWindow, MenuId::EHelp};
    }
}

} // namespace

// m_WindowContext is set in the initializer list, before the body, because getContext reads it. A
// given context chooses the rows, while the window context is still stamped on each of them:
// ECommsActions can be built for a main or a communications window.
MenuBarLayout::MenuBarLayout(unsigned windowContext, MenuBar::Context::Value context)
    : m_WindowContext(windowContext)
{
    createLayout(context == Context::EInvalid ? getContext() : context);
}

// The menu itself becomes the single root and its rows are the root's sub items, so callers look
// one level down. A menu filled at run time has no case in menuItems; asking for one fails the
// check in createSubItems and leaves a root without rows.
MenuBarLayout::MenuBarLayout(unsigned windowContext, MenuBar::MenuId::Value menu)
    : m_WindowContext(windowContext)
{
    m_SubItems.append(createSubItems(ItemMaker(windowContext).menu(menu), getContext()));
}

// Maps one window to its context. A combination of windows matches no case, and the EInvalid that
// follows gives createLayout nothing to build.
MenuBar::Context::Value MenuBarLayout::getContext() const
{
    switch (static_cast<int>(m_WindowContext)) {
    case WindowContext::EMainWindow:
        return Context::EMainWindow;
    case WindowContext::ECommsWindow:
        return Context::ECommsWindow;
    case WindowContext::ELMCommsWindow:
        return Context::ELMCommsWindow;
    case WindowContext::ELoginWindow:
        return Context::ELoginWindow;
    case WindowContext::ELMLoginWindow:
        return Context::ELMLoginWindow;
    default:
        LOG_ERROR << "invalid context: "
                  << MenuBar::enumToString(static_cast<WindowContext::Value>(m_WindowContext));
        CHECK(false);
        return Context::EInvalid;
    }
}

void MenuBarLayout::createLayout(MenuBar::Context::Value context)
{
    const ItemMaker maker(m_WindowContext);
    // Relies on the order of the enum: the window contexts must lie together from EMainWindow to
    // ELMLoginWindow, with no context layout between them. A layout placed inside that range would
    // get the default menu bar instead of its own rows.
    if (context >= Context::EMainWindow && context <= Context::ELMLoginWindow) {
        for (const MenuId::Value menu : topMenus(context))
            m_SubItems.append(createSubItems(maker.menu(menu), context));
        return;
    }
    Items items;
    if (!contextItems(maker, context, items)) {
        CHECK(false);
        return;
    }
    // The roots of a context layout are its rows, with no menu around them. qAsConst keeps the
    // loop from detaching the list, which would copy it for nothing.
    for (const LayoutItem &item : qAsConst(items))
        m_SubItems.append(isExpanded(item) ? createSubItems(item, context) : item);
}

// Takes the parent by value, fills that copy and returns it, so the caller's item stays without
// sub items and the result has to be used. The same context goes down to every level, which is how
// profileMenu learns the layout it is opened from.
LayoutItem MenuBarLayout::createSubItems(LayoutItem parent, MenuBar::Context::Value context) const
{
    CHECK_RETURN_VAL(parent.getType() == MenuBar::ItemType::EMenu, parent);
    Items items;
    if (!menuItems(ItemMaker(m_WindowContext), static_cast<MenuId::Value>(parent.getId()), context,
                   items)) {
        CHECK(false);
        return parent;
    }
    // Nested menus are completed before they are appended. For EContacts the EGroups item first
    // gets its one group entry and is then added as the third row.
    for (const LayoutItem &item : qAsConst(items))
        parent.getSubItems().append(isExpanded(item) ? createSubItems(item, context) : item);
    return parent;
}

int MenuBarLayout::countItems(MenuBar::ItemType::Value type, int id) const
{
    // A std::function, because the lambda has to call itself by name. It holds references to the
    // arguments and to itself, which is fine only as long as it does not outlive this call.
    const std::function<int(const Items &)> count = [&](const Items &items) {
        int total = 0;
        for (const LayoutItem &item : items) {
            // The match is tested before the type, so a menu can be counted as well as searched.
            // For EShowVoiceMails an unfiltered main window gives 2, one from EVoiceMail and one
            // from EShowOrMarkVoiceMails.
            if (item.getType() == type && item.getId() == id)
                ++total;
            else if (item.getType() == ItemType::EMenu)
                total += count(item.getSubItems());
        }
        return total;
    };
    return count(m_SubItems);
}

QList<LayoutItem> MenuBarLayout::getFlatItems(bool flatten) const
{
    Items flat;
    CHECK_RETURN_VAL(flatten, flat);
    // Appends to one shared list while it descends, so the rows of a nested menu land between the
    // rows before and after it.
    const std::function<void(const Items &)> collect = [&](const Items &items) {
        for (const LayoutItem &item : items) {
            switch (item.getType()) {
            case ItemType::EKelvoAction:
            case ItemType::EProviderAction:
            case ItemType::EMenuBarAction:
            case ItemType::ECommsWindowAction:
                flat.append(item);
                break;
            case ItemType::EMenu:
                // Menus for run time have no sub items yet and stand for themselves. A menu with
                // entries is entered and not listed, even if nothing comes out of it: EGroups
                // holds just a group, so it adds no item.
                if (item.getSubItems().isEmpty())
                    flat.append(item);
                else
                    collect(item.getSubItems());
                break;
            default:
                break;
            }
        }
    };
    collect(m_SubItems);
    return flat;
}

} // namespace Utils
