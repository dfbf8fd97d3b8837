#pragma once

#include "kelvo/controllers/chat_interface.h"

#include <functional>

namespace Kelvo {
namespace Controllers {

// A chat carried over the chat connection with one peer or in one room.
// Messages go to the server through the sender the session gives it.
class KELVO_EXPORT XmppChat : public ChatInterface
{
    Q_OBJECT
public:
    // send: passes a text to the server; false when it could not be asked.
    XmppChat(const Info &info, const QString &jid, std::function<bool(const QString &)> send,
             QObject *parent = nullptr);

    QString getJid() const { return m_Jid; }
    bool sendMessage(const QString &text) override;

signals:
    // The server refused a message of the user's (code and text of the server).
    void messageSendingFailed(QString text, int code, QString serverText);

private:
    const QString m_Jid;
    std::function<bool(const QString &)> m_Send;
};

} // namespace Controllers
} // namespace Kelvo
