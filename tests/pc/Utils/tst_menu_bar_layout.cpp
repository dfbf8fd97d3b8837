/*
 * Checks the tree of layout items that MenuBarLayout builds for a window, for a context within a
 * window, or for a single menu. Each test builds its own layout as a plain value, so no state
 * passes from one to the next. The helpers reduce a level of the tree to its ids, which are then
 * compared as ordered lists, so a moved, doubled or lost row fails as surely as a wrong one.
 * Captured log lines show that a valid window is built silently and that an invalid one is
 * reported.
 */
#include "Providers/menu_action_id.h"
#include "Utils/MenuBar/action_id.h"
#include "Utils/menu_bar_layout.h"

#include <quor/log_capture.h>

#include <QtTest/QtTest>

using Quor::Core::Logging::LogCapture;
using Utils::MenuBarLayout;
using Utils::Menu::LayoutItem;
using namespace Utils::MenuBar;
using Providers::MenuActionId;

namespace {

// Separators share this one id, so the expected lists can state how many there are and where they
// stand.
constexpr int kSeparator = LayoutItem::s_SeparatorId;

// Takes one level only, in order and with duplicates; a nested menu appears as its own id, without
// its rows.
QList<int> ids(const QList<LayoutItem> &items)
{
    QList<int> result;
    for (const LayoutItem &item : items)
        result.append(item.getId());
    return result;
}

// Looks at the given level only and matches type and id together. The pointer leads into the list
// passed in, so it is valid only as long as that list stays alive and unchanged; null means there
// is no such menu.
const LayoutItem *findMenu(const QList<LayoutItem> &items, int menu)
{
    for (const LayoutItem &item : items)
        if (item.getType() == ItemType::EMenu && item.getId() == menu)
            return &item;
    return nullptr;
}

} // namespace

class tst_MenuBarLayout : public QObject
{
    Q_OBJECT

private slots:
    void windowMenus_data();
    void windowMenus();
    void invalidWindowContextGivesAnEmptyLayout_data();
    void invalidWindowContextGivesAnEmptyLayout();
    void contextLayoutCarriesTheWindowContext();
    void singleMenuLayout();
    void countItemsDoesNotEnterAMatch_data();
    void countItemsDoesNotEnterAMatch();
    void copiesAreIndependent();
};

// The top menus of each window and the rows of its menu that depends on the window.
void tst_MenuBarLayout::windowMenus_data()
{
    QTest::addColumn<int>("windowContext");
    QTest::addColumn<QList<int>>("topMenus");
    QTest::addColumn<int>("menu");
    QTest::addColumn<QList<int>>("rows");

    // Both login windows have these top menus. They differ in the File menu: 8 rows here, but 5 in
    // the live-meeting one, which lacks the sign-in, cancel and server address rows.
    const QList<int> loginTop{MenuId::EFileOrAppName, MenuId::EEdit, MenuId::EWindow,
                              MenuId::EHelp};
    QTest::newRow("login file") << int(WindowContext::ELoginWindow) << loginTop
                                << int(MenuId::EFileOrAppName)
                                << QList<int>{MenuActionId::ActionAbout,
                                              kSeparator,
                                              MenuActionId::ActionPreferences,
                                              kSeparator,
                                              ActionId::ESignIn,
                                              ActionId::ECancelSignIn,
                                              ActionId::EEditServerAddress,
                                              ActionId::EQuit};
    QTest::newRow("login edit") << int(WindowContext::ELoginWindow) << loginTop
                                << int(MenuId::EEdit)
                                << QList<int>{ActionId::ECut, ActionId::ECopy, ActionId::EPaste,
                                              ActionId::ESelectAll};
    // With nothing but separators, this is the menu that the handler shows as invisible in the
    // login window.
    QTest::newRow("login window") << int(WindowContext::ELoginWindow) << loginTop
                                  << int(MenuId::EWindow) << QList<int>{kSeparator, kSeparator};
    QTest::newRow("login help") << int(WindowContext::ELoginWindow) << loginTop
                                << int(MenuId::EHelp) << QList<int>{MenuActionId::ActionHelp};
    QTest::newRow("live-meeting login file")
        << int(WindowContext::ELMLoginWindow) << loginTop << int(MenuId::EFileOrAppName)
        << QList<int>{MenuActionId::ActionAbout, kSeparator, MenuActionId::ActionPreferences,
                      kSeparator, ActionId::EQuit};
    QTest::newRow("main file") << int(WindowContext::EMainWindow)
                               << QList<int>{MenuId::EFileOrAppName, MenuId::EEdit,
                                             MenuId::EContacts,      MenuId::ECalls,
                                             MenuId::EConversations, MenuId::EWindow,
                                             MenuId::EHelp}
                               << int(MenuId::EFileOrAppName)
                               << QList<int>{MenuActionId::ActionAbout,
                                             kSeparator,
                                             MenuActionId::ActionUpdateEmergencyAddress,
                                             MenuActionId::ActionPreferences,
                                             kSeparator,
                                             ActionId::ESignOut,
                                             ActionId::EQuit};
    // Differs from the main window's File menu by the close row, which comes just before sign out.
    QTest::newRow("communications file")
        << int(WindowContext::ECommsWindow)
        << QList<int>{MenuId::EFileOrAppName, MenuId::EEdit,   MenuId::ECalls,
                      MenuId::ECommunication, MenuId::EWindow, MenuId::EHelp}
        << int(MenuId::EFileOrAppName)
        << QList<int>{MenuActionId::ActionAbout,
                      kSeparator,
                      MenuActionId::ActionUpdateEmergencyAddress,
                      MenuActionId::ActionPreferences,
                      kSeparator,
                      ActionId::EClose,
                      ActionId::ESignOut,
                      ActionId::EQuit};
    // The separator at the end stays in the layout: trimming is not the layout's work.
    QTest::newRow("communications window")
        << int(WindowContext::ECommsWindow)
        << QList<int>{MenuId::EFileOrAppName, MenuId::EEdit,   MenuId::ECalls,
                      MenuId::ECommunication, MenuId::EWindow, MenuId::EHelp}
        << int(MenuId::EWindow)
        << QList<int>{ActionId::EAlwaysOnTop, kSeparator, ActionId::EShowMainWindow, kSeparator};
    QTest::newRow("live-meeting communications help")
        << int(WindowContext::ELMCommsWindow)
        << QList<int>{MenuId::EFileOrAppName, MenuId::EEdit,   MenuId::EView,
                      MenuId::EMeeting,       MenuId::EWindow, MenuId::EHelp}
        << int(MenuId::EHelp) << QList<int>{MenuActionId::ActionHelp, ActionId::ECheckForUpdates};
}

void tst_MenuBarLayout::windowMenus()
{
    QFETCH(int, windowContext);
    QFETCH(QList<int>, topMenus);
    QFETCH(int, menu);
    QFETCH(QList<int>, rows);
    // Must exist before the layout is built, since the messages of interest come from the
    // constructor.
    LogCapture capture;
    const MenuBarLayout layout(static_cast<unsigned>(windowContext));
    QCOMPARE(ids(layout.getSubItems()), topMenus);
    const LayoutItem *item = findMenu(layout.getSubItems(), menu);
    // Ends the test here when the menu is missing, before the null pointer is used below.
    QVERIFY(item);
    QCOMPARE(ids(item->getSubItems()), rows);
    // The window context has to reach the nested rows too, not just the top menus.
    for (const LayoutItem &row : item->getSubItems())
        QCOMPARE(row.getWindowContext(), static_cast<unsigned>(windowContext));
    // The captured lines serve as the failure text, so an unexpected message can be read in the
    // test output.
    QVERIFY2(capture.messages().isEmpty(), qPrintable(capture.messages().join('\n')));
}

void tst_MenuBarLayout::invalidWindowContextGivesAnEmptyLayout_data()
{
    QTest::addColumn<int>("windowContext");
    QTest::addColumn<QString>("printed");
    // A layout is for exactly one window. 6 is binary 110, two bits at once, and has no name of
    // its own, so it is printed as a number.
    QTest::newRow("two windows") << 6 << "Utils::MenuBar::WindowContext::Value(6)";
    QTest::newRow("none") << 0 << "Utils::MenuBar::WindowContext::Value(ENoContext)";
    // Cast to unsigned, -1 has every bit set.
    QTest::newRow("all") << -1 << "Utils::MenuBar::WindowContext::Value(EAllContexts)";
}

void tst_MenuBarLayout::invalidWindowContextGivesAnEmptyLayout()
{
    QFETCH(int, windowContext);
    QFETCH(QString, printed);
    LogCapture capture;
    const MenuBarLayout layout(static_cast<unsigned>(windowContext));
    QVERIFY(layout.getSubItems().isEmpty());
    // The whole list is compared, so the count and order of the messages matter: for 6, the line
    // naming the context and then two failed assertions.
    QCOMPARE(capture.messages(),
             (QStringList{QStringLiteral("invalid context: ") + printed,
                          QStringLiteral("false failed"), QStringLiteral("false failed")}));
}

void tst_MenuBarLayout::contextLayoutCarriesTheWindowContext()
{
    // The type of the second argument picks the constructor. A Context gives the bare rows at the
    // top level, with no menu around them; a MenuId, as in singleMenuLayout(), gives one menu that
    // holds the rows.
    const MenuBarLayout layout(WindowContext::EMainWindow, Context::EIncomingCall);
    QCOMPARE(ids(layout.getSubItems()),
             (QList<int>{ActionId::EAcceptIncomingJaskCall, ActionId::EAnswerIncomingCallWithAudio,
                         ActionId::EAnswerIncomingCallWithVideo, ActionId::EDeclineIncomingCall}));
    for (const LayoutItem &item : layout.getSubItems()) {
        QCOMPARE(item.getWindowContext(), unsigned(WindowContext::EMainWindow));
        QCOMPARE(item.getType(), ItemType::EMenuBarAction);
    }
}

// Built with the communications window's context: no profile-edit rows and
// no delete-contacts row.
void tst_MenuBarLayout::singleMenuLayout()
{
    const MenuBarLayout layout(WindowContext::ECommsWindow, MenuId::ECommsParticipant);
    QCOMPARE(layout.getSubItems().size(), 1);
    // The reference leads into the layout's own list, which stays put because the layout is const
    // and lives to the end of the test.
    const LayoutItem &menu = layout.getSubItems().first();
    QCOMPARE(menu.getId(), int(MenuId::ECommsParticipant));
    QCOMPARE(menu.getSubItems().size(), 8);
    // Of the 8 entries, indexes 0 to 5 come first, the separator is at 6 and the nested profile
    // menu is last, at 7.
    QCOMPARE(menu.getSubItems().at(6).getType(), ItemType::ESeparator);
    const LayoutItem &profile = menu.getSubItems().at(7);
    QCOMPARE(profile.getId(), int(MenuId::EProfile));
    QCOMPARE(profile.getSubItems().size(), 14);
    // The exact size alone would not tell which rows were left out, so the two that this window
    // must not have are checked by name.
    QVERIFY(!ids(profile.getSubItems()).contains(ActionId::EDeleteContacts));
    QVERIFY(!ids(profile.getSubItems()).contains(ActionId::ESaveProfile));
}

void tst_MenuBarLayout::countItemsDoesNotEnterAMatch_data()
{
    QTest::addColumn<int>("windowContext");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("count");
    QTest::newRow("communications actions, communications window")
        << int(WindowContext::ECommsWindow) << int(ItemType::ELayout) << int(Context::ECommsActions)
        << 1;
    QTest::newRow("communications actions, main window")
        << int(WindowContext::EMainWindow) << int(ItemType::ELayout) << int(Context::ECommsActions)
        << 0;
    // Sharing is not among this window's top menus, so a count of 1 shows that the search goes
    // down into nested menus.
    QTest::newRow("sharing, live-meeting communications window")
        << int(WindowContext::ELMCommsWindow) << int(ItemType::EMenu) << int(MenuId::ESharing) << 1;
}

void tst_MenuBarLayout::countItemsDoesNotEnterAMatch()
{
    QFETCH(int, windowContext);
    QFETCH(int, type);
    QFETCH(int, id);
    QFETCH(int, count);
    const MenuBarLayout layout(static_cast<unsigned>(windowContext));
    // Type and id are both needed, because menus, actions and layouts are numbered by separate
    // enumerations.
    QCOMPARE(layout.countItems(static_cast<ItemType::Value>(type), id), count);
}

void tst_MenuBarLayout::copiesAreIndependent()
{
    const MenuBarLayout layout(WindowContext::ELoginWindow);
    MenuBarLayout copy = layout;
    // Changes the copy two levels down. If the nested lists were shared, the login File menu would
    // drop from 8 rows to 7 in the original as well.
    copy.getSubItems().first().getSubItems().removeLast();
    QCOMPARE(layout.getSubItems().first().getSubItems().size(), 8);
    QCOMPARE(copy.getSubItems().first().getSubItems().size(), 7);
}

// Layouts are plain data without windows, so a core application object is enough.
QTEST_GUILESS_MAIN(tst_MenuBarLayout)
#include "tst_menu_bar_layout.moc"
