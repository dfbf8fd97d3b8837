/*
 * Checks which menu bar entries the layout filter takes out for a given configuration. A table of
 * cases feeds rules(): the config text of a row becomes a map of item ids, a layout holding a
 * single item is filtered with it, and the test looks at whether the item is still there and what
 * was logged. The other tests run the filter on default layouts with nested menus, on an item of
 * invalid type and on a null configuration. The filter changes the layout in place, so each test
 * builds its own and reads the sub items back after the call.
 */
#include "Providers/menu_action_id.h"
#include "Utils/Menu/menu_bar_layout.h"
#include "Utils/Menu/menu_bar_layout_filter.h"
#include "Utils/MenuBar/action_group_id.h"
#include "Utils/MenuBar/action_id.h"
#include "Utils/MenuBar/text_id.h"
#include "layout_items.h"

#include <kelvo/configuration/config.h>
#include <quor/log_capture.h>

#include <QtTest/QTest>

using Kelvo::Configuration::Config;
using Providers::MenuActionId;
using Quor::Core::Logging::LogCapture;
using Utils::MenuBarLayout;
using Utils::MenuBarLayoutFilter;
using Utils::Menu::LayoutItem;
using namespace Utils::MenuBar;

using namespace LayoutItems;

namespace {

// "114,120" switches flag items on; "29=automatic" gives an item a text.
QMap<int, QVariant> configItems(const QString &spec)
{
    // An empty spec gives an empty map, because Qt::SkipEmptyParts drops the one empty part.
    // "372,347,348=mss" gives 347 and 372 the value true and 348 the text "mss". An id named twice
    // keeps its last value, as QMap::insert replaces.
    QMap<int, QVariant> items;
    for (const QString &part : spec.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        // The first equals sign splits the part, so the text after it may hold more of them;
        // "145=*86" becomes key 145 with "*86".
        const int equals = part.indexOf(QLatin1Char('='));
        // Ids have to be plain decimal numbers: toInt gives 0 on failure, so a mistyped id would
        // end up under key 0 without an error.
        if (equals < 0)
            items.insert(part.toInt(), true);
        else
            items.insert(part.left(equals).toInt(), part.mid(equals + 1));
    }
    return items;
}

// A layout of the window context that holds the one item only.
MenuBarLayout layoutOf(unsigned windowContext, const LayoutItem &item)
{
    // Assigning the list replaces whatever sub items the constructor made, so filtering starts
    // from exactly one item.
    MenuBarLayout layout(windowContext, Context::EIncomingCall);
    layout.getSubItems() = {item};
    return layout;
}

// Searches depth first, testing an item before its sub items. The type is compared along with the
// id because provider actions take their ids from a different enum, so a number alone does not
// identify an entry.
bool containsId(const QList<LayoutItem> &items, int type, int id)
{
    for (const LayoutItem &item : items)
        if ((item.getType() == type && item.getId() == id)
            || containsId(item.getSubItems(), type, id))
            return true;
    return false;
}

// Streams the values in the order of the columns in rules_data(), which is not the parameter
// order: the window context goes third but is the last parameter so that it can have a default.
// The int parameters turn enum values into the type that the columns declare.
void row(const char *name, int type, int id, const char *config, bool kept,
         int windowContext = WindowContext::ECommsWindow)
{
    QTest::newRow(name) << type << id << windowContext << QString::fromLatin1(config) << kept;
}

void action(const char *name, int id, const char *config, bool kept,
            int windowContext = WindowContext::ECommsWindow)
{
    row(name, ItemType::EMenuBarAction, id, config, kept, windowContext);
}

// No sub items are added to the menu under test, so these rows check the rule of the menu itself
// and not those of its entries.
void menu(const char *name, int id, const char *config, bool kept,
          int windowContext = WindowContext::ECommsWindow)
{
    row(name, ItemType::EMenu, id, config, kept, windowContext);
}

} // namespace

class tst_MenuBarLayoutFilter : public QObject
{
    Q_OBJECT

private slots:
    // Paired by name: Qt Test runs the _data slot first and then calls rules() once for each row
    // it made.
    void rules_data();
    void rules();
    void everythingOffKeepsTheMenusWithoutRules();
    void removalGoesOnWithTheNextItemAndLeavesTheMenu();
    void invalidTypeIsLoggedAndKept();
    void missingConfigurationLeavesTheLayout();
};

// Each rule: a configuration that keeps the entry and one that removes it,
// with both sides of every "or" and "and".
void tst_MenuBarLayoutFilter::rules_data()
{
    // Names and types here must agree with the QFETCH lines in rules(), and the order with the
    // stream in row().
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("windowContext");
    QTest::addColumn<QString>("config");
    QTest::addColumn<bool>("kept");

    const int p = ItemType::EProviderAction;
    // 414 takes away what 232 grants: "232" keeps the entry, "232,414" removes it.
    row("incoming calls settings: 232", p, MenuActionId::ActionSettingsIncomingCalls, "232", true);
    row("incoming calls settings: 232 and 414", p, MenuActionId::ActionSettingsIncomingCalls,
        "232,414", false);
    row("outgoing calls settings: none", p, MenuActionId::ActionSettingsOutgoingCalls, "", false);
    row("e-mail guest invitation: 91", p, MenuActionId::ActionEmailGuestInvitation, "91", true);
    row("e-mail guest invitation: none", p, MenuActionId::ActionEmailGuestInvitation, "", false);
    // Stands for the provider actions without a rule, which stay even with an empty configuration.
    row("other provider action: none", p, MenuActionId::ActionAbout, "", true);

    const int g = ItemType::EActionGroup;
    row("transfer to executive group: 470", g, ActionGroupId::ETransferToExecutive, "470", true);
    row("transfer to executive group: none", g, ActionGroupId::ETransferToExecutive, "", false);
    row("call settings group: 413", g, ActionGroupId::ECallSettings, "413", true);
    row("call settings group: none", g, ActionGroupId::ECallSettings, "", false);
    row("other group: none", g, ActionGroupId::EGroups, "", true);

    // Items of these types stay with nothing switched on. The removals expected in this table
    // concern provider actions, action groups, menu bar actions and menus.
    row("core action: none", ItemType::EKelvoAction, 4, "", true);
    row("window action: none", ItemType::ECommsWindowAction, 3, "", true);
    row("layout: none", ItemType::ELayout, Context::ECommsActions, "", true);
    row("text: none", ItemType::EText, TextId::EParticipants, "", true);
    row("separator: none", ItemType::ESeparator, LayoutItem::s_SeparatorId, "", true);

    action("mute: 114", ActionId::EMuteMicrophone, "114", true);
    // The configuration is not empty here: 399 keeps the dialpad further down, but does not keep
    // this entry.
    action("volume down: none", ActionId::EVolumeDown, "399", false);
    action("change photo: 11", ActionId::EChangeProfilePhoto, "11", true);
    action("clear photo: none", ActionId::EClearProfilePhoto, "", false);
    // 87 decides, and adding 492 to it changes nothing. The rows with 492 but not 87 also make
    // rules() expect a log message.
    action("my room: 87", ActionId::EOpenMyRoom, "87", true);
    // The external platform's room alone is served by no back-end: its rows are left out.
    action("my room: 492 alone", ActionId::EOpenMyRoom, "492", false);
    action("my room: 87 and 492", ActionId::EOpenMyRoom, "87,492", true);
    action("my room: none", ActionId::EOpenMyRoom, "", false);
    action("enterprise directory: 175", ActionId::EOpenEnterpriseDirectory, "175", true);
    action("enterprise directory: none", ActionId::EOpenEnterpriseDirectory, "", false);
    // 142 or 146 counts here together with 114; 146 without 114 is not enough.
    action("mark all: 142 and 114", ActionId::EMarkAllHistoryAsViewed, "142,114", true);
    action("mark all: 146 and 114", ActionId::EMarkAllHistoryAsViewed, "146,114", true);
    action("mark all: 146 alone", ActionId::EMarkAllHistoryAsViewed, "146", false);
    action("dialpad: 399", ActionId::EShowDialpad, "399", true);
    action("in-call dialpad: 114", ActionId::EShowInCallDialpad, "114", true);
    action("in-call dialpad: none", ActionId::EShowInCallDialpad, "120", false);
    // The ids 425 to 428 belong to web links 1 to 4 in that order. The rows with a neighbour's or
    // another entry's id catch a mapping that is shifted or shared.
    action("web links 1: 425", ActionId::EShowWebLinks1, "425", true);
    action("web links 1: 426", ActionId::EShowWebLinks1, "426", false);
    action("web links 2: 426", ActionId::EShowWebLinks2, "426", true);
    action("web links 3: 427", ActionId::EShowWebLinks3, "427", true);
    action("web links 4: 428", ActionId::EShowWebLinks4, "428", true);
    action("web links 4: 425", ActionId::EShowWebLinks4, "425", false);
    action("web portal: 446", ActionId::EShowPlexa, "446", true);
    action("web portal: none", ActionId::EShowPlexa, "", false);
    action("team telephony: 177", ActionId::ETeamTelephony, "177", true);
    action("team telephony: none", ActionId::ETeamTelephony, "", false);
    action("show voicemails: 142", ActionId::EShowVoiceMails, "142", true);
    // A text under 145 does not keep this action, although the voicemail menu below stays with
    // one.
    action("show voicemails: none", ActionId::EShowVoiceMails, "145=voicemail", false);
    // Both ids are needed; 146 alone, which keeps several other chat entries, does not do.
    action("new chat: 146 and 481", ActionId::ENewChat, "146,481", true);
    action("new chat: 146 alone", ActionId::ENewChat, "146", false);
    action("show comms window: 146", ActionId::EShowCommsWindow, "146", true);
    action("open comms tab: 399", ActionId::EOpenCommsTab, "399", true);
    action("hide comms window: 114", ActionId::EHideCommsWindow, "114", true);
    action("hide comms window: none", ActionId::EHideCommsWindow, "", false);
    action("all chat history: 146", ActionId::EShowAllChatHistory, "146", true);
    action("private chat: none", ActionId::EPrivateChat, "114", false);
    action("lock conference: 97", ActionId::ELockAudioConference, "97", true);
    action("unmute participant: none", ActionId::EUnmuteParticipant, "146", false);
    // The window passed here replaces the default one. In it the entry stays with an empty
    // configuration, so this result comes from the window and not from a flag.
    action("view participants: live meeting, none", ActionId::EViewParticipants, "", true,
           WindowContext::ELMCommsWindow);
    action("view participants: 146", ActionId::EViewParticipants, "146", true);
    action("hide participants: none", ActionId::EHideParticipants, "", false);
    action("dismiss all: 146", ActionId::EDismissAllParticipants, "146", true);
    // 399 counts when 97 is on as well, while 146 is enough alone. The next row shows 399 without
    // 97 on the sibling action.
    action("dismiss all: 399 and 97", ActionId::EDismissAllParticipants, "399,97", true);
    action("dismiss participant: 399 alone", ActionId::EDismissParticipant, "399", false);
    // This rule works the other way round: a missing value keeps the entry. It goes when the text
    // under 29 is automatic in whatever letter case, also with a suffix as in "Automatic-LDAP",
    // while "manual" leaves it in.
    action("import profile: 29 empty", ActionId::EImportProfile, "", true);
    action("import profile: 29 manual", ActionId::EImportProfile, "29=manual", true);
    action("import profile: 29 AUTOMATIC", ActionId::EImportProfile, "29=AUTOMATIC", false);
    action("import profile: 29 Automatic-LDAP", ActionId::EImportProfile, "29=Automatic-LDAP",
           false);
    // Either id is enough alone.
    action("send file: 192", ActionId::ESendFile, "192", true);
    action("send file: 199", ActionId::ESendFile, "199", true);
    action("send file: none", ActionId::ESendFile, "", false);
    // 347 is needed together with a second condition: 372, or one of the texts "mss" and
    // "ostrevmeeting" under 348.
    action("start share: 347 and 372", ActionId::EStartShare, "347,372", true);
    action("start share: 347 and mss", ActionId::EStartShare, "347,348=mss", true);
    action("start share: 347 and ostrevmeeting", ActionId::EStartShare, "347,348=ostrevmeeting",
           true);
    // The text under 348 is compared with its letter case, unlike the one under 29, so this
    // spelling does not count.
    action("start share: 347 and OstrevMeeting", ActionId::EStartShare, "347,348=OstrevMeeting",
           false);
    action("start share: 372 alone", ActionId::EStartShare, "372", false);
    action("pause share: 372 and 347", ActionId::EPauseShare, "372,347", true);
    // The text that helps start share works against this action: with 372 and 347 both on,
    // "ostrevmeeting" still removes it. The spelling "OstrevMeeting" in the next row is not
    // recognised and so removes nothing.
    action("stop share: ostrevmeeting", ActionId::EStopShare, "372,347,348=ostrevmeeting", false);
    action("zoom in share: OstrevMeeting", ActionId::EZoomInShare, "372,347,348=OstrevMeeting",
           true);
    action("zoom out share: 347 alone", ActionId::EZoomOutShare, "347", false);
    action("allow participant share: 372 and 352", ActionId::EAllowParticipantShare, "372,352",
           true);
    action("stop participant share: ostrevmeeting", ActionId::EStopParticipantShare,
           "372,352,348=ostrevmeeting", false);
    // None of the share flags saves this entry: it goes with 347, 372 and 352 all on.
    action("show app when sharing: everything", ActionId::EShowAppWhenSharing, "347,372,352",
           false);
    action("transfer to executive: 470", ActionId::ETransferToExecutive, "470", true);
    action("transfer to executive: none", ActionId::ETransferToExecutive, "", false);
    // Moderator actions need 146 and 88 together, as the demote row with 88 alone shows.
    action("promote: 146 and 88", ActionId::EPromoteToModerator, "146,88", true);
    action("demote: 88 alone", ActionId::EDemoteFromModerator, "88", false);
    action("copy attendees: 87", ActionId::ECopyMyRoomAttendees, "87", true);
    action("copy attendees: 492", ActionId::ECopyMyRoomAttendees, "492", false);
    action("other action: none", ActionId::EQuit, "", true);

    // The "none" rows of this menu and the next use each other's id, 146 here and 232 there, so
    // swapped rules would be noticed.
    menu("calls: 232", MenuId::ECalls, "232", true);
    menu("calls: 399", MenuId::ECalls, "399", true);
    menu("calls: none", MenuId::ECalls, "146", false);
    menu("conversations: 146", MenuId::EConversations, "146", true);
    menu("conversations: none", MenuId::EConversations, "232", false);
    menu("executive assistant: 470", MenuId::EExecutiveAssistant, "470", true);
    menu("executive assistant: none", MenuId::EExecutiveAssistant, "", false);
    // 145 carries a text instead of a flag. Having one is enough for this menu, and so is the flag
    // 142.
    menu("voicemail: 145 text", MenuId::EVoiceMail, "145=*86", true);
    menu("voicemail: 142", MenuId::EVoiceMail, "142", true);
    menu("voicemail: none", MenuId::EVoiceMail, "", false);
    menu("sharing: 347", MenuId::ESharing, "347", true);
    menu("sharing: none", MenuId::ESharing, "", false);
    menu("transfer to: 102", MenuId::ETransferTo, "102", true);
    menu("transfer to: none", MenuId::ETransferTo, "", false);
    // 114 or 399 keeps the menu; 120 does not count without one of them.
    menu("conference with: calls", MenuId::EConferenceWith, "114", true);
    menu("conference with: desk phone calls", MenuId::EConferenceWith, "399", true);
    menu("conference with: video only", MenuId::EConferenceWith, "120", false);
    menu("show or mark calls: 251", MenuId::EShowOrMarkCalls, "251", true);
    menu("show or mark calls: none", MenuId::EShowOrMarkCalls, "", false);
    menu("show or mark chats: 146", MenuId::EShowOrMarkChats, "146", true);
    menu("show or mark chats: none", MenuId::EShowOrMarkChats, "", false);
    menu("show or mark voicemails: 142", MenuId::EShowOrMarkVoiceMails, "142", true);
    menu("show or mark voicemails: none", MenuId::EShowOrMarkVoiceMails, "", false);
    menu("call recording: 105", MenuId::ECallRecording, "105", true);
    menu("call recording: none", MenuId::ECallRecording, "", false);
    menu("room invitations: 492 alone", MenuId::EMyRoomInvitations, "492", false);
    menu("room invitations: 87 and 492", MenuId::EMyRoomInvitations, "87,492", true);
    menu("room invitations: none", MenuId::EMyRoomInvitations, "", false);
    menu("profile photo: 11", MenuId::EProfilePhoto, "11", true);
    menu("availability: none", MenuId::EAvailability, "", false);
    // 120 needs 114 or 399 beside it. In the live meeting window the menu goes even with all three
    // on, so the window outweighs the flags.
    menu("default call type: 114 and 120", MenuId::EDefaultCallType, "114,120", true);
    menu("default call type: 120 and 399", MenuId::EDefaultCallType, "120,399", true);
    menu("default call type: 114 alone", MenuId::EDefaultCallType, "114", false);
    menu("default call type: live meeting", MenuId::EDefaultCallType, "114,120,399", false,
         WindowContext::ELMCommsWindow);
    menu("other menu: none", MenuId::EFileOrAppName, "", true);
}

void tst_MenuBarLayoutFilter::rules()
{
    QFETCH(int, type);
    QFETCH(int, id);
    QFETCH(int, windowContext);
    QFETCH(QString, config);
    QFETCH(bool, kept);
    const Config configuration(configItems(config));
    // The item gets the same window context as its layout, so the two cannot disagree about the
    // window under test.
    const LayoutItem item(static_cast<unsigned>(windowContext), static_cast<ItemType::Value>(type),
                          id);
    MenuBarLayout layout = layoutOf(static_cast<unsigned>(windowContext), item);
    // Set up directly before the filter runs, so that messages from building the layout stay out
    // of the comparison.
    LogCapture capture;
    MenuBarLayoutFilter::filterLayout(&configuration, layout);
    QCOMPARE(layout.getSubItems().size(), kept ? 1 : 0);
    // Only the external platform's room without the own room is said: why its rows are left out.
    const QStringList items = config.split(QLatin1Char(','));
    // Compares whole parts of the config text, so an id that merely contains "87" would not match.
    // "492" gives true, "87,492" gives false.
    const bool crossLaunchAlone
        = items.contains(QStringLiteral("492")) && !items.contains(QStringLiteral("87"));
    // The whole list is compared in every row, so an unexpected or repeated message fails the test
    // even when the item itself was treated correctly.
    QCOMPARE(capture.messages(),
             crossLaunchAlone ? QStringList{QStringLiteral(
                 "My Room rows hidden: the external platform's room is not served")}
                              : QStringList());
}

void tst_MenuBarLayoutFilter::everythingOffKeepsTheMenusWithoutRules()
{
    const Config configuration({});
    MenuBarLayout layout(WindowContext::EMainWindow);
    MenuBarLayoutFilter::filterLayout(&configuration, layout);
    // Compares the order as well as the ids, so the remaining menus must not move.
    QCOMPARE(ids(layout.getSubItems()),
             (QList<int>{MenuId::EFileOrAppName, MenuId::EEdit, MenuId::EContacts, MenuId::EWindow,
                         MenuId::EHelp}));
    // This is a reference into the layout, which therefore must not be changed while the checks
    // below use it.
    const QList<LayoutItem> &window
        = findMenu(layout.getSubItems(), MenuId::EWindow)->getSubItems();
    // The id goes into the failure message, since the loop would otherwise not tell which entry
    // was found.
    for (int gone : {MenuId::EAvailability, MenuId::EProfilePhoto, MenuId::EShowOrMarkChats,
                     MenuId::EShowOrMarkCalls, MenuId::EShowOrMarkVoiceMails})
        QVERIFY2(!containsId(window, ItemType::EMenu, gone), qPrintable(QString::number(gone)));
    for (int gone : {ActionId::EOpenEnterpriseDirectory, ActionId::EMarkAllHistoryAsViewed,
                     ActionId::EShowDialpad, ActionId::EShowWebLinks1, ActionId::EShowWebLinks2,
                     ActionId::EShowWebLinks3, ActionId::EShowWebLinks4, ActionId::EShowPlexa,
                     ActionId::ETeamTelephony})
        QVERIFY2(!containsId(window, ItemType::EMenuBarAction, gone),
                 qPrintable(QString::number(gone)));
    // These entries have to survive. Without them the loops above would also pass on a menu that
    // had lost everything.
    QVERIFY(containsId(window, ItemType::EMenuBarAction, ActionId::EOwnProfile));
    QVERIFY(containsId(window, ItemType::EMenuBarAction, ActionId::EOpenContacts));
    QVERIFY(containsId(window, ItemType::EProviderAction, MenuActionId::ActionCallCenterQueues));
}

// Removals in a row inside a sub menu; the menu stays with its separators.
void tst_MenuBarLayoutFilter::removalGoesOnWithTheNextItemAndLeavesTheMenu()
{
    // 347 keeps the sharing menu but not its entries, which need further ids, such as 372 for
    // pausing a share.
    const Config configuration(configItems(QStringLiteral("347")));
    MenuBarLayout layout(WindowContext::ELMCommsWindow, MenuId::ESharing);
    MenuBarLayoutFilter::filterLayout(&configuration, layout);
    QCOMPARE(layout.getSubItems().size(), 1);
    const LayoutItem &sharing = layout.getSubItems().first();
    QCOMPARE(sharing.getId(), int(MenuId::ESharing));
    QList<int> separators;
    // Four separators are what remains. Several neighbouring entries go in one pass, so a loop
    // that stepped on after a removal would skip the next item and leave it in this list.
    for (int i = 0; i < 4; ++i)
        separators << LayoutItem::s_SeparatorId;
    QCOMPARE(ids(sharing.getSubItems()), separators);
}

void tst_MenuBarLayoutFilter::invalidTypeIsLoggedAndKept()
{
    const Config configuration({});
    MenuBarLayout layout = layoutOf(WindowContext::EMainWindow,
                                    LayoutItem(WindowContext::EMainWindow, ItemType::EInvalid, 7));
    LogCapture capture;
    MenuBarLayoutFilter::filterLayout(&configuration, layout);
    QCOMPARE(layout.getSubItems().size(), 1);
    // Both messages must appear, in this order, while the item stays in the layout.
    QCOMPARE(capture.messages(),
             (QStringList{QStringLiteral("invalid type: Utils::MenuBar::ItemType::Value(EInvalid)"),
                          QStringLiteral("false failed")}));
}

void tst_MenuBarLayoutFilter::missingConfigurationLeavesTheLayout()
{
    MenuBarLayout layout(WindowContext::EMainWindow);
    // Counted before filtering, so the test does not depend on how many menus the default layout
    // has.
    const int menus = layout.getSubItems().size();
    LogCapture capture;
    // A null configuration is logged and no top-level menu goes, unlike an empty one, which
    // removes the entries whose rules are not met.
    MenuBarLayoutFilter::filterLayout(nullptr, layout);
    QCOMPARE(layout.getSubItems().size(), menus);
    QCOMPARE(capture.messages(), QStringList{QStringLiteral("config failed")});
}

// Creates a QCoreApplication without a GUI, so tests added here cannot use widgets or windows. The
// moc include below is needed because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(tst_MenuBarLayoutFilter)
#include "tst_menu_bar_layout_filter.moc"
