/*
 * Checks table rows of raw peer text against the single line shown for it, with control characters
 * turned into spaces and text that could affect direction enclosed in an isolate.
 */
#include "Utils/Contacts/peer_text.h"

#include <QtTest/QtTest>

using Utils::PeerText;

namespace {
// FSI opens an isolate and PDI closes it. Plain left-to-right names are expected without either.
const QChar FSI(0x2068);
const QChar PDI(0x2069);
} // namespace

// A peer's name or status text shown in one row: on one line, and unable to
// reorder what stands beside it.
class tst_PeerText : public QObject
{
    Q_OBJECT

private slots:
    void forDisplay_data();
    void forDisplay();
};

void tst_PeerText::forDisplay_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    QTest::newRow("plain name") << "Lars Berg"
                                << "Lars Berg";
    QTest::newRow("markup stays text") << "<b>x</b>"
                                       << "<b>x</b>";
    // The pair \r\n becomes one space, not two.
    QTest::newRow("line breaks") << "Ann\nLind\r\nSales"
                                 << "Ann Lind Sales";
    QTest::newRow("breaks at the ends") << "\n Ann \r"
                                        << "Ann";
    // Only the escape character and the tab are replaced; the printable [2J after the escape
    // stays.
    QTest::newRow("other controls") << QStringLiteral("a\x1b[2Jb\tc") << "a [2Jb c";
    QTest::newRow("line separator") << QStringLiteral("a\u2028b") << "a b";
    QTest::newRow("right-to-left override")
        << QStringLiteral("\u202Egnp.exe") << QString(FSI + QStringLiteral("\u202Egnp.exe") + PDI);
    QTest::newRow("Hebrew name") << QStringLiteral("\u05e9\u05dc\u05d5\u05dd")
                                 << QString(FSI + QStringLiteral("\u05e9\u05dc\u05d5\u05dd") + PDI);
    // The stray PDI is removed, as it would close the outer isolate early and leave the override
    // outside it.
    QTest::newRow("stray closing isolate")
        << QStringLiteral("a\u2069\u202Eb") << QString(FSI + QStringLiteral("a\u202Eb") + PDI);
    // The text's own isolate gets one PDI and the enclosing one a second.
    QTest::newRow("open isolate is closed")
        << QStringLiteral("\u2067ab") << QString(FSI + QStringLiteral("\u2067ab") + PDI + PDI);
    QTest::newRow("empty") << ""
                           << "";
}

void tst_PeerText::forDisplay()
{
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QCOMPARE(PeerText::forDisplay(text), shown);
}

QTEST_APPLESS_MAIN(tst_PeerText)
#include "tst_peer_text.moc"
