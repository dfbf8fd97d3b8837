// A page shown through the web-content library, loaded late as the program
// loads it, is drawn under both renderers.
#include "xvfb_server.h"

#include <QtTest/QTest>

class tst_WebContent : public QObject
{
    Q_OBJECT

private slots:
    void pageIsDrawn_data();
    void pageIsDrawn();
};

void tst_WebContent::pageIsDrawn_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::newRow("software renderer") << QStringList{};
    QTest::newRow("OpenGL renderer") << QStringList{QStringLiteral("--opengl")};
}

void tst_WebContent::pageIsDrawn()
{
    QFETCH(QStringList, options);
#if defined(__SANITIZE_ADDRESS__)
    // In the sanitizer build Qt WebEngine's GPU process cannot create its
    // command buffer on Mesa's software OpenGL, so the scene graph never gets
    // a context; the normal build runs this row.
    if (options.contains(QStringLiteral("--opengl")))
        QSKIP("OpenGL web content is checked in the build without sanitizers");
#endif
    XvfbServer display;
    if (!display.start())
        QSKIP("Xvfb is needed to draw web pages");
    const QString colour = QStringLiteral("#20a060");
    const QString page = QStringLiteral("data:text/html,<body style='background:rgb(32,160,96)'>"
                                        "<h1>Pellam</h1></body>");
    const QString screenshot = QDir(QStringLiteral(PELLAM_SCREENSHOT_DIR))
                                   .filePath(QString::fromLatin1(QTest::currentDataTag())
                                                 .replace(QLatin1Char(' '), QLatin1Char('_'))
                                             + QStringLiteral(".png"));
    QDir().mkpath(QStringLiteral(PELLAM_SCREENSHOT_DIR));

    QProcess probe;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), display.name());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    probe.setProcessEnvironment(env);
    probe.start(QStringLiteral(PELLAM_WEB_PAGE_PROBE),
                QStringList{page, colour, screenshot} + options);
    QVERIFY(probe.waitForFinished(60000));
    const QString output = QString::fromLocal8Bit(probe.readAllStandardOutput());
    const QString log = QString::fromLocal8Bit(probe.readAllStandardError());
    QVERIFY2(probe.exitCode() == 0, qPrintable(log));
    QCOMPARE(output.trimmed(), colour);
    // Loaded late, WebEngine still finds what it needs.
    QVERIFY2(!log.contains(QStringLiteral("AA_ShareOpenGLContexts")), qPrintable(log));
    QVERIFY2(!log.contains(QStringLiteral("QtWebEngine::initialize()")), qPrintable(log));
    QVERIFY(QFileInfo::exists(screenshot));
}

QTEST_GUILESS_MAIN(tst_WebContent)
#include "tst_web_content.moc"
