/*
 * Gives page handlers their fallback answers, for items without an inactive text, an index or a
 * language code, and the wiring for their switches. bindSwitch links a switch with a stored
 * boolean and followSwitch makes one switch depend on another. Both run on the item's onChanged
 * signal, so they can be combined on one item.
 */
#include "page_content_provider.h"

#include "Utils/Core/checked_connect.h"
#include "settings_enum_text.h"
#include "settings_item.h"

#include <kelvo/utils/settings_value_bool.h>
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

// SettingsItem asks for a code when it reports a Languages drop-down, so a handler that offers one
// has to override this.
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

// The switch takes the stored value before the connections exist, so that
// showing it writes nothing.
Kelvo::Utils::SettingsValueBool *
PageContentProvider::bindSwitch(SettingsItem *item, const Kelvo::Setting::SettingKey &key,
                                bool defaultValue, Kelvo::Sessions::SessionManagerBase *session)
{
    auto *value = new Kelvo::Utils::SettingsValueBool(key, defaultValue, session, this);
    item->setOn(value->value());
    // These two connections form a loop; it ends in setOn, which returns without a signal when the
    // state is already the same.
    CONNECT(value, &Kelvo::Utils::SettingsValueBool::valueChanged, item, &SettingsItem::setOn);
    CONNECT(item, &SettingsItem::onChanged, value, &Kelvo::Utils::SettingsValueBool::setValue);
    return value;
}

void PageContentProvider::followSwitch(SettingsItem *leader, SettingsItem *follower)
{
    // Only the enabled state is aligned at the start; a follower that is already on stays on until
    // the leader next goes off.
    follower->setEnabled(leader->isOn());
    CONNECT(leader, &SettingsItem::onChanged, follower, [follower](bool on) {
        follower->setEnabled(on);
        // Going off emits the follower's own onChanged, so a follower tied by bindSwitch stores
        // false as well.
        if (!on)
            follower->setOn(false);
    });
}

} // namespace Settings
} // namespace Utils
