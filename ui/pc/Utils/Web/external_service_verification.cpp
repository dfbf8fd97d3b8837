/*
 * Runs an address verification against a web service, driven by signals and a timer. accepted()
 * requests a login token, loginTokenReceived() fetches the session, and onSessionResponse() opens
 * the page and starts polling. From then on downloadProgress() reads each status, onStatus() ends
 * the run on a final one, and finished() arms the next poll. m_State decides what a network answer
 * means, and m_Reply holds the request in flight, so a reply that is no longer m_Reply is ignored.
 * Both result signals also delete the browser window.
 */
#include "external_service_verification.h"

#include "Dialogs/message_window.h"
#include "Utils/Core/checked_connect.h"
#include "Utils/Web/web_content.h"
#include "Utils/Web/web_content_loader.h"
#include "libqml/window/window.h"

#include <kelvo/configuration/config.h>
#include <kelvo/sessions/session_manager_base.h>
#include <kelvo/utils/user_agent.h>
#include <quor/apache_logger.h>
#include <quor/checks.h>

#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QMetaEnum>
#include <QtCore/QUrlQuery>
#include <QtNetwork/QAuthenticator>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkRequest>

using Kelvo::Configuration::ConfigItem;

namespace Utils {

namespace {

// Configuration items handed to the token request.

constexpr int MinPollIntervalMs = 1000;
constexpr int MaxPollIntervalMs = 30000;

QString stateName(ExternalServiceVerification::State state)
{
    return QString::fromLatin1(
        QMetaEnum::fromType<ExternalServiceVerification::State>().valueToKey(state));
}

// ok becomes false for broken JSON and also for valid JSON that is no object, such as an array;
// the returned object is then empty.
QJsonObject jsonObject(const QByteArray &bytes, bool *ok)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &parseError);
    *ok = parseError.error == QJsonParseError::NoError && document.isObject();
    return document.object();
}

// These codes end the verification as refused. onStatus() takes 0 as success and any other number
// as not yet decided.
bool isFinalFailure(int statusCode)
{
    return statusCode == 1 || statusCode == 3 || statusCode == 5 || statusCode == 30;
}

} // namespace

ExternalServiceVerification::ExternalServiceVerification(
    Kelvo::Sessions::SessionManagerBase *session, QObject *parent)
    : QObject(parent)
    , m_SessionManager(session)
    , m_NetManager(new QNetworkAccessManager(this))
    , m_PollIntervalMs(MinPollIntervalMs)
{
    LOG_INFO << "Constructing external service verification";
    // Connected on the manager, so the two handlers cover the session request and the status
    // requests alike.
    CONNECT(m_NetManager, &QNetworkAccessManager::authenticationRequired, this,
            &ExternalServiceVerification::authenticationRequired);
    CONNECT(m_NetManager, &QNetworkAccessManager::sslErrors, this,
            &ExternalServiceVerification::onSslErrors);
    // Single shot, because each further poll is armed by finished() only after an answer; requests
    // cannot pile up behind a slow server.
    m_PollTimer.setSingleShot(true);
    // A coarse timer may fire early; the interval is a promise to the server.
    m_PollTimer.setTimerType(Qt::PreciseTimer);
    CONNECT(&m_PollTimer, &QTimer::timeout, this, &ExternalServiceVerification::sendStatusRequest);
}

ExternalServiceVerification::~ExternalServiceVerification()
{
    LOG_INFO << "Destructing external service verification";
    // Going away is no failed verification: nothing is reported any more.
    if (m_Reply) {
        // Disconnected first, since abort() emits the reply's signals at once and would call back
        // into this half-destroyed object.
        m_Reply->disconnect(this);
        m_Reply->abort();
        m_Reply->deleteLater();
    }
    if (m_BrowserWindow) {
        m_BrowserWindow->disconnect(this);
        delete m_BrowserWindow;
    }
    delete m_ConfirmDialog;
}

void ExternalServiceVerification::setCredentials(const QString &user, const QString &password)
{
    // authenticationRequired() answers the server with both values, while openBrowserWindow() puts
    // only the user into the page's address.
    m_User = user;
    m_Password = password;
}

// Every address of the verification is https on the service's own host.
bool ExternalServiceVerification::isServiceAddress(const QUrl &url) const
{
    // fromUserInput() gives http to a plain host name, so a service URL configured without a
    // scheme fails the test below; it has to be written with https.
    const QUrl service = QUrl::fromUserInput(m_ServiceUrl);
    return url.isValid() && url.scheme() == QLatin1String("https")
        && service.scheme() == QLatin1String("https") && !url.host().isEmpty()
        && url.host().compare(service.host(), Qt::CaseInsensitive) == 0;
}

void ExternalServiceVerification::start()
{
    LOG_DEBUG << "Entering function";
    if (m_ServiceUrl.isEmpty()) {
        LOG_INFO
            << "Cannot start external service verification, because the configured URL is empty";
        return;
    }
    if (!isServiceAddress(QUrl::fromUserInput(m_ServiceUrl))) {
        LOG_ERROR << "Cannot start external service verification, because the configured URL is "
                     "not an https address";
        return;
    }
    // Deleting an open window calls closed(), which aborts a run in progress and reports it as
    // failed. That needs the old state, so the reset to None comes after.
    delete m_BrowserWindow;
    delete m_ConfirmDialog;
    setState(None);
    m_ConfirmDialog = Dialogs::MessageWindow::asynch_question(
        tr("Address Verification"), tr("Do you need to update your address?"), false,
        QDialogButtonBox::Yes | QDialogButtonBox::No, false, true);
    // Only messageAccepted leads on; any other way of leaving the question starts nothing and
    // reports nothing.
    CONNECT(m_ConfirmDialog.data(), &Dialogs::MessageWindow::messageAccepted, this,
            &ExternalServiceVerification::accepted);
}

void ExternalServiceVerification::update()
{
    // The open question can itself lead to accepted(), so going on here could start a second run
    // beside it.
    if (m_ConfirmDialog) {
        LOG_INFO << "Trying to update while still confirming";
        return;
    }
    LOG_DEBUG << "Entering function";
    if (!isServiceAddress(QUrl::fromUserInput(m_ServiceUrl))) {
        LOG_ERROR << "Cannot update the emergency address, because the configured URL is not an "
                     "https address";
        return;
    }
    setState(None);
    accepted();
}

void ExternalServiceVerification::accepted()
{
    CHECK_RETURN(m_SessionManager && m_SessionManager->getTokenRetriever());
    const Kelvo::Configuration::Config *config = m_SessionManager->getConfig();
    // Without a configuration both strings are empty and the token is requested all the same; the
    // answer arrives in loginTokenReceived().
    const QString service = config ? config->value(ConfigItem::TokenService).toString() : QString();
    const QString scope = config ? config->value(ConfigItem::TokenScope).toString() : QString();
    m_SessionManager->getTokenRetriever()->requestLoginToken(this, service, scope);
}

void ExternalServiceVerification::loginTokenReceived(const QString &token, const QString &error)
{
    // A missing token does not stop the run: the session is fetched anyway.
    if (token.isEmpty())
        LOG_WARNING << "No login token for the address verification: " << error;
    m_LoginToken = token;
    fetchSession();
}

QNetworkReply *ExternalServiceVerification::get(const QUrl &url)
{
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::UserAgentHeader, Kelvo::Utils::userAgent());
    request.setRawHeader("Accept", "application/json");
    // One request at a time: the callers store the new reply in m_Reply, so finished() or stop()
    // must have cleared the previous one.
    CHECK(!m_Reply);
    QNetworkReply *reply = m_NetManager->get(request);
    CONNECT(reply, &QNetworkReply::finished, this, &ExternalServiceVerification::finished);
    CONNECT(reply, &QNetworkReply::errorOccurred, this, &ExternalServiceVerification::error);
    return reply;
}

void ExternalServiceVerification::fetchSession()
{
    m_Reply = get(QUrl::fromUserInput(m_ServiceUrl));
    setState(FetchingSession);
}

void ExternalServiceVerification::authenticationRequired(QNetworkReply *reply,
                                                         QAuthenticator *authenticator)
{
    LOG_DEBUG << "Entering function";
    // The credentials go to the verification service only, and only encrypted.
    if (!reply || !isServiceAddress(reply->url())) {
        LOG_ERROR << "Authentication not answered: the request is not to the verification "
                     "service over https";
        return;
    }
    authenticator->setUser(m_User);
    authenticator->setPassword(m_Password);
}

void ExternalServiceVerification::finished()
{
    LOG_DEBUG << "Entering function";
    if (m_State == Finished)
        return;
    auto *reply = qobject_cast<QNetworkReply *>(sender());
    // stop() clears m_Reply before it aborts, so a reply it gave up is recognised here and
    // ignored. A call that comes from no reply at all is reported as a failure.
    if (!reply || reply != m_Reply) {
        if (!reply)
            emit verificationFailed();
        return;
    }
    const QByteArray body = reply->readAll();
    const int httpStatus = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    LOG_INFO << "http status: " << httpStatus;
    // The session response carries the service's token: never logged.
    if (m_State != FetchingSession)
        LOG_INFO << "data: " << body;
    // deleteLater() keeps the reply alive while its own signal is still being handled. m_Reply is
    // cleared now because get() requires it to be empty for the next request.
    reply->deleteLater();
    m_Reply = nullptr;
    LOG_INFO << "State: " << stateName(m_State);
    switch (m_State) {
    case FetchingSession:
        onSessionResponse(body);
        break;
    case WaitingStatus:
        LOG_INFO << "Resume waiting the status";
        // A request that got no HTTP answer has status 0 and so counts as failed too.
        if (httpStatus < 200 || httpStatus >= 300)
            backOff();
        // The next request waits from this answer, so the server sees them apart.
        m_SinceLastPoll.start();
        startWaitingStatus(m_StatusUrl);
        break;
    case Error:
        emit verificationFailed();
        break;
    case None:
    case Finished:
        break;
    }
}

void ExternalServiceVerification::onSessionResponse(const QByteArray &body)
{
    bool ok = false;
    const QJsonObject session = jsonObject(body, &ok);
    if (!ok) {
        LOG_ERROR << "The verification session response is not a JSON object";
        emit verificationFailed();
        return;
    }
    const QUrl redirectUrl(session.value(QStringLiteral("redirect_url")).toString());
    m_StatusUrl = session.value(QStringLiteral("status_url")).toString();
    LOG_INFO << "E911 session values: "
             << "redirectUrl: " << redirectUrl.toString() << " m_StatusUrl: " << m_StatusUrl;
    // Both addresses come from the server's answer, so both are checked before the window opens or
    // polling starts; one bad address ends the run.
    if (!isServiceAddress(redirectUrl) || !isServiceAddress(QUrl(m_StatusUrl))) {
        LOG_ERROR << "The verification session names an address that is not https on the "
                     "service's host";
        setState(None);
        emit verificationFailed();
        return;
    }
    openBrowserWindow(redirectUrl);
    m_PollIntervalMs = MinPollIntervalMs;
    // With the clock invalid, startWaitingStatus() takes the interval as already over, and the
    // first poll gets a delay of 0.
    m_SinceLastPoll.invalidate();
    startWaitingStatus(m_StatusUrl);
}

// The page gets the user and the login token; the password never goes into
// an address, so without a token the page asks for it itself.
void ExternalServiceVerification::openBrowserWindow(const QUrl &redirectUrl)
{
    QUrl url = redirectUrl;
    // Starting from the existing query keeps the parameters the service put into redirect_url; the
    // user and token are added after them.
    QUrlQuery query(url);
    query.addQueryItem(QStringLiteral("user"), m_User);
    if (!m_LoginToken.isEmpty())
        query.addQueryItem(QStringLiteral("token"), m_LoginToken);
    url.setQuery(query);

    WebContent *web = WebContentLoader::get();
    if (!web) {
        LOG_ERROR << "The verification page cannot be shown without web content";
        return;
    }
    const QString dataPath = m_SessionManager ? m_SessionManager->getDataPath() : QString();
    QML::Window *window = web->createBrowserWindow(dataPath, url, nullptr);
    m_BrowserWindow = window;
    // closed() fails a run that is still in progress when the window goes, but stays silent after
    // onStatus(), which leaves the state at None.
    CONNECT(window, &QObject::destroyed, this, &ExternalServiceVerification::closed);
    CONNECT(this, &ExternalServiceVerification::verificationFailed, window, &QObject::deleteLater);
    CONNECT(this, &ExternalServiceVerification::verificationSuccessful, window,
            &QObject::deleteLater);
    // When the session stops the window is deleted too, and closed() then aborts a run that is
    // still waiting.
    if (m_SessionManager)
        CONNECT(m_SessionManager.data(), &Kelvo::Sessions::SessionManagerBase::sessionStopping,
                window, &QObject::deleteLater);
    window->setModality(Qt::ApplicationModal);
    window->showAndActivate();
}

// The first status request goes at once, every further one at least the
// poll interval after the answer to the one before.
void ExternalServiceVerification::startWaitingStatus(const QString &statusUrl)
{
    m_StatusUrl = statusUrl;
    setState(WaitingStatus);
    // With an interval of 4000 ms and 10 ms since the last answer, the timer is set to 3990 ms.
    // qMax() turns an overdue poll into 0 instead of a negative delay.
    const qint64 elapsed = m_SinceLastPoll.isValid() ? m_SinceLastPoll.elapsed() : m_PollIntervalMs;
    m_PollTimer.start(int(qMax<qint64>(0, m_PollIntervalMs - elapsed)));
}

void ExternalServiceVerification::sendStatusRequest()
{
    // The timer may fire after the run has left WaitingStatus; nothing is sent then.
    if (m_State != WaitingStatus)
        return;
    LOG_INFO << "Waiting the status at " << m_StatusUrl;
    m_Reply = get(QUrl(m_StatusUrl));
    CONNECT(m_Reply, &QNetworkReply::downloadProgress, this,
            &ExternalServiceVerification::downloadProgress);
}

void ExternalServiceVerification::downloadProgress(qint64 bytesReceived, qint64 bytesTotal)
{
    if (!m_Reply || m_Reply->bytesAvailable() <= 0)
        return;
    LOG_INFO << "bytesReceived: " << bytesReceived << ", bytesTotal: " << bytesTotal;
    // The status is read while the reply is still arriving, so a final one can end the run before
    // the request finishes. readAll() takes the bytes out, and finished() gets only what is left.
    const QByteArray bytes = m_Reply->readAll();
    LOG_INFO << bytes;
    bool ok = false;
    const QJsonObject status = jsonObject(bytes, &ok);
    if (!ok)
        return;
    const int statusCode = status.value(QStringLiteral("statusCode")).toInt();
    LOG_INFO << "Status Received: " << statusCode;
    // A readable status shows that the service answers, so an earlier back-off is undone.
    m_PollIntervalMs = MinPollIntervalMs;
    onStatus(statusCode);
}

void ExternalServiceVerification::onStatus(int statusCode)
{
    // An undecided status changes nothing here; finished() arms the next poll.
    if (statusCode != 0 && !isFinalFailure(statusCode))
        return;
    // Finished makes the callbacks triggered by the abort() inside stop() do nothing. stop() then
    // leaves None, so deleting the window through the signals below reports no second result.
    setState(Finished);
    stop();
    if (statusCode == 0)
        emit verificationSuccessful();
    else
        emit verificationFailed();
}

void ExternalServiceVerification::error(QNetworkReply::NetworkError code)
{
    // A known code is logged in the form QNetworkReply::NetworkError(TimeoutError), an unknown one
    // with its number in place of the name.
    const QMetaEnum metaEnum = QMetaEnum::fromType<QNetworkReply::NetworkError>();
    const char *key = metaEnum.valueToKey(code);
    LOG_ERROR << QStringLiteral("%1::%2(%3)")
                     .arg(QLatin1String(metaEnum.scope()), QLatin1String(metaEnum.name()),
                          key ? QString::fromLatin1(key) : QString::number(code))
              << " (" << int(code) << ")";
    LOG_INFO << "State: " << stateName(m_State);
    // Qt emits finished() after this signal, so the state left here steers it: Error makes it
    // report the failure, and an unchanged WaitingStatus makes it poll again after a longer pause.
    if (m_State == FetchingSession) {
        setState(None);
    } else if (m_State == WaitingStatus) {
        if (code == QNetworkReply::OperationCanceledError)
            setState(None);
        else if (code == QNetworkReply::ProtocolUnknownError)
            setState(Error);
        else
            backOff();
    }
}

void ExternalServiceVerification::onSslErrors(QNetworkReply *reply, const QList<QSslError> &errors)
{
    // Only NoError entries are handed to ignoreSslErrors(), so a real certificate error in the
    // same list still fails the connection.
    QList<QSslError> ignorable;
    for (const QSslError &sslError : errors) {
        LOG_ERROR << "SSL error: " << sslError.errorString();
        if (sslError.error() == QSslError::NoError) {
            LOG_INFO << "Ignoring QSslError::NoError";
            ignorable.append(sslError);
        }
    }
    if (reply && !ignorable.isEmpty())
        reply->ignoreSslErrors(ignorable);
}

void ExternalServiceVerification::closed()
{
    if (m_State != None) {
        stop();
        emit verificationFailed();
    }
}

// Ends the run without emitting a result and without closing the browser window; both are left to
// the caller.
void ExternalServiceVerification::stop()
{
    LOG_DEBUG << "Entering function";
    m_PollTimer.stop();
    if (QNetworkReply *reply = m_Reply) {
        // Cleared before abort(), whose signals arrive at once, so finished() sees a foreign reply
        // and returns.
        m_Reply = nullptr;
        reply->abort();
        reply->deleteLater();
    }
    setState(None);
}

void ExternalServiceVerification::backOff()
{
    // Doubling from 1000 gives 2000, 4000, 8000 and 16000 ms; the next step would be 32000 and is
    // held at 30000.
    m_PollIntervalMs = qMin(m_PollIntervalMs * 2, MaxPollIntervalMs);
}

void ExternalServiceVerification::setState(State state)
{
    m_State = state;
}

} // namespace Utils
