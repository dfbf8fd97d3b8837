#pragma once

#include <QtCore/QPointer>
#include <QtCore/QSortFilterProxyModel>

namespace Kelvo {
namespace Configuration {
class Config;
}
namespace Setting {
class Settings;
}
} // namespace Kelvo

namespace Models {

// The left-pane buttons as the pane shows them: sorted by position, without
// the web-portal button while the server or the user's switch turns the
// portal off.
class LeftPaneButtonFilter : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    LeftPaneButtonFilter(const Kelvo::Configuration::Config *config, QObject *parent);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;

private:
    QPointer<const Kelvo::Configuration::Config> m_Config;
    Kelvo::Setting::Settings *m_Settings;
};

} // namespace Models
