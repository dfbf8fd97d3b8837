#pragma once

#include "kelvo/kelvo_export.h"

#include <QtCore/QObject>
#include <QtCore/QString>

namespace Kelvo {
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
    explicit TokenRetriever(QObject *parent = nullptr);

    // The answer reaches observer on the event loop, unless observer (when it
    // is a QObject) is gone by then. service and scope name what the token is for.
    void requestLoginToken(TokenObserver *observer, const QString &service, const QString &scope);
};

} // namespace Jask
} // namespace Kelvo
