// The password change dialog on its own: the local checks of the form, the
// server's answers, and what a cancel reports.
#include "Dialogs/password_change_notification.h"
#include "event_settle.h"
#include "xvfb_server.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QPointer>
#include <QtGui/QScreen>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

using Dialogs::PasswordChangeNotification;
using Kelvo::Utils::Credentials::CredentialsData;
using Kelvo::Utils::Credentials::SignInCredentials;
using Kelvo::Utils::Credentials::UserCredentials;

namespace {

// Both sides of the current-password check use this value: credentials() stores it, and a row that
// should get past that check types it into the form.
const QString s_Stored = QStringLiteral("Old-Pw-1");

// Builds credentials that hold one sign-in entry. The expiry notice test keeps the default of 5
// days, while the tests that open the form pass -1.
UserCredentials credentials(int days = 5)
{
    UserCredentials result;
    result.setCredentials(SignInCredentials,
                          CredentialsData(QStringLiteral("ann@test.example"), s_Stored, days));
    return result;
}

// The lookup goes by object name and type together, and findChild returns null if either differs.
// Callers use the result at once, so renaming a widget in the dialog means changing the name here
// as well.
template<typename Widget>
Widget *child(QWidget *window, const char *name)
{
    return window->findChild<Widget *>(QLatin1String(name));
}

// Asks the button box by standard role and not by label, because the label changes: the same Ok
// button reads "Update Now" on the notice and "OK" after an answer.
QPushButton *button(QWidget *window, QDialogButtonBox::StandardButton which)
{
    return child<QDialogButtonBox>(window, "buttons")->button(which);
}

QString message(QWidget *window)
{
    return child<QLabel>(window, "textLabel")->text();
}

// setText emits textChanged but not textEdited, so whatever the dialog ties to typing alone does
// not run here.
void fill(QWidget *window, const QString &old, const QString &first, const QString &second)
{
    child<QLineEdit>(window, "oldPassEdit")->setText(old);
    child<QLineEdit>(window, "newPassEdit")->setText(first);
    child<QLineEdit>(window, "newPassEdit2")->setText(second);
}

} // namespace

// Every test builds its own dialog, so no state passes from one to the next. Where a button click
// ends the dialog, the test creates it with new and follows it through a QPointer, because the
// dialog is expected to destroy itself; the others keep it on the stack and never close it.
class tst_PasswordChangeNotification : public QObject
{
    Q_OBJECT

private slots:
    void expiryNoticeOpensTheSettings();
    void invalidInputWarnsOnTheField_data();
    void invalidInputWarnsOnTheField();
    void validInputIsSent();
    void returnInTheVerificationActsAsOk();
    void serverAnswers_data();
    void serverAnswers();
    void refusalOffersANewAttempt();
    void cancelIsReportedOnce_data();
    void cancelIsReportedOnce();
    void languageChangeClearsTheForm();
    void passwordFormScreenshot();
};

void tst_PasswordChangeNotification::expiryNoticeOpensTheSettings()
{
    auto *dialog
        = new PasswordChangeNotification(credentials(), SignInCredentials, true, false, false);
    QPointer<PasswordChangeNotification> guard(dialog);
    // The spies have to be connected before the click, since a QSignalSpy records only what is
    // emitted after its construction.
    QSignalSpy settings(dialog, &PasswordChangeNotification::openSettings);
    QSignalSpy cancelled(dialog, &PasswordChangeNotification::expiryNotifyCancelled);
    dialog->showExpiryNotice();
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Update Password"));
    QCOMPARE(button(dialog, QDialogButtonBox::Ok)->text(), QStringLiteral("Update Now"));
    QCOMPARE(button(dialog, QDialogButtonBox::Ok)->accessibleName(), QStringLiteral("Update Now"));
    // isHidden() tells whether the widget itself was hidden, whatever the state of its parents.
    // isVisible() would also be false for a shown widget in a window that is not up yet.
    QVERIFY(child<QWidget>(dialog, "inputWidget")->isHidden());
    button(dialog, QDialogButtonBox::Ok)->click();
    QCOMPARE(settings.count(), 1);
    // Compares the whole argument list, so a change in the number, order or value of the arguments
    // fails here.
    QCOMPARE(settings.first(), (QVariantList{0, 1, 4}));
    // Leaving for the settings also ends the notice: the same click that emits openSettings
    // reports expiryNotifyCancelled once.
    QCOMPARE(cancelled.count(), 1);
    // The deletion arrives through the event loop, not inside click(), so the check has to keep
    // processing events until the pointer is cleared.
    QTRY_VERIFY(!guard);
}

// Each row breaks one rule and keeps the others, so a warning can be traced to its check. "wrong
// current" has two equal new passwords; "empty new" leaves both new fields empty, which makes them
// equal, so a comparison of the two could not catch it; "mismatch" has the right current password
// and differs only in the repetition.
void tst_PasswordChangeNotification::invalidInputWarnsOnTheField_data()
{
    QTest::addColumn<QString>("old");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("warning");
    QTest::newRow("wrong current") << "nope"
                                   << "New-1"
                                   << "New-1"
                                   << "oldPassEdit"
                                   << "Check Password";
    QTest::newRow("empty new") << s_Stored << ""
                               << ""
                               << "newPassEdit"
                               << "Cannot be Empty";
    QTest::newRow("mismatch") << s_Stored << "New-1"
                              << "New-2"
                              << "newPassEdit2"
                              << "Check Password";
}

void tst_PasswordChangeNotification::invalidInputWarnsOnTheField()
{
    QFETCH(QString, old);
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(QString, field);
    QFETCH(QString, warning);
    PasswordChangeNotification dialog(credentials(-1), SignInCredentials, false, false, false);
    QSignalSpy sent(&dialog, &PasswordChangeNotification::sendCredentials);
    dialog.showPasswordForm();
    fill(&dialog, old, first, second);
    // Calls the slot directly, so this test covers the checks without depending on how the button
    // is wired.
    dialog.okClicked();
    QCOMPARE(sent.count(), 0);
    // Rejected input leaves the dialog on the form, where the entries can be corrected.
    QCOMPARE(dialog.state(), int(PasswordChangeNotification::PasswordForm));
    auto *warningLabel = child<QLabel>(&dialog, "warningLabel");
    QVERIFY(!warningLabel->isHidden());
    QCOMPARE(warningLabel->text(), warning);
    // The byte array from toLatin1() is a temporary that lives until the end of the full
    // expression, which is long enough for the lookup to read its pointer.
    auto *edit = child<QLineEdit>(&dialog, field.toLatin1().constData());
    QCOMPARE(edit->styleSheet(), QStringLiteral("QLineEdit {border: 2px solid red}"));
    // The warning is appended to the accessible name so that a screen reader announces it with the
    // field. For "empty new" the name ends in ", Cannot be Empty".
    QVERIFY(edit->accessibleName().endsWith(QStringLiteral(", ") + warning));
    // focusWidget() gives the child that last received focus within this window, so the check
    // works without the window being active. The cast is there because QCOMPARE wants the same
    // type on both sides.
    QCOMPARE(dialog.focusWidget(), static_cast<QWidget *>(edit));
}

void tst_PasswordChangeNotification::validInputIsSent()
{
    PasswordChangeNotification dialog(credentials(-1), SignInCredentials, false, false, false);
    QSignalSpy sent(&dialog, &PasswordChangeNotification::sendCredentials);
    dialog.showPasswordForm();
    fill(&dialog, s_Stored, QStringLiteral("New-1"), QStringLiteral("New-1"));
    dialog.okClicked();
    QCOMPARE(sent.count(), 1);
    // The order of the arguments matters: the current password first, the new one second.
    QCOMPARE(sent.first(), (QVariantList{s_Stored, QStringLiteral("New-1")}));
    QCOMPARE(dialog.state(), int(PasswordChangeNotification::RequestSent));
    QCOMPARE(message(&dialog), QStringLiteral("Sending request, please wait..."));
    // While the request is under way neither button may be used: a second Ok would send again, and
    // a Cancel would leave with the answer still to come.
    QVERIFY(!button(&dialog, QDialogButtonBox::Ok)->isEnabled());
    QVERIFY(!button(&dialog, QDialogButtonBox::Cancel)->isEnabled());
    QVERIFY(child<QLabel>(&dialog, "warningLabel")->isHidden());
}

void tst_PasswordChangeNotification::returnInTheVerificationActsAsOk()
{
    PasswordChangeNotification dialog(credentials(-1), SignInCredentials, false, false, false);
    QSignalSpy sent(&dialog, &PasswordChangeNotification::sendCredentials);
    dialog.showPasswordForm();
    fill(&dialog, s_Stored, QStringLiteral("New-1"), QStringLiteral("New-1"));
    // The count below must be exactly one. In a Qt dialog Return can press the default button in
    // addition to the line edit's own returnPressed, and a request sent twice would show up here.
    QTest::keyClick(child<QLineEdit>(&dialog, "newPassEdit2"), Qt::Key_Return);
    QCOMPARE(sent.count(), 1);
}

void tst_PasswordChangeNotification::serverAnswers_data()
{
    QTest::addColumn<bool>("succeeded");
    QTest::addColumn<bool>("network");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("state");
    QTest::newRow("changed") << true << false << "Update Password"
                             << "The password has been changed successfully."
                             << int(PasswordChangeNotification::Changed);
    // The message is put together from the server's text and its code: "<b>Too short</b>" and 12
    // become two lines, the second being "Error Code:12".
    QTest::newRow("refused") << false << false << "Password update failed"
                             << "<b>Too short</b>\nError Code:12"
                             << int(PasswordChangeNotification::Refused);
    QTest::newRow("network") << false << true << "Password update failed"
                             << "Password update failed. Please check your network connection."
                             << int(PasswordChangeNotification::NetworkError);
}

void tst_PasswordChangeNotification::serverAnswers()
{
    QFETCH(bool, succeeded);
    QFETCH(bool, network);
    QFETCH(QString, title);
    QFETCH(QString, text);
    QFETCH(int, state);
    PasswordChangeNotification dialog(credentials(-1), SignInCredentials, false, false, false);
    QSignalSpy saved(&dialog, &PasswordChangeNotification::saveCredentials);
    dialog.showPasswordForm();
    fill(&dialog, s_Stored, QStringLiteral("New-1"), QStringLiteral("New-1"));
    // The request goes out first so that the answer meets the dialog in RequestSent, as it would
    // in use.
    dialog.okClicked();
    // The "changed" row passes the same error text and code 12 along with success; its expected
    // message shows that they are ignored then.
    if (network)
        dialog.pwdUpdateNetworkError();
    else
        dialog.passwordChangeResult(succeeded, {QStringLiteral("<b>Too short</b>"), 12});
    QCOMPARE(dialog.state(), state);
    QCOMPARE(dialog.windowTitle(), title);
    QCOMPARE(message(&dialog), text);
    // The server's text is shown as it came, never as markup.
    QCOMPARE(child<QLabel>(&dialog, "textLabel")->textFormat(), Qt::PlainText);
    // After an answer there is nothing left to cancel, so Ok remains as the one button and has its
    // plain label.
    QCOMPARE(button(&dialog, QDialogButtonBox::Ok)->text(), QStringLiteral("OK"));
    QVERIFY(button(&dialog, QDialogButtonBox::Cancel)->isHidden());
    // The credentials are handed out for saving only on success. After a refusal or a network
    // error the old password is still the valid one, and saving the new one would break the next
    // sign-in.
    QCOMPARE(saved.count(), succeeded ? 1 : 0);
    if (succeeded) {
        // The signal carries a complete UserCredentials object in a QVariant, so the new password
        // has to be read back through its sign-in entry.
        const auto stored = saved.first().first().value<UserCredentials>();
        QCOMPARE(stored.getCredentials(SignInCredentials).getPassword(), QStringLiteral("New-1"));
    }
}

void tst_PasswordChangeNotification::refusalOffersANewAttempt()
{
    PasswordChangeNotification dialog(credentials(-1), SignInCredentials, false, false, false);
    dialog.showPasswordForm();
    fill(&dialog, s_Stored, QStringLiteral("New-1"), QStringLiteral("New-1"));
    dialog.okClicked();
    dialog.passwordChangeResult(false, {QStringLiteral("Too short"), 12});
    // In the Refused state Ok does not close the dialog but leads back to the form.
    dialog.okClicked();
    QCOMPARE(dialog.state(), int(PasswordChangeNotification::PasswordForm));
    // The new attempt starts with empty fields, and Cancel, which the answer had hidden, is
    // available again.
    QVERIFY(child<QLineEdit>(&dialog, "oldPassEdit")->text().isEmpty());
    QVERIFY(!button(&dialog, QDialogButtonBox::Cancel)->isHidden());
}

// The mode decides who hears of the end. Outside a session one of the two pwdUpdate signals fires.
// In a session a cancel emits expiryNotifyCancelled, and a successful change emits none of the
// three.
void tst_PasswordChangeNotification::cancelIsReportedOnce_data()
{
    QTest::addColumn<bool>("inSession");
    QTest::addColumn<bool>("changed");
    QTest::addColumn<int>("failedOrCancelled");
    QTest::addColumn<int>("successful");
    QTest::addColumn<int>("expiryCancelled");
    QTest::newRow("sign-in, cancelled") << false << false << 1 << 0 << 0;
    QTest::newRow("sign-in, changed") << false << true << 0 << 1 << 0;
    QTest::newRow("session, cancelled") << true << false << 0 << 0 << 1;
    QTest::newRow("session, changed") << true << true << 0 << 0 << 0;
}

void tst_PasswordChangeNotification::cancelIsReportedOnce()
{
    QFETCH(bool, inSession);
    QFETCH(bool, changed);
    QFETCH(int, failedOrCancelled);
    QFETCH(int, successful);
    QFETCH(int, expiryCancelled);
    auto *dialog = new PasswordChangeNotification(credentials(-1), SignInCredentials, inSession,
                                                  false, false);
    QPointer<PasswordChangeNotification> guard(dialog);
    QSignalSpy failed(dialog, &PasswordChangeNotification::pwdUpdateFailedOrCancelled);
    QSignalSpy success(dialog, &PasswordChangeNotification::pwdUpdateSuccessful);
    QSignalSpy expiry(dialog, &PasswordChangeNotification::expiryNotifyCancelled);
    dialog->showPasswordForm();
    if (changed) {
        fill(dialog, s_Stored, QStringLiteral("New-1"), QStringLiteral("New-1"));
        dialog->okClicked();
        // The empty braces pass a default-built error, as there is nothing to report on success.
        dialog->passwordChangeResult(true, {});
        button(dialog, QDialogButtonBox::Ok)->click();
    } else {
        button(dialog, QDialogButtonBox::Cancel)->click();
    }
    // Waiting for the destruction before counting means that a second report made while the dialog
    // closes would be counted too.
    QTRY_VERIFY(!guard);
    QCOMPARE(failed.count(), failedOrCancelled);
    // Only the rows that expect this signal have a first entry to look at; its flag is false for a
    // cancel.
    if (failedOrCancelled)
        QCOMPARE(failed.first().first().toBool(), false);
    QCOMPARE(success.count(), successful);
    QCOMPARE(expiry.count(), expiryCancelled);
}

void tst_PasswordChangeNotification::languageChangeClearsTheForm()
{
    PasswordChangeNotification dialog(credentials(-1), SignInCredentials, true, false, false);
    dialog.showPasswordForm();
    fill(&dialog, QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"));
    // sendEvent delivers the event before it returns, so the event can live on the stack and the
    // result can be checked at once, without installing a translator.
    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(&dialog, &change);
    // The dialog stays on the form through a language change, but what was typed is dropped.
    QCOMPARE(dialog.state(), int(PasswordChangeNotification::PasswordForm));
    QVERIFY(child<QLineEdit>(&dialog, "newPassEdit2")->text().isEmpty());
}

void tst_PasswordChangeNotification::passwordFormScreenshot()
{
    PasswordChangeNotification dialog(credentials(-1), SignInCredentials, false, false, false);
    dialog.showPasswordForm();
    // "x" is not the stored password, so the picture shows the form with its warning and the
    // marked field.
    fill(&dialog, QStringLiteral("x"), QStringLiteral("New-1"), QStringLiteral("New-1"));
    dialog.okClicked();
    // No show() is called here: the dialog's own methods bring it up. The native window behind
    // windowHandle() exists once it is visible, hence this order.
    QTRY_VERIFY(dialog.isVisible());
    QVERIFY(QTest::qWaitForWindowExposed(dialog.windowHandle()));
    QVERIFY(settleEvents());
    const QImage shot = dialog.screen()->grabWindow(dialog.winId()).toImage();
    QVERIFY(!shot.isNull());
    // The directory macro is joined to the file name at compile time, so it has to be defined as a
    // string literal.
    const QString path = QStringLiteral(PELLAM_SCREENSHOT_DIR "/password_change_form.png");
    // QImage::save() does not create directories, so the path has to exist first.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QVERIFY(shot.save(path));
    qInfo("screenshot: %s", qPrintable(path));
}

// The X server must run before QApplication is constructed, because Qt connects to the display
// there. It is also declared first so that it is destroyed last, after the application has let go
// of the display. The exit code is the number of failed tests, or 1 if no server could be started.
PELLAM_TEST_ENTRY(int argc, char *argv[])
{
    XvfbServer server;
    if (!server.startForThisProcess())
        return 1;
    QApplication application(argc, argv);
    tst_PasswordChangeNotification test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_password_change_notification.moc"
