// What the tests of the full client's sessions share: the demo account of the
// default world, the application object and its login handler, the login
// windows that exist, and whether the log holds a text.
#pragma once

#include "Dialogs/message_window.h"
#include "libqml/components/login_window.h"
#include "libqml/components/mainwindow.h"
#include "nimbra_application.h"

#include <kelvo/client.h>
#include <kelvo/login_handler.h>
#include <kelvo/setting/settings.h>
#include <kelvo/sim/scenario.h>
#include <quor/log_capture.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QJsonObject>
#include <QtGui/QGuiApplication>
#include <QtGui/QWindow>
#include <QtQml/QQmlContext>
#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickView>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>

#include <memory>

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

// Starts the application, answers the default-calling-application question
// and signs the demo account in, with the server answering at once (in
// world, when one is given); the test fails when the main window does not show.
inline void startAndSignIn(std::unique_ptr<Kelvo::Sim::Scenario> &scenario,
                           const QJsonObject &world = QJsonObject())
{
    Kelvo::Setting::Settings().setValue(Kelvo::Setting::SettingKey::DefaultCallingApplicationAnswer,
                                        true);
    QVERIFY(application()->initialize());
    scenario = std::make_unique<Kelvo::Sim::Scenario>(*application()->getClient());
    if (!world.isEmpty())
        QVERIFY(scenario->loadWorld(world));
    scenario->setLatency(0);
    QTRY_COMPARE(handler()->getLoginState(), Kelvo::LoginHandler::SignedOut);
    handler()->setUsername(kDemoUser);
    handler()->setPassword(kDemoPassword);
    handler()->beginSignin();
    QTRY_VERIFY(application()->getMainWindow());
    QTRY_VERIFY(application()->getMainWindow()->isExposed());
}

// The shown question window of that title, if any.
inline Dialogs::MessageWindow *activeQuestion(const QString &title)
{
    const QWidgetList widgets = QApplication::topLevelWidgets();
    for (QWidget *widget : widgets)
        if (auto *message = qobject_cast<Dialogs::MessageWindow *>(widget))
            if (message->isVisible() && message->windowTitle() == title)
                return message;
    return nullptr;
}

// What the QML of a window reaches by that name.
inline QObject *contextObject(const QQuickView *window, const char *name)
{
    QQmlContext *context = QQmlEngine::contextForObject(window->rootObject());
    return context ? context->contextProperty(QLatin1String(name)).value<QObject *>() : nullptr;
}

// The arguments of the journaled requests of that name, oldest first.
inline QList<QJsonObject> requestArguments(const Kelvo::Sim::Scenario &scenario,
                                           const QString &request)
{
    QList<QJsonObject> found;
    for (const QJsonObject &entry : scenario.journal())
        if (entry.value(QStringLiteral("request")).toString() == request)
            found.append(entry.value(QStringLiteral("args")).toObject());
    return found;
}

} // namespace FullClientSession
