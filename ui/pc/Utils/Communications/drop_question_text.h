#pragma once

#include <QtCore/QCoreApplication>
#include <QtCore/QString>

namespace Utils {

// The title and question of the dialog that asks what a single dragged
// contact or call is to do with the communication it was dropped on.
class DropQuestionText
{
    Q_DECLARE_TR_FUNCTIONS(Utils::DropQuestionText)

public:
    struct Case
    {
        bool transfer = false;
        bool conference = false;
        // Neither the target nor the dragged session has an active call.
        bool chatOnly = false;
        bool groupTarget = false;
        // A contact dropped on a one-to-one call with chat: call or chat.
        bool callOrChat = false;
    };

    DropQuestionText(const Case &dropCase, const QString &draggedTitle, const QString &targetTitle);

    QString title() const { return m_Title; }
    QString text() const { return m_Text; }

private:
    QString m_Title;
    QString m_Text;
};

} // namespace Utils
