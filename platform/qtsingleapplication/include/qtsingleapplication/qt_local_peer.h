#pragma once

#include <QtCore/QHash>
#include <QtCore/QObject>
#include <QtCore/QStringList>

class QLocalServer;
class QLocalSocket;

// One end of the single-instance channel of an application id: the first
// peer of the id listens on a socket that only this user can reach, later
// ones find it and send it their messages. Messages that arrive while
// nothing is connected to messageReceived wait until something is.
class QtLocalPeer : public QObject
{
    Q_OBJECT

public:
    explicit QtLocalPeer(const QString &applicationId, QObject *parent = nullptr);

    // True when another peer of the id listens; otherwise this peer listens
    // (after removing a socket that a crashed instance left behind).
    bool isClient();
    // True when the listening peer received and acknowledged the message.
    bool sendMessage(const QString &message, int timeout);

    QString applicationId() const { return m_ApplicationId; }
    // The full path of the listening socket.
    QString serverName() const { return m_ServerName; }

signals:
    void messageReceived(const QString &message);

protected:
    void connectNotify(const QMetaMethod &signal) override;

private:
    enum class PeerState { Answers, Absent, Busy };

    PeerState probeListeningPeer() const;
    bool listen();
    void acceptConnections();
    void readFrom(QLocalSocket *socket);
    void dropConnection(QLocalSocket *socket);
    void receive(const QString &message);
    void deliverQueued();
    bool hasReceiver() const;

    const QString m_ApplicationId;
    const QString m_ServerName;
    QLocalServer *m_Server;
    QHash<QLocalSocket *, QByteArray> m_Buffers;
    QStringList m_Queue;
};
