// The settings model as the login window and a session configure it: which
// pages and sections exist for the run situation, what the General and
// Advanced pages offer and store, and what goes to the core library's cache.
#include "../../Providers/session_fixture.h"

#include "Utils/Settings/PageContentProviders/general_page_handler.h"
#include "Utils/Settings/settings_config.h"
#include "Utils/Settings/settings_item.h"
#include "Utils/Settings/settings_model.h"
#include "Utils/Settings/settings_page.h"
#include "Utils/Settings/settings_section.h"
#include "i18n.h"

#include <kelvo/api_provider/controller.h>
#include <kelvo/setting/settings.h>
#include <kelvo/setting/settings_notifier.h>
#include <kelvo/utils/settings_value_bool.h>
#include <quor/log_capture.h>

#include <QtCore/QTemporaryDir>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <memory>

using Kelvo::Setting::SettingKey;
using Quor::Core::Logging::LogCapture;
using namespace Utils::Settings;

namespace {

using Items = QMap<int, QVariant>;
using Sections = QList<SettingsSectionType::Value>;

// Gives the types in row order, so comparing the list checks the order of the pages as well as
// their presence.
QList<int> rowTypes(const SettingsModel &model)
{
    QList<int> types;
    for (int row = 0; row < model.rowCount(); ++row)
        types << model.data(model.index(row), SettingsModel::TypeRole).toInt();
    return types;
}

Sections sectionTypes(const SettingsPage *page)
{
    Sections types;
    for (const SettingsSection *section : page->getSections())
        types << section->getType();
    return types;
}

// Returns the first match in section order, or null if the page has no such row. Tests rely on the
// null to prove that a row is absent, and check for it with QVERIFY before using a row.
SettingsItem *itemOf(const SettingsPage *page, SettingsItemTextId::Value textId)
{
    for (const SettingsSection *section : page->getSections()) {
        for (SettingsItem *item : section->getItems()) {
            if (item->getTextId() == textId)
                return item;
        }
    }
    return nullptr;
}

// Reads through a new Settings object, so a test sees what was stored and not merely what a switch
// shows.
QVariant applicationValue(SettingKey::ApplicationKey key)
{
    return Kelvo::Setting::Settings().value(key);
}

// Reads a value that belongs to the signed-in user, so it needs the session; applicationValue()
// covers the keys that exist without one.
bool userValue(SettingKey::UserKey key, Kelvo::Sessions::SessionManagerBase *session)
{
    return Kelvo::Utils::SettingsValueBool(key, false, session).value();
}

// Must match the log line word for word, including the form in which QDebug prints a registered
// enum. For Media the text ends in "SettingsPageType::Value(Media) yet".
QString unfilledPageLine(SettingsPageType::Value type)
{
    return QStringLiteral(
               "No handler fills the page Utils::Settings::SettingsPageType::Value(%1) yet")
        .arg(QString::fromLatin1(QMetaEnum::fromType<SettingsPageType::Value>().valueToKey(type)));
}

} // namespace

// Runs the model against real stored settings, without a session or with one that SessionFixture
// signs in. Qt Test calls initTestCase() once and init() before each test function and each data
// row, so a test may change settings without upsetting the next. The usual path is to configure a
// model, find rows with itemOf(), switch them and compare both the rows and the store. The slots
// ending in _data supply the rows for the test of the same name.
class TestSettingsModel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void signedOutPagesAndSections_data();
    void signedOutPagesAndSections();
    void addPageReplacesThePageInItsRow();
    void recordOfANullSessionIsSignedOut();
    void signedInPageChoiceFollowsTheConfiguration_data();
    void signedInPageChoiceFollowsTheConfiguration();
    void signedInConfigureHandsTheCacheableValuesOverOnce();
    void signInAutomaticallyFollowsRememberPassword();
    void detailedLoggingFollowsBasicLogging();
    void autoCapitalizationFollowsSpellChecking();
    void spellCheckingWithoutTheServiceIsOff();
    void onlyLanguagesWithATranslationAreOffered();
    void choosingALanguageStoresItsCodeOnce();

private:
    // Holds the files of the session fixtures. It is a member so that it outlives the fixture,
    // which is local to a test function.
    std::unique_ptr<QTemporaryDir> m_Folder;
};

void TestSettingsModel::initTestCase()
{
    // Loaded once and before the first model is configured, because the language row is built from
    // the languages known by then.
    I18N::loadLanguages();
}

void TestSettingsModel::init()
{
    // Replacing the pointer destroys the previous QTemporaryDir, which deletes its folder, so a
    // session never finds files of an earlier test.
    m_Folder.reset(new QTemporaryDir());
    QVERIFY(m_Folder->isValid());
    // These application keys would otherwise carry over: one test leaves RememberPassword on,
    // another leaves "de" as the language. Tests that check the state with nothing stored depend
    // on this removal. A test that changes a further application key should add it here.
    Kelvo::Setting::Settings settings;
    for (SettingKey::ApplicationKey key :
         {SettingKey::RememberPassword, SettingKey::SignInAutomatically, SettingKey::BasicLogging,
          SettingKey::AdvancedLogging, SettingKey::InterfaceLanguage})
        settings.remove(key);
}

void TestSettingsModel::signedOutPagesAndSections_data()
{
    // The column types must be the ones QFETCH names in the test, as Qt Test does not convert
    // between them.
    QTest::addColumn<bool>("showLogin");
    QTest::addColumn<Sections>("general");

    QTest::newRow("without login") << false << Sections{SettingsSectionType::Language};
    QTest::newRow("with login") << true
                                << Sections{SettingsSectionType::Language,
                                            SettingsSectionType::Login};
}

void TestSettingsModel::signedOutPagesAndSections()
{
    QFETCH(bool, showLogin);
    QFETCH(Sections, general);
    SettingsModel model(nullptr, nullptr);
    // Both spies are attached before configure(), because they record only signals sent after
    // their creation.
    QSignalSpy collected(&model, &SettingsModel::itemsCollected);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);

    model.configure(SettingsConfig(), showLogin);

    QCOMPARE(rowTypes(model), (QList<int>{SettingsPageType::General, SettingsPageType::Advanced}));
    QCOMPARE(sectionTypes(model.getPage(SettingsPageType::General)), general);
    QCOMPARE(sectionTypes(model.getPage(SettingsPageType::Advanced)),
             (Sections{SettingsSectionType::Troubleshoot, SettingsSectionType::Proxy}));
    // Without a session nothing is handed over for the cache. The single reset means that views
    // rebuild once, although two pages are added.
    QCOMPARE(collected.count(), 0);
    QCOMPARE(reset.count(), 1);
    SettingsItem *proxy
        = itemOf(model.getPage(SettingsPageType::Advanced), SettingsItemTextId::ProxyRestartText);
    // QVERIFY leaves the function on failure, so the next check never uses a null row.
    QVERIFY(proxy);
    QCOMPARE(proxy->getDescription(),
             QStringLiteral("Restart this application for changes to take effect."));
}

void TestSettingsModel::addPageReplacesThePageInItsRow()
{
    SettingsModel model(nullptr, nullptr);
    model.configure(SettingsConfig(), false);
    // QPointer turns null when its object is destroyed, which a plain pointer could not show.
    QPointer<SettingsPage> old = model.getPage(SettingsPageType::General);

    // The first page was built without the login section and this one asks for it, so the section
    // list below proves that the new page is in place and not just that a page is there.
    model.addPage(SettingsConfig(), SettingsPageType::General, true);

    // No event loop runs in between, so the old page must be gone when addPage() returns; a
    // deletion put off until later would fail here. Callers must therefore not keep page or item
    // pointers across the call.
    QVERIFY(!old);
    QCOMPARE(rowTypes(model), (QList<int>{SettingsPageType::General, SettingsPageType::Advanced}));
    QCOMPARE(sectionTypes(model.getPage(SettingsPageType::General)),
             (Sections{SettingsSectionType::Language, SettingsSectionType::Login}));
}

void TestSettingsModel::recordOfANullSessionIsSignedOut()
{
    LogCapture log;
    // A null session is reported as a failed assertion in the log but still gives a usable record,
    // the one for no session. The capture has to exist before this line to see the message.
    const SettingsConfig config(nullptr);

    QCOMPARE(config.kind, int(SettingsConfig::NoSession));
    QCOMPARE(config.configuration, nullptr);
    QVERIFY(log.contains(QStringLiteral("session failed. Returning from failed assertion")));
}

void TestSettingsModel::signedInPageChoiceFollowsTheConfiguration_data()
{
    QTest::addColumn<Items>("configuration");
    QTest::addColumn<QList<int>>("unfilled");

    // Plain ints, so that they fit the QList<int> column and compare with the loop counter in the
    // test.
    const int media = SettingsPageType::Media;
    const int incoming = SettingsPageType::IncomingCalls;
    const int outgoing = SettingsPageType::OutgoingCalls;
    const int voicemail = SettingsPageType::Voicemail;
    const int services = SettingsPageType::Services;
    const int extensions = SettingsPageType::Extensions;

    // Each row maps configuration item numbers to values and lists the pages that should be chosen
    // but have no handler. Services is in every list, so it needs no item. OutgoingCalls comes
    // with 114 alone and with 232 alone, so either one is enough.
    QTest::newRow("nothing on") << Items() << QList<int>{services};
    QTest::newRow("audio calls") << Items{{114, true}} << QList<int>{media, outgoing, services};
    QTest::newRow("call services")
        << Items{{232, true}} << QList<int>{incoming, outgoing, services};
    // This row and the next differ only in item 144: with 249 on in both, "show" brings the
    // Voicemail page and "hide" keeps it out.
    QTest::newRow("voicemail shown")
        << Items{{249, true}, {144, QStringLiteral("show")}} << QList<int>{voicemail, services};
    QTest::newRow("voicemail hidden")
        << Items{{249, true}, {144, QStringLiteral("hide")}} << QList<int>{services};
    QTest::newRow("extensions") << Items{{354, true}} << QList<int>{services, extensions};
}

// Only General and Advanced have handlers so far; the other pages chosen for
// the session are named in the log and have no row.
void TestSettingsModel::signedInPageChoiceFollowsTheConfiguration()
{
    QFETCH(Items, configuration);
    QFETCH(QList<int>, unfilled);
    SessionFixture fixture(m_Folder->path(), configuration);
    QVERIFY(fixture.ready());
    QVERIFY(fixture.signIn());
    SettingsModel model(nullptr, nullptr);
    // Capturing starts after sign-in, so only lines written from here on, by building the model,
    // can satisfy the checks.
    LogCapture log;

    model.configure(SettingsConfig(fixture.session()), false);

    QCOMPARE(rowTypes(model), (QList<int>{SettingsPageType::General, SettingsPageType::Advanced}));
    // Relies on the enum order: the loop covers the types from Media up to, but not including,
    // Advanced. A page type added outside that range would not be checked.
    for (int type = SettingsPageType::Media; type < SettingsPageType::Advanced; ++type) {
        const auto value = static_cast<SettingsPageType::Value>(type);
        // Comparing the two answers catches both mistakes. In the "audio calls" row Media must be
        // in the log, and Voicemail must not be.
        QVERIFY2(log.contains(unfilledPageLine(value)) == unfilled.contains(type),
                 qPrintable(unfilledPageLine(value)));
    }
}

void TestSettingsModel::signedInConfigureHandsTheCacheableValuesOverOnce()
{
    SessionFixture fixture(m_Folder->path(), Items());
    QVERIFY(fixture.ready());
    QVERIFY(fixture.signIn());
    // Declared before the model that gets its address, so it is destroyed after it.
    Kelvo::ApiProvider::Controller controller;
    SettingsModel model(&controller, nullptr);
    QSignalSpy collected(&model, &SettingsModel::itemsCollected);
    // The connection must be made before configure(), as the values are sent while it runs and
    // would be missed afterwards.
    QVERIFY(connect(&model, &SettingsModel::itemsCollected, &controller,
                    &Kelvo::ApiProvider::Controller::setSettingCache));

    model.configure(SettingsConfig(fixture.session()), true);

    // The language drop-down gives its code, not the name it shows: nothing
    // stored means English, which has a catalogue.
    QCOMPARE(collected.count(), 1);
    // The whole map is compared, so an extra entry fails as well as a missing one. init() removed
    // both logging keys, so "true" for basic and "false" for advanced logging are the values that
    // apply with nothing stored.
    const QMap<QString, QString> expected{
        {QStringLiteral("EnableAdvancedLogging"), QStringLiteral("false")},
        {QStringLiteral("EnableBasicLogging"), QStringLiteral("true")},
        {QStringLiteral("Languages"), QStringLiteral("en")}};
    QCOMPARE(controller.settingCache(), expected);

    // A later change of a cacheable switch updates its entry.
    itemOf(model.getPage(SettingsPageType::Advanced), SettingsItemTextId::EnableAdvancedLogging)
        ->setOn(true);
    QCOMPARE(controller.settingCache().value(QStringLiteral("EnableAdvancedLogging")),
             QStringLiteral("true"));
    // The same switch reaches two places in two forms: the cache holds the text "true", the store
    // the boolean.
    QCOMPARE(applicationValue(SettingKey::AdvancedLogging), QVariant(true));
}

void TestSettingsModel::signInAutomaticallyFollowsRememberPassword()
{
    SettingsModel model(nullptr, nullptr);
    model.configure(SettingsConfig(), true);
    const SettingsPage *general = model.getPage(SettingsPageType::General);
    SettingsItem *remember = itemOf(general, SettingsItemTextId::RememberPassword);
    SettingsItem *automatic = itemOf(general, SettingsItemTextId::SignInAutomatically);
    QVERIFY(remember && automatic);
    QCOMPARE(remember->getDescription(), QStringLiteral("Remember password"));
    QCOMPARE(automatic->getDescription(), QStringLiteral("Sign in automatically"));
    QVERIFY(!remember->isOn());
    QVERIFY(!automatic->isEnabled());
    // Showing the switch as off must not write that value: the key stays absent until someone
    // changes the switch.
    QVERIFY(!Kelvo::Setting::Settings().contains(SettingKey::RememberPassword));

    // The order matters: automatic sign-in is disabled until the password is remembered, so it can
    // be switched on only after this.
    remember->setOn(true);
    QVERIFY(automatic->isEnabled());
    automatic->setOn(true);
    QCOMPARE(applicationValue(SettingKey::RememberPassword), QVariant(true));
    QCOMPARE(applicationValue(SettingKey::SignInAutomatically), QVariant(true));

    // Switching off the first setting must also clear the second in the store. If it were only
    // disabled, the stored true would remain and automatic sign-in would still be set without a
    // remembered password.
    remember->setOn(false);
    QVERIFY(!automatic->isEnabled());
    QVERIFY(!automatic->isOn());
    QCOMPARE(applicationValue(SettingKey::SignInAutomatically), QVariant(false));

    // Another writer of the key moves the switch.
    Kelvo::Setting::Settings().setValue(SettingKey::RememberPassword, true);
    // Checked straight after the write and without an event loop, so the switch has to show the
    // new value at once.
    QVERIFY(remember->isOn());
}

void TestSettingsModel::detailedLoggingFollowsBasicLogging()
{
    SettingsModel model(nullptr, nullptr);
    model.configure(SettingsConfig(), false);
    const SettingsPage *advanced = model.getPage(SettingsPageType::Advanced);
    SettingsItem *basic = itemOf(advanced, SettingsItemTextId::EnableBasicLogging);
    SettingsItem *detailed = itemOf(advanced, SettingsItemTextId::EnableAdvancedLogging);
    QVERIFY(basic && detailed);
    // With nothing stored basic logging is on, unlike RememberPassword, so the detailed switch can
    // be used from the start.
    QVERIFY(basic->isOn());
    QVERIFY(detailed->isEnabled());
    // Switched on first, so that finding it off below proves that basic logging cleared it.
    detailed->setOn(true);

    basic->setOn(false);

    QVERIFY(!detailed->isEnabled());
    QVERIFY(!detailed->isOn());
    QCOMPARE(applicationValue(SettingKey::BasicLogging), QVariant(false));
    QCOMPARE(applicationValue(SettingKey::AdvancedLogging), QVariant(false));
}

void TestSettingsModel::autoCapitalizationFollowsSpellChecking()
{
    // Configuration item 488 is what makes the Accessibility section and its two rows appear;
    // spellCheckingWithoutTheServiceIsOff() covers the case without it.
    SessionFixture fixture(m_Folder->path(), Items{{488, true}});
    QVERIFY(fixture.ready());
    QVERIFY(fixture.signIn());
    SettingsModel model(nullptr, nullptr);
    model.configure(SettingsConfig(fixture.session()), false);
    const SettingsPage *general = model.getPage(SettingsPageType::General);
    QVERIFY(sectionTypes(general).contains(SettingsSectionType::Accessibility));
    SettingsItem *spelling = itemOf(general, SettingsItemTextId::EnableSpellChecker);
    SettingsItem *capitals
        = itemOf(general, SettingsItemTextId::EnableSpellCheckerAutoCapitalization);
    QVERIFY(spelling && capitals);
    QCOMPARE(spelling->getDescription(), QStringLiteral("Enable spell checker"));
    QCOMPARE(capitals->getDescription(), QStringLiteral("Enable auto-capitalization"));
    QVERIFY(!spelling->isOn());
    QVERIFY(!capitals->isOn());
    QVERIFY(!capitals->isEnabled());

    spelling->setOn(true);
    // The value is checked in the store after each step, because a switch could show the right
    // state without having saved it.
    QVERIFY(userValue(SettingKey::EnableSpellChecker, fixture.session()));
    QVERIFY(capitals->isEnabled());
    capitals->setOn(true);
    QVERIFY(userValue(SettingKey::EnableAutoCapitalization, fixture.session()));

    spelling->setOn(false);
    QVERIFY(!userValue(SettingKey::EnableSpellChecker, fixture.session()));
    // The dependent switch is turned off as well as disabled, on screen and in the store, so its
    // earlier choice is lost and does not come back with the spell checker.
    QVERIFY(!capitals->isOn());
    QVERIFY(!capitals->isEnabled());
    QVERIFY(!userValue(SettingKey::EnableAutoCapitalization, fixture.session()));

    // On again: usable, but still off.
    spelling->setOn(true);
    QVERIFY(capitals->isEnabled());
    QVERIFY(!capitals->isOn());
}

// Without configuration item 488 neither row shows and whatever was stored
// is switched off, each time the page is built.
void TestSettingsModel::spellCheckingWithoutTheServiceIsOff()
{
    SessionFixture fixture(m_Folder->path(), Items());
    QVERIFY(fixture.ready());
    QVERIFY(fixture.signIn());
    // Both values are stored as true beforehand, so reading false after configure() shows that
    // building the page wrote it and not that nothing was ever stored.
    for (SettingKey::UserKey key :
         {SettingKey::EnableSpellChecker, SettingKey::EnableAutoCapitalization})
        Kelvo::Utils::SettingsValueBool(key, false, fixture.session()).setValue(true);
    SettingsModel model(nullptr, nullptr);

    model.configure(SettingsConfig(fixture.session()), false);

    const SettingsPage *general = model.getPage(SettingsPageType::General);
    QVERIFY(!itemOf(general, SettingsItemTextId::EnableSpellChecker));
    QVERIFY(!itemOf(general, SettingsItemTextId::EnableSpellCheckerAutoCapitalization));
    QVERIFY(!userValue(SettingKey::EnableSpellChecker, fixture.session()));
    QVERIFY(!userValue(SettingKey::EnableAutoCapitalization, fixture.session()));
}

void TestSettingsModel::onlyLanguagesWithATranslationAreOffered()
{
    // Has to be stored before configure(), which builds the row from it. "fr" has no translation
    // here, so the row falls back to the first name in its list. That is "Deutsch" and not the
    // program's own English, because the fallback goes by position.
    Kelvo::Setting::Settings().setValue(SettingKey::InterfaceLanguage, QStringLiteral("fr"));
    SettingsModel model(nullptr, nullptr);
    model.configure(SettingsConfig(), false);

    SettingsItem *language
        = itemOf(model.getPage(SettingsPageType::General), SettingsItemTextId::Languages);
    QVERIFY(language);
    // English: the program's own catalogue, German: the test's.
    QCOMPARE(language->getValues(),
             (QStringList{QStringLiteral("Deutsch"), QStringLiteral("English")}));
    // The stored language has no translation: the first offered one shows.
    QCOMPARE(language->getValue(), QStringLiteral("Deutsch"));
    QCOMPARE(language->getDescription(), QString());
}

void TestSettingsModel::choosingALanguageStoresItsCodeOnce()
{
    SettingsModel model(nullptr, nullptr);
    model.configure(SettingsConfig(), false);
    SettingsItem *language
        = itemOf(model.getPage(SettingsPageType::General), SettingsItemTextId::Languages);
    QVERIFY(language);
    // Attached after configure(), so writes made while the pages are built are not counted. The
    // notifier is reached through a static call, so the spy also sees writes made through other
    // Settings objects.
    QSignalSpy written(Kelvo::Setting::Settings::getNotifier(),
                       &Kelvo::Setting::SettingsNotifier::settingsChanged);

    // The row works with the names it shows; the code is what gets stored, so "Deutsch" ends up as
    // "de" with a single write.
    language->setValue(QStringLiteral("Deutsch"));
    QCOMPARE(applicationValue(SettingKey::InterfaceLanguage), QVariant(QStringLiteral("de")));
    QCOMPARE(written.count(), 1);

    // The language already stored is not written again, nor one without a translation.
    auto *handler = qobject_cast<GeneralPageHandler *>(language->getProvider());
    QVERIFY(handler);
    // The handler is called directly, so the check does not depend on what the row does with a
    // value it already has. "Deutsch" matches the stored "de" and "Français" has no translation,
    // so the count stays at 1.
    handler->languageChanged(QStringLiteral("Deutsch"));
    handler->languageChanged(QStringLiteral("Français"));
    QCOMPARE(written.count(), 1);
}

// Supplies main() with an application object that exists before the test object and its models are
// created.
QTEST_MAIN(TestSettingsModel)
#include "tst_settings_model.moc"
