#pragma once

#include <QtCore/QPointer>
#include <QtWidgets/QApplication>

class QtLocalPeer;

// An application of which one instance runs per id and user: later starts
// find it with isRunning() and hand it a message with sendMessage().
class QtSingleApplication : public QApplication
{
    Q_OBJECT

public:
    QtSingleApplication(const QString &id, int &argc, char **argv);

    // True when another instance of this id runs; the first instance
    // listens for messages from the constructor on.
    bool isRunning();
    QString id() const;

    // The window raised by activateWindow(), on every message when activateOnMessage.
    void setActivationWindow(QWidget *window, bool activateOnMessage = true);
    QWidget *activationWindow() const;

public slots:
    bool sendMessage(const QString &message, int timeout = 5000);
    void activateWindow();

signals:
    // Delivered on the event loop; messages that came before the first
    // connection are delivered once it is made.
    void messageReceived(const QString &message);

protected:
    void connectNotify(const QMetaMethod &signal) override;

private:
    QtLocalPeer *m_Peer;
    QPointer<QWidget> m_ActivationWindow;
    bool m_ForwardsMessages = false;
};
