#include "kelvo/controllers/executive_handler.h"

namespace Kelvo {
namespace Controllers {

ExecutiveHandler::ExecutiveHandler(QObject *parent)
    : QObject(parent)
{ }

void ExecutiveHandler::setPersonalAssistantStatus(bool enabled)
{
    m_PersonalAssistant = enabled;
    emit personalAssistantStatusReceived();
}

} // namespace Controllers
} // namespace Kelvo
