#include "style_singleton.h"
#include "style.h"
#include "style_colors.h"

#include "Providers/branded_image_provider.h"
#include "Utils/Core/checked_connect.h"

#include <QtCore/QEvent>
#include <QtCore/QMetaObject>
#include <QtGui/QGuiApplication>
#include <QtQml/QQmlEngine>

namespace QML {

StyleSingleton::StyleSingleton(QObject *parent)
    : QObject(parent)
    , m_Style(Style::current())
    , m_Colors(new StyleColors(m_Style, this))
{
    // The icons are asked for again with the provider's new number once the
    // colours changed, as the colours themselves are.
    CONNECT(m_Colors, &StyleColors::changed, this, &StyleSingleton::imagesChanged);
    if (m_Style)
        CONNECT(m_Style.data(), &Style::fontFamilyChanged, this,
                &StyleSingleton::fontFamilyChanged);
    qGuiApp->installEventFilter(this);
}

StyleColors *StyleSingleton::colors() const
{
    return m_Colors;
}

QString StyleSingleton::fontFamily() const
{
    return m_Style ? m_Style->getFontFamily() : QGuiApplication::font().family();
}

QString StyleSingleton::languageChange() const
{
    return QString();
}

QString StyleSingleton::imagePrefix() const
{
    const QQmlEngine *engine = qmlEngine(this);
    if (!engine || !engine->imageProvider(Providers::BrandedImageProvider::providerId))
        return QString();
    return Providers::BrandedImageProvider::instance()->pathPrefix();
}

// The application hears of a new language before its windows, which get the
// news posted; the texts follow when the windows do.
bool StyleSingleton::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == qGuiApp && event->type() == QEvent::LanguageChange)
        QMetaObject::invokeMethod(this, &StyleSingleton::languageChanged, Qt::QueuedConnection);
    return QObject::eventFilter(watched, event);
}

} // namespace QML
