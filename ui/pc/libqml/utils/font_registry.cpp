#include "font_registry.h"

#include <quor/apache_logger.h>

#include <QtCore/QThreadPool>
#include <QtGui/QFontDatabase>

#include <future>
#include <memory>
#include <mutex>

namespace QML {

namespace {

const char *const kFaces[] = {":/fonts/Roboto-Medium.ttf", ":/fonts/Roboto-Regular.ttf",
                              ":/fonts/Roboto-Italic.ttf", ":/fonts/Roboto-Light.ttf"};

std::once_flag s_Started;
std::shared_future<void> s_Registered;

void registerFaces()
{
    for (const char *face : kFaces) {
        if (QFontDatabase::addApplicationFont(QString::fromLatin1(face)) < 0)
            LOG_ERROR << "Cannot register the font " << face;
    }
    // Reads the system's font list here too, which the first text would
    // otherwise wait for.
    QFontDatabase().families();
}

} // namespace

void FontRegistry::startRegistering()
{
    std::call_once(s_Started, [] {
        auto done = std::make_shared<std::promise<void>>();
        s_Registered = done->get_future().share();
        // A test changes the environment from its own thread while it runs
        // (the world file, the run mode, the folders): the faces are then
        // registered before the test goes on, never beside it.
        if (qEnvironmentVariableIsSet("QT_QTESTLIB_RUNNING")) {
            registerFaces();
            done->set_value();
            return;
        }
        QThreadPool::globalInstance()->start([done] {
            registerFaces();
            done->set_value();
        });
    });
}

void FontRegistry::waitUntilRegistered()
{
    if (s_Registered.valid())
        s_Registered.wait();
}

} // namespace QML
