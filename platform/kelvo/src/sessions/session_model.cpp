/*
 * Presents a list of sub-sessions to Qt views, one row each, with the sub-session and its two
 * address settings reachable by role name. The list is set at construction and none of these
 * methods changes it, so they emit no row signals.
 */
#include "kelvo/sessions/session_model.h"

#include "kelvo/sessions/sub_session.h"
#include "kelvo/utils/settings_value_bool.h"

namespace Kelvo {
namespace Sessions {

SessionModel::SessionModel(const QVector<SubSession *> &subSessions, QObject *parent)
    : QAbstractListModel(parent)
    , m_SubSessions(subSessions)
{ }

int SessionModel::rowCount(const QModelIndex &parent) const
{
    // A flat list has no children: only the invalid root index reports rows.
    return parent.isValid() ? 0 : m_SubSessions.size();
}

QVariant SessionModel::data(const QModelIndex &index, int role) const
{
    // Row numbers end at size - 1: with 3 sub-sessions, row 3 is refused here because at() must
    // not be called with it.
    if (!index.isValid() || index.row() >= m_SubSessions.size())
        return QVariant();
    SubSession *subSession = m_SubSessions.at(index.row());
    switch (role) {
    case SubSessionRole:
        return QVariant::fromValue<QObject *>(subSession);
    case ForceIPv4SettingRole:
        // A null setting falls through to the invalid QVariant, so a view gets no value instead of
        // a null pointer wrapped in one.
        if (QObject *setting = subSession->forceIPv4Setting())
            return QVariant::fromValue(setting);
        break;
    case ForceIPv6SettingRole:
        if (QObject *setting = subSession->forceIPv6Setting())
            return QVariant::fromValue(setting);
        break;
    default:
        break;
    }
    return QVariant();
}

QHash<int, QByteArray> SessionModel::roleNames() const
{
    return {{SubSessionRole, "subSession"},
            {ForceIPv4SettingRole, "forceIPv4Setting"},
            {ForceIPv6SettingRole, "forceIPv6Setting"}};
}

} // namespace Sessions
} // namespace Kelvo
