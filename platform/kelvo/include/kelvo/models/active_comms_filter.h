#pragma once

#include "kelvo/kelvo_export.h"

#include <QtCore/QSortFilterProxyModel>

namespace Kelvo {
namespace Models {

// The active communications of one list: the meetings (meetings set) or
// every other session.
class KELVO_EXPORT ActiveCommsFilter : public QSortFilterProxyModel
{
    Q_OBJECT
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)
    Q_PROPERTY(QObject *activeCallCommsSession READ activeCallCommsSession NOTIFY countChanged)
public:
    // showOwnMeetings: the client shows meetings of its own (not the UCaaS variant).
    ActiveCommsFilter(bool showOwnMeetings, bool meetings, QObject *parent = nullptr);

    // The listed session with a call in progress; null when there is none.
    QObject *activeCallCommsSession() const;

signals:
    void countChanged();

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;

private:
    const bool m_ShowOwnMeetings;
    const bool m_Meetings;
};

} // namespace Models
} // namespace Kelvo
