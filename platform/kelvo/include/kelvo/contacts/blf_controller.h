#pragma once

#include "kelvo/kelvo_export.h"

#include <QtCore/QMap>
#include <QtCore/QObject>

namespace Kelvo {
namespace Contacts {

class IContact;

// The busy-lamp-field service of the session: the states of the monitored
// users' lines and who rings a ringing one. Ready while the server serves it.
class KELVO_EXPORT BlfController : public QObject
{
    Q_OBJECT
public:
    explicit BlfController(QObject *parent = nullptr);

    bool isControllerReady() const { return m_Ready; }
    void setControllerReady(bool ready);

    // Monitored contact identifier to the name of who rings its line.
    QMap<int, QString> getRemoteCallerMap() const { return m_RemoteCallers; }
    // Empty when the line does not ring or the caller's name is unknown.
    QString getBlfRemoteCallerName(int contactId) const { return m_RemoteCallers.value(contactId); }
    // The line of contact is now in state (IContact::BlfState); callerName:
    // who rings it, kept while it rings.
    void applyLineState(IContact *contact, int state, const QString &callerName);

signals:
    void controllerReadyChanged(bool ready);
    void remoteCallerMapChanged();
    // The server asks the client to bring the contact's data up to date.
    void syncRequestedForContact(Kelvo::Contacts::IContact *contact);

private:
    bool m_Ready = false;
    QMap<int, QString> m_RemoteCallers;
};

} // namespace Contacts
} // namespace Kelvo
