/*
 * Requests a login token and reports it through tokenFetched with a failure flag. While m_Fetching
 * is set, further calls to fetchToken are ignored; loginTokenReceived clears it.
 */
#include "kelvo/jask/token_fetcher.h"

#include <quor/apache_logger.h>

#include <QtCore/QTimer>

namespace Kelvo {
namespace Jask {

TokenFetcher::TokenFetcher(TokenRetriever *retriever, const Configuration::Config *config,
                           QObject *parent)
    : QObject(parent)
    , m_Retriever(retriever)
{
    Q_UNUSED(config)
}

void TokenFetcher::fetchToken()
{
    if (m_Fetching)
        return;
    if (!m_Retriever) {
        LOG_WARNING << "No login token: the session's token service is gone";
        // Emitted from the event loop, so a caller may connect after fetchToken returns.
        QTimer::singleShot(0, this, [this] { emit tokenFetched(QString(), true); });
        return;
    }
    // Set before the request, so that an answer arriving within the call is not overwritten.
    m_Fetching = true;
    m_Retriever->requestLoginToken(this, QStringLiteral("web"), QStringLiteral("url"));
}

void TokenFetcher::loginTokenReceived(const QString &token, const QString &error)
{
    m_Fetching = false;
    emit tokenFetched(token, token.isEmpty() || !error.isEmpty());
}

} // namespace Jask
} // namespace Kelvo
