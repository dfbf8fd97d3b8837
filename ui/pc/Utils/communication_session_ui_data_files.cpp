// Files dropped on a communication session: each is checked against the
// server's prohibited file extensions before it is sent; refused files are
// only logged and counted, and the conversation says once that some were.
#include "communication_session_ui_data.h"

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

QList<QUrl> CommunicationSessionUiData::acceptedFilesToTransfer(const QList<QUrl> &urls) const
{
    const Kelvo::Controllers::FtController *ft
        = m_SessionManager ? m_SessionManager->ftController() : nullptr;
    QList<QUrl> accepted;
    for (const QUrl &url : urls) {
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

void CommunicationSessionUiData::handleDroppedFiles(const QList<QUrl> &urls)
{
    const QList<QUrl> accepted = acceptedFilesToTransfer(urls);
    for (const QUrl &url : accepted) {
        LOG_INFO << "File URL Path: " << url.toString();
        if (m_Session)
            m_Session->transferFile(url.toLocalFile());
    }
    if (accepted.size() < urls.size() && m_MessageModel)
        m_MessageModel->onFtRejectedByExtension();
}

bool CommunicationSessionUiData::canTransferFiles() const
{
    if (!m_Session || !m_SessionManager || !m_SessionManager->ftController())
        return false;
    const Kelvo::Configuration::Config *config = m_SessionManager->getConfig();
    const QVariant allowed
        = config ? config->value(Kelvo::Configuration::ConfigItem::SendFiles) : QVariant();
    return m_Session->chatActive() && !m_Session->isGroup() && !m_Session->jid().isEmpty()
        && (!allowed.isValid() || allowed.toBool());
}

void CommunicationSessionUiData::showProhibitedExtensionsClicked()
{
    const Kelvo::Configuration::Config *config
        = m_SessionManager ? m_SessionManager->getConfig() : nullptr;
    const QStringList prohibited = config
        ? config->value(Kelvo::Configuration::ConfigItem::ProhibitedFileExtensions).toStringList()
        : QStringList();
    Dialogs::MessageWindow::asynch_warning(
        tr("File Type Not Allowed"),
        tr("Following file types are not allowed\n\n%1").arg(prohibited.join(QStringLiteral(", "))),
        m_ProvidersFactory && m_ProvidersFactory->isWindowAlwaysOnTop());
}

} // namespace Utils
