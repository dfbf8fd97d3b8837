#include "kelvo/contacts/blf_controller.h"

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

} // namespace Contacts
} // namespace Kelvo
