#pragma once

#include "event_routes.h"
#include "journal.h"
#include "link/server_link.h"
#include "request_table.h"
#include "server_state.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QHash>
#include <QtCore/QJsonObject>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QQueue>
#include <QtCore/QSet>
#include <QtCore/QVector>

#include <functional>
#include <memory>
#include <vector>

namespace Kelvo {

class Client;

namespace Sim {

class CallsDomain;
class ChatDomain;
class ServerDomain;
class WorldLoader;

// The Quillon server the library talks to, living in the same process. It
// belongs to one client (a child of the Kelvo::Client), so every client, and
// every test, has a server of its own. Client objects reach it only as their
// ServerLink: requests go through send(), each journaled and decided by the
// handler its domain registered for the name; the answer comes later on the
// event loop, after the world's latency, as a result or as a failure with the
// server's code and text. What the server does on its own (calls, messages,
// presence, errors ...) is a world event, carried out by the domain routed for
// its kind, and reaches the client objects as the link's signals. The server
// itself only dispatches: it holds the world (ServerState), times replies and
// events, and knows no client class. GUI thread only.
class Server : public Link::ServerLink
{
    Q_OBJECT
public:
    explicit Server(QObject *parent = nullptr);
    ~Server() override;

    // The world in use; waits for the world being read, if any.
    const World &world() const;
    // The latency, request rules and branding of the world in use, without waiting
    // for the rest of a world being read.
    const World &worldHead() const;
    QString worldSource() const;
    // Starts reading the world named by "KELVO_WORLD_FILE", else (or when that file is not
    // usable) the built-in one, on a thread of its own. Requests are journaled and timed at
    // once (the latency and request rules are read first); what needs the rest of the world
    // waits for it, and the events anchored at the start begin once it is there.
    void loadDefaultWorld();
    bool loadWorldFile(const QString &path);
    bool loadWorldJson(const QJsonObject &json);

    // Journals the request; the server's answer reaches onReply (if receiver still
    // exists) on the event loop after the latency and the request's delay.
    void send(const QObject *receiver, const QString &request, const QJsonObject &args = {},
              ReplyHandler onReply = {}) override;
    Reply sendNow(const QString &request, const QJsonObject &args = {}) override;
    // Runs what the server pushes without being asked after the latency, unless receiver is gone.
    void push(const QObject *receiver, std::function<void()> delivery);

    // Test controls.
    void setLatency(int milliseconds) { m_LatencyOverride = milliseconds; }
    int latencyMs() const;
    void failNext(const QString &request, int code, const QString &text);
    void setRequestDelay(const QString &request, int milliseconds);
    // Back to the world's latency, no failures or delays queued by tests.
    void clearOverrides();
    Journal &journal() { return m_Journal; }
    // Who the call (its id) connects the user with: its peer, then the peers
    // joined to it; empty for a call not in progress.
    QStringList callParties(const QString &callId) const;
    // Sends the owner the configuration form of the room (roomConfigurationPushed).
    void pushRoomConfigurationForm(const QString &jid);

    // Carries out a server event after the latency.
    void dispatch(const WorldEvent &event);
    // What the domains set going. The event is carried out after delayMs.
    void schedule(const WorldEvent &event, int delayMs);
    // On a timer of the signed-in session's own, which endSessionEvents stops.
    void scheduleInSession(const WorldEvent &event, int delayMs);
    void endSessionEvents();
    // Schedules the world's events anchored there that did not fire yet.
    void fireAnchor(WorldEvent::Anchor anchor, const QString &eventId = QString());
    // The client initialised: its rights and branding follow, and events anchored at the
    // start begin their delays.
    void start();
    // A camera came (true), or the last one went: kept for later watchers and told.
    void reportCamera(bool available) { reportVideoDevice(available); }

private:
    void registerDomains();
    void setWorld(const World &world, const QString &source);
    // Takes the world being read, if any, and makes it the server's. Const: the
    // world is settled when reading starts; only its arrival is awaited.
    void ensureWorld() const;
    // Makes world the server's; its directory index is built already.
    // addressIndex: addressIndexOf the world's directory.
    void installWorld(const World &world, const QString &source, QHash<QString, int> addressIndex);
    // Runs step once the world is the server's (now when it is).
    void afterWorld(std::function<void()> step);
    Reply decide(const QString &request, const QJsonObject &args);
    int delayOf(const QString &request) const;
    // Runs deliver after the request's delay, less what it waited already.
    void scheduleReply(const QString &request, std::function<void()> deliver, qint64 waitedMs = 0);
    // Times the replies that waited for the head of the world being read.
    void scheduleWaitingReplies();
    void carryOut(const WorldEvent &event);

    ServerState m_State;
    RequestTable m_Requests;
    EventRoutes m_Events;
    std::vector<std::unique_ptr<ServerDomain>> m_Domains;
    CallsDomain *m_Calls = nullptr;
    ChatDomain *m_Chat = nullptr;
    std::unique_ptr<WorldLoader> m_Loader;
    mutable World m_Head;
    struct WaitingReply
    {
        QString request;
        std::function<void()> deliver;
        QElapsedTimer since;
    };
    QVector<WaitingReply> m_WaitingReplies;
    QVector<std::function<void()>> m_AfterWorld;
    Journal m_Journal;
    QSet<int> m_FiredEvents;
    // Owns the timers of what the signed-in session set going (its peers' presence steps).
    QPointer<QObject> m_SessionEvents;
    bool m_Started = false;
    int m_LatencyOverride = -1;
    QHash<QString, int> m_RequestDelays;
    QHash<QString, QQueue<Reply>> m_FailNext;
};

// The server of client: the client, which owns it, hands it to the scenario of a test.
Server *serverOf(Kelvo::Client &client);

} // namespace Sim
} // namespace Kelvo
