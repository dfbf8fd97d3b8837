#include "kelvo/controllers/xmpp_chat_controller.h"

#include "kelvo/models/chat_rooms_filter.h"

namespace Kelvo {
namespace Controllers {

XmppChatController::XmppChatController(QObject *parent)
    : QObject(parent)
    , m_ChatRoomsFilter(new Models::ChatRoomsFilter(this))
{ }

} // namespace Controllers
} // namespace Kelvo
