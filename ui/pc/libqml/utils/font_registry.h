#pragma once

namespace QML {

// Registers the application's font faces on a worker thread, so reading and
// parsing them overlaps the rest of the start-up instead of delaying the first
// window. Whatever lays out text with them first waits for the registration.
// QFontDatabase is thread-safe; the faces are added once per process.
// The worker reads the environment (fontconfig, inside QFontDatabase, calls
// getenv, which no lock guards): while it runs, no variable may be added or
// removed, so a process sets its variables before it makes the application.
// A test process (QT_QTESTLIB_RUNNING, which every test sets before making
// its application) changes variables as it goes, so there the faces are
// registered at once, on the calling thread.
class FontRegistry
{
public:
    // Starts the registration once; later calls do nothing.
    static void startRegistering();
    // Returns once a registration under way has ended: text laid out before
    // would fall back to another family, and the registration reports to the
    // application object, which must not go away under it.
    static void waitUntilRegistered();
};

} // namespace QML
