/*
 * Tests QtSingleApplication with two real processes that run the same program. Started normally,
 * it is the first instance and runs the tests; started with SecondInstanceOption, it passes its
 * message on and reports through its exit code. That code is 0 for a delivered message, 1 for a
 * failed send and 2 if no running instance was found. The first process answers from its event
 * loop while startSecondInstance() waits for the second to end.
 */
#include <qtsingleapplication/qtsingleapplication.h>

#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QWidget>

#include <cstring>

namespace {
const QString AppId = QStringLiteral("Orvik_Pellam");
const char *const SecondInstanceOption = "--second-instance";

// What a second start does: find the running instance and hand it the message.
int runSecondInstance(int argc, char **argv)
{
    QtSingleApplication app(AppId, argc, argv);
    if (!app.isRunning())
        return 2;
    // Arguments 0 and 1 are the program and the option, so the message begins at 2.
    return app.sendMessage(app.arguments().mid(2).join(QLatin1Char(' '))) ? 0 : 1;
}
} // namespace

class TestQtSingleApplication : public QObject
{
    Q_OBJECT

private slots:
    void firstInstanceIsNotRunning();
    void secondInstanceHandsOverItsMessage();
    void messageActivatesWindow();

private:
    int startSecondInstance(const QString &message);
};

int TestQtSingleApplication::startSecondInstance(const QString &message)
{
    // QSignalSpy can record the exit status only if its type is registered.
    qRegisterMetaType<QProcess::ExitStatus>();
    QProcess second;
    second.start(QCoreApplication::applicationFilePath(),
                 {QString::fromLatin1(SecondInstanceOption), message});
    QSignalSpy finished(&second, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished));
    // -1 differs from every code of runSecondInstance() and stands for a child that did not finish
    // in time or never started.
    return finished.wait(60000) ? second.exitCode() : -1;
}

void TestQtSingleApplication::firstInstanceIsNotRunning()
{
    auto *app = qobject_cast<QtSingleApplication *>(qApp);
    QCOMPARE(app->id(), AppId);
    QVERIFY(!app->isRunning());
}

void TestQtSingleApplication::secondInstanceHandsOverItsMessage()
{
    auto *app = qobject_cast<QtSingleApplication *>(qApp);
    QSignalSpy received(app, &QtSingleApplication::messageReceived);

    QCOMPARE(startSecondInstance(QStringLiteral("--nimbra:abc")), 0);

    QCOMPARE(received.count(), 1);
    QCOMPARE(received.at(0).at(0).toString(), QStringLiteral("--nimbra:abc"));
}

void TestQtSingleApplication::messageActivatesWindow()
{
    auto *app = qobject_cast<QtSingleApplication *>(qApp);
    QWidget window;
    window.showMinimized();
    app->setActivationWindow(&window);
    QCOMPARE(app->activationWindow(), &window);

    QCOMPARE(startSecondInstance(QStringLiteral("activate!")), 0);

    // Only the message can have restored the window, which was minimised before the second start.
    QVERIFY(!(window.windowState() & Qt::WindowMinimized));
}

PELLAM_TEST_ENTRY(int argc, char **argv)
{
    // Set before either role creates its application, so that both processes use the same
    // locations.
    QStandardPaths::setTestModeEnabled(true);
    // Decided before Qt Test sees the arguments, so the second process never runs the tests and
    // starts no further processes.
    if (argc > 1 && std::strcmp(argv[1], SecondInstanceOption) == 0)
        return runSecondInstance(argc, argv);
    QtSingleApplication app(AppId, argc, argv);
    TestQtSingleApplication test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_qtsingleapplication.moc"
