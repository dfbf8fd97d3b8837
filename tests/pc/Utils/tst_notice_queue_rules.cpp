// The order of a communication view's notices: the rules alone, over
// sequences of notices and the controls the view shows.
#include "Utils/Communications/notice_queue_rules.h"

#include <QtQml/QJSEngine>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

using Utils::Communications::NoticeQueueRules;

namespace {

// kind, text, control
using Notices = QVector<QStringList>;

} // namespace

class tst_NoticeQueueRules : public QObject
{
    Q_OBJECT

private slots:
    void noticesShowInTheirOrder_data();
    void noticesShowInTheirOrder();
    void microphoneNoticeEndsTheShownOne();
    void nothingIsQueuedWhileNotAccepting();
    void clearEndsEverything();

private:
    // The texts in the order they show, the queue run to its end; the
    // controls in hidden are not shown.
    QStringList run(NoticeQueueRules &rules, const QStringList &hidden);

    // The script functions handed to takeNext() belong to this engine, so it has to outlive them.
    // As a member it lasts for all the tests.
    QJSEngine m_Engine;
};

QStringList tst_NoticeQueueRules::run(NoticeQueueRules &rules, const QStringList &hidden)
{
    // The outer function takes the hidden controls and returns the predicate that takeNext()
    // receives. The predicate is true for a control that is not in the list: with videoButton
    // hidden, infoButton gives true and videoButton gives false.
    QJSValue shown = m_Engine.evaluate(
        QStringLiteral("(function (hidden) { return function (c) { return hidden.indexOf(c) "
                       "=== -1; }; })"));
    shown = shown.call({m_Engine.toScriptValue(hidden)});
    QStringList texts;
    // Each round makes one notice current, reads its text and finishes it before the next is
    // taken. The loop ends when takeNext() finds nothing it can show, so skipped notices leave no
    // trace in the result.
    while (rules.takeNext(shown)) {
        texts << rules.current().value(QStringLiteral("text")).toString();
        rules.finishCurrent();
    }
    return texts;
}

void tst_NoticeQueueRules::noticesShowInTheirOrder_data()
{
    QTest::addColumn<Notices>("notices");
    QTest::addColumn<QStringList>("hidden");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<int>("waiting");

    QTest::newRow("in the order queued")
        << Notices{{"join", "Ann has joined.", "infoButton"},
                   {"leave", "Bo has left.", "infoButton"}}
        << QStringList() << QStringList{"Ann has joined.", "Bo has left."} << 2;
    // Three notices go in but only two wait, because the second microphone notice takes the place
    // of the first while that one has not been shown yet.
    QTest::newRow("microphone replaces the one waiting")
        << Notices{{"join", "Ann has joined.", "infoButton"},
                   {"microphone", "You are muted.", "muteButton"},
                   {"microphone", "You are unmuted.", "muteButton"}}
        << QStringList() << QStringList{"Ann has joined.", "You are unmuted."} << 2;
    // The start-video notice is queued first and still shows last, as later notices of other kinds
    // go ahead of it.
    QTest::newRow("start video stays last")
        << Notices{{"startVideo", "Select to start your video.", "infoButton"},
                   {"join", "Ann has joined.", "infoButton"},
                   {"leave", "Bo has left.", "infoButton"}}
        << QStringList()
        << QStringList{"Ann has joined.", "Bo has left.", "Select to start your video."} << 3;
    QTest::newRow("two start-video notices keep their order")
        << Notices{{"startVideo", "First.", "infoButton"}, {"startVideo", "Second.", "infoButton"}}
        << QStringList() << QStringList{"First.", "Second."} << 2;
    // All three notices wait, since visibility is not checked when they are queued. The one for
    // videoButton is dropped only when its turn comes.
    QTest::newRow("hidden control is skipped")
        << Notices{{"join", "Ann has joined.", "infoButton"},
                   {"sendingVideo", "You are sending your video.", "videoButton"},
                   {"leave", "Bo has left.", "infoButton"}}
        << QStringList{"videoButton"} << QStringList{"Ann has joined.", "Bo has left."} << 3;
    // Every control used is listed as hidden, yet the notices for callControls and none still
    // show. Only the one for infoButton is skipped.
    QTest::newRow("controls that need no item show while all are hidden")
        << Notices{{"joinRequest", "A request.", "callControls"},
                   {"other", "Anywhere.", "none"},
                   {"join", "Ann has joined.", "infoButton"}}
        << QStringList{"callControls", "none", "infoButton"}
        << QStringList{"A request.", "Anywhere."} << 3;
}

void tst_NoticeQueueRules::noticesShowInTheirOrder()
{
    QFETCH(Notices, notices);
    QFETCH(QStringList, hidden);
    QFETCH(QStringList, shown);
    QFETCH(int, waiting);
    NoticeQueueRules rules;
    for (const QStringList &notice : notices)
        rules.enqueue(notice.at(0), notice.at(1), notice.at(2));
    // This has to be checked before run(), which empties the queue.
    QCOMPARE(rules.pending().size(), waiting);
    QCOMPARE(run(rules, hidden), shown);
    QVERIFY(rules.pending().isEmpty());
    QVERIFY(rules.current().isEmpty());
}

void tst_NoticeQueueRules::microphoneNoticeEndsTheShownOne()
{
    NoticeQueueRules rules;
    rules.enqueue("microphone", "You are muted.", "muteButton");
    // Only controls that need no item count as shown without a callable.
    QVERIFY(!rules.takeNext(QJSValue()));
    QVERIFY(rules.current().isEmpty());
    // The notice that could not be shown is gone rather than kept for a later attempt, so it has
    // to be queued again below.
    QVERIFY(rules.pending().isEmpty());
    rules.enqueue("microphone", "You are muted.", "muteButton");
    QCOMPARE(run(rules, {}), QStringList{"You are muted."});
    rules.enqueue("microphone", "You are muted.", "muteButton");
    rules.enqueue("join", "Ann has joined.", "infoButton");
    QJSValue all = m_Engine.evaluate(QStringLiteral("(function (c) { return true; })"));
    QVERIFY(rules.takeNext(all));
    // The spy is created after takeNext(), so it counts only the change caused by the next
    // enqueue(): the muted notice ending.
    QSignalSpy ended(&rules, &NoticeQueueRules::currentChanged);
    rules.enqueue("microphone", "You are unmuted.", "muteButton");
    QCOMPARE(ended.size(), 1);
    QVERIFY(rules.current().isEmpty());
    // Ann's notice was already waiting, so the new microphone notice shows after it. The extra
    // parentheses keep the macro from splitting its arguments at the comma inside the braces.
    QCOMPARE(run(rules, {}), (QStringList{"Ann has joined.", "You are unmuted."}));
}

void tst_NoticeQueueRules::nothingIsQueuedWhileNotAccepting()
{
    NoticeQueueRules rules;
    rules.setAccepting(false);
    rules.enqueue("join", "Ann has joined.", "infoButton");
    QVERIFY(rules.pending().isEmpty());
    rules.setAccepting(true);
    rules.enqueue("join", "Ann has joined.", "infoButton");
    // The size is 1 and not 2: a notice offered while not accepting is lost, not held back until
    // accepting resumes.
    QCOMPARE(rules.pending().size(), 1);
}

void tst_NoticeQueueRules::clearEndsEverything()
{
    NoticeQueueRules rules;
    rules.enqueue("other", "Shown.", "none");
    rules.enqueue("other", "Waiting.", "none");
    // An invalid QJSValue is enough here because the control none needs no item on screen.
    QVERIFY(rules.takeNext(QJSValue()));
    QCOMPARE(rules.current().value("text").toString(), QStringLiteral("Shown."));
    rules.clear();
    QVERIFY(rules.current().isEmpty());
    QVERIFY(rules.pending().isEmpty());
    // The second notice was still waiting when clear() ran, so a take that finds nothing shows
    // that it was removed too.
    QVERIFY(!rules.takeNext(QJSValue()));
}

QTEST_MAIN(tst_NoticeQueueRules)
#include "tst_notice_queue_rules.moc"
