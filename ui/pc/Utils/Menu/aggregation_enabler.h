#pragma once

#include <QtCore/QHash>
#include <QtCore/QObject>

class QAction;
class QMenu;

namespace Utils {

// Collects one enabled and one visible vote per voting object and reduces
// them to two states, which it pushes into its target (its Qt parent). Any
// object can vote; a voter's votes go when the voter is destroyed.
class AggregationEnabler : public QObject
{
    Q_OBJECT

public:
    // allMustAgree: enabled only while no vote is false; otherwise enabled
    // while at least one vote is true. Visible is always decided by the
    // no-false-vote rule. An action or a menu target follows at once.
    AggregationEnabler(QObject *target, bool allMustAgree);

    void aggregate(QAction *action);
    void aggregate(QMenu *menu);
    // This enabler becomes one of the other's voters.
    void aggregate(AggregationEnabler *ae);

    void setEnabledBySender(bool value, QObject *sender);
    void setVisibleBySender(bool value, QObject *sender);
    void removeVoter(QObject *sender);

    bool isEnabled() const;
    bool isVisible() const;

signals:
    void enabled(bool enabled);
    void disabled(bool disabled);
    void visible(bool visible);
    void hidden(bool hidden);

public slots:
    // Each votes for the signal's sender.
    void setEnabled(bool enabled);
    void setDisabled(bool disabled);
    void setVisible(bool visible);
    void setHidden(bool hidden);

private slots:
    void onVoterDestroyed(QObject *voter);

private:
    void watch(QObject *sender);
    void evaluate();

    QHash<QObject *, bool> m_EnabledVotes;
    QHash<QObject *, bool> m_VisibleVotes;
    bool m_Enabled = true;
    bool m_Visible = true;
    const bool m_AllMustAgree;
};

} // namespace Utils
