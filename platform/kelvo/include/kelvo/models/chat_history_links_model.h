#pragma once

#include "kelvo/controllers/history_link_items.h"
#include "kelvo/kelvo_export.h"

#include <QtCore/QAbstractListModel>
#include <QtCore/QPointer>
#include <QtCore/QVector>

namespace Kelvo {
namespace Databases {
class Comms;
}

namespace Models {

// The ages of history a conversation offers to load ("Yesterday" … "All"),
// only those the account's message retention keeps.
class KELVO_EXPORT ChatHistoryLinksModel : public QAbstractListModel
{
    Q_OBJECT
public:
    enum Role { HistoryLinkRole = Qt::UserRole + 1 };

    // retentionDays: how long the server keeps messages; 0 or less keeps them all.
    ChatHistoryLinksModel(int messageContextId, int ftContextId, bool withTransfers,
                          Databases::Comms *store, int retentionDays, bool withAll,
                          QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    void setMessageContextId(int id) { m_MessageContextId = id; }
    int getMessageContextId() const { return m_MessageContextId; }
    // Lists the ages again (the retention may have changed).
    Q_INVOKABLE void initializeLinks();

    // The days an age reaches back; 0 for all of the history.
    static int daysOf(Kelvo::Controllers::HistoryLinkItems::HistoryLink age);
    static QString textOf(Kelvo::Controllers::HistoryLinkItems::HistoryLink age);

private:
    int m_MessageContextId;
    const int m_FtContextId;
    const bool m_WithTransfers;
    QPointer<Databases::Comms> m_Store;
    const int m_RetentionDays;
    const bool m_WithAll;
    QVector<Kelvo::Controllers::HistoryLinkItems::HistoryLink> m_Links;
};

} // namespace Models
} // namespace Kelvo
