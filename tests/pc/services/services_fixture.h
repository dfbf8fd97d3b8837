#pragma once

// What the tests of the application's window and session services share: the
// full client signed in on its simulated server, a test certificate
// authority trusted by this process only, and the local stand-in of the
// emergency-address verification service.
#include "Dialogs/message_window.h"
#include "nimbra_application.h"

#include <kelvo/client.h>
#include <kelvo/login_handler.h>
#include <kelvo/sim/scenario.h>

#include <QtCore/QDir>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtNetwork/QSslCertificate>
#include <QtNetwork/QSslConfiguration>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickView>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>

namespace ServicesFixture {

const QString User = QStringLiteral("ann@test.example");
const QString Password = QStringLiteral("Ann-Secret-Pw-42");

// The client with the services that the session callbacks use at hand.
class Application : public NimbraApplication
{
public:
    using NimbraApplication::initExternalServiceVerification;
    using NimbraApplication::isApiInitiatingCommunication;
    using NimbraApplication::isBringToFrontAllowed;
    using NimbraApplication::NimbraApplication;
};

inline Application *application()
{
    return static_cast<Application *>(QCoreApplication::instance());
}

// One account whose configuration has the given items (and the fields of
// accountExtra, such as "myRoom"), and others in the directory; further
// top-level entries of the world (such as "system") from extra.
inline QJsonObject world(const QMap<int, QVariant> &configuration,
                         const QJsonArray &others = QJsonArray(),
                         const QJsonObject &extra = QJsonObject(),
                         const QJsonObject &accountExtra = QJsonObject())
{
    QJsonObject items;
    for (auto it = configuration.cbegin(); it != configuration.cend(); ++it)
        items.insert(QString::number(it.key()), QJsonValue::fromVariant(it.value()));
    QJsonObject account{{QStringLiteral("username"), User},
                        {QStringLiteral("password"), Password},
                        {QStringLiteral("contactId"), QStringLiteral("ann")},
                        {QStringLiteral("configuration"), items}};
    for (auto it = accountExtra.begin(); it != accountExtra.end(); ++it)
        account.insert(it.key(), it.value());
    const QJsonObject person{{QStringLiteral("id"), QStringLiteral("ann")},
                             {QStringLiteral("firstName"), QStringLiteral("Ann")},
                             {QStringLiteral("lastName"), QStringLiteral("Lind")},
                             {QStringLiteral("email"), User},
                             {QStringLiteral("presence"), QStringLiteral("Available")}};
    QJsonArray directory{person};
    for (const QJsonValue &other : others)
        directory.append(other);
    QJsonObject world{
        {QStringLiteral("name"), QStringLiteral("Test Company")},
        {QStringLiteral("company"),
         QJsonObject{{QStringLiteral("name"), QStringLiteral("Test Company")},
                     {QStringLiteral("serverAddress"), QStringLiteral("quillon.test.example")}}},
        {QStringLiteral("latencyMs"), 0},
        {QStringLiteral("accounts"), QJsonArray{account}},
        {QStringLiteral("directory"), directory}};
    for (auto it = extra.begin(); it != extra.end(); ++it)
        world.insert(it.key(), it.value());
    return world;
}

// The world's contacts of the user: one group "Team" of these directory ids.
inline QJsonObject teamContacts(const QJsonArray &members)
{
    const QJsonObject group{{QStringLiteral("name"), QStringLiteral("Team")},
                            {QStringLiteral("members"), members}};
    return {{QStringLiteral("contacts"),
             QJsonObject{{User, QJsonObject{{QStringLiteral("groups"), QJsonArray{group}}}}}}};
}

inline Kelvo::Sessions::SessionManagerBase *session()
{
    return application()->getClient()->currentSession();
}

// Signs in on a world with these configuration items; true once the session is open.
inline bool signIn(Kelvo::Sim::Scenario &scenario, const QMap<int, QVariant> &configuration,
                   const QJsonArray &others = QJsonArray(),
                   const QJsonObject &extra = QJsonObject(),
                   const QJsonObject &accountExtra = QJsonObject())
{
    // Generous bounds: a loaded machine running the sanitizer build with
    // web content in the process can take seconds for each step.
    const int bound = 30000;
    if (session()) {
        application()->getClient()->cbActionSignout();
        if (!QTest::qWaitFor([] { return !session(); }, bound)) {
            qWarning("signIn: the previous session did not close");
            return false;
        }
    }
    if (!scenario.loadWorld(world(configuration, others, extra, accountExtra))) {
        qWarning("signIn: the world was refused");
        return false;
    }
    scenario.setLatency(0);
    Kelvo::LoginHandler *login = application()->getClient()->getLoginHandler();
    if (!QTest::qWaitFor(
            [login] { return login->getLoginState() == Kelvo::LoginHandler::SignedOut; }, bound)) {
        qWarning("signIn: still not signed out, state %d", int(login->getLoginState()));
        return false;
    }
    if (!login->signIn(User, Password)) {
        qWarning("signIn: the sign-in was not started");
        return false;
    }
    if (!QTest::qWaitFor([] { return session() != nullptr; }, bound)) {
        qWarning("signIn: no session, state %d", int(login->getLoginState()));
        return false;
    }
    return true;
}

// A certificate authority and a server certificate for 127.0.0.1 and
// localhost, made with openssl; the authority is trusted by this process.
class TestCertificates
{
public:
    bool create()
    {
        const QString ext = path("server.ext");
        QFile extFile(ext);
        if (!extFile.open(QIODevice::WriteOnly))
            return false;
        extFile.write("subjectAltName=IP:127.0.0.1,DNS:localhost\n"
                      "basicConstraints=CA:FALSE\nkeyUsage=digitalSignature,keyEncipherment\n"
                      "extendedKeyUsage=serverAuth\n");
        extFile.close();
        const bool made
            = openssl({"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2", "-subj",
                       "/CN=Pellam Test CA", "-keyout", path("ca.key"), "-out", path("ca.pem")})
            && openssl({"req", "-newkey", "rsa:2048", "-nodes", "-subj", "/CN=127.0.0.1", "-keyout",
                        path("server.key"), "-out", path("server.csr")})
            && openssl({"x509", "-req", "-in", path("server.csr"), "-CA", path("ca.pem"), "-CAkey",
                        path("ca.key"), "-CAcreateserial", "-days", "2", "-extfile", ext, "-out",
                        path("server.pem")});
        if (!made)
            return false;
        QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
        configuration.addCaCertificates(QSslCertificate::fromPath(path("ca.pem")));
        QSslConfiguration::setDefaultConfiguration(configuration);
        return true;
    }

    QString path(const QString &name) const { return m_Dir.filePath(name); }

private:
    bool openssl(const QStringList &arguments)
    {
        QProcess process;
        process.start(QStringLiteral("openssl"), arguments);
        return process.waitForFinished(30000) && process.exitCode() == 0;
    }

    QTemporaryDir m_Dir;
};

// The local verification service; every request it served, in order.
class VerificationService
{
public:
    ~VerificationService()
    {
        m_Process.kill();
        m_Process.waitForFinished(5000);
    }

    bool start(const TestCertificates &certificates, const QStringList &options)
    {
        m_Process.start(
            QStringLiteral(PELLAM_VERIFICATION_SERVICE),
            QStringList{certificates.path("server.pem"), certificates.path("server.key")}
                + options);
        if (!m_Process.waitForStarted(10000))
            return false;
        // The port line may arrive in pieces; only a whole line is the port.
        while (!m_Process.canReadLine()) {
            if (!m_Process.waitForReadyRead(10000))
                return false;
        }
        m_Port = m_Process.readLine().trimmed().toInt();
        return m_Port > 0;
    }

    QString url(const QString &path, const QString &scheme = QStringLiteral("https")) const
    {
        return QStringLiteral("%1://127.0.0.1:%2%3").arg(scheme).arg(m_Port).arg(path);
    }

    QVector<QJsonObject> requests()
    {
        while (m_Process.canReadLine())
            m_Requests.append(QJsonDocument::fromJson(m_Process.readLine()).object());
        return m_Requests;
    }

    QVector<QJsonObject> requestsTo(const QString &path)
    {
        QVector<QJsonObject> matching;
        for (const QJsonObject &request : requests()) {
            if (request.value(QStringLiteral("path")).toString() == path)
                matching.append(request);
        }
        return matching;
    }

private:
    QProcess m_Process;
    int m_Port = 0;
    QVector<QJsonObject> m_Requests;
};

// The visible message windows of that title.
inline QList<Dialogs::MessageWindow *> messageWindows(const QString &title)
{
    QList<Dialogs::MessageWindow *> found;
    const QWidgetList widgets = QApplication::topLevelWidgets();
    for (QWidget *widget : widgets) {
        auto *message = qobject_cast<Dialogs::MessageWindow *>(widget);
        if (message && message->isVisible() && message->windowTitle() == title)
            found.append(message);
    }
    return found;
}

// Presses the button labelled label of the message box titled title, once it
// shows; its text goes to text.
inline void pressInBox(const QString &title, const QString &label, QString *text)
{
    // Boxes that follow a server's answer may take seconds on a loaded machine.
    QTRY_VERIFY_WITH_TIMEOUT(!ServicesFixture::messageWindows(title).isEmpty(), 15000);
    Dialogs::MessageWindow *window = ServicesFixture::messageWindows(title).first();
    *text = window->getTextLabel()->text();
    for (QAbstractButton *candidate : window->findChildren<QAbstractButton *>()) {
        if (candidate->text().remove(QLatin1Char('&')) == label) {
            candidate->click();
            return;
        }
    }
    QFAIL(qPrintable(QStringLiteral("No button ") + label));
}

// The first shown item of that name under item (itself included), through
// the visual tree; null when none is shown.
inline QQuickItem *shownItem(QQuickItem *item, const QString &name)
{
    if (!item || !item->isVisible())
        return nullptr;
    if (item->objectName() == name)
        return item;
    for (QQuickItem *child : item->childItems()) {
        if (QQuickItem *found = shownItem(child, name))
            return found;
    }
    return nullptr;
}

// A left click in the middle of target, through the view's window.
inline void clickItem(QQuickView *view, const QQuickItem *target)
{
    const QPointF centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, centre.toPoint());
}

// Saves what the view shows as folder/name.png.
inline void saveScreenshot(QQuickView *view, const QString &folder, const QString &name)
{
    QDir().mkpath(folder);
    view->grabWindow().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
}

// The arguments of every journaled request of that name, oldest first.
inline QVector<QJsonObject> journaledRequests(const Kelvo::Sim::Scenario &scenario,
                                              const QString &name)
{
    QVector<QJsonObject> found;
    for (const QJsonObject &entry : scenario.journal()) {
        if (entry.value(QStringLiteral("request")).toString() == name)
            found.append(entry.value(QStringLiteral("args")).toObject());
    }
    return found;
}

// Closes every message window and lets it go.
inline void closeMessageWindows()
{
    const QWidgetList widgets = QApplication::topLevelWidgets();
    for (QWidget *widget : widgets) {
        if (auto *message = qobject_cast<Dialogs::MessageWindow *>(widget))
            message->closeMessage();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace ServicesFixture

#include "process_entry.h"
#include "xvfb_server.h"

#include <functional>

namespace ServicesFixture {

// The client under test on an X server of its own, its renderer prepared as
// the program's entry prepares it (web content needs that), initialised and
// signed out; run gets it with the program's arguments.
inline int runClient(int argc, char *argv[],
                     const std::function<int(Application &, const QStringList &)> &run)
{
    XvfbServer server;
    if (!server.startForThisProcess())
        return 1;
    qputenv("KELVO_RUN_MODE", "1");
    const QStringList arguments = ProcessEntry::argumentList(argc, argv);
    ProcessEntry::configureRenderer(arguments);
    ProcessEntry::applySceneGraphBackend();
    ProcessEntry::prepareSharedContext();
    Application application(argc, argv);
    ProcessEntry::installSharedContext();
    QCoreApplication::addLibraryPath(QStringLiteral(PELLAM_LIBRARY_DIR));
    if (!application.initialize())
        return 1;
    return run(application, arguments);
}

} // namespace ServicesFixture

#define PELLAM_SERVICES_TEST_MAIN(TestClass)                                                       \
    PELLAM_TEST_ENTRY(int argc, char *argv[])                                                      \
    {                                                                                              \
        return ServicesFixture::runClient(                                                         \
            argc, argv, [argc, argv](ServicesFixture::Application &, const QStringList &) {        \
                TestClass test;                                                                    \
                return QTest::qExec(&test, argc, argv);                                            \
            });                                                                                    \
    }
