#pragma once

#include <QtCore/QString>
#include <QtWidgets/QDialogButtonBox>

#include <functional>

class QObject;
class QWidget;

namespace Utils {

// The message boxes of the program, as the objects below the application ask
// for them; the application makes the one implementation.
class Prompts
{
public:
    enum class Kind { Information, Question, Warning, Critical };

    struct Message
    {
        Kind kind = Kind::Information;
        QString title;
        QString text;
        QDialogButtonBox::StandardButtons buttons = QDialogButtonBox::Ok;
        bool alwaysOnTop = false;
        // How long an information message waits before it shows.
        int delayMs = 0;
    };

    virtual ~Prompts() = default;

    // A non-modal message, made but not shown yet: the caller shows it, and
    // may show it again while it exists. onAccepted runs, while context
    // lives, each time the user accepts it. It deletes itself when closed.
    virtual QWidget *notice(const Message &message, QObject *context,
                            std::function<void()> onAccepted)
        = 0;
    // A non-modal message, shown from the event loop (an information message
    // after its delay); otherwise as notice. The caller may close it while it
    // exists.
    virtual QWidget *show(const Message &message, QObject *context,
                          std::function<void()> onAccepted)
        = 0;
    // A modal message, shown at once; whether the user accepted it.
    virtual bool ask(const Message &message) = 0;
};

} // namespace Utils
