/*
 * Chooses the dialog's wording once, in the constructor, where the first matching case wins:
 * transfer alone, transfer or conference, call or chat, and last the chat room or conference
 * questions.
 */
#include "drop_question_text.h"

namespace Utils {

DropQuestionText::DropQuestionText(const Case &dropCase, const QString &draggedTitle,
                                   const QString &targetTitle)
{
    if (dropCase.transfer && !dropCase.conference) {
        m_Title = tr("Transfer");
        // Passing both titles in one arg() call keeps a "%2" inside draggedTitle from being
        // replaced.
        m_Text = tr("Do you want to transfer %1 to %2?").arg(draggedTitle, targetTitle);
        return;
    }
    if (dropCase.transfer) {
        m_Title = tr("Transfer or Conference");
        m_Text = tr("Do you want to transfer %1 to %2 or start a conference?")
                     .arg(draggedTitle, targetTitle);
        return;
    }
    if (dropCase.callOrChat) {
        m_Title = tr("Conference");
        m_Text = tr("Add %1 to call or chat?").arg(draggedTitle);
        return;
    }
    // With chatOnly, groupTarget and the title "Ann" this asks "Add Ann to chat room?".
    m_Title = dropCase.chatOnly ? tr("Chat room") : tr("Conference");
    if (dropCase.groupTarget)
        m_Text
            = tr("Add %1 to %2?")
                  .arg(draggedTitle, dropCase.chatOnly ? tr("chat room") : tr("conference call"));
    else
        m_Text = tr("Do you want to %1?")
                     .arg(dropCase.chatOnly ? tr("create a chat room")
                                            : tr("start a conference call"));
}

} // namespace Utils
