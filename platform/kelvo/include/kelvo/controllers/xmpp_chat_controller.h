#pragma once

#include "kelvo/kelvo_export.h"

#include <QtCore/QObject>

namespace Kelvo {
namespace Models {
class ChatRoomsFilter;
}

namespace Controllers {

// Chat over the chat and presence connection: the user's chat rooms.
class KELVO_EXPORT XmppChatController : public QObject
{
    Q_OBJECT
public:
    explicit XmppChatController(QObject *parent = nullptr);

    Models::ChatRoomsFilter *getChatRoomsFilter() const { return m_ChatRoomsFilter; }

private:
    Models::ChatRoomsFilter *m_ChatRoomsFilter;
};

} // namespace Controllers
} // namespace Kelvo
