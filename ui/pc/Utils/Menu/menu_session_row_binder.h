#pragma once

namespace Utils {

class MenuActionStore;

namespace Menu {
class MenuItem;
}

// Binds the menu-bar rows that act on the signed-in session: the
// microphone, the audio volume, the user's room, team telephony and checking
// for updates, each with the session state that enables it.
class MenuSessionRowBinder
{
public:
    explicit MenuSessionRowBinder(MenuActionStore &store);

    // Checkable; enabled while a call is in progress, checked while its
    // microphone is muted, wherever the mute was changed.
    void connectMuteMicrophone(Menu::MenuItem *menuItem);
    // Volume up or down on the call controller's audio output; false when
    // there is no audio output to bind to.
    bool connectVolume(Menu::MenuItem *menuItem, bool up);
    // The own room, else the external platform's room; its enabled state
    // comes from the window's QML.
    void connectMyRoom(Menu::MenuItem *menuItem);
    // The busy-lamp-field holder is the one voter: ready or not once it has
    // a controller, and after every change of its availability.
    void connectTeamTelephony(Menu::MenuItem *menuItem);
    // Visible by configuration and the install rule, enabled while no call
    // and no share runs; the store is the voter of both and renews them from
    // the state on every change.
    void connectCheckForUpdates(Menu::MenuItem *menuItem);
    // The store's check-for-updates votes from the state now.
    void renewCheckForUpdatesVotes();

private:
    bool isCheckForUpdatesVisible() const;
    bool isCheckForUpdatesEnabled() const;

    MenuActionStore &m_Store;
};

} // namespace Utils
