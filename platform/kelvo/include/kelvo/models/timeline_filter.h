#pragma once

#include "kelvo/kelvo_export.h"

#include <QtCore/QSortFilterProxyModel>

namespace Kelvo {
namespace Models {

// The history narrowed to one kind of entry. It reads each source row's
// "entryType" role (a TimelineEntry::EntryType); a source without that role
// passes every row. A view asking for more rows gets at least a screenful
// more when the source has them: pages of the source holding none of the
// kind shown are followed by the next.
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
    void setSourceModel(QAbstractItemModel *source) override;
    void fetchMore(const QModelIndex &parent) override;

signals:
    void typeChanged();

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;

private:
    int entryTypeRole() const;
    // The source's rows arrived: asks for more while fewer are shown than wanted.
    void onSourceRowsInserted();

    Type m_Type = Chat;
    // The rows the view last asked for.
    int m_Wanted = 0;
};

} // namespace Models
} // namespace Kelvo
