/*
 * Opens the two history error messages, both through the shared showError but each with its own
 * window pointer, so a message of one kind does not hold back the other. The pointers are
 * QPointers and turn null when their window is destroyed, which lets the next failure open a new
 * one.
 */
#include "timeline_ui_helper.h"

#include "Dialogs/message_window.h"

namespace Utils {

namespace {
constexpr int ShowDelayMs = 1000;
}

TimelineUiHelper::TimelineUiHelper(QObject *parent)
    : QObject(parent)
{ }

void TimelineUiHelper::showDeleteError(bool alwaysOnTop)
{
    // Both titles read the same; the second argument of tr() keeps them apart as translation
    // entries, so a change to it loses the existing translation.
    showError(
        m_DeleteErrorWindow,
        tr("Action failed",
           "ERROR TITLE for Unable to delete selected message(s). Please try again later or "
           "contact your administrator."),
        tr("Unable to delete selected message(s). Please try again later or contact your "
           "administrator.",
           "ERROR DESCRIPTION Unable to delete selected message(s). Please try again later or "
           "contact your administrator."),
        alwaysOnTop);
}

void TimelineUiHelper::showSelectedStateError(bool alwaysOnTop)
{
    showError(m_SelectedStateErrorWindow,
              tr("Action failed",
                 "ERROR TITLE for Unable to set selected state for message(s). Please try again "
                 "later or contact your administrator."),
              tr("Unable to set selected state for message(s). Please try again later or contact "
                 "your administrator.",
                 "ERROR DESCRIPTION Unable to set selected state for message(s). Please try again "
                 "later or contact your administrator."),
              alwaysOnTop);
}

// An open message of the kind is raised (when shown already) instead of
// opening a second one.
void TimelineUiHelper::showError(QPointer<Dialogs::MessageWindow> &window, const QString &title,
                                 const QString &text, bool alwaysOnTop)
{
    if (window) {
        // A window that exists but is not visible, as during its show delay, is left alone: no
        // second one is made.
        if (window->isVisible())
            window->showAndActivate();
        return;
    }
    window = Dialogs::MessageWindow::asynch_information(title, text, alwaysOnTop, ShowDelayMs,
                                                        QDialogButtonBox::Ok, false);
}

} // namespace Utils
