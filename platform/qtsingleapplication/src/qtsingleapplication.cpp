/*
 * Joins QApplication to the peer that talks to other instances. The constructor already asks the
 * peer for its role, which makes a first instance try to listen; isRunning() and sendMessage() use
 * the same peer. Incoming messages pass from the peer's signal to messageReceived here, and on to
 * activateWindow() if setActivationWindow() connected it.
 */
#include "qtsingleapplication/qtsingleapplication.h"

#include "qtsingleapplication/qt_local_peer.h"

#include <QtCore/QMetaMethod>
#include <QtWidgets/QWidget>

QtSingleApplication::QtSingleApplication(const QString &id, int &argc, char **argv)
    : QApplication(argc, argv)
    , m_Peer(new QtLocalPeer(id, this))
{
    m_Peer->isClient();
}

bool QtSingleApplication::isRunning()
{
    return m_Peer->isClient();
}

QString QtSingleApplication::id() const
{
    return m_Peer->applicationId();
}

void QtSingleApplication::setActivationWindow(QWidget *window, bool activateOnMessage)
{
    m_ActivationWindow = window;
    // This connection runs connectNotify() too, so it is enough to start the forwarding and
    // release messages the peer has queued.
    if (activateOnMessage)
        connect(this, &QtSingleApplication::messageReceived, this,
                &QtSingleApplication::activateWindow, Qt::UniqueConnection);
    else
        disconnect(this, &QtSingleApplication::messageReceived, this,
                   &QtSingleApplication::activateWindow);
}

QWidget *QtSingleApplication::activationWindow() const
{
    return m_ActivationWindow;
}

bool QtSingleApplication::sendMessage(const QString &message, int timeout)
{
    return m_Peer->sendMessage(message, timeout);
}

void QtSingleApplication::activateWindow()
{
    if (!m_ActivationWindow)
        return;
    m_ActivationWindow->setWindowState(m_ActivationWindow->windowState() & ~Qt::WindowMinimized);
    m_ActivationWindow->raise();
    m_ActivationWindow->activateWindow();
}

// The peer keeps messages until something listens here, so the forwarding
// starts with the first connection to messageReceived.
void QtSingleApplication::connectNotify(const QMetaMethod &signal)
{
    if (m_ForwardsMessages
        || signal != QMetaMethod::fromSignal(&QtSingleApplication::messageReceived))
        return;
    // Without this flag every further connection would add another forwarding, and each message
    // would arrive several times.
    m_ForwardsMessages = true;
    connect(m_Peer, &QtLocalPeer::messageReceived, this, &QtSingleApplication::messageReceived);
}
