// What the tests of the full client's sessions share: the demo account of the
// default world, the application object and its login handler, the login
// windows that exist, and whether the log holds a text.
#pragma once

#include "libqml/components/login_window.h"
#include "nimbra_application.h"

#include <kelvo/client.h>
#include <kelvo/login_handler.h>
#include <quor/log_capture.h>

#include <QtCore/QCoreApplication>
#include <QtGui/QGuiApplication>
#include <QtGui/QWindow>

namespace FullClientSession {

inline const QString kDemoUser = QStringLiteral("demo@orvik.example");
inline const QString kDemoPassword = QStringLiteral("Orvik-Demo-2022");

inline NimbraApplication *application()
{
    return qobject_cast<NimbraApplication *>(QCoreApplication::instance());
}

inline Kelvo::LoginHandler *handler()
{
    return application()->getClient()->getLoginHandler();
}

// The login windows that exist, shown or not.
inline QList<QML::LoginWindow *> loginWindows()
{
    QList<QML::LoginWindow *> found;
    const QWindowList windows = QGuiApplication::topLevelWindows();
    for (QWindow *window : windows)
        if (auto *login = qobject_cast<QML::LoginWindow *>(window))
            found.append(login);
    return found;
}

inline bool logged(const Quor::Core::Logging::LogCapture &capture, const QString &text)
{
    return capture.messages().join(QLatin1Char('\n')).contains(text);
}

} // namespace FullClientSession
