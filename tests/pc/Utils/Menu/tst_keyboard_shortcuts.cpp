/*
 * Tests the lookup that turns a shortcut id into a key sequence, and the text made from an id.
 * Slots ending in _data fill a table, and Qt Test runs the slot of the same name once for each
 * table row, which reads its values with QFETCH. Ids travel as plain int, so that numbers without
 * an enum key, such as 85 and -1, can be passed too. An empty sequence is the answer both for ids
 * without keys and for unknown ids, so those tests also read the log to tell the two apart.
 */
#include "Utils/Menu/keyboard_shortcuts.h"

#include <quor/apache_logger.h>
#include <quor/log_capture.h>

#include <QtTest/QTest>

using Quor::Core::Logging::LogCapture;
using Utils::KeyboardShortcuts;

class tst_KeyboardShortcuts : public QObject
{
    Q_OBJECT

private slots:
    void fixedCombinations_data();
    void fixedCombinations();
    void emptyIdsLogNothing_data();
    void emptyIdsLogNothing();
    void unknownIdsLogAnError_data();
    void unknownIdsLogAnError();
    void sharedSequences_data();
    void sharedSequences();
    void standardKeysFollowThePlatform();
    void everyIdHasAKeyName();
    void enumToString_data();
    void enumToString();
};

void tst_KeyboardShortcuts::fixedCombinations_data()
{
    QTest::addColumn<int>("id");
    // Modifiers and key are joined into one int with a bitwise or, the form in which sequence[0]
    // is compared.
    QTest::addColumn<int>("keys");

    QTest::newRow("emoji: Ctrl and Meta")
        << int(KeyboardShortcuts::sEmoji) << int(Qt::CTRL | Qt::META | Qt::Key_Space);
    QTest::newRow("close window") << int(KeyboardShortcuts::sCloseWindow)
                                  << int(Qt::CTRL | Qt::Key_W);
    QTest::newRow("zoom in: plus")
        << int(KeyboardShortcuts::sZoomIn) << int(Qt::CTRL | Qt::Key_Plus);
    QTest::newRow("zoom out: minus")
        << int(KeyboardShortcuts::sZoomOut) << int(Qt::CTRL | Qt::Key_Minus);
    QTest::newRow("volume up: greater")
        << int(KeyboardShortcuts::sVolumeUp) << int(Qt::CTRL | Qt::Key_Greater);
    QTest::newRow("volume down: less")
        << int(KeyboardShortcuts::sVolumeDown) << int(Qt::CTRL | Qt::Key_Less);
    QTest::newRow("quit") << int(KeyboardShortcuts::sQuit) << int(Qt::CTRL | Qt::SHIFT | Qt::Key_Q);
    QTest::newRow("chat: main keyboard digit")
        << int(KeyboardShortcuts::sChat) << int(Qt::CTRL | Qt::Key_1);
    QTest::newRow("presence automatic")
        << int(KeyboardShortcuts::sPresenceAutomatic) << int(Qt::CTRL | Qt::ALT | Qt::Key_Asterisk);
    QTest::newRow("style view: nameless key")
        << int(KeyboardShortcuts::sShowStyleView) << int(Qt::CTRL | Qt::ALT | Qt::SHIFT | 0x96);
    QTest::newRow("qml logger") << int(KeyboardShortcuts::sShowQmlLoggerWindow)
                                << int(Qt::CTRL | Qt::ALT | Qt::SHIFT | Qt::Key_F11);
    QTest::newRow("last id") << int(KeyboardShortcuts::sEditAccessCode)
                             << int(Qt::CTRL | Qt::SHIFT | Qt::Key_F12);
}

void tst_KeyboardShortcuts::fixedCombinations()
{
    QFETCH(int, id);
    QFETCH(int, keys);
    const QKeySequence sequence = KeyboardShortcuts::getShortcut(id);
    // Comparing sequence[0] alone would let a sequence with further key presses after the first
    // one pass.
    QCOMPARE(sequence.count(), 1);
    QCOMPARE(sequence[0], keys);
}

void tst_KeyboardShortcuts::emptyIdsLogNothing_data()
{
    QTest::addColumn<int>("id");
    QTest::newRow("none") << int(KeyboardShortcuts::sNone);
    QTest::newRow("call voicemail") << int(KeyboardShortcuts::sCallVoiceMail);
    QTest::newRow("jask call voicemail") << int(KeyboardShortcuts::sJaskCallVoiceMail);
    QTest::newRow("video call voicemail") << int(KeyboardShortcuts::sVideoCallVoiceMail);
}

void tst_KeyboardShortcuts::emptyIdsLogNothing()
{
    QFETCH(int, id);
    // The capture has to exist before the call, or a line logged by getShortcut() would be missed.
    LogCapture capture;
    QVERIFY(KeyboardShortcuts::getShortcut(id).isEmpty());
    QVERIFY(capture.records().isEmpty());
}

void tst_KeyboardShortcuts::unknownIdsLogAnError_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("line");
    // The ids end at 84, so 85 is the first number past them, and the log shows the bare number in
    // place of a key name.
    QTest::newRow("one past the end")
        << 85
        << "Trying to get shortcut for nonexistent key Utils::KeyboardShortcuts::Shortcut(85), "
           "giving empty";
    QTest::newRow("negative")
        << -1
        << "Trying to get shortcut for nonexistent key Utils::KeyboardShortcuts::Shortcut(-1), "
           "giving empty";
}

void tst_KeyboardShortcuts::unknownIdsLogAnError()
{
    QFETCH(int, id);
    QFETCH(QString, line);
    LogCapture capture;
    QVERIFY(KeyboardShortcuts::getShortcut(id).isEmpty());
    // A failed QCOMPARE leaves the function, so constFirst() below is not reached with an empty
    // list.
    QCOMPARE(capture.records().size(), 1);
    const Quor::Core::Logging::LogRecord record = capture.records().constFirst();
    QCOMPARE(record.message, line);
    QCOMPARE(record.level, int(Quor::Core::Logging::Error));
    QCOMPARE(record.logger, QStringLiteral("AppLogger"));
    // Only a part is compared, so a return type or parameter list around the name does not matter.
    QVERIFY(record.function.contains(QStringLiteral("Utils::KeyboardShortcuts::getShortcut")));
}

void tst_KeyboardShortcuts::sharedSequences_data()
{
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("second");
    QTest::newRow("sign out and offline")
        << int(KeyboardShortcuts::sSignOut) << int(KeyboardShortcuts::sPresenceOffline);
    QTest::newRow("stop share and plexa")
        << int(KeyboardShortcuts::sStopShare) << int(KeyboardShortcuts::sPlexa);
}

void tst_KeyboardShortcuts::sharedSequences()
{
    QFETCH(int, first);
    QFETCH(int, second);
    // Two empty sequences are equal, so without this check the test would pass if both ids had
    // lost their keys.
    QVERIFY(!KeyboardShortcuts::getShortcut(first).isEmpty());
    QCOMPARE(KeyboardShortcuts::getShortcut(first), KeyboardShortcuts::getShortcut(second));
}

void tst_KeyboardShortcuts::standardKeysFollowThePlatform()
{
    // The expected values come from Qt's standard keys, whose bindings differ between platforms,
    // so no fixed combination is written here.
    QCOMPARE(KeyboardShortcuts::getShortcut(KeyboardShortcuts::sCopy),
             QKeySequence(QKeySequence::Copy));
    QCOMPARE(KeyboardShortcuts::getShortcut(KeyboardShortcuts::sHelp),
             QKeySequence(QKeySequence::HelpContents));
    QCOMPARE(KeyboardShortcuts::getShortcut(KeyboardShortcuts::sSaveProfile),
             QKeySequence(QKeySequence::Save));
}

void tst_KeyboardShortcuts::everyIdHasAKeyName()
{
    const QMetaEnum keys = QMetaEnum::fromType<KeyboardShortcuts::Shortcut>();
    // Together with the loop this shows that the ids have neither gaps nor doubles: 85 keys have
    // to cover the 85 values 0 to 84, which leaves exactly one key for each value and none outside
    // the range. A new id needs both numbers raised.
    QCOMPARE(keys.keyCount(), 85);
    for (int id = 0; id <= 84; ++id)
        QVERIFY2(keys.valueToKey(id), qPrintable(QString::number(id)));
}

void tst_KeyboardShortcuts::enumToString_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("key") << 46 << "Utils::KeyboardShortcuts::Shortcut(sMute)";
    QTest::newRow("no key") << 85 << "Utils::KeyboardShortcuts::Shortcut(85)";
}

void tst_KeyboardShortcuts::enumToString()
{
    QFETCH(int, value);
    QFETCH(QString, text);
    QCOMPARE(KeyboardShortcuts::enumToString(value), text);
}

QTEST_MAIN(tst_KeyboardShortcuts)
#include "tst_keyboard_shortcuts.moc"
