#pragma once

#include <kelvo/jask/token_retriever.h>

#include <QtCore/QElapsedTimer>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtCore/QUrl>
#include <QtNetwork/QNetworkReply>
#include <QtNetwork/QSslError>

class QAuthenticator;
class QNetworkAccessManager;
class QNetworkRequest;
class QWindow;

namespace Dialogs {
class MessageWindow;
}
namespace Kelvo {
namespace Sessions {
class SessionManagerBase;
}
} // namespace Kelvo

namespace Utils {

// Leads the user through the operator's emergency-address verification
// service: asks whether the address needs an update, fetches a verification
// session from the service with a login token, shows the service's page in a
// browser window and polls the service's status until it reports the address
// verified or refused. Every address it talks to is https on the service's
// host, and credentials go only to that host.
class ExternalServiceVerification : public QObject, public Kelvo::Jask::TokenObserver
{
    Q_OBJECT

public:
    enum State { None, FetchingSession, WaitingStatus, Finished, Error };
    Q_ENUM(State)

    ExternalServiceVerification(Kelvo::Sessions::SessionManagerBase *session, QObject *parent);
    ~ExternalServiceVerification() override;

    void setServiceUrl(const QString &url) { m_ServiceUrl = url; }
    void setCredentials(const QString &user, const QString &password);
    // The user asked to update the address: no question first.
    void update();

    void loginTokenReceived(const QString &token, const QString &error) override;

public slots:
    void start();
    void stop();
    void accepted();
    void closed();
    void finished();
    void error(QNetworkReply::NetworkError code);
    void downloadProgress(qint64 bytesReceived, qint64 bytesTotal);
    void authenticationRequired(QNetworkReply *reply, QAuthenticator *authenticator);
    void onSslErrors(QNetworkReply *reply, const QList<QSslError> &errors);

signals:
    void verificationFailed();
    void verificationSuccessful();

private:
    bool isServiceAddress(const QUrl &url) const;
    QNetworkReply *get(const QUrl &url);
    void fetchSession();
    void onSessionResponse(const QByteArray &body);
    void openBrowserWindow(const QUrl &redirectUrl);
    void startWaitingStatus(const QString &statusUrl);
    void sendStatusRequest();
    void onStatus(int statusCode);
    void backOff();
    void setState(State state);

    QPointer<Kelvo::Sessions::SessionManagerBase> m_SessionManager;
    QString m_ServiceUrl;
    QNetworkAccessManager *m_NetManager;
    QNetworkReply *m_Reply = nullptr;
    State m_State = None;
    QPointer<QWindow> m_BrowserWindow;
    QPointer<Dialogs::MessageWindow> m_ConfirmDialog;
    QString m_User;
    QString m_Password;
    QString m_StatusUrl;
    QString m_LoginToken;
    // Status requests are at least a second apart, longer after failures.
    QTimer m_PollTimer;
    QElapsedTimer m_SinceLastPoll;
    int m_PollIntervalMs;
};

} // namespace Utils
