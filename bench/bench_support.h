// What the benchmarks of the main window share: the minimal Qt Quick
// window's start as the baseline, frame timing, idling without polling, and
// the process's memory and processor time.
#pragma once

#include <QtCore/QElapsedTimer>
#include <QtCore/QEventLoop>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>
#include <QtCore/QTimer>
#include <QtGui/QWindow>
#include <QtQuick/QQuickWindow>
#include <QtTest/QTest>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>

namespace Bench {

inline constexpr int s_TimeoutMs = 60000;
inline constexpr int s_IdleMs = 2000;

inline double median(QVector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? 0 : values.at(values.size() / 2);
}

// Starts the minimal window in process and waits for its first frame (it
// prints a line then): the milliseconds from its start, or -1. The process
// runs on; its caller ends it.
inline double startMinimalWindow(QProcess &process, const QString &program)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("MINIMAL_REPORT_FIRST_FRAME"), QStringLiteral("1"));
    process.setProcessEnvironment(environment);
    QElapsedTimer timer;
    timer.start();
    process.start(program, QStringList());
    process.setReadChannel(QProcess::StandardOutput);
    while (!process.canReadLine()) {
        if (!process.waitForReadyRead(s_TimeoutMs)) {
            std::fprintf(stderr, "minimal window: %s\n", qPrintable(process.errorString()));
            return -1;
        }
    }
    return timer.nsecsElapsed() / 1e6;
}

// The minimal window's process start to its first frame.
inline double minimalWindowStart(const QString &program)
{
    QProcess process;
    const double elapsed = startMinimalWindow(process, program);
    process.kill();
    process.waitForFinished();
    return elapsed;
}

// Runs action, then waits for the window's next frame; the milliseconds between.
inline double timeToNextFrame(QQuickWindow *window, const std::function<void()> &action)
{
    bool swapped = false;
    const QMetaObject::Connection connection = QObject::connect(
        window, &QQuickWindow::frameSwapped, window, [&swapped] { swapped = true; });
    QElapsedTimer timer;
    timer.start();
    action();
    window->update();
    const bool shown = QTest::qWaitFor([&swapped] { return swapped; }, s_TimeoutMs);
    QObject::disconnect(connection);
    return shown ? timer.nsecsElapsed() / 1e6 : -1;
}

// Runs the event loop for so long without polling it (as QTest::qWait does).
inline void idleFor(int milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

// A figure of /proc/self/status in KiB ("VmHWM", "VmRSS").
inline long statusKiB(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    const QRegularExpressionMatch match
        = QRegularExpression(QLatin1String(field) + QLatin1String(":\\s*(\\d+)"))
              .match(status.readAll());
    return match.hasMatch() ? match.captured(1).toLong() : 0;
}

// The processor time of every thread of the program so far.
inline double processorMs()
{
    timespec time{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &time);
    return time.tv_sec * 1e3 + time.tv_nsec / 1e6;
}

inline void print(const char *label, double milliseconds, double baseline)
{
    std::printf("%-44s %8.1f ms  ratio to the minimal window's start %.2fx\n", label, milliseconds,
                milliseconds / baseline);
}

} // namespace Bench
