#pragma once

#include "Widgets/popup_window.h"

#include <QtCore/QVariant>
#include <QtWidgets/QDialogButtonBox>

class QCheckBox;
class QDialog;
class QLabel;
class QPushButton;

namespace Dialogs {

// The message box of the whole program. Non-modal windows come from the
// asynch_ factories and report through their signals; the modal functions
// run a local event loop and return the dialog result and the pressed button.
// The window deletes itself when closed.
class MessageWindow : public PopupWindow
{
    Q_OBJECT

public:
    using StandardButton = QDialogButtonBox::StandardButton;
    using StandardButtons = QDialogButtonBox::StandardButtons;

    // kind: the QStyle::StandardPixmap of the message kind (critical, information,
    // question, warning). recordClicks: every clicked button is recorded as the answer.
    MessageWindow(QWidget *parent, const QString &title, const QString &text, bool recordClicks,
                  int kind, StandardButtons buttons, bool alwaysOnTop, bool showNeverAskAgain,
                  bool applicationModal, bool registerWithWindowManager);
    ~MessageWindow() override;

    static MessageWindow *asynch_critical(const QString &title, const QString &text,
                                          bool alwaysOnTop,
                                          StandardButtons buttons = QDialogButtonBox::Ok,
                                          QWidget *parent = nullptr);
    // Shown after delayMs, always from the event loop.
    static MessageWindow *asynch_information(const QString &title, const QString &text,
                                             bool alwaysOnTop, int delayMs = 0,
                                             StandardButtons buttons = QDialogButtonBox::Ok,
                                             bool showNeverAskAgain = false,
                                             bool registerWithWindowManager = true,
                                             QWidget *parent = nullptr);
    static MessageWindow *
    asynch_question(const QString &title, const QString &text, bool alwaysOnTop,
                    StandardButtons buttons = QDialogButtonBox::Yes | QDialogButtonBox::No,
                    bool showNeverAskAgain = false, bool applicationModal = false,
                    QWidget *parent = nullptr);
    static MessageWindow *asynch_warning(const QString &title, const QString &text,
                                         bool alwaysOnTop,
                                         StandardButtons buttons = QDialogButtonBox::Ok,
                                         QWidget *parent = nullptr);

    // The modal functions return QDialog::Accepted or QDialog::Rejected and put
    // the recorded button, or NoButton, into pressedButton when it is given.
    static int critical(const QString &title, const QString &text, bool alwaysOnTop,
                        StandardButtons buttons = QDialogButtonBox::Ok,
                        StandardButton *pressedButton = nullptr, QWidget *parent = nullptr);
    static int information(const QString &title, const QString &text, bool alwaysOnTop,
                           StandardButtons buttons = QDialogButtonBox::Ok,
                           StandardButton *pressedButton = nullptr, bool showNeverAskAgain = false,
                           bool applicationModal = false, QWidget *parent = nullptr);
    static int question(const QString &title, const QString &text, bool applicationModal,
                        bool alwaysOnTop,
                        StandardButtons buttons = QDialogButtonBox::Yes | QDialogButtonBox::No,
                        StandardButton *pressedButton = nullptr,
                        StandardButton focusButton = QDialogButtonBox::NoButton,
                        QWidget *parent = nullptr);
    static int warning(const QString &title, const QString &text, bool alwaysOnTop,
                       StandardButtons buttons = QDialogButtonBox::Ok,
                       StandardButton *pressedButton = nullptr, QWidget *parent = nullptr);

    QPushButton *addButton(const QString &text, QDialogButtonBox::ButtonRole role, bool isDefault);
    QPushButton *getDefaultButton() const;
    QLabel *getTextLabel() const;
    void setText(const QString &text);
    void setUserData(const QVariant &data);
    QVariant getUserData() const;
    bool setFocusOnButton(StandardButton button);
    void setModal(bool modal, Qt::WindowModality modality);

    void setVisible(bool visible) override;

    // Where a message of `size` opens: centred on `owner`, kept inside `area`
    // (the screen's free area; an invalid one keeps the centred place).
    static QPoint placementOnScreen(const QRect &owner, const QSize &size, const QRect &area);

signals:
    void messageRejected(bool dontAskAgain);
    void messageAccepted(bool dontAskAgain);
    void accepted(bool accepted, bool dontAskAgain);
    void closed();

public slots:
    void emitMessageAccepted();
    void closeMessage();

private slots:
    void clicked(QAbstractButton *button);
    void newerAskAgainStateChanged(int state);
    void dialogRejected();
    void dialogAccepted();

protected:
    void closeEvent(QCloseEvent *event) override;
    bool event(QEvent *event) override;

private:
    void centreOnOwner();
    // The form "messageWindowDialog", set up on m_Dialog.
    struct Form
    {
        QVBoxLayout *verticalLayout = nullptr;
        QHBoxLayout *horizontalLayout_3 = nullptr;
        QVBoxLayout *verticalLayout_2 = nullptr;
        QLabel *messageText = nullptr;
        QHBoxLayout *horizontalLayout_2 = nullptr;
        QCheckBox *newerAskAgain = nullptr;
        QHBoxLayout *horizontalLayout = nullptr;
        QDialogButtonBox *buttonBox = nullptr;

        void setupUi(QDialog *dialog);
        void retranslateUi(QDialog *dialog);
    };

    static int runModal(MessageWindow *window, StandardButton *pressedButton);

    void nameButtons();
    void connectSignals(bool recordClicks);
    void retranslate();
    void applyButtonTexts();
    void recordEscapeButton();
    void endModalRun();

    Form ui_message_window_dialog;
    QVariant m_UserData;
    QDialog *m_Dialog = nullptr;
    bool m_DontAskAgain = false;
    bool m_Handled = false;
    bool m_ApplicationModal;
};

} // namespace Dialogs
