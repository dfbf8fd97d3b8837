/*
 * Shows a message in a PopupWindow that wraps a QDialog holding the text, a check box and a button
 * box. A button that accepts or rejects passes from the box to the inner dialog, whose signals
 * report the answer and then close the window. The asynch_ factories return at once and leave the
 * answer to signals, while the modal functions run the inner dialog's event loop. Because the
 * window deletes itself on closing, a modal answer is kept outside it, in a hash keyed by the
 * window's address. A window closed without a button is still given an outcome in closeEvent.
 */
#include "message_window.h"

#include "Utils/Core/checked_connect.h"
#include "Utils/Services/client_services.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QHash>
#include <QtCore/QTimer>
#include <QtGui/QCloseEvent>
#include <QtGui/QGuiApplication>
#include <QtGui/QIcon>
#include <QtGui/QScreen>
#include <QtGui/QWindow>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpacerItem>
#include <QtWidgets/QStyle>

namespace Dialogs {

namespace {

// Pairs a standard button with its untranslated text, which applyButtonTexts looks up each time it
// runs.
struct ButtonText
{
    QDialogButtonBox::StandardButton button;
    const char *text;
};

// QT_TRANSLATE_NOOP only marks a text for extraction; tr in applyButtonTexts translates it later.
// The context written here must stay equal to the class's full name, which is the context tr
// searches, or the lookup falls back to English.
const ButtonText kButtonTexts[] = {
    {QDialogButtonBox::Ok, QT_TRANSLATE_NOOP("Dialogs::MessageWindow", "OK")},
    {QDialogButtonBox::Open, QT_TRANSLATE_NOOP("Dialogs::MessageWindow", "Open")},
    {QDialogButtonBox::Save, QT_TRANSLATE_NOOP("Dialogs::MessageWindow", "Save")},
    {QDialogButtonBox::Cancel, QT_TRANSLATE_NOOP("Dialogs::MessageWindow", "Cancel")},
    {QDialogButtonBox::Close, QT_TRANSLATE_NOOP("Dialogs::MessageWindow", "Close")},
    {QDialogButtonBox::Discard, QT_TRANSLATE_NOOP("Dialogs::MessageWindow", "Discard")},
    {QDialogButtonBox::Apply, QT_TRANSLATE_NOOP("Dialogs::MessageWindow", "Apply")},
    {QDialogButtonBox::Reset, QT_TRANSLATE_NOOP("Dialogs::MessageWindow", "Reset")},
    {QDialogButtonBox::RestoreDefaults,
     QT_TRANSLATE_NOOP("Dialogs::MessageWindow", "Restore Defaults")},
    {QDialogButtonBox::Help, QT_TRANSLATE_NOOP("Dialogs::MessageWindow", "Help")},
    {QDialogButtonBox::SaveAll, QT_TRANSLATE_NOOP("Dialogs::MessageWindow", "Save All")},
    {QDialogButtonBox::Yes, QT_TRANSLATE_NOOP("Dialogs::MessageWindow", "Yes")},
    {QDialogButtonBox::YesToAll, QT_TRANSLATE_NOOP("Dialogs::MessageWindow", "Yes to All")},
    {QDialogButtonBox::No, QT_TRANSLATE_NOOP("Dialogs::MessageWindow", "No")},
    {QDialogButtonBox::NoToAll, QT_TRANSLATE_NOOP("Dialogs::MessageWindow", "No to All")},
    {QDialogButtonBox::Abort, QT_TRANSLATE_NOOP("Dialogs::MessageWindow", "Abort")},
    {QDialogButtonBox::Retry, QT_TRANSLATE_NOOP("Dialogs::MessageWindow", "Retry")},
    {QDialogButtonBox::Ignore, QT_TRANSLATE_NOOP("Dialogs::MessageWindow", "Ignore")},
};

// The answer of an application-modal window closed without a button: the
// first of these that the window has.
const QDialogButtonBox::StandardButton kEscapeOrder[] = {
    QDialogButtonBox::Cancel,  QDialogButtonBox::Ignore,  QDialogButtonBox::No,
    QDialogButtonBox::Ok,      QDialogButtonBox::Close,   QDialogButtonBox::Abort,
    QDialogButtonBox::NoToAll, QDialogButtonBox::Discard,
};

// The inner dialog is held between 350 and 500 pixels wide, so longer texts wrap and add height
// instead of width.
constexpr int kMaximumDialogWidth = 500;
constexpr int kMinimumDialogWidth = 350;

// The answer of each open message window, read and removed by the modal
// functions and dropped when its window is destroyed.
QHash<const MessageWindow *, QDialogButtonBox::StandardButton> &clickedButtons()
{
    // Created on first use and shared by all message windows. Entries come from clicked and
    // recordEscapeButton.
    static QHash<const MessageWindow *, QDialogButtonBox::StandardButton> buttons;
    return buttons;
}

} // namespace

// Builds the widgets with placeholder content; the constructor then puts in the caller's text,
// buttons and check box state. Nothing else may touch the form's pointers before this has run, as
// they are null until then.
void MessageWindow::Form::setupUi(QDialog *dialog)
{
    if (dialog->objectName().isEmpty())
        dialog->setObjectName(QStringLiteral("messageWindowDialog"));
    dialog->resize(179, 117);
    dialog->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
    // Only the width is capped: a long message must be able to grow downwards.
    dialog->setMaximumSize(kMaximumDialogWidth, QWIDGETSIZE_MAX);

    verticalLayout = new QVBoxLayout(dialog);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(12);

    horizontalLayout_3 = new QHBoxLayout();
    horizontalLayout_3->setObjectName(QStringLiteral("horizontalLayout_3"));
    horizontalLayout_3->setSpacing(2);

    verticalLayout_2 = new QVBoxLayout();
    verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    verticalLayout_2->setSpacing(3);
    // A margin of -1 counts as not set, so only the left one is fixed here.
    verticalLayout_2->setContentsMargins(0, -1, -1, -1);

    messageText = new QLabel(dialog);
    messageText->setObjectName(QStringLiteral("messageText"));
    messageText->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Preferred);
    // Messages carry server errors and names: never interpreted as markup.
    messageText->setTextFormat(Qt::PlainText);
    messageText->setScaledContents(false);
    messageText->setWordWrap(true);
    messageText->setIndent(9);
    messageText->setTextInteractionFlags(Qt::NoTextInteraction);
    verticalLayout_2->addWidget(messageText);

    horizontalLayout_2 = new QHBoxLayout();
    horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
    horizontalLayout_2->setSpacing(0);
    // The left margin of 9 equals the indent of messageText, so the check box starts below the
    // text's first letter.
    horizontalLayout_2->setContentsMargins(9, 9, -1, -1);
    newerAskAgain = new QCheckBox(dialog);
    newerAskAgain->setObjectName(QStringLiteral("newerAskAgain"));
    horizontalLayout_2->addWidget(newerAskAgain);
    verticalLayout_2->addLayout(horizontalLayout_2);

    horizontalLayout_3->addLayout(verticalLayout_2);
    horizontalLayout_3->addItem(new QSpacerItem(0, 20, QSizePolicy::Minimum, QSizePolicy::Minimum));
    // The stretch of 1 gives spare height to the message row; the button row, added without
    // stretch, keeps its own height.
    verticalLayout->addLayout(horizontalLayout_3, 1);

    horizontalLayout = new QHBoxLayout();
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    // This expanding spacer and its twin after the button box share the spare width equally and so
    // keep the box in the middle.
    horizontalLayout->addItem(new QSpacerItem(0, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    buttonBox = new QDialogButtonBox(dialog);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    // Only a starting value: the constructor replaces the whole set with the caller's buttons.
    buttonBox->setStandardButtons(QDialogButtonBox::Ok);
    buttonBox->setCenterButtons(true);
    horizontalLayout->addWidget(buttonBox);
    horizontalLayout->addItem(new QSpacerItem(0, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    verticalLayout->addLayout(horizontalLayout);

    retranslateUi(dialog);
    QMetaObject::connectSlotsByName(dialog);
}

void MessageWindow::Form::retranslateUi(QDialog *)
{
    newerAskAgain->setText(QCoreApplication::translate("messageWindowDialog", "CheckBox"));
}

// The order of the steps matters. The form must exist before anything is filled in, and the text
// and buttons must be set before nameButtons, which reads both. Signals are connected once the
// widgets have their starting values. The window is not shown here; that is left to the factories
// and the modal functions.
MessageWindow::MessageWindow(QWidget *parent, const QString &title, const QString &text,
                             bool recordClicks, int /*kind: no icon is shown*/,
                             StandardButtons buttons, bool alwaysOnTop, bool showNeverAskAgain,
                             bool applicationModal, bool registerWithWindowManager)
    : PopupWindow(alwaysOnTop, registerWithWindowManager, parent)
    , m_ApplicationModal(applicationModal)
{
    setCanMinimize(false);
    setCanMaximize(false);
    if (applicationModal)
        setWindowModality(Qt::ApplicationModal);

    // Created without a parent; the destructor deletes it.
    m_Dialog = new QDialog();
    Form &ui = ui_message_window_dialog;
    ui.setupUi(m_Dialog);
    ui.messageText->setText(text);
    m_Dialog->setMinimumSize(kMinimumDialogWidth, 0);
    ui.buttonBox->setStandardButtons(buttons);
    ui.newerAskAgain->setVisible(showNeverAskAgain);
    ui.newerAskAgain->setChecked(false);
    ui.newerAskAgain->setText(tr("Never ask again"));

    // Closing destroys the window, so a pointer handed out by a factory must not be used after the
    // window has closed.
    setAttribute(Qt::WA_DeleteOnClose);
    nameButtons();
    setTitle(title);
    setContent(m_Dialog, 0);
    setResizable(false);
    connectSignals(recordClicks);
    adjustSize();
    applyButtonTexts();
}

MessageWindow::~MessageWindow()
{
    // A later window at the same address must not find this one's answer.
    clickedButtons().remove(this);
    // Deleting it here, before the base class destructor runs, also takes it out of any parent's
    // child list, so it is not deleted a second time.
    delete m_Dialog;
}

// Clicks are not recorded for the asynch_ windows: callers learn the answer from the signals and
// must connect to them on the returned pointer.
MessageWindow *MessageWindow::asynch_critical(const QString &title, const QString &text,
                                              bool alwaysOnTop, StandardButtons buttons,
                                              QWidget *parent)
{
    auto *window = new MessageWindow(parent, title, text, false, QStyle::SP_MessageBoxCritical,
                                     buttons, alwaysOnTop, false, false, true);
    window->showAndActivate();
    return window;
}

MessageWindow *MessageWindow::asynch_information(const QString &title, const QString &text,
                                                 bool alwaysOnTop, int delayMs,
                                                 StandardButtons buttons, bool showNeverAskAgain,
                                                 bool registerWithWindowManager, QWidget *parent)
{
    auto *window
        = new MessageWindow(parent, title, text, false, QStyle::SP_MessageBoxInformation, buttons,
                            alwaysOnTop, showNeverAskAgain, false, registerWithWindowManager);
    // The window is the timer's context object, so a window destroyed before the delay is over is
    // simply not shown. Even a delay of 0 lets the caller connect its signals first.
    QTimer::singleShot(delayMs, window, &MessageWindow::showAndActivate);
    return window;
}

// With applicationModal set, a window closed without a button emits only closed, not
// messageRejected or accepted, so such a caller must listen to closed as well.
MessageWindow *MessageWindow::asynch_question(const QString &title, const QString &text,
                                              bool alwaysOnTop, StandardButtons buttons,
                                              bool showNeverAskAgain, bool applicationModal,
                                              QWidget *parent)
{
    auto *window
        = new MessageWindow(parent, title, text, false, QStyle::SP_MessageBoxQuestion, buttons,
                            alwaysOnTop, showNeverAskAgain, applicationModal, true);
    window->showAndActivate();
    return window;
}

MessageWindow *MessageWindow::asynch_warning(const QString &title, const QString &text,
                                             bool alwaysOnTop, StandardButtons buttons,
                                             QWidget *parent)
{
    auto *window = new MessageWindow(parent, title, text, false, QStyle::SP_MessageBoxWarning,
                                     buttons, alwaysOnTop, false, false, true);
    window->showAndActivate();
    return window;
}

// The window is not application-modal, so closing it without a button records nothing: the result
// is Rejected and pressedButton receives NoButton.
int MessageWindow::critical(const QString &title, const QString &text, bool alwaysOnTop,
                            StandardButtons buttons, StandardButton *pressedButton, QWidget *parent)
{
    auto *window = new MessageWindow(parent, title, text, true, QStyle::SP_MessageBoxCritical,
                                     buttons, alwaysOnTop, false, false, true);
    window->show();
    return runModal(window, pressedButton);
}

// With applicationModal set, closing without a button records an escape button instead. For a lone
// OK button pressedButton then receives Ok, while the returned result is still Rejected.
int MessageWindow::information(const QString &title, const QString &text, bool alwaysOnTop,
                               StandardButtons buttons, StandardButton *pressedButton,
                               bool showNeverAskAgain, bool applicationModal, QWidget *parent)
{
    auto *window
        = new MessageWindow(parent, title, text, true, QStyle::SP_MessageBoxInformation, buttons,
                            alwaysOnTop, showNeverAskAgain, applicationModal, true);
    window->show();
    return runModal(window, pressedButton);
}

int MessageWindow::question(const QString &title, const QString &text, bool applicationModal,
                            bool alwaysOnTop, StandardButtons buttons,
                            StandardButton *pressedButton, StandardButton focusButton,
                            QWidget *parent)
{
    auto *window = new MessageWindow(parent, title, text, true, QStyle::SP_MessageBoxQuestion,
                                     buttons, alwaysOnTop, false, applicationModal, true);
    window->show();
    window->raise();
    window->activateWindow();
    // Focus is given after the window is shown and activated. The default NoButton matches no
    // button in the box, so the focus then stays where Qt has put it.
    window->setFocusOnButton(focusButton);
    return runModal(window, pressedButton);
}

int MessageWindow::warning(const QString &title, const QString &text, bool alwaysOnTop,
                           StandardButtons buttons, StandardButton *pressedButton, QWidget *parent)
{
    auto *window = new MessageWindow(parent, title, text, true, QStyle::SP_MessageBoxWarning,
                                     buttons, alwaysOnTop, false, false, true);
    window->show();
    return runModal(window, pressedButton);
}

// Runs the answer loop for a window that is already shown. If nothing was recorded, take returns a
// default value, which is NoButton.
int MessageWindow::runModal(MessageWindow *window, StandardButton *pressedButton)
{
    // Blocks in a nested event loop until the inner dialog is hidden by accept, reject or
    // endModalRun. Other events are handled meanwhile, so objects the caller relies on can change
    // or disappear during the call.
    const int result = window->m_Dialog->exec();
    // The window may be gone by now: from here on its address is only a key.
    const StandardButton recorded = clickedButtons().take(window);
    if (pressedButton)
        *pressedButton = recorded;
    return result;
}

// Adds a button with the caller's own text. It has no standard value, so a recorded click on it
// gives NoButton, and applyButtonTexts leaves its text alone.
QPushButton *MessageWindow::addButton(const QString &text, QDialogButtonBox::ButtonRole role,
                                      bool isDefault)
{
    QPushButton *button = ui_message_window_dialog.buttonBox->addButton(text, role);
    button->setDefault(isDefault);
    if (isDefault)
        button->setFocus(Qt::OtherFocusReason);
    // A window shown already grows to keep every button text whole.
    m_Dialog->adjustSize();
    // The window follows after the inner dialog, whose new size it has to hold.
    adjustSize();
    return button;
}

// Returns the first push button marked as default, or null if there is none. The box lists its
// buttons as QAbstractButton, hence the cast.
QPushButton *MessageWindow::getDefaultButton() const
{
    const QList<QAbstractButton *> buttons = ui_message_window_dialog.buttonBox->buttons();
    for (QAbstractButton *button : buttons) {
        auto *pushButton = qobject_cast<QPushButton *>(button);
        if (pushButton && pushButton->isDefault())
            return pushButton;
    }
    return nullptr;
}

QLabel *MessageWindow::getTextLabel() const
{
    return ui_message_window_dialog.messageText;
}

void MessageWindow::setText(const QString &text)
{
    ui_message_window_dialog.messageText->setText(text);
}

// The value is only kept for the caller; the window itself never reads it.
void MessageWindow::setUserData(const QVariant &data)
{
    m_UserData = data;
}

QVariant MessageWindow::getUserData() const
{
    return m_UserData;
}

// Returns false and leaves the focus alone if the box does not have this standard button.
bool MessageWindow::setFocusOnButton(StandardButton which)
{
    QPushButton *button = ui_message_window_dialog.buttonBox->button(which);
    if (!button)
        return false;
    button->setFocus(Qt::OtherFocusReason);
    return true;
}

// The modality argument counts only when modal is true. m_ApplicationModal keeps its value from
// the constructor, so the handling of a close without a button does not change. Qt applies a new
// modality to a visible window only after it has been hidden and shown again.
void MessageWindow::setModal(bool modal, Qt::WindowModality modality)
{
    setWindowModality(modal ? modality : Qt::NonModal);
}

// The place is worked out only on the change from hidden to visible, and before the base class
// shows the window, so it does not jump and a repeated show does not move it back to the centre.
// Hiding, which is also part of closing, ends a running modal loop.
void MessageWindow::setVisible(bool visible)
{
    if (visible && !isVisible())
        centreOnOwner();
    PopupWindow::setVisible(visible);
    if (visible)
        move(pos());
    else
        endModalRun();
}

// Centred on the owner, then moved as little as needed to lie inside the
// screen's free area: a message wider than a window at the screen's edge
// would otherwise open partly off the screen.
QPoint MessageWindow::placementOnScreen(const QRect &owner, const QSize &size, const QRect &area)
{
    // For an owner at (1500, 100) of 400x300, a message of 500x200 and an area of 1920x1040 at the
    // origin, the centre is (1699, 249) and the frame starts at (1449, 149). Its right edge, 1948,
    // lies beyond 1919, so it moves left to start at (1420, 149).
    QRect frame(owner.center() - QPoint(size.width() / 2, size.height() / 2), size);
    if (!area.isValid())
        return frame.topLeft();
    if (frame.right() > area.right())
        frame.moveRight(area.right());
    if (frame.bottom() > area.bottom())
        frame.moveBottom(area.bottom());
    // Left and top are checked last, so they win when the message is larger than the area. With
    // 500 pixels in an area 400 wide, the right edge first pulls the frame to -100 and this step
    // returns it to 0, keeping the start of the message visible.
    if (frame.left() < area.left())
        frame.moveLeft(area.left());
    if (frame.top() < area.top())
        frame.moveTop(area.top());
    return frame.topLeft();
}

// The windows of the program are Qt Quick windows, never a widget's parent:
// a message without a parent widget opens centred on the window that has the
// focus (else the first window shown), and stays above it.
void MessageWindow::centreOnOwner()
{
    if (parentWidget())
        return;
    QWindow *owner = QGuiApplication::focusWindow();
    // The focus may be nowhere or already on this message, which cannot be its own owner. The
    // search then takes only visible windows of type Qt::Window, which leaves out popups, tool
    // windows and dialogs.
    if (!owner || owner == windowHandle()) {
        owner = nullptr;
        for (QWindow *window : QGuiApplication::topLevelWindows())
            if (window->isVisible() && window->type() == Qt::Window && window != windowHandle()) {
                owner = window;
                break;
            }
    }
    if (!owner)
        return;
    // The final size is needed first, because the centred position is computed from it.
    adjustSize();
    move(placementOnScreen(owner->frameGeometry(), size(),
                           owner->screen() ? owner->screen()->availableGeometry() : QRect()));
    // A widget not yet shown may have no QWindow; asking for its id creates one, so that the
    // transient parent can be set before the window appears.
    winId();
    if (windowHandle())
        windowHandle()->setTransientParent(owner);
}

void MessageWindow::emitMessageAccepted()
{
    emit messageAccepted(false);
    close();
}

// Takes the same path as closing the window by hand: if no button has answered yet, closeEvent
// supplies the outcome.
void MessageWindow::closeMessage()
{
    close();
}

// Connected only when clicks are recorded. The button box emits clicked before accepted or
// rejected, so the answer is stored before the window starts to close. A later click replaces an
// earlier entry.
void MessageWindow::clicked(QAbstractButton *button)
{
    m_Handled = true;
    clickedButtons().insert(this, ui_message_window_dialog.buttonBox->standardButton(button));
}

// Keeps the check box state so that the answer signals can pass it on.
void MessageWindow::newerAskAgainStateChanged(int state)
{
    m_DontAskAgain = state == Qt::Checked;
}

// Reached from the inner dialog and also from closeEvent when a window that is not
// application-modal is closed without an answer.
void MessageWindow::dialogRejected()
{
    // Set before the signals, so that a slot which closes the window does not cause a second
    // rejection.
    m_Handled = true;
    emit messageRejected(m_DontAskAgain);
    emit accepted(false, m_DontAskAgain);
}

void MessageWindow::dialogAccepted()
{
    m_Handled = true;
    emit messageAccepted(m_DontAskAgain);
    emit accepted(true, m_DontAskAgain);
}

// Supplies the missing outcome of a window closed without an answer. An application-modal one
// records an escape button for runModal to read; another one reports a rejection through its
// signals.
void MessageWindow::closeEvent(QCloseEvent *event)
{
    if (!m_Handled) {
        if (m_ApplicationModal)
            recordEscapeButton();
        else
            dialogRejected();
    }
    // Emitted after any answer signal and whether or not a button was used, so a listener can
    // treat it as the end of the message.
    emit closed();
    PopupWindow::closeEvent(event);
}

// The texts are set after the base class has passed the change on, because the
// button box then puts back Qt's own texts for its standard buttons.
bool MessageWindow::event(QEvent *event)
{
    const bool handled = PopupWindow::event(event);
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    return handled;
}

void MessageWindow::nameButtons()
{
    // button returns null for a standard button the caller did not ask for, hence the checks.
    const QDialogButtonBox *box = ui_message_window_dialog.buttonBox;
    if (QPushButton *no = box->button(QDialogButtonBox::No))
        no->setObjectName(QStringLiteral("noButton"));
    if (QPushButton *cancel = box->button(QDialogButtonBox::Cancel))
        cancel->setObjectName(QStringLiteral("cancelButton"));
    // So that a screen reader announces the message with the button.
    if (QPushButton *ok = box->button(QDialogButtonBox::Ok))
        ok->setAccessibleName(ui_message_window_dialog.messageText->text() + QLatin1Char(' ')
                              + ok->text());
}

void MessageWindow::connectSignals(bool recordClicks)
{
    const Form &ui = ui_message_window_dialog;
    CONNECT(ui.buttonBox, &QDialogButtonBox::accepted, m_Dialog, &QDialog::accept);
    CONNECT(ui.buttonBox, &QDialogButtonBox::rejected, m_Dialog, &QDialog::reject);
    // dialogAccepted and dialogRejected must be connected before close. Qt calls slots in the
    // order of connection, so the answer is reported and m_Handled is set by the time closeEvent
    // tests it.
    CONNECT(m_Dialog, &QDialog::accepted, this, &MessageWindow::dialogAccepted);
    CONNECT(m_Dialog, &QDialog::rejected, this, &MessageWindow::dialogRejected);
    CONNECT(m_Dialog, &QDialog::accepted, this, &QWidget::close);
    CONNECT(m_Dialog, &QDialog::rejected, this, &QWidget::close);
    // The services object may be absent; the window then works without being raised together with
    // the others.
    if (const Utils::ClientServices *services = Utils::ClientServices::forWindows())
        CONNECT(services, &Utils::ClientServices::raiseDialogs, this, &QWidget::raise);
    if (recordClicks)
        CONNECT(ui.buttonBox, &QDialogButtonBox::clicked, this, &MessageWindow::clicked);
    CONNECT(ui.newerAskAgain, &QCheckBox::stateChanged, this,
            &MessageWindow::newerAskAgainStateChanged);
}

// Renews only the texts this class owns. The title, the message and the texts of added buttons
// come from the caller and stay as they are.
void MessageWindow::retranslate()
{
    ui_message_window_dialog.newerAskAgain->setText(tr("Never ask again"));
    applyButtonTexts();
}

void MessageWindow::applyButtonTexts()
{
    for (const ButtonText &entry : kButtonTexts) {
        // Only standard buttons present in the box are found; the other table entries are skipped.
        if (QPushButton *button = ui_message_window_dialog.buttonBox->button(entry.button)) {
            button->setText(tr(entry.text));
            // Buttons carry text only, as on the desktop the program is made
            // for; a style's icon would cover the text of a button sized for it.
            button->setIcon(QIcon());
        }
    }
}

// Picks the first button of kEscapeOrder that the box has. For Yes and No, Cancel and Ignore are
// missing, so No is recorded; for Save and Discard it is Discard. A box with none of them, such as
// Open alone, records nothing, and a modal caller gets NoButton.
void MessageWindow::recordEscapeButton()
{
    m_Handled = true;
    for (const StandardButton escape : kEscapeOrder) {
        if (ui_message_window_dialog.buttonBox->button(escape)) {
            clickedButtons().insert(this, escape);
            return;
        }
    }
}

// exec on m_Dialog ends only when the dialog itself is hidden; a window that
// is closed or hidden in another way must end it too.
void MessageWindow::endModalRun()
{
    // exec sets WA_ShowModal on the dialog, so the test fails for windows that run no modal loop.
    // After accept or reject the dialog is already hidden and nothing remains to be done.
    if (m_Dialog && m_Dialog->testAttribute(Qt::WA_ShowModal) && !m_Dialog->isHidden())
        m_Dialog->hide();
}

} // namespace Dialogs
