/*
 * Holds what an add-in told about itself, fixed at construction, beside two values that change
 * later: whether it is connected and what the user decided. Views bind to it through the
 * properties, and both changing values share the notify signal changed.
 */
#pragma once

#include "kelvo/kelvo_export.h"

#include <QtCore/QObject>
#include <QtCore/QString>

namespace Kelvo {
namespace ApiProvider {

// One add-in that asked to connect to the client's API, and the user's decision on it.
class KELVO_EXPORT ConnectorData : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString name READ name CONSTANT)
    Q_PROPERTY(QString vendor READ vendor CONSTANT)
    Q_PROPERTY(QString description READ description CONSTANT)
    Q_PROPERTY(QString version READ version CONSTANT)
    Q_PROPERTY(bool isPlexa READ isPlexa CONSTANT)
    Q_PROPERTY(bool isConnected READ isConnected NOTIFY changed)
    Q_PROPERTY(
        Kelvo::ApiProvider::ConnectorData::State state READ state WRITE setState NOTIFY changed)
public:
    // The numbers are what a view reads and writes through the state property.
    enum State { Unknown = 0, Accepted = 1, Rejected = 2 };
    Q_ENUM(State)

    struct Info
    {
        QString name;
        QString vendor;
        QString description;
        QString version;
        // The connector of the web portal.
        bool isPlexa = false;
    };

    explicit ConnectorData(const Info &info, QObject *parent = nullptr);

    QString name() const { return m_Info.name; }
    QString vendor() const { return m_Info.vendor; }
    QString description() const { return m_Info.description; }
    QString version() const { return m_Info.version; }
    bool isPlexa() const { return m_Info.isPlexa; }
    bool isConnected() const { return m_Connected; }
    void setConnected(bool connected);
    State state() const { return m_State; }
    void setState(State state);

signals:
    // The notify signal of both isConnected and state, so a receiver has to read them to learn
    // which one moved.
    void changed();
    // The user's decision changed.
    void stateChanged();

private:
    // A copy of the constructor's argument; being const, it lets the properties read from it be
    // declared CONSTANT.
    const Info m_Info;
    // Unknown stands until setState records a decision.
    State m_State = Unknown;
    bool m_Connected = false;
};

} // namespace ApiProvider
} // namespace Kelvo
