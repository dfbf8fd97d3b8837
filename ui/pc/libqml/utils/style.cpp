#include "style.h"

namespace QML {

Style *Style::s_Instance = nullptr;

Style::Style(int styleId, QObject *parent)
    : QObject(parent)
{
    Q_UNUSED(styleId)
    s_Instance = this;
}

Style::~Style()
{
    if (s_Instance == this)
        s_Instance = nullptr;
}

Style *Style::instance()
{
    return s_Instance;
}

QString Style::getColor(const QString &id) const
{
    return m_BrandingColors.value(id);
}

void Style::setOnTheFlyBrandingColors(const QMap<QString, QString> &colors)
{
    m_BrandingColors = colors;
    emit colorsChanged();
}

} // namespace QML
