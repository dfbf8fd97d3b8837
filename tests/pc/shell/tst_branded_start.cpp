// The full client in the desktop UCaaS mode: it opens with the branding
// colours an earlier run cached, then takes those of the world's server
// and caches them for the next start.
#include "libqml/components/login_window.h"
#include "libqml/utils/style.h"
#include "nimbra_application.h"

#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QTemporaryDir>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickItemGrabResult>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

namespace {

const QColor kCachedColor(QStringLiteral("#aa0000"));
const QColor kServerColor(QStringLiteral("#336699"));

// Where the program keeps its data: the organisation, then the program name
// followed by "Data".
QString brandingCachePath()
{
    return qEnvironmentVariable("XDG_DATA_HOME")
        + QStringLiteral("/Orvik/PellamData/branding/colors.csv");
}

void writeFile(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(content);
}

// The default world with the server's login background replaced.
QByteArray brandedWorld()
{
    QFile file(QStringLiteral(PELLAM_DEFAULT_WORLD));
    file.open(QIODevice::ReadOnly);
    QJsonObject world = QJsonDocument::fromJson(file.readAll()).object();
    QJsonObject branding;
    branding.insert(QStringLiteral("colors"),
                    QJsonObject{{QStringLiteral("LoginBackground"), kServerColor.name()}});
    world.insert(QStringLiteral("branding"), branding);
    return QJsonDocument(world).toJson();
}

QML::Window *loginWindow()
{
    const QWindowList windows = QGuiApplication::topLevelWindows();
    for (QWindow *window : windows) {
        if (auto *login = qobject_cast<QML::LoginWindow *>(window))
            return login;
    }
    return nullptr;
}

} // namespace

class tst_BrandedStart : public QObject
{
    Q_OBJECT

private slots:
    void opensCachedThenServerBranding();
};

void tst_BrandedStart::opensCachedThenServerBranding()
{
    QCOMPARE(QML::Style::instance()->getColor(QStringLiteral("LoginBackground")), kCachedColor);

    auto *application = qobject_cast<NimbraApplication *>(QCoreApplication::instance());
    QVERIFY(application->initialize());
    QML::Window *window = loginWindow();
    QVERIFY(window);
    QObject *background = window->rootObject()->findChild<QObject *>(QStringLiteral("background"));
    QVERIFY(background);
    QTRY_COMPARE(background->property("color").value<QColor>(), kServerColor);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QSharedPointer<QQuickItemGrabResult> grab = window->rootObject()->grabToImage();
    QVERIFY(grab);
    QSignalSpy ready(grab.data(), &QQuickItemGrabResult::ready);
    QVERIFY(ready.wait());
    // Left of the logo, below the menu bar.
    QCOMPARE(grab->image().pixelColor(4, 100), kServerColor);

    QFile cache(brandingCachePath());
    QVERIFY(cache.open(QIODevice::ReadOnly));
    QCOMPARE(cache.readAll(), QByteArray("LoginBackground,#336699\r\n"));
}

PELLAM_TEST_ENTRY(int argc, char *argv[])
{
    QTemporaryDir dir;
    const QString world = dir.filePath(QStringLiteral("world.json"));
    writeFile(world, brandedWorld());
    writeFile(brandingCachePath(), "LoginBackground,#aa0000\r\n");
    qputenv("KELVO_WORLD_FILE", world.toLocal8Bit());
    qputenv("KELVO_RUN_MODE", "1");
    NimbraApplication application(argc, argv);
    tst_BrandedStart test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_branded_start.moc"
