#pragma once

#include "kelvo/kelvo_export.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>

namespace Kelvo {
namespace Link {
class ServerLink;
}
namespace Jask {

// Receives the login token that a TokenRetriever fetched.
class KELVO_EXPORT TokenObserver
{
public:
    virtual ~TokenObserver() = default;
    // token: empty when the server gave none; error: the server's failure text.
    virtual void loginTokenReceived(const QString &token, const QString &error) = 0;
};

// Fetches one-time login tokens of the signed-in user, with which another
// service of the operator signs the user in without the password.
class KELVO_EXPORT TokenRetriever : public QObject
{
    Q_OBJECT
public:
    TokenRetriever(Link::ServerLink *link, QObject *parent);

    // The answer reaches observer on the event loop, unless observer (when it
    // is a QObject) is gone by then. service and scope name what the token is for.
    void requestLoginToken(TokenObserver *observer, const QString &service, const QString &scope);

private:
    QPointer<Link::ServerLink> m_Link;
};

} // namespace Jask
} // namespace Kelvo
