/*
 * Keeps a communication's id and start time from construction, while its display name and active
 * flag change through setters that store first and signal only real changes.
 */
#include "kelvo/data/comms.h"

namespace Kelvo {
namespace Data {

Comms::Comms(const QString &commsId, const QDateTime &startTime, QObject *parent)
    : QObject(parent)
    , m_CommsId(commsId)
    , m_StartTime(startTime)
{ }

void Comms::setDisplayName(const QString &name)
{
    if (m_DisplayName == name)
        return;
    m_DisplayName = name;
    emit displayNameChanged();
}

void Comms::setActive(bool active)
{
    if (m_Active == active)
        return;
    m_Active = active;
    emit activeChanged(active);
}

} // namespace Data
} // namespace Kelvo
