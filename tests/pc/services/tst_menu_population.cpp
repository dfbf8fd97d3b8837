// The main window's menu-bar layout populated over a signed-in simulated
// session: the rows that the session's providers and helpers put in.
#include "services_fixture.h"

#include "Providers/factory.h"
#include "Providers/menu_action_provider.h"
#include "Utils/ContextMenus/menu_handler.h"
#include "Utils/Menu/menu_bar_handler.h"
#include "Utils/Menu/menu_bar_layout.h"
#include "Utils/Menu/menu_bar_layout_filter.h"
#include "Utils/Menu/menu_item.h"
#include "Utils/Menu/menu_model.h"

#include <kelvo/sessions/session_manager_base.h>
#include <quor/log_capture.h>

#include <QtCore/QRegularExpression>
#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QAction>

#include <algorithm>

using Quor::Core::Logging::LogCapture;
using Utils::Menu::MenuItem;
using namespace Utils::MenuBar;

namespace {

// The rows of a menu that show, as the user reads them.
QStringList shownRows(const MenuItem *menu)
{
    QStringList rows;
    for (const MenuItem *item : menu->getMenuModel()->getItems())
        if (item->isVisible() && !item->isSeparator())
            rows.append(item->getText().remove(QRegularExpression(QStringLiteral("&(?!&)"))));
    return rows;
}

// What the main window shows of a menu's rows: "-" for a separator, the text
// of any other row; a row shows when it is visible in the main window.
QStringList shownLayout(const MenuItem *menu)
{
    QStringList rows;
    for (const MenuItem *item : menu->getMenuModel()->getItems()) {
        if (item->isVisible() && (item->getVisibilityContext() & WindowContext::EMainWindow))
            rows.append(item->isSeparator() ? QStringLiteral("-") : item->getText());
    }
    return rows;
}

// Whether a menu's delayed pass over its separators is still to run.
bool separatorPassPending(const MenuItem *menu)
{
    const QList<QTimer *> timers = menu->getMenuModel()->findChildren<QTimer *>();
    return std::any_of(timers.cbegin(), timers.cend(),
                       [](const QTimer *timer) { return timer->isActive(); });
}

// Why the shown rows are laid out wrong, or an empty string when they are not.
QString layoutFault(const QStringList &rows)
{
    for (int i = 0; i < rows.size(); ++i) {
        const bool separator = rows.at(i) == QLatin1String("-");
        if (!separator && rows.at(i).isEmpty())
            return QStringLiteral("empty row at %1").arg(i);
        if (separator && (i == 0 || i == rows.size() - 1))
            return QStringLiteral("separator at the edge, row %1").arg(i);
        if (separator && rows.at(i - 1) == QLatin1String("-"))
            return QStringLiteral("two separators at row %1").arg(i);
    }
    return QString();
}

} // namespace

class tst_MenuPopulation : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void mainWindowMenusFollowTheSession_data();
    void mainWindowMenusFollowTheSession();
    void mainWindowMenusShowNoEmptyRowOrStraySeparator_data();
    void mainWindowMenusShowNoEmptyRowOrStraySeparator();

private:
    std::unique_ptr<Kelvo::Sim::Scenario> m_Scenario;
};

void tst_MenuPopulation::initTestCase()
{
    m_Scenario
        = std::make_unique<Kelvo::Sim::Scenario>(*ServicesFixture::application()->getClient());
}

// Server configuration: 11 presence, 372 chat and presence service, 114 audio
// calls, 120 calls from the desk phone, 399 video calls.
void tst_MenuPopulation::mainWindowMenusFollowTheSession_data()
{
    QTest::addColumn<QVariantMap>("configuration");
    QTest::addColumn<bool>("dialingService");
    QTest::newRow("three call kinds")
        << QVariantMap{{"11", true}, {"372", true}, {"114", true}, {"120", true}, {"399", true}}
        << true;
    QTest::newRow("audio calls only")
        << QVariantMap{{"11", true}, {"372", true}, {"114", true}} << false;
}

void tst_MenuPopulation::mainWindowMenusFollowTheSession()
{
    QFETCH(QVariantMap, configuration);
    QFETCH(bool, dialingService);
    QMap<int, QVariant> items;
    for (auto it = configuration.cbegin(); it != configuration.cend(); ++it)
        items.insert(it.key().toInt(), it.value());
    QVERIFY(ServicesFixture::signIn(*m_Scenario, items));
    ServicesFixture::Application *application = ServicesFixture::application();

    Utils::MenuBarLayout layout(WindowContext::EMainWindow);
    Utils::MenuBarLayoutFilter::filterLayout(application->getConfig(), layout);
    LogCapture capture;
    QObject owner;
    auto *menuHandler
        = new Utils::MenuHandler(ServicesFixture::session(), application->getProvidersFactory(),
                                 application->getMenuActionProvider(), application->getConfig(),
                                 nullptr, nullptr, nullptr, nullptr, &owner);
    auto *handler = new Utils::MenuBarHandler(layout, menuHandler, &owner);
    handler->createActions();

    auto *calls = qobject_cast<MenuItem *>(handler->getMenuItem(MenuId::ECalls));
    QVERIFY(calls);
    QCOMPARE(shownRows(calls).contains(QStringLiteral("Dialing Service")), dialingService);
    auto *contacts = qobject_cast<MenuItem *>(handler->getMenuItem(MenuId::EContacts));
    const QStringList contactRows = shownRows(contacts);
    for (const char *row : {"Sort by First Name", "Sort by Last Name", "Show Offline Contacts",
                            "Show Profile Photos"})
        QVERIFY2(contactRows.contains(QLatin1String(row)),
                 qPrintable(contactRows.join(QLatin1Char('|'))));
    auto *window = qobject_cast<MenuItem *>(handler->getMenuItem(MenuId::EWindow));
    QVERIFY(shownRows(window).contains(QStringLiteral("Availability")));

    // No retrieve action: the retrieve row hides and pull call stands at its place.
    auto *retrieve = qobject_cast<MenuItem *>(handler->getMenuItem(MenuId::ERetrieveParkedCall));
    QVERIFY(retrieve);
    QVERIFY(!retrieve->isVisible());
    const QString pullText = application->getMenuActionProvider()
                                 ->getAction(Providers::MenuActionId::ActionCallPull)
                                 ->text();
    const int retrieveIndex = calls->getMenuModel()->indexOf(retrieve);
    QVERIFY(retrieveIndex > 0);
    QCOMPARE(calls->getMenuModel()->getItemAt(retrieveIndex - 1)->getText(), pullText);

    // The context handlers that are not there yet are not connected, and every menu is built.
    QVERIFY(!capture.contains(QStringLiteral(
        "(handler) failed. \"Signal receiver must not be NULL because it causes a crash.\"")));
    QCOMPARE(handler->getMenuModel()->rowCount(), layout.getSubItems().size());
}

void tst_MenuPopulation::mainWindowMenusShowNoEmptyRowOrStraySeparator_data()
{
    QTest::addColumn<int>("menu");
    QTest::newRow("file") << int(MenuId::EFileOrAppName);
    QTest::newRow("edit") << int(MenuId::EEdit);
    QTest::newRow("contacts") << int(MenuId::EContacts);
    QTest::newRow("calls") << int(MenuId::ECalls);
    QTest::newRow("conversations") << int(MenuId::EConversations);
    QTest::newRow("window") << int(MenuId::EWindow);
    QTest::newRow("help") << int(MenuId::EHelp);
}

void tst_MenuPopulation::mainWindowMenusShowNoEmptyRowOrStraySeparator()
{
    QFETCH(int, menu);
    QVERIFY(ServicesFixture::signIn(
        *m_Scenario,
        {{11, true}, {372, true}, {114, true}, {120, true}, {399, true}, {146, true}, {87, true}}));
    ServicesFixture::Application *application = ServicesFixture::application();
    Utils::MenuBarLayout layout(WindowContext::EMainWindow);
    Utils::MenuBarLayoutFilter::filterLayout(application->getConfig(), layout);
    QObject owner;
    auto *menuHandler
        = new Utils::MenuHandler(ServicesFixture::session(), application->getProvidersFactory(),
                                 application->getMenuActionProvider(), application->getConfig(),
                                 nullptr, nullptr, nullptr, nullptr, &owner);
    auto *handler = new Utils::MenuBarHandler(layout, menuHandler, &owner);
    handler->createActions();
    auto *item = qobject_cast<MenuItem *>(handler->getMenuItem(MenuId::Value(menu)));
    QVERIFY(item);

    // The separator pass runs shortly after the last change of the rows.
    QTRY_VERIFY(!separatorPassPending(item));
    const QStringList rows = shownLayout(item);
    QVERIFY2(!rows.isEmpty(), "no row shows");
    QVERIFY2(layoutFault(rows).isEmpty(),
             qPrintable(layoutFault(rows) + QLatin1String(": ") + rows.join(QLatin1Char('|'))));
}

PELLAM_SERVICES_TEST_MAIN(tst_MenuPopulation)

#include "tst_menu_population.moc"
