// Files dropped on a communication session: each is checked against the
// server's prohibited file extensions before it is sent; refused files are
// only logged and counted, and the conversation says once that some were.
#include "session_files.h"

#include "Utils/Communications/session_chat.h"

#include "Dialogs/message_window.h"
#include "Models/Chat/message_model.h"
#include "Providers/factory.h"

#include <kelvo/configuration/config.h>
#include <kelvo/configuration/config_item.h>
#include <kelvo/controllers/communication_session.h>
#include <kelvo/controllers/ft_controller.h>
#include <kelvo/sessions/session_manager_base.h>
#include <quor/apache_logger.h>

#include <QtCore/QFileInfo>

namespace Utils {
namespace Communications {

// Session, manager and factory are held through QPointer and read as null once destroyed. The chat
// is a plain pointer, so it has to stay alive as long as files can be dropped here.
SessionFiles::SessionFiles(Kelvo::Controllers::CommunicationSession *session,
                           Kelvo::Sessions::SessionManagerBase *sessionManager,
                           Providers::Factory *factory, const SessionChat *chat, QObject *parent)
    : QObject(parent)
    , m_Session(session)
    , m_SessionManager(sessionManager)
    , m_Factory(factory)
    , m_Chat(chat)
{ }

QList<QUrl> SessionFiles::acceptedFilesToTransfer(const QList<QUrl> &urls) const
{
    // Without a session manager or file transfer controller ft is null, and the loop then refuses
    // every file.
    const Kelvo::Controllers::FtController *ft
        = m_SessionManager ? m_SessionManager->ftController() : nullptr;
    QList<QUrl> accepted;
    for (const QUrl &url : urls) {
        // toLocalFile gives an empty string for a URL that is not a file URL, which the next check
        // turns into a refusal.
        const QString path = url.toLocalFile();
        // Only a file that is there can be checked and sent: anything else
        // (a folder, a remote address, a missing file) counts as refused.
        if (path.isEmpty() || !QFileInfo(path).isFile()) {
            LOG_WARNING << "Rejected sending of " << url.fileName() << ": not a local file";
            continue;
        }
        if (!ft || !ft->isAcceptedFile(path)) {
            LOG_INFO << "Rejected sending of the file " << path
                     << " because of a forbidden extension";
            continue;
        }
        accepted.append(url);
    }
    return accepted;
}

void SessionFiles::handleDroppedFiles(const QList<QUrl> &urls)
{
    const QList<QUrl> accepted = acceptedFilesToTransfer(urls);
    for (const QUrl &url : accepted) {
        LOG_INFO << "File URL Path: " << url.toString();
        // The session is tested for each file because the QPointer turns null if the session is
        // destroyed between two transfers.
        if (m_Session)
            m_Session->transferFile(url.toLocalFile());
    }
    Models::Chat::MessageModel *conversation = m_Chat ? m_Chat->messageModel() : nullptr;
    // Comparing the counts yields one row however many files were refused: 5 dropped and 3
    // accepted gives one, as does 5 and 0. An empty drop compares 0 with 0 and adds nothing.
    if (accepted.size() < urls.size() && conversation)
        conversation->onFtRejectedByExtension();
}

bool SessionFiles::canTransferFiles() const
{
    if (!m_Session || !m_SessionManager || !m_SessionManager->ftController())
        return false;
    const Kelvo::Configuration::Config *config = m_SessionManager->getConfig();
    const QVariant allowed
        = config ? config->value(Kelvo::Configuration::ConfigItem::SendFiles) : QVariant();
    // Sending is allowed unless the configuration says otherwise: a missing configuration or an
    // unset item leaves an invalid QVariant, which passes, and only a value that converts to false
    // blocks it. Group sessions and sessions without a jid are refused whatever the configuration
    // says.
    return m_Session->chatActive() && !m_Session->isGroup() && !m_Session->jid().isEmpty()
        && (!allowed.isValid() || allowed.toBool());
}

void SessionFiles::showProhibitedExtensionsClicked()
{
    const Kelvo::Configuration::Config *config
        = m_SessionManager ? m_SessionManager->getConfig() : nullptr;
    const QStringList prohibited = config
        ? config->value(Kelvo::Configuration::ConfigItem::ProhibitedFileExtensions).toStringList()
        : QStringList();
    // If the factory is gone, the last argument is false and the window is not asked to stay on
    // top.
    Dialogs::MessageWindow::asynch_warning(
        tr("File Type Not Allowed"),
        tr("Following file types are not allowed\n\n%1").arg(prohibited.join(QStringLiteral(", "))),
        m_Factory && m_Factory->isWindowAlwaysOnTop());
}

} // namespace Communications
} // namespace Utils
