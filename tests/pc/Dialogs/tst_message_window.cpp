/*
 * Checks how message windows open, answer, translate and close, both as modal calls and as
 * asynchronous windows. A modal call blocks the test, so whenOpen queues an action beforehand that
 * runs inside the call's own event loop; asynchronous windows are waited for with QTRY_VERIFY.
 * SignalLog turns signals into text so that their order and arguments can be compared at once.
 * cleanup closes what a test left open, because openMessageWindow takes the first visible message
 * window and could otherwise find an earlier one.
 */
#include "Dialogs/message_window.h"
#include "Dialogs/message_window_prompts.h"
#include "Utils/Core/qobject_language_change.h"
#include "Utils/Windows/window_manager.h"

#include <kelvo/setting/settings.h>

#include <QtCore/QTimer>
#include <QtCore/QTranslator>
#include <QtGui/QWindow>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyle>

#include <functional>
#include <memory>

// Lets the enum travel through a test data column and QFETCH, which keep their values as meta
// types.
Q_DECLARE_METATYPE(Utils::Prompts::Kind)

using Dialogs::MessageWindow;
using Kelvo::Setting::SettingKey;
using Kelvo::Setting::Settings;
using Button = QDialogButtonBox::StandardButton;

namespace {

QString boolText(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

// Hidden message windows are passed over, and null means that none is visible. With several open
// the result depends on Qt's list order, so a test that needs a certain window should have only
// that one open.
MessageWindow *openMessageWindow()
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget *window : windows) {
        auto *message = qobject_cast<MessageWindow *>(window);
        if (message && message->isVisible())
            return message;
    }
    return nullptr;
}

// Gives null when the window was built without that button, which some tests use as a check.
QPushButton *buttonOf(MessageWindow *window, Button which)
{
    return window->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"))->button(which);
}

// What the frame's close button does.
void closeFromTheFrame(MessageWindow *window)
{
    // Closing the QWindow instead of the widget takes the path of a close request from the window
    // system. windowHandle() is null until the native window exists, so the window must have been
    // shown.
    window->windowHandle()->close();
}

// Runs action on the message window once a modal function has opened it.
void whenOpen(std::function<void(MessageWindow *)> action)
{
    // Call this before the modal function: the zero timer cannot fire until that function runs its
    // event loop. The action is copied, but locals it captures by reference must live until the
    // modal call returns.
    QTimer::singleShot(0, [action] {
        MessageWindow *window = openMessageWindow();
        // A failure is recorded and leaves only this lambda, so the action does not run on a null
        // window.
        QVERIFY(window);
        action(window);
    });
}

} // namespace

// The signals of one window, in the order they came.
class SignalLog : public QObject
{
    Q_OBJECT

public:
    QStringList entries;

    // Attach the log before triggering anything, as earlier signals are not recorded. The log is
    // the context object of each connection, so the connections end with it. Sender and log live
    // in one thread, which makes the calls direct and keeps the entries in the order of emission.
    void watch(MessageWindow *window)
    {
        connect(window, &MessageWindow::messageAccepted, this, [this](bool d) {
            entries << QStringLiteral("messageAccepted(%1)").arg(boolText(d));
        });
        connect(window, &MessageWindow::messageRejected, this, [this](bool d) {
            entries << QStringLiteral("messageRejected(%1)").arg(boolText(d));
        });
        connect(window, &MessageWindow::accepted, this, [this](bool accepted, bool d) {
            entries << QStringLiteral("accepted(%1,%2)").arg(boolText(accepted), boolText(d));
        });
        connect(window, &MessageWindow::closed, this,
                [this] { entries << QStringLiteral("closed"); });
    }
};

// Translates the message window's texts by marking them.
class MarkingTranslator : public QTranslator
{
public:
    // A translator without a loaded file counts as empty, and installTranslator refuses an empty
    // one, so no language change would follow.
    bool isEmpty() const override { return false; }
    QString translate(const char *context, const char *sourceText, const char *, int) const override
    {
        // A null string tells Qt that this translator has no text, so texts of other contexts stay
        // unmarked.
        if (qstrcmp(context, "Dialogs::MessageWindow") != 0)
            return QString();
        return QStringLiteral("[de] ") + QString::fromUtf8(sourceText);
    }
};

// Counts the language changes it receives in an integer owned by the test. The count lies outside
// the object because one test deletes a subscriber and must still read its count afterwards.
class LanguageSubscriber : public QObject
{
public:
    explicit LanguageSubscriber(int *counter)
        : m_Counter(counter)
    { }
    bool event(QEvent *event) override
    {
        if (event->type() == QEvent::LanguageChange)
            ++*m_Counter;
        return QObject::event(event);
    }

private:
    int *m_Counter;
};

// Qt Test runs a slot ending in _data first and then the test of the same name once for each row.
// cleanup follows every such run, so rows do not see each other's windows or settings.
class tst_MessageWindow : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void questionClosedFromTheFrameAnswersNo();
    void closedFromTheFrameRejects_data();
    void closedFromTheFrameRejects();
    void buttonsAnswerModalQuestions_data();
    void buttonsAnswerModalQuestions();
    void modalWithoutEscapeButtonRecordsNothing();
    void initializationErrorWindow();
    void neverAskAgainTravelsWithTheAnswer_data();
    void neverAskAgainTravelsWithTheAnswer();
    void emitMessageAccepted_data();
    void emitMessageAccepted();
    void helpButtonLeavesTheWindowOpen();
    void sessionCloseReportsNothing();
    void answerOfADestroyedWindowIsNeverRead();
    void languageChangeTranslatesTheOpenWindow();
    void formCarriesItsNames();
    void okButtonAnnouncesTheMessage();
    void outsideTextIsShownAsPlainText();
    void asynchInformationShowsOnlyFromTheEventLoop();
    void promptsShowTheMessage_data();
    void promptsShowTheMessage();
    void promptsAnswerWhileTheContextLives_data();
    void promptsAnswerWhileTheContextLives();
    void placementStaysOnTheScreen_data();
    void placementStaysOnTheScreen();

private:
    void closeAll();
};

void tst_MessageWindow::closeAll()
{
    // Each close() must hide its window, since the loop ends only when no visible one is found.
    while (MessageWindow *window = openMessageWindow())
        window->close();
    // No event loop runs between tests, so pending deferred deletes are carried out here;
    // otherwise a closed window could live on into the next test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void tst_MessageWindow::cleanup()
{
    closeAll();
    // initializationErrorWindow sets this key. Removing it here and not in that test also covers a
    // run that stopped at a failed check.
    Settings().remove(SettingKey::AlwaysOnTop);
}

// A Yes/No question closed from the frame answers No, yet it emits only closed. The error and
// warning windows in the next test do emit their rejection signals.
void tst_MessageWindow::questionClosedFromTheFrameAnswersNo()
{
    SignalLog log;
    whenOpen([&log](MessageWindow *window) {
        log.watch(window);
        closeFromTheFrame(window);
    });
    // Starts as the opposite of the expected answer, so the check passes only if question() writes
    // the result.
    Button pressed = QDialogButtonBox::Yes;
    const int result
        = MessageWindow::question(QStringLiteral("Sign Out"), QStringLiteral("Sign out now?"), true,
                                  false, QDialogButtonBox::Yes | QDialogButtonBox::No, &pressed);
    QCOMPARE(result, int(QDialog::Rejected));
    QCOMPARE(pressed, QDialogButtonBox::No);
    QCOMPARE(log.entries, QStringList{QStringLiteral("closed")});
}

void tst_MessageWindow::closedFromTheFrameRejects_data()
{
    QTest::addColumn<bool>("warning");
    QTest::newRow("critical") << false;
    QTest::newRow("warning") << true;
}

void tst_MessageWindow::closedFromTheFrameRejects()
{
    QFETCH(bool, warning);
    SignalLog log;
    whenOpen([&log](MessageWindow *window) {
        log.watch(window);
        closeFromTheFrame(window);
    });
    // Starts as the one button offered, so NoButton afterwards proves that closing from the frame
    // is not taken for a click on Ok.
    Button pressed = QDialogButtonBox::Ok;
    const QString title = QStringLiteral("Login Failed");
    const QString text = QStringLiteral("Server error 503");
    const int result = warning
        ? MessageWindow::warning(title, text, false, QDialogButtonBox::Ok, &pressed)
        : MessageWindow::critical(title, text, false, QDialogButtonBox::Ok, &pressed);
    QCOMPARE(result, int(QDialog::Rejected));
    QCOMPARE(pressed, QDialogButtonBox::NoButton);
    // The order is part of the expectation: the specific signal, then the general accepted with
    // false first, then closed.
    const QStringList expected{QStringLiteral("messageRejected(false)"),
                               QStringLiteral("accepted(false,false)"), QStringLiteral("closed")};
    QCOMPARE(log.entries, expected);
}

void tst_MessageWindow::buttonsAnswerModalQuestions_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("result");
    // Holds the complete expected log, so an extra, missing or reordered signal fails the row.
    QTest::addColumn<QStringList>("signalsSeen");
    QTest::newRow("yes") << int(QDialogButtonBox::Yes) << int(QDialog::Accepted)
                         << QStringList{"messageAccepted(false)", "accepted(true,false)", "closed"};
    QTest::newRow("no") << int(QDialogButtonBox::No) << int(QDialog::Rejected)
                        << QStringList{"messageRejected(false)", "accepted(false,false)", "closed"};
}

void tst_MessageWindow::buttonsAnswerModalQuestions()
{
    QFETCH(int, button);
    QFETCH(int, result);
    QFETCH(QStringList, signalsSeen);
    SignalLog log;
    // The click is queued here and happens inside question() below, which returns only after the
    // window has been answered.
    whenOpen([&log, button](MessageWindow *window) {
        log.watch(window);
        buttonOf(window, Button(button))->click();
    });
    Button pressed = QDialogButtonBox::NoButton;
    // The modal call is itself the first argument of the comparison, so it has finished and filled
    // pressed and the log before the checks that follow.
    QCOMPARE(MessageWindow::question(QStringLiteral("Call"), QStringLiteral("Answer the call?"),
                                     true, false, QDialogButtonBox::Yes | QDialogButtonBox::No,
                                     &pressed, QDialogButtonBox::No),
             result);
    QCOMPARE(int(pressed), button);
    QCOMPARE(log.entries, signalsSeen);
}

// Neither Yes nor Help can stand for a cancelled window, so closing from the frame has no button
// to report and the preset Yes must be replaced by NoButton.
void tst_MessageWindow::modalWithoutEscapeButtonRecordsNothing()
{
    whenOpen(closeFromTheFrame);
    Button pressed = QDialogButtonBox::Yes;
    MessageWindow::information(QStringLiteral("Update"), QStringLiteral("Install now?"), false,
                               QDialogButtonBox::Yes | QDialogButtonBox::Help, &pressed, false,
                               true);
    QCOMPARE(pressed, QDialogButtonBox::NoButton);
}

void tst_MessageWindow::initializationErrorWindow()
{
    // Must be set before critical() builds the window, whose stay-on-top flag is checked below.
    Settings().setValue(SettingKey::AlwaysOnTop, true);
    whenOpen([](MessageWindow *window) {
        const QList<QAbstractButton *> buttons
            = window->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"))->buttons();
        QCOMPARE(buttons.size(), 1);
        QCOMPARE(buttons.constFirst()->text(), QStringLiteral("OK"));
        QCOMPARE(window->windowTitle(), QStringLiteral("Pellam: Initialization Error"));
        QVERIFY(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QVERIFY(window->windowFlags().testFlag(Qt::MSWindowsFixedSizeDialogHint));
        QVERIFY(!window->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
        // Equal minimum and maximum sizes mean that the user cannot resize the window.
        QCOMPARE(window->minimumSize(), window->maximumSize());
        QCOMPARE(window->size(), window->minimumSize());
        // The border of the window system is measured and added to the limit, so the check holds
        // with and without decorations. Without any, the limit is 510.
        const int frame = window->frameGeometry().width() - window->width();
        // The message is at most 500 wide, with the popup's side margins of 5.
        QVERIFY2(window->frameGeometry().width() <= 500 + 2 * 5 + frame,
                 qPrintable(QString::number(window->frameGeometry().width())));
        // Ends the modal call; critical() below returns only once the window is answered or
        // closed.
        buttons.constFirst()->click();
    });
    Button pressed = QDialogButtonBox::NoButton;
    const int result
        = MessageWindow::critical(QStringLiteral("Pellam: Initialization Error"),
                                  QStringLiteral("Initialization of the application failed!"),
                                  false, QDialogButtonBox::Ok, &pressed);
    QCOMPARE(result, int(QDialog::Accepted));
    QCOMPARE(pressed, QDialogButtonBox::Ok);
}

void tst_MessageWindow::neverAskAgainTravelsWithTheAnswer_data()
{
    QTest::addColumn<bool>("uncheckAgain");
    QTest::addColumn<QString>("accepted");
    // The argument inside the brackets is the state of the check box at the moment of the answer.
    // The second row shows that the box is read then and that an earlier tick is not remembered.
    QTest::newRow("checked") << false << "messageAccepted(true)";
    QTest::newRow("checked, then unchecked") << true << "messageAccepted(false)";
}

void tst_MessageWindow::neverAskAgainTravelsWithTheAnswer()
{
    QFETCH(bool, uncheckAgain);
    QFETCH(QString, accepted);
    // Returns without waiting for an answer, so the log can be attached before the window appears.
    MessageWindow *window = MessageWindow::asynch_question(
        QStringLiteral("Remove"), QStringLiteral("Remove the contact?"), false,
        QDialogButtonBox::Yes | QDialogButtonBox::No, true);
    SignalLog log;
    log.watch(window);
    QTRY_VERIFY(window->isVisible());
    // The name must match the form's object name exactly, in this spelling.
    auto *box = window->findChild<QCheckBox *>(QStringLiteral("newerAskAgain"));
    QVERIFY(box->isVisible());
    QVERIFY(!box->isChecked());
    box->setChecked(true);
    if (uncheckAgain)
        box->setChecked(false);
    buttonOf(window, QDialogButtonBox::Yes)->click();
    // value(0) gives an empty string when nothing was logged, so the comparison fails with a
    // message where at(0) would stop the program.
    QCOMPARE(log.entries.value(0), accepted);
}

void tst_MessageWindow::emitMessageAccepted_data()
{
    QTest::addColumn<bool>("applicationModal");
    QTest::addColumn<QStringList>("signalsSeen");
    // A non-modal window still reports a rejection while it closes after the acceptance; an
    // application-modal one goes straight to closed. Code connected to both signals has to expect
    // the first sequence.
    QTest::newRow("non-modal") << false
                               << QStringList{"messageAccepted(false)", "messageRejected(false)",
                                              "accepted(false,false)", "closed"};
    QTest::newRow("application-modal") << true << QStringList{"messageAccepted(false)", "closed"};
}

void tst_MessageWindow::emitMessageAccepted()
{
    QFETCH(bool, applicationModal);
    QFETCH(QStringList, signalsSeen);
    MessageWindow *window = MessageWindow::asynch_question(
        QStringLiteral("Join"), QStringLiteral("Join the meeting?"), false,
        QDialogButtonBox::Yes | QDialogButtonBox::No, false, applicationModal);
    // Turns null when the window is deleted, which makes the deletion visible without touching a
    // dangling pointer.
    QPointer<MessageWindow> guard(window);
    SignalLog log;
    log.watch(window);
    QTRY_VERIFY(window->isVisible());
    window->emitMessageAccepted();
    // Compared before any event loop runs, so the signals must have been emitted within
    // emitMessageAccepted itself. Only the deletion may come later, and the next line waits for
    // it.
    QCOMPARE(log.entries, signalsSeen);
    QTRY_VERIFY(!guard);
}

void tst_MessageWindow::helpButtonLeavesTheWindowOpen()
{
    MessageWindow *window
        = MessageWindow::asynch_warning(QStringLiteral("Warning"), QStringLiteral("Low disk space"),
                                        false, QDialogButtonBox::Ok | QDialogButtonBox::Help);
    QTRY_VERIFY(window->isVisible());
    buttonOf(window, QDialogButtonBox::Help)->click();
    // Gives a close that was merely queued by the click the chance to happen before the window is
    // checked.
    QCoreApplication::processEvents();
    QVERIFY(window->isVisible());
}

// Windows taken down by the window manager must vanish without any signal, not even closed, so
// that the end of a session is not mistaken for an answer by the user.
void tst_MessageWindow::sessionCloseReportsNothing()
{
    Utils::WindowManager manager;
    MessageWindow *window = MessageWindow::asynch_critical(QStringLiteral("Error"),
                                                           QStringLiteral("Session ended"), false);
    QPointer<MessageWindow> guard(window);
    manager.registerWindow(window);
    SignalLog log;
    log.watch(window);
    QTRY_VERIFY(window->isVisible());

    // Hiding comes before deleting, and the test checks the log only after both, so a signal from
    // either step would be caught.
    emit manager.hideWindows();
    emit manager.deleteWindows();
    QTRY_VERIFY(!guard);
    QVERIFY(log.entries.isEmpty());
}

void tst_MessageWindow::answerOfADestroyedWindowIsNeverRead()
{
    // Records its clicks but stays open on Help, so an answer is left behind.
    auto *earlier = new MessageWindow(nullptr, QStringLiteral("Earlier"), QStringLiteral("Text"),
                                      true, QStyle::SP_MessageBoxQuestion,
                                      QDialogButtonBox::Ok | QDialogButtonBox::Help, false, false,
                                      false, false);
    earlier->show();
    buttonOf(earlier, QDialogButtonBox::Help)->click();
    delete earlier;

    // The next window may well be built at the same address.
    whenOpen(closeFromTheFrame);
    // Help is both the preset value and the answer the earlier window left behind. NoButton can
    // therefore come only from the later window's own result.
    Button pressed = QDialogButtonBox::Help;
    MessageWindow::critical(QStringLiteral("Later"), QStringLiteral("Text"), false,
                            QDialogButtonBox::Ok | QDialogButtonBox::Help, &pressed);
    QCOMPARE(pressed, QDialogButtonBox::NoButton);
}

// Covers two receivers of a language change: subscribers of QObjectLanguageChange, one of which is
// deleted while still subscribed, and a message window that is already open.
void tst_MessageWindow::languageChangeTranslatesTheOpenWindow()
{
    int liveChanges = 0;
    int goneChanges = 0;
    LanguageSubscriber live(&liveChanges);
    auto *gone = new LanguageSubscriber(&goneChanges);
    Utils::QObjectLanguageChange::Subscribe(&live);
    Utils::QObjectLanguageChange::Subscribe(gone);
    // Deleted without unsubscribing, so the change below must not reach it.
    delete gone;

    MessageWindow *window = MessageWindow::asynch_question(
        QStringLiteral("Remove"), QStringLiteral("Remove the contact?"), false,
        QDialogButtonBox::Yes | QDialogButtonBox::No, true);
    QTRY_VERIFY(window->isVisible());
    auto *box = window->findChild<QCheckBox *>(QStringLiteral("newerAskAgain"));
    QCOMPARE(box->text(), QStringLiteral("Never ask again"));

    MarkingTranslator translator;
    QVERIFY(QCoreApplication::installTranslator(&translator));
    // Widgets get the language change as a posted event; sending it here makes the new texts
    // readable at once.
    QCoreApplication::sendPostedEvents();

    // Exactly one, so a subscriber that is notified twice for a single change also fails.
    QCOMPARE(liveChanges, 1);
    QCOMPARE(goneChanges, 0);
    QCOMPARE(box->text(), QStringLiteral("[de] Never ask again"));
    // The marker is added only in the message window's own context, so this also shows that the
    // button texts are looked up there and not in Qt's.
    QCOMPARE(buttonOf(window, QDialogButtonBox::Yes)->text(), QStringLiteral("[de] Yes"));
    QCOMPARE(buttonOf(window, QDialogButtonBox::No)->text(), QStringLiteral("[de] No"));

    // The translator is a local object and goes at the end of the test. Removing it causes another
    // language change, delivered while live and the window still exist.
    QCoreApplication::removeTranslator(&translator);
    QCoreApplication::sendPostedEvents();
    Utils::QObjectLanguageChange::Release();
}

// Fixes the object names by which other code, such as style sheets or these tests, can find the
// parts of the window.
void tst_MessageWindow::formCarriesItsNames()
{
    MessageWindow window(nullptr, QStringLiteral("Title"), QStringLiteral("Text"), false,
                         QStyle::SP_MessageBoxQuestion,
                         QDialogButtonBox::Ok | QDialogButtonBox::No | QDialogButtonBox::Cancel,
                         false, false, false, false);
    QCOMPARE(window.objectName(), QStringLiteral("popupWindow"));
    QVERIFY(window.findChild<QDialog *>(QStringLiteral("messageWindowDialog")));
    QCOMPARE(window.getTextLabel(), window.findChild<QLabel *>(QStringLiteral("messageText")));
    QCOMPARE(buttonOf(&window, QDialogButtonBox::No)->objectName(), QStringLiteral("noButton"));
    QCOMPARE(buttonOf(&window, QDialogButtonBox::Cancel)->objectName(),
             QStringLiteral("cancelButton"));
    // The window is not shown here, so isVisible() would be false for any child. isVisibleTo asks
    // whether the box would appear if its window were shown.
    QVERIFY(!window.findChild<QCheckBox *>(QStringLiteral("newerAskAgain"))->isVisibleTo(&window));
}

// The accessible name of the button has to begin with the message and a space, so a screen reader
// that announces the button also speaks the message. What follows the space is left open.
void tst_MessageWindow::okButtonAnnouncesTheMessage()
{
    MessageWindow window(nullptr, QStringLiteral("Title"), QStringLiteral("Call failed"), false,
                         QStyle::SP_MessageBoxWarning, QDialogButtonBox::Ok, false, false, false,
                         false);
    QVERIFY(buttonOf(&window, QDialogButtonBox::Ok)
                ->accessibleName()
                .startsWith(QStringLiteral("Call failed ")));
}

void tst_MessageWindow::outsideTextIsShownAsPlainText()
{
    // Contains a tag and an entity, either of which rich text would turn into something else. The
    // label has to show both character by character.
    const QString serverText = QStringLiteral("<b>Mallory</b> &amp; co");
    MessageWindow window(nullptr, QStringLiteral("Title"), serverText, false,
                         QStyle::SP_MessageBoxCritical, QDialogButtonBox::Ok, false, false, false,
                         false);
    QCOMPARE(window.getTextLabel()->textFormat(), Qt::PlainText);
    QCOMPARE(window.getTextLabel()->text(), serverText);
}

// The first check comes directly after the call, with no event loop in between, so it fails if the
// function shows the window itself. The caller thus has time to connect signals.
void tst_MessageWindow::asynchInformationShowsOnlyFromTheEventLoop()
{
    MessageWindow *window = MessageWindow::asynch_information(
        QStringLiteral("Forced Logout"), QStringLiteral("You have been signed out."), false, 0);
    QVERIFY(!window->isVisible());
    QTRY_VERIFY(window->isVisible());
}

using Kind = Utils::Prompts::Kind;

void tst_MessageWindow::promptsShowTheMessage_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<int>("delayMs");
    QTest::newRow("critical") << Kind::Critical << 0;
    QTest::newRow("warning") << Kind::Warning << 0;
    QTest::newRow("question") << Kind::Question << 0;
    QTest::newRow("information") << Kind::Information << 0;
    // The other rows use a delay of 0; this one makes sure that a real delay still ends with a
    // visible window.
    QTest::newRow("information after its delay") << Kind::Information << 50;
}

// The message of each kind with its title, text and buttons, shown from the
// event loop.
void tst_MessageWindow::promptsShowTheMessage()
{
    QFETCH(Kind, kind);
    QFETCH(int, delayMs);
    Dialogs::MessageWindowPrompts prompts;
    Utils::Prompts::Message message;
    message.kind = kind;
    message.title = QStringLiteral("Server Error");
    message.text = QStringLiteral("Please try again later.");
    message.buttons = QDialogButtonBox::Ok | QDialogButtonBox::Cancel;
    message.delayMs = delayMs;
    // Passes an empty callback, so a message without anyone waiting for its answer must work as
    // well. The cast gives null if show() returns another type of object.
    auto *window = qobject_cast<MessageWindow *>(prompts.show(message, this, {}));
    QVERIFY(window);
    QVERIFY(!window->isVisible());
    QTRY_VERIFY(window->isVisible());
    QCOMPARE(window->windowTitle(), message.title);
    QCOMPARE(window->getTextLabel()->text(), message.text);
    QVERIFY(buttonOf(window, QDialogButtonBox::Ok));
    QVERIFY(buttonOf(window, QDialogButtonBox::Cancel));
    // Holds for every kind, the question included, so a prompt does not block the other windows.
    QCOMPARE(window->windowModality(), Qt::NonModal);
}

void tst_MessageWindow::promptsAnswerWhileTheContextLives_data()
{
    QTest::addColumn<int>("pressed");
    QTest::addColumn<bool>("contextLives");
    QTest::addColumn<int>("answers");
    // Only a confirmed message whose context object still exists calls back, and then exactly
    // once. Cancelling counts as no answer.
    QTest::newRow("accepted") << int(QDialogButtonBox::Ok) << true << 1;
    QTest::newRow("cancelled") << int(QDialogButtonBox::Cancel) << true << 0;
    QTest::newRow("accepted after the context went") << int(QDialogButtonBox::Ok) << false << 0;
}

void tst_MessageWindow::promptsAnswerWhileTheContextLives()
{
    QFETCH(int, pressed);
    QFETCH(bool, contextLives);
    QFETCH(int, answers);
    Dialogs::MessageWindowPrompts prompts;
    Utils::Prompts::Message message;
    message.kind = Kind::Warning;
    message.title = QStringLiteral("Leave");
    message.text = QStringLiteral("Leave the room?");
    message.buttons = QDialogButtonBox::Ok | QDialogButtonBox::Cancel;
    // Owned through a pointer so that a row can destroy it while the message is still open.
    auto context = std::make_unique<QObject>();
    int answered = 0;
    QPointer<MessageWindow> window
        = qobject_cast<MessageWindow *>(prompts.show(message, context.get(), [&] { ++answered; }));
    // The pointer is tested again on each try, as it would turn null if the window were deleted
    // while waiting.
    QTRY_VERIFY(window && window->isVisible());
    if (!contextLives)
        context.reset();
    buttonOf(window, Button(pressed))->click();
    // Waiting for the deletion leaves time for a late callback, so the count below is final for
    // this window.
    QTRY_VERIFY(!window);
    QCOMPARE(answered, answers);
}

void tst_MessageWindow::placementStaysOnTheScreen_data()
{
    QTest::addColumn<QRect>("owner");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QRect>("area");
    QTest::addColumn<QPoint>("expected");
    const QRect screen(0, 0, 1280, 800);
    // The centre of the owner is (543, 392), as QRect counts the last pixel at 687 and 684. Half
    // of the size taken off gives 443 and 342, and nothing needs shifting.
    QTest::newRow("centred when it fits")
        << QRect(400, 100, 288, 585) << QSize(200, 100) << screen << QPoint(443, 342);
    // The login window at the top-left corner, a message wider than it.
    QTest::newRow("left edge") << QRect(0, 0, 285, 445) << QSize(360, 86) << screen
                               << QPoint(0, 179);
    // Centred, the message would start at (989, 649) and pass both edges. It is moved back to 1280
    // - 400 = 880 and 800 - 200 = 600.
    QTest::newRow("right and bottom edges")
        << QRect(1100, 700, 180, 100) << QSize(400, 200) << screen << QPoint(880, 600);
    // Centring gives y = 19 - 60 = -41, which is raised to the top at 0. x stays at 1349, because
    // the area begins at 1280 and not at 0.
    QTest::newRow("second screen's top") << QRect(1400, 0, 100, 40) << QSize(200, 120)
                                         << QRect(1280, 0, 1920, 1080) << QPoint(1349, 0);
    // An empty area sets no limits, so the negative centred position is kept: 49 - 150 = -101 and
    // 49 - 50 = -1.
    QTest::newRow("no screen: centred")
        << QRect(0, 0, 100, 100) << QSize(300, 100) << QRect() << QPoint(-101, -1);
}

void tst_MessageWindow::placementStaysOnTheScreen()
{
    QFETCH(QRect, owner);
    QFETCH(QSize, size);
    QFETCH(QRect, area);
    QFETCH(QPoint, expected);
    // Works on plain rectangles, so screens of any size can be tried without opening a window.
    QCOMPARE(MessageWindow::placementOnScreen(owner, size, area), expected);
}

// Creates the application object that the widgets need before the tests run. The include after it
// brings in the meta-object code of the Q_OBJECT classes declared in this source file, which would
// not link without it.
QTEST_MAIN(tst_MessageWindow)
#include "tst_message_window.moc"
