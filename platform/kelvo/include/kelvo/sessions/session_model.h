#pragma once

#include "kelvo/kelvo_export.h"

#include <QtCore/QAbstractListModel>
#include <QtCore/QVector>

namespace Kelvo {
namespace Sessions {

class SubSession;

// The session as QML sees it: one row per sub-session, with the roles
// "subSession", "forceIPv4Setting" and "forceIPv6Setting" (the boolean
// setting objects, or nothing for a sub-session without them).
class KELVO_EXPORT SessionModel : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(int count READ rowCount CONSTANT)
public:
    enum Role { SubSessionRole = Qt::UserRole + 1, ForceIPv4SettingRole, ForceIPv6SettingRole };

    SessionModel(const QVector<SubSession *> &subSessions, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    const QVector<SubSession *> m_SubSessions;
};

} // namespace Sessions
} // namespace Kelvo
