#pragma once

#include <QtCore/QAbstractListModel>
#include <QtCore/QVector>

namespace Kelvo {
namespace Configuration {
class Config;
}
} // namespace Kelvo

namespace Models {

// The filter tabs of the call history ("Calls" and, when the server offers
// voice mail, "VoiceMail"), built once from the server configuration and
// ordered by the configured positions. It also keeps the history's current
// filter type.
class TimeLineTabsModel : public QAbstractListModel
{
    Q_OBJECT

public:
    // The values of the history filter that QML knows as TimelineFilter.Call
    // and TimelineFilter.VoiceMail.
    enum TabType { CallsTab = 1, VoiceMailTab = 2 };
    enum Roles { FilterTypeRole = 295, PositionRole = 351 };

    // Without a configuration there are no tabs.
    TimeLineTabsModel(const Kelvo::Configuration::Config *config, QObject *parent);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    Q_INVOKABLE QString getToolTip(int row) const;
    // The type of the row; for a row out of range the type of the first tab
    // (calls when there are no tabs).
    int getTypeForRow(int row) const;

    int getCurrentFilterType() const;
    void setCurrentFilterType(int filterType);

public slots:
    // Lets views re-read the icons after a colour change.
    void updateIconColors();

private:
    struct Tab
    {
        int type;
        int position;
        QString name;
    };

    void buildTabs(const Kelvo::Configuration::Config &config);
    static QString iconPath(int type);

    QVector<Tab> m_Tabs;
    int m_CurrentFilterType = CallsTab;
};

} // namespace Models
