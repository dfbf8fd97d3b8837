/*
 * Asks whether to delete a room and reports a yes through a signal, without deleting anything
 * itself. Either button first stores the checkbox as a user setting and then closes the window;
 * only the yes button goes on to emit the room's id.
 */
#include "delete_room_dialog.h"

#include "Utils/Core/checked_connect.h"
#include "ui_delete_room_dialog.h"

#include <kelvo/sessions/session_manager_base.h>
#include <kelvo/setting/settings.h>
#include <kelvo/utils/settings_value_bool.h>

#include <QtCore/QEvent>

namespace Dialogs {

DeleteRoomDialog::DeleteRoomDialog(const QString &roomJid, const QString &roomName,
                                   Kelvo::Sessions::SessionManagerBase *session, QWidget *parent)
    : Widgets::Window(parent, false, true)
    , m_Ui(std::make_unique<Ui::ConfirmRoomDeletion>())
    , m_RoomJid(roomJid)
    , m_RoomName(roomName)
    , m_Session(session)
{
    m_Ui->setupUi(this);
    setCanMaximize(false);
    setResizable(false);
    setQuestion();
    // Qt calls directly connected slots in the order they were connected, so for "yes" the setting
    // is stored, the window closes and then the deletion is reported. Closing the window without a
    // button stores and reports nothing.
    CONNECT(m_Ui->yesButton, &QPushButton::clicked, this, &DeleteRoomDialog::checkAlwaysAskStatus);
    CONNECT(m_Ui->noButton, &QPushButton::clicked, this, &DeleteRoomDialog::checkAlwaysAskStatus);
    CONNECT(m_Ui->yesButton, &QPushButton::clicked, this, &QWidget::close);
    CONNECT(m_Ui->noButton, &QPushButton::clicked, this, &QWidget::close);
    CONNECT(m_Ui->yesButton, &QPushButton::clicked, this, &DeleteRoomDialog::cbAccepted);
}

DeleteRoomDialog::~DeleteRoomDialog() = default;

// The room's name is the owner's text: shown as it is, never as markup.
void DeleteRoomDialog::setQuestion()
{
    setTitle(tr("Delete Room?"));
    m_Ui->label->setTextFormat(Qt::PlainText);
    m_Ui->label->setText(tr("Are you sure you want to delete %1?").arg(m_RoomName));
}

void DeleteRoomDialog::checkAlwaysAskStatus()
{
    // The setting belongs to the user of this session. m_Session is a QPointer and turns null if
    // the session is destroyed while the dialog is open.
    Kelvo::Setting::Settings settings(Kelvo::Setting::SettingKey::UserType,
                                      Kelvo::Utils::SettingsValueBool::userDataOf(m_Session));
    settings.setValue(Kelvo::Setting::SettingKey::ConfirmRoomDeletion,
                      m_Ui->alwaysAskCheckBox->isChecked());
}

void DeleteRoomDialog::cbAccepted(bool)
{
    emit accepted(m_RoomJid);
}

void DeleteRoomDialog::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        // setQuestion has to come after retranslateUi, which may put the form's own text in place
        // of the question with the room's name.
        m_Ui->retranslateUi(this);
        setQuestion();
    }
    QWidget::changeEvent(event);
}

} // namespace Dialogs
