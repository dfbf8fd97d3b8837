/*
 * Checks which addresses are handed to the desktop, which may load in a web view, and what is left
 * of an address when only its origin is wanted. Handlers registered with QDesktopServices catch
 * the opened addresses in a shared list, so no browser starts. Each row empties that list, opens
 * its address and then compares the list, the view rule and the captured log.
 */
#include "Utils/Web/external_link.h"

#include <quor/log_capture.h>

#include <QtGui/QDesktopServices>
#include <QtTest/QtTest>

using Quor::Core::Logging::LogCapture;
using Utils::ExternalLink;

namespace {

// QDesktopServices calls the handler by its slot name, so open() must stay a slot that takes one
// QUrl.
class UrlOpener : public QObject
{
    Q_OBJECT

public:
    QList<QUrl> opened;

public slots:
    void open(const QUrl &url) { opened.append(url); }
};

} // namespace

// Only web pages leave the program; web views load only web pages and what
// pages make of themselves; a refusal names the scheme, never the address.
class tst_ExternalLink : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void addresses_data();
    void addresses();
    void origins_data();
    void origins();

private:
    UrlOpener m_Opener;
};

void tst_ExternalLink::initTestCase()
{
    // Schemes that must be refused get a handler too. If one of them were let through, it would
    // show up in the opened list instead of reaching the system.
    for (const char *scheme : {"http", "https", "file", "smb", "javascript", "pellam-run", "about"})
        QDesktopServices::setUrlHandler(QLatin1String(scheme), &m_Opener, "open");
}

void tst_ExternalLink::addresses_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("opened");
    QTest::addColumn<bool>("loadsInView");
    QTest::newRow("https") << "https://example.test/a?p=secret" << true << true;
    QTest::newRow("http") << "http://127.0.0.1:8000/" << true << true;
    QTest::newRow("capital scheme") << "HTTPS://example.test/" << true << true;
    // An allowed scheme is not enough: a web address without a host is refused as well.
    QTest::newRow("no host") << "https:///etc/passwd" << false << false;
    QTest::newRow("file") << "file:///etc/passwd?p=secret" << false << false;
    QTest::newRow("desktop file") << "file:///usr/share/applications/x.desktop" << false << false;
    QTest::newRow("script") << "javascript:alert('secret')" << false << false;
    QTest::newRow("share") << "smb://server/secret" << false << false;
    QTest::newRow("custom") << "pellam-run:secret" << false << false;
    // The one row where the two rules differ: a blank page may load in a view but is not opened
    // outside.
    QTest::newRow("blank page") << "about:blank" << false << true;
    QTest::newRow("no scheme") << "example.test/secret" << false << false;
}

void tst_ExternalLink::addresses()
{
    QFETCH(QString, address);
    QFETCH(bool, opened);
    QFETCH(bool, loadsInView);
    m_Opener.opened.clear();
    LogCapture log;
    QCOMPARE(ExternalLink::open(address), opened);
    QCOMPARE(m_Opener.opened, opened ? QList<QUrl>{QUrl(address)} : QList<QUrl>{});
    QCOMPARE(ExternalLink::mayLoadInView(QUrl(address)), loadsInView);
    // The rows put "secret" into paths, queries and script text, so a log line that quotes any of
    // these parts fails here.
    for (const QString &message : log.messages())
        QVERIFY2(!message.contains(QLatin1String("secret")), qPrintable(message));
    const QString scheme
        = QUrl(address).scheme().isEmpty() ? QStringLiteral("(none)") : QUrl(address).scheme();
    QCOMPARE(log.contains(QStringLiteral("Refused to open a link outside the program, its "
                                         "scheme is not allowed: ")
                          + scheme),
             !opened);
}

void tst_ExternalLink::origins_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("origin");
    QTest::newRow("query and path") << "https://portal.test/s/T3J2aQ==/x?p=T3J2aQ%3D%3D#f"
                                    << "https://portal.test";
    QTest::newRow("user and port") << "http://ann:pw@127.0.0.1:8000/a"
                                   << "http://127.0.0.1:8000";
    // Without a host only the scheme and its colon remain, so the content of a data address does
    // not get into the origin.
    QTest::newRow("no host") << "data:text/html,secret"
                             << "data:";
}

void tst_ExternalLink::origins()
{
    QFETCH(QString, address);
    QFETCH(QString, origin);
    QCOMPARE(ExternalLink::origin(QUrl(address)), origin);
}

QTEST_MAIN(tst_ExternalLink)
#include "tst_external_link.moc"
