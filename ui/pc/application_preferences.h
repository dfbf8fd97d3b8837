#pragma once

class QObject;
namespace Providers {
class MenuActionProvider;
}
namespace Utils {
namespace Settings {
class SettingsModel;
}
} // namespace Utils

// Which settings page opens: the preferences action carries the page,
// section and item asked for as properties of its own, which the opening
// takes off again.
class ApplicationPreferences
{
public:
    explicit ApplicationPreferences(Providers::MenuActionProvider *menuActions);

    // Triggers the preferences action for page, section and item (-1: the first).
    void open(int page, int section, int item) const;
    // Makes active the page origin asks for, else the one last active, else
    // the variant's first page.
    static void activateAskedPage(Utils::Settings::SettingsModel *settings, QObject *origin);

private:
    Providers::MenuActionProvider *m_MenuActions = nullptr;
};
