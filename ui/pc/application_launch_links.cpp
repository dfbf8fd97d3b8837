/*
 * Turns the texts of launch links into actions. handleArguments and handleMessage have
 * LaunchLinkParser sort the tokens, then route each link by its kind. Links that come before a
 * session are held: a room link in m_NimbraUrlHandler, a number in m_ProtocolUrl. sessionOpened
 * passes the session to the room link only; a waiting number moves on when handleProtocolUrl is
 * called again. Dial links from arguments and messages share m_DialPace, which is reset when a
 * link is refused or the session closes.
 */
#include "application_launch_links.h"

#include "Dialogs/message_window.h"
#include "Utils/Core/checked_connect.h"
#include "Utils/Launch/launch_link_parser.h"
#include "Utils/Launch/nimbra_link_payload.h"
#include "Utils/Launch/nimbra_url_handler.h"
#include "Utils/Services/client_services.h"

#include <kelvo/client.h>
#include <kelvo/communications/protocol_uri_scheme_handler.h>
#include <kelvo/login_handler.h>
#include <kelvo/my_room/controller.h>
#include <kelvo/sessions/session_manager_base.h>
#include <quor/apache_logger.h>

#include <QtCore/QCoreApplication>

ApplicationLaunchLinks::ApplicationLaunchLinks(const Utils::ClientServices *services,
                                               QObject *parent)
    : QObject(parent)
    , m_Services(services)
{ }

ApplicationLaunchLinks::~ApplicationLaunchLinks()
{
    // This raw pointer owns the handler, which is why it is deleted here, on replacement in
    // handleNimbraUrl and in sessionClosed.
    delete m_NimbraUrlHandler;
}

void ApplicationLaunchLinks::handleArguments()
{
    const QStringList arguments = QCoreApplication::arguments();
    int dialLinks = 0;
    for (int index = 0; index < arguments.size(); ++index) {
        const QString &argument = arguments.at(index);
        const auto link = Utils::LaunchLinkParser::fromArgument(argument);
        if (!link) {
            logIgnoredArgument(index, argument);
            continue;
        }
        // The test of the kind comes first, so other links do not raise the count. Of three dial
        // links the first finds 0 and is handled, the other two are skipped, and the count ends at
        // 3, which is logged as 2 further links.
        if (link->kind == Utils::LaunchLink::Dial && dialLinks++ > 0)
            continue;
        switch (link->kind) {
        case Utils::LaunchLink::Product:
            handleNimbraUrl(link->text);
            break;
        case Utils::LaunchLink::Meeting:
            // Kept as well as emitted, so meetingUrl() can still give it after the signal; of
            // several meeting links the last one stays. Links from another instance's message are
            // emitted without being kept.
            m_VxmeetUrl = QUrl::fromUserInput(link->text);
            emit meetingLinkReceived(m_VxmeetUrl);
            break;
        case Utils::LaunchLink::Dial:
            LOG_DEBUG << "Handling url: " << argument;
            handleDialLink(*link);
            break;
        }
    }
    logFurtherDialLinks(dialLinks);
}

void ApplicationLaunchLinks::handleMessage(const QString &message)
{
    if (message.isEmpty())
        return;
    LOG_INFO << "Message received from another instance: " << message;
    // Tested before the message is split, so an activation is not searched for links.
    if (Utils::LaunchLinkParser::isActivation(message)) {
        emit activationRequested();
        return;
    }
    if (Utils::LaunchLinkParser::isIgnored(message))
        return;
    const QStringList tokens = Utils::LaunchLinkParser::messageTokens(message);
    // One line for the whole list: a message may hold thousands of tokens.
    LOG_DEBUG << "Received message tokens (" << tokens.size() << "): \""
              << tokens.join(QStringLiteral("\", \"")) << "\"";
    handleMessageTokens(tokens);
}

void ApplicationLaunchLinks::handleMessageTokens(const QStringList &tokens)
{
    int ignored = 0;
    int dialLinks = 0;
    for (int index = 0; index < tokens.size(); ++index) {
        const auto link = Utils::LaunchLinkParser::messageLink(tokens, index);
        if (!link) {
            // Token 0 is the sender's program path and is expected to be no link, so it is left
            // out of the count.
            if (index > 0)
                ++ignored;
            continue;
        }
        // Short-circuiting lets product and meeting links through without touching dialLinks; a
        // dial link passes only while the count is still 0.
        if (link->kind != Utils::LaunchLink::Dial || dialLinks++ == 0)
            handleMessageLink(*link);
    }
    if (ignored > 0)
        LOG_INFO << "Ignored " << ignored << " message tokens that are no link";
    logFurtherDialLinks(dialLinks);
}

// One message or command line dials at most one number, its first: a flood
// of numbers in one of them is no person's wish.
void ApplicationLaunchLinks::logFurtherDialLinks(int dialLinks)
{
    if (dialLinks > 1)
        LOG_WARNING << "Ignored " << dialLinks - 1
                    << " further dial links: one launch dials at most one number";
}

// Options ("--opengl") are read elsewhere and are not said to be ignored.
void ApplicationLaunchLinks::logIgnoredArgument(int index, const QString &argument)
{
    // The colon tells an option from a malformed link: "--opengl" is passed over in silence, but a
    // "--nimbra:payload" that the parser refused is logged.
    const bool option
        = argument.startsWith(QLatin1Char('-')) && !argument.contains(QLatin1Char(':'));
    if (index == 0 || option)
        return;
    const QString scheme = QUrl(argument).scheme();
    LOG_INFO << "Ignored argument " << index << " (" << argument.size() << " characters"
             << (scheme.isEmpty() ? QString() : QStringLiteral(", scheme ") + scheme)
             << "): it is no launch link";
}

// A dial link that no telephone number can be (too long, or run into a
// further "--" token) is refused as an invalid link before the server sees it.
void ApplicationLaunchLinks::handleDialLink(const Utils::LaunchLink &link)
{
    // Returning before m_ProtocolUrl is set keeps a valid number that may already be waiting
    // there.
    if (!link.problem.isEmpty()) {
        LOG_WARNING << "Invalid dial link (" << link.text.size()
                    << " characters): " << link.problem;
        showProtocolUriError();
        return;
    }
    // Only one number can wait: a newer link takes the place of an older one that has not been
    // handed over.
    m_ProtocolUrl = link.text;
    handleProtocolUrl();
}

// Links of a message are data: each is handed to its handler, nothing is run.
void ApplicationLaunchLinks::handleMessageLink(const Utils::LaunchLink &link)
{
    switch (link.kind) {
    case Utils::LaunchLink::Product:
        handleNimbraUrl(link.text);
        break;
    case Utils::LaunchLink::Meeting:
        emit meetingLinkReceived(QUrl::fromUserInput(link.text));
        break;
    case Utils::LaunchLink::Dial:
        handleDialLink(link);
        break;
    }
}

// Web-portal links (hosts "openurl" and "showplexalinks") go to the main
// window; every other product link is a room link.
void ApplicationLaunchLinks::handleNimbraUrl(const QString &payload)
{
    const QString scheme = QStringLiteral("nimbra:");
    const QString link
        = payload.startsWith(scheme, Qt::CaseInsensitive) ? payload : scheme + payload;
    const QString host = QUrl(link).host(QUrl::FullyDecoded);
    // Portal links must leave before the check below, which accepts only Base64 payloads.
    if (host == QLatin1String("openurl") || host == QLatin1String("showplexalinks")) {
        emit customPlexaUrlClicked(link);
        return;
    }
    if (!Utils::NimbraLinkPayload::isValid(payload)) {
        LOG_WARNING << "Invalid product link ignored: its payload (" << payload.size()
                    << " characters) is no Base64 of a link";
        return;
    }
    // One room link is kept at a time, so a newer one discards the handler of the one before.
    delete m_NimbraUrlHandler;
    m_NimbraUrlHandler
        = new Utils::NimbraUrlHandler(payload, m_Services ? m_Services->prompts() : nullptr);
    // The session may still be null here; sessionOpened then calls initialize again with the real
    // one.
    m_NimbraUrlHandler->initialize(m_Services ? m_Services->sessionManager() : nullptr);
}

void ApplicationLaunchLinks::handleClickedNimbraLink(const QString &link)
{
    const Kelvo::Sessions::SessionManagerBase *session
        = m_Services ? m_Services->sessionManager() : nullptr;
    const Kelvo::MyRoom::Controller *myRoom = session ? session->myroomController() : nullptr;
    // A click without a session or a ready room is dropped, not held for later as a launch link
    // is.
    if (myRoom && myRoom->isReady())
        handleNimbraUrl(link);
}

void ApplicationLaunchLinks::handleProtocolUrl()
{
    if (m_ProtocolUrl.isEmpty())
        return;
    Kelvo::Sessions::SessionManagerBase *session
        = m_Services ? m_Services->sessionManager() : nullptr;
    if (!session) {
        const Kelvo::Client *client = m_Services ? m_Services->client() : nullptr;
        const Kelvo::LoginHandler *login = client ? client->getLoginHandler() : nullptr;
        // The number is kept only while automatic sign-in can still bring a session. Otherwise it
        // is cleared, so that a manual sign-in much later does not dial an old number.
        if (!login || !login->isAutoLoginEnabled())
            m_ProtocolUrl.clear();
        return;
    }
    m_ProtocolUriSchemeHandler = session->getProtocolUriSchemeHandler();
    // The link stays in m_ProtocolUrl for a later call. The pace is asked only after this point,
    // so a link that still has to wait is not measured by it.
    if (!m_ProtocolUriSchemeHandler)
        return;
    if (!m_DialPace.allows()) {
        LOG_WARNING << "Dial link dropped: it came less than " << Utils::DialLinkPace::MinIntervalMs
                    << " ms after the previous one";
        m_ProtocolUrl.clear();
        return;
    }
    LOG_DEBUG << "Setting Url to protocol handler: " << m_ProtocolUrl;
    Kelvo::Communications::ProtocolUriSchemeHandler *handler = m_ProtocolUriSchemeHandler;
    // The session may return the same handler for several links. Repeated plain connections would
    // run onLinkRefused once for each of them. Connecting before setUri also catches a refusal
    // emitted during that call.
    UNIQUE_CONNECT(handler, &Kelvo::Communications::ProtocolUriSchemeHandler::invalidLinkError,
                   this, &ApplicationLaunchLinks::onLinkRefused);
    handler->setUri(m_ProtocolUrl);
    // Cleared once handed over, so that a further call of handleProtocolUrl does not dial the
    // number again.
    m_ProtocolUrl.clear();
}

// A refused link dialled nothing: the next link is not paced by it.
void ApplicationLaunchLinks::onLinkRefused()
{
    m_DialPace.forget();
    showProtocolUriError();
}

// The texts keep the application's translation context.
void ApplicationLaunchLinks::showProtocolUriError()
{
    // The QPointer turns null when the window is destroyed. Until then further refused links bring
    // the open window forward and do not stack up new ones.
    if (m_InvalidLinkDialog) {
        m_InvalidLinkDialog->activateWindow();
        return;
    }
    m_InvalidLinkDialog = Dialogs::MessageWindow::asynch_warning(
        QCoreApplication::translate(
            "Application", "Invalid Link",
            "ERROR TITLE for the call could not be made to the selected link."),
        QCoreApplication::translate("Application",
                                    "The call could not be made to the selected link."),
        m_Services && m_Services->isWindowAlwaysOnTop());
}

void ApplicationLaunchLinks::sessionOpened(Kelvo::Sessions::SessionManagerBase &session)
{
    if (m_NimbraUrlHandler)
        m_NimbraUrlHandler->initialize(&session);
}

void ApplicationLaunchLinks::sessionClosed()
{
    delete m_NimbraUrlHandler;
    // sessionOpened, handleNimbraUrl and the destructor use this pointer later, so it must not
    // keep the deleted address.
    m_NimbraUrlHandler = nullptr;
    m_DialPace.forget();
}
