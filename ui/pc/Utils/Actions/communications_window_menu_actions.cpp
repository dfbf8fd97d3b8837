#include "communications_window_menu_actions.h"

namespace Utils {
namespace Actions {

CommunicationsWindowMenuActions::CommunicationsWindowMenuActions(QObject *parent)
    : QObject(parent)
{ }

QAction *CommunicationsWindowMenuActions::getAction(ActionType type) const
{
    return m_Actions.value(type, nullptr);
}

} // namespace Actions
} // namespace Utils
