/*
 * Turns a Message into a MessageWindow of the matching kind. Messages that do not block are built
 * by notice or show and report back through a callback tied to a context object, while ask blocks
 * and returns a yes-or-no result. In each case the window deletes itself when closed.
 */
#include "message_window_prompts.h"

#include "message_window.h"

#include "Utils/Core/checked_connect.h"

#include <QtWidgets/QStyle>

namespace Dialogs {

namespace {

int pixmapOf(Utils::Prompts::Kind kind)
{
    switch (kind) {
    case Utils::Prompts::Kind::Question:
        return QStyle::SP_MessageBoxQuestion;
    case Utils::Prompts::Kind::Warning:
        return QStyle::SP_MessageBoxWarning;
    case Utils::Prompts::Kind::Critical:
        return QStyle::SP_MessageBoxCritical;
    case Utils::Prompts::Kind::Information:
        break;
    }
    // Information shares this return with any value outside the enumeration, so a valid pixmap
    // always results.
    return QStyle::SP_MessageBoxInformation;
}

// An empty callback is not connected, because calling an empty std::function throws. The context
// is the receiver, so the connection ends when that object is destroyed and the callback cannot
// run after it.
void whenAccepted(MessageWindow *window, QObject *context, std::function<void()> onAccepted)
{
    if (onAccepted)
        CONNECT(window, &MessageWindow::messageAccepted, context,
                [onAccepted](bool) { onAccepted(); });
}

} // namespace

// The window is returned hidden and the caller has to show it. As it deletes itself only when
// closed, one that is never shown stays alive until somebody closes or deletes it.
QWidget *MessageWindowPrompts::notice(const Message &message, QObject *context,
                                      std::function<void()> onAccepted)
{
    auto *window
        = new MessageWindow(nullptr, message.title, message.text, false, pixmapOf(message.kind),
                            message.buttons, message.alwaysOnTop, false, false, true);
    whenAccepted(window, context, std::move(onAccepted));
    return window;
}

QWidget *MessageWindowPrompts::show(const Message &message, QObject *context,
                                    std::function<void()> onAccepted)
{
    MessageWindow *window = shown(message);
    whenAccepted(window, context, std::move(onAccepted));
    return window;
}

// Only the information kind uses delayMs; the other kinds are shown at once.
MessageWindow *MessageWindowPrompts::shown(const Message &message)
{
    switch (message.kind) {
    case Kind::Critical:
        return MessageWindow::asynch_critical(message.title, message.text, message.alwaysOnTop,
                                              message.buttons);
    case Kind::Warning:
        return MessageWindow::asynch_warning(message.title, message.text, message.alwaysOnTop,
                                             message.buttons);
    case Kind::Question:
        return MessageWindow::asynch_question(message.title, message.text, message.alwaysOnTop,
                                              message.buttons);
    case Kind::Information:
        break;
    }
    return MessageWindow::asynch_information(message.title, message.text, message.alwaysOnTop,
                                             message.delayMs, message.buttons);
}

// Blocks until the message is answered. A rejecting button and a close without a button both give
// false, and delayMs plays no part.
bool MessageWindowPrompts::ask(const Message &message)
{
    int result = 0;
    switch (message.kind) {
    case Kind::Critical:
        result = MessageWindow::critical(message.title, message.text, message.alwaysOnTop,
                                         message.buttons);
        break;
    case Kind::Warning:
        result = MessageWindow::warning(message.title, message.text, message.alwaysOnTop,
                                        message.buttons);
        break;
    case Kind::Question:
        result = MessageWindow::question(message.title, message.text, false, message.alwaysOnTop,
                                         message.buttons);
        break;
    case Kind::Information:
        result = MessageWindow::information(message.title, message.text, message.alwaysOnTop,
                                            message.buttons);
        break;
    }
    return result == QDialog::Accepted;
}

} // namespace Dialogs
