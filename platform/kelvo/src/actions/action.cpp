/*
 * An Action is an id with an enabled state that turns requests from widgets and code into signals
 * for its owner. A plain trigger emits the id, and a menu row carrying a sub action index emits
 * the id with that index; both are dropped while the action is disabled. The trigger that carries
 * data emits it without looking at the enabled state.
 */
#include "kelvo/actions/action.h"

#include "kelvo/actions/action_data.h"

#include <quor/apache_logger.h>
#include <quor/checks.h>

#include <QtCore/QMetaEnum>
#include <QtWidgets/QAction>

namespace Kelvo {
namespace Actions {

Action::Action(Id id, QObject *parent)
    : QObject(parent)
    , m_Id(id)
{ }

void Action::setEnabled(bool enabled)
{
    if (m_Enabled == enabled)
        return;
    m_Enabled = enabled;
    emit enabledChanged(enabled);
}

bool Action::isCommunicationAction() const
{
    return isCommunicationAction(m_Id);
}

bool Action::isCommunicationAction(Id id)
{
    switch (id) {
    case AnswerCall:
    case AnswerJaskCall:
    case Chat:
    case Call:
    case VideoCall:
    case JaskCall:
    case Webcollab:
    case JoinRoom:
    case JoinHangout:
        return true;
    default:
        return false;
    }
}

bool Action::isContactCardAction() const
{
    return m_Id == VCardContact || m_Id == EditContact;
}

void Action::linkQAction(QAction *action)
{
    CHECK_RETURN(action);
    // The present state is copied by hand, because the signal reports later changes alone.
    action->setEnabled(m_Enabled);
    connect(this, &Action::enabledChanged, action, &QAction::setEnabled);
    connect(action, &QAction::triggered, this, [this, action] { triggerFrom(action); });
}

void Action::triggerFrom(const QObject *row)
{
    // A row without the property gives an invalid variant, so index 0 still counts as a sub
    // action.
    const QVariant subAction = row->property("SUBMENU_ACTION");
    if (!subAction.isValid()) {
        trigger();
        return;
    }
    if (!m_Enabled) {
        LOG_DEBUG << "Action " << enumToString(m_Id) << " is disabled; not triggered";
        return;
    }
    LOG_INFO << "Action triggered: " << enumToString(m_Id) << ", sub action " << subAction.toInt();
    emit subActionTriggered(m_Id, subAction.toInt());
}

QString Action::enumToString(Id id)
{
    const char *key = QMetaEnum::fromType<Id>().valueToKey(id);
    // A value that the enum doesn't name has no key, and its number is shown instead.
    return key ? QString::fromLatin1(key) : QString::number(id);
}

void Action::trigger()
{
    if (!m_Enabled) {
        LOG_DEBUG << "Action " << enumToString(m_Id) << " is disabled; not triggered";
        return;
    }
    LOG_INFO << "Action triggered: " << enumToString(m_Id);
    emit triggered(m_Id);
}

void Action::trigger(const ActionData &data)
{
    LOG_INFO << "Action triggered after consent: " << enumToString(m_Id);
    emit triggeredWithData(data);
}

} // namespace Actions
} // namespace Kelvo
