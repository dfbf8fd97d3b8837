/*
 * Declares the prompts implementation without pulling the message window's own header into the
 * code that uses it.
 */
#pragma once

#include "Utils/Services/prompts.h"

namespace Dialogs {

class MessageWindow;

// The program's message boxes as message windows.
class MessageWindowPrompts : public Utils::Prompts
{
public:
    // Returns the window still hidden; showing it is up to the caller.
    QWidget *notice(const Message &message, QObject *context,
                    std::function<void()> onAccepted) override;
    QWidget *show(const Message &message, QObject *context,
                  std::function<void()> onAccepted) override;
    bool ask(const Message &message) override;

private:
    static MessageWindow *shown(const Message &message);
};

} // namespace Dialogs
