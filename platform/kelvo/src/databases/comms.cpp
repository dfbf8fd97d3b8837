/*
 * Gives each conversation a number and finds the conversation again from it. contextOf fills a
 * list and a map together, and the number is the position in the list, so entries must not be
 * removed or reordered. -1 stands for no conversation.
 */
#include "kelvo/databases/comms.h"

#include <quor/apache_logger.h>

namespace Kelvo {
namespace Databases {

Comms::Comms(QObject *parent)
    : QObject(parent)
{ }

// Rooms are numbered like one-to-one chats: by their address.
int Comms::getContextId(const QString &address, bool /*room*/)
{
    return address.isEmpty() ? -1 : contextOf(address);
}

int Comms::getContextId(const QStringList &addresses, ChatType type)
{
    if (addresses.isEmpty())
        return -1;
    if (type == OneToOneChat && addresses.size() != 1) {
        LOG_WARNING << "A one-to-one conversation with " << addresses.size()
                    << " peers has no number";
        return -1;
    }
    // The joined text is the key, so the order counts: "a,b" and "b,a" get different numbers.
    return contextOf(addresses.join(QLatin1Char(',')));
}

QString Comms::getConversation(int contextId) const
{
    return contextId >= 0 && contextId < m_Conversations.size() ? m_Conversations.at(contextId)
                                                                : QString();
}

int Comms::contextOf(const QString &conversation)
{
    auto found = m_Contexts.constFind(conversation);
    if (found != m_Contexts.constEnd())
        return found.value();
    // Append first, so that the last index is the new number: 0 for the first conversation, 1 for
    // the second.
    m_Conversations.append(conversation);
    m_Contexts.insert(conversation, m_Conversations.size() - 1);
    return m_Conversations.size() - 1;
}

} // namespace Databases
} // namespace Kelvo
