#pragma once

#include "kelvo/kelvo_export.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QVariantMap>

namespace Kelvo {
namespace Link {
class ServerLink;
}
namespace Services {

// One server-side call service of the signed-in user (1 do not disturb,
// 2 to 5 forwarding always, busy, not reachable and no answer, 6 remote
// office ... 12 automatic callback) with the values the server keeps for
// it; owned by the call-settings handler.
class KELVO_EXPORT CallSettingsObject : public QObject
{
    Q_OBJECT
public:
    CallSettingsObject(int type, Link::ServerLink *link, QObject *parent);

    int getType() const { return m_Type; }
    bool getActive() const { return m_Active; }
    // No request of the object is outstanding.
    bool getDone() const { return m_Done; }
    // The number calls go to (forwarding) or ring at (remote office).
    QString getForwardToPhoneNumber() const { return m_Number; }
    QString getRemoteOfficeNumber() const { return m_Number; }
    int getNumberOfRings() const { return m_Rings; }

    // Asks the server to switch the service; activeChanged follows once it did.
    void setActive(bool active);
    // The values the server delivered ("active", "number", "rings").
    void update(const QVariantMap &values);

signals:
    void activeChanged(bool active);
    void doneChanged(bool done);
    void remoteOfficeNumberChanged(const QString &value);
    void numberOfRingsChanged(int rings);

private:
    void applyActive(bool active);
    void setDone(bool done);

    const int m_Type;
    bool m_Active = false;
    bool m_Done = true;
    QString m_Number;
    int m_Rings = 0;
    QPointer<Link::ServerLink> m_Link;
};

} // namespace Services
} // namespace Kelvo
