/*
 * Answers, for a menu-bar action id, which recipe binds its row and which member of the receiving
 * object that row reaches. The data sits in constant tables that one shared helper searches by id,
 * so the lookups keep no state and can be called in any order. For the recipes that have a table
 * of their own, the recipe tells which table holds the id's row. An id that the first table does
 * not list counts as a communication row. The last three functions write the log lines for a
 * missing object or a misplaced id.
 */
#include "menu_recipe_table.h"

#include "Utils/ContextMenus/menu_handler.h"
#include "Utils/MenuBar/enum_to_string.h"
#include "Utils/TextEditing/textfield_actions_handler.h"
#include "libqml/components/mainwindow.h"

#include <kelvo/models/timeline.h>
#include <quor/checks.h>

#include <algorithm>
#include <iterator>

namespace Utils {

namespace {

using MenuBar::ActionId;
using Recipe = MenuRecipeTable::Recipe;

// Pairs an id with its recipe. The key member has to be called id, because findRow() compares that
// member in each table it searches.
struct RecipeRow
{
    ActionId::Value id;
    Recipe recipe;
};

// A missing id is not reported: recipeOf() answers Communication for it. An id listed as
// MenuHandlerSignal, ShowView, MarkAsViewed, MainWindowView or EditRow also needs an entry in the
// matching table below, otherwise the lookup there returns null. Add both entries together.
const RecipeRow s_RecipeOfId[] = {
    {ActionId::EQuit, Recipe::Quit},
    {ActionId::ESignOut, Recipe::SignOut},
    {ActionId::ESignIn, Recipe::Login},
    {ActionId::ECancelSignIn, Recipe::Login},
    // The login window's QML binds it.
    {ActionId::EEditServerAddress, Recipe::Unbound},
    {ActionId::ECut, Recipe::EditRow},
    {ActionId::ECopy, Recipe::EditRow},
    {ActionId::EPaste, Recipe::EditRow},
    {ActionId::ESelectAll, Recipe::EditRow},
    {ActionId::ENewContact, Recipe::MenuHandlerSignal},
    {ActionId::ENewGroup, Recipe::MenuHandlerSignal},
    {ActionId::ENewChat, Recipe::MenuHandlerSignal},
    {ActionId::EChangeProfilePhoto, Recipe::MenuHandlerSignal},
    {ActionId::EClearProfilePhoto, Recipe::MenuHandlerSignal},
    {ActionId::EDeleteContacts, Recipe::MenuHandlerSignal},
    {ActionId::ESearchContacts, Recipe::ShowView},
    {ActionId::EOpenContacts, Recipe::ShowView},
    {ActionId::EOpenEnterpriseDirectory, Recipe::ShowView},
    {ActionId::EShowChats, Recipe::ShowView},
    {ActionId::EShowCalls, Recipe::ShowView},
    {ActionId::EShowVoiceMails, Recipe::ShowView},
    {ActionId::EShowDialpad, Recipe::ShowView},
    {ActionId::EShowWebLinks1, Recipe::ShowView},
    {ActionId::EShowWebLinks2, Recipe::ShowView},
    {ActionId::EShowWebLinks3, Recipe::ShowView},
    {ActionId::EShowWebLinks4, Recipe::ShowView},
    {ActionId::EShowPlexa, Recipe::ShowView},
    {ActionId::EMarkChatAsViewed, Recipe::MarkAsViewed},
    {ActionId::EMarkCallAsViewed, Recipe::MarkAsViewed},
    {ActionId::EMarkVoiceMailAsViewed, Recipe::MarkAsViewed},
    {ActionId::EMarkAllHistoryAsViewed, Recipe::MarkAsViewed},
    {ActionId::EShowMainWindow, Recipe::MainWindowView},
    {ActionId::EOwnProfile, Recipe::MainWindowView},
    {ActionId::EEmoji, Recipe::MainWindowView},
    {ActionId::EMinimize, Recipe::WindowRow},
    {ActionId::EZoom, Recipe::WindowRow},
    {ActionId::EShowLMCommsWindow, Recipe::WindowRow},
    {ActionId::EClose, Recipe::WindowRow},
    {ActionId::ECloseTab, Recipe::WindowRow},
    {ActionId::ESelectNextTab, Recipe::WindowRow},
    {ActionId::ESelectPreviousTab, Recipe::WindowRow},
    {ActionId::EAlwaysOnTop, Recipe::WindowRow},
    {ActionId::EMuteMicrophone, Recipe::MuteMicrophone},
    {ActionId::EVolumeUp, Recipe::Volume},
    {ActionId::EVolumeDown, Recipe::Volume},
    {ActionId::EOpenMyRoom, Recipe::MyRoom},
    {ActionId::ETeamTelephony, Recipe::TeamTelephony},
    {ActionId::ECheckForUpdates, Recipe::CheckForUpdates},
};

// The three flags are positional: required, queued, needsChatSession. ENewContact with true,
// false, true insists on a menu handler, is not queued and depends on the chat sub-session.
// EDeleteContacts is the one queued row.
const MenuRecipeTable::MenuHandlerRow s_MenuHandlerRows[] = {
    {ActionId::ENewContact, &MenuHandler::newContactTriggered, true, false, true},
    {ActionId::ENewGroup, &MenuHandler::addGroupTriggered, true, false, true},
    {ActionId::ENewChat, &MenuHandler::newChatTriggered, true, false, false},
    {ActionId::EChangeProfilePhoto, &MenuHandler::changeAvatarTriggered, false, false, false},
    {ActionId::EClearProfilePhoto, &MenuHandler::clearAvatarTriggered, false, false, false},
    {ActionId::EDeleteContacts, &MenuHandler::removeContactsTriggered, false, true, false},
};

// Values of "timelineFilterType" that the call history reads from its sender.
const int KCallsFilter = 1;
// EShowCalls and EShowVoiceMails use the same showCallHistory slot, so this number is what tells
// the two rows apart. It must differ from 0, which stands for no filter.
const int KVoiceMailsFilter = 2;

// The four web-link ids have the recipe ShowView but no row here, so showViewRow() returns null
// for them and webLinkIndex() covers them instead.
const MenuRecipeTable::ShowViewRow s_ShowViewRows[] = {
    {ActionId::ESearchContacts, &QML::MainWindow::setSearchFieldFocused, 0},
    {ActionId::EOpenContacts, &QML::MainWindow::showContactList, 0},
    {ActionId::EOpenEnterpriseDirectory, &QML::MainWindow::showEnterpriseDirectory, 0},
    {ActionId::EShowChats, &QML::MainWindow::showChatHistory, 0},
    {ActionId::EShowCalls, &QML::MainWindow::showCallHistory, KCallsFilter},
    {ActionId::EShowVoiceMails, &QML::MainWindow::showCallHistory, KVoiceMailsFilter},
    {ActionId::EShowDialpad, &QML::MainWindow::showDialpad, 0},
    {ActionId::EShowPlexa, &QML::MainWindow::showPlexa, 0},
};

// Rows that raise the main window and show one of its web-link views, in
// the order of the views.
const ActionId::Value s_WebLinkRows[] = {ActionId::EShowWebLinks1, ActionId::EShowWebLinks2,
                                         ActionId::EShowWebLinks3, ActionId::EShowWebLinks4};

// The slots share one signature, so the compiler accepts a slot placed under the wrong id.
const MenuRecipeTable::MarkAsViewedRow s_MarkAsViewedRows[] = {
    {ActionId::EMarkChatAsViewed, &Kelvo::Models::Timeline::clearMissedChatItems},
    {ActionId::EMarkCallAsViewed, &Kelvo::Models::Timeline::clearMissedCalls},
    {ActionId::EMarkVoiceMailAsViewed, &Kelvo::Models::Timeline::clearUnreadVoiceMails},
    {ActionId::EMarkAllHistoryAsViewed, &Kelvo::Models::Timeline::clearMissedHistory},
};

// The first row points at a member of QML::Window. It fits the MainWindow pointer type because a
// base-class member pointer converts implicitly to the derived class.
const MenuRecipeTable::MainWindowViewRow s_MainWindowViewRows[] = {
    {ActionId::EShowMainWindow, &QML::Window::showAndActivate},
    {ActionId::EOwnProfile, &QML::MainWindow::showOwnContactCard},
    {ActionId::EEmoji, &QML::MainWindow::showEmojiPicker},
};

// The signal, slot and getter of a row must belong to the same operation. Mixing the members of
// cut and copy would still compile, and the row would then follow the state of the other one.
const MenuRecipeTable::EditRow s_EditRows[] = {
    {ActionId::ECut, &TextFieldActionsHandler::cutEnabled, &TextFieldActionsHandler::cut,
     &TextFieldActionsHandler::isCutEnabled},
    {ActionId::ECopy, &TextFieldActionsHandler::copyEnabled, &TextFieldActionsHandler::copy,
     &TextFieldActionsHandler::isCopyEnabled},
    {ActionId::EPaste, &TextFieldActionsHandler::pasteEnabled, &TextFieldActionsHandler::paste,
     &TextFieldActionsHandler::isPasteEnabled},
    {ActionId::ESelectAll, &TextFieldActionsHandler::selectAllEnabled,
     &TextFieldActionsHandler::selectAll, &TextFieldActionsHandler::isSelectAllEnabled},
};

// Takes the array by reference so that N is deduced and a table can grow without a separate count.
// The result points into a table with static lifetime, so callers can keep it and must not delete
// it.
template<typename Row, size_t N>
const Row *findRow(const Row (&rows)[N], ActionId::Value id)
{
    // The first match wins, so a second row with the same id would have no effect.
    for (const Row &row : rows)
        if (row.id == id)
            return &row;
    return nullptr;
}

} // namespace

MenuRecipeTable::Recipe MenuRecipeTable::recipeOf(MenuBar::ActionId::Value id)
{
    const RecipeRow *row = findRow(s_RecipeOfId, id);
    // EQuit is listed and gives Quit; EStartShare is not listed and gives Communication.
    return row ? row->recipe : Recipe::Communication;
}

const MenuRecipeTable::MenuHandlerRow *MenuRecipeTable::menuHandlerRow(MenuBar::ActionId::Value id)
{
    return findRow(s_MenuHandlerRows, id);
}

// Null does not prove that the id is wrong: EShowWebLinks1 gets null here and 0 from
// webLinkIndex().
const MenuRecipeTable::ShowViewRow *MenuRecipeTable::showViewRow(MenuBar::ActionId::Value id)
{
    return findRow(s_ShowViewRows, id);
}

const MenuRecipeTable::MarkAsViewedRow *
MenuRecipeTable::markAsViewedRow(MenuBar::ActionId::Value id)
{
    return findRow(s_MarkAsViewedRows, id);
}

const MenuRecipeTable::MainWindowViewRow *
MenuRecipeTable::mainWindowViewRow(MenuBar::ActionId::Value id)
{
    return findRow(s_MainWindowViewRows, id);
}

const MenuRecipeTable::EditRow *MenuRecipeTable::editRow(MenuBar::ActionId::Value id)
{
    return findRow(s_EditRows, id);
}

int MenuRecipeTable::webLinkIndex(MenuBar::ActionId::Value id)
{
    const auto found = std::find(std::begin(s_WebLinkRows), std::end(s_WebLinkRows), id);
    // The index is zero-based, so EShowWebLinks3 gives 2. Reordering the array changes which view
    // each row opens.
    return found == std::end(s_WebLinkRows) ? -1 : int(found - std::begin(s_WebLinkRows));
}

// Takes the provider's action ids, a different enumeration from the menu-bar ids. For menu-handler
// rows the same need is stored in MenuHandlerRow::needsChatSession.
bool MenuRecipeTable::needsChatSession(Providers::MenuActionId::Value id)
{
    return id == Providers::MenuActionId::ActionNewMyRoomInvitation
        || id == Providers::MenuActionId::ActionCopyGuestInvitation
        || id == Providers::MenuActionId::ActionEmailGuestInvitation
        || id == Providers::MenuActionId::ActionResetGuestLink;
}

// Hands the condition back so that the caller can test and log in one expression. It does not stop
// anything itself: the caller has to leave the recipe on false.
bool MenuRecipeTable::require(bool present, const char *text)
{
    if (!present)
        LOG_ERROR << text << " "
                  << "failed. break with failed assertion";
    return present;
}

// Differs from require() only in the wording of the log line, and the caller has to return on
// false here too.
bool MenuRecipeTable::check(bool present, const char *text)
{
    if (!present)
        LOG_ERROR << text << " failed. Returning from failed assertion";
    return present;
}

void MenuRecipeTable::logInvalidId(MenuBar::ActionId::Value id)
{
    // Logged before the check, so the id's name is on record whatever the check then does.
    LOG_ERROR << "invalid id: " << MenuBar::enumToString(id);
    CHECK(false);
}

} // namespace Utils
