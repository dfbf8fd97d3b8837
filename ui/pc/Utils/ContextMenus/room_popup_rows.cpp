/*
 * Builds a menu action that starts a new chat with an empty contact list, and keeps its enabled
 * state in step with the chat connection. createAddRoomAction uses two configuration items to
 * decide whether there is an action at all, takes the first enabled state from canAddRoom and asks
 * again on each XMPP state change. Session, controller and configuration are held weakly and
 * tested before use; the provider is a plain pointer and must stay valid as long as canAddRoom can
 * be called.
 */
#include "room_popup_rows.h"

#include "Utils/Core/checked_connect.h"

#include <kelvo/actions/action.h>
#include <kelvo/actions/provider.h>
#include <kelvo/configuration/config.h>
#include <kelvo/configuration/config_item.h>
#include <kelvo/controllers/comms_session_controller.h>
#include <kelvo/sessions/session_manager_base.h>
#include <kelvo/sessions/sub_session.h>

#include <QtWidgets/QAction>

namespace Utils {

using Kelvo::Configuration::ConfigItem;
using Kelvo::Sessions::SubSession;

RoomPopupRows::RoomPopupRows(Kelvo::Sessions::SessionManagerBase *session,
                             Kelvo::Actions::Provider *actionsProvider,
                             Kelvo::Controllers::CommsSessionController *commsController,
                             const Kelvo::Configuration::Config *configuration)
    : m_Session(session)
    , m_ActionsProvider(actionsProvider)
    , m_CommsController(commsController)
    , m_Configuration(configuration)
{ }

bool RoomPopupRows::configured(int item) const
{
    // A missing or destroyed configuration reads as every item off, so no row is offered and
    // canAddRoom gives false.
    return m_Configuration && m_Configuration->value(item).toBool();
}

bool RoomPopupRows::canAddRoom() const
{
    const SubSession *xmpp = m_Session ? m_Session->getSubSession(SubSession::XMPP) : nullptr;
    if (!configured(ConfigItem::Chat) || !xmpp || xmpp->getState() != SubSession::Connected)
        return false;
    const Kelvo::Actions::Action *chat = m_ActionsProvider
        ? m_ActionsProvider->getActionById(Kelvo::Actions::Action::Chat)
        : nullptr;
    return !chat || chat->isEnabled();
}

QAction *RoomPopupRows::createAddRoomAction(QObject *parent, const QObject *owner) const
{
    if (!configured(ConfigItem::ProjectRooms) || !configured(ConfigItem::ProjectRoomCreation))
        return nullptr;
    auto *action = new QAction(tr("Add Room"), parent);
    action->setEnabled(canAddRoom());
    if (const SubSession *xmpp = m_Session ? m_Session->getSubSession(SubSession::XMPP) : nullptr) {
        // rows is a plain pointer, so alive must be tested before it is used. That test covers
        // rows only if owner does not outlive this object.
        QPointer<const QObject> alive(owner);
        const RoomPopupRows *rows = this;
        CONNECT(xmpp, &SubSession::stateChanged, action,
                [alive, rows, action] { action->setEnabled(alive && rows->canAddRoom()); });
    }
    // The controller is both receiver and captured pointer, so Qt drops the connection when it is
    // destroyed and the lambda cannot run on a dead one.
    if (Kelvo::Controllers::CommsSessionController *comms = m_CommsController)
        CONNECT(action, &QAction::triggered, comms,
                [comms] { comms->createChat(QList<Kelvo::Contacts::IContact *>(), true); });
    return action;
}

} // namespace Utils
