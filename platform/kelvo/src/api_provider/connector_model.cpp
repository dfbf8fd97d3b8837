/*
 * Lists connectors as rows of ConnectorData objects, which the model creates, owns and looks up by
 * name. When a connector's state changes, the model sends the new state to the server; a failed
 * send is logged and the local state stays as set.
 */
#include "kelvo/api_provider/connector_model.h"

#include "link/requests.h"
#include "link/server_link.h"

#include <quor/apache_logger.h>

namespace Kelvo {
namespace ApiProvider {

ConnectorModel::ConnectorModel(Link::ServerLink *link, QObject *parent)
    : QAbstractListModel(parent)
    , m_Link(link)
{ }

int ConnectorModel::rowCount(const QModelIndex &parent) const
{
    // The list is flat: a valid parent is itself a row, and rows have no children.
    return parent.isValid() ? 0 : m_Connectors.size();
}

QVariant ConnectorModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_Connectors.size()
        || (role != ModelDataRole && role != ConnectorRole))
        return QVariant();
    // Both roles yield the same object, so a delegate can use either name.
    return QVariant::fromValue<QObject *>(m_Connectors.at(index.row()));
}

QHash<int, QByteArray> ConnectorModel::roleNames() const
{
    return {{ModelDataRole, QByteArrayLiteral("modelData")},
            {ConnectorRole, QByteArrayLiteral("connector")}};
}

void ConnectorModel::add(const ConnectorData::Info &info)
{
    auto *connector = new ConnectorData(info, this);
    connect(connector, &ConnectorData::stateChanged, this,
            [this, connector] { sendState(connector); });
    beginInsertRows(QModelIndex(), m_Connectors.size(), m_Connectors.size());
    m_Connectors.append(connector);
    endInsertRows();
}

void ConnectorModel::remove(const QString &name)
{
    const int row = rowOf(name);
    if (row < 0)
        return;
    beginRemoveRows(QModelIndex(), row, row);
    ConnectorData *connector = m_Connectors.takeAt(row);
    endRemoveRows();
    // Deleted later, after the row is gone, so views and slots still running do not hold a
    // dangling object.
    connector->deleteLater();
}

bool ConnectorModel::isEnabled(const QString &name) const
{
    const int row = rowOf(name);
    // An unknown name gives row -1 and counts as not enabled.
    return row >= 0 && m_Connectors.at(row)->state() == ConnectorData::Accepted;
}

int ConnectorModel::rowOf(const QString &name) const
{
    for (int row = 0; row < m_Connectors.size(); ++row) {
        if (m_Connectors.at(row)->name() == name)
            return row;
    }
    return -1;
}

void ConnectorModel::sendState(const ConnectorData *connector) const
{
    Link::ServerLink *server = m_Link;
    if (!server) {
        LOG_ERROR << "Add-in state of " << connector->name() << " not sent: no server";
        return;
    }
    // The reply handler keeps its own copy of the name, because the connector may be removed
    // before the answer arrives.
    const QString name = connector->name();
    server->send(this, Link::Requests::SetConnectorState{name, connector->state()},
                 [name](const Link::Requests::SetConnectorState::Reply &reply) {
                     if (!reply.ok())
                         LOG_ERROR << "Add-in state of " << name
                                   << " refused: " << reply.errorText();
                 });
}

} // namespace ApiProvider
} // namespace Kelvo
