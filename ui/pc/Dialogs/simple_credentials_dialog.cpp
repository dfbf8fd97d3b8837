/*
 * Prompts for a user name and password in a dialog embedded in a popup window. The constructor
 * builds the form, prefills both fields and wires the buttons; exec() then shows the window and
 * blocks in the dialog's own loop. OK, Cancel, Return, Escape and the window frame all lead to
 * canClose(), which emits the answer once, guarded by m_Answered. Ending the dialog closes the
 * window and closing the window ends the dialog, so these calls can nest.
 */
#include "simple_credentials_dialog.h"

#include "Utils/Core/checked_connect.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpacerItem>

namespace Dialogs {

namespace {

// Expands horizontally; one on either side of the buttons keeps the pair centred. The layout that
// receives the item owns it.
QSpacerItem *buttonSpacer()
{
    return new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
}

// The dialog is the parent and so deletes the widget; callers keep plain pointers and never delete
// them.
template<typename Widget>
Widget *namedWidget(QDialog *dialog, const char *name)
{
    auto *widget = new Widget(dialog);
    widget->setObjectName(QLatin1String(name));
    return widget;
}

} // namespace

void SimpleCredentialsDialog::Form::setupUi(QDialog *dialog)
{
    if (dialog->objectName().isEmpty())
        dialog->setObjectName(QStringLiteral("credentialsDialog"));
    dialog->resize(333, 180);
    dialog->setMinimumSize(333, 180);
    dialog->setMaximumSize(400, 300);
    dialog->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);

    verticalLayout = new QVBoxLayout(dialog);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(5);
    verticalLayout->setContentsMargins(10, 10, 10, 10);

    titleLabel = namedWidget<QLabel>(dialog, "titleLabel");
    // The message names a proxy host from the network: never markup.
    titleLabel->setTextFormat(Qt::PlainText);
    titleLabel->setAlignment(Qt::AlignLeading | Qt::AlignLeft | Qt::AlignTop);
    titleLabel->setWordWrap(true);
    // The stretch of 1 gives spare height to the message, so the fields and buttons keep their
    // natural height when a long text wraps.
    verticalLayout->addWidget(titleLabel, 1);

    usernameLabel = namedWidget<QLabel>(dialog, "usernameLabel");
    verticalLayout->addWidget(usernameLabel);
    usernameEdit = namedWidget<QLineEdit>(dialog, "usernameEdit");
    verticalLayout->addWidget(usernameEdit);
    passwordLabel = namedWidget<QLabel>(dialog, "passwordLabel");
    verticalLayout->addWidget(passwordLabel);
    passwordEdit = namedWidget<QLineEdit>(dialog, "passwordEdit");
    passwordEdit->setEchoMode(QLineEdit::Password);
    verticalLayout->addWidget(passwordEdit);

    horizontalLayout = new QHBoxLayout();
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->addItem(buttonSpacer());
    okButton = namedWidget<QPushButton>(dialog, "okButton");
    horizontalLayout->addWidget(okButton);
    cancelButton = namedWidget<QPushButton>(dialog, "cancelButton");
    horizontalLayout->addWidget(cancelButton);
    horizontalLayout->addItem(buttonSpacer());
    verticalLayout->addLayout(horizontalLayout);

    // Return in a field is handled by the fields themselves, so the dialog
    // must not press a button of its own accord.
    okButton->setAutoDefault(false);
    cancelButton->setAutoDefault(false);

    // Must come after the labels exist, since it writes to them through the form's pointers.
    retranslateUi(dialog);
}

void SimpleCredentialsDialog::Form::retranslateUi(QDialog *)
{
    usernameLabel->setText(QCoreApplication::translate("credentialsDialog", "Username"));
    passwordLabel->setText(QCoreApplication::translate("credentialsDialog", "Password"));
}

SimpleCredentialsDialog::SimpleCredentialsDialog(const QString &title, const QString &text,
                                                 const QString &username, const QString &password,
                                                 bool alwaysOnTop)
    : PopupWindow(alwaysOnTop, true, nullptr)
    , m_Dialog(new QDialog())
{
    setAlwaysOnTop(true);
    setWindowModality(Qt::ApplicationModal);
    setAttribute(Qt::WA_DeleteOnClose);
    setCanMinimize(false);
    setCanMaximize(false);

    setTitle(title);
    ui.setupUi(m_Dialog);
    ui.titleLabel->setText(text);
    // The window's layout makes the dialog its child, deleted with it.
    setContent(m_Dialog, 0);
    applyButtonTexts();
    connectSignals();

    ui.usernameEdit->setText(username);
    ui.passwordEdit->setText(password);
    setResizable(false);
    adjustSize();
}

SimpleCredentialsDialog::~SimpleCredentialsDialog() = default;

void SimpleCredentialsDialog::exec()
{
    show();
    ui.usernameEdit->setFocus(Qt::OtherFocusReason);
    // The window may be gone when the loop returns: no member is used after it.
    m_Dialog->exec();
}

// Dropping the receivers comes first because closing still passes through canClose(), which emits
// empty strings when no answer was given. Done later, a listener would take the abort for a
// cancelled prompt.
void SimpleCredentialsDialog::onAbortExecution()
{
    disconnect(this, &SimpleCredentialsDialog::credentialsProvided, nullptr, nullptr);
    m_Dialog->done(QDialog::Rejected);
    close();
}

void SimpleCredentialsDialog::onClicked()
{
    close();
}

// Goes through the button's signal instead of calling onClicked() directly, because canClose()
// recognises OK by its sender. A direct call would leave the password field as sender and answer
// with empty strings.
void SimpleCredentialsDialog::returnPressedOnPassword()
{
    emit ui.okButton->clicked(false);
}

bool SimpleCredentialsDialog::canClose()
{
    if (!m_Answered) {
        // Set before emitting, so that a nested or second close, such as the one onClicked() makes
        // after Cancel has already rejected the dialog, does not answer again.
        m_Answered = true;
        // Holds only while close() runs synchronously inside the slot started by the OK button. A
        // queued close would lose the sender, and the typed credentials would be replaced by empty
        // strings.
        if (sender() == ui.okButton)
            emit credentialsProvided(ui.usernameEdit->text(), ui.passwordEdit->text());
        else
            emit credentialsProvided(QString(), QString());
    }
    // A window closed from its frame ends the dialog's loop too.
    if (!m_Dialog->isHidden())
        m_Dialog->done(QDialog::Rejected);
    return true;
}

// Handles a language switch while the prompt is open. The title and message came translated from
// the caller and keep their text.
bool SimpleCredentialsDialog::event(QEvent *event)
{
    const bool handled = PopupWindow::event(event);
    if (event->type() == QEvent::LanguageChange) {
        ui.retranslateUi(m_Dialog);
        applyButtonTexts();
    }
    return handled;
}

void SimpleCredentialsDialog::connectSignals()
{
    // Slots run in the order they are connected. OK first accepts the dialog, which hides it
    // without emitting rejected, so onClicked() is the first to close the window and canClose()
    // sees the OK button as sender.
    CONNECT(ui.okButton, &QPushButton::clicked, m_Dialog, &QDialog::accept);
    CONNECT(ui.okButton, &QPushButton::clicked, this, &SimpleCredentialsDialog::onClicked);
    // Here reject() emits rejected, which closes the window with the dialog as sender and gives
    // the empty answer; the close in onClicked() then finds m_Answered set.
    CONNECT(ui.cancelButton, &QPushButton::clicked, m_Dialog, &QDialog::reject);
    CONNECT(ui.cancelButton, &QPushButton::clicked, this, &SimpleCredentialsDialog::onClicked);
    // Escape in the dialog rejects it; the window answers and closes with it.
    CONNECT(m_Dialog, &QDialog::rejected, this, &QWidget::close);
    QLineEdit *password = ui.passwordEdit;
    CONNECT(ui.usernameEdit, &QLineEdit::returnPressed, password,
            [password] { password->setFocus(Qt::OtherFocusReason); });
    CONNECT(ui.passwordEdit, &QLineEdit::returnPressed, this,
            &SimpleCredentialsDialog::returnPressedOnPassword);
}

// Kept apart from retranslateUi() because tr() looks the texts up in this class's translation
// context, while the field labels use "credentialsDialog".
void SimpleCredentialsDialog::applyButtonTexts()
{
    ui.okButton->setText(tr("OK"));
    ui.cancelButton->setText(tr("Cancel"));
}

} // namespace Dialogs
