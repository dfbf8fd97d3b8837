#pragma once

#include "Widgets/popup_window.h"

#include <kelvo/jask/jask_error_info.h>
#include <kelvo/utils/credentials/user_credentials.h>

class QCheckBox;
class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace Dialogs {

// Tells the user that the account's password expires or has expired and lets
// the user change it on the server: an expiry notice (state 0) or the
// password form (1), then the pending request (2), the success (3), the
// server's refusal (4) or a network failure (5). Every close of the window
// runs the cancel handling, which reports to the core client once.
class PasswordChangeNotification : public PopupWindow
{
    Q_OBJECT

public:
    enum State { ExpiryNotice, PasswordForm, RequestSent, Changed, Refused, NetworkError };

    PasswordChangeNotification(const Kelvo::Utils::Credentials::UserCredentials &credentials,
                               int credentialsType, bool inSession, bool alwaysOnTop,
                               bool registerWithWindowManager);
    ~PasswordChangeNotification() override;

    void showExpiryNotice();
    void showPasswordForm();
    int state() const { return m_State; }

public slots:
    void okClicked();
    void onCancelled();
    void passwordChangeResult(bool succeeded, const Kelvo::Jask::JaskErrorInfo &error);
    void pwdUpdateNetworkError();

signals:
    void saveCredentials(const Kelvo::Utils::Credentials::UserCredentials &credentials);
    void sendCredentials(const QString &oldp, const QString &newp);
    void pwdUpdateFailedOrCancelled(bool storeTimeStamp = false);
    void pwdUpdateSuccessful();
    void expiryNotifyCancelled();
    void openSettings(int page, int section, int item);

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // The form "passwordChange".
    struct Form
    {
        QVBoxLayout *verticalLayout = nullptr;
        QLabel *textLabel = nullptr;
        QWidget *inputWidget = nullptr;
        QLabel *oldPassLabel = nullptr;
        QLineEdit *oldPassEdit = nullptr;
        QLabel *newPassLabel3 = nullptr;
        QLineEdit *newPassEdit = nullptr;
        QLabel *newPassLabel2 = nullptr;
        QLineEdit *newPassEdit2 = nullptr;
        QLabel *warningLabel = nullptr;
        QCheckBox *rememberPwdcheckBox = nullptr;
        QLabel *forgotPwdLink = nullptr;
        QDialogButtonBox *buttons = nullptr;

        void setupUi(QWidget *form);
        void retranslateUi();
    };

    void connectForm();
    void setState(int state);
    void applyStateWidgets();
    void showForgotPasswordLink();
    void setMessage(const QString &text);
    QString expiryText() const;
    bool checkInput();
    void warn(QLineEdit *field, const QString &text);
    void clearWarnings();
    QLabel *labelOf(QLineEdit *field) const;
    // The signals of a cancel, once per window.
    void reportCancel();
    QPushButton *okButton() const;
    QPushButton *cancelButton() const;

    Form m_Form;
    QWidget *m_Contents;
    Kelvo::Utils::Credentials::UserCredentials m_Credentials;
    const int m_CredentialsType;
    int m_State = ExpiryNotice;
    const bool m_InSession;
    const QString m_CheckText;
    const QString m_EmptyText;
    bool m_CancelReported = false;
};

} // namespace Dialogs
