#include "url_loader.h"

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

// An address that is not a valid URL fails at once.
void UrlLoader::reload()
{
    const QUrl url(m_Template, QUrl::StrictMode);
    if (url != m_Url) {
        m_Url = url;
        emit urlChanged(m_Url);
    }
    setState(url.isValid() && !url.isRelative() ? ELoading : EFailed);
}

void UrlLoader::setState(State state)
{
    if (m_State == state)
        return;
    m_State = state;
    emit stateChanged(state);
}

bool PlexaUrlLoader::isPlexa() const
{
    return true;
}

} // namespace Utils
