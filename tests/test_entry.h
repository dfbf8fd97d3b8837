#pragma once

// Compiled in front of the code of every test source that registers a test
// (QTEST_MAIN and its variants, PELLAM_TEST_ENTRY). Several tests share one
// executable: QTEST_MAIN and its variants register the test under its name
// (PELLAM_TEST_NAME, given by the build) instead of defining main, and the
// executable's main (test_registry_main.cpp) runs the test named on its command
// line. A test that needs its own entry writes PELLAM_TEST_ENTRY(int argc,
// char *argv[]) { ... } where it would write int main.

#include "test_registry.h"

#include <QtTest/QTest>

// The test's name, PELLAM_TEST_NAME, is spelled by pasting: a precompiled
// header that holds this file is refused by the compiler when it mentions a
// macro that the command line defines.
#define PELLAM_TEST_PASTE(first, second) first##second
#define PELLAM_TEST_NAME_OF(prefix) PELLAM_TEST_PASTE(prefix, _NAME)

#define PELLAM_TEST_ENTRY                                                                          \
    static int pellamTestEntry(int argc, char *argv[]);                                            \
    static const PellamTests::Registration pellamTestRegistration(                                 \
        PELLAM_TEST_NAME_OF(PELLAM_TEST), pellamTestEntry);                                        \
    static int pellamTestEntry

#undef QTEST_MAIN
#define QTEST_MAIN(TestObject)                                                                     \
    PELLAM_TEST_ENTRY(int argc, char *argv[])                                                      \
    {                                                                                              \
        QTEST_MAIN_IMPL(TestObject)                                                                \
    }

#undef QTEST_GUILESS_MAIN
#define QTEST_GUILESS_MAIN(TestObject)                                                             \
    PELLAM_TEST_ENTRY(int argc, char *argv[])                                                      \
    {                                                                                              \
        TESTLIB_SELFCOVERAGE_START(#TestObject)                                                    \
        QT_PREPEND_NAMESPACE(QTest::Internal::callInitMain)<TestObject>();                         \
        QCoreApplication app(argc, argv);                                                          \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                                   \
        TestObject tc;                                                                             \
        QTEST_SET_MAIN_SOURCE_PATH                                                                 \
        return QTest::qExec(&tc, argc, argv);                                                      \
    }

#undef QTEST_APPLESS_MAIN
#define QTEST_APPLESS_MAIN(TestObject)                                                             \
    PELLAM_TEST_ENTRY(int argc, char *argv[])                                                      \
    {                                                                                              \
        TESTLIB_SELFCOVERAGE_START(TestObject)                                                     \
        TestObject tc;                                                                             \
        QTEST_SET_MAIN_SOURCE_PATH                                                                 \
        return QTest::qExec(&tc, argc, argv);                                                      \
    }
