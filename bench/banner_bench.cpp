// Sign-in with and without the main window's information banner, against the
// minimal Qt Quick window's start measured in the same run; then the banner's
// web view (the portal's web view base) reloaded twice twenty times, with the
// resident memory's growth over each round.
//
// The parent measures the minimal window and starts itself once per sign-in
// ("--child plain" or "--child banner"), so that every sign-in starts cold in
// a profile of its own; a child prints one line of figures.
//
// usage: banner_bench [-n runs] MINIMAL_QUICK_WINDOW
// (In the sanitizer build, run with ASAN_OPTIONS=quarantine_size_mb=0, or the
// sanitizer's quarantine of freed memory shows as growth.)
#include "bench_support.h"
#include "libqml/components/mainwindow.h"
#include "nimbra_application.h"
#include "process_entry.h"

#include <kelvo/client.h>
#include <kelvo/login_handler.h>
#include <kelvo/setting/settings.h>
#include <kelvo/sim/scenario.h>

#include <QtCore/QFileInfo>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QTemporaryDir>
#include <QtNetwork/QTcpServer>
#include <QtNetwork/QTcpSocket>
#include <QtQuick/QQuickItem>

#include <memory>

namespace {

constexpr int s_Reloads = 20;

// Answers every request with a small page and counts the requests.
class BannerServer : public QTcpServer
{
public:
    int requests = 0;

protected:
    void incomingConnection(qintptr handle) override
    {
        auto *socket = new QTcpSocket(this);
        socket->setSocketDescriptor(handle);
        connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
            socket->readAll();
            ++requests;
            const QByteArray body = "<html><body style=\"margin:0;background:#2a6f97\">"
                                    "<p>Banner</p></body></html>";
            socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nContent-Length: "
                          + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n"
                          + body);
            socket->disconnectFromHost();
        });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }
};

QJsonObject world(quint16 bannerPort)
{
    QFile file(QStringLiteral(":/kelvo/world.json"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QJsonObject world = QJsonDocument::fromJson(file.readAll()).object();
    if (bannerPort != 0) {
        QJsonObject configuration = world.value(QStringLiteral("configuration")).toObject();
        configuration.insert(QStringLiteral("405"), true);
        configuration.insert(QStringLiteral("406"),
                             QStringLiteral("http://127.0.0.1:%1/b").arg(bannerPort));
        configuration.insert(QStringLiteral("407"), 60);
        world.insert(QStringLiteral("configuration"), configuration);
    }
    return world;
}

QQuickItem *findItem(QQuickItem *item, const QString &name)
{
    if (!item)
        return nullptr;
    if (item->objectName() == name)
        return item;
    for (QQuickItem *child : item->childItems())
        if (QQuickItem *found = findItem(child, name))
            return found;
    return nullptr;
}

// One sign-in in this process; prints "signin MS [banner MS rss-first KIB rss-second KIB]":
// the resident memory's growth over each of two rounds of reloads.
int runChild(int argc, char **argv, bool withBanner)
{
    QTemporaryDir home;
    qputenv("HOME", home.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toLocal8Bit());
    qputenv("XDG_DATA_HOME", home.filePath(QStringLiteral("data")).toLocal8Bit());
    qunsetenv("KELVO_WORLD_FILE");
    ProcessEntry::configureRenderer(ProcessEntry::argumentList(argc, argv));
    ProcessEntry::applySceneGraphBackend();
    NimbraApplication application(argc, argv);
    QCoreApplication::addLibraryPath(QStringLiteral(PELLAM_WEB_LIBRARY_DIR));
    Kelvo::Setting::Settings(Kelvo::Setting::SettingKey::ApplicationType)
        .setValue(Kelvo::Setting::SettingKey::DefaultCallingApplicationAnswer, true);
    if (!application.initialize())
        return 1;
    BannerServer server;
    if (withBanner && !server.listen(QHostAddress::LocalHost))
        return 1;
    Kelvo::Sim::Scenario scenario(*application.getClient());
    if (!scenario.loadWorld(world(withBanner ? server.serverPort() : 0)))
        return 1;
    Kelvo::LoginHandler *login = application.getClient()->getLoginHandler();
    if (!QTest::qWaitFor(
            [login] { return login->getLoginState() == Kelvo::LoginHandler::SignedOut; },
            Bench::s_TimeoutMs))
        return 1;
    login->setUsername(QStringLiteral("demo@orvik.example"));
    login->setPassword(QStringLiteral("Orvik-Demo-2022"));
    QElapsedTimer timer;
    timer.start();
    login->beginSignin();
    if (!QTest::qWaitFor([&application] { return application.getMainWindow(); },
                         Bench::s_TimeoutMs))
        return 1;
    // Connected as soon as the window exists, before its first frame (the
    // banner's web content loads after that frame).
    QML::MainWindow *window = application.getMainWindow();
    double signIn = -1;
    QObject::connect(window, &QQuickWindow::frameSwapped, window, [&signIn, &timer] {
        if (signIn < 0)
            signIn = timer.nsecsElapsed() / 1e6;
    });
    if (!QTest::qWaitFor([&signIn] { return signIn >= 0; }, Bench::s_TimeoutMs))
        return 1;
    if (!withBanner) {
        std::printf("signin %.1f\n", signIn);
        return 0;
    }
    if (!QTest::qWaitFor([&server] { return server.requests > 0; }, Bench::s_TimeoutMs))
        return 1;
    const double banner = timer.nsecsElapsed() / 1e6;
    QQuickItem *view = nullptr;
    if (!QTest::qWaitFor(
            [&] {
                return (view = findItem(window->contentItem(), QStringLiteral("bannerWebView")));
            },
            Bench::s_TimeoutMs))
        return 1;
    Bench::idleFor(Bench::s_IdleMs);
    // Twice twenty reloads: the first twenty settle the caches, the second
    // twenty should leave the resident memory where it was.
    long rss[3] = {Bench::statusKiB("VmRSS"), 0, 0};
    for (int round = 1; round <= 2; ++round) {
        for (int i = 0; i < s_Reloads; ++i) {
            const int seen = server.requests;
            QMetaObject::invokeMethod(view, "reload");
            if (!QTest::qWaitFor([&server, seen] { return server.requests > seen; },
                                 Bench::s_TimeoutMs))
                return 1;
            Bench::idleFor(200);
        }
        Bench::idleFor(Bench::s_IdleMs);
        rss[round] = Bench::statusKiB("VmRSS");
    }
    std::printf("signin %.1f banner %.1f rss-first %ld rss-second %ld\n", signIn, banner,
                rss[1] - rss[0], rss[2] - rss[1]);
    return 0;
}

// The figures a child printed, by name.
QHash<QString, double> runChildProcess(const QString &program, const QString &mode)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(program, {QStringLiteral("--child"), mode});
    QHash<QString, double> figures;
    if (!process.waitForFinished(4 * Bench::s_TimeoutMs) || process.exitCode() != 0) {
        std::fprintf(stderr, "%s sign-in failed\n", qPrintable(mode));
        return figures;
    }
    const QStringList words
        = QString::fromLocal8Bit(process.readAllStandardOutput()).trimmed().split(QLatin1Char(' '));
    for (int i = 0; i + 1 < words.size(); i += 2)
        figures.insert(words.at(i), words.at(i + 1).toDouble());
    return figures;
}

} // namespace

int main(int argc, char **argv)
{
    for (int i = 1; i + 1 < argc; ++i)
        if (qstrcmp(argv[i], "--child") == 0)
            return runChild(argc, argv, qstrcmp(argv[i + 1], "banner") == 0);
    int runs = 3;
    QString minimalWindow;
    for (int i = 1; i < argc; ++i) {
        if (qstrcmp(argv[i], "-n") == 0 && i + 1 < argc)
            runs = std::max(1, QByteArray(argv[++i]).toInt());
        else
            minimalWindow = QFileInfo(QString::fromLocal8Bit(argv[i])).absoluteFilePath();
    }
    if (minimalWindow.isEmpty()) {
        std::fprintf(stderr, "usage: %s [-n runs] MINIMAL_QUICK_WINDOW\n", argv[0]);
        return 2;
    }
    QCoreApplication application(argc, argv);
    QVector<double> starts;
    for (int i = 0; i < 7; ++i)
        starts.append(Bench::minimalWindowStart(minimalWindow));
    const double baseline = Bench::median(starts);
    if (baseline <= 0)
        return 1;
    const QString program = QCoreApplication::applicationFilePath();
    QVector<double> plain, withBanner, bannerShown, firstGrowth, secondGrowth;
    for (int i = 0; i < runs; ++i) {
        const QHash<QString, double> a = runChildProcess(program, QStringLiteral("plain"));
        const QHash<QString, double> b = runChildProcess(program, QStringLiteral("banner"));
        if (!a.contains(QStringLiteral("signin")) || !b.contains(QStringLiteral("banner")))
            return 1;
        plain.append(a.value(QStringLiteral("signin")));
        withBanner.append(b.value(QStringLiteral("signin")));
        bannerShown.append(b.value(QStringLiteral("banner")));
        firstGrowth.append(b.value(QStringLiteral("rss-first")));
        secondGrowth.append(b.value(QStringLiteral("rss-second")));
    }
    std::printf("minimal Qt Quick window, start to first frame %8.1f ms (median of 7)\n", baseline);
    Bench::print("sign-in to first frame, no banner", Bench::median(plain), baseline);
    Bench::print("sign-in to first frame, with banner", Bench::median(withBanner), baseline);
    Bench::print("sign-in to the banner's request", Bench::median(bannerShown), baseline);
    std::printf("with banner / without: %.2fx\n", Bench::median(withBanner) / Bench::median(plain));
    std::printf("VmRSS change over the first %d banner reloads: %+.0f KiB, the next %d: %+.0f KiB"
                " (medians of %d runs)\n",
                s_Reloads, Bench::median(firstGrowth), s_Reloads, Bench::median(secondGrowth),
                runs);
    return 0;
}
