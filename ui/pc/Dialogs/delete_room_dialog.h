#pragma once

#include "Widgets/window.h"

#include <QtCore/QPointer>

#include <memory>

namespace Ui {
class ConfirmRoomDeletion;
}

namespace Kelvo {
namespace Sessions {
class SessionManagerBase;
}
} // namespace Kelvo

namespace Dialogs {

// "Delete Room?": confirms the deletion of a chat room and whether to keep
// asking (user setting 32). It only reports the confirmation (accepted).
class DeleteRoomDialog : public Widgets::Window
{
    Q_OBJECT

public:
    DeleteRoomDialog(const QString &roomJid, const QString &roomName,
                     Kelvo::Sessions::SessionManagerBase *session, QWidget *parent = nullptr);
    ~DeleteRoomDialog() override;

signals:
    void accepted(QString roomJid);

protected:
    void changeEvent(QEvent *event) override;

protected slots:
    // Stores whether to keep asking; runs for both buttons, before closing.
    void checkAlwaysAskStatus();
    void cbAccepted(bool dummy);

private:
    void setQuestion();

    std::unique_ptr<Ui::ConfirmRoomDeletion> m_Ui;
    const QString m_RoomJid;
    const QString m_RoomName;
    QPointer<Kelvo::Sessions::SessionManagerBase> m_Session;
};

} // namespace Dialogs
