// The window that names a contact group: its texts, when OK can be used,
// what it reports and how long a name it takes, on an X server of its own.
#include "Widgets/group_name_input.h"
#include "xvfb_server.h"

#include <QtCore/QDir>
#include <QtCore/QPointer>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

// Drives the window through its child widgets, found by object name, and through its accepted
// signal. Most tests create it on the heap under a QPointer, because it deletes itself when
// closed; those that keep it on the stack switch that off.
class TestGroupNameInput : public QObject
{
    Q_OBJECT

private slots:
    void textsFollowTheMode_data();
    void textsFollowTheMode();
    void okNeedsMoreThanBlanks_data();
    void okNeedsMoreThanBlanks();
    void longNamesAreCut();
    void cancelReportsNothing();
    void languageChangeRetitles();

private:
    static QLineEdit *editOf(QWidget *window)
    {
        return window->findChild<QLineEdit *>(QStringLiteral("nameEdit"));
    }
    static QPushButton *okOf(QWidget *window)
    {
        // Asks the box for its standard OK button, so the lookup does not depend on the button's
        // translated text.
        return window->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"))
            ->button(QDialogButtonBox::Ok);
    }
};

void TestGroupNameInput::textsFollowTheMode_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("label");
    QTest::addColumn<bool>("okEnabled");
    // A null string selects the mode for a new group. The next row passes an empty but non-null
    // string and gets the edit texts, so the window must test for null and not for empty.
    QTest::newRow("new group") << QString() << "New Group"
                               << "Enter a group name" << false;
    QTest::newRow("empty name edits") << QStringLiteral("") << "Edit Group"
                                      << "Edit group name" << false;
    // The only row with OK enabled at the start: the name already holds more than blanks.
    QTest::newRow("existing group") << QStringLiteral("Sales") << "Edit Group"
                                    << "Edit group name" << true;
}

void TestGroupNameInput::textsFollowTheMode()
{
    QFETCH(QString, name);
    QFETCH(QString, title);
    QFETCH(QString, label);
    QFETCH(bool, okEnabled);
    QPointer<Widgets::GroupNameInput> window(new Widgets::GroupNameInput(name, false));
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QCOMPARE(window->windowTitle(), title);
    QCOMPARE(window->findChild<QLabel *>(QStringLiteral("nameLabel"))->text(), label);
    // QString treats null and empty as equal, so this also holds for the new-group row.
    QCOMPARE(editOf(window)->text(), name);
    // The whole name starts out selected, so typing replaces it.
    QCOMPARE(editOf(window)->selectedText(), name);
    QCOMPARE(okOf(window)->isEnabled(), okEnabled);
    QCOMPARE(window->getHelpContext(), QStringLiteral("addGroup"));
    QVERIFY(window->testAttribute(Qt::WA_DeleteOnClose));
    // Only the "Sales" row takes the picture; the file name is fixed, so a second row would
    // overwrite it.
    if (!name.isEmpty()) {
        const QString path = QStringLiteral(PELLAM_SCREENSHOT_DIR "/edit_group.png");
        QDir().mkpath(QStringLiteral(PELLAM_SCREENSHOT_DIR));
        QVERIFY(window->grab().save(path));
        qInfo("screenshot: %s", qPrintable(path));
    }
    window->close();
    // Closing deletes the window through the event loop, hence the wait instead of a direct check.
    QTRY_VERIFY(!window);
}

void TestGroupNameInput::okNeedsMoreThanBlanks_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("okEnabled");
    QTest::addColumn<QStringList>("reported");
    // Three blanks leave nothing after trimming, so OK stays off and Return has no effect.
    QTest::newRow("blanks") << "   " << false << QStringList();
    QTest::newRow("a name") << "Support" << true << QStringList{"Support"};
    // Only the ends are trimmed: "  Field team " is reported as "Field team", with its inner blank
    // kept.
    QTest::newRow("surrounding blanks") << "  Field team " << true << QStringList{"Field team"};
}

// Typing then Return: only a name with more than blanks is reported, without
// its surrounding blanks, and the window then goes.
void TestGroupNameInput::okNeedsMoreThanBlanks()
{
    QFETCH(QString, typed);
    QFETCH(bool, okEnabled);
    QFETCH(QStringList, reported);
    QPointer<Widgets::GroupNameInput> window(new Widgets::GroupNameInput(QString(), false));
    // Attached before anything is typed, so an early report would be caught as well.
    QSignalSpy accepted(window.data(), &Widgets::InputWidget::accepted);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QTest::keyClicks(editOf(window), typed);
    QCOMPARE(okOf(window)->isEnabled(), okEnabled);
    QTest::keyClick(editOf(window), Qt::Key_Return);
    // Collects the first argument of each emission. Comparing whole lists also fails when a name
    // is reported twice.
    QStringList texts;
    for (const QList<QVariant> &signal : accepted)
        texts.append(signal.first().toString());
    QCOMPARE(texts, reported);
    if (reported.isEmpty()) {
        QVERIFY(window->isVisible());
        // The window refused the Return and is still open, so it has not deleted itself and the
        // test has to.
        delete window;
    } else {
        QTRY_VERIFY(!window);
    }
}

void TestGroupNameInput::longNamesAreCut()
{
    // 300 characters are 44 more than the field takes, so the window must keep the first 256 and
    // select just those.
    const QString name(300, QLatin1Char('g'));
    Widgets::GroupNameInput window(name, false);
    QCOMPARE(editOf(&window)->text(), name.left(256));
    QCOMPARE(editOf(&window)->selectedText(), name.left(256));
    QCOMPARE(editOf(&window)->maxLength(), 256);
    // The window is on the stack, so it must not delete itself on close.
    window.setAttribute(Qt::WA_DeleteOnClose, false);
}

void TestGroupNameInput::cancelReportsNothing()
{
    QPointer<Widgets::GroupNameInput> window(
        new Widgets::GroupNameInput(QStringLiteral("Sales"), false));
    QSignalSpy accepted(window.data(), &Widgets::InputWidget::accepted);
    window->show();
    window->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"))
        ->button(QDialogButtonBox::Cancel)
        ->click();
    // Cancel closes the window too, and it then deletes itself just as after OK.
    QTRY_VERIFY(!window);
    // The spy keeps its own list, so it can still be read after the window is gone.
    QCOMPARE(accepted.count(), 0);
}

// The texts are applied again on a language change; with the texts
// unchanged, a changed title shows that they were.
void TestGroupNameInput::languageChangeRetitles()
{
    Widgets::GroupNameInput window(QStringLiteral("Sales"), false);
    // Needed for the same reason as in longNamesAreCut(): this window is a local variable.
    window.setAttribute(Qt::WA_DeleteOnClose, false);
    window.setWindowTitle(QStringLiteral("stale"));
    QEvent change(QEvent::LanguageChange);
    // sendEvent() delivers at once and leaves the event with the caller, so it may be a local and
    // the title can be checked on the next line.
    QApplication::sendEvent(&window, &change);
    QCOMPARE(window.windowTitle(), QStringLiteral("Edit Group"));
}

PELLAM_XVFB_TEST_MAIN(TestGroupNameInput)
#include "tst_group_name_input.moc"
