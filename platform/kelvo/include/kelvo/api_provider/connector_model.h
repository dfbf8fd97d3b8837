#pragma once

#include "kelvo/api_provider/connector_data.h"
#include "kelvo/kelvo_export.h"

#include <QtCore/QAbstractListModel>
#include <QtCore/QPointer>
#include <QtCore/QVector>

namespace Kelvo {
namespace Link {
class ServerLink;
}
namespace ApiProvider {

// The kinds of connector lists the controller keeps.
enum ConnectorModelType {
    // The add-ins that asked to connect, for the user to enable or disable.
    NewConnectors = 1
};

// One row per add-in that asked to connect. Both roles, "modelData" and
// "connector", give the row's ConnectorData; a state the user writes on it
// is sent to the server as "setConnectorState".
class KELVO_EXPORT ConnectorModel : public QAbstractListModel
{
    Q_OBJECT
public:
    enum Role { ModelDataRole = Qt::UserRole + 1, ConnectorRole };

    ConnectorModel(Link::ServerLink *link, QObject *parent);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    void add(const ConnectorData::Info &info);
    void remove(const QString &name);
    // Whether the add-in of that name is listed and the user enabled it.
    bool isEnabled(const QString &name) const;

private:
    int rowOf(const QString &name) const;
    void sendState(const ConnectorData *connector) const;

    QVector<ConnectorData *> m_Connectors;
    QPointer<Link::ServerLink> m_Link;
};

} // namespace ApiProvider
} // namespace Kelvo
