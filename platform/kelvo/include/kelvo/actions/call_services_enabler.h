#pragma once

#include "kelvo/kelvo_export.h"

#include <QtCore/QObject>
#include <QtCore/QString>

namespace Kelvo {
namespace Link {
class ServerLink;
}
namespace Actions {

// The feature codes the account dials for call services: retrieving a
// parked call and pulling a call from another device, fetched once from the
// server through link.
class KELVO_EXPORT CallServicesEnabler : public QObject
{
    Q_OBJECT
public:
    explicit CallServicesEnabler(Link::ServerLink *link, QObject *parent = nullptr);

    // Empty until the server gave the account's codes, and for a code it has none of.
    QString getRetrieveCallParkCode() const { return m_RetrieveCallParkCode; }
    QString getCallPullCode() const { return m_CallPullCode; }

private:
    QString m_RetrieveCallParkCode;
    QString m_CallPullCode;
};

} // namespace Actions
} // namespace Kelvo
