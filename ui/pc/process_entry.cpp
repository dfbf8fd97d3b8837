/*
 * Takes the process from its raw arguments to an exit code. run() settles DPI awareness, logging
 * and renderer first, because Qt reads these while the application object or the first window is
 * created. It then builds the application for the run mode and either hands the arguments to an
 * instance already running or initializes this one and enters the event loop. The renderer choice
 * is shared through Settings, so configureRenderer() must precede the functions that read it.
 */
#include "process_entry.h"

#include "Utils/Launch/launch_link_parser.h"
#include "Utils/Web/global_share_context.h"
#include "confroom_application.h"
#include "lmc_application.h"
#include "nimbra_application.h"

#include <kelvo/setting/settings.h>
#include <kelvo/sim/world_file.h>
#include <kelvo/utils/gpu_settings.h>
#include <quor/apache_logger.h>

#include <QtCore/QLibrary>
#include <QtQuick/QQuickWindow>
#include <QtQuick/QSGRendererInterface>

#include <cstdio>
#include <memory>

namespace ProcessEntry {

namespace {

constexpr int InstanceMessageTimeoutMs = 5000;

// Has to run before the application object exists, since Windows accepts the awareness of a
// process just once and Qt sets its own at start-up. The function is looked up at run time; where
// it is absent, nothing is called.
void makeProcessDpiUnaware(QLibrary &user32)
{
    user32.setFileName(QStringLiteral("user32.dll"));
    using SetDpiAwareness = long (*)(int);
    if (auto setAwareness
        = reinterpret_cast<SetDpiAwareness>(user32.resolve("SetProcessDpiAwarenessInternal")))
        setAwareness(0);
}

} // namespace

// Modes outside 0 to 4 give None: mode 7 makes createApplication() return null and run() end with
// exit code 2.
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

// The caller owns the result. argc is passed on by reference and must stay valid as long as the
// application lives.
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
    // Rules set by the user win; an empty variable counts as unset. Qt reads the variable when the
    // application starts, so a later call would have no effect.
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
    // The software renderer is the default. The whole argument must match, in any case: "--OpenGL"
    // switches to OpenGL, "--opengl=1" does not.
    Kelvo::Setting::Settings::setIs2dRendererEnabled(
        !arguments.contains(QStringLiteral("--opengl"), Qt::CaseInsensitive));
}

void applySceneGraphBackend()
{
    // Qt Quick fixes its backend with the first window, so this must come before any is created.
    QQuickWindow::setSceneGraphBackend(Kelvo::Setting::Settings::is2dRendererEnabled()
                                           ? QSGRendererInterface::Software
                                           : QSGRendererInterface::OpenGL);
}

void prepareSharedContext()
{
    // Qt requires this attribute to be set before the application object is constructed.
    if (!Kelvo::Setting::Settings::is2dRendererEnabled())
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts, true);
}

void installSharedContext()
{
    // The counterpart of prepareSharedContext(), run once the application exists; both test the
    // same setting, so neither acts with the software renderer.
    if (!Kelvo::Setting::Settings::is2dRendererEnabled())
        Utils::GlobalShareContext::install();
}

QString instanceMessage(const QStringList &arguments)
{
    // The first entry is the program itself, so fewer than two means a start without arguments,
    // which just asks the running instance to come forward.
    if (arguments.size() < 2)
        return QStringLiteral("activate!");
    QStringList inProgramForm;
    for (const QString &argument : arguments)
        inProgramForm.append(Utils::LaunchLinkParser::withDashes(argument));
    // The program entry stays in front: two arguments give three parts with spaces between. An
    // argument that contains spaces cannot be split off again.
    return inProgramForm.join(QLatin1Char(' '));
}

// The running instance gets the arguments joined into one message, where
// what is no link can no longer be told apart: this start says so itself.
int handOver(Application &application, const QStringList &arguments)
{
    for (int index = 0; index < arguments.size(); ++index) {
        if (!Utils::LaunchLinkParser::fromArgument(arguments.at(index)))
            Application::logIgnoredArgument(index, arguments.at(index));
    }
    if (application.sendMessage(instanceMessage(arguments), InstanceMessageTimeoutMs))
        return 0;
    LOG_ERROR << "The running instance did not take the message of this start within "
              << InstanceMessageTimeoutMs << " ms; ending with exit code 1";
    return 1;
}

int run(int &argc, char **argv)
{
    // A world file is looked at while Qt sets up.
    Kelvo::Sim::startReadingWorldFile();
    QLibrary user32;
    makeProcessDpiUnaware(user32);
    applyLoggingRules();
    // Copied before the application is created, because Qt removes the options it recognizes from
    // argc and argv.
    const QStringList arguments = argumentList(argc, argv);

    configureRenderer(arguments);
    applySceneGraphBackend();

    const int runMode = Kelvo::Setting::Settings::getRunMode();
    prepareSharedContext();
    std::unique_ptr<Application> application(createApplication(runMode, argc, argv));
    if (!application) {
        std::fprintf(stderr, "Run mode %d has no application; exiting.\n", runMode);
        return 2;
    }

    int exitCode = 0;
    // A second start ends after the handover, without the GPU and shared context set-up. Its exit
    // code is 0 if the message was taken, otherwise 1.
    if (application->isRunning()) {
        exitCode = handOver(*application, arguments);
    } else {
        Kelvo::Utils::GPUSettings::initialize();
        installSharedContext();
        // A failed initialize() gives exit code 1 without entering the event loop.
        exitCode = application->initialize() ? QApplication::exec() : 1;
    }
    application.reset();
    return exitCode;
}

} // namespace ProcessEntry
