#include "kelvo/controllers/ft_controller.h"

#include "../sim/server_link.h"
#include "kelvo/models/ft_model.h"

#include <quor/apache_logger.h>

#include <QtCore/QJsonArray>

namespace Kelvo {
namespace Controllers {

FtController::FtController(QObject *parent)
    : QObject(parent)
{ }

Models::FTModel *FtController::getCreateFTModel(const QString &jid)
{
    const QString key = jid.toLower();
    Models::FTModel *model = m_Models.value(key);
    if (!model) {
        model = new Models::FTModel(jid, this);
        m_Models.insert(key, model);
    }
    return model;
}

// Only the number of files goes to the server: their paths are the user's.
void FtController::sendFiles(const QString &jid, const QStringList &paths)
{
    Sim::ServerLink *server = Sim::ServerLink::of(this);
    if (!server) {
        LOG_ERROR << "Files to " << jid << " not sent: no server";
        emit fileSendFailed(jid, Sim::ServerLink::NotServed, QStringLiteral("No server"));
        return;
    }
    server->send(this, QStringLiteral("sendFile"),
                 {{QStringLiteral("to"), jid}, {QStringLiteral("files"), paths.size()}},
                 [this, jid](const Sim::ServerLink::Reply &reply) {
                     if (reply.ok())
                         return;
                     LOG_WARNING << "File transfer to " << jid << " refused: " << reply.code << " "
                                 << reply.text;
                     emit fileSendFailed(jid, reply.code, reply.text);
                 });
}

} // namespace Controllers
} // namespace Kelvo
