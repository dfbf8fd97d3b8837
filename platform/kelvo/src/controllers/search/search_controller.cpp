/*
 * Searches contacts through the server link and synchronises single contacts with the directory. A
 * search returns a result object at once; its pages are requested a few at a time, collected in a
 * shared queue and emitted on that object in order, until it signals completion or an error and
 * deletes itself. startSearch is a simpler route: one page, reported by signals of the controller
 * under a request id. What the outside back-ends can do is asked once and remembered until the
 * session disconnects.
 */
#include "kelvo/controllers/search/search_controller.h"

#include "../../contacts/contact_fields.h"
#include "kelvo/contacts/i_contact.h"
#include "kelvo/controllers/search/contact_search_result2.h"
#include "kelvo/controllers/search/contact_sync_result.h"
#include "kelvo/sessions/session_manager_base.h"
#include "link/requests.h"
#include "link/server_link.h"

#include <quor/apache_logger.h>

#include <QtCore/QJsonArray>
#include <QtCore/QMap>
#include <QtCore/QPointer>
#include <QtCore/QRegularExpression>
#include <QtCore/QTimer>

namespace Kelvo {
namespace Controllers {
namespace Search {

namespace {

// Pages of one search on their way at once.
constexpr int s_PagesInFlight = 3;

// Fields missing from the entry come out as empty strings, and a missing presence as 0.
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

// A directory entry as a search of a back-end hands it on.
ContactSearchResultPtr searchResultOf(const SearchResult &entry)
{
    ContactSearchResult::Fields fields;
    // An entry without a chat address keeps an empty uri instead of a bare "sip:".
    fields.uri = entry.jid.isEmpty() ? QString() : QStringLiteral("sip:") + entry.jid;
    fields.displayName = entry.displayName;
    fields.firstName = entry.firstName;
    fields.lastName = entry.lastName;
    fields.jid = entry.jid;
    fields.phone = entry.phone;
    fields.quillonUid = entry.id;
    fields.additionalData = {{QStringLiteral("title"), entry.title},
                             {QStringLiteral("department"), entry.department},
                             {QStringLiteral("mobile"), entry.mobile},
                             {QStringLiteral("extension"), entry.extension},
                             {QStringLiteral("mail"), entry.email}};
    return ContactSearchResultPtr::create(fields);
}

// An entry of an outside directory: its result fields by name, every other
// field passed on as further data.
ContactSearchResultPtr outsideResultOf(const QJsonObject &entry)
{
    QVariantMap data = entry.toVariantMap();
    // Taking a field also removes it from the map, so what remains after the last call is exactly
    // the further data. A field read without taking it would be passed on twice.
    auto take = [&data](const char *key) { return data.take(QLatin1String(key)).toString(); };
    ContactSearchResult::Fields fields;
    fields.uri = take("uri");
    fields.displayName = take("displayName");
    fields.firstName = take("firstName");
    fields.lastName = take("lastName");
    fields.hiraganaFirstName = take("hiraganafirstName");
    fields.hiraganaLastName = take("hiraganalastName");
    fields.jid = take("jid");
    fields.phone = take("phone");
    fields.quillonUid = take("quillonuid");
    fields.additionalData = data;
    return ContactSearchResultPtr::create(fields);
}

// These types are served without asking for back-end facts. A type that is neither a directory nor
// outside is turned away by search.
bool isDirectory(Contacts::Search::SearchType type)
{
    return type == Contacts::Search::Jask || type == Contacts::Search::JaskEnterprise;
}

bool isOutside(Contacts::Search::SearchType type)
{
    return type == Contacts::Search::Outlook || type == Contacts::Search::Ldap;
}

} // namespace

SearchController::SearchController(Sessions::SessionManagerBase *session)
    : QObject(session)
    , m_Session(session)
    , m_Link(session->link())
{
    // Another sign-in may be another account's, with other back-ends.
    connect(session, &Sessions::SessionManagerBase::stateChanged, this,
            [this](Sessions::SessionManagerBase::State state) {
                // Only the flag is reset; the facts themselves are replaced when they are next
                // fetched.
                if (state == Sessions::SessionManagerBase::Disconnected)
                    m_BackEndFactsKnown = false;
            });
}

SearchController::BackEndFacts SearchController::factsOf(Contacts::Search::SearchType type) const
{
    // While disconnected no request is sent, and the caller gets default facts.
    if (!isOutside(type) || m_Session->getState() == Sessions::SessionManagerBase::Disconnected) {
        m_BackEndFactsKnown = false;
        return {};
    }
    Link::ServerLink *server = m_Link;
    if (!m_BackEndFactsKnown && server) {
        const auto answer = server->sendNow(Link::Requests::FetchSearchBackEnds{});
        // A failed answer, or one that lists no back-ends, leaves the flag unset, so the next call
        // asks again.
        m_BackEndFactsKnown = answer.ok() && answer.listsBackEnds();
        m_BackEndFacts.clear();
        const QJsonObject backEnds = answer.backEnds();
        for (auto it = backEnds.begin(); it != backEnds.end(); ++it) {
            const QJsonObject facts = it.value().toObject();
            // The back-ends are keyed by the number of their search type written as text: the key
            // "3" is stored under 3.
            m_BackEndFacts.insert(it.key().toInt(),
                                  {facts.value(QStringLiteral("available")).toBool(),
                                   facts.value(QStringLiteral("enabled")).toBool(),
                                   facts.value(QStringLiteral("allowed")).toBool()});
        }
    }
    // A back-end the server did not list gets default facts.
    return m_BackEndFacts.value(type);
}

bool SearchController::isAvailable(Contacts::Search::SearchType type) const
{
    // Outlook must also be available to the session itself; this is tested first and saves asking
    // the server.
    if (type == Contacts::Search::Outlook && !m_Session->isOutlookAvailable())
        return false;
    return isDirectory(type) || factsOf(type).available;
}

bool SearchController::isEnabled(Contacts::Search::SearchType type) const
{
    return isDirectory(type) || factsOf(type).enabled;
}

bool SearchController::isAllowed(Contacts::Search::SearchType type) const
{
    return isDirectory(type) || factsOf(type).allowed;
}

bool SearchController::canSearch(Contacts::Search::SearchType type) const
{
    // Beyond the back-end being available, a search needs a link and a session that is not
    // disconnected.
    return (isDirectory(type) || factsOf(type).available) && m_Link
        && m_Session->getState() != Sessions::SessionManagerBase::Disconnected;
}

Configuration::Config *SearchController::config() const
{
    return m_Session->getConfig();
}

int SearchController::getDirectorySize(Contacts::Search::SearchType type) const
{
    // The size comes with the replies to paged searches, so it is 0 until one of this type has
    // been answered.
    return m_DirectorySizes.value(type);
}

ContactSearchResult2 *SearchController::search(Contacts::Search::SearchType type,
                                               const ContactSearchData &data)
{
    // Callers must expect null here; it is the one case in which no result object is created.
    if (!isDirectory(type) && !isOutside(type)) {
        LOG_WARNING << "Contact search of type " << int(type) << " is not served";
        return nullptr;
    }
    // The caller connects to the result after this returns. That works because replies and the
    // missing-server error are delivered later.
    auto *result = new ContactSearchResult2(type, data.text, this);
    requestPages(result, data);
    return result;
}

void SearchController::cancel(ContactSearchResult2 *result)
{
    // Only results created by this controller are accepted; null and foreign ones are ignored.
    if (!result || result->parent() != this)
        return;
    // Deletion waits for the event loop, so the cancelled mark is what stops replies that arrive
    // before it.
    result->cancel();
    result->deleteLater();
}

// The pages of one search: once the first page tells how many entries match,
// the rest are asked for a few at a time, the next as soon as one arrives,
// and handed on in order, one page per pass of the event loop, so that the
// views draw each page before the next and the answers to other requests
// are not kept waiting behind a whole directory.
struct SearchController::PageQueue
{
    ContactSearchData data;
    // Arrived pages not yet handed on, by offset, with the size each was asked for.
    QMap<int, QPair<int, QList<ContactSearchResultPtr>>> arrived;
    // The offset of the next page to hand on, and the end of the pages wanted.
    int next = 0;
    int end = 0;
    // The end of the pages asked for so far, and how many are on their way.
    int asked = 0;
    int inFlight = 0;
    // Set by the first failing page; replies of the other pages are then ignored, so the error is
    // signalled once.
    bool failed = false;
    // A page was handed on in this pass; the next waits for the following one.
    bool yielding = false;
};

void SearchController::requestPages(ContactSearchResult2 *result, const ContactSearchData &data)
{
    auto queue = std::make_shared<PageQueue>();
    queue->data = data;
    queue->next = int(data.offset);
    const int limit = int(qMin<uint>(data.maxResults, uint(maxPageSize)));
    // At first the end covers just the first page, so a search that needs no more is complete when
    // that page is handed on.
    queue->end = queue->next + limit;
    // The first page counts as asked already, so that askNextPages starts behind it.
    queue->asked = queue->end;
    askPage(result, queue, queue->next, limit);
}

void SearchController::askPage(ContactSearchResult2 *result,
                               const std::shared_ptr<PageQueue> &queue, int offset, int limit)
{
    QPointer<ContactSearchResult2> guarded(result);
    // Shared by the missing-server case and by failed replies; it does nothing once the result is
    // gone, cancelled or already failed.
    auto fail = [guarded, queue](int code, const QString &text) {
        if (!guarded || guarded->isCancelled() || queue->failed)
            return;
        queue->failed = true;
        emit guarded->searchError(code, text);
        guarded->deleteLater();
    };
    Link::ServerLink *server = m_Link;
    if (!server) {
        LOG_ERROR << "Directory search not started: no server";
        // Queued, because the caller has not yet received the result and could not have connected
        // to its error signal.
        QMetaObject::invokeMethod(
            this, [fail] { fail(Link::ServerLink::NotServed, QStringLiteral("No server")); },
            Qt::QueuedConnection);
        return;
    }
    ++queue->inFlight;
    server->send(
        this,
        Link::Requests::SearchDirectory{int(result->searchType()), queue->data.text, offset, limit},
        [this, guarded, queue, offset, limit,
         fail](const Link::Requests::SearchDirectory::Reply &reply) {
            // Counted down before any early return, so that the count stays true for ignored
            // replies as well.
            --queue->inFlight;
            if (!guarded || guarded->isCancelled() || queue->failed)
                return;
            if (!reply.ok()) {
                fail(reply.code(), reply.errorText());
                return;
            }
            m_DirectorySizes.insert(guarded->searchType(), reply.directorySize());
            QList<ContactSearchResultPtr> page;
            const bool outside = isOutside(guarded->searchType());
            for (const QJsonValue &entry : reply.entries())
                page.append(outside ? outsideResultOf(entry.toObject())
                                    : searchResultOf(resultOf(entry.toObject())));
            const bool first = offset == int(queue->data.offset);
            // Only the first page may extend the search. If it is empty or the server has no more,
            // the end stays put and this page finishes the search.
            if (first && reply.more() && !page.isEmpty())
                wantRemainingPages(queue, reply.total());
            // The next pages are requested before this one is handed on, so the server works while
            // the views draw. The reply has just freed a slot: after the first page up to three
            // requests leave, after later ones usually one.
            askNextPages(guarded, queue);
            // The requested size is stored because the offsets advance by it. With the number of
            // entries instead, a short page would leave the next offset pointing where no page
            // begins.
            queue->arrived.insert(offset, {limit, page});
            handOnPages(guarded, queue);
        });
}

// The pages after the first are wanted, up to the matches or the results wanted.
void SearchController::wantRemainingPages(const std::shared_ptr<PageQueue> &queue, int total)
{
    // Computed in 64 bits, since offset plus wanted results could exceed an int. With offset 0,
    // 500 results wanted and 250 matches, the end is 250.
    const qint64 end = qMin<qint64>(total, qint64(queue->data.offset) + queue->data.maxResults);
    // The end never moves back behind the page already asked for.
    queue->end = int(qMax<qint64>(queue->end, end));
}

void SearchController::askNextPages(ContactSearchResult2 *result,
                                    const std::shared_ptr<PageQueue> &queue)
{
    while (queue->inFlight < s_PagesInFlight && queue->asked < queue->end) {
        const int offset = queue->asked;
        // The last page is cut to what is left: with pages of 100 and an end of 250, the requests
        // after the first are 100 at offset 100 and 50 at offset 200.
        const int limit = qMin(maxPageSize, queue->end - offset);
        queue->asked += limit;
        askPage(result, queue, offset, limit);
    }
}

void SearchController::handOnPages(ContactSearchResult2 *result,
                                   const std::shared_ptr<PageQueue> &queue)
{
    // Pages may arrive out of order: one for offset 200 waits in the queue until the one for
    // offset 100 has been handed on.
    if (queue->yielding || !queue->arrived.contains(queue->next))
        return;
    const auto page = queue->arrived.take(queue->next);
    queue->next += page.first;
    // The last page travels with searchDone, even when it is empty, so listeners must take entries
    // from that signal too.
    if (queue->next >= queue->end) {
        emit result->searchDone(page.second);
        result->deleteLater();
        return;
    }
    // An empty page in the middle is not signalled, but the queue still moves on to the next.
    if (!page.second.isEmpty())
        emit result->partialResult(page.second);
    queue->yielding = true;
    QPointer<ContactSearchResult2> guarded(result);
    // The search may have been cancelled or have failed before the timer fires, so both are tested
    // again. If the next page has not arrived by then, its own reply resumes the handing on.
    QTimer::singleShot(0, this, [this, guarded, queue] {
        queue->yielding = false;
        if (guarded && !guarded->isCancelled() && !queue->failed)
            handOnPages(guarded, queue);
    });
}

// The signals go to all listeners of the controller, which tell their search by the returned id.
// Further pages are not fetched; the last argument of searchFinished says whether there are more.
int SearchController::startSearch(const ContactSearchData &data)
{
    const int requestId = m_NextRequest++;
    Link::ServerLink *server = m_Link;
    if (!server) {
        LOG_ERROR << "Directory search not started: no server";
        // Queued so that the caller knows the id before the failure for it is signalled.
        QMetaObject::invokeMethod(
            this,
            [this, requestId] {
                emit searchFailed(requestId, Link::ServerLink::NotServed,
                                  QStringLiteral("No server"));
            },
            Qt::QueuedConnection);
        return requestId;
    }
    const int limit = int(qMin<uint>(data.maxResults, uint(pageSize)));
    server->send(
        this,
        Link::Requests::SearchDirectory{int(Contacts::Search::Jask), data.text, data.offset, limit},
        [this, requestId](const Link::Requests::SearchDirectory::Reply &reply) {
            if (!reply.ok()) {
                emit searchFailed(requestId, reply.code(), reply.errorText());
                return;
            }
            QVector<SearchResult> results;
            for (const QJsonValue &entry : reply.entries())
                results.append(resultOf(entry.toObject()));
            emit searchFinished(requestId, results, reply.more());
        });
    return requestId;
}

// Returns null if nothing can be sent, otherwise a result that signals later. With phoneKeys set
// the clean-up applies to each key in the list, so such a list must hold phone numbers only.
ContactSyncResult *SearchController::syncContact(Contacts::IContact *contact,
                                                 const QList<int> &keys, bool phoneKeys)
{
    Link::ServerLink *server = m_Link;
    if (!contact || keys.isEmpty() || !server) {
        LOG_WARNING << "Contact not synchronised: no contact, no key or no server";
        return nullptr;
    }
    QJsonObject values;
    for (int key : keys) {
        // With phoneKeys set, " +1 (555) 01-23 " becomes "+15550123"; otherwise only the
        // surrounding spaces go.
        QString value
            = contact->getPropertyValue(Contacts::Properties::Key(key)).toString().trimmed();
        // Numbers are compared without their formatting.
        if (phoneKeys)
            value.remove(QRegularExpression(QStringLiteral("[^0-9+]")));
        // Empty values are left out; the others are sent under the number of their property.
        if (!value.isEmpty())
            values.insert(QString::number(key), value);
    }
    auto *result = new ContactSyncResult(contact, this);
    QPointer<ContactSyncResult> guarded(result);
    server->send(
        this,
        Link::Requests::SyncContact{
            contact->getPropertyValue(Contacts::Properties::QuillonUid).toString(), values},
        [guarded](const Link::Requests::SyncContact::Reply &reply) {
            if (!guarded)
                return;
            if (!reply.ok()) {
                LOG_WARNING << "Contact not synchronised: " << reply.code() << " "
                            << reply.errorText();
                guarded->fail();
                return;
            }
            const QJsonArray matches = reply.entries();
            // Properties are passed on only for a single match. With none or several, the count
            // tells which it was and the properties stay empty.
            guarded->finish(matches.size(),
                            matches.size() == 1
                                ? Contacts::contactPropertiesOf(matches.first().toObject())
                                : QHash<int, QVariant>());
        });
    return result;
}

ContactSyncResult *SearchController::syncContact(Contacts::IContact *contact)
{
    using Contacts::Properties;
    // Only properties with a value become keys. A null contact or one without any leaves the list
    // empty, and the call below then logs a warning and returns null.
    QList<int> keys;
    if (contact) {
        for (Properties::Key key :
             {Properties::Jid, Properties::Email, Properties::WorkPhone,
              Properties::ExtensionNumber, Properties::MobilePhone, Properties::HomePhone}) {
            if (!contact->getPropertyValue(key).toString().trimmed().isEmpty())
                keys.append(key);
        }
    }
    // The server compares numbers without their formatting itself.
    return syncContact(contact, keys, false);
}

bool SearchController::isSyncAvailable() const
{
    // Tells only that there is a link; the state of the session is not considered.
    return m_Link != nullptr;
}

} // namespace Search
} // namespace Controllers
} // namespace Kelvo
