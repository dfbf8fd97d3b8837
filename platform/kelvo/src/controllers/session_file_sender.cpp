#include "controllers/session_file_sender.h"

#include "controllers/session_request.h"
#include "kelvo/controllers/communication_session.h"
#include "link/requests.h"

#include <quor/apache_logger.h>

#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>
#include <QtCore/QStringList>

namespace Kelvo {
namespace Controllers {

namespace {

// The name a file is sent under: its base name only. A name made on another
// system may hold either path separator (..\..\x.exe); a peer would take
// what precedes the last one for folders. Empty when no name is left.
QString sentFileName(const QString &fileName)
{
    const QStringList parts
        = fileName.split(QRegularExpression(QStringLiteral("[/\\\\]")), Qt::SkipEmptyParts);
    for (auto it = parts.crbegin(); it != parts.crend(); ++it) {
        if (*it != QLatin1String(".") && *it != QLatin1String(".."))
            return *it;
    }
    return QString();
}

} // namespace

SessionFileSender::SessionFileSender(CommunicationSession *session)
    : QObject(session)
    , m_Session(session)
{ }

bool SessionFileSender::send(const QString &path)
{
    const QString sessionId = m_Session->getSessionId();
    const QFileInfo file(path);
    if (path.isEmpty() || !file.isFile()) {
        LOG_WARNING << "Session " << sessionId << ": no file to send";
        return false;
    }
    const QString name = sentFileName(file.fileName());
    if (name.isEmpty()) {
        LOG_WARNING << "Session " << sessionId << ": the file has no name to send";
        return false;
    }
    sendSessionRequest(m_Session,
                       Link::Requests::TransferFile{QString(), name, double(file.size())},
                       [sessionId](bool ok) {
                           if (!ok)
                               LOG_WARNING << "Session " << sessionId << ": sending a file refused";
                       });
    return true;
}

} // namespace Controllers
} // namespace Kelvo
