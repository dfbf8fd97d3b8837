/*
 * Checks how menu bar identifiers turn into text, which numbers count as valid, and that a copied
 * layout item is independent of its source. A Kind chosen at run time selects the enum, so one
 * table and one loop can cover enums that differ only by C++ type. toString() and valid() cast the
 * number to that enum and call the matching overload. The identifier kinds, window contexts aside,
 * divide the numbers 42 to 210 among themselves.
 */
#include "Utils/Menu/layout_item.h"
#include "Utils/MenuBar/enum_to_string.h"

#include <QtTest/QTest>

using Utils::Menu::LayoutItem;
namespace MenuBar = Utils::MenuBar;

namespace {

// A new kind needs a case in both switches below, and a place in the list of kinds if it shares
// the common number range.
enum class Kind { Context, ItemType, MenuId, ActionId, ActionGroupId, TextId, WindowContext };

// The cast accepts numbers without a name too. They are expected to come back as digits, for
// example "Utils::MenuBar::ActionId::Value(300)".
QString toString(Kind kind, int value)
{
    switch (kind) {
    case Kind::Context:
        return MenuBar::enumToString(MenuBar::Context::Value(value));
    case Kind::ItemType:
        return MenuBar::enumToString(MenuBar::ItemType::Value(value));
    case Kind::MenuId:
        return MenuBar::enumToString(MenuBar::MenuId::Value(value));
    case Kind::ActionId:
        return MenuBar::enumToString(MenuBar::ActionId::Value(value));
    case Kind::ActionGroupId:
        return MenuBar::enumToString(MenuBar::ActionGroupId::Value(value));
    case Kind::TextId:
        return MenuBar::enumToString(MenuBar::TextId::Value(value));
    case Kind::WindowContext:
        return MenuBar::enumToString(MenuBar::WindowContext::Value(value));
    }
    // Reached when kind holds none of the listed values; it gives the function a result on that
    // path.
    return QString();
}

bool valid(Kind kind, int value)
{
    switch (kind) {
    case Kind::Context:
        return MenuBar::isValid(MenuBar::Context::Value(value));
    case Kind::ItemType:
        return MenuBar::isValid(MenuBar::ItemType::Value(value));
    case Kind::MenuId:
        return MenuBar::isValid(MenuBar::MenuId::Value(value));
    case Kind::ActionId:
        return MenuBar::isValid(MenuBar::ActionId::Value(value));
    case Kind::ActionGroupId:
        return MenuBar::isValid(MenuBar::ActionGroupId::Value(value));
    case Kind::TextId:
        return MenuBar::isValid(MenuBar::TextId::Value(value));
    case Kind::WindowContext:
        // Window contexts are answered with false without a call, which is why even the named
        // EAllContexts is expected as not valid in the table.
        break;
    }
    return false;
}

} // namespace

// Needed to use Kind in addColumn and QFETCH. The macro has to stand outside any namespace and
// after the enum.
Q_DECLARE_METATYPE(Kind)

class tst_MenuBarVocabulary : public QObject
{
    Q_OBJECT

private slots:
    void enumToStringAndIsValid_data();
    void enumToStringAndIsValid();
    void kindsShareOneValueSpaceWithoutGaps();
    void copiedLayoutItemKeepsTheOriginal();
};

void tst_MenuBarVocabulary::enumToStringAndIsValid_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("isValid");
    const auto row = [](const char *name, Kind kind, int value, const char *text, bool isValid) {
        QTest::newRow(name) << kind << value << QString::fromLatin1(text) << isValid;
    };
    row("quit", Kind::ActionId, 96, "Utils::MenuBar::ActionId::Value(EQuit)", true);
    row("action 300", Kind::ActionId, 300, "Utils::MenuBar::ActionId::Value(300)", false);
    row("negative action", Kind::ActionId, -5, "Utils::MenuBar::ActionId::Value(-5)", false);
    // EInvalid is a named value of its enum and so counts as valid. isValid tells whether a number
    // belongs to the kind, not whether it is a usable action.
    row("invalid action", Kind::ActionId, 193, "Utils::MenuBar::ActionId::Value(EInvalid)", true);
    row("check for updates", Kind::ActionId, 192,
        "Utils::MenuBar::ActionId::Value(ECheckForUpdates)", true);
    row("main window menu bar", Kind::Context, 42, "Utils::MenuBar::Context::Value(EMainWindow)",
        true);
    row("invalid context", Kind::Context, 54, "Utils::MenuBar::Context::Value(EInvalid)", true);
    // 55 directly follows the context EInvalid, 54, and belongs to another kind.
    row("item type as context", Kind::Context, 55, "Utils::MenuBar::Context::Value(55)", false);
    row("separator", Kind::ItemType, 63, "Utils::MenuBar::ItemType::Value(ESeparator)", true);
    row("invalid type", Kind::ItemType, 64, "Utils::MenuBar::ItemType::Value(EInvalid)", true);
    row("availability", Kind::MenuId, 94, "Utils::MenuBar::MenuId::Value(EAvailability)", true);
    row("invalid menu", Kind::MenuId, 95, "Utils::MenuBar::MenuId::Value(EInvalid)", true);
    row("comms participants", Kind::ActionGroupId, 204,
        "Utils::MenuBar::ActionGroupId::Value(ECommsParticipants)", true);
    row("invalid group", Kind::ActionGroupId, 205, "Utils::MenuBar::ActionGroupId::Value(EInvalid)",
        true);
    row("call as", Kind::TextId, 209, "Utils::MenuBar::TextId::Value(ECallAs)", true);
    row("invalid text", Kind::TextId, 210, "Utils::MenuBar::TextId::Value(EInvalid)", true);
    row("text 211", Kind::TextId, 211, "Utils::MenuBar::TextId::Value(211)", false);
    // 6 has no name and is printed as a number, whereas -1 in the next row is named.
    row("window flags 6", Kind::WindowContext, 6, "Utils::MenuBar::WindowContext::Value(6)", false);
    row("all contexts", Kind::WindowContext, -1,
        "Utils::MenuBar::WindowContext::Value(EAllContexts)", false);
}

void tst_MenuBarVocabulary::enumToStringAndIsValid()
{
    QFETCH(Kind, kind);
    QFETCH(int, value);
    QFETCH(QString, text);
    QFETCH(bool, isValid);
    QCOMPARE(toString(kind, value), text);
    QCOMPARE(valid(kind, value), isValid);
}

// Every value from 42 to 210 names exactly one identifier of one kind.
void tst_MenuBarVocabulary::kindsShareOneValueSpaceWithoutGaps()
{
    // WindowContext is left out, as valid() gives false for it whatever the value.
    const QList<Kind> kinds{Kind::Context,  Kind::ItemType,      Kind::MenuId,
                            Kind::ActionId, Kind::ActionGroupId, Kind::TextId};
    // Runs one number past each end: 41 and 211 must belong to no kind, and the 169 numbers
    // between them to one each.
    for (int value = 41; value <= 211; ++value) {
        // A count of 0 inside the range means a gap, 2 or more an overlap between kinds.
        const int kindsNaming = std::count_if(kinds.cbegin(), kinds.cend(),
                                              [value](Kind kind) { return valid(kind, value); });
        QCOMPARE(kindsNaming, value == 41 || value == 211 ? 0 : 1);
    }
}

void tst_MenuBarVocabulary::copiedLayoutItemKeepsTheOriginal()
{
    const unsigned context = MenuBar::WindowContext::EMainWindow;
    // Builds a tree of three levels. The ids 101 and 102 tell the nested action from the outer
    // one.
    LayoutItem original(context, MenuBar::ItemType::EMenu, MenuBar::MenuId::EEdit);
    LayoutItem child(context, MenuBar::ItemType::EMenu, MenuBar::MenuId::EView);
    child.getSubItems().append(LayoutItem(context, MenuBar::ItemType::EMenuBarAction, 101));
    original.getSubItems().append(child);
    original.getSubItems().append(LayoutItem(context, MenuBar::ItemType::EMenuBarAction, 102));

    LayoutItem copy = original;
    // Changes the copy at two depths, in its own list and in the list of its first child, so a
    // copy that shared the nested items would show up in the original.
    copy.getSubItems().removeLast();
    copy.getSubItems().first().getSubItems().clear();

    const LayoutItem &kept = original;
    QCOMPARE(kept.getSubItems().size(), 2);
    QCOMPARE(kept.getSubItems().first().getSubItems().size(), 1);
    QCOMPARE(kept.getSubItems().first().getSubItems().first().getId(), 101);
    QCOMPARE(copy.getSubItems().size(), 1);
    QVERIFY(copy.getSubItems().first().getSubItems().isEmpty());
    // The constructor was called with three arguments, so the shortcut, visibility and context
    // compared below are its defaults.
    QCOMPARE(copy.getType(), MenuBar::ItemType::EMenu);
    QCOMPARE(copy.getShortcut(), Utils::KeyboardShortcuts::sNone);
    QCOMPARE(copy.getVisibilityContext(), unsigned(MenuBar::WindowContext::EAllContexts));
    QCOMPARE(copy.getContext(), MenuBar::Context::EInvalid);
}

QTEST_MAIN(tst_MenuBarVocabulary)
#include "tst_menu_bar_vocabulary.moc"
