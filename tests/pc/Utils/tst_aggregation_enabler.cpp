/*
 * Checks how AggregationEnabler merges the votes of several senders into one enabled and one
 * visible state, and how AggregationVoter casts such votes into several enablers. A vote belongs
 * to the object that sent it and counts until it is changed, its registration is removed or the
 * sender is destroyed. The enabler is a child of its target and goes with it, which is why the
 * tests create it with new and do not delete it. Much of the checking concerns these lifetimes:
 * either side may disappear first.
 */
#include "Utils/Menu/aggregation_enabler.h"
#include "Utils/Menu/aggregation_voter.h"

#include <quor/log_capture.h>

#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QAction>

using Quor::Core::Logging::LogCapture;
using Utils::AggregationEnabler;
using Utils::AggregationVoter;

class tst_AggregationEnabler : public QObject
{
    Q_OBJECT

private slots:
    void votesAreAggregated_data();
    void votesAreAggregated();
    void destroyedVoterWithdrawsItsVotes();
    void repeatedVoteIsSilent();
    void actionFollowsAtOnce();
    void chainedEnablerVotesInTheOther();
    void voterFlagsSelectTheStates_data();
    void voterFlagsSelectTheStates();
    void nullSenderIsRefused();
    void voterOutlivingItsEnablerVotesOnlyIntoTheLiving();
};

// Votes of two voters A and B; enabled and visible afterwards.
void tst_AggregationEnabler::votesAreAggregated_data()
{
    QTest::addColumn<bool>("allMustAgree");
    QTest::addColumn<QVariantList>("enabledVotes");
    QTest::addColumn<QVariantList>("visibleVotes");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("visible");
    // With nobody voting both states are true, so an enabler restricts nothing until a sender
    // objects.
    QTest::newRow("no votes") << true << QVariantList() << QVariantList() << true << true;
    QTest::newRow("all agree, one against")
        << true << QVariantList{true, false} << QVariantList{true, false} << false << false;
    // The flag relaxes only the enabled state. With the votes true and false, one voice is enough
    // to enable, but visibility still needs all of them and stays false.
    QTest::newRow("any may enable, one for")
        << false << QVariantList{true, false} << QVariantList{true, false} << true << false;
    QTest::newRow("any may enable, none for")
        << false << QVariantList{false, false} << QVariantList{true, true} << false << true;
    QTest::newRow("all for") << true << QVariantList{true, true} << QVariantList{true, true} << true
                             << true;
}

void tst_AggregationEnabler::votesAreAggregated()
{
    QFETCH(bool, allMustAgree);
    QFETCH(QVariantList, enabledVotes);
    QFETCH(QVariantList, visibleVotes);
    QFETCH(bool, enabled);
    QFETCH(bool, visible);
    QObject target;
    QObject voters[2];
    auto *enabler = new AggregationEnabler(&target, allMustAgree);
    // The same index stands for the same voter in both lists, so each voter holds an enabled vote
    // and a separate visible vote.
    for (int i = 0; i < enabledVotes.size(); ++i)
        enabler->setEnabledBySender(enabledVotes.at(i).toBool(), &voters[i]);
    for (int i = 0; i < visibleVotes.size(); ++i)
        enabler->setVisibleBySender(visibleVotes.at(i).toBool(), &voters[i]);
    QCOMPARE(enabler->isEnabled(), enabled);
    QCOMPARE(enabler->isVisible(), visible);
}

void tst_AggregationEnabler::destroyedVoterWithdrawsItsVotes()
{
    QObject target;
    QObject a;
    auto *b = new QObject;
    auto *enabler = new AggregationEnabler(&target, true);
    enabler->setVisibleBySender(true, &a);
    enabler->setVisibleBySender(false, b);
    // The spies are attached after the votes, so they record only what the deletion below causes.
    QSignalSpy visible(enabler, &AggregationEnabler::visible);
    QSignalSpy hidden(enabler, &AggregationEnabler::hidden);
    delete b;
    QVERIFY(enabler->isVisible());
    // Dropping the only vote against leaves the vote for, so the state flips once. Both signals
    // report that change with opposite values: visible carries true and hidden carries false.
    QCOMPARE(visible.count(), 1);
    QCOMPARE(visible.first().first().toBool(), true);
    QCOMPARE(hidden.first().first().toBool(), false);
}

void tst_AggregationEnabler::repeatedVoteIsSilent()
{
    QObject target;
    QObject a;
    QObject b;
    auto *enabler = new AggregationEnabler(&target, true);
    QSignalSpy enabled(enabler, &AggregationEnabler::enabled);
    enabler->setEnabledBySender(false, &a);
    enabler->setEnabledBySender(false, &a);
    enabler->setEnabledBySender(false, &b);
    // Only the first vote changes the result from true to false. Neither repeating it nor a second
    // sender agreeing with it emits anything.
    QCOMPARE(enabled.count(), 1);
}

void tst_AggregationEnabler::actionFollowsAtOnce()
{
    QAction action(nullptr);
    // Switched off beforehand to show that the enabler applies its own state, true without votes,
    // as soon as it is constructed.
    action.setEnabled(false);
    action.setVisible(false);
    auto *enabler = new AggregationEnabler(&action, true);
    QVERIFY(action.isEnabled());
    QVERIFY(action.isVisible());
    QObject voter;
    enabler->setEnabledBySender(false, &voter);
    QVERIFY(!action.isEnabled());
}

void tst_AggregationEnabler::chainedEnablerVotesInTheOther()
{
    QObject target;
    auto *outer = new AggregationEnabler(&target, true);
    // The inner enabler gets a target of its own, so that it can be destroyed while the outer one
    // lives on.
    auto *inner = new AggregationEnabler(new QObject(&target), true);
    inner->aggregate(outer);
    QObject voter;
    inner->setVisibleBySender(false, &voter);
    QVERIFY(!outer->isVisible());
    // Deleting the inner target also deletes the inner enabler, and its vote in the outer one is
    // withdrawn like that of any destroyed sender.
    delete inner->parent();
    QVERIFY(outer->isVisible());
}

void tst_AggregationEnabler::voterFlagsSelectTheStates_data()
{
    QTest::addColumn<int>("flags");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("visible");
    QTest::newRow("both") << int(AggregationVoter::BothFlags) << false << false;
    QTest::newRow("enabled only") << int(AggregationVoter::EnabledFlag) << false << true;
    // Flags of 0 register the voter for neither state, so its false votes below leave both true.
    QTest::newRow("registered, never voting") << 0 << true << true;
}

void tst_AggregationEnabler::voterFlagsSelectTheStates()
{
    QFETCH(int, flags);
    QFETCH(bool, enabled);
    QFETCH(bool, visible);
    QObject target;
    auto *enabler = new AggregationEnabler(&target, true);
    QObject voterParent;
    AggregationVoter voter(&voterParent);
    voter.addAggregator(enabler, flags);
    voter.setEnabled(false);
    voter.setVisible(false);
    QCOMPARE(enabler->isEnabled(), enabled);
    QCOMPARE(enabler->isVisible(), visible);
    // Removing the registration withdraws the votes already cast, although the voter itself
    // remains disabled and hidden.
    voter.removeAggregator(enabler);
    QVERIFY(enabler->isEnabled());
    QVERIFY(enabler->isVisible());
}

void tst_AggregationEnabler::nullSenderIsRefused()
{
    LogCapture capture;
    QObject target;
    auto *enabler = new AggregationEnabler(&target, true);
    // A vote is kept under its sender, so one without a sender is dropped with a logged assertion
    // and the state stays as it was.
    enabler->setEnabledBySender(false, nullptr);
    QVERIFY(enabler->isEnabled());
    QVERIFY(capture.contains(QStringLiteral("sender failed. Returning from failed assertion")));
}

// Under the address sanitizer a vote into the destroyed enabler would be a
// use after free; the registration must be gone instead.
void tst_AggregationEnabler::voterOutlivingItsEnablerVotesOnlyIntoTheLiving()
{
    QObject target;
    auto *dying = new AggregationEnabler(new QObject(&target), true);
    auto *living = new AggregationEnabler(&target, true);
    QObject voterParent;
    AggregationVoter voter(&voterParent);
    voter.addAggregator(dying, AggregationVoter::BothFlags);
    voter.addAggregator(living, AggregationVoter::BothFlags);
    // Destroys the enabler through its target while the voter still has it registered; the two
    // votes that follow must reach only the other one.
    delete dying->parent();
    voter.setEnabled(false);
    voter.setVisible(false);
    QVERIFY(!living->isEnabled());
    QVERIFY(!living->isVisible());
}

QTEST_MAIN(tst_AggregationEnabler)
#include "tst_aggregation_enabler.moc"
