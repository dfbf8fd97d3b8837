/*
 * Implements a chat whose sending is delegated to a function given at construction and whose
 * closing is only requested by a signal.
 */
#include "kelvo/controllers/xmpp_chat.h"

namespace Kelvo {
namespace Controllers {

XmppChat::XmppChat(const Info &info, const QString &jid, std::function<bool(const QString &)> send,
                   QObject *parent)
    : ChatInterface(info, parent)
    , m_Jid(jid)
    , m_Send(std::move(send))
{ }

bool XmppChat::sendMessage(const QString &text)
{
    // Without a send function the message is refused with false.
    return m_Send && m_Send(text);
}

void XmppChat::close()
{
    emit closeRequested();
}

} // namespace Controllers
} // namespace Kelvo
