/*
 * Reduces the votes of many objects to one enabled and one visible state and signals a state when
 * it flips. A vote enters through the two BySender methods, directly or from a slot that names the
 * signal's sender as the voter; evaluate then recomputes both states, and the signals drive the
 * attached actions, menus and further enablers.
 */
#include "aggregation_enabler.h"

#include "Utils/Core/checked_connect.h"

#include <quor/checks.h>

#include <QtWidgets/QAction>
#include <QtWidgets/QMenu>

namespace Utils {

AggregationEnabler::AggregationEnabler(QObject *target, bool allMustAgree)
    : QObject(target)
    , m_AllMustAgree(allMustAgree)
{
    // A target of another type is accepted too: it becomes the parent but receives nothing until
    // something connects to the signals.
    if (auto *action = qobject_cast<QAction *>(target))
        aggregate(action);
    else if (auto *menu = qobject_cast<QMenu *>(target))
        aggregate(menu);
}

void AggregationEnabler::aggregate(QAction *action)
{
    CHECK_RETURN(action);
    CONNECT(this, &AggregationEnabler::visible, action, &QAction::setVisible);
    CONNECT(this, &AggregationEnabler::enabled, action, &QAction::setEnabled);
    // The signals report changes alone, so the present state has to be pushed once by hand.
    action->setVisible(m_Visible);
    action->setEnabled(m_Enabled);
}

void AggregationEnabler::aggregate(QMenu *menu)
{
    CHECK_RETURN(menu);
    // A menu's entry in its parent menu is its menuAction, so that is what gets hidden or
    // disabled.
    aggregate(menu->menuAction());
}

void AggregationEnabler::aggregate(AggregationEnabler *ae)
{
    CHECK_RETURN(this != ae && ae);
    CONNECT(this, &AggregationEnabler::visible, ae, &AggregationEnabler::setVisible);
    // The first vote names this object, which is also the sender of the later signals, so those
    // replace the vote instead of adding another.
    ae->setVisibleBySender(m_Visible, this);
    CONNECT(this, &AggregationEnabler::enabled, ae, &AggregationEnabler::setEnabled);
    ae->setEnabledBySender(m_Enabled, this);
}

void AggregationEnabler::setEnabledBySender(bool value, QObject *sender)
{
    CHECK_RETURN(sender);
    // Must come before the insert: watch takes a stored vote as the sign that the voter is already
    // connected.
    watch(sender);
    m_EnabledVotes.insert(sender, value);
    evaluate();
}

void AggregationEnabler::setVisibleBySender(bool value, QObject *sender)
{
    CHECK_RETURN(sender);
    watch(sender);
    m_VisibleVotes.insert(sender, value);
    evaluate();
}

void AggregationEnabler::removeVoter(QObject *sender)
{
    // The sum runs both removals; a short-circuiting "or" would leave the enabled vote behind.
    const bool removed = m_VisibleVotes.remove(sender) + m_EnabledVotes.remove(sender) > 0;
    if (removed)
        evaluate();
}

bool AggregationEnabler::isEnabled() const
{
    return m_Enabled;
}

bool AggregationEnabler::isVisible() const
{
    return m_Visible;
}

void AggregationEnabler::setEnabled(bool enabled)
{
    // sender() is null in a direct call, which the check then refuses.
    setEnabledBySender(enabled, sender());
}

void AggregationEnabler::setDisabled(bool disabled)
{
    setEnabledBySender(!disabled, sender());
}

void AggregationEnabler::setVisible(bool visible)
{
    setVisibleBySender(visible, sender());
}

void AggregationEnabler::setHidden(bool hidden)
{
    setVisibleBySender(!hidden, sender());
}

void AggregationEnabler::onVoterDestroyed(QObject *voter)
{
    removeVoter(voter);
}

// A sender is watched once however many votes it casts.
void AggregationEnabler::watch(QObject *sender)
{
    if (m_EnabledVotes.contains(sender) || m_VisibleVotes.contains(sender))
        return;
    CONNECT(sender, &QObject::destroyed, this, &AggregationEnabler::onVoterDestroyed);
}

void AggregationEnabler::evaluate()
{
    const QList<bool> enabledVotes = m_EnabledVotes.values();
    // Votes of true and false give disabled when all must agree and enabled otherwise; no votes
    // give enabled.
    const bool newEnabled = enabledVotes.isEmpty()
        || (m_AllMustAgree ? !enabledVotes.contains(false) : enabledVotes.contains(true));
    if (newEnabled != m_Enabled) {
        m_Enabled = newEnabled;
        emit enabled(newEnabled);
        emit disabled(!newEnabled);
    }
    const bool newVisible = !m_VisibleVotes.values().contains(false);
    if (newVisible != m_Visible) {
        m_Visible = newVisible;
        emit visible(newVisible);
        emit hidden(!newVisible);
    }
}

} // namespace Utils
