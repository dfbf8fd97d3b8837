#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QProcess>
#include <QtCore/QString>
#include <QtGui/QWindow>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>

#include <cstdio>

#include <csignal>
#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

// A private X server for the life of the object, for what the offscreen
// platform cannot show (window-manager hints, OpenGL, WebEngine); the display
// number is the one Xvfb reports as free.
class XvfbServer
{
public:
    bool start()
    {
        int fds[2];
        if (pipe(fds) != 0)
            return false;
        const pid_t parent = getpid();
        m_Pid = fork();
        if (m_Pid == 0) {
            close(fds[0]);
            // The server ends with the test, even when the test crashes, and
            // holds none of its output streams: a runner waiting for them to
            // close never waits for a server left behind.
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            if (getppid() != parent)
                _exit(1);
            const int null = open("/dev/null", O_RDWR);
            dup2(null, STDOUT_FILENO);
            dup2(null, STDERR_FILENO);
            const QByteArray fd = QByteArray::number(fds[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.constData(), "-screen", "0", "1280x800x24",
                   "-nolisten", "tcp", static_cast<char *>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        QByteArray number;
        char c = 0;
        while (read(fds[0], &c, 1) == 1 && c != '\n')
            number.append(c);
        close(fds[0]);
        if (m_Pid < 0 || number.isEmpty())
            return false;
        m_Name = QLatin1Char(':') + QString::fromLatin1(number);
        return true;
    }

    // Starts the server and makes the windows of this process open on it;
    // false, said on standard error, when the server cannot start.
    bool startForThisProcess()
    {
        if (!start()) {
            std::fprintf(stderr, "cannot start Xvfb\n");
            return false;
        }
        useForThisProcess();
        return true;
    }

    // For DISPLAY, e.g. ":12"; empty until start succeeded.
    QString name() const { return m_Name; }

    // Makes the windows of this process, made after this call, open on it.
    void useForThisProcess() const
    {
        qputenv("DISPLAY", m_Name.toLatin1());
        qputenv("QT_QPA_PLATFORM", "xcb");
    }

    ~XvfbServer()
    {
        if (m_Pid > 0) {
            kill(m_Pid, SIGTERM);
            waitpid(m_Pid, nullptr, 0);
        }
    }

private:
    pid_t m_Pid = -1;
    QString m_Name;
};

// A property of the window as the X server holds it, in xprop's words.
inline QString xprop(const QWindow &window, const QString &property)
{
    QProcess process;
    process.start(QStringLiteral("xprop"),
                  {QStringLiteral("-id"), QString::number(window.winId()), property});
    process.waitForFinished(5000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The entry of a test whose windows need a real X server: starts one for
// the process, then runs TestClass.
#define PELLAM_XVFB_TEST_MAIN(TestClass)                                                           \
    PELLAM_TEST_ENTRY(int argc, char *argv[])                                                      \
    {                                                                                              \
        XvfbServer server;                                                                         \
        if (!server.startForThisProcess())                                                         \
            return 1;                                                                              \
        QApplication application(argc, argv);                                                      \
        TestClass test;                                                                            \
        return QTest::qExec(&test, argc, argv);                                                    \
    }
