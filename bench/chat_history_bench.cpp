// Measures a long conversation: the demo user's world with 100,000 chat
// messages from one peer within the last day. "Chat" on the peer to the
// first frame that shows the newest message, and Ctrl+Home to the frame that
// shows the oldest, as ratios to the start of the minimal Qt Quick window
// (measured in the same run); the peak memory (VmHWM); and VmRSS over
// repeated openings and closings of the tab.
//
//   chat_history_bench [-n cycles] MINIMAL_QUICK_WINDOW
//
// Needs DISPLAY; runs on a world file of its own and a profile of its own.
#include "Models/tabbed_communications_model.h"
#include "libqml/components/mainwindow.h"
#include "nimbra_application.h"
#include "signed_in_run.h"

#include <kelvo/client.h>
#include <kelvo/controllers/comms_session_controller.h>
#include <kelvo/controllers/communication_session.h>
#include <kelvo/sessions/session_manager_base.h>

#include <QtCore/QElapsedTimer>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtGui/QGuiApplication>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>
#include <QtTest/QSignalSpy>

using namespace Bench;

namespace {

constexpr int s_Messages = 100000;
const QString s_Peer = QStringLiteral("lars.berg");
const QString s_PeerAddress = QStringLiteral("lars.berg@orvik.example");

// The built-in world with the demo account's chats with the peer grown to
// s_Messages, spread over the last day, the newest a minute ago.
bool writeWorld(const QString &path)
{
    QFile builtIn(QStringLiteral(":/kelvo/world.json"));
    if (!builtIn.open(QIODevice::ReadOnly))
        return false;
    QJsonObject world = QJsonDocument::fromJson(builtIn.readAll()).object();
    QJsonArray accounts = world.value(QStringLiteral("accounts")).toArray();
    for (int i = 0; i < accounts.size(); ++i) {
        QJsonObject account = accounts.at(i).toObject();
        if (account.value(QStringLiteral("username")).toString()
            != QLatin1String("demo@orvik.example"))
            continue;
        QJsonArray history = account.value(QStringLiteral("history")).toArray();
        int withPeer = 0;
        for (const QJsonValue &entry : qAsConst(history)) {
            const QJsonObject item = entry.toObject();
            withPeer += item.value(QStringLiteral("kind")).toString() == QLatin1String("chat")
                && item.value(QStringLiteral("with")).toString() == s_Peer;
        }
        for (int n = withPeer; n < s_Messages; ++n) {
            history.append(QJsonObject{
                {QStringLiteral("kind"), QStringLiteral("chat")},
                {QStringLiteral("with"), s_Peer},
                {QStringLiteral("direction"), n % 3 ? QStringLiteral("in") : QStringLiteral("out")},
                {QStringLiteral("minutesAgo"), 1 + (s_Messages - n) * 1400 / s_Messages},
                {QStringLiteral("text"),
                 QStringLiteral("Message %1 about load %2").arg(n).arg(n % 97)}});
        }
        account.insert(QStringLiteral("history"), history);
        accounts.replace(i, account);
    }
    world.insert(QStringLiteral("accounts"), accounts);
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(QJsonDocument(world).toJson()) > 0;
}

QQuickItem *findItem(QQuickItem *item, const QString &name, bool shown)
{
    if (!item)
        return nullptr;
    if (item->objectName() == name && (item->isVisible() || !shown))
        return item;
    for (QQuickItem *child : item->childItems()) {
        if (QQuickItem *found = findItem(child, name, shown))
            return found;
    }
    return nullptr;
}

// The conversation's list in any window, with the window that holds it;
// shown: only a list on the screen.
QQuickItem *chatList(QQuickWindow **shownIn, bool shown = true)
{
    for (QWindow *window : QGuiApplication::topLevelWindows()) {
        auto *quick = qobject_cast<QQuickWindow *>(window);
        if (!quick || !quick->isVisible())
            continue;
        if (QQuickItem *list
            = findItem(quick->contentItem(), QStringLiteral("chatMessageList"), shown)) {
            *shownIn = quick;
            return list;
        }
    }
    return nullptr;
}

// Whether the list shows its row (a delegate is made and lies in the view).
bool showsRow(QQuickItem *list, int row)
{
    QQuickItem *item = nullptr;
    QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, item),
                              Q_ARG(int, row));
    if (!item || !item->isVisible())
        return false;
    const QRectF shown = item->mapRectToItem(list, QRectF(0, 0, item->width(), item->height()));
    return shown.bottom() > 0 && shown.top() < list->height();
}

// Milliseconds from the timer's start to the frame after condition holds, or -1.
double toFrameWhen(const QElapsedTimer &timer,
                   const std::function<bool(QQuickWindow **)> &condition)
{
    QQuickWindow *window = nullptr;
    if (!QTest::qWaitFor([&] { return condition(&window); }, s_TimeoutMs))
        return -1;
    QSignalSpy swapped(window, &QQuickWindow::frameSwapped);
    window->update();
    if (!swapped.wait(s_TimeoutMs))
        return -1;
    return timer.nsecsElapsed() / 1e6;
}

int failed(const char *step)
{
    std::fprintf(stderr, "chat_history_bench: %s failed\n", step);
    return 1;
}

int rowsOf(QQuickItem *list)
{
    return list->property("count").toInt();
}

} // namespace

int main(int argc, char *argv[])
{
    QTemporaryDir folder;
    const QString worldFile = folder.filePath(QStringLiteral("chat-world.json"));
    if (!writeWorld(worldFile))
        return failed("writing the world");
    SignedInRun run(argc, argv, 20, 2, "cycles");
    run.useWorld(worldFile);
    if (const int code = run.start())
        return code == 2 ? code : failed("signing in");
    const double baseline = run.baseline();
    NimbraApplication &application = run.application();
    Kelvo::Controllers::CommsSessionController *sessions
        = application.getClient()->currentSession()->commsSessionController();

    // "Chat" on the peer -> the newest message on the screen.
    QElapsedTimer timer;
    timer.start();
    QPointer<Kelvo::Controllers::CommunicationSession> session
        = sessions->createChat(s_PeerAddress);
    QQuickItem *list = nullptr;
    const double toNewest = toFrameWhen(timer, [&list](QQuickWindow **window) {
        list = chatList(window);
        return list && rowsOf(list) > s_Messages && showsRow(list, rowsOf(list) - 1);
    });
    if (toNewest < 0 || !list) {
        std::fprintf(stderr, "list %s, %d rows\n", list ? "shown" : "not shown",
                     list ? rowsOf(list) : 0);
        if (!qEnvironmentVariableIsEmpty("CHAT_BENCH_SHOT"))
            run.window()->grabWindow().save(qEnvironmentVariable("CHAT_BENCH_SHOT"));
        return failed("showing the newest message");
    }
    const int rows = rowsOf(list);
    idleFor(s_IdleMs / 2);

    // Ctrl+Home -> the oldest message (row 1, under the history row) on the screen.
    QQuickWindow *window = list->window();
    list->parentItem()->forceActiveFocus();
    timer.restart();
    QTest::keyClick(window, Qt::Key_Home, Qt::ControlModifier);
    const double toOldest = toFrameWhen(timer, [list](QQuickWindow **shownIn) {
        *shownIn = list->window();
        return showsRow(list, 1);
    });
    if (toOldest < 0)
        return failed("Ctrl+Home to the oldest message");
    const long peak = statusKiB("VmHWM");

    // The tab closed and opened again, cycle after cycle, to its conversation loaded.
    QVector<long> resident;
    for (int cycle = 0; cycle < run.count(); ++cycle) {
        if (session)
            session->close();
        if (!QTest::qWaitFor([&session] { return session.isNull(); }, s_TimeoutMs))
            return failed("closing the chat");
        idleFor(200);
        session = sessions->createChat(s_PeerAddress);
        QQuickItem *reopened = nullptr;
        QElapsedTimer cycleTimer;
        cycleTimer.start();
        if (toFrameWhen(cycleTimer,
                        [&reopened](QQuickWindow **shownIn) {
                            reopened = chatList(shownIn, false);
                            return reopened && rowsOf(reopened) > s_Messages;
                        })
            < 0) {
            std::fprintf(stderr, "cycle %d: list %s, %d rows, tabs %d, chat %d state %u\n", cycle,
                         reopened ? "shown" : "not shown", reopened ? rowsOf(reopened) : 0,
                         run.window()->getTabbedCommunicationsModel()->rowCount(),
                         session && session->getChatInterface(),
                         session ? uint(session->getState()) : 0u);
            return failed("reopening the chat");
        }
        idleFor(200);
        resident.append(statusKiB("VmRSS"));
    }

    std::printf("minimal Qt Quick window: start to first frame %.1f ms (median of 7)\n", baseline);
    std::printf("conversation of %d rows (%d messages)\n", rows, s_Messages);
    print("\"Chat\" -> first frame with the newest message", toNewest, baseline);
    print("Ctrl+Home -> frame with the oldest message", toOldest, baseline);
    std::printf("peak memory (VmHWM): %ld KiB\n", peak);
    std::printf("memory (VmRSS) after each of %d reopenings, KiB:", run.count());
    for (const long kib : resident)
        std::printf(" %ld", kib);
    std::printf("\n");
    std::fflush(stdout);
    application.getClient()->cbActionSignout();
    return QTest::qWaitFor([&application] { return !application.getMainWindow(); }, s_TimeoutMs)
        ? 0
        : 1;
}
