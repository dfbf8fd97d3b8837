/*
 * Builds the settings items of one page, one section at a time, and answers the items' questions
 * about their texts. populateSection picks the items by section type; each item gets this object
 * as its provider and a text id, and getDescriptionText later turns that id into a translated
 * string. The two logging switches also drive signals of this class, so a listener can follow them
 * without knowing the items. No item here has an editable text, a value list or an error text, so
 * those overrides only report the id and return an empty result.
 */
#include "advanced_page_handler.h"

#include "Utils/Core/checked_connect.h"
#include "Utils/Settings/PageContentProviders/proxy_selection_item.h"
#include "Utils/Settings/settings_enum_text.h"
#include "Utils/Settings/settings_item.h"
#include "Utils/Settings/settings_section.h"

#include <kelvo/setting/settings.h>
#include <quor/checks.h>

using Kelvo::Setting::SettingKey;

namespace Utils {
namespace Settings {

AdvancedPageHandler::AdvancedPageHandler(QObject *parent)
    : PageContentProvider(parent)
{ }

void AdvancedPageHandler::populateSection(SettingsSection *section, const SettingsConfig &config,
                                          QObject *itemParent)
{
    CHECK_RETURN(section);
    switch (section->getType()) {
    case SettingsSectionType::Troubleshoot:
        populateTroubleshootSettings(section, config, itemParent);
        return;
    case SettingsSectionType::Proxy:
        section->addItem(
            new ProxySelectionItem(this, SettingsItemTextId::ProxyRestartText, itemParent));
        return;
    case SettingsSectionType::Credentials:
        LOG_WARNING << "The section " << enumText<SettingsSectionType>(section->getType())
                    << " has no items yet";
        return;
    // Listed with nothing to add so that this known type does not end in the CHECK below.
    case SettingsSectionType::Cookies:
        return;
    default:
        // Reached by a section type without a case above, so a new section on this page needs its
        // own case.
        CHECK(false);
        return;
    }
}

QString AdvancedPageHandler::getDescriptionText(const SettingsItem &item, bool quiet) const
{
    switch (item.getTextId()) {
    // An item without a text id is legitimate here and gets an empty description without an
    // assertion.
    case SettingsItemTextId::None:
        return QString();
    case SettingsItemTextId::EnableBasicLogging:
        return tr("Basic Logging");
    case SettingsItemTextId::EnableAdvancedLogging:
        return tr("Detailed Logging");
    case SettingsItemTextId::ProxyRestartText:
        return tr("Restart this application for changes to take effect.");
    default:
        textIdAssertion(quiet, Q_FUNC_INFO, item.getTextId());
        return QString();
    }
}

QString AdvancedPageHandler::getErrorText(const SettingsItem &item, bool quiet) const
{
    textIdAssertion(quiet, Q_FUNC_INFO, item.getTextId());
    return QString();
}

QString AdvancedPageHandler::getText(const SettingsItem &item, bool quiet) const
{
    textIdAssertion(quiet, Q_FUNC_INFO, item.getTextId());
    return QString();
}

bool AdvancedPageHandler::setText(const SettingsItem &item, const QString &text)
{
    // The override has no quiet parameter, so the id is reported with quiet as false, and false
    // tells the caller that nothing was stored.
    Q_UNUSED(text)
    textIdAssertion(false, Q_FUNC_INFO, item.getTextId());
    return false;
}

QStringList AdvancedPageHandler::getValues(const SettingsItem &item, bool quiet) const
{
    textIdAssertion(quiet, Q_FUNC_INFO, item.getTextId());
    return QStringList();
}

// Detailed logging needs basic logging: it is enabled with it and goes off with it.
void AdvancedPageHandler::populateTroubleshootSettings(SettingsSection *section,
                                                       const SettingsConfig &config,
                                                       QObject *itemParent)
{
    const Kelvo::Setting::Settings settings;
    auto *basic = new SettingsItem(SettingsItemType::SwitchWithColumn, this,
                                   SettingsItemTextId::EnableBasicLogging, itemParent);
    bindSwitch(basic, SettingKey::BasicLogging, settings.value(SettingKey::BasicLogging).toBool(),
               config.session);
    // Signal to signal: the item's change is passed on as this object's own signal. The connection
    // is made after bindSwitch, so a change raised during binding would not be passed on.
    CONNECT(basic, &SettingsItem::onChanged, this, &AdvancedPageHandler::enableBasicLogging);
    section->addItem(basic);

    auto *detailed = new SettingsItem(SettingsItemType::SwitchWithColumn, this,
                                      SettingsItemTextId::EnableAdvancedLogging, itemParent);
    bindSwitch(detailed, SettingKey::AdvancedLogging,
               settings.value(SettingKey::AdvancedLogging).toBool(), config.session);
    // Needs both items to exist, with the leading switch first and the dependent one second;
    // swapping them would make basic logging depend on detailed logging.
    followSwitch(basic, detailed);
    CONNECT(detailed, &SettingsItem::onChanged, this, &AdvancedPageHandler::enableAdvancedLogging);
    section->addItem(detailed);
    LOG_WARNING << "The log folder and log deletion buttons are not offered yet";
}

} // namespace Settings
} // namespace Utils
