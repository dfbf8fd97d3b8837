/*
 * Shows a room's configuration form as a dialog and writes the user's choices back into its own
 * copy of that form. Create mode starts from defaults and hides the member list; edit mode first
 * reads the form into the controls. Each edit of the name runs through one check that cleans the
 * text and decides which confirm buttons are enabled, and the session state also counts for
 * creating. Confirming fills the form, marks it as a submission and emits it before the window
 * closes; closing without confirming emits a cancellation.
 */
#include "configure_room.h"

#include "Dialogs/message_window.h"
#include "Models/Chat/room_members_model.h"
#include "Utils/Core/checked_connect.h"
#include "ui_configure_room.h"

#include <QtCore/QEvent>
#include <QtGui/QCloseEvent>
#include <QtGui/QRegExpValidator>

namespace Dialogs {

namespace {

// Keys of the fields in an XMPP multi-user chat configuration form. They are only matched against
// the fields the form already has: a field the form lacks is never added.
const char s_PublicRoom[] = "muc#roomconfig_publicroom";
const char s_PersistentRoom[] = "muc#roomconfig_persistentroom";
const char s_PasswordProtected[] = "muc#roomconfig_passwordprotectedroom";
const char s_MembersOnly[] = "muc#roomconfig_membersonly";
const char s_MaxHistory[] = "muc#maxhistoryfetch";
const char s_RoomName[] = "muc#roomconfig_roomname";

} // namespace

ConfigureRoom::ConfigureRoom(const QString &jid, const QXmppDataForm &configuration,
                             bool createMode, int maxHistory,
                             Kelvo::Utils::SharedPointer<Kelvo::Contacts::Contacts> contacts,
                             QWidget *parent)
    : Widgets::Window(parent, false, true)
    , m_Ui(std::make_unique<Ui::ConfigureRoomDialog>())
    , m_Jid(jid)
    , m_Configuration(configuration)
    , m_CreateMode(createMode)
    , m_MaxHistory(maxHistory)
    , m_NameCleanupRegExp(QStringLiteral("[\f|\n|\r|\t|\v]"), Qt::CaseSensitive, QRegExp::RegExp)
    , m_NameValidator(new QRegExpValidator(
          QRegExp(QStringLiteral("^[^\f|\n|\r|\t|\v]+$"), Qt::CaseSensitive, QRegExp::RegExp),
          this))
{
    m_Ui->setupUi(this);
    setCanMaximize(false);
    setResizable(false);
    setTexts();
    // Must exist before loadConfiguration runs: checking the private button there can fire
    // privateStatusChanged, which hands this model to the list. The dialog owns it as its parent.
    m_MembersModel = new Models::Chat::RoomMembersModel(std::move(contacts), this);
    m_Ui->membersList->setModel(m_MembersModel);
    m_Ui->membersWidget->setContentsMargins(0, 0, 0, 0);
    CONNECT(m_Ui->createButton, &QPushButton::clicked, this, &ConfigureRoom::accepted);
    CONNECT(m_Ui->editButton, &QPushButton::clicked, this, &ConfigureRoom::accepted);
    CONNECT(m_Ui->cancelButton, &QPushButton::clicked, this, &QWidget::close);
    CONNECT(m_Ui->removeButton, &QPushButton::clicked, this, &ConfigureRoom::removeClicked);
    CONNECT(m_Ui->privateRoomButton, &QRadioButton::toggled, this,
            &ConfigureRoom::privateStatusChanged);
    // Both confirm buttons lead to accepted; the mode only decides which of them stays visible.
    if (m_CreateMode) {
        m_Ui->editButton->hide();
        m_Ui->enableHistory->setChecked(true);
        m_Ui->membersWidget->hide();
        resize(m_Ui->mainLayout->sizeHint());
    } else {
        m_Ui->createButton->hide();
        loadConfiguration();
    }
    // Called once by hand because setText does not emit textEdited, so a name loaded from the form
    // would otherwise go unchecked.
    enableCreateIfValidName();
    CONNECT(m_Ui->nameEdit, &QLineEdit::textEdited, this, &ConfigureRoom::enableCreateIfValidName);
}

// Defined here, where the generated Ui class is complete, because the header only forward declares
// it and unique_ptr needs the full type to delete it.
ConfigureRoom::~ConfigureRoom() = default;

QString ConfigureRoom::getHelpContext() const
{
    return m_CreateMode ? QStringLiteral("createRoom") : QStringLiteral("editRoom");
}

void ConfigureRoom::setTexts()
{
    m_Ui->enableHistory->setToolTip(
        m_MaxHistory > 0 ? tr("If you enable the history anyone joining this room will see the "
                              "last %1 messages sent")
                               .arg(m_MaxHistory)
                         : QString());
    setTitle(m_CreateMode ? tr("Create Room") : tr("Edit Room"));
}

void ConfigureRoom::loadConfiguration()
{
    for (const QXmppDataForm::Field &field : m_Configuration.fields()) {
        const QString key = field.key();
        if (key == QLatin1String(s_MembersOnly)) {
            const bool membersOnly = field.value().toBool();
            m_Ui->privateRoomButton->setChecked(membersOnly);
            m_Ui->publicRoomButton->setChecked(!membersOnly);
        } else if (key == QLatin1String(s_MaxHistory)) {
            // The form holds a number and the dialog a yes or no: 0 unchecks the box, 20 checks
            // it. The exact number is not kept, as fillConfiguration writes m_MaxHistory instead.
            m_Ui->enableHistory->setChecked(field.value().toInt() > 0);
        } else if (key == QLatin1String(s_RoomName)) {
            m_Ui->nameEdit->setText(field.value().toString());
        }
    }
}

// A form feed, line feed, carriage return, tab, vertical tab or "|" becomes
// a blank where it was typed or pasted; a blank name cannot be confirmed.
void ConfigureRoom::enableCreateIfValidName()
{
    const QString text = m_Ui->nameEdit->text();
    QString cleaned = text;
    cleaned.replace(m_NameCleanupRegExp, QStringLiteral(" "));
    if (cleaned != text) {
        // setText moves the cursor to the end, so its place is restored. The position still fits
        // because each character is replaced by exactly one blank: "a\tb" with the cursor at 2
        // becomes "a b" with the cursor at 2. The nested setText does not call this slot again,
        // since it listens to textEdited.
        const int cursor = m_Ui->nameEdit->cursorPosition();
        m_Ui->nameEdit->setText(cleaned);
        m_Ui->nameEdit->setCursorPosition(cursor);
    }
    // The pattern needs at least one character, so a name of blanks only, trimmed to nothing, is
    // not acceptable. The field itself keeps its outer blanks; they are dropped when the form is
    // filled.
    QString trimmed = cleaned.trimmed();
    int position = 0;
    const bool valid = m_NameValidator->validate(trimmed, position) == QValidator::Acceptable;
    // Only creating depends on the connection; the edit button follows the name alone.
    m_Ui->createButton->setEnabled(valid && m_XmppSessionConnected);
    m_Ui->editButton->setEnabled(valid);
}

void ConfigureRoom::onXmppSessionStateChanged(const Kelvo::Sessions::SubSession *,
                                              Kelvo::Sessions::SubSession::State state)
{
    if (state == Kelvo::Sessions::SubSession::Connected)
        enableCreate();
    else
        disableCreate();
}

void ConfigureRoom::enableCreate()
{
    // The flag is set first because the name check reads it. Going through the check keeps the
    // button disabled when the connection returns while the name is still blank.
    m_XmppSessionConnected = true;
    enableCreateIfValidName();
}

void ConfigureRoom::disableCreate()
{
    m_XmppSessionConnected = false;
    m_Ui->createButton->setEnabled(false);
}

// For a public room the list is detached from its model and looks empty. The model keeps its
// members, so switching back to private shows them again.
void ConfigureRoom::privateStatusChanged(bool isPrivate)
{
    if (m_CreateMode)
        return;
    m_Ui->membersWidget->setEnabled(isPrivate);
    m_Ui->membersList->setModel(isPrivate ? m_MembersModel : nullptr);
}

void ConfigureRoom::addMembers(const QStringList &ids)
{
    m_MembersModel->addMembers(ids);
}

void ConfigureRoom::removeClicked()
{
    // The signal must go out before the model drops the checked members, or the list sent would be
    // empty. The request is made at once and does not wait for the edit button.
    emit removeParticipants(m_Jid, m_MembersModel->checkedMembers());
    m_MembersModel->removeCheckedMembers();
}

// Create mode submits a listed, persistent room without password. An edited
// room keeps whether it is listed and its password: renaming a protected
// room must not open it to everybody.
bool ConfigureRoom::fillConfiguration()
{
    bool wasMembersOnly = false;
    const bool isPrivate = m_Ui->privateRoomButton->isChecked();
    // The fields are changed in place, in the dialog's own copy of the form.
    for (QXmppDataForm::Field &field : m_Configuration.fields()) {
        const QString key = field.key();
        if (key == QLatin1String(s_PublicRoom) || key == QLatin1String(s_PasswordProtected)) {
            // The comparison gives both values: true for the public room field, false for the
            // password field.
            if (m_CreateMode)
                field.setValue(key == QLatin1String(s_PublicRoom));
        } else if (key == QLatin1String(s_PersistentRoom)) {
            field.setValue(true);
        } else if (key == QLatin1String(s_MembersOnly)) {
            // The old value has to be read before it is overwritten, as accepted compares it with
            // the new choice. Without this field in the form the result is false.
            wasMembersOnly = field.value().toBool();
            field.setValue(isPrivate);
        } else if (key == QLatin1String(s_MaxHistory)) {
            // With a maximum of 50, a checked box writes 50 and an unchecked one 0, which
            // loadConfiguration reads back as off.
            field.setValue(m_Ui->enableHistory->isChecked() ? m_MaxHistory : 0);
        } else if (key == QLatin1String(s_RoomName)) {
            field.setValue(m_Ui->nameEdit->text().trimmed());
        }
    }
    return wasMembersOnly;
}

void ConfigureRoom::accepted()
{
    // Set before close, so that closeEvent does not report a cancellation as well.
    m_Accepted = true;
    const bool wasMembersOnly = fillConfiguration();
    m_Configuration.setType(QXmppDataForm::Submit);
    emit roomConfigAccepted(m_Jid, m_Configuration, m_CreateMode);
    // Shown only when an edited room turns from open to members-only, not when it already was.
    if (!m_CreateMode && !wasMembersOnly && m_Ui->privateRoomButton->isChecked())
        MessageWindow::asynch_information(
            tr("Room Changed to Private Room"),
            tr("Chat room changed to private room, re-invite members to chat room."), false);
    close();
}

void ConfigureRoom::closeEvent(QCloseEvent *event)
{
    if (!m_Accepted)
        emit roomConfigCanceled(m_Jid);
    Widgets::Window::closeEvent(event);
}

void ConfigureRoom::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        // The generated texts are renewed first; setTexts then puts back the title and tooltip
        // that depend on the mode and the history limit.
        m_Ui->retranslateUi(this);
        setTexts();
    }
    QWidget::changeEvent(event);
}

} // namespace Dialogs
