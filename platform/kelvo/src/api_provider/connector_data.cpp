/*
 * Holds one connector's info, connected flag and state, and signals real changes only: setting the
 * current value again emits nothing. A new state emits both changed and stateChanged, a new
 * connected flag just changed.
 */
#include "kelvo/api_provider/connector_data.h"

#include <quor/apache_logger.h>

namespace Kelvo {
namespace ApiProvider {

ConnectorData::ConnectorData(const Info &info, QObject *parent)
    : QObject(parent)
    , m_Info(info)
{ }

void ConnectorData::setConnected(bool connected)
{
    if (m_Connected == connected)
        return;
    m_Connected = connected;
    emit changed();
}

void ConnectorData::setState(State state)
{
    if (m_State == state)
        return;
    LOG_INFO << "Connector " << m_Info.name << " state: " << state;
    m_State = state;
    emit changed();
    emit stateChanged();
}

} // namespace ApiProvider
} // namespace Kelvo
