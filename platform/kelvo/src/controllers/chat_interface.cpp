#include "kelvo/controllers/chat_interface.h"

namespace Kelvo {
namespace Controllers {

ChatInterface::ChatInterface(const Info &info, QObject *parent)
    : QObject(parent)
    , m_Info(info)
    , m_OwnAffiliation(info.ownAffiliation)
{ }

void ChatInterface::setOwnAffiliation(int affiliation)
{
    if (m_OwnAffiliation == affiliation)
        return;
    m_OwnAffiliation = affiliation;
    emit ownAffiliationChanged();
}

} // namespace Controllers
} // namespace Kelvo
