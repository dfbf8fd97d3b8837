#pragma once

#include "Utils/Settings/page_content_provider.h"

#include <QtCore/QMap>

namespace Utils {
namespace Settings {

// Fills the General settings page: the choice of the interface language, the
// sign-in options of the login window and the spell-checking switches of a
// session.
class GeneralPageHandler : public PageContentProvider
{
    Q_OBJECT

public:
    explicit GeneralPageHandler(QObject *parent);

    void populateSection(SettingsSection *section, const SettingsConfig &config,
                         QObject *itemParent) override;
    QString getDescriptionText(const SettingsItem &item, bool quiet) const override;
    QString getErrorText(const SettingsItem &item, bool quiet) const override;
    QString getText(const SettingsItem &item, bool quiet) const override;
    bool setText(const SettingsItem &item, const QString &text) override;
    QStringList getValues(const SettingsItem &item, bool quiet) const override;
    QString getLanguageCode(const QString &languageText) const override;

public slots:
    // Stores the language named by its display text as the interface language.
    void languageChanged(const QString &language);

private:
    void populateLanguageSettings(SettingsSection *section, QObject *itemParent);
    void populateLoginSettings(SettingsSection *section, QObject *itemParent);
    SettingsItem *populateRememberPasswordSettings(SettingsSection *section, QObject *itemParent);
    void populateSigninAutomaticallySettings(SettingsSection *section,
                                             SettingsItem *rememberPassword, QObject *itemParent);
    void populateAccessibilitySettings(SettingsSection *section, const SettingsConfig &config,
                                       QObject *itemParent);
    void populateSpellCheckerSettings(SettingsSection *section, const SettingsConfig &config,
                                      QObject *itemParent);

    // Native name of each language with a translation, to its code.
    QMap<QString, QString> m_Languages;
    QString m_Language;
};

} // namespace Settings
} // namespace Utils
