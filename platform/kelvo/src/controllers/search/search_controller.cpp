#include "kelvo/controllers/search/search_controller.h"

#include "../../sim/server.h"
#include "kelvo/sessions/session_manager_base.h"

#include <quor/apache_logger.h>

#include <QtCore/QJsonArray>

namespace Kelvo {
namespace Controllers {
namespace Search {

namespace {

SearchResult resultOf(const QJsonObject &entry)
{
    auto text = [&entry](const char *key) { return entry.value(QLatin1String(key)).toString(); };
    SearchResult result;
    result.id = text("id");
    result.displayName = text("displayName");
    result.firstName = text("firstName");
    result.lastName = text("lastName");
    result.title = text("title");
    result.department = text("department");
    result.email = text("email");
    result.phone = text("phone");
    result.mobile = text("mobile");
    result.extension = text("extension");
    result.jid = text("jid");
    result.presence = entry.value(QStringLiteral("presence")).toInt();
    return result;
}

} // namespace

SearchController::SearchController(Sessions::SessionManagerBase *session)
    : QObject(session)
{ }

int SearchController::startSearch(const ContactSearchData &data)
{
    const int requestId = m_NextRequest++;
    Sim::Server *server = Sim::Server::of(this);
    if (!server) {
        LOG_ERROR << "Directory search not started: no server";
        QMetaObject::invokeMethod(
            this,
            [this, requestId] {
                emit searchFailed(requestId, Sim::Server::NotServed, QStringLiteral("No server"));
            },
            Qt::QueuedConnection);
        return requestId;
    }
    const int limit = int(qMin<uint>(data.maxResults, uint(pageSize)));
    server->send(this, QStringLiteral("searchDirectory"),
                 {{QStringLiteral("query"), data.text},
                  {QStringLiteral("offset"), data.offset},
                  {QStringLiteral("limit"), limit}},
                 [this, requestId](const Sim::Server::Reply &reply) {
                     if (!reply.ok()) {
                         emit searchFailed(requestId, reply.code, reply.text);
                         return;
                     }
                     QVector<SearchResult> results;
                     for (const QJsonValue &entry :
                          reply.result.value(QStringLiteral("entries")).toArray())
                         results.append(resultOf(entry.toObject()));
                     emit searchFinished(requestId, results,
                                         reply.result.value(QStringLiteral("more")).toBool());
                 });
    return requestId;
}

} // namespace Search
} // namespace Controllers
} // namespace Kelvo
