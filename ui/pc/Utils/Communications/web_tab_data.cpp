/*
 * Adds an address to TabData's title and show state, and emits urlChanged when setUrl is given a
 * different one.
 */
#include "web_tab_data.h"

namespace Utils {

WebTabData::WebTabData(const QString &url, QObject *parent)
    : TabData(parent)
    , m_Url(url)
{ }

QString WebTabData::getUrl() const
{
    return m_Url;
}

void WebTabData::setUrl(const QString &url)
{
    if (m_Url == url)
        return;
    m_Url = url;
    emit urlChanged(m_Url);
}

QString WebTabData::iconPath() const
{
    return QString();
}

} // namespace Utils
