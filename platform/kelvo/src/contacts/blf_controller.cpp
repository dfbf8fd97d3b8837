/*
 * Passes line states on to contacts and keeps, by contact id, the caller's name of each ringing
 * line, announcing the map only when it changes.
 */
#include "kelvo/contacts/blf_controller.h"

#include "kelvo/contacts/i_contact.h"

namespace Kelvo {
namespace Contacts {

BlfController::BlfController(QObject *parent)
    : QObject(parent)
{ }

void BlfController::setControllerReady(bool ready)
{
    if (m_Ready == ready)
        return;
    m_Ready = ready;
    emit controllerReadyChanged(ready);
}

void BlfController::applyLineState(IContact *contact, int state, const QString &callerName)
{
    const bool ringing = state == IContact::BlfIncomingCall && !callerName.isEmpty();
    // Compared before the map is touched: a ringing line counts as changed when its name is new or
    // different, another line when it still has an entry to lose.
    const bool changed = ringing ? m_RemoteCallers.value(contact->getId()) != callerName
                                 : m_RemoteCallers.contains(contact->getId());
    if (ringing)
        m_RemoteCallers.insert(contact->getId(), callerName);
    else
        m_RemoteCallers.remove(contact->getId());
    contact->setBlfState(IContact::BlfState(state));
    if (changed)
        emit remoteCallerMapChanged();
}

} // namespace Contacts
} // namespace Kelvo
