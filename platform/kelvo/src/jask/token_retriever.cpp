/*
 * Sends a request for a login token to the server and hands the reply, success or failure, to the
 * observer that asked for it.
 */
#include "kelvo/jask/token_retriever.h"

#include "link/requests.h"
#include "link/server_link.h"

#include <quor/apache_logger.h>

#include <QtCore/QPointer>

namespace Kelvo {
namespace Jask {

TokenRetriever::TokenRetriever(Link::ServerLink *link, QObject *parent)
    : QObject(parent)
    , m_Link(link)
{ }

void TokenRetriever::requestLoginToken(TokenObserver *observer, const QString &service,
                                       const QString &scope)
{
    Link::ServerLink *server = m_Link;
    if (!observer || !server) {
        LOG_ERROR << "Login token not requested: " << (observer ? "no server" : "no observer");
        return;
    }
    // The observer interface need not be a QObject, so the cast looks for one at run time. Without
    // one the retriever guards the reply, and the observer must live until then.
    auto *receiver = dynamic_cast<QObject *>(observer);
    const QPointer<QObject> guard(receiver ? receiver : this);
    server->send(guard, Link::Requests::RequestLoginToken{service, scope},
                 [guard, observer](const Link::Requests::RequestLoginToken::Reply &reply) {
                     // The observer is a raw pointer; once the guard is null it may no longer
                     // exist.
                     if (!guard)
                         return;
                     if (!reply.ok())
                         LOG_WARNING << "No login token: " << reply.errorText();
                     // Failures are passed on too: TokenFetcher needs this call to clear its
                     // m_Fetching.
                     observer->loginTokenReceived(reply.token(), reply.errorText());
                 });
}

} // namespace Jask
} // namespace Kelvo
