// The tray icon in a real notification area (trayer on an Xvfb of the test's
// own): it docks at the top right, a right click opens its menu with the
// session's menus first, a single click opens nothing and a double click
// opens the application.
#include "tray.h"
#include "xvfb_server.h"

#include <QtCore/QDir>
#include <QtCore/QProcess>
#include <QtCore/QScopeGuard>
#include <QtCore/QStandardPaths>
#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtGui/QStyleHints>
#include <QtTest/QSignalSpy>
#include <QtTest/QtTest>
#include <QtWidgets/QAction>
#include <QtWidgets/QMenu>
#include <QtWidgets/QSystemTrayIcon>

#include <memory>

namespace {

QStringList rows(const QMenu *menu)
{
    QStringList texts;
    for (const QAction *action : menu->actions())
        texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
    return texts;
}

// Clicks with the X server's own pointer, as a user does.
bool xdotool(const QStringList &arguments)
{
    // Blocks until xdotool has ended, without running this program's event loop; the effects of a
    // click are seen only once the caller waits for them. A tool that cannot start or crashes
    // gives a negative code and so counts as failed too.
    return QProcess::execute(QStringLiteral("xdotool"), arguments) == 0;
}

} // namespace

class tst_TrayX11 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void iconDocksAtTheTopRight();
    void rightClickOpensTheMenu_data();
    void rightClickOpensTheMenu();
    void onlyADoubleClickOpensTheApplication();

private:
    // Looked up anew at each call and not checked for null, so it may be used only between the end
    // of initTestCase() and cleanupTestCase().
    QSystemTrayIcon *icon() const { return m_Tray->findChild<QSystemTrayIcon *>(); }
    QPoint iconCentre() const { return icon()->geometry().center(); }
    // Where trayer docks icons: the top right, 200 x 24.
    static QRect trayArea();

    QProcess m_Trayer;
    QAction m_SignOut{QStringLiteral("Sign Out")};
    QAction m_Quit{QStringLiteral("Exit")};
    QAction m_About{QStringLiteral("About Pellam")};
    QAction m_Open{QStringLiteral("Open Application")};
    std::unique_ptr<Tray> m_Tray;
};

void tst_TrayX11::initTestCase()
{
    // A skip in initTestCase() skips all the tests of the class, so none of them needs to look for
    // the tools again.
    if (QStandardPaths::findExecutable(QStringLiteral("trayer")).isEmpty()
        || QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
        QSKIP("trayer and xdotool (packages trayer, xdotool) are not installed");
    // Edge, alignment, width and height here describe the same strip as trayArea(); a change to
    // one needs a change to the other.
    m_Trayer.start(QStringLiteral("trayer"),
                   {QStringLiteral("--edge"), QStringLiteral("top"), QStringLiteral("--align"),
                    QStringLiteral("right"), QStringLiteral("--widthtype"), QStringLiteral("pixel"),
                    QStringLiteral("--width"), QStringLiteral("200"), QStringLiteral("--height"),
                    QStringLiteral("24")});
    QVERIFY(m_Trayer.waitForStarted());
    // A started process does not yet own the notification area, so the tray is built only after
    // the area has been announced.
    QTRY_VERIFY_WITH_TIMEOUT(QSystemTrayIcon::isSystemTrayAvailable(), 10000);
    m_Tray = std::make_unique<Tray>(&m_SignOut, &m_Quit, &m_About, &m_Open, nullptr);
    // Embedded by the notification area, the icon leaves the screen's corner.
    QTRY_VERIFY_WITH_TIMEOUT(trayArea().contains(iconCentre()), 10000);
}

QRect tst_TrayX11::trayArea()
{
    // geometry() covers the whole screen, including any strip a panel reserves. QRect::right() is
    // the last column: on a screen 1280 wide it is 1279, and 1279 - 199 = 1080 starts a strip of
    // exactly 200 columns, 1080 to 1279.
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    return QRect(screen.right() - 199, 0, 200, 24);
}

void tst_TrayX11::cleanupTestCase()
{
    // The icon goes while its notification area is still running, and the wait after the kill
    // keeps the QProcess from being destroyed with a live child.
    m_Tray.reset();
    m_Trayer.kill();
    m_Trayer.waitForFinished();
}

void tst_TrayX11::iconDocksAtTheTopRight()
{
    QVERIFY2(trayArea().contains(iconCentre()),
             qPrintable(QStringLiteral("icon at %1,%2")
                            .arg(icon()->geometry().x())
                            .arg(icon()->geometry().y())));
    QVERIFY(icon()->isVisible());
}

void tst_TrayX11::rightClickOpensTheMenu_data()
{
    QTest::addColumn<bool>("signedIn");
    QTest::addColumn<QStringList>("shown");
    const QStringList fixed{"Open Application", "-", "About Pellam", "-", "Sign Out", "Exit"};
    QTest::newRow("signed out") << false << fixed;
    // The session's menu and its separator stand in front of the same fixed rows, so the two rows
    // of data differ only in that prefix.
    QTest::newRow("signed in") << true << QStringList{"Availability", "-"} + fixed;
}

void tst_TrayX11::rightClickOpensTheMenu()
{
    QFETCH(bool, signedIn);
    QFETCH(QStringList, shown);
    QMenu availability(QStringLiteral("Availability"));
    if (signedIn)
        m_Tray->addMenu(&availability);
    // A failed check returns from the function at once, and the guard clears the menus on that
    // path too. Declared after availability, it runs before that menu is destroyed.
    const auto clear = qScopeGuard([this] { m_Tray->clearMenus(); });
    QMenu *menu = icon()->contextMenu();
    // The menu must start hidden, or the wait for it after the click would prove nothing.
    QVERIFY(menu && !menu->isVisible());
    // The centre goes to the X server as plain pixel numbers. In its numbering button 3, used
    // below, is the right one and button 1 the left one.
    const QPoint at = iconCentre();
    // Onto the icon from elsewhere, then the right click.
    QVERIFY(xdotool({QStringLiteral("mousemove"), QStringLiteral("640"), QStringLiteral("400"),
                     QStringLiteral("sleep"), QStringLiteral("0.2"), QStringLiteral("mousemove"),
                     QString::number(at.x()), QString::number(at.y()), QStringLiteral("sleep"),
                     QStringLiteral("0.2"), QStringLiteral("click"), QStringLiteral("3")}));
    // The waiting runs the event loop, which is what delivers the click to the icon.
    QTRY_VERIFY_WITH_TIMEOUT(menu->isVisible(), 10000);
    QCOMPARE(rows(menu), shown);
    // save() does not create folders, so the path is made first.
    QDir().mkpath(QStringLiteral(PELLAM_SCREENSHOT_DIR));
    QVERIFY(menu->grab().save(QStringLiteral(PELLAM_SCREENSHOT_DIR "/tray_menu_%1.png")
                                  .arg(signedIn ? "signed_in" : "signed_out")));
    // The popup has to be gone before the next row or test, which checks that the menu is hidden
    // and clicks on the icon again.
    QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("Escape")}));
    QTRY_VERIFY(!menu->isVisible());
}

void tst_TrayX11::onlyADoubleClickOpensTheApplication()
{
    QSignalSpy opened(&m_Open, &QAction::triggered);
    const QPoint at = iconCentre();
    QVERIFY(xdotool({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
                     QStringLiteral("click"), QStringLiteral("1")}));
    // Past the double-click interval, then the double click: the interval
    // is time itself, which nothing else marks.
    QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 200);
    // Zero means something only after the wait: with an interval of 400 ms it lasts 600 ms, by
    // when a late reaction to the single click would have shown.
    QCOMPARE(opened.size(), 0);
    QVERIFY(!icon()->contextMenu()->isVisible());
    // The pointer still rests on the icon. Two clicks 60 ms apart form the double click, and the
    // wait above keeps the earlier single click from pairing with the first of them.
    QVERIFY(xdotool({QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("2"),
                     QStringLiteral("--delay"), QStringLiteral("60"), QStringLiteral("1")}));
    QTRY_COMPARE_WITH_TIMEOUT(opened.size(), 1, 10000);
}

PELLAM_XVFB_TEST_MAIN(tst_TrayX11)
#include "tst_tray_x11.moc"
