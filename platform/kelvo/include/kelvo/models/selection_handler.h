#pragma once

#include "kelvo/kelvo_export.h"

#include <QtCore/QAbstractListModel>
#include <QtCore/QItemSelectionModel>
#include <QtCore/QPointer>
#include <QtCore/QVector>

namespace Kelvo {
namespace Models {

// A list for QML over a list or a tree of groups: each group row followed
// by its rows while the group is open. Rows keep the roles of the source and
// add "itemType" (the source row's own, else groups GroupItem and the others
// the handler's item type) and
// "selected" (from the selection model given to the handler, which selects
// rows of this list). The source can be switched at any time. A view asking
// for more rows asks the source, except while this list announces that its
// rows were made again (Qt's delegate model asks for more at every reset,
// whether its view shows or needs them or not); rows appended to a source are
// appended here (a view keeps its place), every other change makes the rows
// again.
class KELVO_EXPORT SelectionHandler : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)
    Q_PROPERTY(int itemType READ itemType CONSTANT)
public:
    enum Role { SelectedRole = 328 };
    Q_ENUM(Role)

    // itemType: a Groups::ItemType.
    explicit SelectionHandler(int itemType, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;
    bool canFetchMore(const QModelIndex &parent) const override;
    void fetchMore(const QModelIndex &parent) override;

    void setSourceModel(QAbstractItemModel *model);
    QAbstractItemModel *sourceModel() const { return m_Source; }
    void setSelectionModel(QItemSelectionModel *selection);
    QItemSelectionModel *selectionModel() const { return m_Selection; }
    int itemType() const { return m_ItemType; }
    // The source row a row of this list shows; invalid for a row out of range.
    QModelIndex mapToSource(int row) const;
    Q_INVOKABLE QObject *objectAt(int row, int role) const;

signals:
    void countChanged();

private:
    void rebuild();
    void onSourceRowsInserted(const QModelIndex &parent, int first, int last);
    void onSourceRowsRemoved(const QModelIndex &parent, int first, int last);
    void changeChildren(int group, int first, int count);
    static bool isOpen(const QModelIndex &top);
    int rowOf(const QModelIndex &parent, int row) const;
    int itemTypeOf(const QModelIndex &source) const;
    void onSourceDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight);
    void onSelectionChanged(const QItemSelection &selected, const QItemSelection &deselected);

    const int m_ItemType;
    QPointer<QAbstractItemModel> m_Source;
    QPointer<QItemSelectionModel> m_Selection;
    // What each row shows: a top row of the source, or a child of one. Plain
    // numbers kept in step with the source, not persistent indexes: with
    // tens of thousands of rows every change of the source would move each
    // of those.
    struct Row
    {
        int top;
        int child; // -1: the top row itself
    };
    QVector<Row> m_Rows;
    // The row of this list showing each top row of the source.
    QVector<int> m_TopAt;
    QVector<QMetaObject::Connection> m_SourceConnections;
    // The end of a reset is being announced.
    bool m_Resetting = false;
};

} // namespace Models
} // namespace Kelvo
