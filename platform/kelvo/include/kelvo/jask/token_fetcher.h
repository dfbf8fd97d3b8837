#pragma once

#include "kelvo/jask/token_retriever.h"

#include <QtCore/QPointer>

namespace Kelvo {
namespace Configuration {
class Config;
}
namespace Jask {

// Fetches one server login token for a web address that asks for one.
class KELVO_EXPORT TokenFetcher : public QObject, public TokenObserver
{
    Q_OBJECT
public:
    TokenFetcher(TokenRetriever *retriever, const Configuration::Config *config, QObject *parent);

    // Ends with one tokenFetched; a fetch under way is not started again.
    void fetchToken();

signals:
    // error: the server gave no token.
    void tokenFetched(const QString &token, bool error);

private:
    void loginTokenReceived(const QString &token, const QString &error) override;

    QPointer<TokenRetriever> m_Retriever;
    bool m_Fetching = false;
};

} // namespace Jask
} // namespace Kelvo
