// The program as the desktop's handler of dial links: the entry written for
// a program that runs from its build folder, and xdg-mime naming it the
// default of tel: and callto: links (in the test's own XDG folders).
#include "register_call_protocol/desktop_handler.h"

#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

using Kelvo::RegisterCallProtocol::DesktopHandler;

namespace {

QString defaultHandlerOf(const QString &type)
{
    QProcess query;
    query.start(QStringLiteral("xdg-mime"),
                {QStringLiteral("query"), QStringLiteral("default"), type});
    // A program that fails to start also ends up here. The text returned cannot equal an entry
    // name, so the caller's comparison fails and shows the reason.
    if (!query.waitForFinished(10000))
        return QStringLiteral("(xdg-mime did not answer)");
    return QString::fromUtf8(query.readAllStandardOutput()).trimmed();
}

} // namespace

class tst_DesktopHandler : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void execLineQuotesTheProgram_data();
    void execLineQuotesTheProgram();
    void claimWritesTheEntryAndMakesItTheDefault();
};

void tst_DesktopHandler::initTestCase()
{
    // The test runs with XDG folders of its own; the desktop's choice of the
    // user who runs it is never touched.
    QVERIFY(qEnvironmentVariableIsSet("XDG_DATA_HOME"));
    // A failure in initTestCase keeps the other test functions from running, so the claim below
    // cannot write into the user's own folders.
    QVERIFY(qEnvironmentVariableIsSet("XDG_CONFIG_HOME"));
    QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("xdg-mime")).isEmpty(),
             "xdg-mime (xdg-utils) is needed");
}

void tst_DesktopHandler::execLineQuotesTheProgram_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("exec");
    QTest::newRow("plain") << "/opt/pellam/pellam"
                           << R"(Exec=/opt/pellam/pellam %u)";
    QTest::newRow("blank") << "/home/a b/pellam"
                           << R"(Exec="/home/a b/pellam" %u)";
    QTest::newRow("quote and dollar") << R"(/x/"$HOME"/p)"
                                      << R"(Exec="/x/\\"\\$HOME\\"/p" %u)";
    // A percent sign starts a field code such as %u, so a literal one is doubled: 100% becomes
    // 100%%.
    QTest::newRow("percent") << "/x/100%/p"
                             << R"(Exec="/x/100%%/p" %u)";
}

void tst_DesktopHandler::execLineQuotesTheProgram()
{
    QFETCH(QString, program);
    QFETCH(QString, exec);
    // Splitting into lines makes the expected text match a whole line and not just part of one.
    // The program paths need not exist.
    const QStringList lines = DesktopHandler::entryText(program).split(QLatin1Char('\n'));
    QVERIFY2(lines.contains(exec), qPrintable(DesktopHandler::entryText(program)));
    QVERIFY(
        lines.contains(QStringLiteral("MimeType=x-scheme-handler/tel;x-scheme-handler/callto;")));
}

void tst_DesktopHandler::claimWritesTheEntryAndMakesItTheDefault()
{
    // The XDG folders have to start without an entry; otherwise the one found later would not
    // prove that the claim wrote it.
    QVERIFY(DesktopHandler::findEntry().isEmpty());
    DesktopHandler handler;
    // The spy is connected before the claim starts, so that the signal is recorded whenever it
    // comes; its first argument tells whether the claim succeeded.
    QSignalSpy finished(&handler, &DesktopHandler::finished);
    handler.claimDialLinks();
    QVERIFY(finished.wait(10000));
    QCOMPARE(finished.first().first().toBool(), true);

    const QString entry = DesktopHandler::findEntry();
    QCOMPARE(entry,
             qEnvironmentVariable("XDG_DATA_HOME")
                 + QStringLiteral("/applications/pellam.desktop"));
    QFile file(entry);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The entry has to name the running program, which here is the test binary itself.
    QVERIFY(file.readAll().contains(QCoreApplication::applicationFilePath().toUtf8()));
    // Asks xdg-mime itself, so the check covers the desktop's actual choice and not only the
    // handler's own report of success.
    QCOMPARE(defaultHandlerOf(QStringLiteral("x-scheme-handler/tel")), DesktopHandler::EntryName);
    QCOMPARE(defaultHandlerOf(QStringLiteral("x-scheme-handler/callto")),
             DesktopHandler::EntryName);
}

QTEST_GUILESS_MAIN(tst_DesktopHandler)

#include "tst_desktop_handler.moc"
