#pragma once

#include <QtCore/QStringList>

class Application;

// The steps of the process entry, kept apart from main() so that each one
// can be exercised on its own.
namespace ProcessEntry {

enum class ApplicationClass { None, Nimbra, ConferenceRoom, LiveMeeting };

// Which application class a run mode of the core library selects.
ApplicationClass applicationClassFor(int runMode);
// Null for a run mode without an application class.
Application *createApplication(int runMode, int &argc, char **argv);

// Asks Qt's scene graph for its debug output unless the user set rules.
void applyLoggingRules();
QStringList argumentList(int argc, char **argv);
void configureRenderer(const QStringList &arguments);
// Qt Quick's software back end, or OpenGL as configureRenderer chose.
void applySceneGraphBackend();
// Under the OpenGL renderer, the share-context attribute, which Qt takes
// only before the application object exists; the application object then
// creates the global share context. The software renderer starts no OpenGL.
void prepareSharedContext();
// Under the OpenGL renderer, the global share context unless Qt made one.
// WebEngine itself comes later, with the web-content library on its first
// use (Utils::WebContentLoader), so start-up neither loads nor starts it.
void installSharedContext();
// What a second start sends to the running instance.
QString instanceMessage(const QStringList &arguments);
// Sends a second start's message; the exit code: 0 when the running
// instance took it, 1 (logged) when it did not in time.
int handOver(Application &application, const QString &message);

// The whole process entry; returns the exit code.
int run(int &argc, char **argv);

} // namespace ProcessEntry
