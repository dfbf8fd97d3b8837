/*
 * Leads the user through a password change as a small state machine, where setState decides which
 * widgets and texts are visible. The form state checks the input, moves to RequestSent and emits
 * the passwords; the change itself is carried out elsewhere. The answer comes back through
 * passwordChangeResult or pwdUpdateNetworkError, which move on to a final state or to a refusal
 * that leads back to the form. However the window is closed, reportCancel runs and tells the
 * outcome at most once.
 */
#include "password_change_notification.h"

#include "Utils/Core/checked_connect.h"
#include "Utils/Core/string_helper.h"
#include "Utils/Settings/settings_item_text_id.h"
#include "Utils/Settings/settings_page_type.h"
#include "Utils/Settings/settings_section_type.h"
#include "Utils/Web/forgot_password_url.h"

#include <kelvo/setting/settings.h>
#include <quor/apache_logger.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtGui/QCloseEvent>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpacerItem>

namespace Dialogs {

namespace {

// Serves both as the form's object name and as its translation context, so changing it would lose
// the translations of the form's labels.
const char *const s_FormContext = "passwordChange";
const QString s_WarningStyle = QStringLiteral("QLineEdit {border: 2px solid red}");

// The parent owns the widget, so callers need not delete it.
template<typename Widget>
Widget *namedWidget(QWidget *parent, const char *name)
{
    auto *widget = new Widget(parent);
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// One labelled row of the input area, in a layout of its own.
QLabel *addLabelRow(QVBoxLayout *layout, QWidget *parent, const char *layoutName,
                    const char *labelName)
{
    auto *row = new QHBoxLayout();
    row->setObjectName(QLatin1String(layoutName));
    QLabel *label = namedWidget<QLabel>(parent, labelName);
    row->addWidget(label);
    layout->addLayout(row);
    return label;
}

QLineEdit *addPasswordEdit(QVBoxLayout *layout, QWidget *parent, const char *name)
{
    auto *edit = namedWidget<QLineEdit>(parent, name);
    edit->setEchoMode(QLineEdit::Password);
    edit->setMinimumHeight(20);
    layout->addWidget(edit);
    return edit;
}

// Works on its own copy of the palette. Red is set for the active and the inactive group, so the
// warning does not change colour when the window loses the focus.
QPalette warningPalette(QPalette palette)
{
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
        palette.setColor(group, QPalette::WindowText, QColor(255, 0, 0));
    palette.setColor(QPalette::Disabled, QPalette::WindowText, QColor(120, 120, 120));
    return palette;
}

// Reading and writing the setting both go through this key, so they cannot drift apart.
Kelvo::Setting::SettingKey rememberPasswordKey()
{
    return Kelvo::Setting::SettingKey(Kelvo::Setting::SettingKey::RememberPassword);
}

} // namespace

void PasswordChangeNotification::Form::setupUi(QWidget *form)
{
    form->setObjectName(QLatin1String(s_FormContext));
    form->resize(339, 314);
    form->setMinimumSize(333, 110);
    form->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    verticalLayout = new QVBoxLayout(form);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));

    textLabel = namedWidget<QLabel>(form, "textLabel");
    // The message may carry the server's error text: never markup.
    textLabel->setTextFormat(Qt::PlainText);
    textLabel->setAlignment(Qt::AlignLeading | Qt::AlignLeft | Qt::AlignTop);
    textLabel->setWordWrap(true);
    // Lets the keyboard focus reach the message text, which a label does not accept by default.
    textLabel->setFocusPolicy(Qt::TabFocus);
    textLabel->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Preferred);
    verticalLayout->addWidget(textLabel);
    verticalLayout->addItem(new QSpacerItem(20, 10, QSizePolicy::Minimum, QSizePolicy::Fixed));

    // Holds all the labels and fields, so that setState can show or hide them in one step.
    inputWidget = namedWidget<QWidget>(form, "inputWidget");
    auto *inputLayout = new QVBoxLayout(inputWidget);
    inputLayout->setObjectName(QStringLiteral("verticalLayout_2"));
    inputLayout->setContentsMargins(0, 0, 0, 0);
    oldPassLabel = addLabelRow(inputLayout, inputWidget, "horizontalLayout", "oldPassLabel");
    oldPassEdit = addPasswordEdit(inputLayout, inputWidget, "oldPassEdit");
    // The numbers of labels and fields do not match: newPassLabel3 belongs to newPassEdit, and
    // newPassLabel2 to newPassEdit2. labelOf keeps this pairing.
    newPassLabel3 = addLabelRow(inputLayout, inputWidget, "horizontalLayout_3", "newPassLabel3");
    newPassEdit = addPasswordEdit(inputLayout, inputWidget, "newPassEdit");
    newPassLabel2 = addLabelRow(inputLayout, inputWidget, "horizontalLayout_2", "newPassLabel2");
    newPassEdit2 = addPasswordEdit(inputLayout, inputWidget, "newPassEdit2");
    verticalLayout->addWidget(inputWidget);

    warningLabel = namedWidget<QLabel>(form, "warningLabel");
    warningLabel->setPalette(warningPalette(warningLabel->palette()));
    warningLabel->setTextFormat(Qt::PlainText);
    warningLabel->setWordWrap(true);
    warningLabel->hide();
    verticalLayout->addWidget(warningLabel);
    rememberPwdcheckBox = namedWidget<QCheckBox>(form, "rememberPwdcheckBox");
    verticalLayout->addWidget(rememberPwdcheckBox);
    forgotPwdLink = namedWidget<QLabel>(form, "forgotPwdLink");
    verticalLayout->addWidget(forgotPwdLink);
    verticalLayout->addItem(new QSpacerItem(20, 5, QSizePolicy::Minimum, QSizePolicy::Fixed));

    buttons = namedWidget<QDialogButtonBox>(form, "buttons");
    buttons->setOrientation(Qt::Horizontal);
    buttons->setCenterButtons(true);
    buttons->setStandardButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    verticalLayout->addWidget(buttons);
    retranslateUi();
}

// Covers only the fixed labels. The title, the button texts and the link depend on the state and
// are set by setState.
void PasswordChangeNotification::Form::retranslateUi()
{
    oldPassLabel->setText(QCoreApplication::translate(s_FormContext, "Current Password"));
    newPassLabel3->setText(QCoreApplication::translate(s_FormContext, "New Password"));
    newPassLabel2->setText(QCoreApplication::translate(s_FormContext, "Verify New Password"));
    rememberPwdcheckBox->setText(QCoreApplication::translate(s_FormContext, "Remember Password"));
}

// Prepares the window without showing it; showExpiryNotice or showPasswordForm has to follow, as
// they set the message and activate the window.
PasswordChangeNotification::PasswordChangeNotification(
    const Kelvo::Utils::Credentials::UserCredentials &credentials, int credentialsType,
    bool inSession, bool alwaysOnTop, bool registerWithWindowManager)
    : PopupWindow(alwaysOnTop, registerWithWindowManager, nullptr)
    , m_Contents(new QWidget(this))
    , m_Credentials(credentials)
    , m_CredentialsType(credentialsType)
    , m_InSession(inSession)
    , m_CheckText(tr("Check Password"))
    , m_EmptyText(tr("Cannot be Empty"))
{
    LOG_INFO << "Password change dialog, in session: " << inSession;
    setMinimumSize(350, 110);
    setAttribute(Qt::WA_DeleteOnClose);
    // Outside a session the window blocks the rest of the program and cannot be minimised, so it
    // has to be answered first.
    if (!inSession) {
        setWindowModality(Qt::ApplicationModal);
        setCanMinimize(false);
    }
    setCanMaximize(false);
    setResizable(false);
    m_Form.setupUi(m_Contents);
    setContent(m_Contents, 0);
    connectForm();
    clearWarnings();
    setState(ExpiryNotice);
}

PasswordChangeNotification::~PasswordChangeNotification() = default;

void PasswordChangeNotification::connectForm()
{
    for (QPushButton *button : {okButton(), cancelButton()}) {
        button->setAutoDefault(true);
        button->setDefault(false);
    }
    CONNECT(okButton(), &QPushButton::clicked, this, &PasswordChangeNotification::okClicked);
    CONNECT(cancelButton(), &QPushButton::clicked, this, &PasswordChangeNotification::onCancelled);
    // Return leads from the old password to the new one, then to its repetition, and from there
    // acts like the OK button.
    CONNECT(m_Form.oldPassEdit, &QLineEdit::returnPressed, m_Form.newPassEdit,
            qOverload<>(&QWidget::setFocus));
    CONNECT(m_Form.newPassEdit, &QLineEdit::returnPressed, m_Form.newPassEdit2,
            qOverload<>(&QWidget::setFocus));
    CONNECT(m_Form.newPassEdit2, &QLineEdit::returnPressed, this,
            &PasswordChangeNotification::okClicked);
}

QPushButton *PasswordChangeNotification::okButton() const
{
    return m_Form.buttons->button(QDialogButtonBox::Ok);
}

QPushButton *PasswordChangeNotification::cancelButton() const
{
    return m_Form.buttons->button(QDialogButtonBox::Cancel);
}

// The days left always come from the sign-in credentials, whatever type of credentials the
// password itself belongs to.
QString PasswordChangeNotification::expiryText() const
{
    using Kelvo::Utils::Credentials::SignInCredentials;
    return Utils::StringHelper::passwordExpiryText(
        m_Credentials.getCredentials(SignInCredentials).getExpiryDaysLeft());
}

// In this state OK opens the settings page; it does not lead to the form in this window.
void PasswordChangeNotification::showExpiryNotice()
{
    setMessage(expiryText());
    setState(ExpiryNotice);
    showAndActivate();
}

void PasswordChangeNotification::showPasswordForm()
{
    setMessage(expiryText());
    setState(PasswordForm);
    showAndActivate();
}

// Can be called again with the current state to apply it afresh, which changeEvent relies on after
// a change of language.
void PasswordChangeNotification::setState(int state)
{
    m_State = state;
    // Leaving the form only hides the fields. Their text must survive RequestSent, because
    // okClicked and passwordChangeResult still read it.
    m_Form.inputWidget->setVisible(state == PasswordForm);
    const bool failed = state == Refused || state == NetworkError;
    setTitle(failed ? tr("Password update failed", "ERROR") : tr("Update Password"));
    cancelButton()->setText(tr("Cancel"));
    // The button keeps the text "Update" while the request runs, although it is disabled then.
    // Refused, Changed and NetworkError get "OK".
    const QString okText = state == ExpiryNotice        ? tr("Update Now")
        : state == PasswordForm || state == RequestSent ? tr("Update")
                                                        : tr("OK");
    okButton()->setText(okText);
    okButton()->setAccessibleName(okText);
    applyStateWidgets();
    // Comes last, because the steps before it show, hide and retitle widgets and so change the
    // size needed.
    adjustSize();
}

// First restores a common starting point, then applies what the state changes. A new state
// therefore needs to name only its differences, and nothing is left over from the state before.
void PasswordChangeNotification::applyStateWidgets()
{
    okButton()->setEnabled(true);
    cancelButton()->setEnabled(true);
    cancelButton()->show();
    m_Form.rememberPwdcheckBox->hide();
    m_Form.forgotPwdLink->hide();
    clearWarnings();
    switch (m_State) {
    case PasswordForm:
        m_Form.oldPassEdit->setFocus();
        m_Form.rememberPwdcheckBox->show();
        m_Form.rememberPwdcheckBox->setCheckable(true);
        m_Form.rememberPwdcheckBox->setChecked(
            Kelvo::Setting::Settings().value(rememberPasswordKey(), false).toBool());
        showForgotPasswordLink();
        setMessage(expiryText());
        // Entering the form always starts with empty fields, also after a refusal, so old input is
        // not sent again by accident.
        for (QLineEdit *field : {m_Form.oldPassEdit, m_Form.newPassEdit, m_Form.newPassEdit2})
            field->clear();
        clearWarnings();
        break;
    case RequestSent:
        setMessage(tr("Sending request, please wait..."));
        // Both buttons stay disabled until the answer arrives, so a second request cannot be
        // started from here.
        okButton()->setEnabled(false);
        cancelButton()->setEnabled(false);
        break;
    case NetworkError:
        setMessage(tr("Password update failed. Please check your network connection.", "ERROR"));
        // A network error sets its own message and then shares the final layout: OK alone, with
        // the focus. For Changed and Refused the caller must set the message before the state, as
        // none is set here.
        Q_FALLTHROUGH();
    case Changed:
    case Refused:
        okButton()->setFocus();
        cancelButton()->hide();
        break;
    default:
        break;
    }
}

void PasswordChangeNotification::showForgotPasswordLink()
{
    // Without an address the link stays hidden, as applyStateWidgets has left it.
    const QUrl address = Utils::getForgotPasswordUrl();
    if (address.isEmpty())
        return;
    QLabel *link = m_Form.forgotPwdLink;
    link->setTextFormat(Qt::RichText);
    // Both values go into one arg call, which replaces the two markers in a single pass. With
    // chained calls an encoded slash, "%2F", in the address would be taken for the marker %2.
    // Escaping turns "&" into "&amp;" and keeps a quote from ending the href.
    link->setText(QStringLiteral("<a href=\"%1\">%2</a>")
                      .arg(address.toString(QUrl::FullyEncoded).toHtmlEscaped(),
                           tr("Forgot Password?").toHtmlEscaped()));
    link->setOpenExternalLinks(true);
    link->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::LinksAccessibleByMouse
                                  | Qt::LinksAccessibleByKeyboard);
    link->show();
}

void PasswordChangeNotification::setMessage(const QString &text)
{
    m_Form.textLabel->setText(text);
    setAccessibleDescription(text);
    // The size follows the contents but not below the minimum of 350x110: a hint of 339x90, for
    // example, gives 350x110.
    resize(m_Contents->sizeHint().expandedTo(minimumSize()));
}

// What OK means depends on the state: go to the settings, return to the form, send the input, or,
// in the remaining states, finish like a cancel.
void PasswordChangeNotification::okClicked()
{
    LOG_INFO << "Password change OK in state " << m_State;
    switch (m_State) {
    case ExpiryNotice:
        emit openSettings(Utils::Settings::SettingsPageType::General,
                          Utils::Settings::SettingsSectionType::Login,
                          Utils::Settings::SettingsItemTextId::UpdatePassword);
        close();
        break;
    case Refused:
        setState(PasswordForm);
        break;
    case PasswordForm:
        if (!checkInput())
            return;
        clearWarnings();
        // The state changes before the signal goes out, so an answer that arrives during the emit
        // is not overwritten by RequestSent.
        setState(RequestSent);
        // The choice is stored when the request is sent, whatever the answer turns out to be.
        Kelvo::Setting::Settings().setValue(rememberPasswordKey(),
                                            m_Form.rememberPwdcheckBox->isChecked());
        emit sendCredentials(m_Form.oldPassEdit->text(), m_Form.newPassEdit2->text());
        break;
    default:
        onCancelled();
        break;
    }
}

// Checks the fields in their order on the form and warns only about the first failure. The old
// password is compared with the stored credentials, so a typing error is caught without a request.
// With a new password "abc" repeated as "abd", the warning goes to newPassEdit2.
bool PasswordChangeNotification::checkInput()
{
    const QString stored = m_Credentials.getCredentials(m_CredentialsType).getPassword();
    if (m_Form.oldPassEdit->text() != stored) {
        warn(m_Form.oldPassEdit, m_CheckText);
        return false;
    }
    if (m_Form.newPassEdit->text().isEmpty()) {
        warn(m_Form.newPassEdit, m_EmptyText);
        return false;
    }
    if (m_Form.newPassEdit2->text() != m_Form.newPassEdit->text()) {
        warn(m_Form.newPassEdit2, m_CheckText);
        return false;
    }
    return true;
}

QLabel *PasswordChangeNotification::labelOf(QLineEdit *field) const
{
    if (field == m_Form.oldPassEdit)
        return m_Form.oldPassLabel;
    // Every field other than the first two gets the label of the repetition, so only the form's
    // three fields may be passed.
    return field == m_Form.newPassEdit ? m_Form.newPassLabel3 : m_Form.newPassLabel2;
}

void PasswordChangeNotification::warn(QLineEdit *field, const QString &text)
{
    // Removes an earlier mark first, so that no more than one field is shown as wrong.
    clearWarnings();
    m_Form.warningLabel->setText(text);
    m_Form.warningLabel->show();
    field->setStyleSheet(s_WarningStyle);
    // The reason becomes part of the field's accessible name, so a screen reader can announce it
    // when the field receives the focus; clearWarnings puts back the plain label text.
    field->setAccessibleName(labelOf(field)->text() + QStringLiteral(", ") + text);
    field->setFocus();
    adjustSize();
}

void PasswordChangeNotification::clearWarnings()
{
    for (QLineEdit *field : {m_Form.oldPassEdit, m_Form.newPassEdit, m_Form.newPassEdit2}) {
        field->setStyleSheet(QString());
        field->setAccessibleName(labelOf(field)->text());
    }
    m_Form.warningLabel->hide();
}

void PasswordChangeNotification::passwordChangeResult(bool succeeded,
                                                      const Kelvo::Jask::JaskErrorInfo &error)
{
    LOG_INFO << "Password change result, succeeded: " << succeeded;
    if (!succeeded) {
        // The message has to be set here, because the Refused state brings no text of its own.
        setMessage(error.message + QLatin1Char('\n') + tr("Error Code:", "ERROR")
                   + QString::number(error.code));
        setState(Refused);
        return;
    }
    // A copy is changed and then put back, so the window's own credentials hold the new password
    // before saveCredentials passes them on.
    Kelvo::Utils::Credentials::CredentialsData data
        = m_Credentials.getCredentials(m_CredentialsType);
    data.setPassword(m_Form.newPassEdit2->text());
    m_Credentials.setCredentials(m_CredentialsType, data);
    emit saveCredentials(m_Credentials);
    setMessage(tr("The password has been changed successfully."));
    setState(Changed);
}

void PasswordChangeNotification::pwdUpdateNetworkError()
{
    setState(NetworkError);
}

void PasswordChangeNotification::onCancelled()
{
    LOG_INFO << "Password change cancelled, in session: " << m_InSession << ", state " << m_State;
    reportCancel();
    close();
}

// The button and the close that follows it are one cancel.
void PasswordChangeNotification::reportCancel()
{
    if (m_CancelReported)
        return;
    // Set before any signal is emitted, so a slot that closes the window does not cause a second
    // report.
    m_CancelReported = true;
    if (m_InSession) {
        // In a session nothing is reported after a success or a network error; a refusal still
        // counts as a cancelled notice.
        if (m_State != Changed && m_State != NetworkError)
            emit expiryNotifyCancelled();
    } else if (m_State == Changed) {
        // Outside a session, success is announced only when the window closes, after the user has
        // seen the message. Every other state, including one still waiting for the answer, reports
        // failure or cancellation.
        emit pwdUpdateSuccessful();
    } else {
        emit pwdUpdateFailedOrCancelled(false);
    }
}

void PasswordChangeNotification::closeEvent(QCloseEvent *event)
{
    // Covers closing by the title bar; after the cancel button the flag makes this call do
    // nothing.
    reportCancel();
    PopupWindow::closeEvent(event);
}

void PasswordChangeNotification::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        m_Form.retranslateUi();
        // Entering the same state again renews the title, the button texts and the other texts
        // that depend on the state in the new language.
        setState(m_State);
    }
    PopupWindow::changeEvent(event);
}

} // namespace Dialogs
