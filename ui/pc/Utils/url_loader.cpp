#include "url_loader.h"

#include <kelvo/utils/hashed_hex.h>
#include <quor/apache_logger.h>

namespace Utils {

UrlLoader::UrlLoader(const QString &urlTemplate, QObject *parent)
    : QObject(parent)
    , m_Template(urlTemplate)
{ }

QUrl UrlLoader::getUrl() const
{
    return m_Url;
}

UrlLoader::State UrlLoader::getState() const
{
    return m_State;
}

bool UrlLoader::isPlexa() const
{
    return false;
}

// An address that is not a valid URL fails at once. An unchanged address
// is announced again, so that the view loads it anew.
void UrlLoader::reload()
{
    LOG_DEBUG << "Reload for " << Kelvo::Utils::toHashedHex(m_Url.toString());
    const QUrl url = resolveUrl();
    LOG_DEBUG << "Url changed: [" << Kelvo::Utils::toHashedHex(url.toString()) << "] != ["
              << Kelvo::Utils::toHashedHex(m_Url.toString()) << "] by force: true";
    m_Url = url;
    emit urlChanged(m_Url);
    setState(url.isValid() && !url.isRelative() ? ELoading : EFailed);
}

void UrlLoader::setState(State state)
{
    if (m_State == state)
        return;
    m_State = state;
    emit stateChanged(state);
}

// Without an address there is nothing to load again.
void UrlLoader::viewFailedToLoad()
{
    LOG_WARNING << "View for " << Kelvo::Utils::toHashedHex(m_Url.toString()) << " failed to load";
    setState(EFailed);
    if (m_Url.toString().isEmpty())
        return;
    LOG_INFO << "Expecting reloading...";
    emit requestReloadRights();
}

const QString &UrlLoader::getTemplate() const
{
    return m_Template;
}

QUrl UrlLoader::resolveUrl() const
{
    return QUrl(m_Template, QUrl::StrictMode);
}

} // namespace Utils
