/*
 * Asks for a room password and turns whatever ends the dialog into one signal carrying the room's
 * JID. The constructor fills the form and picks the label text from the join error, and typing
 * switches the OK button through passwordEdited. okClicked and cancelClicked set m_Answered, emit
 * their signal and close; closeEvent reads that flag to tell an answered close from one made
 * without an answer.
 */
#include "xmpp_password_dialog.h"

#include "Utils/Core/checked_connect.h"
#include "ui_xmpp_password_dialog.h"

#include <kelvo/services/xmpp/xmpp_jid_validator.h>

#include <QXmppUtils.h>

#include <QtCore/QEvent>
#include <QtGui/QCloseEvent>

namespace Widgets {
namespace Conference {

using Kelvo::Controllers::ChatError::ChatRoomJoinError;

namespace {
constexpr int s_GroupChatRoomType = 1;
}

XmppPasswordDialog::XmppPasswordDialog(const QString &roomJid, ChatRoomJoinError reason,
                                       bool alwaysOnTop)
    : PopupWindow(alwaysOnTop, true, nullptr)
    , m_ui(std::make_unique<Ui::ChatroomPassword>())
    , m_RoomJid(roomJid)
    , m_Reason(reason)
{
    setAttribute(Qt::WA_DeleteOnClose);
    auto *content = new QWidget(this);
    m_ui->setupUi(content);
    setErrorText();
    // The edit starts empty and textEdited has not fired yet, so the button is disabled by hand;
    // passwordEdited takes over from the first keystroke.
    m_ui->okButton->setEnabled(false);
    m_ui->passwordEdit->setFocus();
    CONNECT(m_ui->okButton, &QPushButton::clicked, this, &XmppPasswordDialog::okClicked);
    CONNECT(m_ui->cancelButton, &QPushButton::clicked, this, &XmppPasswordDialog::cancelClicked);
    CONNECT(m_ui->passwordEdit, &QLineEdit::textEdited, this, &XmppPasswordDialog::passwordEdited);
    CONNECT(m_ui->passwordEdit, &QLineEdit::returnPressed, this, &XmppPasswordDialog::okClicked);
    setTitle(windowTitleFor());
    setContent(content, 0);
    setMinimumWidth(250);
    adjustSize();
}

XmppPasswordDialog::~XmppPasswordDialog() = default;

QString XmppPasswordDialog::windowTitleFor() const
{
    // The type is looked up by the part of the JID before the @. A room of type 1 gets the general
    // title, another room is titled with its full JID.
    return Kelvo::Services::Xmpp::XmppJidValidator::getRoomType(QXmppUtils::jidToUser(m_RoomJid))
            == s_GroupChatRoomType
        ? tr("Group Chat")
        : m_RoomJid;
}

void XmppPasswordDialog::setErrorText()
{
    switch (m_Reason) {
    case Kelvo::Controllers::ChatError::PasswordRequired:
        m_ui->errorLabel->setText(tr("A password is required to enter this room", "ERROR"));
        break;
    case Kelvo::Controllers::ChatError::WrongPassword:
        m_ui->errorLabel->setText(tr("Incorrect password", "ERROR"));
        break;
    default:
        m_ui->errorLabel->clear();
        break;
    }
}

// The password goes exactly as typed.
void XmppPasswordDialog::okClicked()
{
    // Return in the edit leads here even while the OK button is disabled, so emptiness is tested
    // again.
    const QString password = m_ui->passwordEdit->text();
    if (password.isEmpty())
        return;
    // Set before close(), whose closeEvent would otherwise report a cancellation after the
    // password.
    m_Answered = true;
    emit passwordEntered(m_RoomJid, password);
    close();
}

void XmppPasswordDialog::cancelClicked()
{
    m_Answered = true;
    emit passwordEnterCanceled(m_RoomJid);
    close();
}

void XmppPasswordDialog::passwordEdited(const QString &pw)
{
    m_ui->okButton->setEnabled(!pw.isEmpty());
}

// A close by the title bar (or any other way) is a cancellation too, so no
// join is left waiting for a password.
void XmppPasswordDialog::closeEvent(QCloseEvent *event)
{
    // The base class decides first: if its canClose refuses, the event is ignored, the dialog
    // stays open and no cancellation may go out yet.
    PopupWindow::closeEvent(event);
    if (!event->isAccepted() || m_Answered)
        return;
    m_Answered = true;
    emit passwordEnterCanceled(m_RoomJid);
}

void XmppPasswordDialog::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        setErrorText();
        return;
    }
    PopupWindow::changeEvent(event);
}

} // namespace Conference
} // namespace Widgets
