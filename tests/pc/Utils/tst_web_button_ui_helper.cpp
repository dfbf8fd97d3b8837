/*
 * Checks where WebButtonUiHelper sends an address: into its own view, to a tab, to the desktop, to
 * the program as a product link, or nowhere. The helper sits on a WebButtonHandler, which supplies
 * the configured address and target and delivers login tokens. View, tab and product results are
 * read from the helper's signals and getUrl(). Desktop results are caught by an opener that is
 * installed once for the whole run and emptied after each test, so no real program is started.
 */
#include "Utils/Web/web_button_ui_helper.h"

#include <kelvo/configuration/config.h>
#include <kelvo/services/web_button_handler.h>
#include <kelvo/services/web_button_link.h>

#include <quor/log_capture.h>

#include <QtGui/QDesktopServices>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <memory>

using Kelvo::Configuration::Config;
using Kelvo::Services::WebButtonHandler;
using Kelvo::Services::WebButtonLink;
using Quor::Core::Logging::LogCapture;
using Utils::WebButtonUiHelper;

namespace {

// Receives the addresses that the desktop would open.
class UrlOpener : public QObject
{
    Q_OBJECT

public:
    // Addresses in the order they arrived, so a test can check both which one was opened and that
    // nothing else was.
    QList<QUrl> opened;

public slots:
    // Registered by its name as a string, so it must remain a slot that takes a QUrl.
    void open(const QUrl &url) { opened.append(url); }
};

// Web button 0 with the given address and target ("main", "tab" or other).
std::unique_ptr<WebButtonHandler> handler(const QString &url, const QString &target)
{
    Config config(QMap<int, QVariant>{{Config::getWebButtonEnabledKey(0), true},
                                      {Config::getWebButtonUrlKey(0), url},
                                      {Config::getWebButtonTargetKey(0), target}});
    return std::make_unique<WebButtonHandler>(nullptr, &config, nullptr, QStringLiteral("en"), 0);
}

} // namespace

class tst_WebButtonUiHelper : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void schemes_data();
    void schemes();
    void configuredAddressGoesWhereConfigured_data();
    void configuredAddressGoesWhereConfigured();
    void linksForTheMainWindow_data();
    void linksForTheMainWindow();
    void linksGoToTheDesktopAProductLinkOrATab_data();
    void linksGoToTheDesktopAProductLinkOrATab();
    void tokensAnsweredInReverseOrder();
    void tooltips_data();
    void tooltips();

private:
    UrlOpener m_Opener;
};

void tst_WebButtonUiHelper::initTestCase()
{
    // Schemes that must be refused are caught too. If one got through by mistake, it would appear
    // in the list of opened addresses instead of starting something on the machine.
    for (const char *scheme : {"http", "https", "HTTP", "nimbra", "ftp", "file", "smb",
                               "javascript", "pellam-run", "mailto"})
        QDesktopServices::setUrlHandler(QLatin1String(scheme), &m_Opener, "open");
}

void tst_WebButtonUiHelper::cleanup()
{
    // Runs after each data row as well, so the lists compared in the tests hold the addresses of
    // one row only.
    m_Opener.opened.clear();
}

void tst_WebButtonUiHelper::schemes_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("nimbra");
    QTest::addColumn<bool>("inside");
    QTest::newRow("https") << "https://example.test/" << false << true;
    QTest::newRow("http") << "http://example.test/" << false << true;
    QTest::newRow("file") << "file:///tmp/page.html" << false << false;
    QTest::newRow("product link") << "nimbra://showplexalinks" << true << true;
    // The check for showing an address inside compares the scheme as written, so capitals fail it,
    // although a QUrl would treat "HTTP" and "http" alike.
    QTest::newRow("capitals") << "HTTP://example.test/" << false << false;
    QTest::newRow("product link in capitals") << "NIMBRA://x" << false << false;
    QTest::newRow("other scheme") << "ftp://example.test/" << false << false;
    QTest::newRow("no colon") << "example.test" << false << false;
    // The text before the colon is empty, so there is no scheme to match, even though "https"
    // appears in the address.
    QTest::newRow("leading colon") << ":https" << false << false;
}

void tst_WebButtonUiHelper::schemes()
{
    QFETCH(QString, url);
    QFETCH(bool, nimbra);
    QFETCH(bool, inside);
    QCOMPARE(WebButtonUiHelper::isNimbra(url), nimbra);
    QCOMPARE(WebButtonUiHelper::delegatesLocallyAllowed(url), inside);
}

void tst_WebButtonUiHelper::configuredAddressGoesWhereConfigured_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("target");
    // "view", "browser", "tab" or "product".
    QTest::addColumn<QString>("place");
    QTest::newRow("main window") << "https://links.test/"
                                 << "main"
                                 << "view";
    // The target asks for the main window, but the capitals fail the check for showing it inside,
    // so the address goes to the desktop browser instead.
    QTest::newRow("main window, capital scheme") << "HTTP://links.test/"
                                                 << "main"
                                                 << "browser";
    QTest::newRow("tab") << "https://links.test/"
                         << "tab"
                         << "tab";
    QTest::newRow("browser") << "https://links.test/"
                             << "external"
                             << "browser";
    // A product link is handed to the program whatever the target says; here "main" does not bring
    // it into the view.
    QTest::newRow("product link") << "nimbra://showplexalinks"
                                  << "main"
                                  << "product";
}

void tst_WebButtonUiHelper::configuredAddressGoesWhereConfigured()
{
    QFETCH(QString, url);
    QFETCH(QString, target);
    QFETCH(QString, place);
    const std::unique_ptr<WebButtonHandler> button = handler(url, target);
    WebButtonUiHelper helper(button.get(), nullptr);
    QSignalSpy tab(&helper, &WebButtonUiHelper::openLinkInTab);
    QSignalSpy product(&helper, &WebButtonUiHelper::nimbraLinkClicked);
    QSignalSpy shown(&helper, &WebButtonUiHelper::urlChanged);
    helper.handleLink();
    // The unresolved address is kept wherever the link ends up, while getUrl() is filled only when
    // the view shows it. Each row also checks that the places not meant received nothing.
    QCOMPARE(helper.getUnresolvedUrl(), url);
    QCOMPARE(helper.getUrl(), place == QLatin1String("view") ? url : QString());
    QCOMPARE(shown.count(), place == QLatin1String("view") ? 1 : 0);
    QCOMPARE(tab.count(), place == QLatin1String("tab") ? 1 : 0);
    QCOMPARE(product.count(), place == QLatin1String("product") ? 1 : 0);
    QCOMPARE(m_Opener.opened,
             place == QLatin1String("browser") ? QList<QUrl>{QUrl(url)} : QList<QUrl>{});
}

void tst_WebButtonUiHelper::linksForTheMainWindow_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<int>("target");
    QTest::addColumn<bool>("shownInside");
    QTest::addColumn<bool>("opened");
    // The targets are stored as plain integers for the data column and turned back into the enum
    // when the link is built.
    const int main = WebButtonLink::Main;
    const int external = WebButtonLink::External;
    QTest::newRow("main") << "https://a.test/" << main << true << false;
    // A link for the main window that may not be shown inside is refused outright; it is not
    // passed on to the desktop.
    QTest::newRow("main, ftp") << "ftp://a.test/" << main << false << false;
    QTest::newRow("main, file") << "file:///etc/passwd" << main << false << false;
    QTest::newRow("external") << "https://a.test/" << external << false << true;
    QTest::newRow("external, file") << "file:///etc/passwd" << external << false << false;
    QTest::newRow("external, desktop file")
        << "file:///usr/share/applications/x.desktop" << external << false << false;
    QTest::newRow("external, script") << "javascript:alert(1)" << external << false << false;
    QTest::newRow("external, share") << "smb://server/share" << external << false << false;
    QTest::newRow("external, custom") << "pellam-run:whatever" << external << false << false;
}

void tst_WebButtonUiHelper::linksForTheMainWindow()
{
    QFETCH(QString, url);
    QFETCH(int, target);
    QFETCH(bool, shownInside);
    QFETCH(bool, opened);
    // The button has no address of its own here, so what is opened can come only from the link.
    const std::unique_ptr<WebButtonHandler> button = handler(QString(), QString());
    WebButtonUiHelper helper(button.get(), nullptr);
    WebButtonLink link(QStringLiteral("A"), QString(), url, WebButtonLink::Target(target));
    // Has to exist before the link is handled in order to collect the messages.
    LogCapture log;
    helper.handleLink(&link);
    QCOMPARE(helper.getUrl(), shownInside ? url : QString());
    QCOMPARE(m_Opener.opened, opened ? QList<QUrl>{QUrl(url)} : QList<QUrl>{});
    // A refusal names the scheme, never the address.
    const QString refusal = QStringLiteral("Refused to open a link outside the program, its "
                                           "scheme is not allowed: %1")
                                .arg(QUrl(url).scheme());
    QCOMPARE(log.contains(refusal), !shownInside && !opened);
    // Goes through all the messages, not just the refusal, so the full address may not appear in
    // any of them.
    for (const QString &message : log.messages())
        QVERIFY2(!message.contains(url), qPrintable(message));
}

void tst_WebButtonUiHelper::linksGoToTheDesktopAProductLinkOrATab_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<int>("target");
    // "desktop", "product", "tab" or "" (refused).
    QTest::addColumn<QString>("place");
    const int external = WebButtonLink::External;
    const int tab = WebButtonLink::Tab;
    // Mail links may go to the desktop, although the scheme could not be shown inside.
    QTest::newRow("e-mail") << "mailto:desk@orvik.example" << external << "desktop";
    // The check for the desktop accepts capitals, in contrast to the one for showing an address
    // inside.
    QTest::newRow("capital web page") << "HTTP://127.0.0.1/x" << external << "desktop";
    // A product link needs no slashes after the colon, and it does not go to the desktop even
    // though the target is external.
    QTest::newRow("product link") << "nimbra:call?number=100" << external << "product";
    QTest::newRow("file") << "file:///etc/hosts" << external << "";
    QTest::newRow("tab") << "https://127.0.0.1/tab" << tab << "tab";
}

void tst_WebButtonUiHelper::linksGoToTheDesktopAProductLinkOrATab()
{
    QFETCH(QString, url);
    QFETCH(int, target);
    QFETCH(QString, place);
    const std::unique_ptr<WebButtonHandler> button = handler(QString(), QString());
    WebButtonUiHelper helper(button.get(), nullptr);
    QSignalSpy tabs(&helper, &WebButtonUiHelper::openLinkInTab);
    QSignalSpy product(&helper, &WebButtonUiHelper::nimbraLinkClicked);
    WebButtonLink link(QStringLiteral("A"), QString(), url, WebButtonLink::Target(target));
    helper.handleLink(&link);
    QCOMPARE(m_Opener.opened.size(), place == QLatin1String("desktop") ? 1 : 0);
    QCOMPARE(product.size(), place == QLatin1String("product") ? 1 : 0);
    QCOMPARE(tabs.size(), place == QLatin1String("tab") ? 1 : 0);
    if (place == QLatin1String("tab"))
        QCOMPARE(tabs.first().first().toString(), url);
    // None of these rows targets the main window, so the view has to stay empty throughout.
    QVERIFY(helper.getUrl().isEmpty());
}

// Each address opens with its own token and where it was meant to.
void tst_WebButtonUiHelper::tokensAnsweredInReverseOrder()
{
    const std::unique_ptr<WebButtonHandler> button = handler(QString(), QString());
    WebButtonUiHelper helper(button.get(), nullptr);
    // The placeholder "{token}" in the address is what makes a login token necessary.
    QVERIFY(helper.isLoginTokenRequired(QStringLiteral("https://a.test/?t={token}")));
    QSignalSpy shown(&helper, &WebButtonUiHelper::urlChanged);
    // The second argument says where the address belongs: true for the view, false for the
    // desktop. Both calls only start a token request, so nothing opens yet.
    helper.handleLink(QStringLiteral("https://a.test/?t={token}"), true);
    helper.handleLink(QStringLiteral("https://b.test/?t={token}"), false);
    // The unresolved address is that of the latest call, while the first request is still pending.
    QCOMPARE(helper.getUnresolvedUrl(), QStringLiteral("https://b.test/?t={token}"));
    QVERIFY(helper.getUrl().isEmpty());
    QVERIFY(m_Opener.opened.isEmpty());

    // Requests are numbered from 1 in the order they were made, so 2 belongs to b.test. The space
    // in the token "t 2" is percent-encoded when it is put into the address, which gives "t%202".
    emit button->loginTokenReceived(2, QStringLiteral("t 2"));
    QCOMPARE(m_Opener.opened, QList<QUrl>{QUrl(QStringLiteral("https://b.test/?t=t%202"))});
    QVERIFY(helper.getUrl().isEmpty());
    // The late answer to the first request still finds its own address and the view, although the
    // other request was made after it and served before it.
    emit button->loginTokenReceived(1, QStringLiteral("t1"));
    QCOMPARE(helper.getUrl(), QStringLiteral("https://a.test/?t=t1"));
    QCOMPARE(shown.count(), 1);
    // Answers to requests already served, or unknown, change nothing.
    emit button->loginTokenReceived(1, QStringLiteral("again"));
    emit button->loginTokenReceived(7, QStringLiteral("t7"));
    QCOMPARE(helper.getUrl(), QStringLiteral("https://a.test/?t=t1"));
    QCOMPARE(m_Opener.opened.size(), 1);
}

void tst_WebButtonUiHelper::tooltips_data()
{
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("tooltip");
    QTest::newRow("configuration") << 1 << "Configuration error";
    QTest::newRow("load") << 2 << "Unable to load content";
    // Codes without a text of their own, such as 0 and 9, fall back to the general tooltip.
    QTest::newRow("none") << 0 << "Web Link";
    QTest::newRow("unknown") << 9 << "Web Link";
}

void tst_WebButtonUiHelper::tooltips()
{
    QFETCH(int, error);
    QFETCH(QString, tooltip);
    QCOMPARE(WebButtonUiHelper::getTooltip(error), tooltip);
}

QTEST_MAIN(tst_WebButtonUiHelper)

#include "tst_web_button_ui_helper.moc"
