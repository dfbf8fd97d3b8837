/*
 * Carries a settings destination through the preferences menu action. open writes page, section
 * and item onto the action as dynamic properties and triggers it; activateAskedPage takes them off
 * the origin object and passes them to the settings model. Only the property names tie the two
 * halves together, so they must be spelled alike in both.
 */
#include "application_preferences.h"

#include "Providers/menu_action_provider.h"
#include "Utils/Settings/settings_item_text_id.h"
#include "Utils/Settings/settings_model.h"
#include "Utils/Settings/settings_page.h"
#include "Utils/Settings/settings_page_type.h"
#include "Utils/Settings/settings_section_type.h"

#include <kelvo/setting/settings.h>

#include <QtCore/QMetaEnum>
#include <QtWidgets/QAction>

using Providers::MenuActionId;

namespace {

// Takes the dynamic property off the sender; a key of the holder's enumeration
// "Value" replaces value, anything else is ignored.
void takeSettingsProperty(QObject *sender, const char *name, const QMetaObject &holder, int *value)
{
    const QVariant property = sender->property(name);
    // Setting an invalid QVariant removes a dynamic property. Without this, a later plain trigger
    // of the action would open the same page again.
    sender->setProperty(name, QVariant());
    bool isInt = false;
    const int candidate = property.toInt(&isInt);
    const QMetaEnum enumeration = holder.enumerator(holder.indexOfEnumerator("Value"));
    // A missing property gives an invalid QVariant, which toInt turns into 0 with isInt false;
    // without that test, 0 could pass for a real key.
    if (isInt && enumeration.valueToKey(candidate))
        *value = candidate;
}

} // namespace

ApplicationPreferences::ApplicationPreferences(Providers::MenuActionProvider *menuActions)
    : m_MenuActions(menuActions)
{ }

void ApplicationPreferences::open(int page, int section, int item) const
{
    QAction *preferences = m_MenuActions->getAction(MenuActionId::ActionPreferences);
    if (!preferences)
        return;
    preferences->setProperty("SettingsPageTypeProperty", page);
    preferences->setProperty("SettingsSectionTypeProperty", section);
    preferences->setProperty("SettingsItemTextIdProperty", item);
    // The properties must be in place before this, since the slots connected to the action may
    // read them during the call.
    preferences->activate(QAction::Trigger);
}

void ApplicationPreferences::activateAskedPage(Utils::Settings::SettingsModel *settings,
                                               QObject *origin)
{
    using namespace Utils::Settings;
    const SettingsPage *active = settings ? settings->getActivePage() : nullptr;
    // The fallback if origin names no valid page: the active page's type, else Media for the
    // live-meeting variant and General for the others.
    int page = active                                      ? active->getType()
        : Kelvo::Setting::Settings::isLiveMeetingVariant() ? SettingsPageType::Media
                                                           : SettingsPageType::General;
    int section = -1;
    int item = -1;
    if (origin) {
        takeSettingsProperty(origin, "SettingsPageTypeProperty", SettingsPageType::staticMetaObject,
                             &page);
        takeSettingsProperty(origin, "SettingsSectionTypeProperty",
                             SettingsSectionType::staticMetaObject, &section);
        takeSettingsProperty(origin, "SettingsItemTextIdProperty",
                             SettingsItemTextId::staticMetaObject, &item);
    }
    if (settings)
        settings->activatePage(page, section, item);
}
