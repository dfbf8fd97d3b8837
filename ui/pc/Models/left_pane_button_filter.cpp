/*
 * Lets each source row through except the Plexa button, which has to pass two switches: one in the
 * configuration and one in the settings.
 */
#include "left_pane_button_filter.h"

#include "left_pane_buttons_model.h"

#include <kelvo/configuration/config.h>
#include <kelvo/setting/settings.h>

namespace Models {

LeftPaneButtonFilter::LeftPaneButtonFilter(const Kelvo::Configuration::Config *config,
                                           QObject *parent)
    : QSortFilterProxyModel(parent)
    , m_Config(config)
    , m_Settings(new Kelvo::Setting::Settings(Kelvo::Setting::SettingKey::ApplicationType,
                                              QString(), this))
{
    // Rows are tested again when the source model changes.
    setDynamicSortFilter(true);
}

bool LeftPaneButtonFilter::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    const QModelIndex index = sourceModel()->index(sourceRow, 0, sourceParent);
    const int type = index.data(LeftPaneButtonsModel::ButtonTypeRole).toInt();
    if (type != LeftPaneButtonsModel::PlexaButton)
        return true;
    // Without a configuration the button is hidden. A setting that was never stored counts as on,
    // so then the configuration alone decides.
    return m_Config && m_Config->value(Kelvo::Configuration::ConfigItem::Plexa).toBool()
        && m_Settings->value(Kelvo::Setting::SettingKey::PlexaShown, true).toBool();
}

} // namespace Models
