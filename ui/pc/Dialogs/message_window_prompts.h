#pragma once

#include "Utils/Services/prompts.h"

namespace Dialogs {

// The program's message boxes as message windows.
class MessageWindowPrompts : public Utils::Prompts
{
public:
    QWidget *notice(const Message &message, QObject *context,
                    std::function<void()> onAccepted) override;
    bool ask(const Message &message) override;
};

} // namespace Dialogs
