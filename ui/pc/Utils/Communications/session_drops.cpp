/*
 * Judges and carries out drops of files or contacts onto a communication. accepts answers from the
 * formats and ids alone, while drop repeats the checks before acting, passing files to
 * SessionFiles and the rest to the drag and drop handler. Session and handler may be null, which
 * refuses contacts; files must be non-null.
 */
#include "session_drops.h"

#include "Utils/Communications/communications_drag_drop_handler.h"
#include "Utils/Communications/session_files.h"

#include <kelvo/controllers/communication_session.h>
#include <quor/apache_logger.h>

namespace Utils {
namespace Communications {

const QString SessionDrops::ContactFormat = QStringLiteral("application/nimbra.contact");
const QString SessionDrops::ActiveCommunicationFormat
    = QStringLiteral("application/nimbra.activecomm.contact");
const QString SessionDrops::FilesFormat = QStringLiteral("text/uri-list");

SessionDrops::SessionDrops(Kelvo::Controllers::CommunicationSession *session, SessionFiles *files,
                           CommunicationsDragDropHandler *handler, QObject *parent)
    : QObject(parent)
    , m_Session(session)
    , m_Files(files)
    , m_Handler(handler)
{ }

bool SessionDrops::accepts(const QStringList &formats, const QString &ids) const
{
    if (formats.contains(FilesFormat))
        return m_Files->canTransferFiles();
    return acceptsContacts(formats, ids);
}

// A drag from the active communications carries sessions; any other carries
// contacts.
bool SessionDrops::acceptsContacts(const QStringList &formats, const QString &ids) const
{
    return m_Handler && m_Session
        && m_Handler->checkDropAllowed(m_Session, ids,
                                       !formats.contains(ActiveCommunicationFormat));
}

bool SessionDrops::drop(const QStringList &formats, const QString &ids, const QList<QUrl> &urls)
{
    // A file format without URLs falls through and is judged as a contact drop.
    if (formats.contains(FilesFormat) && !urls.isEmpty()) {
        if (!m_Files->canTransferFiles())
            return false;
        m_Files->handleDroppedFiles(urls);
        return true;
    }
    // Checked again at the drop, as the session's state may have changed since accepts was asked.
    if (!acceptsContacts(formats, ids)) {
        LOG_WARNING << "Refused a drop onto "
                    << (m_Session ? m_Session->getSessionId() : QStringLiteral("(none)"));
        return false;
    }
    m_Handler->handleDropOnCommunication(m_Session, ids,
                                         !formats.contains(ActiveCommunicationFormat));
    // Emitted for contact or session drops only; a file drop has returned above.
    emit dropped();
    return true;
}

} // namespace Communications
} // namespace Utils
