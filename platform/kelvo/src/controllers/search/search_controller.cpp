#include "kelvo/controllers/search/search_controller.h"

#include "../../contacts/contact_fields.h"
#include "../../sim/server.h"
#include "kelvo/contacts/i_contact.h"
#include "kelvo/controllers/search/contact_sync_result.h"
#include "kelvo/sessions/session_manager_base.h"

#include <quor/apache_logger.h>

#include <QtCore/QJsonArray>
#include <QtCore/QRegularExpression>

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

ContactSyncResult *SearchController::syncContact(Contacts::IContact *contact,
                                                 const QList<int> &keys, bool phoneKeys)
{
    Sim::Server *server = Sim::Server::of(this);
    if (!contact || keys.isEmpty() || !server) {
        LOG_WARNING << "Contact not synchronised: no contact, no key or no server";
        return nullptr;
    }
    QJsonObject values;
    for (int key : keys) {
        QString value
            = contact->getPropertyValue(Contacts::Properties::Key(key)).toString().trimmed();
        // Numbers are compared without their formatting.
        if (phoneKeys)
            value.remove(QRegularExpression(QStringLiteral("[^0-9+]")));
        if (!value.isEmpty())
            values.insert(QString::number(key), value);
    }
    auto *result = new ContactSyncResult(contact, this);
    QPointer<ContactSyncResult> guarded(result);
    server->send(this, QStringLiteral("syncContact"),
                 {{QStringLiteral("contact"),
                   contact->getPropertyValue(Contacts::Properties::QuillonUid).toString()},
                  {QStringLiteral("keys"), values}},
                 [guarded](const Sim::Server::Reply &reply) {
                     if (!guarded)
                         return;
                     if (!reply.ok()) {
                         LOG_WARNING << "Contact not synchronised: " << reply.code << " "
                                     << reply.text;
                         guarded->finish(0, {});
                         return;
                     }
                     const QJsonArray matches
                         = reply.result.value(QStringLiteral("entries")).toArray();
                     guarded->finish(matches.size(),
                                     matches.size() == 1
                                         ? Contacts::contactPropertiesOf(matches.first().toObject())
                                         : QHash<int, QVariant>());
                 });
    return result;
}

} // namespace Search
} // namespace Controllers
} // namespace Kelvo
