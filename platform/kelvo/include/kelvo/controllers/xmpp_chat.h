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
    // Where the user stands in the chat's room.
    enum State { Idle = 0, Joining = 1, Joined = 2, Left = 3, Creating = 4 };

    // send: passes a text to the server; false when it could not be asked.
    XmppChat(const Info &info, const QString &jid, std::function<bool(const QString &)> send,
             QObject *parent = nullptr);

    QString getJid() const { return m_Jid; }
    bool sendMessage(const QString &text) override;
    State getState() const { return m_State; }
    void setState(State state) { m_State = state; }

public slots:
    // The user is done with the chat: whoever holds it ends it (closeRequested).
    void close();

signals:
    // The server refused a message of the user's (code and text of the server).
    void messageSendingFailed(QString text, int code, QString serverText);
    void closeRequested();

private:
    const QString m_Jid;
    std::function<bool(const QString &)> m_Send;
    State m_State = Idle;
};

} // namespace Controllers
} // namespace Kelvo
