// The interface language: the supported list, the installer's language in
// the registry, the choice at start (run in processes of their own, since the
// system language is read once per process), the translators and what a
// language change reaches.
#include "i18n.h"
#include "libqml/window/window.h"
#include "nimbra_application.h"
#include "probe_environment.h"

#include <kelvo/client.h>
#include <kelvo/contacts/contacts.h>
#include <kelvo/contacts/i_contact.h>
#include <kelvo/login_handler.h>
#include <kelvo/setting/settings.h>
#include <kelvo/utils/google_analytics_helper.h>
#include <quor/log_capture.h>
#include <win/registry_settings.h>

#include <QtCore/QDirIterator>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTranslator>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QPushButton>

#include <cstdio>

using Kelvo::Setting::SettingKey;
using Quor::Core::Logging::LogCapture;

namespace {

const char ProbeArgument[] = "--language-probe";
const char InstallerKey[] = "HKEY_CURRENT_USER\\Software\\Orvik\\Pellam";
const char InstallerValue[] = "Installer Language";
const char Translations[] = ":/translations";

// Counts the language changes a window receives.
class LanguageChangeCounter : public QObject
{
public:
    int count = 0;

protected:
    bool eventFilter(QObject *object, QEvent *event) override
    {
        if (event->type() == QEvent::LanguageChange)
            ++count;
        return QObject::eventFilter(object, event);
    }
};

// In the probe process: stores the installer's language and the language
// setting ("-" for none), chooses the language and prints what the choice
// logged, stored and reported.
int runProbe(Application &application, const QString &installer, const QString &stored)
{
    if (installer != QLatin1String("-"))
        Win::RegistrySettings(QLatin1String(InstallerKey))
            .setValue(QLatin1String(InstallerValue), installer);
    if (stored != QLatin1String("-"))
        Kelvo::Setting::Settings().setValue(SettingKey::InterfaceLanguage, stored);
    I18N::loadLanguages();
    LogCapture capture;
    const QString language = application.getLanguage();
    const QStringList messages = capture.messages();
    for (const QString &message : messages)
        std::printf("log: %s\n", qPrintable(message));
    std::printf("returned: %s\n", qPrintable(language));
    std::printf(
        "stored: %s\n",
        qPrintable(
            Kelvo::Setting::Settings().value(SettingKey::InterfaceLanguage, QString()).toString()));
    std::printf(
        "analytics: %s\n",
        qPrintable(Kelvo::Utils::GoogleAnalyticsHelper::getInstance()->applicationLanguage()));
    return 0;
}

} // namespace

class tst_Languages : public QObject
{
    Q_OBJECT

private slots:
    void languageChangeReachesFuriganaAndWindows();
    void supportedLanguagesComeFromTheList();
    void installerLanguageIsReadAndWritten_data();
    void installerLanguageIsReadAndWritten();
    void languageAtStart_data();
    void languageAtStart();
    void translatorsLoadOrWarn_data();
    void translatorsLoadOrWarn();
    void programCatalogueTranslatesKeysToThemselves();
    void countedTextsHaveTheirSingular();
    void qtTextsFollowTheLanguage();
    void languageChangeReachesTheSessionContacts();

private:
    static QString translate(const char *context, const char *text)
    {
        return QCoreApplication::translate(context, text);
    }
};

// Runs first: no translator has changed the language in this process yet.
void tst_Languages::languageChangeReachesFuriganaAndWindows()
{
    Kelvo::Setting::Settings().setValue(SettingKey::InterfaceLanguage, QStringLiteral("ja"));
    QML::Window window(false, false, false, nullptr);
    LanguageChangeCounter counter;
    window.installEventFilter(&counter);

    QEvent first(QEvent::LanguageChange);
    QCoreApplication::sendEvent(QCoreApplication::instance(), &first);
    // The first change takes English, whatever the setting says.
    QVERIFY(!Kelvo::Contacts::IContact::isFuriganaSelected());
    QTRY_COMPARE(counter.count, 1);

    QEvent second(QEvent::LanguageChange);
    QCoreApplication::sendEvent(QCoreApplication::instance(), &second);
    QVERIFY(Kelvo::Contacts::IContact::isFuriganaSelected());
    QTRY_COMPARE(counter.count, 2);
    Kelvo::Setting::Settings().remove(SettingKey::InterfaceLanguage);
}

void tst_Languages::supportedLanguagesComeFromTheList()
{
    I18N::loadLanguages();
    const QStringList codes{"de", "en", "es", "es_419", "fr", "fr_CA",
                            "it", "ja", "ko", "nl",     "pt", "zh_CN"};
    QCOMPARE(I18N::instance().keys(), codes);
    QCOMPARE(I18N::languageIds().keys(), codes);
    QCOMPARE(I18N::instance().value("zh_CN"), QStringLiteral("中文(简体)"));
    QCOMPARE(I18N::instance().value("es_419"), QStringLiteral("Español (América Latina)"));
    QCOMPARE(I18N::instance().value("fr_CA"), QStringLiteral("Français canadien"));
    QCOMPARE(I18N::languageIds().value("pt"), QStringLiteral("2070"));
    QCOMPARE(I18N::languageIds().value("ko"), QStringLiteral("1042"));
}

void tst_Languages::installerLanguageIsReadAndWritten_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("written");
    QTest::addColumn<QString>("readBack");

    QTest::newRow("es_419") << "es_419"
                            << "22538"
                            << "es_419";
    QTest::newRow("fr_CA") << "fr_CA"
                           << "3084"
                           << "fr_CA";
    QTest::newRow("no identifier") << "sv" << QString() << QString();
}

void tst_Languages::installerLanguageIsReadAndWritten()
{
    QFETCH(QString, language);
    QFETCH(QString, written);
    QFETCH(QString, readBack);

    I18N::loadLanguages();
    Win::RegistrySettings registry{QLatin1String(InstallerKey)};
    registry.remove(QLatin1String(InstallerValue));
    LogCapture capture;
    I18N::setInstallerLanguage(language);
    QCOMPARE(registry.value(QLatin1String(InstallerValue)).toString(), written);
    QCOMPARE(registry.contains(QLatin1String(InstallerValue)), !written.isEmpty());
    QVERIFY(capture.contains(QStringLiteral("Registry path for installer is: %1 lang: %2 code: %3")
                                 .arg(QLatin1String(InstallerKey), language, written)));
    QCOMPARE(I18N::getInstallerLanguage(), readBack);
    QVERIFY(capture.contains(QStringLiteral("Registry path for installer is: %1 code: %2")
                                 .arg(QLatin1String(InstallerKey), written)));
}

void tst_Languages::languageAtStart_data()
{
    QTest::addColumn<QString>("installer");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("systemLanguage");
    QTest::addColumn<QString>("expected");

    QTest::newRow("installer wins") << "3084"
                                    << "de"
                                    << "en_US.UTF-8"
                                    << "fr_CA";
    QTest::newRow("territory dropped") << "-"
                                       << "-"
                                       << "pt_BR.UTF-8"
                                       << "pt";
    QTest::newRow("unsupported system") << "-"
                                        << "-"
                                        << "sv_SE.UTF-8"
                                        << "en";
    QTest::newRow("stored over system") << "-"
                                        << "de"
                                        << "sv_SE.UTF-8"
                                        << "de";
    QTest::newRow("unknown installer identifier") << "9999"
                                                  << "-"
                                                  << "fr_CA.UTF-8"
                                                  << "fr_CA";
    QTest::newRow("unsupported stored") << "-"
                                        << "xx"
                                        << "de_AT.UTF-8"
                                        << "de";
}

void tst_Languages::languageAtStart()
{
    QFETCH(QString, installer);
    QFETCH(QString, stored);
    QFETCH(QString, systemLanguage);
    QFETCH(QString, expected);

    QTemporaryDir home;
    QProcessEnvironment environment = probeEnvironment(home.path());
    for (const char *name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES"})
        environment.remove(QLatin1String(name));
    environment.insert(QStringLiteral("LANG"), systemLanguage);
    QProcess probe;
    probe.setProcessEnvironment(environment);
    probe.start(QCoreApplication::applicationFilePath(),
                {QLatin1String(ProbeArgument), installer, stored});
    QVERIFY(probe.waitForFinished(60000));
    QCOMPARE(probe.exitCode(), 0);
    const QStringList lines
        = QString::fromUtf8(probe.readAllStandardOutput()).split(QLatin1Char('\n'));

    QVERIFY2(lines.contains(QStringLiteral("log: language: ") + expected),
             qPrintable(lines.join('\n')));
    QVERIFY(lines.contains(QStringLiteral("log: systemLocale: ")
                           + systemLanguage.section(QLatin1Char('.'), 0, 0)));
    QVERIFY(lines.contains(QStringLiteral("returned: ") + expected));
    QVERIFY(lines.contains(QStringLiteral("stored: ") + expected));
    QVERIFY(lines.contains(QStringLiteral("analytics: ") + expected));
}

void tst_Languages::translatorsLoadOrWarn_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("loaded");
    QTest::addColumn<bool>("warned");

    QTest::newRow("missing program catalogue") << 0 << "ui_xx" << false << true;
    QTest::newRow("missing branding catalogue") << 2 << "ui_custom_xx" << false << false;
    QTest::newRow("English program catalogue") << 0 << "ui_en" << true << false;
    QTest::newRow("Qt German") << 1 << "qt_de" << true << false;
    QTest::newRow("Qt Canadian French falls back") << 1 << "qt_fr_CA" << true << false;
    QTest::newRow("Qt Portuguese") << 1 << "qt_pt" << true << false;
    QTest::newRow("Qt English") << 1 << "qt_en" << true << false;
    QTest::newRow("branding texts") << 3 << QString() << true << false;
}

void tst_Languages::translatorsLoadOrWarn()
{
    QFETCH(int, kind);
    QFETCH(QString, name);
    QFETCH(bool, loaded);
    QFETCH(bool, warned);

    LogCapture capture;
    QCOMPARE(Application::instance()->setTranslator(kind, name, QLatin1String(Translations)),
             loaded);
    QCOMPARE(capture.contains(QStringLiteral("Failed to load translation file ") + name), warned);
}

void tst_Languages::programCatalogueTranslatesKeysToThemselves()
{
    QTranslator catalogue;
    QVERIFY(catalogue.load(QStringLiteral("ui_en"), QLatin1String(Translations)));
    QCOMPARE(catalogue.translate("Application", "expiredUserError", "DO NOT TRANSLATE"),
             QStringLiteral("expiredUserError"));
    // The About window's "License" tab takes the licence text from the catalogue.
    QVERIFY(catalogue.translate("QML::About", "EULA")
                .startsWith(QStringLiteral("Pellam End-User Licence")));
}

// Every QML text with a count ("%n participants") has its English singular
// and plural in the program's catalogue: without them Qt shows the source
// text for any count, "1 participants".
void tst_Languages::countedTextsHaveTheirSingular()
{
    QTranslator catalogue;
    QVERIFY(catalogue.load(QStringLiteral("ui_en"), QLatin1String(Translations)));
    const QRegularExpression counted(QStringLiteral("qsTr\\(\"([^\"]*%n[^\"]*)\""));
    QDirIterator files(QStringLiteral(PELLAM_QML_SOURCE_DIR), {QStringLiteral("*.qml")},
                       QDir::Files, QDirIterator::Subdirectories);
    int texts = 0;
    while (files.hasNext()) {
        QFile file(files.next());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray context = QFileInfo(file).completeBaseName().toUtf8();
        QRegularExpressionMatchIterator it = counted.globalMatch(QString::fromUtf8(file.readAll()));
        while (it.hasNext()) {
            const QByteArray text = it.next().captured(1).toUtf8();
            const QString where = QString::fromUtf8(context + ": " + text);
            const QString one = catalogue.translate(context, text, "", 1);
            const QString two = catalogue.translate(context, text, "", 2);
            QVERIFY2(!one.isEmpty() && one != two, qPrintable(where));
            QVERIFY2(two == QString::fromUtf8(text), qPrintable(where));
            ++texts;
        }
    }
    QVERIFY(texts > 0);
    QCoreApplication::installTranslator(&catalogue);
    QCOMPARE(QCoreApplication::translate("RoomParticipantsInfo", "%n participants", "", 1),
             QStringLiteral("1 participant"));
    QCOMPARE(QCoreApplication::translate("RoomParticipantsInfo", "%n participants", "", 3),
             QStringLiteral("3 participants"));
    QCoreApplication::removeTranslator(&catalogue);
}

void tst_Languages::qtTextsFollowTheLanguage()
{
    Application *application = Application::instance();
    QVERIFY(application->setTranslator(1, QStringLiteral("qt_de"), QLatin1String(Translations)));
    QDialogButtonBox box(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help);
    QCOMPARE(box.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Abbrechen"));
    QCOMPARE(box.button(QDialogButtonBox::Help)->text(), QStringLiteral("Hilfe"));
    box.resize(box.sizeHint());
    QDir().mkpath(QStringLiteral(PELLAM_SCREENSHOT_DIR));
    QVERIFY(box.grab().save(QStringLiteral(PELLAM_SCREENSHOT_DIR "/qt_de_buttons.png")));
    QCOMPARE(translate("QPlatformTheme", "Cancel"), QStringLiteral("Abbrechen"));

    QVERIFY(application->setTranslator(1, QStringLiteral("qt_en"), QLatin1String(Translations)));
    QCOMPARE(translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));
}

// Signed in, the furigana choice goes through the session's contacts,
// whose names then change.
void tst_Languages::languageChangeReachesTheSessionContacts()
{
    Application *application = Application::instance();
    qputenv("KELVO_WORLD_FILE", PELLAM_TEST_WORLD);
    QVERIFY(application->initialize());
    Kelvo::LoginHandler *login = application->getClient()->getLoginHandler();
    QTRY_COMPARE_WITH_TIMEOUT(login->getLoginState(), Kelvo::LoginHandler::SignedOut, 20000);
    QVERIFY(login->signIn(QStringLiteral("ann@test.example"), QStringLiteral("Ann-Secret-Pw-1")));
    QTRY_VERIFY_WITH_TIMEOUT(application->getSessionManager(), 20000);
    Kelvo::Contacts::Contacts *contacts = application->getSessionManager()->contactsManager();
    QTRY_VERIFY_WITH_TIMEOUT(contacts->isLoaded(), 20000);
    QVERIFY(contacts->ownContact());
    QSignalSpy modified(contacts->ownContact(), &Kelvo::Contacts::IContact::modified);

    Kelvo::Setting::Settings().setValue(SettingKey::InterfaceLanguage, QStringLiteral("ja"));
    QEvent toJapanese(QEvent::LanguageChange);
    QCoreApplication::sendEvent(application, &toJapanese);
    QVERIFY(Kelvo::Contacts::IContact::isFuriganaSelected());
    QCOMPARE(modified.count(), 1);

    Kelvo::Setting::Settings().setValue(SettingKey::InterfaceLanguage, QStringLiteral("en"));
    QEvent toEnglish(QEvent::LanguageChange);
    QCoreApplication::sendEvent(application, &toEnglish);
    QVERIFY(!Kelvo::Contacts::IContact::isFuriganaSelected());
    QCOMPARE(modified.count(), 2);
}

PELLAM_TEST_ENTRY(int argc, char *argv[])
{
    NimbraApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() == 4 && arguments.at(1) == QLatin1String(ProbeArgument))
        return runProbe(application, arguments.at(2), arguments.at(3));
    tst_Languages test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_languages.moc"
