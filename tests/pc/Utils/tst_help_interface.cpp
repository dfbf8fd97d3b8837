/*
 * Checks the address that is opened for help and what the help windows offer by default. The site
 * address is set globally, the language comes from the stored settings and the context is passed
 * in; openHelp() joins the three and hands the result to the desktop. A handler for "http" catches
 * it there, so the tests compare the final address without a browser.
 */
#include "Utils/Windows/help_interface.h"
#include "Utils/Windows/qml_help_interface.h"
#include "Utils/Windows/shared_qml_engine_helper.h"
#include "Utils/Windows/widget_help_interface.h"

#include <kelvo/setting/settings.h>

#include <QtGui/QDesktopServices>
#include <QtTest/QTest>

using Kelvo::Setting::SettingKey;
using Kelvo::Setting::Settings;

// Takes the place of the browser for "http" addresses.
class UrlCatcher : public QObject
{
    Q_OBJECT

public:
    QList<QUrl> opened;

public slots:
    void open(const QUrl &url) { opened.append(url); }
};

class tst_HelpInterface : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void opensTheSiteWithContextAndLanguage_data();
    void opensTheSiteWithContextAndLanguage();
    void emptyAddressOpensNothing();
    void windowsGiveNoContextByDefault();
    void qmlWindowsRenderOnTheSharedEngine();

private:
    UrlCatcher m_Catcher;
};

void tst_HelpInterface::initTestCase()
{
    QDesktopServices::setUrlHandler(QStringLiteral("http"), &m_Catcher, "open");
}

// Takes the handler back while m_Catcher still exists, so that no later "http" address is sent to
// a destroyed object.
void tst_HelpInterface::cleanupTestCase()
{
    QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
}

// The stored language outlives a single row, so it is removed each time. Otherwise "no language
// stored" would see the "fr" of the row before it.
void tst_HelpInterface::init()
{
    m_Catcher.opened.clear();
    Settings().remove(SettingKey::InterfaceLanguage);
}

void tst_HelpInterface::opensTheSiteWithContextAndLanguage_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("context");
    QTest::addColumn<QVariant>("language");
    QTest::addColumn<QString>("expected");

    QTest::newRow("query kept, items appended")
        << "http://127.0.0.1:9/help?a=1"
        << "loginWindow" << QVariant(QStringLiteral("de"))
        << "http://127.0.0.1:9/help?a=1&context=loginWindow&lang=de";
    // An empty context or language keeps its item with an empty value, as in "context=&lang=fr",
    // so both names are present in each address.
    QTest::newRow("window without a context")
        << "http://127.0.0.1:9/help"
        << "" << QVariant(QStringLiteral("fr")) << "http://127.0.0.1:9/help?context=&lang=fr";
    QTest::newRow("no language stored")
        << "http://127.0.0.1:9/help"
        << "mainWindow" << QVariant() << "http://127.0.0.1:9/help?context=mainWindow&lang=";
    QTest::newRow("address without a scheme")
        << "127.0.0.1:9/help"
        << "mainWindow" << QVariant(QStringLiteral("en"))
        << "http://127.0.0.1:9/help?context=mainWindow&lang=en";
}

void tst_HelpInterface::opensTheSiteWithContextAndLanguage()
{
    QFETCH(QString, address);
    QFETCH(QString, context);
    QFETCH(QVariant, language);
    QFETCH(QString, expected);
    // An invalid QVariant stands for "nothing stored", so the setting is left absent instead of
    // being written empty.
    if (language.isValid())
        Settings().setValue(SettingKey::InterfaceLanguage, language);
    Utils::setHelpSiteAddress(address);

    Utils::HelpInterface::openHelp(context);

    QCOMPARE(m_Catcher.opened.size(), 1);
    QCOMPARE(m_Catcher.opened.constFirst().toString(), expected);
}

void tst_HelpInterface::emptyAddressOpensNothing()
{
    // Language and context are both given, so the empty address alone is what stops the opening.
    Settings().setValue(SettingKey::InterfaceLanguage, QStringLiteral("de"));
    Utils::setHelpSiteAddress(QString());

    Utils::HelpInterface::openHelp(QStringLiteral("loginWindow"));

    QVERIFY(m_Catcher.opened.isEmpty());
    QVERIFY(Utils::HelpInterface::helpUrl(QString(), QStringLiteral("x"), QStringLiteral("de"))
                .isEmpty());
}

void tst_HelpInterface::windowsGiveNoContextByDefault()
{
    Utils::WidgetHelpInterface window;
    QVERIFY(window.getHelpContext().isEmpty());
    QVERIFY(window.isWindow());
}

void tst_HelpInterface::qmlWindowsRenderOnTheSharedEngine()
{
    // The helper has to come before the view, which takes its engine from it. Being declared
    // first, it is also destroyed last, after the view has gone.
    Utils::SharedQmlEngineHelper engineHelper(nullptr);
    Utils::QmlHelpInterface view;
    QVERIFY(view.engine());
    QCOMPARE(view.engine(), Utils::SharedQmlEngineHelper::getSharedQmlEngine());
    QVERIFY(view.getHelpContext().isEmpty());
}

QTEST_MAIN(tst_HelpInterface)
#include "tst_help_interface.moc"
