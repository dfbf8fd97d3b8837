/*
 * Checks QML::Window from the outside: tests load small QML files, send key presses and events,
 * and read back sizes, window states, properties and signals. One shared QML engine and one style
 * object are made before the first test, and the windows use them from then on. Much of what a
 * window does is deferred to the event loop, so tests often check the state right after a call and
 * then again once events have run. Where a result has no other visible trace, the captured log
 * lines are compared instead. The always-on-top setting outlives a window, so it is put back after
 * every test.
 */
#include "Utils/Core/functor.h"
#include "Utils/Menu/keyboard_shortcuts.h"
#include "Utils/TextEditing/textfield_actions_handler.h"
#include "Utils/Windows/shared_qml_engine_helper.h"
#include "libqml/utils/style.h"
#include "libqml/window/window.h"

#include <kelvo/setting/settings.h>
#include <quor/log_capture.h>

#include <QtCore/QTemporaryDir>
#include <QtQml/QQmlComponent>
#include <QtQuick/QQuickItem>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

using Kelvo::Setting::SettingKey;
using Kelvo::Setting::Settings;
using Quor::Core::Logging::LogCapture;

// A window class with its own size limits that may refuse to close.
class LimitedWindow : public QML::Window
{
    Q_OBJECT

public:
    // The first flag given to the base is the always-on-top one. It is false here, so only the
    // stored setting could put such a window on top.
    LimitedWindow(QSize minimum, QSize maximum, bool deleteOnClose = true)
        : QML::Window(false, false, false, nullptr)
        , m_Minimum(minimum)
        , m_Maximum(maximum)
        , m_DeleteOnClose(deleteOnClose)
    { }

    // These override virtuals of QML::Window and hide the QWindow functions of the same name. To
    // read the limits really set on the window, a test has to call QWindow::minimumSize() by its
    // qualified name.
    QSize minimumSize() const override { return m_Minimum; }
    QSize maximumSize() const override { return m_Maximum; }
    // True lets a closing window be deleted, false keeps it alive and visible.
    bool handleClose() override { return m_DeleteOnClose; }

private:
    QSize m_Minimum;
    QSize m_Maximum;
    bool m_DeleteOnClose;
};

// Reaches the handler that the native event observer drives.
class DesktopObservingWindow : public QML::Window
{
public:
    using QML::Window::onDesktopVisibleChanged;
};

// QtTest runs the private slots in the order they are declared. A slot ending in _data fills a
// table, and the slot of the same name without the ending then runs once per row, with cleanup()
// after each row.
class tst_QmlWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void brokenQmlIsLoggedAndRefused();
    void loadedSizeRespectsTheMinimum_data();
    void loadedSizeRespectsTheMinimum();
    void sizeLimits_data();
    void sizeLimits();
    void fullScreenAfterTheDelay();
    void fullScreenReturnsToMaximised();
    void shortcutRunsAfterTheKeyReachedTheField();
    void secondFunctorForASequenceIsRefused();
    void closeShortcutHonoursDeleteOnClose_data();
    void closeShortcutHonoursDeleteOnClose();
    void alwaysOnTopFromTheSetting_data();
    void alwaysOnTopFromTheSetting();
    void styleChangesAreBatched();
    void publishedProperties();
    void nonClientClicksOfOtherWindowsAreIgnored();
    void boundSizeToLimit_data();
    void boundSizeToLimit();
    void elideToFitWithOtherText();
    void languageChangeIsSignalled();
    void showAndActivateRestoresAMinimisedWindow();
    void desktopVisibleAgainRepaintsVisibleWindowsOnly();

private:
    // Returns the file's address as a URL string, the form loadQML() is given.
    QString writeQml(const QString &name, const QByteArray &content);

    // Lives as long as the test object, so files of earlier tests are still there later. Give each
    // new test its own file name, or the engine may answer with a component it has cached.
    QTemporaryDir m_Dir;
};

void tst_QmlWindow::initTestCase()
{
    // Neither pointer is kept: the tests reach both objects through static accessors. The test
    // object is their parent, so they outlive the windows made inside the test functions.
    new Utils::SharedQmlEngineHelper(this);
    new QML::Style(true, this);
}

void tst_QmlWindow::cleanup()
{
    // Runs after a failed test too. Without it, a test that stops early with the setting on would
    // put the windows of later tests on top.
    Settings().setValue(SettingKey::AlwaysOnTop, false);
}

QString tst_QmlWindow::writeQml(const QString &name, const QByteArray &content)
{
    QFile file(m_Dir.filePath(name));
    // The file is closed when the function returns, so the content is on disk before a caller can
    // load the address.
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(content);
    return QUrl::fromLocalFile(file.fileName()).toString();
}

void tst_QmlWindow::brokenQmlIsLoggedAndRefused()
{
    const QString url
        = writeQml(QStringLiteral("Broken.qml"), "import QtQuick 2.15\nItem { x: }\n");
    // The same file is compiled on the same engine to obtain the error texts. That way the test
    // does not depend on how the installed Qt words its messages.
    QQmlComponent reference(Utils::SharedQmlEngineHelper::getSharedQmlEngine(), QUrl(url));
    QVERIFY(reference.isError());
    QML::Window window;
    LogCapture capture;
    QVERIFY(!window.loadQML(url, true));
    // Two kinds of lines are expected: the whole error string as one message, and one message per
    // single error. Both sides are trimmed because errorString() ends in a line break. Further log
    // lines do no harm, as only presence is checked.
    QStringList expected{reference.errorString().trimmed()};
    for (const QQmlError &error : reference.errors())
        expected.append(error.toString());
    QStringList logged = capture.messages();
    for (QString &line : logged)
        line = line.trimmed();
    for (const QString &line : expected)
        QVERIFY2(logged.contains(line), qPrintable(line));
    QVERIFY(!window.rootObject());
}

void tst_QmlWindow::loadedSizeRespectsTheMinimum_data()
{
    QTest::addColumn<QSize>("root");
    QTest::addColumn<QSize>("expected");
    // Each dimension is raised on its own: in "wider", 400x100 against a minimum of 300x200 keeps
    // the width of 400 and lifts only the height to 200. A root of zero size gets the full
    // minimum.
    QTest::newRow("zero size") << QSize(0, 0) << QSize(300, 200);
    QTest::newRow("smaller") << QSize(100, 50) << QSize(300, 200);
    QTest::newRow("wider") << QSize(400, 100) << QSize(400, 200);
    QTest::newRow("larger") << QSize(500, 450) << QSize(500, 450);
}

void tst_QmlWindow::loadedSizeRespectsTheMinimum()
{
    QFETCH(QSize, root);
    QFETCH(QSize, expected);
    // A file of its own per case: the engine caches components by address.
    const QString url
        = writeQml(QStringLiteral("Sized%1.qml").arg(QTest::currentDataTag()),
                   QStringLiteral("import QtQuick 2.15\nItem { width: %1; height: %2 }\n")
                       .arg(root.width())
                       .arg(root.height())
                       .toUtf8());
    // The maximum is far above every row, so only the lower limit can change a size here.
    LimitedWindow window(QSize(300, 200), QSize(1000, 1000));
    QVERIFY(window.loadQML(url, true));
    // No events are processed in between, so the size has to be right by the time loadQML()
    // returns.
    QCOMPARE(window.size(), expected);
}

void tst_QmlWindow::sizeLimits_data()
{
    QTest::addColumn<QSize>("minimum");
    QTest::addColumn<QSize>("maximum");
    QTest::addColumn<QSize>("start");
    QTest::addColumn<QSize>("expected");
    QTest::newRow("grown to the minimum")
        << QSize(300, 200) << QSize(800, 600) << QSize(100, 100) << QSize(300, 200);
    QTest::newRow("bounded to the maximum")
        << QSize(300, 200) << QSize(800, 600) << QSize(1000, 700) << QSize(800, 600);
    QTest::newRow("inside") << QSize(300, 200) << QSize(800, 600) << QSize(500, 400)
                            << QSize(500, 400);
    // QSize() is -1x-1 and not valid, which stands for no lower limit, so 50x40 stays as it is.
    QTest::newRow("no minimum") << QSize() << QSize(800, 600) << QSize(50, 40) << QSize(50, 40);
}

void tst_QmlWindow::sizeLimits()
{
    QFETCH(QSize, minimum);
    QFETCH(QSize, maximum);
    QFETCH(QSize, start);
    QFETCH(QSize, expected);
    LimitedWindow window(minimum, maximum);
    // The limits are not applied yet at this point, so the window takes a size outside them for a
    // moment.
    window.resize(start);
    QCoreApplication::processEvents(); // the posted first setMinMaxSizes
    QCOMPARE(window.size(), expected);
    // The qualified calls skip the overrides and read what was set on the QWindow. An invalid
    // minimum must leave the QWindow default of 0x0 and not arrive as -1x-1.
    QCOMPARE(window.QWindow::minimumSize(), minimum.isValid() ? minimum : QSize(0, 0));
    QCOMPARE(window.QWindow::maximumSize(), maximum);
}

void tst_QmlWindow::fullScreenAfterTheDelay()
{
    QML::Window window;
    window.resize(300, 200);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QSignalSpy fullscreenChanged(&window, &QML::Window::isFullscreenChanged);
    LogCapture capture;
    window.setFullscreen(true);
    // 0 is Qt::WindowNoState, the state at the time of the call.
    QVERIFY(capture.contains(QStringLiteral("Current window state: 0, set fullscreen")));
    // The call only schedules the change. Code that needs the new state has to wait for
    // isFullscreenChanged.
    QVERIFY(!window.isFullscreen());
    QVERIFY(fullscreenChanged.wait());
    QVERIFY(window.isFullscreen());
    QCOMPARE(window.windowState(), Qt::WindowFullScreen);
    QCOMPARE(fullscreenChanged.first().first().toBool(), true);

    // Already full screen: nothing to change.
    window.setFullscreen(true);
    // wait() returns false when 400 ms pass without the signal, so success here means that nothing
    // was emitted.
    QVERIFY(!fullscreenChanged.wait(400));
    QCOMPARE(fullscreenChanged.count(), 1);
}

void tst_QmlWindow::fullScreenReturnsToMaximised()
{
    QML::Window window;
    window.showMaximized();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The window must have reached the maximised state before full screen is requested, as this is
    // the state it is expected to go back to.
    QTRY_VERIFY(window.isMaximized());
    QSignalSpy fullscreenChanged(&window, &QML::Window::isFullscreenChanged);
    window.setFullscreen(true);
    QVERIFY(fullscreenChanged.wait());
    LogCapture capture;
    window.setFullscreen(false);
    // 4 is Qt::WindowFullScreen alone. The maximised state is not part of the logged value, yet
    // the window has to find its way back to it.
    QVERIFY(capture.contains(QStringLiteral("Current window state: 4, unset fullscreen")));
    QVERIFY(fullscreenChanged.wait());
    QVERIFY(!window.isFullscreen());
    QVERIFY(window.isMaximized());
}

void tst_QmlWindow::shortcutRunsAfterTheKeyReachedTheField()
{
    const QString url
        = writeQml(QStringLiteral("Field.qml"),
                   "import QtQuick 2.15\n"
                   "TextInput { objectName: 'field'; width: 200; height: 40; focus: true }\n");
    QML::Window window;
    QVERIFY(window.loadQML(url, true));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // A text field gets key presses only while its window is active, so having it exposed is not
    // enough.
    window.requestActivate();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QObject *field = window.rootObject();
    QStringList seenByFunctor;
    // The functor notes the text at the moment it runs. The list therefore shows the order of
    // events: "a" if the key came to the field first, an empty string if the functor did.
    window.addShortcut(
        QKeySequence(Qt::Key_A),
        new Utils::Functor([&] { seenByFunctor.append(field->property("text").toString()); },
                           &window));
    // Run inside the filter, the functor would see the field still empty.
    QTest::keyClick(&window, Qt::Key_A);
    QTRY_COMPARE(seenByFunctor, QStringList{QStringLiteral("a")});
    QCOMPARE(field->property("text").toString(), QStringLiteral("a"));
}

void tst_QmlWindow::secondFunctorForASequenceIsRefused()
{
    QML::Window window;
    int first = 0;
    int second = 0;
    const QKeySequence sequence(Qt::CTRL | Qt::Key_K);
    window.addShortcut(sequence, new Utils::Functor([&] { ++first; }, &window));
    LogCapture capture;
    window.addShortcut(sequence, new Utils::Functor([&] { ++second; }, &window));
    // The refusal leaves exactly one log line and no other sign, so a caller cannot tell from the
    // call itself that its functor was not taken.
    QCOMPARE(capture.messages().size(), 1);
    QVERIFY(capture.messages().first().endsWith(
        QStringLiteral("condition: ( !m_ShortcutSequences.contains( shortcut ) ) failed")));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTest::keyClick(&window, Qt::Key_K, Qt::ControlModifier);
    // The functor may run after the key event has been handled, hence the retry. Once the first
    // has run, the second must still be at zero.
    QTRY_COMPARE(first, 1);
    QCOMPARE(second, 0);
}

void tst_QmlWindow::closeShortcutHonoursDeleteOnClose_data()
{
    QTest::addColumn<bool>("deleteOnClose");
    QTest::newRow("deleted") << true;
    QTest::newRow("refused") << false;
}

void tst_QmlWindow::closeShortcutHonoursDeleteOnClose()
{
    QFETCH(bool, deleteOnClose);
    // On the heap, because the window may delete itself. The QPointer turns null when that
    // happens, which is how the test notices.
    QPointer<LimitedWindow> window = new LimitedWindow(QSize(), QSize(2000, 2000), deleteOnClose);
    window->resize(200, 100);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.data()));
    // The first entry of a key sequence holds key and modifiers in one integer. Ctrl+W, for
    // example, would be 0x04000057: masking out the modifier bits gives key 0x57, and keeping only
    // those bits gives Ctrl.
    const int close
        = Utils::KeyboardShortcuts::getShortcut(Utils::KeyboardShortcuts::sCloseWindow)[0];
    QKeyEvent press(QEvent::KeyPress, close & ~Qt::KeyboardModifierMask,
                    Qt::KeyboardModifiers(close & Qt::KeyboardModifierMask));
    QCoreApplication::sendEvent(window.data(), &press);
    QCoreApplication::processEvents();
    // processEvents() does not carry out deleteLater() requests made at this level, so they are
    // sent by hand. This has to come after the close itself was processed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(window.isNull(), deleteOnClose);
    // A window that refused to close still belongs to the test.
    if (window) {
        QVERIFY(window->isVisible());
        delete window;
    }
}

void tst_QmlWindow::alwaysOnTopFromTheSetting_data()
{
    QTest::addColumn<bool>("flag");
    QTest::addColumn<bool>("setting");
    QTest::addColumn<bool>("expected");
    // Either source is enough: the constructor's flag or the stored setting.
    QTest::newRow("neither") << false << false << false;
    QTest::newRow("setting") << false << true << true;
    QTest::newRow("flag") << true << false << true;
}

void tst_QmlWindow::alwaysOnTopFromTheSetting()
{
    QFETCH(bool, flag);
    QFETCH(bool, setting);
    QFETCH(bool, expected);
    // Has to be stored before the window is built, because the constructor takes it into account.
    Settings().setValue(SettingKey::AlwaysOnTop, setting);
    QML::Window window(flag, false, false, nullptr);
    QCOMPARE(window.isAlwaysOnTop(), expected);
    // The window's own answer and the Qt window flag must agree, since the flag is what the
    // platform acts on.
    QCOMPARE(window.flags().testFlag(Qt::WindowStaysOnTopHint), expected);
    QSignalSpy changed(&window, &QML::Window::alwaysOnTopChanged);
    QVERIFY(window.setAlwaysOnTop(!expected));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(window.isAlwaysOnTop(), !expected);
}

// One change set reloads the branded images once.
void tst_QmlWindow::styleChangesAreBatched()
{
    QML::Window window;
    QSignalSpy styleChanged(&window, &QML::Window::nimbraStyleChanged);
    QML::Style::instance()->changeColor(QStringLiteral("Icon"), QStringLiteral("#224466"));
    QML::Style::instance()->changeColor(QStringLiteral("Icon"), QStringLiteral("#003da6"));
    // Nothing is emitted inside changeColor(); the signal waits for the event loop, which lets
    // several changes share it.
    QCOMPARE(styleChanged.count(), 0);
    QTRY_COMPARE(styleChanged.count(), 1);
    // One more round of events would bring out a second signal, had each change queued its own.
    QCoreApplication::processEvents();
    QCOMPARE(styleChanged.count(), 1);
}

void tst_QmlWindow::publishedProperties()
{
    QML::Window window;
    // Read by name through the meta-object, the way QML bindings find them. Renaming a property
    // would break the QML files without any compiler error.
    QCOMPARE(window.property("rootWindow").value<QObject *>(), &window);
    QCOMPARE(window.property("newNimbraStyle").value<QObject *>(), QML::Style::instance());
    QVERIFY(window.property("brandedImgs").value<QObject *>());
    QVERIFY(window.property("flippedImages").value<QObject *>());
    QVERIFY(!window.property("textFieldActionsHandler").value<QObject *>());
    // Given null, the window makes a handler of its own, becomes its parent and returns it. Until
    // then the property is null.
    QObject *handler = window.setTextFieldActionsHandler(nullptr);
    QVERIFY(handler);
    QCOMPARE(handler->parent(), &window);
    QCOMPARE(window.property("textFieldActionsHandler").value<QObject *>(), handler);
    QSignalSpy altChanged(&window, &QML::Window::altPressedChanged);
    window.setProperty("altPressed", true);
    // Setting the same value again must not emit, so two writes give one signal.
    window.setProperty("altPressed", true);
    QCOMPARE(altChanged.count(), 1);
}

void tst_QmlWindow::nonClientClicksOfOtherWindowsAreIgnored()
{
    QML::Window window;
    QML::Window other;
    QSignalSpy clicked(&window, &QML::Window::ncAreaClicked);
    // The slot is called by name, and a misspelt name would just do nothing. The second call with
    // the window's own id guards against that: it has to get through.
    QMetaObject::invokeMethod(&window, "onNCAreaClicked", Q_ARG(WId, other.winId()));
    QCOMPARE(clicked.count(), 0);
    QMetaObject::invokeMethod(&window, "onNCAreaClicked", Q_ARG(WId, window.winId()));
    QCOMPARE(clicked.count(), 1);
}

void tst_QmlWindow::boundSizeToLimit_data()
{
    QTest::addColumn<QSize>("original");
    QTest::addColumn<QSize>("limit");
    QTest::addColumn<QSize>("expected");
    // The aspect ratio is kept and the tighter side decides: 400x100 into 200x200 scales by 0.5 to
    // 200x50. Small sizes are enlarged too: 10x20 into 100x100 scales by 5 to 50x100.
    QTest::newRow("wide") << QSize(400, 100) << QSize(200, 200) << QSize(200, 50);
    QTest::newRow("tall") << QSize(100, 400) << QSize(200, 200) << QSize(50, 200);
    QTest::newRow("grown") << QSize(10, 20) << QSize(100, 100) << QSize(50, 100);
}

void tst_QmlWindow::boundSizeToLimit()
{
    QFETCH(QSize, original);
    QFETCH(QSize, limit);
    QFETCH(QSize, expected);
    QCOMPARE(QML::Window().boundSizeToLimit(original, limit), expected);
}

void tst_QmlWindow::elideToFitWithOtherText()
{
    QML::Window window;
    const QFont font(QStringLiteral("Roboto"), 12);
    const QString text = QStringLiteral("A rather long display name of somebody");
    const QString other = QStringLiteral(" (away)");
    const int otherWidth = QFontMetrics(font).horizontalAdvance(other);
    // Leaves the text exactly half the width it needs once the other text is subtracted, so it has
    // to be shortened whatever the font's metrics are.
    const int total = otherWidth + QFontMetrics(font).horizontalAdvance(text) / 2;
    const QString elided
        = window.elideToFitWithOtherText(text, font, Qt::ElideRight, other, font, total);
    // U+2026 is the single ellipsis character, not three dots.
    QVERIFY(elided.endsWith(QChar(0x2026)));
    QVERIFY(QFontMetrics(font).horizontalAdvance(elided) <= total - otherWidth);
    QCOMPARE(window.elideToFitWithOtherText(text, font, Qt::ElideRight, other, font, 10000), text);
}

void tst_QmlWindow::languageChangeIsSignalled()
{
    QML::Window window;
    QSignalSpy changed(&window, &QML::Window::languageChanged);
    // On the stack, so it must be sent and not posted: the event queue deletes the events posted
    // to it.
    QEvent event(QEvent::LanguageChange);
    QCoreApplication::sendEvent(&window, &event);
    QCOMPARE(changed.count(), 1);
    QVERIFY(event.isAccepted());
    QCOMPARE(window.property("languageChangeProperty").toString(), QString());
}

void tst_QmlWindow::showAndActivateRestoresAMinimisedWindow()
{
    QML::Window window;
    window.resize(200, 100);
    window.showMinimized();
    // Minimising may take effect late; without this wait the restore below could run on a window
    // that was never minimised.
    QTRY_COMPARE(window.windowState(), Qt::WindowMinimized);
    LogCapture capture;
    window.doShowAndActivate(true);
    QVERIFY(capture.contains(QStringLiteral("Going to force the window on top: yes")));
    QVERIFY(window.isVisible());
    QTRY_COMPARE(window.windowState(), Qt::WindowNoState);
    QTRY_VERIFY(window.isActive());
    // Drops the lines of the forced call, so the checks below see only those of the plain one.
    capture.clear();
    window.showAndActivate();
    QVERIFY(capture.contains(QStringLiteral("Going to force the window on top: no")));
    const QString own = QString::number(window.winId());
    // The window is already in the foreground, so both ids are equal and the forceful path has to
    // be skipped.
    QVERIFY(capture.contains(QStringLiteral("foreground window: ") + own
                             + QStringLiteral(", own window: ") + own));
    QVERIFY(!capture.contains(QStringLiteral("Forcefully trying to set window on top")));
}

void tst_QmlWindow::desktopVisibleAgainRepaintsVisibleWindowsOnly()
{
    DesktopObservingWindow window;
    window.resize(200, 100);
    // The return value tells whether a repaint was started. A window that was never shown must not
    // be brought up by this, so the answer is false.
    QVERIFY(!window.onDesktopVisibleChanged(true));
    window.showMaximized();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(!window.onDesktopVisibleChanged(false));
    QVERIFY(window.onDesktopVisibleChanged(true));
    QVERIFY(window.isVisible());
    // The repaint must not cost the window its maximised state.
    QCOMPARE(window.windowStates(), Qt::WindowStates(Qt::WindowMaximized));
}

QTEST_MAIN(tst_QmlWindow)
#include "tst_qml_window.moc"
