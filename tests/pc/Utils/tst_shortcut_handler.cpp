#include "Utils/Menu/keyboard_shortcuts.h"
#include "Utils/shortcut_handler.h"

#include <kelvo/configuration/config.h>
#include <quor/log_capture.h>

#include <QtGui/QWindow>
#include <QtTest/QSignalSpy>
#include <QtTest/QtTest>

using Quor::Core::Logging::LogCapture;
using Utils::KeyboardShortcuts;
using Utils::ShortcutHandler;

namespace {

const QString s_SessionEntry = QStringLiteral("showSessionDebugWindow");
// Always there, after the session entry in key-sequence order.
const QString s_StyleViewEntry = QStringLiteral("showStyleView");
const QString s_LoggerEntry = QStringLiteral("showQmlLoggerWindow");

} // namespace

class tst_ShortcutHandler : public QObject
{
    Q_OBJECT

private slots:
    void sessionEntryFollowsTheSession_data();
    void sessionEntryFollowsTheSession();
    void enablingWithoutConfigurationChangesNothing();
    void heldKeysClearOnRelease();
    void unknownMethodIsLogged();
};

// Each step: "enable" (with a configuration), "disable"; then the entries
// and whether Ctrl+Alt+Shift+N opens the session debug window.
void tst_ShortcutHandler::sessionEntryFollowsTheSession_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("entries");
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

    Kelvo::Configuration::Config config({});
    ShortcutHandler handler(nullptr);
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
    QCOMPARE(debugWindow.count(), keyOpensDebugWindow ? 1 : 0);
}

void tst_ShortcutHandler::enablingWithoutConfigurationChangesNothing()
{
    LogCapture capture;
    ShortcutHandler handler(nullptr);
    QSignalSpy changed(&handler, &ShortcutHandler::shortcutsChanged);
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
    QTest::keyPress(&window, Qt::Key_B, modifiers);
    QCOMPARE(debugWindow.count(), 3);
    QTest::keyRelease(&window, Qt::Key_B, modifiers);
    QTest::keyRelease(&window, Qt::Key_N, modifiers);
}

void tst_ShortcutHandler::unknownMethodIsLogged()
{
    LogCapture capture;
    ShortcutHandler handler(nullptr);
    handler.shortcutLinkClicked(QStringLiteral("noSuchWindow"));
    QVERIFY(capture.contains(
        QStringLiteral("QMetaObject::invokeMethod( this, name.toUtf8().constData() ) failed")));
}

QTEST_MAIN(tst_ShortcutHandler)
#include "tst_shortcut_handler.moc"
