#pragma once

#include <kelvo/login_handler.h>

#include <QtCore/QObject>
#include <QtCore/QPointer>

namespace Kelvo {
namespace Sessions {
class SessionManagerBase;
}
} // namespace Kelvo

namespace Utils {

// Sign-in texts and proxy credential prompts for the login window.
class LoginUiHelper : public QObject
{
    Q_OBJECT

public:
    LoginUiHelper(Kelvo::LoginHandler *loginHandler, QObject *parent);

    Kelvo::LoginHandler *loginHandler() const { return m_LoginHandler; }

public slots:
    void sessionClosed(Kelvo::Sessions::SessionManagerBase &session);

private:
    QPointer<Kelvo::LoginHandler> m_LoginHandler;
};

} // namespace Utils
