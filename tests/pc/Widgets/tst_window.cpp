#include "Widgets/popup_window.h"
#include "Widgets/window.h"

#include <kelvo/setting/settings.h>

#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtTest/QTest>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QShortcut>

using Kelvo::Setting::SettingKey;
using Kelvo::Setting::Settings;

class RefusingWindow : public Widgets::Window
{
    Q_OBJECT

public:
    RefusingWindow()
        : Widgets::Window(nullptr, false, false)
    { }

protected:
    bool canClose() override { return false; }
};

class tst_Window : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void startsAsAnUnnamedWindowLimitedToTheScreen();
    void firstShowCentresByTheLaidOutSize_data();
    void firstShowCentresByTheLaidOutSize();
    void setTitleSetsTitleAndIconText();
    void withoutApplicationOnlyTheCloseShortcutExists();
    void closeShortcutClosesAndDeletes();
    void alwaysOnTop_data();
    void alwaysOnTop();
    void notResizableHasNoMaximiseButtonAndAFixedSize();
    void disablingMinimiseAddsTheCustomizeHint();
    void refusedCloseKeepsTheWindow();
    void showAndActivateShowsFromTheEventLoop();
    void showAndActivateRestoresAMinimisedWindow();
    void popupFormHasItsNames();
    void setContentReplacesEverything();
};

void tst_Window::cleanup()
{
    Settings().remove(SettingKey::AlwaysOnTop);
}

void tst_Window::startsAsAnUnnamedWindowLimitedToTheScreen()
{
    QWidget parent;
    auto *window = new Widgets::Window(&parent, false, false);
    QVERIFY(window->isWindow());
    QVERIFY(window->testAttribute(Qt::WA_DeleteOnClose));
    QCOMPARE(window->windowTitle(), QStringLiteral("Give Me a Name"));
    QCOMPARE(window->maximumSize(), QSize(800, 600));
    QVERIFY(window->getHelpContext().isEmpty());
}

void tst_Window::firstShowCentresByTheLaidOutSize_data()
{
    QTest::addColumn<bool>("placedByOpener");
    QTest::newRow("laid out after construction") << false;
    QTest::newRow("placed by its opener") << true;
}

// A subclass sizes its window after the base constructor centred it; the
// first show centres it by its real size, unless its opener placed it. A later
// show keeps where the window was moved to.
void tst_Window::firstShowCentresByTheLaidOutSize()
{
    QFETCH(bool, placedByOpener);
    Widgets::Window window(nullptr, false, false);
    // Larger than a third of the screen both ways: centred by its own size.
    window.setFixedSize(320, 240);
    const QPoint placed(12, 34);
    if (placedByOpener)
        window.move(placed);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    if (placedByOpener) {
        QCOMPARE(window.pos(), placed);
    } else {
        const QPoint offset = window.frameGeometry().center()
            - QGuiApplication::primaryScreen()->availableGeometry().center();
        QVERIFY2(offset.manhattanLength() <= 2,
                 qPrintable(QStringLiteral("off centre by %1,%2").arg(offset.x()).arg(offset.y())));
    }
    window.hide();
    window.move(placed + QPoint(5, 5));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.pos(), placed + QPoint(5, 5));
}

void tst_Window::setTitleSetsTitleAndIconText()
{
    Widgets::Window window(nullptr, false, false);
    window.setTitle(QStringLiteral("Sign In"));
    QCOMPARE(window.windowTitle(), QStringLiteral("Sign In"));
    QCOMPARE(window.windowIconText(), QStringLiteral("Sign In"));
}

void tst_Window::withoutApplicationOnlyTheCloseShortcutExists()
{
    Widgets::Window window(nullptr, false, true);
    const QList<QShortcut *> shortcuts = window.findChildren<QShortcut *>();
    QCOMPARE(shortcuts.size(), 1);
    QCOMPARE(shortcuts.constFirst()->key(), QKeySequence(Qt::CTRL | Qt::Key_W));
}

void tst_Window::closeShortcutClosesAndDeletes()
{
    auto *window = new Widgets::Window(nullptr, false, false);
    QPointer<Widgets::Window> guard(window);
    window->show();
    QApplication::setActiveWindow(window);
    QVERIFY(QTest::qWaitForWindowActive(window));

    QTest::keyClick(window, Qt::Key_W, Qt::ControlModifier);

    QVERIFY(!window->isVisible());
    QTRY_VERIFY(!guard);
}

void tst_Window::alwaysOnTop_data()
{
    QTest::addColumn<bool>("requested");
    QTest::addColumn<bool>("setting");
    QTest::addColumn<bool>("onTop");
    QTest::newRow("neither") << false << false << false;
    QTest::newRow("the user's setting") << false << true << true;
    QTest::newRow("requested") << true << false << true;
}

void tst_Window::alwaysOnTop()
{
    QFETCH(bool, requested);
    QFETCH(bool, setting);
    QFETCH(bool, onTop);
    Settings().setValue(SettingKey::AlwaysOnTop, setting);
    Widgets::Window window(nullptr, requested, false);
    QCOMPARE(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint), onTop);
}

void tst_Window::notResizableHasNoMaximiseButtonAndAFixedSize()
{
    Widgets::Window window(nullptr, false, false);
    window.resize(300, 200);
    window.setResizable(false);
    window.show();
    QVERIFY(window.windowFlags().testFlag(Qt::MSWindowsFixedSizeDialogHint));
    QVERIFY(!window.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    QCOMPARE(window.minimumSize(), QSize(300, 200));
    QCOMPARE(window.maximumSize(), QSize(300, 200));

    window.setResizable(true);
    QVERIFY(!window.windowFlags().testFlag(Qt::MSWindowsFixedSizeDialogHint));
    QVERIFY(window.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    QCOMPARE(window.minimumSize(), QSize(0, 0));
    QCOMPARE(window.maximumSize(), QSize(800, 600));
}

void tst_Window::disablingMinimiseAddsTheCustomizeHint()
{
    Widgets::Window window(nullptr, false, false);
    QVERIFY(!window.windowFlags().testFlag(Qt::CustomizeWindowHint));
    window.setCanMinimize(false);
    QVERIFY(window.windowFlags().testFlag(Qt::CustomizeWindowHint));
    QVERIFY(!window.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    window.setCanMinimize(true);
    QVERIFY(window.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
}

void tst_Window::refusedCloseKeepsTheWindow()
{
    RefusingWindow window;
    window.show();
    QVERIFY(!window.close());
    QVERIFY(window.isVisible());
}

void tst_Window::showAndActivateShowsFromTheEventLoop()
{
    Widgets::Window window(nullptr, false, false);
    window.showAndActivate();
    QVERIFY(!window.isVisible());
    QTRY_VERIFY(window.isVisible());
}

void tst_Window::showAndActivateRestoresAMinimisedWindow()
{
    Widgets::Window window(nullptr, false, false);
    window.showMinimized();
    QVERIFY(window.isMinimized());
    window.showAndActivate();
    QTRY_VERIFY(!window.isMinimized());
    QVERIFY(window.isVisible());
}

void tst_Window::popupFormHasItsNames()
{
    PopupWindow popup(false, false);
    QCOMPARE(popup.objectName(), QStringLiteral("popupWindow"));
    for (const char *name : {"verticalLayout", "popupControlLayout", "popupContentsLayout"})
        QVERIFY2(popup.findChild<QLayout *>(QLatin1String(name)), name);
}

void tst_Window::setContentReplacesEverything()
{
    auto *first = new QLabel(QStringLiteral("first"));
    auto *second = new QLabel(QStringLiteral("second"));
    PopupWindow popup(QStringLiteral("Title"), first, false, false);
    QCOMPARE(popup.windowTitle(), QStringLiteral("Title"));
    auto *contents = popup.findChild<QVBoxLayout *>(QStringLiteral("popupContentsLayout"));
    QVERIFY(contents);

    popup.setContent(second, 8);
    QCOMPARE(contents->count(), 2);
    QCOMPARE(contents->itemAt(0)->widget(), second);
    QCOMPARE(contents->itemAt(1)->spacerItem()->sizeHint(), QSize(1, 8));

    popup.setContent(first, 0);
    QCOMPARE(contents->count(), 1);
    QCOMPARE(contents->itemAt(0)->widget(), first);
    // The replaced widget is left to its owner.
    QCOMPARE(second->parent(), &popup);
}

QTEST_MAIN(tst_Window)
#include "tst_window.moc"
