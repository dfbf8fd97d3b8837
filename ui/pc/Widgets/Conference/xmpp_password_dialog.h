#pragma once

#include "Widgets/popup_window.h"

#include <kelvo/controllers/chat_types.h>

#include <memory>

namespace Ui {
class ChatroomPassword;
}

namespace Widgets {
namespace Conference {

// Asks for the password of a chat room the server would not let the user
// into. Whatever way it closes, the requester hears once: the password
// (passwordEntered) or a cancellation (passwordEnterCanceled).
class XmppPasswordDialog : public PopupWindow
{
    Q_OBJECT

public:
    XmppPasswordDialog(const QString &roomJid,
                       Kelvo::Controllers::ChatError::ChatRoomJoinError reason, bool alwaysOnTop);
    ~XmppPasswordDialog() override;

signals:
    void passwordEntered(QString roomJid, QString password);
    void passwordEnterCanceled(QString roomJid);

protected:
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

protected slots:
    void okClicked();
    void cancelClicked();
    void passwordEdited(const QString &pw);

private:
    void setErrorText();
    QString windowTitleFor() const;

    std::unique_ptr<Ui::ChatroomPassword> m_ui;
    const QString m_RoomJid;
    const Kelvo::Controllers::ChatError::ChatRoomJoinError m_Reason;
    // The user answered with "OK" or "Cancel".
    bool m_Answered = false;
};

} // namespace Conference
} // namespace Widgets
