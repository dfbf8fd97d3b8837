/*
 * Chooses the interface language and keeps one Qt translator per kind for it. chooseLanguage picks
 * a code from the installer, the settings and the system and stores the outcome; install turns a
 * code into catalogue names and hands them to setTranslator. The translators sit in a map keyed by
 * kind, so a language switch reuses the objects of the first call. The list behind I18N::instance
 * must be loaded before chooseLanguage runs, since with an empty list nothing but English can come
 * out.
 */
#include "application_translators.h"

#include "Utils/Services/client_services.h"
#include "i18n.h"

#include <kelvo/contacts/contacts.h>
#include <kelvo/contacts/i_contact.h>
#include <kelvo/sessions/session_manager_base.h>
#include <kelvo/setting/settings.h>
#include <kelvo/utils/google_analytics_helper.h>
#include <kelvo/utils/on_the_fly_branding_translator.h>
#include <quor/apache_logger.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtCore/QLocale>
#include <QtCore/QTranslator>

namespace {

enum TranslatorKind {
    UiTranslator = 0,
    QtTranslator = 1,
    CustomTranslator = 2,
    BrandingTranslator = 3
};

} // namespace

ApplicationTranslators::ApplicationTranslators(const Utils::ClientServices *services,
                                               QObject *parent)
    : QObject(parent)
    , m_Services(services)
{ }

void ApplicationTranslators::removeAll()
{
    for (const QPointer<QTranslator> &translator : qAsConst(m_Translators)) {
        if (translator)
            QCoreApplication::removeTranslator(translator);
    }
    // Removing a translator does not delete it: the objects stay children of this one, and a later
    // setTranslator would create new ones.
    m_Translators.clear();
}

QString ApplicationTranslators::chooseLanguage()
{
    // The name has the underscore form that the language codes use: "de-DE" becomes "de_DE".
    const QString system = QLocale(QLocale::system().uiLanguages().value(0)).name();
    LOG_INFO << "systemLocale: " << system;
    Kelvo::Setting::Settings settings;
    const Kelvo::Setting::SettingKey key(Kelvo::Setting::SettingKey::InterfaceLanguage);
    const QString stored = settings.value(key, QString()).toString();
    const QString installer = I18N::getInstallerLanguage();
    QString language = QStringLiteral("en");
    // With no installer or stored language and a system of "de_AT", the full name is not in the
    // list and "de" is taken; "zh_CN" matches in full before its first two letters are tried.
    for (const QString &candidate : {installer, stored, system, system.left(2)}) {
        if (!candidate.isEmpty() && I18N::instance().contains(candidate)) {
            language = candidate;
            break;
        }
    }
    LOG_INFO << "language: " << language;
    Kelvo::Utils::GoogleAnalyticsHelper::getInstance()->setApplicationLanguage(language);
    if (language != stored || !settings.contains(key))
        settings.setValue(key, language);
    return language;
}

void ApplicationTranslators::install(const QString &language)
{
    const QString folder = QStringLiteral(":/translations");
    // Qt asks the translator installed last first, so on the first call this order lets the later
    // kinds override the earlier ones.
    setTranslator(UiTranslator, QStringLiteral("ui_") + language, folder);
    setTranslator(QtTranslator, QStringLiteral("qt_") + language, folder);
    setTranslator(CustomTranslator, QStringLiteral("ui_custom_") + language, folder);
    setTranslator(BrandingTranslator, QString(), QString());
}

// A translator once installed stays installed and is reloaded; Qt then
// posts the language change. A missing catalogue still gets its translator,
// except the optional branding catalogue.
bool ApplicationTranslators::setTranslator(int kind, const QString &name, const QString &folder)
{
    QTranslator *translator = m_Translators.value(kind);
    if (kind == BrandingTranslator) {
        using Kelvo::Utils::OnTheFlyBrandingTranslator;
        if (auto *branding = qobject_cast<OnTheFlyBrandingTranslator *>(translator)) {
            branding->resetActiveLanguage();
            return true;
        }
        translator = new OnTheFlyBrandingTranslator(this);
        m_Translators.insert(kind, translator);
        QCoreApplication::installTranslator(translator);
        return true;
    }
    const bool exists = QFile::exists(folder + QLatin1Char('/') + name + QStringLiteral(".qm"));
    // Once the custom translator exists, a missing file still goes on to load, which drops the
    // texts of the previous language.
    if (kind == CustomTranslator && !exists && !translator)
        return false;
    const bool created = !translator;
    if (created) {
        translator = new QTranslator(this);
        m_Translators.insert(kind, translator);
    }
    // Qt also tries shorter names: without "qt_fr_CA.qm" it takes "qt_fr.qm".
    const bool loaded = translator->load(name, folder);
    if (!loaded)
        LOG_WARNING << "Failed to load translation file " << name;
    // Installed after loading, so the texts are in place when the language change is announced.
    if (created)
        QCoreApplication::installTranslator(translator);
    return loaded;
}

// Reading aids of Japanese names follow the interface language.
void ApplicationTranslators::updateFuriganaSelected()
{
    Kelvo::Sessions::SessionManagerBase *session = m_Services->sessionManager();
    // The first call only sets the starting state; later calls update it, through the session's
    // contacts when there are some.
    if (!m_FuriganaInitialized) {
        m_FuriganaInitialized = true;
        Kelvo::Contacts::IContact::initializeFuriganaSelected(QStringLiteral("en"));
    } else if (session && session->contactsManager()) {
        session->contactsManager()->updateFuriganaSelected();
    } else {
        Kelvo::Contacts::IContact::updateFuriganaSelected();
    }
}
