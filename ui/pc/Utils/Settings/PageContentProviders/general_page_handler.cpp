/*
 * Fills the sections of one settings page and keeps the state of its language list.
 * populateLanguageSettings builds a map from native language names to codes, and getValues,
 * getText, setText and getLanguageCode answer from that map, so they have nothing to offer until
 * the language section has been populated. A choice in the list arrives in languageChanged, which
 * is the place where the code is written to the settings. The other sections consist of switches
 * tied to setting keys by bindSwitch, where followSwitch makes one switch depend on another.
 */
#include "general_page_handler.h"

#include "Utils/Core/checked_connect.h"
#include "Utils/Settings/settings_enum_text.h"
#include "Utils/Settings/settings_item.h"
#include "Utils/Settings/settings_section.h"
#include "i18n.h"

#include <kelvo/configuration/config.h>
#include <kelvo/setting/settings.h>
#include <kelvo/utils/settings_value_bool.h>
#include <quor/checks.h>

#include <QtCore/QFile>

using Kelvo::Configuration::ConfigItem;
using Kelvo::Setting::SettingKey;

namespace Utils {
namespace Settings {

namespace {

const QString KDefaultLanguage = QStringLiteral("en");

// Gives the language code in the settings, or "en" when it is missing or empty, so callers never
// get an empty code.
QString storedLanguage()
{
    const Kelvo::Setting::Settings settings;
    const QString code = settings.value(SettingKey::InterfaceLanguage).toString();
    return code.isEmpty() ? KDefaultLanguage : code;
}

bool hasTranslation(const QString &code)
{
    // The leading ":/" is Qt's resource system, so this asks for a file built into the program,
    // not one on disk. For the code "de" the path is ":/translations/ui_de.qm".
    return QFile::exists(QStringLiteral(":/translations/ui_%1.qm").arg(code));
}

} // namespace

GeneralPageHandler::GeneralPageHandler(QObject *parent)
    : PageContentProvider(parent)
{ }

void GeneralPageHandler::populateSection(SettingsSection *section, const SettingsConfig &config,
                                         QObject *itemParent)
{
    CHECK_RETURN(section);
    switch (section->getType()) {
    case SettingsSectionType::Language:
        populateLanguageSettings(section, itemParent);
        return;
    case SettingsSectionType::Login:
        populateLoginSettings(section, itemParent);
        return;
    case SettingsSectionType::Accessibility:
        populateAccessibilitySettings(section, config, itemParent);
        return;
    case SettingsSectionType::Notifications:
    case SettingsSectionType::SoftwareUpdate:
        LOG_WARNING << "The section " << enumText<SettingsSectionType>(section->getType())
                    << " has no items yet";
        return;
    default:
        // Reached by a section type without a case above; a section added to this page must be
        // listed here even if it has no items.
        CHECK(false);
        return;
    }
}

QString GeneralPageHandler::getDescriptionText(const SettingsItem &item, bool quiet) const
{
    switch (item.getTextId()) {
    // The language list has no description; the case exists so that its id does not reach the
    // assertion below.
    case SettingsItemTextId::Languages:
        return QString();
    case SettingsItemTextId::SignInAutomatically:
        return tr("Sign in automatically");
    case SettingsItemTextId::RememberPassword:
        return tr("Remember password");
    case SettingsItemTextId::EnableSpellChecker:
        return tr("Enable spell checker");
    case SettingsItemTextId::EnableSpellCheckerAutoCapitalization:
        return tr("Enable auto-capitalization");
    default:
        textIdAssertion(quiet, Q_FUNC_INFO, item.getTextId());
        return QString();
    }
}

QString GeneralPageHandler::getErrorText(const SettingsItem &item, bool quiet) const
{
    // NoError is the normal state and passes without a report. Another error id has no text in
    // this handler, so it is reported and the result is still empty.
    if (item.getErrorTextId() != SettingsItemTextId::NoError)
        textIdAssertion(quiet, Q_FUNC_INFO, item.getErrorTextId());
    return QString();
}

QString GeneralPageHandler::getText(const SettingsItem &item, bool quiet) const
{
    if (item.getTextId() != SettingsItemTextId::Languages) {
        textIdAssertion(quiet, Q_FUNC_INFO, item.getTextId());
        return QString();
    }
    // m_Language can be missing from the map, for instance when the stored language has no
    // translation. The fallback is then the first name in the map's sorted order, and the empty
    // check must come first because firstKey may not be called on an empty map.
    if (m_Languages.contains(m_Language))
        return m_Language;
    return m_Languages.isEmpty() ? QString() : m_Languages.firstKey();
}

bool GeneralPageHandler::setText(const SettingsItem &item, const QString &text)
{
    if (item.getTextId() != SettingsItemTextId::Languages) {
        textIdAssertion(false, Q_FUNC_INFO, item.getTextId());
        return false;
    }
    // Only names offered by getValues are accepted, which keeps m_Language a valid key of the map.
    // This changes the selection in memory alone; the settings are written in languageChanged.
    if (!m_Languages.contains(text))
        return false;
    m_Language = text;
    return true;
}

QStringList GeneralPageHandler::getValues(const SettingsItem &item, bool quiet) const
{
    if (item.getTextId() != SettingsItemTextId::Languages) {
        textIdAssertion(quiet, Q_FUNC_INFO, item.getTextId());
        return QStringList();
    }
    // QMap returns its keys in ascending order, so the list is sorted by native name and not by
    // code.
    return m_Languages.keys();
}

QString GeneralPageHandler::getLanguageCode(const QString &languageText) const
{
    // A name that is not in the map gives an empty string, as QMap::value does not insert or fail.
    return m_Languages.value(languageText);
}

// The translators follow the stored language when the program starts next.
void GeneralPageHandler::languageChanged(const QString &language)
{
    // An unknown name leaves the selection as it was, and the code below is then that of the
    // earlier selection.
    if (language != m_Language && m_Languages.contains(language))
        m_Language = language;
    const QString code = m_Languages.value(m_Language);
    // The comparison is with the stored code and not with the old m_Language, because setText may
    // already have moved m_Language to the new name. With nothing stored, choosing the language
    // with code "en" also ends here, since storedLanguage falls back to "en".
    if (storedLanguage() == code)
        return;
    Kelvo::Setting::Settings settings;
    settings.setValue(SettingKey::InterfaceLanguage, code);
    LOG_INFO << "Interface language " << code << " applies from the next start";
}

void GeneralPageHandler::populateLanguageSettings(SettingsSection *section, QObject *itemParent)
{
    auto *item = new SettingsItem(SettingsItemType::DropDown, this, SettingsItemTextId::Languages,
                                  itemParent);
    CONNECT(item, &SettingsItem::valueChanged, this, &GeneralPageHandler::languageChanged);
    section->addItem(item);
    const QString stored = storedLanguage();
    const QMap<QString, QString> &languages = I18N::instance();
    // Turns the map around: an entry from "de" to "Deutsch" is kept as "Deutsch" to "de", because
    // the list shows names while the settings hold codes. Codes without a translation file are
    // left out, so the user cannot choose them. Names must be unique, since a second code with the
    // same name would replace the first.
    for (auto it = languages.cbegin(); it != languages.cend(); ++it) {
        if (!hasTranslation(it.key()))
            continue;
        m_Languages.insert(it.value(), it.key());
        // If the stored code was skipped above, no entry matches, m_Language is left alone and
        // getText uses its fallback.
        if (it.key() == stored)
            m_Language = it.value();
    }
}

void GeneralPageHandler::populateLoginSettings(SettingsSection *section, QObject *itemParent)
{
    // The remember-password switch has to be made first, because the sign-in switch is given a
    // pointer to it to follow.
    SettingsItem *rememberPassword = populateRememberPasswordSettings(section, itemParent);
    populateSigninAutomaticallySettings(section, rememberPassword, itemParent);
    LOG_WARNING << "The switch to run with the system is not offered yet";
}

SettingsItem *GeneralPageHandler::populateRememberPasswordSettings(SettingsSection *section,
                                                                   QObject *itemParent)
{
    auto *item = new SettingsItem(SettingsItemType::SwitchWithColumn, this,
                                  SettingsItemTextId::RememberPassword, itemParent);
    // Login options are bound without a session, unlike the spell-checking switches, which pass
    // the one from the config.
    bindSwitch(item, SettingKey::RememberPassword, false, nullptr);
    section->addItem(item);
    return item;
}

// Signing in by itself needs the remembered password: the switch follows the
// remember-password switch and goes off with it.
void GeneralPageHandler::populateSigninAutomaticallySettings(SettingsSection *section,
                                                             SettingsItem *rememberPassword,
                                                             QObject *itemParent)
{
    auto *item = new SettingsItem(SettingsItemType::SwitchWithColumn, this,
                                  SettingsItemTextId::SignInAutomatically, itemParent);
    followSwitch(rememberPassword, item);
    bindSwitch(item, SettingKey::SignInAutomatically, false, nullptr);
    section->addItem(item);
}

void GeneralPageHandler::populateAccessibilitySettings(SettingsSection *section,
                                                       const SettingsConfig &config,
                                                       QObject *itemParent)
{
    // The spell-checking settings below are bound and written with this session, so without one
    // the section is left empty.
    if (!config.session) {
        LOG_ERROR << "session"
                  << " "
                  << "failed. Returning from failed assertion";
        return;
    }
    LOG_WARNING << "The error pop-up and tooltip switches are not offered yet";
    populateSpellCheckerSettings(section, config, itemParent);
}

// Capitalisation belongs to spell checking: its switch is usable only while
// spell checking is on and goes off with it. Without the service's consent
// (configuration item 488) neither shows and both stay off.
void GeneralPageHandler::populateSpellCheckerSettings(SettingsSection *section,
                                                      const SettingsConfig &config,
                                                      QObject *itemParent)
{
    // A missing configuration counts as no consent; testing the pointer first also keeps the value
    // call from using a null pointer.
    if (!config.configuration || !config.configuration->value(ConfigItem::SpellChecker).toBool()) {
        // Writes false to both settings of this session instead of merely hiding the switches, so
        // an earlier true does not stay in force while the user has no switch to turn it off. The
        // earlier choice is not kept for later.
        for (SettingKey::UserKey key :
             {SettingKey::EnableSpellChecker, SettingKey::EnableAutoCapitalization})
            Kelvo::Utils::SettingsValueBool(key, false, config.session).setValue(false);
        return;
    }
    auto *spelling = new SettingsItem(SettingsItemType::SwitchWithColumn, this,
                                      SettingsItemTextId::EnableSpellChecker, itemParent);
    bindSwitch(spelling, SettingKey::EnableSpellChecker, false, config.session);
    section->addItem(spelling);
    auto *capitalization
        = new SettingsItem(SettingsItemType::SwitchWithColumn, this,
                           SettingsItemTextId::EnableSpellCheckerAutoCapitalization, itemParent);
    bindSwitch(capitalization, SettingKey::EnableAutoCapitalization, false, config.session);
    // The spelling switch leads and capitalisation follows, so both must have been created before
    // this call.
    followSwitch(spelling, capitalization);
    section->addItem(capitalization);
}

} // namespace Settings
} // namespace Utils
