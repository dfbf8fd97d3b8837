#pragma once

namespace QML {

// The states of the main window's "activeView" item: the view it shows.
constexpr char s_ContactsView[] = "contactsView";
constexpr char s_RoomsView[] = "roomsView";
constexpr char s_CallHistoryView[] = "callHistoryView";
constexpr char s_ChatHistoryView[] = "chatHistoryView";
constexpr char s_DialpadView[] = "dialpadView";
constexpr char s_DirectoryView[] = "directoryView";
constexpr char s_WebButtonView[] = "webButtonView";
constexpr char s_PlexaView[] = "plexaView";
constexpr char s_SettingsView[] = "settingsView";

} // namespace QML
