#pragma once

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QUrl>

namespace Kelvo {
namespace Controllers {
class CommunicationSession;
}
namespace Sessions {
class SessionManagerBase;
}
} // namespace Kelvo
namespace Providers {
class Factory;
}

namespace Utils {
namespace Communications {

class SessionChat;

// Files sent in one communication session: files dropped on it are checked
// against the server's prohibited file extensions before they are sent;
// refused files are only logged and counted, and the conversation says once
// that some were.
class SessionFiles : public QObject
{
    Q_OBJECT

public:
    SessionFiles(Kelvo::Controllers::CommunicationSession *session,
                 Kelvo::Sessions::SessionManagerBase *sessionManager, Providers::Factory *factory,
                 const SessionChat *chat, QObject *parent);

    // The accepted ones are sent in drop order, the rest refused with one
    // info row in the conversation.
    void handleDroppedFiles(const QList<QUrl> &urls);
    // The subset of urls that may be sent: existing regular local files
    // whose extension the server does not prohibit.
    QList<QUrl> acceptedFilesToTransfer(const QList<QUrl> &urls) const;
    // The prohibited file types, in a warning.
    void showProhibitedExtensionsClicked();
    // The session has a chat with a peer, file transfer and the server
    // allows sending files (item 192).
    bool canTransferFiles() const;

private:
    QPointer<Kelvo::Controllers::CommunicationSession> m_Session;
    QPointer<Kelvo::Sessions::SessionManagerBase> m_SessionManager;
    QPointer<Providers::Factory> m_Factory;
    const SessionChat *const m_Chat;
};

} // namespace Communications
} // namespace Utils
