/*
 * Offers the actions that combine one running session with selected contacts: transferring its
 * call to a contact, or adding contacts to it. The contacts and the session are read from two
 * composites each time the actions are asked for, and a change in either composite is passed on as
 * a change here. The resulting data names the session by id, so whoever runs the action must look
 * the session up again.
 */
#include "kelvo/actions/mixed_source_composite.h"

#include "kelvo/actions/active_comms_source_composite.h"
#include "kelvo/actions/contact_source_composite.h"
#include "kelvo/configuration/config.h"
#include "kelvo/configuration/config_item.h"
#include "kelvo/contacts/i_contact.h"
#include "kelvo/controllers/communication_session.h"

namespace Kelvo {
namespace Actions {

namespace {

using Contacts::IContact;
using Controllers::CommunicationSession;

// The numbers of the contact, each a sub action that also names the session.
QVariantList transferTargets(const ActionData &call, const QString &sessionId)
{
    QVariantList targets;
    for (const ActionData &number : call.getSubActions()) {
        QVariantMap arguments = number.getArguments();
        // A sub action is run on its own, without its parent's arguments, so the session id has to
        // be in each one.
        arguments.insert(QStringLiteral("sessionId"), sessionId);
        targets.append(arguments);
    }
    return targets;
}

} // namespace

MixedSourceComposite::MixedSourceComposite(const Configuration::Config *configuration,
                                           ContactSourceComposite *contacts,
                                           ActiveCommsSourceComposite *activeComms, QObject *parent)
    : Source(parent)
    , m_Configuration(configuration)
    , m_Contacts(contacts)
    , m_ActiveComms(activeComms)
{
    // Either composite may be null; the casts give the two pointers the common type that the list
    // needs.
    for (Source *composite : {static_cast<Source *>(contacts), static_cast<Source *>(activeComms)})
        if (composite)
            connect(composite, &Source::actionsChanged, this, &Source::actionsChanged);
}

int MixedSourceComposite::getSourceType() const
{
    return 13;
}

// A contact selected both directly and through a timeline entry is listed once, so singleContact()
// still finds a single one. Contacts with id 0 are left out.
QList<IContact *> MixedSourceComposite::contacts() const
{
    QList<IContact *> found;
    for (QObject *source : m_Contacts ? m_Contacts->getSources() : QList<QObject *>()) {
        IContact *contact = ContactSourceComposite::contactOf(source);
        if (contact && contact->getId() != 0 && !found.contains(contact))
            found.append(contact);
    }
    return found;
}

IContact *MixedSourceComposite::singleContact() const
{
    const QList<IContact *> found = contacts();
    return found.size() == 1 ? found.constFirst() : nullptr;
}

// Null when no session or several are selected, and also when the one source is not a
// CommunicationSession.
CommunicationSession *MixedSourceComposite::singleSession() const
{
    const QList<QObject *> sessions
        = m_ActiveComms ? m_ActiveComms->getSources() : QList<QObject *>();
    return sessions.size() == 1 ? qobject_cast<CommunicationSession *>(sessions.constFirst())
                                : nullptr;
}

bool MixedSourceComposite::configured(int item) const
{
    return m_Configuration && m_Configuration->value(item).toBool();
}

// Transfer: the session's call may be handed over and the one contact has a
// number. Conference: the session takes more participants, none of the
// contacts being its own peer.
QList<ActionData> MixedSourceComposite::getActions() const
{
    const CommunicationSession *session = singleSession();
    const QList<IContact *> selected = contacts();
    if (!session || selected.isEmpty())
        return {};
    QList<ActionData> actions;
    const IContact *single = singleContact();
    if (single && configured(Configuration::ConfigItem::CallTransfer)
        && session->canTransferBySelf()) {
        // The contact's own Call action supplies the address and the numbers, so a contact that
        // offers no Call gets no transfer.
        for (const ActionData &offered : single->getActions()) {
            if (offered.getId() != Action::Call)
                continue;
            actions.append(ActionData(Action::CallTransferTo,
                                      {{QStringLiteral("address"), offered.getAddress()},
                                       {QStringLiteral("sessionId"), session->getSessionId()},
                                       {QStringLiteral("subActions"),
                                        transferTargets(offered, session->getSessionId())}}));
        }
    }
    // The ids are collected as strings. With a session whose peer has id 4 and contacts 4 and 9
    // selected, the list holds just "9".
    QStringList ids;
    for (const IContact *contact : selected) {
        if (contact != session->getContact() && !contact->isAdHoc())
            ids.append(QString::number(contact->getId()));
    }
    // With the session's own peer as the sole contact the list is empty, and no AddParticipantsTo
    // is offered.
    if (!ids.isEmpty() && session->isAllowedToInvite())
        actions.append(ActionData(Action::AddParticipantsTo,
                                  {{QStringLiteral("sessionId"), session->getSessionId()},
                                   {QStringLiteral("contacts"), ids}}));
    return actions;
}

} // namespace Actions
} // namespace Kelvo
