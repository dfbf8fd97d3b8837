#include "settings_model.h"

#include <kelvo/api_provider/controller.h>

namespace Utils {
namespace Settings {

SettingsModel::SettingsModel(Kelvo::ApiProvider::Controller *controller, QObject *parent)
    : QAbstractListModel(parent)
    , m_Controller(controller)
{ }

int SettingsModel::rowCount(const QModelIndex &parent) const
{
    Q_UNUSED(parent)
    return 0;
}

QVariant SettingsModel::data(const QModelIndex &index, int role) const
{
    Q_UNUSED(index)
    Q_UNUSED(role)
    return QVariant();
}

} // namespace Settings
} // namespace Utils
