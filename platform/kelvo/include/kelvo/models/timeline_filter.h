#pragma once

#include "kelvo/kelvo_export.h"

#include <QtCore/QSortFilterProxyModel>

namespace Kelvo {
namespace Models {

// The history narrowed to one kind of entry. It reads each source row's
// "entryType" role (a TimelineEntry::EntryType); a source without that role
// passes every row.
class KELVO_EXPORT TimelineFilter : public QSortFilterProxyModel
{
    Q_OBJECT
    Q_PROPERTY(Kelvo::Models::TimelineFilter::Type type READ type NOTIFY typeChanged)
public:
    enum Type { Chat = 0, Call = 1, VoiceMail = 2 };
    Q_ENUM(Type)

    explicit TimelineFilter(QObject *parent = nullptr);

    Type type() const { return m_Type; }
    void resetFilter(Type type);

signals:
    void typeChanged();

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;

private:
    int entryTypeRole() const;

    Type m_Type = Chat;
};

} // namespace Models
} // namespace Kelvo
