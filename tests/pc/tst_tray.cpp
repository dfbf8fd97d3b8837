// The tray: its context menu's rows and separators before and after the
// session's menus come and go, and which activations open the application.
#include "tray.h"

#include <QtTest/QSignalSpy>
#include <QtTest/QtTest>
#include <QtWidgets/QAction>
#include <QtWidgets/QMenu>

#include <memory>

namespace {

// Turns the menu into a flat list with "-" for each separator, so that one comparison covers the
// texts, their order and the places of the separators.
QStringList rows(const QMenu *menu)
{
    QStringList texts;
    for (const QAction *action : menu->actions())
        texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
    return texts;
}

} // namespace

class tst_Tray : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void menuHoldsTheApplicationActions();
    void sessionMenusComeFirstAndGo();
    void deletedActionsAndMenusAreLeftOut();
    void onlyADoubleClickOpensTheApplication_data();
    void onlyADoubleClickOpensTheApplication();

private:
    QMenu *contextMenu() const;

    // The actions are declared before m_Tray and are therefore destroyed after it; the tray is
    // given their bare addresses.
    QAction m_SignOut{QStringLiteral("Sign Out")};
    QAction m_Quit{QStringLiteral("Exit")};
    QAction m_About{QStringLiteral("About Pellam")};
    QAction m_Open{QStringLiteral("Open Application")};
    std::unique_ptr<Tray> m_Tray;
};

void tst_Tray::init()
{
    m_Tray.reset(new Tray(&m_SignOut, &m_Quit, &m_About, &m_Open, nullptr));
}

void tst_Tray::cleanup()
{
    // Destroys the tray before the next init() builds one. Left to reset() there, the new tray
    // would be made while the old one still existed.
    m_Tray.reset();
}

QMenu *tst_Tray::contextMenu() const
{
    // The icon is found as a child object of the tray, and a missing one gives a null menu, which
    // the first test checks before it reads the rows.
    auto *icon = m_Tray->findChild<QSystemTrayIcon *>();
    return icon ? icon->contextMenu() : nullptr;
}

void tst_Tray::menuHoldsTheApplicationActions()
{
    QMenu *menu = contextMenu();
    QVERIFY(menu);
    QCOMPARE(menu->title(), QStringLiteral("Testing"));
    // Kept in eight bits: 0.9 comes back as 229 / 255.
    QVERIFY(qAbs(menu->windowOpacity() - 0.9) < 0.01);
    QCOMPARE(rows(menu),
             QStringList({"Open Application", "-", "About Pellam", "-", "Sign Out", "Exit"}));
    QVERIFY(m_Tray->findChild<QSystemTrayIcon *>()->isVisible());
}

void tst_Tray::sessionMenusComeFirstAndGo()
{
    QMenu availability(QStringLiteral("Availability"));
    QMenu dialing(QStringLiteral("Dialing Service"));
    m_Tray->addMenu(&availability);
    m_Tray->addMenu(&dialing);
    // Each session menu comes with a separator after it, in the order of the addMenu() calls,
    // ahead of the fixed rows.
    QCOMPARE(rows(contextMenu()),
             QStringList({"Availability", "-", "Dialing Service", "-", "Open Application", "-",
                          "About Pellam", "-", "Sign Out", "Exit"}));
    // Also needed before the function ends, since both menus live on its stack and would go while
    // still listed in the tray.
    m_Tray->clearMenus();
    QCOMPARE(rows(contextMenu()),
             QStringList({"Open Application", "-", "About Pellam", "-", "Sign Out", "Exit"}));
}

void tst_Tray::deletedActionsAndMenusAreLeftOut()
{
    auto *availability = new QMenu(QStringLiteral("Availability"));
    m_Tray->addMenu(availability);
    // Deleted while still in the tray's menu; the last comparison below shows that neither its row
    // nor its separator stays behind.
    delete availability;
    auto about = std::make_unique<QAction>(QStringLiteral("About"));
    Tray tray(&m_SignOut, &m_Quit, about.get(), &m_Open, nullptr);
    about.reset();
    // The tray now rebuilds its rows with an About action that no longer exists. Its separator
    // goes with it, leaving one "-" between "Open Application" and "Sign Out" instead of two in a
    // row.
    tray.clearMenus();
    QCOMPARE(rows(tray.findChild<QSystemTrayIcon *>()->contextMenu()),
             QStringList({"Open Application", "-", "Sign Out", "Exit"}));
    // Null adds neither a row nor a separator.
    m_Tray->addMenu(nullptr);
    QCOMPARE(rows(contextMenu()),
             QStringList({"Open Application", "-", "About Pellam", "-", "Sign Out", "Exit"}));
}

void tst_Tray::onlyADoubleClickOpensTheApplication_data()
{
    QTest::addColumn<int>("reason");
    QTest::addColumn<int>("opened");
    QTest::newRow("double click") << int(QSystemTrayIcon::DoubleClick) << 1;
    QTest::newRow("single click") << int(QSystemTrayIcon::Trigger) << 0;
    QTest::newRow("context click") << int(QSystemTrayIcon::Context) << 0;
    QTest::newRow("middle click") << int(QSystemTrayIcon::MiddleClick) << 0;
}

void tst_Tray::onlyADoubleClickOpensTheApplication()
{
    QFETCH(int, reason);
    QFETCH(int, opened);
    QSignalSpy triggered(&m_Open, &QAction::triggered);
    // Emits the icon's own signal directly, so the row tests the tray's choice by reason and needs
    // neither a pointer nor a notification area.
    emit m_Tray->findChild<QSystemTrayIcon *>()->activated(
        QSystemTrayIcon::ActivationReason(reason));
    QCOMPARE(triggered.count(), opened);
}

QTEST_MAIN(tst_Tray)
#include "tst_tray.moc"
