#pragma once

#include "kelvo/controllers/history_link_items.h"
#include "kelvo/kelvo_export.h"

#include <QtCore/QAbstractListModel>
#include <QtCore/QVector>

namespace Kelvo {
namespace Data {
class FTAdapter;
}

namespace Models {

// The file transfers of one chat conversation. The server here carries no
// files, so the model stays empty; a send is refused by the controller.
class KELVO_EXPORT FTModel : public QAbstractListModel
{
    Q_OBJECT
public:
    enum Role { TransferRole = 338 };
    Q_ENUM(Role)

    explicit FTModel(const QString &conversationId, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    QString getConversationId() const { return m_ConversationId; }
    int getUnreadFTCount() const { return 0; }
    // Null when no transfer has this id.
    Data::FTAdapter *getFt(const QString &id) const;
    Data::FTAdapter *getLastFt() const;
    void deleteHistory();
    void loadTransfersFrom(Kelvo::Controllers::HistoryLinkItems::HistoryLink age);
    void setFTUnread(bool unread);

signals:
    void newFTAdded(Kelvo::Data::FTAdapter *ft);
    void unreadFTCountChanged();

private:
    const QString m_ConversationId;
    QVector<Data::FTAdapter *> m_Transfers;
};

} // namespace Models
} // namespace Kelvo
