#pragma once

#include "kelvo/kelvo_export.h"

#include <QtCore/QHash>
#include <QtCore/QObject>
#include <QtCore/QStringList>

namespace Kelvo {
namespace Databases {

// The signed-in user's store of communications (chat messages and file
// transfers by conversation). This library keeps them on the server, so
// the store holds no messages locally; it numbers the conversations for
// history queries.
class KELVO_EXPORT Comms : public QObject
{
    Q_OBJECT
public:
    // Chat types of a conversation: with one peer, or an ad-hoc group chat.
    enum ChatType { OneToOneChat = 0, GroupChat = 4 };

    explicit Comms(QObject *parent = nullptr);

    // The number of the conversation with address (one peer), the same for
    // the same address; -1 for none.
    int getContextId(const QString &address, bool room);
    // The number of the conversation of addresses (a group: already sorted,
    // the user's own included) of type; -1 without addresses.
    int getContextId(const QStringList &addresses, ChatType type);
    // The conversation address of a number: the peer's address, or the
    // group's addresses joined by commas; empty for an unknown number.
    QString getConversation(int contextId) const;

private:
    int contextOf(const QString &conversation);

    QHash<QString, int> m_Contexts;
    QStringList m_Conversations;
};

} // namespace Databases
} // namespace Kelvo
