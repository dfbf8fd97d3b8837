#pragma once

#include "settings_config.h"
#include "settings_item_text_id.h"

#include <QtCore/QObject>
#include <QtCore/QStringList>

namespace Kelvo {
namespace Sessions {
class SessionManagerBase;
}
namespace Setting {
class SettingKey;
}
namespace Utils {
class SettingsValueBool;
}
} // namespace Kelvo

namespace Utils {
namespace Settings {

class SettingsItem;
class SettingsSection;

// Base of the page handlers: a handler fills the sections of its page with
// items and answers every text, value and change of those items, keyed by the
// item's text id. The quiet flag is true while items refresh their texts after
// a language change, so that a text the handler lacks is not logged then.
class PageContentProvider : public QObject
{
    Q_OBJECT

public:
    explicit PageContentProvider(QObject *parent);

    virtual void setActive(bool active);
    virtual void populateSection(SettingsSection *section, const SettingsConfig &config,
                                 QObject *itemParent)
        = 0;
    virtual QString getDescriptionText(const SettingsItem &item, bool quiet) const = 0;
    virtual QString getInactiveText(const SettingsItem &item) const;
    virtual QString getErrorText(const SettingsItem &item, bool quiet) const = 0;
    virtual QString getText(const SettingsItem &item, bool quiet) const = 0;
    virtual bool setText(const SettingsItem &item, const QString &text) = 0;
    virtual bool setIndex(const SettingsItem &item, int index);
    virtual QStringList getValues(const SettingsItem &item, bool quiet) const = 0;
    virtual QString getLanguageCode(const QString &languageText) const;
    virtual bool isActive() const;

    // Logs, unless quiet, that the calling handler has nothing for the text id.
    static void textIdAssertion(bool quiet, const char *function, SettingsItemTextId::Value textId);

protected:
    // Ties a switch both ways to a boolean local setting: the switch starts
    // from the stored value, a change of either follows the other. User keys
    // are the session's. The value object is a child of the handler.
    Kelvo::Utils::SettingsValueBool *bindSwitch(SettingsItem *item,
                                                const Kelvo::Setting::SettingKey &key,
                                                bool defaultValue,
                                                Kelvo::Sessions::SessionManagerBase *session);
    // The follower switch is usable only while the leader is on, and goes
    // off when the leader does.
    static void followSwitch(SettingsItem *leader, SettingsItem *follower);

private:
    bool m_Active = false;
};

} // namespace Settings
} // namespace Utils
