/*
 * Checks that TimelineUiHelper keeps at most one open error window for each kind of failure. The
 * tests call the show methods and inspect the result through messageWindows(), which lists the
 * windows that exist. Windows appear and go away through the event loop, so such changes are
 * waited for, while the number of windows is checked directly after a call.
 */
#include "Dialogs/message_window.h"
#include "Utils/Contacts/timeline_ui_helper.h"
#include "message_windows.h"

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>

using Utils::TimelineUiHelper;

namespace {

using Show = void (TimelineUiHelper::*)(bool);

} // namespace

// Lets the member function pointer be stored in a test data column. The macro specialises a Qt
// template, so it has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Show)

class tst_TimelineUiHelper : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void oneMessagePerKind_data();
    void oneMessagePerKind();
    void kindsAreIndependent();
};

void tst_TimelineUiHelper::cleanup()
{
    // Removes windows that a test left open; otherwise the next row would start with a wrong
    // count.
    qDeleteAll(messageWindows());
}

void tst_TimelineUiHelper::oneMessagePerKind_data()
{
    QTest::addColumn<Show>("show");
    QTest::addColumn<QString>("text");
    QTest::newRow("delete") << &TimelineUiHelper::showDeleteError
                            << "Unable to delete selected message(s). Please try again later or "
                               "contact your administrator.";
    QTest::newRow("selected state")
        << &TimelineUiHelper::showSelectedStateError
        << "Unable to set selected state for message(s). Please try again later or contact your "
           "administrator.";
}

// A second failure while the first message is open brings that message back
// instead of opening another; once it is closed a new one opens.
void tst_TimelineUiHelper::oneMessagePerKind()
{
    QFETCH(Show, show);
    QFETCH(QString, text);
    TimelineUiHelper helper(nullptr);
    (helper.*show)(true);
    QCOMPARE(messageWindows().size(), 1);
    // Closing the window leads to its deletion, and this pointer turns null when that happens.
    QPointer<Dialogs::MessageWindow> first = messageWindows().first();
    QCOMPARE(first->windowTitle(), QStringLiteral("Action failed"));
    QCOMPARE(first->getTextLabel()->text(), text);
    QVERIFY(first->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    // Shown a second later, from the event loop.
    QVERIFY(!first->isVisible());
    QTRY_VERIFY(first->isVisible());

    (helper.*show)(true);
    QCOMPARE(messageWindows(), QList<Dialogs::MessageWindow *>{first.data()});

    first->close();
    // The window is deleted some time after close(), so the next call has to wait until it is gone
    // to get a new one.
    QTRY_VERIFY(!first);
    (helper.*show)(false);
    QCOMPARE(messageWindows().size(), 1);
    QVERIFY(!messageWindows().first()->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

void tst_TimelineUiHelper::kindsAreIndependent()
{
    TimelineUiHelper helper(nullptr);
    helper.showDeleteError(false);
    helper.showSelectedStateError(false);
    QCOMPARE(messageWindows().size(), 2);
}

QTEST_MAIN(tst_TimelineUiHelper)

#include "tst_timeline_ui_helper.moc"
