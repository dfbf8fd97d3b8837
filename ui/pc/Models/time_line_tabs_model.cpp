/*
 * Builds a list of one or two history tabs in the constructor, or none without a configuration,
 * and serves it to views by role. The rows stay the same afterwards, so no insertions or removals
 * are announced. A colour change of the style leads to layoutChanged, on which views read the icon
 * paths again. The current filter type is stored apart from the rows.
 */
#include "time_line_tabs_model.h"

#include "Providers/branded_image_provider.h"
#include "Utils/Core/checked_connect.h"
#include "libqml/utils/style.h"

#include <kelvo/configuration/config.h>

#include <algorithm>

using Kelvo::Configuration::ConfigItem;

namespace Models {

namespace { } // namespace

TimeLineTabsModel::TimeLineTabsModel(const Kelvo::Configuration::Config *config, QObject *parent)
    : QAbstractListModel(parent)
{
    if (config)
        buildTabs(*config);
    CONNECT(QML::Style::instance(), &QML::Style::colorsChanged, this,
            &TimeLineTabsModel::updateIconColors);
}

// A position of 0 means "not configured": calls come first and voice mail second.
void TimeLineTabsModel::buildTabs(const Kelvo::Configuration::Config &config)
{
    int callsPosition = config.value(ConfigItem::CallsTabPosition).toInt();
    int defaultVoiceMailPosition = 1;
    // With both positions 0, calls get 1 and voice mail 2. With calls at 2 and voice mail at 0,
    // voice mail takes 1 and comes first.
    if (callsPosition == 0) {
        callsPosition = 1;
        defaultVoiceMailPosition = 2;
    }
    m_Tabs.append({CallsTab, callsPosition, QStringLiteral("calls")});
    if (config.value(ConfigItem::VisualVoiceMail).toBool()) {
        const int position = config.value(ConfigItem::VoiceMailTabPosition).toInt();
        m_Tabs.append({VoiceMailTab, position == 0 ? defaultVoiceMailPosition : position,
                       QStringLiteral("voicemail")});
    }
    // Stable: with equal positions the calls tab stays first.
    std::stable_sort(m_Tabs.begin(), m_Tabs.end(),
                     [](const Tab &a, const Tab &b) { return a.position < b.position; });
}

int TimeLineTabsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_Tabs.size();
}

QVariant TimeLineTabsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= m_Tabs.size())
        return QVariant();
    const Tab &tab = m_Tabs.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        // The display role carries the address of the tab's icon, not a text; the text comes from
        // getToolTip.
        return iconPath(tab.type);
    case FilterTypeRole:
        return tab.type;
    case PositionRole:
        return tab.position;
    default:
        return QVariant();
    }
}

QHash<int, QByteArray> TimeLineTabsModel::roleNames() const
{
    QHash<int, QByteArray> names = QAbstractListModel::roleNames();
    names.insert(FilterTypeRole, "filterType");
    return names;
}

QString TimeLineTabsModel::getToolTip(int row) const
{
    // A row out of range gets the tool tip of the first tab, through the fallback in
    // getTypeForRow; with no tabs at all it is that of the calls tab.
    switch (getTypeForRow(row)) {
    case CallsTab:
        return tr("Calls");
    case VoiceMailTab:
        return tr("VoiceMail");
    default:
        return QString();
    }
}

int TimeLineTabsModel::getTypeForRow(int row) const
{
    if (row >= 0 && row < m_Tabs.size())
        return m_Tabs.at(row).type;
    return m_Tabs.isEmpty() ? int(CallsTab) : m_Tabs.first().type;
}

int TimeLineTabsModel::getCurrentFilterType() const
{
    return m_CurrentFilterType;
}

void TimeLineTabsModel::setCurrentFilterType(int filterType)
{
    m_CurrentFilterType = filterType;
}

void TimeLineTabsModel::updateIconColors()
{
    // The order of the rows has not changed, so persistent indexes remain correct without an
    // update.
    emit layoutChanged();
}

QString TimeLineTabsModel::iconPath(int type)
{
    // Asked for on every call and not stored, because the number inside the prefix changes with
    // the colours.
    const QString prefix = Providers::BrandedImageProvider::instance()->pathPrefix();
    switch (type) {
    case CallsTab:
        return prefix + QStringLiteral("windows/MainWindow/History/timeline_call_tab");
    case VoiceMailTab:
        return prefix + QStringLiteral("windows/MainWindow/History/timeline_vm_tab");
    default:
        return QString();
    }
}

} // namespace Models
