#pragma once

#include "Widgets/popup_window.h"

class QDialog;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace Dialogs {

// Asks for a user name and a password under a message line. The window is
// application-modal, stays on top and deletes itself when closed; closing it
// answers once through credentialsProvided: the fields after OK, empty
// strings otherwise.
class SimpleCredentialsDialog : public PopupWindow
{
    Q_OBJECT

public:
    SimpleCredentialsDialog(const QString &title, const QString &text, const QString &username,
                            const QString &password, bool alwaysOnTop);
    ~SimpleCredentialsDialog() override;

    // Shows the window and returns once it is answered or the wait is ended.
    void exec();

signals:
    void credentialsProvided(const QString &username, const QString &password);

public slots:
    // Ends the wait without an answer: nobody hears this window's credentials
    // any more and the window closes.
    void onAbortExecution();
    void onClicked();
    void returnPressedOnPassword();

protected:
    bool canClose() override;
    bool event(QEvent *event) override;

private:
    // The form "credentialsDialog", set up on m_Dialog.
    struct Form
    {
        QVBoxLayout *verticalLayout = nullptr;
        QLabel *titleLabel = nullptr;
        QLabel *usernameLabel = nullptr;
        QLineEdit *usernameEdit = nullptr;
        QLabel *passwordLabel = nullptr;
        QLineEdit *passwordEdit = nullptr;
        QHBoxLayout *horizontalLayout = nullptr;
        QPushButton *okButton = nullptr;
        QPushButton *cancelButton = nullptr;

        void setupUi(QDialog *dialog);
        void retranslateUi(QDialog *dialog);
    };

    void connectSignals();
    void applyButtonTexts();

    Form ui;
    QDialog *m_Dialog;
    bool m_Answered = false;
};

} // namespace Dialogs
