#pragma once

#include <QtCore/QAbstractListModel>
#include <QtCore/QPointer>

namespace Kelvo {
namespace ApiProvider {
class Controller;
}
} // namespace Kelvo

namespace Utils {
namespace Settings {

// The list of settings pages that the login, main and settings windows show.
class SettingsModel : public QAbstractListModel
{
    Q_OBJECT

public:
    SettingsModel(Kelvo::ApiProvider::Controller *controller, QObject *parent);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    QPointer<Kelvo::ApiProvider::Controller> m_Controller;
};

} // namespace Settings
} // namespace Utils
