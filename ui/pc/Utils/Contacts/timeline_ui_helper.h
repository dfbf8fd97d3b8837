#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>

namespace Dialogs {
class MessageWindow;
}

namespace Utils {

// Shows the error messages of history actions on voice-mail messages. One
// message of each kind at a time: a second failure while the first message
// is open brings that message to the front.
class TimelineUiHelper : public QObject
{
    Q_OBJECT

public:
    explicit TimelineUiHelper(QObject *parent);

    void showDeleteError(bool alwaysOnTop);
    void showSelectedStateError(bool alwaysOnTop);

private:
    static void showError(QPointer<Dialogs::MessageWindow> &window, const QString &title,
                          const QString &text, bool alwaysOnTop);

    QPointer<Dialogs::MessageWindow> m_DeleteErrorWindow;
    QPointer<Dialogs::MessageWindow> m_SelectedStateErrorWindow;
};

} // namespace Utils
