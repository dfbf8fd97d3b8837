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

} // namespace Utils
