#include "page_content_provider.h"

#include "settings_enum_text.h"

#include <quor/checks.h>

namespace Utils {
namespace Settings {

PageContentProvider::PageContentProvider(QObject *parent)
    : QObject(parent)
{ }

void PageContentProvider::setActive(bool active)
{
    m_Active = active;
}

QString PageContentProvider::getInactiveText(const SettingsItem &item) const
{
    Q_UNUSED(item)
    return QString();
}

bool PageContentProvider::setIndex(const SettingsItem &item, int index)
{
    Q_UNUSED(item)
    Q_UNUSED(index)
    return false;
}

QString PageContentProvider::getLanguageCode(const QString &languageText) const
{
    Q_UNUSED(languageText)
    CHECK(false);
    return QString();
}

bool PageContentProvider::isActive() const
{
    return m_Active;
}

void PageContentProvider::textIdAssertion(bool quiet, const char *function,
                                          SettingsItemTextId::Value textId)
{
    if (quiet)
        return;
    LOG_ERROR << function << " "
              << QStringLiteral("Using text id: %1").arg(enumText<SettingsItemTextId>(textId));
}

} // namespace Settings
} // namespace Utils
