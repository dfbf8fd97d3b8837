#include "../Providers/session_fixture.h"
#include "Utils/plexa_url_loader.h"

#include <kelvo/sessions/session_manager_base.h>
#include <kelvo/setting/settings.h>

#include <QtCore/QTemporaryDir>
#include <QtCore/QUrlQuery>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <memory>

using Kelvo::Setting::SettingKey;
using Kelvo::Setting::Settings;
using Utils::PlexaUrlLoader;
using Utils::UrlLoader;

namespace {
using Items = QMap<int, QVariant>;
const QString s_Portal = QStringLiteral("https://portal.test.example/home");
} // namespace

class tst_PlexaUrlLoader : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void portalQuery_data();
    void portalQuery();
    void passwordOnlyWhereAskedFor_data();
    void passwordOnlyWhereAskedFor();
    void everyReloadAnnouncesTheAddress();
    void failedViewAsksForReload();

private:
    void signIn(const Items &configuration);

    QTemporaryDir m_Dir;
    std::unique_ptr<SessionFixture> m_Fixture;
};

void tst_PlexaUrlLoader::initTestCase()
{
    QCoreApplication::setApplicationName(QStringLiteral("Pellam"));
    Settings::setPath(SettingKey::ApplicationType, m_Dir.path());
}

void tst_PlexaUrlLoader::cleanup()
{
    Settings settings;
    settings.remove(SettingKey::PlexaAnalytics);
    settings.remove(SettingKey::InterfaceLanguage);
}

void tst_PlexaUrlLoader::signIn(const Items &configuration)
{
    m_Fixture.reset();
    m_Fixture = std::make_unique<SessionFixture>(m_Dir.path(), configuration);
    QVERIFY(m_Fixture->ready());
    QVERIFY(m_Fixture->signIn());
}

void tst_PlexaUrlLoader::portalQuery_data()
{
    QTest::addColumn<Items>("configuration");
    QTest::addColumn<bool>("userAllows");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("query");

    const Items ids{{456, true}, {457, "sp1"}, {458, "rs2"}, {459, "co3"}};
    const QString tail = QStringLiteral("app_name=Pellam&lang=de");
    const QString off
        = QStringLiteral("serviceProviderId=&resellerId=&companyId=&noplexametrics=yes&");
    QTest::newRow("analytics on") << ids << true << s_Portal
                                  << "serviceProviderId=sp1&resellerId=rs2&companyId=co3&" + tail;
    QTest::newRow("user opted out") << ids << false << s_Portal << off + tail;
    Items notAllowed = ids;
    notAllowed.insert(456, false);
    QTest::newRow("server does not allow") << notAllowed << true << s_Portal << off + tail;
    QTest::newRow("own items first") << Items{} << true << s_Portal + "?a=1&vrx=7"
                                     << "a=1&vrx=7&" + off + tail;
}

void tst_PlexaUrlLoader::portalQuery()
{
    QFETCH(Items, configuration);
    QFETCH(bool, userAllows);
    QFETCH(QString, address);
    QFETCH(QString, query);
    Settings settings;
    settings.setValue(SettingKey::PlexaAnalytics, userAllows);
    settings.setValue(SettingKey::InterfaceLanguage, QStringLiteral("de"));
    signIn(configuration);
    PlexaUrlLoader loader(address, true, m_Fixture->session(), nullptr);
    QVERIFY(loader.isPlexa());
    QVERIFY(loader.property("plexa").toBool());
    loader.reload();
    QCOMPARE(loader.getUrl().adjusted(QUrl::RemoveQuery), QUrl(s_Portal));
    QCOMPARE(loader.getUrl().query(), query);
    QCOMPARE(loader.getState(), UrlLoader::ELoading);
}

void tst_PlexaUrlLoader::passwordOnlyWhereAskedFor_data()
{
    QTest::addColumn<bool>("withPassword");
    QTest::addColumn<QString>("placeholder");
    QTest::addColumn<bool>("filled");
    QTest::newRow("asked for") << true << "%(Password)" << true;
    QTest::newRow("lower case") << true << "%(password)" << true;
    QTest::newRow("not to be given") << false << "%(Password)" << false;
}

void tst_PlexaUrlLoader::passwordOnlyWhereAskedFor()
{
    QFETCH(bool, withPassword);
    QFETCH(QString, placeholder);
    QFETCH(bool, filled);
    signIn({});
    PlexaUrlLoader loader(s_Portal + "?pw=" + placeholder, withPassword, m_Fixture->session(),
                          nullptr);
    loader.reload();
    const QString expected = filled ? QStringLiteral("YW5uLXB3") /* "ann-pw" */ : QString();
    QCOMPARE(QUrlQuery(loader.getUrl()).queryItemValue(QStringLiteral("pw"), QUrl::FullyDecoded),
             expected);
    QVERIFY(!loader.getUrl().toString().contains(QStringLiteral("%(")));
}

// The view loads an unchanged address anew after a failure.
void tst_PlexaUrlLoader::everyReloadAnnouncesTheAddress()
{
    signIn({});
    PlexaUrlLoader loader(s_Portal, true, m_Fixture->session(), nullptr);
    QSignalSpy urls(&loader, &UrlLoader::urlChanged);
    loader.reload();
    loader.viewFailedToLoad();
    loader.reload();
    QCOMPARE(urls.count(), 2);
    QCOMPARE(urls.at(1).at(0).toUrl(), urls.at(0).at(0).toUrl());
    QCOMPARE(loader.getState(), UrlLoader::ELoading);
}

void tst_PlexaUrlLoader::failedViewAsksForReload()
{
    signIn({});
    PlexaUrlLoader loader(s_Portal, true, m_Fixture->session(), nullptr);
    QSignalSpy rights(&loader, &UrlLoader::requestReloadRights);
    // Nothing loaded yet: nothing to load again.
    loader.viewFailedToLoad();
    QCOMPARE(loader.getState(), UrlLoader::EFailed);
    QCOMPARE(rights.count(), 0);
    loader.reload();
    loader.viewFailedToLoad();
    QCOMPARE(loader.getState(), UrlLoader::EFailed);
    QCOMPARE(rights.count(), 1);
}

QTEST_MAIN(tst_PlexaUrlLoader)

#include "tst_plexa_url_loader.moc"
