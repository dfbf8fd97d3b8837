#pragma once

#include <QtCore/QObject>
#include <QtCore/QStringList>
#include <QtCore/QVector>

#include <memory>

class LocalListener;
class QLocalSocket;
class QLockFile;

// One end of the single-instance channel of an application id: the first
// peer of the id listens on a socket in the user's private runtime folder,
// later ones find it and send it their messages, after checking that the
// socket is the user's own. The listening peer holds a lock file beside the
// socket for as long as it lives: a socket is taken over only from an ended
// instance (whose lock is free), never from one that is alive but did not
// answer in time. Messages that arrive while nothing is connected
// to messageReceived wait until something is. The listening peer serves a
// few connections at once, closes one that stays silent for a few seconds
// and refuses a frame above the size limit before reading it.
class QtLocalPeer : public QObject
{
    Q_OBJECT

public:
    explicit QtLocalPeer(const QString &applicationId, QObject *parent = nullptr);
    ~QtLocalPeer() override;

    // True when another peer of the id listens; otherwise this peer listens
    // (after removing a socket that a crashed instance left behind).
    bool isClient();
    // True when the listening peer received and acknowledged the message.
    bool sendMessage(const QString &message, int timeout);

    QString applicationId() const { return m_ApplicationId; }
    // The full path of the listening socket; empty when the user has no
    // private runtime folder (then every peer runs alone).
    QString serverName() const { return m_ServerName; }

    static constexpr int MaxConnections = 8;
    static constexpr int IdleTimeoutMs = 5000;

signals:
    void messageReceived(const QString &message);

protected:
    void connectNotify(const QMetaMethod &signal) override;

private:
    enum class PeerState { Answers, Absent, Busy };
    struct Connection
    {
        QLocalSocket *socket;
        QByteArray buffer;
    };

    PeerState probeListeningPeer() const;
    // Takes the lock of the listening instance; false while a live one holds it.
    bool takeLiveLock();
    bool listen();
    void acceptConnection(qintptr descriptor);
    QVector<Connection>::iterator findConnection(QLocalSocket *socket);
    void readFrom(QLocalSocket *socket);
    static bool acknowledge(QLocalSocket *socket);
    void dropConnection(QLocalSocket *socket);
    void receive(const QString &message);
    void deliverQueued();
    bool hasReceiver() const;

    const QString m_ApplicationId;
    const QString m_ServerName;
    LocalListener *m_Listener;
    std::unique_ptr<QLockFile> m_LiveLock;
    QVector<Connection> m_Connections; // oldest first
    bool m_ToldConnectionLimit = false;
    QStringList m_Queue;
};
