#pragma once

#include <cstdlib>

// QTest::qExec adds QT_QTESTLIB_RUNNING to the environment when the test
// starts, after the entry has made the application. The application's font
// registration is under way on a worker thread by then, and fontconfig, inside
// QFontDatabase, reads the environment there with getenv: a variable added
// reallocates the environment under that reader. Set before the application
// (before any thread), QTest only replaces the value it already holds, which
// leaves the environment in place. Call first thing in a test's entry.
inline void setTestlibEnvironmentEarly()
{
    setenv("QT_QTESTLIB_RUNNING", "1", 1);
}
