/*
 * Keeps one kind of call as the user's default and reports changes by signal. The constructor
 * makes a checkable action for each choice; initialize() must follow, as it links them to the
 * session's core actions, drops those not offered and restores the stored choice. A click runs
 * actionTriggered(), which updates the selection and lets setSelectedAction() move the check mark
 * and store the id. These steps share m_Actions, keyed by menu index, where a missing key means
 * that the choice is not offered.
 */
#include "default_call_action_provider.h"

#include "Utils/Core/checked_connect.h"
#include "factory.h"

#include <kelvo/actions/provider.h>
#include <kelvo/setting/settings.h>
#include <kelvo/utils/settings_value_bool.h>
#include <quor/apache_logger.h>
#include <quor/checks.h>

#include <QtWidgets/QAction>
#include <QtWidgets/QMenu>

using Kelvo::Actions::Action;
using Kelvo::Setting::SettingKey;

namespace Providers {

namespace {

// The dialing choices by index: the order of the menu.
enum Choice { CallChoice = 0, JaskCallChoice = 1, VideoCallChoice = 2, NoChoice = 3 };

// The order in which the offered choices are found and the first one defaults.
const QList<Action::Id> KAvailabilityOrder{Action::Call, Action::JaskCall, Action::VideoCall};

// Means that nothing is selected: initialize() falls back to it when no choice is offered, and
// setSelectedAction() then neither checks nor stores anything.
const Action::Id KNoAction = Action::Id(0);

} // namespace

DefaultCallActionProvider::DefaultCallActionProvider(QObject *parent)
    : Kelvo::Actions::Source(parent)
    , m_AcceptedActions{Action::Call, Action::VideoCall, Action::JaskCall}
{
    for (int index = CallChoice; index < NoChoice; ++index)
        addAction(index, new QAction(this));
}

QList<Kelvo::Actions::ActionData> DefaultCallActionProvider::getActions() const
{
    QList<Kelvo::Actions::ActionData> actions;
    for (Action::Id id : m_AcceptedActions)
        actions.append(Kelvo::Actions::ActionData(id));
    return actions;
}

int DefaultCallActionProvider::getSourceType() const
{
    return 11;
}

// The action already held under the index is deleted first, so the new one must be a different
// object. For a free index take() gives null, and deleting null does nothing.
QAction *DefaultCallActionProvider::addAction(int index, QAction *action)
{
    delete m_Actions.take(index);
    action->setCheckable(true);
    action->setChecked(false);
    m_Actions.insert(index, action);
    action->setText(textOf(index));
    CONNECT(action, &QAction::triggered, this, &DefaultCallActionProvider::actionTriggered);
    return action;
}

void DefaultCallActionProvider::initialize(Factory *factory)
{
    CHECK_RETURN(factory);
    m_Session = factory->getSession();
    Kelvo::Actions::Provider *previous = m_ActionsProvider;
    m_ActionsProvider = factory->createActionsProvider(this, true, nullptr);
    // Deleted only once the member points to the successor; on the first call it is null.
    delete previous;
    m_ActionsProvider->setAcceptedActions(m_AcceptedActions, true);
    m_ActionsProvider->setActionSource(this);

    const QList<Action::Id> available = linkAvailableChoices();
    LOG_INFO << "Acceptable actions count: " << available.size();
    const Kelvo::Setting::Settings settings(SettingKey::UserType,
                                            Kelvo::Utils::SettingsValueBool::userDataOf(m_Session));
    const auto stored = Action::Id(settings.value(SettingKey::DefaultCallAction, 4).toInt());
    // A stored choice that is no longer offered gives way to the first one that is: with VideoCall
    // stored and only Call and JaskCall available, Call is selected.
    m_SelectedAction = available.contains(stored) ? stored : available.value(0, KNoAction);
    LOG_INFO << "Selecting default action to be: " << int(m_SelectedAction);
    emit defaultCallActionChanged(m_SelectedAction);
}

QMenu *DefaultCallActionProvider::getMenu()
{
    // The pointer clears itself when the menu's owner deletes it, so the next call builds a new
    // menu from the same actions, which belong to this provider and not to the menu.
    if (m_Menu)
        return m_Menu;
    m_Menu = new QMenu();
    m_Menu->setTitle(tr("Dialing Service"));
    for (QAction *action : qAsConst(m_Actions))
        m_Menu->addAction(action);
    if (m_Actions.size() >= 2) {
        // Has to come after m_Menu is set, because without a menu setSelectedAction() leaves
        // everything unchecked.
        setSelectedAction();
        return m_Menu;
    }
    delete m_Menu;
    return nullptr;
}

Action::Id DefaultCallActionProvider::getSelectedAction() const
{
    return m_SelectedAction;
}

bool DefaultCallActionProvider::isSelectedActionEnabled() const
{
    const QAction *action = m_Actions.value(indexOf(m_SelectedAction), nullptr);
    return action && action->isEnabled();
}

void DefaultCallActionProvider::retranslate()
{
    if (!m_Menu)
        return;
    m_Menu->setTitle(tr("Dialing Service"));
    for (auto it = m_Actions.cbegin(); it != m_Actions.cend(); ++it)
        it.value()->setText(textOf(it.key()));
}

void DefaultCallActionProvider::actionTriggered()
{
    const auto *action = qobject_cast<QAction *>(sender());
    CHECK_RETURN(action);
    const int index = indexOfAction(action);
    if (index != NoChoice && actionIdOf(index) != m_SelectedAction) {
        m_SelectedAction = actionIdOf(index);
        emit defaultCallActionChanged(m_SelectedAction);
    }
    // Runs even when the choice is unchanged: a click on the checked action has just unchecked it,
    // and this puts the mark back.
    setSelectedAction();
}

void DefaultCallActionProvider::setSelectedAction()
{
    // setChecked() does not emit triggered(), so moving the mark does not lead back into
    // actionTriggered().
    for (QAction *action : qAsConst(m_Actions))
        action->setChecked(false);
    QAction *selected = m_Actions.value(indexOf(m_SelectedAction), nullptr);
    if (!m_Menu || m_SelectedAction == KNoAction || !selected)
        return;
    selected->setChecked(true);
    storeSelection();
}

int DefaultCallActionProvider::indexOf(Action::Id id)
{
    switch (id) {
    case Action::Call:
        return CallChoice;
    case Action::JaskCall:
        return JaskCallChoice;
    case Action::VideoCall:
        return VideoCallChoice;
    default:
        return NoChoice;
    }
}

Action::Id DefaultCallActionProvider::actionIdOf(int index)
{
    switch (index) {
    case CallChoice:
        return Action::Call;
    case JaskCallChoice:
        return Action::JaskCall;
    case VideoCallChoice:
        return Action::VideoCall;
    default:
        return KNoAction;
    }
}

QString DefaultCallActionProvider::textOf(int index)
{
    switch (index) {
    case CallChoice:
        return tr("Call");
    case JaskCallChoice:
        return tr("Call from Phone");
    case VideoCallChoice:
        return tr("Video Call");
    default:
        return QString();
    }
}

// The choices the core library offers are linked to its actions; the others
// are dropped. Answers the offered ids in the order of availability.
QList<Action::Id> DefaultCallActionProvider::linkAvailableChoices()
{
    QList<Action::Id> available;
    for (Action::Id id : KAvailabilityOrder) {
        const int index = indexOf(id);
        QAction *choice = m_Actions.value(index, nullptr);
        if (!m_ActionsProvider->getActionById(id)) {
            removeChoice(index);
            continue;
        }
        if (!choice)
            continue;
        m_ActionsProvider->linkQAction(choice, id);
        available.append(id);
    }
    return available;
}

void DefaultCallActionProvider::removeChoice(int index)
{
    // Leaves the map at once, while the object lives on until the event loop runs.
    if (QAction *choice = m_Actions.take(index))
        choice->deleteLater();
}

int DefaultCallActionProvider::indexOfAction(const QAction *action) const
{
    for (auto it = m_Actions.cbegin(); it != m_Actions.cend(); ++it) {
        if (it.value() == action)
            return it.key();
    }
    return NoChoice;
}

void DefaultCallActionProvider::storeSelection() const
{
    Kelvo::Setting::Settings settings(SettingKey::UserType,
                                      Kelvo::Utils::SettingsValueBool::userDataOf(m_Session));
    // The action id is stored, not the menu index, because initialize() compares the value with
    // the ids on offer.
    settings.setValue(SettingKey::DefaultCallAction, int(m_SelectedAction));
}

} // namespace Providers
