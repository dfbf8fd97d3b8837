#include "process_entry.h"

#include "confroom_application.h"
#include "lmc_application.h"
#include "nimbra_application.h"

#include <kelvo/sessions/plexa_login.h>
#include <kelvo/setting/settings.h>
#include <kelvo/utils/gpu_settings.h>
#include <quor/apache_logger.h>

#include <QtCore/QLibrary>
#include <QtGui/QOpenGLContext>
#include <QtQuick/QQuickWindow>
#include <QtQuick/QSGRendererInterface>
#include <QtWebEngine/QtWebEngine>
#include <QtWebEngineWidgets/QWebEngineProfile>

#include <cstdio>
#include <memory>

// Qt's process-wide share context, exported by QtGui for this purpose.
Q_GUI_EXPORT QOpenGLContext *qt_gl_global_share_context();
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext *context);

namespace ProcessEntry {

namespace {

constexpr int InstanceMessageTimeoutMs = 5000;

void makeProcessDpiUnaware(QLibrary &user32)
{
    user32.setFileName(QStringLiteral("user32.dll"));
    using SetDpiAwareness = long (*)(int);
    if (auto setAwareness
        = reinterpret_cast<SetDpiAwareness>(user32.resolve("SetProcessDpiAwarenessInternal")))
        setAwareness(0);
}

// Needs the application object; the share-context attribute was set before it existed.
void installGlobalShareContext()
{
    if (qt_gl_global_share_context())
        return;
    auto *context = new QOpenGLContext;
    context->create();
    qt_gl_set_global_share_context(context);
}

} // namespace

ApplicationClass applicationClassFor(int runMode)
{
    switch (runMode) {
    case 0:
    case 1:
        return ApplicationClass::Nimbra;
    case 2:
    case 3:
        return ApplicationClass::ConferenceRoom;
    case 4:
        return ApplicationClass::LiveMeeting;
    default:
        return ApplicationClass::None;
    }
}

Application *createApplication(int runMode, int &argc, char **argv)
{
    switch (applicationClassFor(runMode)) {
    case ApplicationClass::Nimbra:
        return new NimbraApplication(argc, argv);
    case ApplicationClass::ConferenceRoom:
        return new ConferenceRoomApplication(argc, argv);
    case ApplicationClass::LiveMeeting:
        return new LiveMeetingApplication(argc, argv);
    case ApplicationClass::None:
        break;
    }
    return nullptr;
}

void applyLoggingRules()
{
    if (qEnvironmentVariable("QT_LOGGING_RULES").isEmpty())
        qputenv("QT_LOGGING_RULES", "qt.scenegraph.info.debug=true");
}

QStringList argumentList(int argc, char **argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    return arguments;
}

void configureRenderer(const QStringList &arguments)
{
    Kelvo::Setting::Settings::setRunMode(0);
    Kelvo::Setting::Settings::setIs2dRendererEnabled(
        !arguments.contains(QStringLiteral("--opengl"), Qt::CaseInsensitive));
}

void prepareSharedContextAndWebEngine()
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts, true);
    if (!Kelvo::Setting::Settings::isConferenceRoomVariant())
        QtWebEngine::initialize();
}

void initializeWebEngine()
{
    if (Kelvo::Setting::Settings::isConferenceRoomVariant())
        return;
    if (QWebEngineProfile *profile = QWebEngineProfile::defaultProfile())
        Kelvo::Sessions::PlexaLogin::setCookieStore(profile->cookieStore());
}

QString instanceMessage(const QStringList &arguments)
{
    return arguments.size() < 2 ? QStringLiteral("activate!") : arguments.join(QLatin1Char(' '));
}

int handOver(Application &application, const QString &message)
{
    if (application.sendMessage(message, InstanceMessageTimeoutMs))
        return 0;
    LOG_ERROR << "The running instance did not take the message of this start within "
              << InstanceMessageTimeoutMs << " ms; ending with exit code 1";
    return 1;
}

int run(int &argc, char **argv)
{
    QLibrary user32;
    makeProcessDpiUnaware(user32);
    applyLoggingRules();
    const QStringList arguments = argumentList(argc, argv);

    configureRenderer(arguments);
    QQuickWindow::setSceneGraphBackend(Kelvo::Setting::Settings::is2dRendererEnabled()
                                           ? QSGRendererInterface::Software
                                           : QSGRendererInterface::OpenGL);

    const int runMode = Kelvo::Setting::Settings::getRunMode();
    prepareSharedContextAndWebEngine();
    std::unique_ptr<Application> application(createApplication(runMode, argc, argv));
    if (!application) {
        std::fprintf(stderr, "Run mode %d has no application; exiting.\n", runMode);
        return 2;
    }

    int exitCode = 0;
    if (application->isRunning()) {
        exitCode = handOver(*application, instanceMessage(arguments));
    } else {
        Kelvo::Utils::GPUSettings::initialize();
        installGlobalShareContext();
        initializeWebEngine();
        exitCode = application->initialize() ? QApplication::exec() : 1;
    }
    application.reset();
    return exitCode;
}

} // namespace ProcessEntry
