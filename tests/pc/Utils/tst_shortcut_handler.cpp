/*
 * Sends synthetic key events to real windows and checks which entries ShortcutHandler lists, which
 * signals it emits and which windows it opens. The tests build the handler without a parent and
 * never attach it to a window by hand, yet it sees keys sent to them. The style view and the
 * logger window are reached through static instance() calls, so they can outlast a test, and
 * cleanup() resets them before the next one. Held keys are state inside the handler, so the order
 * of presses and releases decides what matches.
 */
#include "Utils/Menu/keyboard_shortcuts.h"
#include "Utils/Windows/shared_qml_engine_helper.h"
#include "Utils/Windows/shortcut_handler.h"
#include "libqml/components/qml_logger_window.h"
#include "libqml/components/style_view.h"
#include "libqml/qml_types.h"
#include "libqml/utils/style.h"

#include <kelvo/configuration/config.h>
#include <quor/log_capture.h>

#include <QtGui/QWindow>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickView>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

using Quor::Core::Logging::LogCapture;
using Utils::KeyboardShortcuts;
using Utils::ShortcutHandler;

namespace {

// The entry names are compared as text with activeShortcuts(), order included. This one is listed
// only while session shortcuts are enabled.
const QString s_SessionEntry = QStringLiteral("showSessionDebugWindow");
// Always there, after the session entry in key-sequence order.
const QString s_StyleViewEntry = QStringLiteral("showStyleView");
// Expected in both the signed-in and signed-out lists; oneActionPerPress() opens it with F11.
const QString s_LoggerEntry = QStringLiteral("showQmlLoggerWindow");

// Modifiers are part of the match: with the right key sum but without Shift, the style view stays
// closed.
const Qt::KeyboardModifiers s_Diagnostic
    = Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier;

// A focused field deep in a window, which lets every key go on to its parents,
// so that one press is delivered to several receivers.
const char s_FocusedField[] = R"(
import QtQuick 2.15
Item {
    width: 200; height: 60
    Item {
        anchors.fill: parent
        TextInput {
            objectName: "field"
            property int presses: 0
            anchors.fill: parent
            focus: true
            Keys.onPressed: {
                if (event.key === Qt.Key_F11 || event.key === Qt.Key_N)
                    presses++;
                event.accepted = false;
            }
        }
    }
}
)";

} // namespace

// Qt Test runs a function once per row of its _data table, and cleanup() runs after each row, not
// just after each function.
class tst_ShortcutHandler : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void sessionEntryFollowsTheSession_data();
    void sessionEntryFollowsTheSession();
    void enablingWithoutConfigurationChangesNothing();
    void heldKeysClearOnRelease();
    void unknownMethodIsLogged();
    void heldKeysAddUp_data();
    void heldKeysAddUp();
    void oneActionPerPress();
};

// Runs once before the first test. The helper and the style are children of the test object, so
// they live until it is destroyed.
void tst_ShortcutHandler::initTestCase()
{
    QML::registerQmlTypes();
    new Utils::SharedQmlEngineHelper(this);
    new QML::Style(true, this);
}

void tst_ShortcutHandler::cleanup()
{
    // Deleting null does nothing, so tests that never opened the view can pass here.
    // heldKeysAddUp() checks instance() against null, so a view left from one row would fail the
    // next row that expects none.
    delete QML::StyleView::instance();
    // Hidden, not deleted: oneActionPerPress() expects exactly one visibility change, which needs
    // the window to start hidden.
    QML::QmlLoggerWindow::instance()->hide();
}

// Each step: "enable" (with a configuration), "disable"; then the entries
// and whether Ctrl+Alt+Shift+N opens the session debug window.
void tst_ShortcutHandler::sessionEntryFollowsTheSession_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("entries");
    // Counts shortcutsChanged signals, not entries: enabling twice gives 2 signals but still one
    // session entry.
    QTest::addColumn<int>("changes");
    QTest::addColumn<bool>("keyOpensDebugWindow");
    const QStringList signedOut{s_StyleViewEntry, s_LoggerEntry};
    const QStringList signedIn{s_SessionEntry, s_StyleViewEntry, s_LoggerEntry};
    QTest::newRow("signed out") << QStringList() << signedOut << 0 << false;
    QTest::newRow("signed in") << QStringList{"enable"} << signedIn << 1 << true;
    QTest::newRow("signed out again")
        << QStringList{"enable", "disable"} << signedOut << 2 << false;
    QTest::newRow("second session")
        << QStringList{"enable", "disable", "enable"} << signedIn << 3 << true;
    QTest::newRow("enabled twice, one entry")
        << QStringList{"enable", "enable"} << signedIn << 2 << true;
}

void tst_ShortcutHandler::sessionEntryFollowsTheSession()
{
    QFETCH(QStringList, steps);
    QFETCH(QStringList, entries);
    QFETCH(int, changes);
    QFETCH(bool, keyOpensDebugWindow);

    // Declared before the handler and so destroyed after it, because the handler is given a
    // pointer to this local object.
    Kelvo::Configuration::Config config({});
    ShortcutHandler handler(nullptr);
    // Attached after construction, so the count covers the steps alone and is 0 for the row
    // without steps.
    QSignalSpy changed(&handler, &ShortcutHandler::shortcutsChanged);
    QSignalSpy debugWindow(&handler, &ShortcutHandler::showSessionDebugWindow);
    for (const QString &step : qAsConst(steps)) {
        if (step == QLatin1String("enable"))
            handler.enableSessionShortcuts(&config);
        else
            handler.disableSessionShortcuts();
    }
    QCOMPARE(handler.activeShortcuts(), entries);
    QCOMPARE(changed.count(), changes);

    // The key reaches the window too: the filter never consumes it.
    QWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTest::keyClick(&window, Qt::Key_N, Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier);
    // keyClick() sends a press and a release; together they may trigger the signal just once.
    QCOMPARE(debugWindow.count(), keyOpensDebugWindow ? 1 : 0);
}

void tst_ShortcutHandler::enablingWithoutConfigurationChangesNothing()
{
    LogCapture capture;
    ShortcutHandler handler(nullptr);
    QSignalSpy changed(&handler, &ShortcutHandler::shortcutsChanged);
    // Null ends the call at its check: the log line is the visible result, while entries and
    // signal count stay as they were.
    handler.enableSessionShortcuts(nullptr);
    QCOMPARE(handler.activeShortcuts(), (QStringList{s_StyleViewEntry, s_LoggerEntry}));
    QCOMPARE(changed.count(), 0);
    QVERIFY(capture.contains(QStringLiteral("config failed. Returning from failed assertion")));
}

// Releasing any key forgets the held ones, so the same combination matches
// again at the next press.
void tst_ShortcutHandler::heldKeysClearOnRelease()
{
    Kelvo::Configuration::Config config({});
    ShortcutHandler handler(nullptr);
    handler.enableSessionShortcuts(&config);
    QSignalSpy debugWindow(&handler, &ShortcutHandler::showSessionDebugWindow);
    QWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const Qt::KeyboardModifiers modifiers
        = Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier;
    QTest::keyClick(&window, Qt::Key_N, modifiers);
    QTest::keyClick(&window, Qt::Key_N, modifiers);
    QCOMPARE(debugWindow.count(), 2);
    // N held matches; B pressed while N is held adds its code to N's, and
    // that sum names no entry.
    QTest::keyPress(&window, Qt::Key_N, modifiers);
    // N is 0x4E and B is 0x42, so the sum is 0x90. The count goes from 2 to 3 through N alone.
    QTest::keyPress(&window, Qt::Key_B, modifiers);
    QCOMPARE(debugWindow.count(), 3);
    QTest::keyRelease(&window, Qt::Key_B, modifiers);
    QTest::keyRelease(&window, Qt::Key_N, modifiers);
}

// An entry is run by using its text as a method name for QMetaObject::invokeMethod(), which
// returns false for an unknown name. Renaming showSessionDebugWindow() therefore means changing
// its entry text as well.
void tst_ShortcutHandler::unknownMethodIsLogged()
{
    LogCapture capture;
    ShortcutHandler handler(nullptr);
    handler.shortcutLinkClicked(QStringLiteral("noSuchWindow"));
    QVERIFY(capture.contains(
        QStringLiteral("QMetaObject::invokeMethod( this, name.toUtf8().constData() ) failed")));
}

// Plain keys held together count as the sum of their codes: the style view's
// code 0x96 is reached by S and C (0x53 + 0x43) or A and U (0x41 + 0x55).
void tst_ShortcutHandler::heldKeysAddUp_data()
{
    QTest::addColumn<QVector<int>>("keys");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("opensStyleView");
    const int diagnostic = int(s_Diagnostic);
    QTest::newRow("S then C") << QVector<int>{Qt::Key_S, Qt::Key_C} << diagnostic << true;
    QTest::newRow("A then U") << QVector<int>{Qt::Key_A, Qt::Key_U} << diagnostic << true;
    QTest::newRow("S alone") << QVector<int>{Qt::Key_S} << diagnostic << false;
    // B is pressed in the middle on purpose. The running sums are 0x53, 0x95 and 0xD8, none of
    // them 0x96; with B last, S and C would already have matched.
    QTest::newRow("S, C and B") << QVector<int>{Qt::Key_S, Qt::Key_B, Qt::Key_C} << diagnostic
                                << false;
    // The sum is 0x96 here too, so the missing modifier is the sole reason for no match.
    QTest::newRow("without Shift") << QVector<int>{Qt::Key_S, Qt::Key_C}
                                   << int(Qt::ControlModifier | Qt::AltModifier) << false;
    // Keys other than letters, digits and function keys are not held.
    QTest::newRow("S, Space, C") << QVector<int>{Qt::Key_S, Qt::Key_Space, Qt::Key_C} << diagnostic
                                 << true;
}

void tst_ShortcutHandler::heldKeysAddUp()
{
    QFETCH(QVector<int>, keys);
    QFETCH(int, modifiers);
    QFETCH(bool, opensStyleView);
    ShortcutHandler handler(nullptr);
    QWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Presses without releases keep the keys held together; a click for each key would clear the
    // sum every time.
    for (const int key : qAsConst(keys))
        QTest::keyPress(&window, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(QML::StyleView::instance() != nullptr, opensStyleView);
    // One release is enough, since any release forgets all held keys.
    QTest::keyRelease(&window, Qt::Key(keys.last()), Qt::KeyboardModifiers(modifiers));
}

// One press reaches the window, the focused field and its parents; the
// logger window opens once and the field still gets the key.
void tst_ShortcutHandler::oneActionPerPress()
{
    Kelvo::Configuration::Config config({});
    ShortcutHandler handler(nullptr);
    handler.enableSessionShortcuts(&config);
    QSignalSpy debugWindow(&handler, &ShortcutHandler::showSessionDebugWindow);
    QQuickView view;
    QQmlComponent component(view.engine());
    component.setData(s_FocusedField, QUrl());
    view.setContent(QUrl(), &component, component.create());
    // The nested items are also QObject children of the root, so the recursive search finds the
    // field by its objectName.
    QQuickItem *field = view.rootObject()->findChild<QQuickItem *>(QStringLiteral("field"));
    QVERIFY(field);
    view.show();
    view.requestActivate();
    QVERIFY(QTest::qWaitForWindowActive(&view));
    // An item with focus set gets active focus only in an active window, hence the wait before
    // this check.
    QVERIFY(field->hasActiveFocus());

    // An action run once per receiver could show and hide the window in turn, which this count
    // would reveal.
    QSignalSpy loggerShown(QML::QmlLoggerWindow::instance(), &QWindow::visibleChanged);
    QTest::keyClick(&view, Qt::Key_F11, s_Diagnostic);
    QCOMPARE(loggerShown.count(), 1);
    QVERIFY(QML::QmlLoggerWindow::instance()->isVisible());
    // The field counts the key before passing it on: F11 makes 1 here and N makes 2 below.
    QCOMPARE(field->property("presses").toInt(), 1);

    // Showing the logger window can take activation away, so the view must be active again before
    // the next key.
    view.requestActivate();
    QVERIFY(QTest::qWaitForWindowActive(&view));
    QTest::keyClick(&view, Qt::Key_N, s_Diagnostic);
    QCOMPARE(debugWindow.count(), 1);
    QCOMPARE(field->property("presses").toInt(), 2);
}

QTEST_MAIN(tst_ShortcutHandler)
#include "tst_shortcut_handler.moc"
