// Measures a video voice mail of the call history: selecting it in the
// voice-mail list to its first video frame drawn, as a ratio to the start of
// the minimal Qt Quick window (measured in the same run). The first opening
// pays for the media module, the server's clip and its fetch; the later ones
// (the entry deselected and selected again) only for the player.
//
//   voice_mail_video_bench [-n openings] MINIMAL_QUICK_WINDOW
//
// Needs DISPLAY; runs on the built-in world with the demo user's newest voice
// mail made a video message, in a profile of its own.
#include "libqml/components/mainwindow.h"
#include "libqml/items/media_frame_output.h"
#include "nimbra_application.h"
#include "signed_in_run.h"

#include <kelvo/models/timeline.h>

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QTemporaryDir>
#include <QtQuick/QQuickItem>

using namespace Bench;

namespace {

constexpr int s_VoiceMailFilter = 2;

// The built-in world with the demo user's newest voice mail a video message;
// empty when the world cannot be read or written.
QString videoVoiceMailWorld(const QTemporaryDir &folder)
{
    QFile builtIn(QStringLiteral(":/kelvo/world.json"));
    if (!builtIn.open(QIODevice::ReadOnly))
        return QString();
    QJsonObject world = QJsonDocument::fromJson(builtIn.readAll()).object();
    QJsonArray accounts = world.value(QStringLiteral("accounts")).toArray();
    QJsonObject demo = accounts.at(0).toObject();
    QJsonArray history = demo.value(QStringLiteral("history")).toArray();
    int newest = -1;
    for (int i = 0; i < history.size(); ++i) {
        const QJsonObject item = history.at(i).toObject();
        if (item.value(QStringLiteral("kind")).toString() == QLatin1String("voicemail")
            && (newest < 0
                || item.value(QStringLiteral("minutesAgo")).toInt()
                    < history.at(newest).toObject().value(QStringLiteral("minutesAgo")).toInt()))
            newest = i;
    }
    if (newest < 0)
        return QString();
    QJsonObject video = history.at(newest).toObject();
    video.insert(QStringLiteral("video"), true);
    history.replace(newest, video);
    demo.insert(QStringLiteral("history"), history);
    accounts.replace(0, demo);
    world.insert(QStringLiteral("accounts"), accounts);
    QFile file(folder.filePath(QStringLiteral("video-voice-mail-world.json")));
    if (!file.open(QIODevice::WriteOnly) || file.write(QJsonDocument(world).toJson()) < 0)
        return QString();
    return file.fileName();
}

QQuickItem *findItem(QQuickItem *item, const QString &name)
{
    if (!item || item->objectName() == name)
        return item;
    for (QQuickItem *child : item->childItems())
        if (QQuickItem *found = findItem(child, name))
            return found;
    return nullptr;
}

// The visible history view (the chat history keeps one of the same name).
QQuickItem *historyView(QML::MainWindow *window)
{
    QQuickItem *found = findItem(window->contentItem(), QStringLiteral("historyContainer"));
    return found && found->isVisible() ? found : nullptr;
}

// Selects the row, then waits for the video's first frame drawn and the
// window's next frame; the milliseconds between, or -1.
double selectToFirstFrame(QML::MainWindow *window, QQuickItem *history, int row)
{
    QElapsedTimer timer;
    timer.start();
    QMetaObject::invokeMethod(history, "selectRow", Q_ARG(QVariant, row), Q_ARG(QVariant, 0));
    QML::MediaFrameOutput *output = nullptr;
    if (!QTest::qWaitFor(
            [&] {
                output = qobject_cast<QML::MediaFrameOutput *>(
                    findItem(window->contentItem(), QStringLiteral("voiceMailVideoOutput")));
                return output && output->hasFrame();
            },
            s_TimeoutMs))
        return -1;
    bool swapped = false;
    const QMetaObject::Connection connection = QObject::connect(
        window, &QQuickWindow::frameSwapped, window, [&swapped] { swapped = true; });
    window->update();
    const bool shown = QTest::qWaitFor([&swapped] { return swapped; }, s_TimeoutMs);
    QObject::disconnect(connection);
    return shown ? timer.nsecsElapsed() / 1e6 : -1;
}

} // namespace

int main(int argc, char *argv[])
{
    SignedInRun run(argc, argv, 20, 2, "openings");
    QTemporaryDir folder;
    const QString world = videoVoiceMailWorld(folder);
    if (world.isEmpty()) {
        std::fprintf(stderr, "the world with a video voice mail could not be made\n");
        return 1;
    }
    run.useWorld(world);
    if (const int failed = run.start())
        return failed;
    const double baseline = run.baseline();
    QML::MainWindow *window = run.window();
    window->showCallHistory();
    window->setTimelineFilter(s_VoiceMailFilter);
    Kelvo::Models::Timeline *timeline = window->getTimeline();
    QQuickItem *history = nullptr;
    if (!QTest::qWaitFor(
            [&] { return timeline->rowCount() > 0 && (history = historyView(window)); },
            s_TimeoutMs)) {
        std::fprintf(stderr, "the voice-mail list did not show\n");
        return 1;
    }
    idleFor(500);

    QVector<double> openings;
    for (int i = 0; i < run.count(); ++i) {
        const double elapsed = selectToFirstFrame(window, history, 0);
        if (elapsed < 0) {
            std::fprintf(stderr, "no video frame after opening %d\n", i + 1);
            return 1;
        }
        openings.append(elapsed);
        // The audio voice mail below: the video's player goes.
        QMetaObject::invokeMethod(history, "selectRow", Q_ARG(QVariant, 1), Q_ARG(QVariant, 0));
        if (!QTest::qWaitFor(
                [window] {
                    return !findItem(window->contentItem(), QStringLiteral("voiceMailVideoOutput"));
                },
                s_TimeoutMs)) {
            std::fprintf(stderr, "the player stayed after deselecting\n");
            return 1;
        }
        idleFor(200);
    }

    std::printf("minimal Qt Quick window: start to first frame %.1f ms (median of 7)\n", baseline);
    print("first voice-mail open -> first video frame", openings.first(), baseline);
    print("voice-mail open again -> first video frame", median(openings.mid(1)), baseline);
    std::printf("slowest later open %.1f ms of %d\n",
                *std::max_element(openings.cbegin() + 1, openings.cend()), run.count() - 1);
    std::fflush(stdout);
    run.application().getClient()->cbActionSignout();
    NimbraApplication &application = run.application();
    return QTest::qWaitFor([&application] { return !application.getMainWindow(); }, s_TimeoutMs)
        ? 0
        : 1;
}
