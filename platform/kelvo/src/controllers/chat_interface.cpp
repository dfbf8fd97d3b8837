/*
 * Holds the state common to chats, such as subject, reason, affiliation and who is typing, and
 * signals a change only when a value really differs, so repeated updates from the server cause no
 * extra notifications. Sending is refused here, which leaves it to a derived chat.
 */
#include "kelvo/controllers/chat_interface.h"

#include "kelvo/models/chat_model.h"

#include <quor/apache_logger.h>

namespace Kelvo {
namespace Controllers {

ChatInterface::ChatInterface(const Info &info, QObject *parent)
    : QObject(parent)
    , m_Info(info)
    , m_OwnAffiliation(info.ownAffiliation)
{ }

void ChatInterface::setOwnAffiliation(int affiliation)
{
    if (m_OwnAffiliation == affiliation)
        return;
    m_OwnAffiliation = affiliation;
    emit ownAffiliationChanged();
}

void ChatInterface::setSubject(const QString &subject)
{
    if (subject == m_Subject)
        return;
    m_Subject = subject;
    emit subjectChanged();
}

Models::ChatModel *ChatInterface::getChatModel() const
{
    return m_ChatModel;
}

void ChatInterface::setChatModel(Models::ChatModel *model)
{
    m_ChatModel = model;
}

void ChatInterface::setReason(const QString &reason)
{
    if (m_Reason == reason)
        return;
    m_Reason = reason;
    emit reasonChanged();
}

void ChatInterface::setTyping(const QString &address, bool active)
{
    // Addresses are matched without regard to case here, so a second "typing" from the same person
    // adds no duplicate and a stop from someone unknown signals nothing.
    const bool known = m_Typers.contains(address, Qt::CaseInsensitive);
    if (known == active)
        return;
    if (active)
        m_Typers.append(address);
    else
        m_Typers.removeAll(address);
    emit typersChanged(m_Typers);
}

bool ChatInterface::sendMessage(const QString &)
{
    LOG_WARNING << "Chat " << m_Info.chatId << " cannot send messages";
    return false;
}

} // namespace Controllers
} // namespace Kelvo
