/*
 * Checks the item trees that MenuBarLayout builds for a window, either whole or narrowed to a
 * context or a single menu. Each test builds its own layout and compares it by id lists, item
 * counts, log messages or a full text dump, so the tests share no state in memory. Data slots
 * supply the windows and expected values as plain ints, which the test slots cast back to the enum
 * types. The helpers at the top turn a tree into stable text and check a property through all its
 * levels; the dump test compares that text with files on disk.
 */
#include "Providers/menu_action_id.h"
#include "Utils/Actions/communications_window_menu_actions.h"
#include "Utils/Menu/menu_bar_layout.h"
#include "Utils/MenuBar/action_group_id.h"
#include "Utils/MenuBar/action_id.h"
#include "Utils/MenuBar/text_id.h"
#include "layout_items.h"

#include <kelvo/actions/action.h>
#include <quor/log_capture.h>

#include <QtTest/QTest>

using Quor::Core::Logging::LogCapture;
using Utils::MenuBarLayout;
using Utils::Menu::LayoutItem;
using namespace Utils::MenuBar;
using Providers::MenuActionId;

using namespace LayoutItems;

namespace {

// Rows are compared as plain id lists, so a separator needs an id of its own to appear in them.
// This constant holds its place in the expected lists.
constexpr int kSeparator = LayoutItem::s_SeparatorId;

// Looks the value up in the enum's Qt meta data, so the enum must be registered with the
// meta-object system. valueToKey gives null for a value without an enumerator, such as a
// combination of flags, and the number is then used so that the text still shows the value.
template<typename Enum>
QString keyOf(int value)
{
    const char *key = QMetaEnum::fromType<Enum>().valueToKey(value);
    return key ? QString::fromLatin1(key) : QString::number(value);
}

// An id has meaning only together with the item's type, because each type numbers its ids from its
// own enum. A new item type with ids needs a case here; without one its id is dumped as an empty
// string and the ids of two such items can't be told apart.
QString idText(const LayoutItem &item)
{
    switch (item.getType()) {
    case ItemType::EKelvoAction:
        return keyOf<Kelvo::Actions::Action::Id>(item.getId());
    case ItemType::EProviderAction:
        return keyOf<MenuActionId::Value>(item.getId());
    case ItemType::EMenuBarAction:
        return keyOf<ActionId::Value>(item.getId());
    case ItemType::ECommsWindowAction:
        return keyOf<Utils::Actions::CommunicationsWindowMenuActions::ActionType>(item.getId());
    case ItemType::EActionGroup:
        return keyOf<ActionGroupId::Value>(item.getId());
    case ItemType::EMenu:
        return keyOf<MenuId::Value>(item.getId());
    case ItemType::ELayout:
        return keyOf<Context::Value>(item.getId());
    case ItemType::EText:
        return keyOf<TextId::Value>(item.getId());
    default:
        return QString();
    }
}

// One line per item, sub items indented below their menu: type, id, then the
// shortcut, visibility and context where they differ from the defaults.
void dumpItems(const QList<LayoutItem> &items, int depth, QStringList &lines)
{
    // Writes a menu's line before those of its sub items, so the dump keeps the order of the tree.
    // Any change to the spacing or the field order here changes the dumps and means writing the
    // stored files again.
    for (const LayoutItem &item : items) {
        // Indents by two spaces a level: a separator with default settings at depth 1 becomes two
        // spaces followed by ESeparator.
        QStringList fields{QString(depth * 2, QLatin1Char(' '))
                           + keyOf<ItemType::Value>(item.getType())};
        // Separators get no id, as the type name alone already identifies the line.
        if (item.getType() != ItemType::ESeparator)
            fields << idText(item);
        if (item.getShortcut() != Utils::KeyboardShortcuts::sNone)
            fields << QLatin1Char('[')
                    + keyOf<Utils::KeyboardShortcuts::Shortcut>(item.getShortcut())
                    + QLatin1Char(']');
        // The visibility is an unsigned value while the enumerator is not, hence the cast for the
        // comparison. A value that matches no single enumerator is printed as a number by keyOf.
        if (item.getVisibilityContext() != unsigned(WindowContext::EAllContexts))
            fields << QStringLiteral("visible:")
                    + keyOf<WindowContext::Value>(int(item.getVisibilityContext()));
        if (item.getContext() != Context::EInvalid)
            fields << QStringLiteral("context:") + keyOf<Context::Value>(item.getContext());
        lines << fields.join(QLatin1Char(' '));
        dumpItems(item.getSubItems(), depth + 1, lines);
    }
}

// Holds for an empty list, which also ends the recursion at items without sub items. One differing
// item at any depth makes the whole result false.
bool allCarry(const QList<LayoutItem> &items, unsigned windowContext)
{
    for (const LayoutItem &item : items)
        if (item.getWindowContext() != windowContext
            || !allCarry(item.getSubItems(), windowContext))
            return false;
    return true;
}

} // namespace

// Qt Test runs the private slots in the order of their declaration. A slot with the suffix _data
// fills the table for the slot of the same name, which then runs once for each row, so both names
// must change together.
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
    void dumps_data();
    void dumps();
    void flatItems();
};

// The top menus of each window and the rows of its menu that depends on the window.
void tst_MenuBarLayout::windowMenus_data()
{
    // QFETCH must ask for the same type that the column declares, and the values of a row must
    // follow the column order. That is why the enumerators below are cast to int.
    QTest::addColumn<int>("windowContext");
    QTest::addColumn<QList<int>>("topMenus");
    QTest::addColumn<int>("menu");
    QTest::addColumn<QList<int>>("rows");

    // Both login windows share this menu bar, so one list serves the five login rows.
    const QList<int> loginTop{MenuId::EFileOrAppName, MenuId::EEdit, MenuId::EWindow,
                              MenuId::EHelp};
    // copiesAreIndependent counts these same eight rows, so a change to this menu has to be
    // carried over there.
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
    // Two separators with nothing between them are the whole expected content of this menu.
    QTest::newRow("login window") << int(WindowContext::ELoginWindow) << loginTop
                                  << int(MenuId::EWindow) << QList<int>{kSeparator, kSeparator};
    QTest::newRow("login help") << int(WindowContext::ELoginWindow) << loginTop
                                << int(MenuId::EHelp) << QList<int>{MenuActionId::ActionHelp};
    // Compared with the other login window, the sign-in, cancel and server address rows are
    // absent, which leaves five of the eight.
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
    // Differs from the main window's file menu by the close row ahead of sign-out.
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

// Ids from different enums are mixed in one list of ints, so this comparison can't tell apart two
// items of different types whose ids have the same value. The dumps also record the type.
void tst_MenuBarLayout::windowMenus()
{
    QFETCH(int, windowContext);
    QFETCH(QList<int>, topMenus);
    QFETCH(int, menu);
    QFETCH(QList<int>, rows);
    // Must exist before the layout is built, since the last check is about messages logged during
    // construction.
    LogCapture capture;
    const MenuBarLayout layout(static_cast<unsigned>(windowContext));
    // The list comparison covers order and length, so a moved, missing or extra menu fails as well
    // as a wrong one.
    QCOMPARE(ids(layout.getSubItems()), topMenus);
    const LayoutItem *item = findMenu(layout.getSubItems(), menu);
    // A failed QVERIFY returns from the test, so the null pointer is never dereferenced below.
    QVERIFY(item);
    QCOMPARE(ids(item->getSubItems()), rows);
    // Looks only at the direct rows of the one menu; dumps checks the window context through the
    // whole tree.
    for (const LayoutItem &row : item->getSubItems())
        QCOMPARE(row.getWindowContext(), static_cast<unsigned>(windowContext));
    QVERIFY2(capture.messages().isEmpty(), qPrintable(capture.messages().join('\n')));
}

// A layout needs exactly one window. The value 6 has two bits set and matches no enumerator, so it
// is logged as a number, while 0 and -1 do have names in the log but are refused all the same.
void tst_MenuBarLayout::invalidWindowContextGivesAnEmptyLayout_data()
{
    QTest::addColumn<int>("windowContext");
    QTest::addColumn<QString>("printed");
    QTest::newRow("two windows") << 6 << "Utils::MenuBar::WindowContext::Value(6)";
    QTest::newRow("none") << 0 << "Utils::MenuBar::WindowContext::Value(ENoContext)";
    // Cast to unsigned in the test, -1 becomes the value with all bits set.
    QTest::newRow("all") << -1 << "Utils::MenuBar::WindowContext::Value(EAllContexts)";
}

void tst_MenuBarLayout::invalidWindowContextGivesAnEmptyLayout()
{
    QFETCH(int, windowContext);
    QFETCH(QString, printed);
    LogCapture capture;
    const MenuBarLayout layout(static_cast<unsigned>(windowContext));
    QVERIFY(layout.getSubItems().isEmpty());
    // The full message list is compared, so a change in the text, number or order of the messages
    // fails the test even when the layout stays empty.
    QCOMPARE(capture.messages(),
             (QStringList{QStringLiteral("invalid context: ") + printed,
                          QStringLiteral("false failed"), QStringLiteral("false failed")}));
}

// A context layout puts its actions directly at the top level, with no menu around them, so the
// ids of the top items are the actions themselves.
void tst_MenuBarLayout::contextLayoutCarriesTheWindowContext()
{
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
    // The type of the second argument selects the constructor: a MenuId gives a layout with that
    // menu as its one top item, a Context gives a list of items.
    const MenuBarLayout layout(WindowContext::ECommsWindow, MenuId::ECommsParticipant);
    QCOMPARE(layout.getSubItems().size(), 1);
    const LayoutItem &menu = layout.getSubItems().first();
    QCOMPARE(menu.getId(), int(MenuId::ECommsParticipant));
    // The size is checked first because a failed QCOMPARE leaves the test, which keeps the fixed
    // indexes 6 and 7 below within the list.
    QCOMPARE(menu.getSubItems().size(), 8);
    QCOMPARE(menu.getSubItems().at(6).getType(), ItemType::ESeparator);
    const LayoutItem &profile = menu.getSubItems().at(7);
    QCOMPARE(profile.getId(), int(MenuId::EProfile));
    QCOMPARE(profile.getSubItems().size(), 14);
    // The size of 14 alone would not notice one row replaced by another, so the unwanted ids are
    // ruled out by name.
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
    // The same type and id as in the row before, but in a window whose layout doesn't hold them,
    // so the count is zero.
    QTest::newRow("communications actions, main window")
        << int(WindowContext::EMainWindow) << int(ItemType::ELayout) << int(Context::ECommsActions)
        << 0;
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
    // The type is passed with the id because the id alone is ambiguous between enums. The exact
    // total is compared, so a second match anywhere, inside the first or beside it, would turn an
    // expected 1 into 2 and fail.
    QCOMPARE(layout.countItems(static_cast<ItemType::Value>(type), id), count);
}

void tst_MenuBarLayout::copiesAreIndependent()
{
    const MenuBarLayout layout(WindowContext::ELoginWindow);
    MenuBarLayout copy = layout;
    // Removes a row two levels down, so a copy that shared its nested lists with the source would
    // be noticed. The file menu has 8 rows; afterwards the copy must have 7 and the source still
    // 8.
    copy.getSubItems().first().getSubItems().removeLast();
    QCOMPARE(layout.getSubItems().first().getSubItems().size(), 8);
    QCOMPARE(copy.getSubItems().first().getSubItems().size(), 7);
}

// Every window layout, context layout and the participant menu against its
// dump kept beside this test. PELLAM_WRITE_LAYOUT_DUMPS=1 writes the dumps
// instead, for review after a deliberate change.
void tst_MenuBarLayout::dumps_data()
{
    QTest::addColumn<int>("windowContext");
    QTest::addColumn<int>("context");
    QTest::addColumn<int>("menu");
    // Marks an unused column. The test treats values from 0 upwards as real, so an enumerator with
    // the value 0 can still be requested.
    const int none = -1;
    // The row name is also the name of the dump file, here main_window.txt, so renaming a row
    // means renaming its file.
    QTest::newRow("main_window") << int(WindowContext::EMainWindow) << none << none;
    QTest::newRow("comms_window") << int(WindowContext::ECommsWindow) << none << none;
    QTest::newRow("lm_comms_window") << int(WindowContext::ELMCommsWindow) << none << none;
    QTest::newRow("login_window") << int(WindowContext::ELoginWindow) << none << none;
    QTest::newRow("lm_login_window") << int(WindowContext::ELMLoginWindow) << none << none;
    // A context still needs a window to be built for, and all its items must then carry that
    // window.
    QTest::newRow("selected_contacts_actions")
        << int(WindowContext::EMainWindow) << int(Context::ESelectedContactsActions) << none;
    QTest::newRow("contacts_comms_actions")
        << int(WindowContext::EMainWindow) << int(Context::EContactsCommsActions) << none;
    QTest::newRow("contacts_edit_actions")
        << int(WindowContext::EMainWindow) << int(Context::EContactsEditActions) << none;
    QTest::newRow("incoming_call")
        << int(WindowContext::EMainWindow) << int(Context::EIncomingCall) << none;
    QTest::newRow("comms_actions")
        << int(WindowContext::ECommsWindow) << int(Context::ECommsActions) << none;
    QTest::newRow("voice_mail_comms_actions")
        << int(WindowContext::EMainWindow) << int(Context::EVoiceMailCommsActions) << none;
    QTest::newRow("comms_contact_actions")
        << int(WindowContext::ECommsWindow) << int(Context::ECommsContactActions) << none;
    QTest::newRow("comms_participant")
        << int(WindowContext::ECommsWindow) << none << int(MenuId::ECommsParticipant);
}

void tst_MenuBarLayout::dumps()
{
    QFETCH(int, windowContext);
    QFETCH(int, context);
    QFETCH(int, menu);
    LogCapture capture;
    const unsigned wc = static_cast<unsigned>(windowContext);
    // A menu takes precedence over a context, though no row sets both. With neither, EInvalid
    // stands for no context and the result is the layout of the whole window.
    const MenuBarLayout layout = menu >= 0
        ? MenuBarLayout(wc, static_cast<MenuId::Value>(menu))
        : MenuBarLayout(wc,
                        context >= 0 ? static_cast<Context::Value>(context) : Context::EInvalid);
    // This check and the next come before the write branch, so a layout that logs a message or
    // carries a wrong window context fails without replacing its stored dump.
    QVERIFY2(capture.messages().isEmpty(), qPrintable(capture.messages().join('\n')));
    QVERIFY(allCarry(layout.getSubItems(), wc));
    QStringList lines;
    dumpItems(layout.getSubItems(), 0, lines);
    // The last line ends with a newline too, so the stored file must have one at its end.
    const QString dump = lines.join(QLatin1Char('\n')) + QLatin1Char('\n');

    // PELLAM_LAYOUT_DUMPS_DIR has to be defined by the build as a quoted string, because it is
    // joined to the file name pattern at compile time.
    QFile file(QStringLiteral(PELLAM_LAYOUT_DUMPS_DIR "/%1.txt").arg(QTest::currentDataTag()));
    // Only the presence of the variable counts, so any value, even 0, switches to writing. The row
    // then passes without comparing anything.
    if (qEnvironmentVariableIsSet("PELLAM_WRITE_LAYOUT_DUMPS")) {
        // Opened without text mode, here and for reading, so line ends stay as they are on each
        // platform. A stored file with carriage returns would not match. The directory must exist
        // already, as opening a file doesn't create it.
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(dump.toUtf8());
        return;
    }
    // A new row has no dump yet and fails here with the path of the file it expects.
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
    QCOMPARE(dump, QString::fromUtf8(file.readAll()));
}

// Runtime-filled menus stand as items; texts, groups, placeholders and
// separators are left out; menus with sub items give their sub items.
void tst_MenuBarLayout::flatItems()
{
    const MenuBarLayout layout(WindowContext::EMainWindow);
    const QList<LayoutItem> flat = layout.getFlatItems(true);
    int menus = 0;
    for (const LayoutItem &item : flat) {
        // Lists the types that are allowed, so a new item type that reaches the flat list fails
        // until it is added here.
        QVERIFY(
            item.getType() == ItemType::EKelvoAction || item.getType() == ItemType::EProviderAction
            || item.getType() == ItemType::EMenuBarAction
            || item.getType() == ItemType::ECommsWindowAction || item.getType() == ItemType::EMenu);
        if (item.getType() == ItemType::EMenu) {
            QVERIFY(item.getSubItems().isEmpty());
            ++menus;
        }
    }
    // The three lookups and the count of 3 work together: these menus are present and there are no
    // others.
    QVERIFY(findMenu(flat, MenuId::EDefaultCallType));
    QVERIFY(findMenu(flat, MenuId::ERetrieveParkedCall));
    QVERIFY(findMenu(flat, MenuId::EAvailability));
    QCOMPARE(menus, 3);
    // The first row of the file menu and the last of the help menu stand at the two ends, which
    // shows that flattening keeps the order of the menu bar.
    QCOMPARE(flat.first().getId(), int(MenuActionId::ActionAbout));
    QCOMPARE(flat.last().getId(), int(ActionId::ECheckForUpdates));

    // Created only now, so that messages from building the layout or from the first flattening are
    // not among those compared.
    LogCapture capture;
    // Passing false is refused: the result is an empty list and a single logged message.
    QVERIFY(layout.getFlatItems(false).isEmpty());
    QCOMPARE(capture.messages(),
             QStringList{QStringLiteral(
                 "flatten failed. Returning from failed assertion with return value")});
}

// Runs with a core application only, so the tests need no display. The moc include after it is
// required because the class with Q_OBJECT is defined in a source file and not in a header.
QTEST_GUILESS_MAIN(tst_MenuBarLayout)
#include "tst_menu_bar_layout.moc"
