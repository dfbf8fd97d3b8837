/*
 * Reads one configured web button, chosen by its index, and prepares the address it opens. The
 * constructor loads the address, target, tooltip and links once. An address containing {token}
 * needs a login token first: isLoginTokenRequired tells so, requestToken asks the server and
 * answers through loginTokenReceived, and resolveUrl puts the token into the address.
 */
#include "kelvo/services/web_button_handler.h"

#include "kelvo/configuration/config.h"
#include "kelvo/models/web_button_groups.h"
#include "kelvo/sessions/session_manager_base.h"
#include "link/requests.h"
#include "link/server_link.h"
#include "web_button_link_reader.h"

#include <quor/apache_logger.h>

#include <QtCore/QUrl>

namespace Kelvo {
namespace Services {

namespace {

const QString s_TokenPlaceholder = QStringLiteral("{token}");

} // namespace

WebButtonHandler::WebButtonHandler(Sessions::SessionManagerBase *session,
                                   Configuration::Config *config, Contacts::Contacts *,
                                   const QString &defaultLanguage, int index, QObject *parent)
    : QObject(parent)
    , m_Session(session)
    , m_Index(index)
    , m_DefaultLanguage(defaultLanguage)
    , m_ActiveLanguage(defaultLanguage)
    , m_Links(new Models::WebButtonGroups(this))
{
    // A negative key means that no button is configured for this index. m_Links is already an
    // empty model, so isDirect can still be called after the early return.
    if (!config || Configuration::Config::getWebButtonEnabledKey(index) < 0) {
        LOG_WARNING << "Web button " << index << " has no configuration";
        m_Error = ConfigurationError;
        return;
    }
    auto text = [config, index](int (*key)(int)) { return config->value(key(index)).toString(); };
    m_ConfigUrl = text(&Configuration::Config::getWebButtonUrlKey);
    m_Target = text(&Configuration::Config::getWebButtonTargetKey);
    m_Tooltip = text(&Configuration::Config::getWebButtonTooltipKey);
    m_Links->setGroups(
        WebButtonLinkReader::read(text(&Configuration::Config::getWebButtonLinksKey)));
    if (m_ConfigUrl.isEmpty() && m_Links->rowCount() == 0) {
        LOG_WARNING << "Web button " << index << " has neither an address nor links";
        m_Error = ConfigurationError;
    }
}

bool WebButtonHandler::isDirect() const
{
    // One link is enough to make the button indirect, even when it also has an address of its own.
    return !m_ConfigUrl.isEmpty() && m_Links->rowCount() == 0;
}

void WebButtonHandler::setActiveLanguage(const QString &language)
{
    if (m_ActiveLanguage == language)
        return;
    m_ActiveLanguage = language;
    emit activeLanguageChanged();
}

bool WebButtonHandler::isLoginTokenRequired(const QString &url) const
{
    return url.contains(s_TokenPlaceholder);
}

int WebButtonHandler::requestToken()
{
    // The id is returned to the caller and repeated in loginTokenReceived, so that overlapping
    // requests can be told apart.
    const int requestId = m_NextRequest++;
    Link::ServerLink *server = (m_Session ? m_Session->link() : nullptr);
    if (!server || !m_Session) {
        LOG_ERROR << "Web button " << m_Index << ": no login token without a server";
        // Queued, so that the caller holds the returned id before the signal mentions it; the
        // empty token stands for failure.
        QMetaObject::invokeMethod(
            this, [this, requestId] { emit loginTokenReceived(requestId, QString()); },
            Qt::QueuedConnection);
        return requestId;
    }
    const Link::Requests::RequestLoginToken request{QStringLiteral("webButton"), std::nullopt};
    server->send(this, request,
                 [this, requestId](const Link::Requests::RequestLoginToken::Reply &reply) {
                     if (!reply.ok())
                         LOG_WARNING << "Web button " << m_Index
                                     << ": login token refused: " << reply.code();
                     // A refusal is reported as well, so that the caller does not go on waiting
                     // for its id.
                     emit loginTokenReceived(requestId, reply.token());
                 });
    return requestId;
}

void WebButtonHandler::resolveUrl(QString &url, const QString &token) const
{
    // Encoding keeps characters of the token from being read as part of the address: a+b goes in
    // as a%2Bb.
    url.replace(s_TokenPlaceholder, QString::fromLatin1(QUrl::toPercentEncoding(token)));
}

} // namespace Services
} // namespace Kelvo
