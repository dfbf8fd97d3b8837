/*
 * Checks when a dial link may go through, by moving a hand-set clock past the pace object and
 * comparing each answer.
 */
#include "Utils/Launch/dial_link_pace.h"

#include <QtTest/QTest>

class tst_DialLinkPace : public QObject
{
    Q_OBJECT

private slots:
    void linksAtTheirTimes_data();
    void linksAtTheirTimes();
    void refusedLinkDoesNotPace();
};

void tst_DialLinkPace::linksAtTheirTimes_data()
{
    QTest::addColumn<QVector<qint64>>("times");
    QTest::addColumn<QVector<bool>>("allowed");
    QTest::newRow("first link") << QVector<qint64>{5} << QVector<bool>{true};
    QTest::newRow("flood") << QVector<qint64>{0, 0, 1, 10}
                           << QVector<bool>{true, false, false, false};
    QTest::newRow("just too early") << QVector<qint64>{0, 1999} << QVector<bool>{true, false};
    // The gap counts as long enough at exactly 2000, while 1999 in the row above is still refused.
    QTest::newRow("two seconds apart")
        << QVector<qint64>{0, 2000, 4000} << QVector<bool>{true, true, true};
    // Dropped links do not push the next allowed one further away.
    QTest::newRow("paced from the dialled one")
        << QVector<qint64>{0, 1500, 2100, 3000} << QVector<bool>{true, false, true, false};
}

void tst_DialLinkPace::linksAtTheirTimes()
{
    QFETCH(QVector<qint64>, times);
    QFETCH(QVector<bool>, allowed);
    qint64 now = 0;
    // The clock is read through a reference to now, so setting now moves time without waiting.
    // That variable must outlive pace.
    Utils::DialLinkPace pace([&now] { return now; });
    for (int i = 0; i < times.size(); ++i) {
        now = times.at(i);
        QCOMPARE(pace.allows(), allowed.at(i));
    }
}

void tst_DialLinkPace::refusedLinkDoesNotPace()
{
    qint64 now = 0;
    Utils::DialLinkPace pace([&now] { return now; });
    QVERIFY(pace.allows());
    // forget() drops the link allowed at 0, so 10 is allowed. That one paces again, and 20 is
    // refused.
    pace.forget();
    now = 10;
    QVERIFY(pace.allows());
    now = 20;
    QVERIFY(!pace.allows());
}

QTEST_GUILESS_MAIN(tst_DialLinkPace)
#include "tst_dial_link_pace.moc"
