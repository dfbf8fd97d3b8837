// The link seam: a routing link sends one family of requests to a second
// back-end and the rest to the simulated server, and relays the events of both.
#include "link/requests.h"
#include "link/routing_link.h"
#include "sim/server.h"

#include <kelvo/client.h>
#include <kelvo/link/link_factory.h>
#include <kelvo/sim/scenario.h>

#include <QtCore/QJsonArray>
#include <QtCore/QPointer>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

using namespace Kelvo;

namespace {

// A second back-end that answers every request at once on the event loop,
// with a chat room for "fetchRooms", and keeps the names it was asked.
class RecordingLink : public Link::ServerLink
{
    Q_OBJECT
public:
    explicit RecordingLink(QObject *parent = nullptr)
        : ServerLink(parent)
    { }

    // The name is recorded during the call, while the reply comes on a later pass of the event
    // loop. The reply is dropped if the receiver is gone by then, which the QPointer notices, or
    // if the link itself is gone, since the timer has it as context.
    void send(const QObject *receiver, const QString &request, const QJsonObject &,
              ReplyHandler onReply) override
    {
        asked.append(request);
        QPointer<const QObject> guard(receiver);
        QTimer::singleShot(0, this, [guard, onReply] {
            if (onReply && guard)
                onReply({Ok, QString(), answer()});
        });
    }
    // The blocking form records the name in the same way but hands the answer back within the
    // call.
    Reply sendNow(const QString &request, const QJsonObject &) override
    {
        asked.append(request);
        return {Ok, QString(), answer()};
    }
    void emitPresence() { emit presenceChanged(QStringLiteral("ann@test.example"), 2, QString()); }

    static QJsonObject answer()
    {
        const QJsonObject room{{QStringLiteral("jid"), QStringLiteral("room@xmpp.example")},
                               {QStringLiteral("name"), QStringLiteral("Routed room")}};
        return {{QStringLiteral("rooms"), QJsonArray{room}}};
    }

    QStringList asked;
};

// Names of the requests that reached the simulated server itself, in journal order. Requests the
// router sent to the other back-end do not show up here, which is what the tests rely on.
QStringList journalRequests(Sim::Server &server)
{
    QStringList names;
    for (const QJsonObject &entry : server.journal().entries())
        names << entry.value(QStringLiteral("request")).toString();
    return names;
}

} // namespace

class TstKelvoLink : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // Deleting the old router deletes both back-ends of the last test, which are its children,
        // so the two raw pointers are stale until they are set again below.
        m_Routing.reset(new Link::RoutingLink);
        m_Server = new Sim::Server(m_Routing.get());
        m_Server->journal().keepEntries();
        m_Server->setLatency(0);
        m_Other = new RecordingLink(m_Routing.get());
        m_Routing->setDefaultLink(m_Server);
        // Only fetchRooms is routed away; a request of another name falls to the default link.
        m_Routing->route({QString::fromLatin1(Link::Requests::FetchRooms::wireName)}, m_Other);
    }

    void familyGoesToSecondLink()
    {
        QStringList rooms;
        m_Routing->send(this, Link::Requests::FetchRooms{},
                        [&rooms](const Link::Requests::FetchRooms::Reply &reply) {
                            for (const QJsonValue &room : reply.rooms())
                                rooms << room.toObject().value(QStringLiteral("name")).toString();
                        });
        // The reply comes through the event loop, hence the retrying comparison. The room's name
        // exists only in the second back-end's answer, so it also tells who replied.
        QTRY_COMPARE(rooms, QStringList{QStringLiteral("Routed room")});
        QCOMPARE(m_Other->asked, QStringList{QStringLiteral("fetchRooms")});
        QVERIFY(!journalRequests(*m_Server).contains(QStringLiteral("fetchRooms")));
    }

    void restGoesToSimulatedServer()
    {
        // Minus one stands for no reply yet; the wait below ends as soon as the handler has
        // written a code over it.
        int code = -1;
        m_Routing->send(
            this, Link::Requests::FetchGroupChats{},
            [&code](const Link::Requests::FetchGroupChats::Reply &reply) { code = reply.code(); });
        // Nobody is signed in: the simulated server refuses, and it is its answer that arrives.
        QTRY_VERIFY(code != -1);
        QCOMPARE(code, int(Link::ServerLink::NotSignedIn));
        QVERIFY(m_Other->asked.isEmpty());
        QCOMPARE(journalRequests(*m_Server), QStringList{QStringLiteral("fetchGroupChats")});
    }

    void eventsOfBothBackEndsAreRelayed()
    {
        QSignalSpy presence(m_Routing.get(), &Link::ServerLink::presenceChanged);
        m_Other->emitPresence();
        // No wait is needed: the signal passes through the router within the emit.
        QCOMPARE(presence.count(), 1);
        QCOMPARE(presence.at(0).at(0).toString(), QStringLiteral("ann@test.example"));
    }

    // A client whose factory routes a family still signs in on its simulated
    // server, which the scenario drives as ever.
    void clientTakesItsLinkFromTheFactory()
    {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        // The factory function receives the owner for the second link and has to use it as the
        // parent. That puts the link into the client's object tree, where findChild looks for it
        // at the end.
        Client client(nullptr, nullptr,
                      Link::routedLink({QStringLiteral("fetchRooms")},
                                       [](QObject *owner) { return new RecordingLink(owner); }));
        Sim::Scenario scenario(client);
        QVERIFY(!scenario.worldSource().isEmpty());
        QVERIFY(client.Initialize(folder.filePath(QStringLiteral("store.db")),
                                  folder.filePath(QStringLiteral("data.dat")), nullptr));
        QStringList journaled;
        for (const QJsonObject &entry : scenario.journal())
            journaled << entry.value(QStringLiteral("request")).toString();
        // This request is not in the routed family, so it must appear in the simulated server's
        // journal.
        QVERIFY(journaled.contains(QStringLiteral("initialize")));
        QVERIFY(client.findChild<RecordingLink *>());
    }

private:
    // Owns both back-ends below as QObject children, so the raw pointers never need a delete.
    std::unique_ptr<Link::RoutingLink> m_Routing;
    Sim::Server *m_Server = nullptr;
    RecordingLink *m_Other = nullptr;
};

QTEST_MAIN(TstKelvoLink)
#include "tst_kelvo_link.moc"
