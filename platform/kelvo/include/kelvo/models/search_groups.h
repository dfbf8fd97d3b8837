#pragma once

#include "kelvo/kelvo_export.h"
#include "kelvo/utils/shared_pointer.h"

#include <QtCore/QAbstractItemModel>
#include <QtCore/QPointer>
#include <QtCore/QVector>

namespace Kelvo {
namespace Configuration {
class Config;
}
namespace Contacts {
class IGroup;
}

namespace Models {

// Search results grouped by where they come from: each group (top level)
// shows the rows of one flat model of contacts (children), with the roles of
// Groups. A removed group keeps its model and can be added back.
class KELVO_EXPORT SearchGroups : public QAbstractItemModel
{
    Q_OBJECT
    Q_PROPERTY(int count READ groupCount NOTIFY countChanged)
public:
    explicit SearchGroups(Configuration::Config *config, QObject *parent = nullptr);
    ~SearchGroups() override;

    QModelIndex index(int row, int column,
                      const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Adds a group showing model (not owned); the returned group names it.
    Utils::SharedPointer<Contacts::IGroup> addSearchModel(QAbstractItemModel *model);
    // Adds the given group (a Contacts::GroupImpl takes its place by its
    // ordering; other groups count as ordering 0) showing model.
    void addSearchModel(QAbstractItemModel *model,
                        const Utils::SharedPointer<Contacts::IGroup> &group);
    // Shows a group given to addSearchModel again, at its place.
    void addGroup(const Utils::SharedPointer<Contacts::IGroup> &group);
    void removeGroup(const Utils::SharedPointer<Contacts::IGroup> &group);
    bool hasGroup(const Utils::SharedPointer<Contacts::IGroup> &group) const;
    int groupCount() const { return m_Shown.size(); }

signals:
    void countChanged();

private:
    struct Entry
    {
        Utils::SharedPointer<Contacts::IGroup> group;
        QPointer<QAbstractItemModel> model;
    };

    int shownRow(const Contacts::IGroup *group) const;
    int shownRowOfModel(const QAbstractItemModel *model) const;
    const Entry *entryOf(const Utils::SharedPointer<Contacts::IGroup> &group) const;
    void watch(const Entry &entry);
    void onGroupChanged();
    void onRowsChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight);
    void resetShown(const QVector<Entry> &shown);

    // Every group made here, shown or not.
    QVector<Entry> m_Entries;
    QVector<Entry> m_Shown;
    int m_NextType = 1;
};

} // namespace Models
} // namespace Kelvo
