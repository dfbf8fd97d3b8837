/*
 * Keeps the session rows of a communications window's menu in step with the session. Four session
 * signals and the constructor lead to onCheckActions(), which walks the layout, finds each row in
 * the store and asks the provider for the core action of the same id. The row then gets its text,
 * its binding and its votes for visible and enabled. Store and provider are held as QPointer, so a
 * check that runs after either has gone finds null.
 */
#include "comms_actions_handler.h"

#include "Utils/Core/checked_connect.h"
#include "Utils/Menu/aggregation_enabler.h"
#include "Utils/Menu/core_action_binding.h"
#include "Utils/Menu/layout_item.h"
#include "Utils/Menu/menu_action_store.h"
#include "Utils/Menu/menu_item.h"
#include "Utils/MenuBar/item_type.h"

#include <kelvo/actions/action.h>
#include <kelvo/actions/provider.h>
#include <kelvo/controllers/communication_session.h>
#include <quor/apache_logger.h>

namespace Utils {

using Kelvo::Actions::Action;
using Kelvo::Controllers::CommunicationSession;

CommsActionsHandler::CommsActionsHandler(MenuActionStore *store, const MenuBarLayout &layout,
                                         CommunicationSession *session,
                                         Kelvo::Actions::Provider *provider, QObject *parent)
    : QObject(parent)
    , m_Store(store)
    , m_Layout(layout)
    , m_ActionsProvider(provider)
{
    LOG_TRACE << "CommsActionsHandler " << this;
    CONNECT(session, &CommunicationSession::sessionStateChanged, this,
            &CommsActionsHandler::onCheckActions);
    CONNECT(session, &CommunicationSession::videoStateChanged, this,
            &CommsActionsHandler::onCheckActions);
    CONNECT(session, &CommunicationSession::callTypeChanged, this,
            &CommsActionsHandler::onCheckActions);
    CONNECT(session, &CommunicationSession::chatActiveChanged, this,
            &CommsActionsHandler::onCheckActions);
    // The signals report changes only, so without this first check the rows would wait for the
    // session's next change to get their text and binding.
    onCheckActions();
}

CommsActionsHandler::~CommsActionsHandler()
{
    LOG_TRACE << "~CommsActionsHandler " << this;
}

// Texts follow the session's state ("Add Ca&ll" or "End C&all"), so they are
// set again at every check; a row whose action the session does not offer
// is hidden.
void CommsActionsHandler::onCheckActions()
{
    for (const Menu::LayoutItem &item : m_Layout.getFlatItems(true)) {
        // The id is read as an Action::Id below, which fits no other item type, so an item of
        // another type is logged and passed over.
        if (item.getType() != MenuBar::ItemType::EKelvoAction) {
            LOG_ERROR << "invalid type: " << static_cast<int>(item.getType());
            LOG_ERROR << "false"
                      << " failed";
            continue;
        }
        const auto id = static_cast<Action::Id>(item.getId());
        Menu::MenuItem *row = m_Store ? m_Store->getKelvoActionMenuItem(id) : nullptr;
        Action *action = nullptr;
        // Without the provider nothing is known about the action, so the row keeps the text and
        // votes of the last check.
        if (row && !m_ActionsProvider) {
            LOG_ERROR << "m_ActionsProvider"
                      << " "
                      << "failed. break with failed assertion";
        } else if (row) {
            row->setText(m_Store->getText(id, MenuBar::Context::EInvalid));
            action = m_ActionsProvider->getActionById(id);
            if (action)
                Menu::bindCoreAction(row, action);
            // Both votes are cast in this handler's name, so that each check speaks as the same
            // sender as the one before.
            row->getAggregator()->setVisibleBySender(action != nullptr, this);
            row->getAggregator()->setEnabledBySender(action != nullptr, this);
        }
        LOG_TRACE << "Kelvo action: " << Action::enumToString(id)
                  << " has action in store: " << (row != nullptr)
                  << " is connected: " << (action != nullptr)
                  << " is visible: " << (row && row->isVisible())
                  << " is enabled: " << (row && row->isEnabled());
    }
}

} // namespace Utils
