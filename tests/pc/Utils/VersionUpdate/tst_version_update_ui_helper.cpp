/*
 * Drives VersionUpdateUIHelper through real windows and checks what the user sees and which
 * signals come back. Automatic updates appear in the QML AutoUpdateRequestDialog, while manual
 * updates and errors appear in MessageWindow widgets; the helpers below find either kind among the
 * visible top-level windows instead of asking the helper for it. A typical test creates the
 * helper, attaches the Reports spies, calls initialize, answers the window by key, button or
 * method call, and then compares the signal counts. Simulated user rights and a replaced handler
 * for https addresses keep the results independent of the machine. Both are shared by the whole
 * test object, so init resets the rights and the recorded addresses.
 */
#include "../../../xvfb_server.h"
#include "Dialogs/message_window.h"
#include "Utils/VersionUpdate/version_update_ui_helper.h"
#include "Utils/Windows/shared_qml_engine_helper.h"
#include "closing_key_click.h"
#include "libqml/components/auto_update_request_dialog.h"
#include "libqml/qml_types.h"
#include "libqml/utils/style.h"

#include <kelvo/setting/settings.h>
#include <kelvo/utils/system_info.h>

#include <QtGui/QDesktopServices>
#include <QtGui/QScreen>
#include <QtQuick/QQuickItem>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

#include <functional>
#include <memory>

using Dialogs::MessageWindow;
using Kelvo::Setting::SettingKey;
using Kelvo::Setting::Settings;
using Kelvo::Utils::SystemInfo;
using QML::AutoUpdateRequestDialog;
using Utils::VersionUpdateUIHelper;

namespace {

const QUrl s_Download(QStringLiteral("https://download.test/pellam.exe"));

// The open update request or status window; null when there is none.
AutoUpdateRequestDialog *requestWindow()
{
    // A window that was closed but not yet deleted is still listed among the top-level windows.
    // The visibility test keeps it from being taken for an open one.
    for (QWindow *window : QGuiApplication::topLevelWindows()) {
        auto *dialog = qobject_cast<AutoUpdateRequestDialog *>(window);
        if (dialog && dialog->isVisible())
            return dialog;
    }
    return nullptr;
}

// Searches by QML objectName and gives null when nothing matches. Callers other than text use the
// result unchecked, so a renamed item in the QML file ends in a crash and not in a failed
// comparison.
QQuickItem *child(AutoUpdateRequestDialog *dialog, const char *name)
{
    return dialog->rootObject()->findChild<QQuickItem *>(QLatin1String(name));
}

QString text(AutoUpdateRequestDialog *dialog, const char *name)
{
    QQuickItem *item = child(dialog, name);
    // The marker keeps an absent item apart from an empty text, which is a valid expectation, for
    // example in the row "optional, from the menu".
    return item ? item->property("text").toString() : QStringLiteral("(missing)");
}

// The visible message window with that title; null when there is none.
MessageWindow *message(const QString &title)
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        auto *window = qobject_cast<MessageWindow *>(widget);
        // Only the end of the window title has to match, so a prefix is tolerated. The different
        // titles still stay apart: "New Version Available" does not end with "New Version", and
        // "New Mandatory Version Available" does not end with "New Version Available".
        if (window && window->isVisible() && window->windowTitle().endsWith(title))
            return window;
    }
    return nullptr;
}

// Joins the texts of all labels at any depth, so that a test can look for a sentence without
// knowing which label holds it.
QString messageText(MessageWindow *window)
{
    QStringList texts;
    for (const QLabel *label : window->findChildren<QLabel *>())
        texts << label->text();
    return texts.join(QLatin1Char('\n'));
}

// The click is synchronous: directly connected slots have run when press returns. If such a slot
// opens a modal window with its own event loop, press does not return before that window closes;
// whenModalOpens exists for this case.
void press(MessageWindow *window, QDialogButtonBox::StandardButton button)
{
    window->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"))->button(button)->click();
}

// Runs check on the modal message window titled title once it is open, while
// the returned watch lives.
std::unique_ptr<QTimer> whenModalOpens(const QString &title,
                                       std::function<void(MessageWindow *)> check)
{
    // A timer does the waiting because the code that opens the window may block in a nested event
    // loop. Timer events are still delivered there, so check can run and close the window while
    // the caller is stuck. The lambda captures the raw pointer, as the connection belongs to the
    // timer and ends with it.
    auto poll = std::make_unique<QTimer>();
    poll->setInterval(10);
    QTimer *timer = poll.get();
    QObject::connect(timer, &QTimer::timeout, [timer, title, check] {
        if (MessageWindow *window = message(title)) {
            // Stopping first makes check run once at most, even if it processes events itself
            // while the window is still visible.
            timer->stop();
            check(window);
        }
    });
    timer->start();
    return poll;
}

// Spies count from their construction on, so a Reports object has to exist before the call whose
// signals matter. The tests declare it after the helper, which means that it is destroyed first.
struct Reports
{
    explicit Reports(VersionUpdateUIHelper &helper)
        : accepted(&helper, &VersionUpdateUIHelper::automaticUpdateAccepted)
        , rejected(&helper, &VersionUpdateUIHelper::updateRejected)
        , skipped(&helper, &VersionUpdateUIHelper::versionUpdateSkipped)
        , closed(&helper, &VersionUpdateUIHelper::versionUpdateDialogClosed)
        , quit(&helper, &VersionUpdateUIHelper::closeApplication)
    { }
    QSignalSpy accepted, rejected, skipped, closed, quit;
};

} // namespace

class tst_VersionUpdateUIHelper : public QObject
{
    Q_OBJECT

public slots:
    // QDesktopServices calls this by the name given to setUrlHandler in initTestCase, so it must
    // remain an invokable slot called openUrl. Addresses are only recorded here, for manualUpdate
    // and manualRefusal to compare.
    void openUrl(const QUrl &url) { m_Opened << url; }

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void whoMayInstall_data();
    void whoMayInstall();
    void requestTexts_data();
    void requestTexts();
    void answersByKeyboard_data();
    void answersByKeyboard();
    void mandatoryDownloadShowsProgress_data();
    void mandatoryDownloadShowsProgress();
    void repeatedReportRaisesOrReplaces();
    void downloadFailure_data();
    void downloadFailure();
    void updaterErrorReplacesTheRequest();
    void manualUpdate_data();
    void manualUpdate();
    void manualRefusal_data();
    void manualRefusal();

private:
    QList<QUrl> m_Opened;
};

void tst_VersionUpdateUIHelper::initTestCase()
{
    QCoreApplication::setApplicationName(QStringLiteral("Pellam"));
    QCoreApplication::setApplicationVersion(QStringLiteral("22.7.3.269"));
    QML::registerQmlTypes();
    new Utils::SharedQmlEngineHelper(this);
    new QML::Style(true, this);
    // Nothing leaves the test: the desktop's handler is this object.
    QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "openUrl");
}

void tst_VersionUpdateUIHelper::init()
{
    m_Opened.clear();
    // Runs before each data row. whoMayInstall changes the simulated rights for the whole process,
    // and this returns every later row to an administrator who cannot trigger an installation.
    SystemInfo::setSimulatedRights(true, false);
}

void tst_VersionUpdateUIHelper::cleanup()
{
    // Message windows left behind by a test would be found by their title in the next one.
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (qobject_cast<MessageWindow *>(widget))
            widget->deleteLater();
    // The helper of the finished test was a local variable and is gone by now, so this also
    // demands that its request window does not outlive it.
    QTRY_VERIFY(!requestWindow());
}

void tst_VersionUpdateUIHelper::whoMayInstall_data()
{
    QTest::addColumn<bool>("admin");
    QTest::addColumn<bool>("canTrigger");
    // The number of the install key set to true; -1 sets neither.
    QTest::addColumn<int>("installKey");
    QTest::addColumn<bool>("allow");
    QTest::addColumn<bool>("result");
    // An administrator may install even when the update is not allowed and an install key is set.
    // A user needs both the permission and the system's consent, and either install key is enough
    // to refuse him.
    QTest::newRow("administrator") << true << false << -1 << false << true;
    QTest::newRow("user, allowed, system lets him") << false << true << -1 << true << true;
    QTest::newRow("user, allowed, system refuses") << false << false << -1 << true << false;
    QTest::newRow("user, not allowed") << false << true << -1 << false << false;
    QTest::newRow("user, install key 0") << false << true << 0 << true << false;
    QTest::newRow("user, install key 1") << false << true << 1 << true << false;
    QTest::newRow("administrator, install key 1") << true << false << 1 << false << true;
}

void tst_VersionUpdateUIHelper::whoMayInstall()
{
    QFETCH(bool, admin);
    QFETCH(bool, canTrigger);
    QFETCH(int, installKey);
    QFETCH(bool, allow);
    QFETCH(bool, result);
    SystemInfo::setSimulatedRights(admin, canTrigger);
    Settings install(SettingKey::InstallType);
    // Both keys are written in each row: for installKey 1, key 0 becomes false and key 1 true, and
    // for -1 both become false. A value from elsewhere therefore cannot decide the result.
    for (int key : {0, 1})
        install.setValue(SettingKey(SettingKey::InstallKey(key)), key == installKey);
    QCOMPARE(VersionUpdateUIHelper::canInstallUpdate(allow), result);
    // The keys live in stored settings and not in the helper, so they are taken out again before
    // other tests run.
    for (int key : {0, 1})
        install.remove(SettingKey(SettingKey::InstallKey(key)));
}

// available false: the answer to a check that found nothing.
void tst_VersionUpdateUIHelper::requestTexts_data()
{
    QTest::addColumn<bool>("mandatory");
    QTest::addColumn<bool>("downloaded");
    QTest::addColumn<bool>("byMenu");
    QTest::addColumn<bool>("available");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("contentTitle");
    QTest::addColumn<QString>("content");
    QTest::addColumn<QStringList>("buttons");

    // The trailing space belongs to the expected text, since the comparison is exact.
    const QString later = QStringLiteral(
        "New update is ready to install. You can update now or update later by selecting the "
        "menu item \"Check for Updates\". ");
    QTest::newRow("optional, downloaded")
        << false << true << false << true << "Update Available"
        << "A new update is ready to install." << later
        << QStringList{"Remind Me Later", "Skip This Version", "Update Now"};
    QTest::newRow("optional, not downloaded")
        << false << false << false << true << "Update Available"
        << "A new update is ready to install." << later
        << QStringList{"Remind Me Later", "Skip This Version", "Download and Install"};
    QTest::newRow("optional, from the menu")
        << false << true << true << true << "Update Available"
        << "A new update is ready to install." << QString() << QStringList{"Close", "Update Now"};
    QTest::newRow("mandatory, downloaded")
        << true << true << false << true << "Mandatory Update Available"
        << "A new mandatory update is ready to install."
        << "You must install the update to continue." << QStringList{"Quit", "Update Now"};
    QTest::newRow("mandatory, not downloaded")
        << true << false << false << true << "Mandatory Update Available"
        << "A new mandatory update is ready to download."
        << "You should download and install the latest version to continue."
        << QStringList{"Quit", "Download and Install"};
    // onNoNewUpdate takes no arguments, so the first three columns do not reach the helper in this
    // row. Apart from the title, they only matter for the modality and the screenshot condition.
    QTest::newRow("up to date") << false << false << true << false << "Update Status"
                                << "You're up-to-date."
                                << "Pellam version 22.7.3.269 is the latest version."
                                << QStringList{"OK"};
}

void tst_VersionUpdateUIHelper::requestTexts()
{
    QFETCH(bool, mandatory);
    QFETCH(bool, downloaded);
    QFETCH(bool, byMenu);
    QFETCH(bool, available);
    QFETCH(QString, title);
    QFETCH(QString, contentTitle);
    QFETCH(QString, content);
    QFETCH(QStringList, buttons);

    VersionUpdateUIHelper helper;
    Reports reports(helper);
    if (available)
        helper.initialize(downloaded, mandatory, true, byMenu, s_Download);
    else
        helper.onNoNewUpdate();
    AutoUpdateRequestDialog *dialog = requestWindow();
    QVERIFY(dialog);
    QVERIFY(helper.isAnyUpdateDialogPresent());
    QCOMPARE(dialog->title(), title);
    QCOMPARE(dialog->modality(), mandatory ? Qt::ApplicationModal : Qt::NonModal);
    // The window may get its final size only after some events, hence the retry. Equal minimum and
    // maximum sizes then mean that the user cannot resize it.
    QTRY_COMPARE(dialog->size(), QSize(565, 125));
    QCOMPARE(dialog->minimumSize(), dialog->maximumSize());
    QCOMPARE(text(dialog, "contentTextTitle"), contentTitle);
    QCOMPARE(text(dialog, "contentText"), content);
    QStringList shown;
    // The names are in the order of the expected labels, and hidden buttons drop out. A mandatory
    // update hides skipButton, which leaves "Quit" and "Update Now".
    for (const char *name : {"declineButton", "skipButton", "acceptButton"}) {
        QQuickItem *button = child(dialog, name);
        if (button->isVisible())
            shown << button->property("label").toString();
    }
    QCOMPARE(shown, buttons);

    // Of the data rows only "optional, downloaded" meets this condition, so the picture is written
    // once per run.
    if (title == QLatin1String("Update Available") && !byMenu && downloaded) {
        // Kept for people to look at.
        const QString path = QStringLiteral(PELLAM_SCREENSHOT_DIR "/update_available.png");
        QDir().mkpath(QFileInfo(path).absolutePath());
        // What the X server shows, once the accept button is drawn on the background.
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        QQuickItem *accept = child(dialog, "acceptButton");
        // The probe point lies in the middle of the button's width, 4 pixels below its top edge.
        // Its colour is compared with the pixel at (2, 2), which shows the window background.
        const QPoint button = accept->mapToScene(QPointF(accept->width() / 2, 4)).toPoint();
        QImage shot;
        // The comma expression takes a new picture at each attempt. It is accepted when it has the
        // size of the window and the button differs in colour from the background; an earlier grab
        // could show a window that is not painted yet.
        QTRY_VERIFY((shot = dialog->screen()->grabWindow(dialog->winId()).toImage(),
                     shot.size() == dialog->size() && shot.pixel(button) != shot.pixel(2, 2)));
        QVERIFY(shot.save(path));
    }
    // Taking the window away from the program's side must not be reported as a refusal by the
    // user.
    helper.uninitialize();
    QCOMPARE(reports.rejected.count(), 0);
}

// The keys go to the focused button: the accept button at first.
void tst_VersionUpdateUIHelper::answersByKeyboard_data()
{
    QTest::addColumn<bool>("mandatory");
    QTest::addColumn<bool>("downloaded");
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<int>("accepted");
    QTest::addColumn<int>("rejected");
    QTest::addColumn<int>("skipped");
    QTest::addColumn<bool>("stays");

    const int left = Qt::Key_Left;
    const int right = Qt::Key_Right;
    QTest::newRow("Return on Update Now")
        << false << true << QList<int>{Qt::Key_Return} << 1 << 0 << 0 << false;
    QTest::newRow("Space on Skip This Version")
        << false << true << QList<int>{left, Qt::Key_Space} << 0 << 0 << 1 << false;
    // Left does not wrap around. From the accept button the keys go to Skip This Version, then to
    // Remind Me Later, and the third Left stays there; with wrapping, Enter would land on the
    // accept button and count as accepted. The next row checks the same for Right at the other
    // end.
    QTest::newRow("Enter on Remind Me Later")
        << false << false << QList<int>{left, left, left, Qt::Key_Enter} << 0 << 1 << 0 << false;
    QTest::newRow("back Right to Update Now")
        << false << true << QList<int>{left, left, right, right, right, Qt::Key_Return} << 1 << 0
        << 0 << false;
    // One Left is enough here, because a mandatory update has no skip button between the two
    // others.
    QTest::newRow("Quit") << true << false << QList<int>{left, Qt::Key_Return} << 0 << 1 << 0
                          << false;
    QTest::newRow("mandatory Update Now")
        << true << true << QList<int>{Qt::Key_Space} << 1 << 0 << 0 << false;
    // The only row whose window stays: after the acceptance it goes on to show the download, as
    // mandatoryDownloadShowsProgress checks.
    QTest::newRow("mandatory Download and Install")
        << true << false << QList<int>{Qt::Key_Return} << 1 << 0 << 0 << true;
}

void tst_VersionUpdateUIHelper::answersByKeyboard()
{
    QFETCH(bool, mandatory);
    QFETCH(bool, downloaded);
    QFETCH(QList<int>, keys);
    QFETCH(int, accepted);
    QFETCH(int, rejected);
    QFETCH(int, skipped);
    QFETCH(bool, stays);

    VersionUpdateUIHelper helper;
    Reports reports(helper);
    helper.initialize(downloaded, mandatory, true, false, s_Download);
    AutoUpdateRequestDialog *dialog = requestWindow();
    QVERIFY(dialog);
    // Key events need an active window and a focused item. Without both waits the first key could
    // be lost, or the count of Left and Right could start from another place.
    QVERIFY(QTest::qWaitForWindowActive(dialog));
    QTRY_VERIFY(child(dialog, "acceptButton")->hasActiveFocus());
    for (int key : keys)
        closingKeyClick(dialog, Qt::Key(key));
    QCOMPARE(reports.accepted.count(), accepted);
    QCOMPARE(reports.skipped.count(), skipped);
    // The refusal is counted only after the window has reached its expected state, whereas the
    // accepted and skipped signals must have arrived as soon as the keys are handled.
    QTRY_COMPARE(bool(requestWindow()), stays);
    QCOMPARE(reports.rejected.count(), rejected);
    QCOMPARE(helper.isAnyUpdateDialogPresent(), stays);
}

void tst_VersionUpdateUIHelper::mandatoryDownloadShowsProgress_data()
{
    QTest::addColumn<qint64>("received");
    QTest::addColumn<qint64>("total");
    QTest::addColumn<float>("progress");
    QTest::addColumn<bool>("indeterminate");
    // 50 of 200 bytes give 25 percent. A total of 0 must give 0 and not a division by zero, and a
    // total of -1, which Qt's network replies use for an unknown size, gives -1 and an
    // indeterminate bar.
    QTest::newRow("a quarter") << qint64(50) << qint64(200) << 25.f << false;
    QTest::newRow("nothing to download") << qint64(0) << qint64(0) << 0.f << false;
    QTest::newRow("size unknown") << qint64(700) << qint64(-1) << -1.f << true;
}

void tst_VersionUpdateUIHelper::mandatoryDownloadShowsProgress()
{
    QFETCH(qint64, received);
    QFETCH(qint64, total);
    QFETCH(float, progress);
    QFETCH(bool, indeterminate);

    VersionUpdateUIHelper helper;
    Reports reports(helper);
    helper.initialize(false, true, true, false, s_Download);
    AutoUpdateRequestDialog *dialog = requestWindow();
    QVERIFY(dialog);
    // Accepts through the meta-object system without a click. Both objects live in the same
    // thread, so the call is direct and the changed texts can be checked right after it.
    QMetaObject::invokeMethod(dialog, "accept");
    QCOMPARE(reports.accepted.count(), 1);
    QCOMPARE(dialog->title(), QStringLiteral("Updating Pellam"));
    QCOMPARE(text(dialog, "contentTextTitle"), QStringLiteral("Downloading..."));
    QCOMPARE(text(dialog, "contentText"), QString());
    QQuickItem *bar = child(dialog, "progressBar");
    QVERIFY(bar->isVisible());
    QVERIFY(!child(dialog, "acceptButton")->isVisible());

    helper.onDownloadInProgress(received, total);
    QCOMPARE(dialog->downloadProgress(), progress);
    QCOMPARE(bar->property("indeterminate").toBool(), indeterminate);
    // The dialog counts in percent and the bar in fractions, so 25 becomes 0.25. An indeterminate
    // bar has no meaningful value to compare.
    if (!indeterminate)
        QCOMPARE(bar->property("value").toReal(), qreal(progress) / 100);

    // The window still reports a refusal once the download runs.
    dialog->close();
    QCOMPARE(reports.rejected.count(), 1);
}

// The same kind of update raises the open window; another kind replaces it.
void tst_VersionUpdateUIHelper::repeatedReportRaisesOrReplaces()
{
    VersionUpdateUIHelper helper;
    Reports reports(helper);
    helper.initialize(true, false, true, false, s_Download);
    // A QPointer turns null when its window is deleted. The waits below therefore ask for the old
    // window's destruction, not merely for it to be hidden, and no dangling pointer is compared.
    QPointer<AutoUpdateRequestDialog> first = requestWindow();
    QVERIFY(first);
    helper.reinitializeUpdateDialog(true, false, true, false, s_Download);
    QCOMPARE(requestWindow(), first.data());

    // Only the mandatory flag differs from the call before, and that alone makes it another kind
    // of update.
    helper.reinitializeUpdateDialog(true, true, true, false, s_Download);
    QTRY_VERIFY(!first);
    QPointer<AutoUpdateRequestDialog> mandatory = requestWindow();
    QVERIFY(mandatory);
    QVERIFY(mandatory->isMandatory());

    // From an automatic to a manual update with the same flag: never both windows.
    helper.reinitializeUpdateDialog(false, true, false, false, s_Download);
    QTRY_VERIFY(!mandatory);
    QVERIFY(message(QStringLiteral("New Mandatory Version Available")));
    helper.reinitializeUpdateDialog(true, true, true, false, s_Download);
    QTRY_VERIFY(!message(QStringLiteral("New Mandatory Version Available")));
    QVERIFY(requestWindow());
    // Three windows were replaced or raised without the user answering, so none of this may appear
    // as a refusal or a request to quit.
    QCOMPARE(reports.rejected.count(), 0);
    QCOMPARE(reports.quit.count(), 0);
}

void tst_VersionUpdateUIHelper::downloadFailure_data()
{
    QTest::addColumn<bool>("mandatory");
    QTest::newRow("mandatory") << true;
    QTest::newRow("optional") << false;
}

// Only a mandatory failure is reported in the desktop client, and its OK quits.
void tst_VersionUpdateUIHelper::downloadFailure()
{
    QFETCH(bool, mandatory);
    VersionUpdateUIHelper helper;
    Reports reports(helper);
    helper.initialize(false, mandatory, true, false, s_Download);
    helper.onUpdateDownloadError(mandatory);
    // The comparison waits for the message in the mandatory case. In the optional case it succeeds
    // at once if no message is open, and the test ends there.
    QTRY_COMPARE(bool(message(QStringLiteral("Update download Failed"))), mandatory);
    if (!mandatory)
        return;
    QTRY_VERIFY(!requestWindow());
    MessageWindow *failed = message(QStringLiteral("Update download Failed"));
    QCOMPARE(messageText(failed).contains(QStringLiteral(
                 "Downloading of the update failed. Please restart Pellam to try again.")),
             true);
    // A second failure report must keep the open message instead of stacking another one, which is
    // why the window pointers are compared and not just the titles.
    helper.onUpdateDownloadError(mandatory);
    QCOMPARE(message(QStringLiteral("Update download Failed")), failed);
    press(failed, QDialogButtonBox::Ok);
    QTRY_COMPARE(reports.quit.count(), 1);
    QCOMPARE(reports.rejected.count(), 0);
}

// The updater error does not count as an update window: a found version opens anew.
void tst_VersionUpdateUIHelper::updaterErrorReplacesTheRequest()
{
    VersionUpdateUIHelper helper;
    helper.initialize(true, false, true, false, s_Download);
    helper.onErrorInStartingUpdater();
    QTRY_VERIFY(!requestWindow());
    MessageWindow *error = nullptr;
    // The extra parentheses let the macro repeat the assignment on each attempt, so that error
    // holds the window once it appears. The tests for manual updates use the same form.
    QTRY_VERIFY((error = message(QStringLiteral("Error in Updater"))));
    QVERIFY(messageText(error).contains(QStringLiteral("Error in starting the updater")));
    QVERIFY(!helper.isAnyUpdateDialogPresent());
}

// Yes, then OK on the instructions: the address opens (web addresses only) and the program ends.
void tst_VersionUpdateUIHelper::manualUpdate_data()
{
    QTest::addColumn<QUrl>("url");
    QTest::addColumn<bool>("opened");
    QTest::newRow("web address") << s_Download << true;
    QTest::newRow("no web address") << QUrl(QStringLiteral("file:///tmp/pellam.exe")) << false;
}

void tst_VersionUpdateUIHelper::manualUpdate()
{
    QFETCH(QUrl, url);
    QFETCH(bool, opened);
    VersionUpdateUIHelper helper;
    Reports reports(helper);
    // The third argument false selects the manual way: a question in a MessageWindow takes the
    // place of the request dialog.
    helper.initialize(false, false, false, false, url);
    MessageWindow *question = nullptr;
    QTRY_VERIFY((question = message(QStringLiteral("New Version Available"))));
    QVERIFY(messageText(question).contains(
        QStringLiteral("New version available, would you like to upgrade now?")));
    press(question, QDialogButtonBox::Yes);
    MessageWindow *instructions = nullptr;
    QTRY_VERIFY((instructions = message(QStringLiteral("New Version"))));
    QVERIFY(messageText(instructions).contains(QStringLiteral("Select OK to shut down Pellam")));
    bool errorShown = false;
    // Has to be set up before OK is pressed, since press may not return until the error window is
    // closed. The result must be kept in a variable, as dropping it would delete the timer at
    // once. It is declared after errorShown, which the lambda refers to, and so is destroyed
    // before it.
    const auto watch = whenModalOpens(QStringLiteral("Error Downloading New Version"),
                                      [&errorShown, url](MessageWindow *error) {
                                          errorShown = messageText(error).contains(url.toString());
                                          press(error, QDialogButtonBox::Ok);
                                      });
    press(instructions, QDialogButtonBox::Ok);
    QTRY_COMPARE(reports.quit.count(), 1);
    // For the web address no error window opens, the check never runs and errorShown stays false.
    // For the file address it becomes true only if the message names that address.
    QCOMPARE(errorShown, !opened);
    // Comparing whole lists also catches an address that is opened twice.
    QCOMPARE(m_Opened, opened ? QList<QUrl>{url} : QList<QUrl>());
    QCOMPARE(reports.closed.count(), 0);
}

// A refused mandatory version ends the program; an optional one is only closed, once.
void tst_VersionUpdateUIHelper::manualRefusal_data()
{
    QTest::addColumn<bool>("mandatory");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("quit");
    QTest::addColumn<int>("closed");
    // The two ways to refuse report through different signals: Close on a mandatory version gives
    // one closeApplication and no versionUpdateDialogClosed, and No on an optional one gives the
    // reverse.
    QTest::newRow("mandatory, Close")
        << true << "New Mandatory Version Available" << int(QDialogButtonBox::Close) << 1 << 0;
    QTest::newRow("optional, No") << false << "New Version Available" << int(QDialogButtonBox::No)
                                  << 0 << 1;
}

void tst_VersionUpdateUIHelper::manualRefusal()
{
    QFETCH(bool, mandatory);
    QFETCH(QString, title);
    QFETCH(int, button);
    QFETCH(int, quit);
    QFETCH(int, closed);
    VersionUpdateUIHelper helper;
    Reports reports(helper);
    helper.initialize(false, mandatory, false, false, s_Download);
    MessageWindow *question = nullptr;
    QTRY_VERIFY((question = message(title)));
    // Only the mandatory question blocks the rest of the program; the optional one leaves it
    // usable.
    QCOMPARE(question->isModal(), mandatory);
    press(question, QDialogButtonBox::StandardButton(button));
    // The counts are read after the question has disappeared, so a second report caused by the
    // closing itself would be counted too.
    QTRY_VERIFY(!message(title));
    QCOMPARE(reports.quit.count(), quit);
    QCOMPARE(reports.closed.count(), closed);
    QVERIFY(m_Opened.isEmpty());
}

PELLAM_XVFB_TEST_MAIN(tst_VersionUpdateUIHelper)

#include "tst_version_update_ui_helper.moc"
