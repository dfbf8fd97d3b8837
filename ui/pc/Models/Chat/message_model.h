#pragma once

#include <QtCore/QAbstractListModel>

namespace Models {
namespace Chat {

// The rows of one chat conversation: messages, information lines, file
// transfers and the history-selection row.
class MessageModel : public QAbstractListModel
{
    Q_OBJECT

public:
    enum ItemType {
        TypeChatMessage = 0,
        TypeInfoMessage = 1,
        TypeFileTransfer = 2,
        TypeAttachment = 3,
        TypeHistorySelection = 4
    };
    Q_ENUM(ItemType)

    explicit MessageModel(QObject *parent);

    // No rows until a conversation's chat model is attached.
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
};

} // namespace Chat
} // namespace Models
