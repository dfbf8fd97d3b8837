/*
 * Keeps one enabled and one visible value and casts them, with itself as the voter, into the
 * enablers registered for them. Registering casts the current values at once; the setters go
 * through cast, which passes on changes alone. Guarded pointers let an enabler and its voter be
 * destroyed in either order.
 */
#include "aggregation_voter.h"

#include "Utils/Core/checked_connect.h"
#include "Utils/Menu/aggregation_enabler.h"

#include <quor/checks.h>

#include <algorithm>

namespace Utils {

namespace {

// Any bit of the byte counts: BothFlags, 0x0101, leaves 0x0001 under this mask and 0x0100 under
// the other.
constexpr int kEnabledMask = 0x00ff;
constexpr int kVisibleMask = 0xff00;

} // namespace

AggregationVoter::AggregationVoter(QObject *parent)
    : QObject(parent)
{ }

AggregationVoter::AggregationVoter(AggregationEnabler *ae)
    : QObject(ae)
{
    addAggregator(ae, BothFlags);
}

void AggregationVoter::addAggregator(AggregationEnabler *ae, int flags)
{
    CHECK_RETURN(ae);
    // A second registration with the same enabler adds an entry but no second vote, since the
    // enabler stores votes by voter.
    m_Registrations.append({ae, flags});
    UNIQUE_CONNECT(ae, &QObject::destroyed, this, &AggregationVoter::onAggregatorDestroyed);
    if (flags & kEnabledMask)
        ae->setEnabledBySender(m_Enabled, this);
    if (flags & kVisibleMask)
        ae->setVisibleBySender(m_Visible, this);
}

void AggregationVoter::removeAggregator(AggregationEnabler *ae)
{
    CHECK_RETURN(ae);
    // Goes first because removeVoter can emit signals: a slot that then sets a value here would
    // otherwise vote in the enabler again.
    removeRegistrationsOf(ae);
    // Drops both votes, whatever flags the registrations had.
    ae->removeVoter(this);
}

// Null removes the registrations whose enabler is gone.
void AggregationVoter::removeRegistrationsOf(const AggregationEnabler *ae)
{
    m_Registrations.erase(std::remove_if(m_Registrations.begin(), m_Registrations.end(),
                                         [ae](const Registration &registration) {
                                             return registration.enabler == ae;
                                         }),
                          m_Registrations.end());
}

bool AggregationVoter::isEnabled() const
{
    return m_Enabled;
}

void AggregationVoter::setEnabled(bool enabled)
{
    cast(m_Enabled, enabled, kEnabledMask, &AggregationEnabler::setEnabledBySender);
}

bool AggregationVoter::isVisible() const
{
    return m_Visible;
}

void AggregationVoter::setVisible(bool visible)
{
    cast(m_Visible, visible, kVisibleMask, &AggregationEnabler::setVisibleBySender);
}

// The destroyed enabler's guarded pointers are already null: only those
// registrations go, and the dying object itself is never touched.
void AggregationVoter::onAggregatorDestroyed()
{
    removeRegistrationsOf(nullptr);
}

// The registrations are read from a copy: casting a vote may change them.
void AggregationVoter::cast(bool &stored, bool value, int mask,
                            void (AggregationEnabler::*vote)(bool, QObject *))
{
    // An unchanged value ends here, so a binding that writes the same value again causes no new
    // votes.
    if (value == stored)
        return;
    // Stored before the votes are cast, so an enabler added by a slot during the loop receives the
    // new value.
    stored = value;
    const QVector<Registration> registrations = m_Registrations;
    for (const Registration &registration : registrations)
        if (registration.enabler && (registration.flags & mask))
            (registration.enabler.data()->*vote)(value, this);
}

} // namespace Utils
