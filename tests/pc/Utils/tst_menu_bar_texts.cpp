/*
 * Checks the texts that MenuActionStore gives to menu titles, menu-bar actions and core-library
 * actions, how it puts them on rows, and how it shortens long names. Simple lookups share m_Store,
 * which has no actions provider; tests that need a call or rows of their own build a separate
 * store. The expected texts are the English sources, so they hold only while no translator is
 * installed and the application name is the one initTestCase() sets. A test that changes either
 * puts it back. Rows made through a store's createMenuItem() are retexted by that store later on.
 */
#include "Utils/Menu/layout_item.h"
#include "Utils/Menu/menu_action_store.h"
#include "Utils/Menu/menu_item.h"
#include "Utils/Menu/menu_model.h"
#include "Utils/MenuBar/action_id.h"
#include "Utils/MenuBar/context.h"
#include "Utils/MenuBar/menu_id.h"
#include "Utils/MenuBar/text_id.h"

#include <kelvo/actions/action.h>
#include <kelvo/actions/provider.h>
#include <kelvo/configuration/config.h>
#include <kelvo/controllers/communication_session.h>
#include <kelvo/media_engine/call_base_ptr.h>
#include <quor/log_capture.h>

#include <QtCore/QTranslator>
#include <QtTest/QTest>

using Kelvo::Actions::Action;
using Quor::Core::Logging::LogCapture;
using Utils::MenuActionStore;
using Utils::Menu::LayoutItem;
using Utils::Menu::MenuItem;
using Utils::Menu::MenuModel;
using namespace Utils::MenuBar;

namespace {

// A catalogue keyed like the real ones: context, source text and comment.
class TestCatalogue : public QTranslator
{
public:
    // Adding the same source and comment again replaces the earlier translation.
    void add(const char *source, const char *comment, const QString &translation)
    {
        m_Texts.insert(key(source, comment), translation);
    }
    // Nothing is loaded from a file, so the base class would call this catalogue empty, and
    // installTranslator() would then return false.
    bool isEmpty() const override { return false; }
    QString translate(const char *context, const char *source, const char *comment,
                      int) const override
    {
        // A null string means "not mine" to Qt, which goes on to the next translator and in the
        // end to the source text. The lookup below gives null for an unknown key in the same way.
        if (qstrcmp(context, "Utils::MenuActionStore") != 0)
            return QString();
        return m_Texts.value(key(source, comment));
    }

private:
    // The comment is part of the key because one source text can have several translations:
    // "&File|File menu title" and "&File|In Edit/ menu" are separate entries.
    static QString key(const char *source, const char *comment)
    {
        return QString::fromUtf8(source) + QLatin1Char('|') + QString::fromUtf8(comment);
    }
    QHash<QString, QString> m_Texts;
};

constexpr unsigned kMain = WindowContext::EMainWindow;

// A store whose rows act on one communication session, as a participant's
// or a communications window's store does.
class SessionStore : public MenuActionStore
{
public:
    // Apart from the provider, the arguments are those of the plain m_Store, so any difference in
    // the texts comes from the provider and its session.
    explicit SessionStore(Kelvo::Actions::Provider *provider)
        : MenuActionStore(provider, nullptr, nullptr, false, nullptr, nullptr)
    { }
};

} // namespace

class tst_MenuBarTexts : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void menuTitles_data();
    void menuTitles();
    void menuBarActions_data();
    void menuBarActions();
    void namesKeepTheirAmpersands();
    void coreActions_data();
    void coreActions();
    void coreActionOfAPlainStore();
    void activeCommunicationOfTheProvider_data();
    void activeCommunicationOfTheProvider();
    void invalidIds_data();
    void invalidIds();
    void rowsTakeTheirTextsByType_data();
    void rowsTakeTheirTextsByType();
    void languageChangeRetextsEveryRow();
    void crossLaunchRenamesTheMyRoomRows();
    void limitText_data();
    void limitText();

private:
    // Constructed before initTestCase() has set the application name, so texts that contain the
    // name can be right only if the store reads it when asked for the text.
    MenuActionStore m_Store{nullptr, nullptr, nullptr, false, nullptr, nullptr};
};

// Runs once, before the first test. Without it the name would default to that of the test
// executable, and texts such as "&Exit Pellam" would not match.
void tst_MenuBarTexts::initTestCase()
{
    QCoreApplication::setApplicationName(QStringLiteral("Pellam"));
}

void tst_MenuBarTexts::menuTitles_data()
{
    // Ids travel as int because a column type must be known to Qt's meta-type system; the tests
    // cast them back to the enumeration.
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("text");
    QTest::newRow("file") << int(MenuId::EFileOrAppName) << "&File";
    QTest::newRow("calls") << int(MenuId::ECalls) << "C&alls";
    QTest::newRow("meeting") << int(MenuId::EMeeting) << "&Meeting";
    QTest::newRow("communication") << int(MenuId::ECommunication) << "&Communication";
    QTest::newRow("executive assistant")
        << int(MenuId::EExecutiveAssistant) << "E&xecutive Assistant";
    QTest::newRow("conference with") << int(MenuId::EConferenceWith) << "Co&nference With";
    QTest::newRow("chat history") << int(MenuId::EShowOrMarkChats) << "Chat Hi&story";
    QTest::newRow("profile") << int(MenuId::EProfile) << "&Profile";
    QTest::newRow("remove from group") << int(MenuId::ERemoveFromGroup) << "Remove from Group";
    QTest::newRow("room invitations") << int(MenuId::EMyRoomInvitations) << "&My Room Invitations";
    QTest::newRow("profile photo") << int(MenuId::EProfilePhoto) << "&Profile Photo";
    QTest::newRow("retrieve parked call")
        << int(MenuId::ERetrieveParkedCall) << "&Retrieve Parked Call";
    // An empty text is a valid answer for a menu whose title comes from elsewhere, and unlike an
    // invalid id it must not be logged.
    QTest::newRow("default call type: mirrored") << int(MenuId::EDefaultCallType) << "";
    QTest::newRow("availability: mirrored") << int(MenuId::EAvailability) << "";
}

void tst_MenuBarTexts::menuTitles()
{
    QFETCH(int, id);
    QFETCH(QString, text);
    LogCapture capture;
    // The cast picks the overload. A plain int would be taken as a core-library action id, which
    // lives in another range of numbers.
    QCOMPARE(m_Store.getText(static_cast<MenuId::Value>(id)), text);
    // Tells the intended empty texts from the ones that invalidIds() expects, which come with two
    // log lines.
    QVERIFY(capture.messages().isEmpty());
}

void tst_MenuBarTexts::menuBarActions_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("text");
    QTest::newRow("quit") << int(ActionId::EQuit) << "&Exit Pellam";
    QTest::newRow("sign in") << int(ActionId::ESignIn) << "&Sign In";
    QTest::newRow("cancel sign in") << int(ActionId::ECancelSignIn) << "&Cancel Sign In";
    QTest::newRow("copy") << int(ActionId::ECopy) << "C&opy";
    // A doubled ampersand is shown as one plain "&"; a single one would mark the next character as
    // the mnemonic.
    QTest::newRow("emoji") << int(ActionId::EEmoji) << "Emoji && Symbols";
    QTest::newRow("decline") << int(ActionId::EDeclineIncomingCall) << "Decline";
    QTest::newRow("close tab") << int(ActionId::ECloseTab) << "Close T&ab";
    // Has both kinds: "&&" is shown as "&", while "&Read" makes R the mnemonic.
    QTest::newRow("mark all") << int(ActionId::EMarkAllHistoryAsViewed)
                              << "Mark All as Viewed && &Read";
    QTest::newRow("my room") << int(ActionId::EOpenMyRoom) << "My &Room";
    QTest::newRow("mark voicemail") << int(ActionId::EMarkVoiceMailAsViewed) << "&Mark as Viewed";
    QTest::newRow("show voicemails") << int(ActionId::EShowVoiceMails) << "&Show Voicemail";
    QTest::newRow("open tab") << int(ActionId::EOpenCommsTab) << "Open &Tab";
    QTest::newRow("import profile")
        << int(ActionId::EImportProfile) << "Import Directory Information to Profile";
    QTest::newRow("add contact") << int(ActionId::EAddContact) << "&Add to Contacts";
    QTest::newRow("100 percent") << int(ActionId::E100PercentShare) << "100% Actual Size";
    QTest::newRow("show app when sharing")
        << int(ActionId::EShowAppWhenSharing) << "Sh&ow Pellam When Sharing";
    QTest::newRow("demote") << int(ActionId::EDemoteFromModerator) << "Demote from Moderator";
    QTest::newRow("check for updates") << int(ActionId::ECheckForUpdates) << "Check for Updates...";
    // These three ids are known but have no text, so they give an empty string without a message.
    QTest::newRow("live-meeting window: none") << int(ActionId::EShowLMCommsWindow) << "";
    QTest::newRow("stop participant share: none") << int(ActionId::EStopParticipantShare) << "";
    QTest::newRow("transfer to executive: none") << int(ActionId::ETransferToExecutive) << "";
}

void tst_MenuBarTexts::menuBarActions()
{
    QFETCH(int, id);
    QFETCH(QString, text);
    LogCapture capture;
    QCOMPARE(m_Store.getText(static_cast<ActionId::Value>(id)), text);
    QVERIFY(capture.messages().isEmpty());
}

// A name put into a text never marks a mnemonic nor loses its ampersand.
void tst_MenuBarTexts::namesKeepTheirAmpersands()
{
    QCoreApplication::setApplicationName(QStringLiteral("R&D Phone"));
    // Only the name's ampersand is doubled, so "R&D" becomes "R&&D", while the one in "&Exit" goes
    // on marking the mnemonic.
    QCOMPARE(m_Store.getText(ActionId::EQuit), QStringLiteral("&Exit R&&D Phone"));
    QCOMPARE(m_Store.getText(ActionId::EShowAppWhenSharing),
             QStringLiteral("Sh&ow R&&D Phone When Sharing"));
    // The name belongs to the whole application, so it is put back for the other tests.
    QCoreApplication::setApplicationName(QStringLiteral("Pellam"));
}

// Core-library action id x communications window x active x context.
void tst_MenuBarTexts::coreActions_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<bool>("inCommsWindow");
    QTest::addColumn<bool>("active");
    QTest::addColumn<int>("context");
    QTest::addColumn<QString>("text");
    const int none = Context::EInvalid;
    const int voiceMail = Context::EVoiceMailCommsActions;
    // Chat looks only at the window: "Add &Chat" in a communications window, "&Chat" elsewhere.
    // Being active changes nothing.
    QTest::newRow("chat, contacts") << int(Action::Chat) << false << false << none << "&Chat";
    QTest::newRow("chat, comms window")
        << int(Action::Chat) << true << false << none << "Add &Chat";
    QTest::newRow("chat, comms window, active")
        << int(Action::Chat) << true << true << none << "Add &Chat";
    QTest::newRow("call, contacts") << int(Action::Call) << false << false << none << "Ca&ll";
    // For a call, being active comes first and gives "End C&all" whatever the window or context.
    // The mnemonic moves as well, from the first l to the a.
    QTest::newRow("call, contacts, active")
        << int(Action::Call) << false << true << none << "End C&all";
    QTest::newRow("call, comms window")
        << int(Action::Call) << true << false << none << "Add Ca&ll";
    QTest::newRow("call, comms window, active")
        << int(Action::Call) << true << true << none << "End C&all";
    // The voicemail context cancels the "Add" of a communications window: calling back from a
    // voicemail starts a call and adds nothing to a conversation.
    QTest::newRow("call, comms window, voicemail")
        << int(Action::Call) << true << false << voiceMail << "Ca&ll";
    QTest::newRow("call, comms window, voicemail, active")
        << int(Action::Call) << true << true << voiceMail << "End C&all";
    QTest::newRow("call, contacts, voicemail")
        << int(Action::Call) << false << false << voiceMail << "Ca&ll";
    QTest::newRow("video call, contacts")
        << int(Action::VideoCall) << false << false << none << "&Video Call";
    // Video follows the same order as the call: first active, then voicemail, then the window.
    // Here "Add" also replaces the word "Call" instead of standing before it.
    QTest::newRow("video call, comms window")
        << int(Action::VideoCall) << true << false << none << "Add &Video";
    QTest::newRow("video call, active")
        << int(Action::VideoCall) << true << true << none << "Remove &Video";
    QTest::newRow("video call, comms window, voicemail")
        << int(Action::VideoCall) << true << false << voiceMail << "&Video Call";
    QTest::newRow("phone call, contacts")
        << int(Action::JaskCall) << false << false << none << "Call fro&m Phone";
    QTest::newRow("phone call, comms window")
        << int(Action::JaskCall) << true << false << none << "Add Call fro&m Phone";
    // Active outside a communications window, which shows that the "End" text does not depend on
    // the window.
    QTest::newRow("phone call, active")
        << int(Action::JaskCall) << false << true << none << "End Call fro&m Phone";
    QTest::newRow("phone call, comms window, voicemail")
        << int(Action::JaskCall) << true << false << voiceMail << "Call fro&m Phone";
    // From here on the text depends on the id alone; this row sets both flags to show that they
    // are ignored.
    QTest::newRow("join room") << int(Action::JoinRoom) << true << true << none << "&Join Room";
    QTest::newRow("view portal") << int(Action::ViewPlexa) << false << false << none
                                 << "V&iew Plexa";
    QTest::newRow("hide portal") << int(Action::HidePlexa) << false << false << none
                                 << "&Hide Plexa";
    QTest::newRow("copy phone number")
        << int(Action::CopyPhoneNumber) << false << false << none << "Copy Phone &Number";
    QTest::newRow("view profile") << int(Action::VCardContact) << false << false << none
                                  << "&View Profile";
    QTest::newRow("add to contacts")
        << int(Action::AddContact) << false << false << none << "A&dd to Contacts";
    QTest::newRow("delete contact")
        << int(Action::DeleteContact) << false << false << none << "&Delete Contact";
}

void tst_MenuBarTexts::coreActions()
{
    QFETCH(int, id);
    QFETCH(bool, inCommsWindow);
    QFETCH(bool, active);
    QFETCH(int, context);
    QFETCH(QString, text);
    // A static call with every input given, so the rule is tested without a store, a provider or a
    // call. The tests below check how a store finds these inputs itself.
    QCOMPARE(
        MenuActionStore::getText(id, static_cast<Context::Value>(context), inCommsWindow, active),
        text);
}

// Outside a communications window and without an actions provider nothing
// is active.
void tst_MenuBarTexts::coreActionOfAPlainStore()
{
    // Gives the same texts as the "contacts" rows of coreActions_data(): no communications window,
    // not active.
    QCOMPARE(m_Store.getText(Action::Call, Context::EInvalid), QStringLiteral("Ca&ll"));
    QCOMPARE(m_Store.getText(Action::Chat, Context::EInvalid), QStringLiteral("&Chat"));
    QVERIFY(!m_Store.getCommsUiData());
}

void tst_MenuBarTexts::activeCommunicationOfTheProvider_data()
{
    using Call = Kelvo::MediaEngine::CallBasePtr;
    QTest::addColumn<bool>("withCall");
    QTest::addColumn<int>("callType");
    QTest::addColumn<int>("callState");
    QTest::addColumn<int>("videoState");
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("text");
    // Without a call, the type and the two states are not used, but each data row has to fill
    // every column.
    QTest::newRow("no call") << false << int(Call::Audio) << int(Call::NotInACall)
                             << int(Call::NoVideo) << int(Action::Call) << "Ca&ll";
    // Having a call object is not enough; a call that is not under way leaves the text as if there
    // were none.
    QTest::newRow("call not started") << true << int(Call::Audio) << int(Call::NotInACall)
                                      << int(Call::NoVideo) << int(Action::Call) << "Ca&ll";
    QTest::newRow("audio call: call") << true << int(Call::Audio) << int(Call::InACall)
                                      << int(Call::NoVideo) << int(Action::Call) << "End C&all";
    // A running audio call makes the call action active, but not the video action, which looks at
    // the video state.
    QTest::newRow("audio call: video")
        << true << int(Call::Audio) << int(Call::InACall) << int(Call::NoVideo)
        << int(Action::VideoCall) << "&Video Call";
    // The phone action asks for the type of call: an audio call on hold is under way but is no
    // phone call, so the text stays "Call fro&m Phone".
    QTest::newRow("audio call: phone")
        << true << int(Call::Audio) << int(Call::OnHold) << int(Call::NoVideo)
        << int(Action::JaskCall) << "Call fro&m Phone";
    QTest::newRow("video call: video")
        << true << int(Call::Video) << int(Call::InACall) << int(Call::VideoActive)
        << int(Action::VideoCall) << "Remove &Video";
    // Video that is only offered does not count as active, so the text does not yet offer to
    // remove it.
    QTest::newRow("video offered: video")
        << true << int(Call::Video) << int(Call::InACall) << int(Call::VideoIncoming)
        << int(Action::VideoCall) << "&Video Call";
    QTest::newRow("phone call: phone")
        << true << int(Call::Jask) << int(Call::InACall) << int(Call::NoVideo)
        << int(Action::JaskCall) << "End Call fro&m Phone";
    // A phone conference counts as a phone call, and a ringing one already counts as under way.
    QTest::newRow("phone conference: phone")
        << true << int(Call::JaskConference) << int(Call::Ringing) << int(Call::NoVideo)
        << int(Action::JaskCall) << "End Call fro&m Phone";
    QTest::newRow("phone call: chat") << true << int(Call::Jask) << int(Call::InACall)
                                      << int(Call::NoVideo) << int(Action::Chat) << "&Chat";
}

void tst_MenuBarTexts::activeCommunicationOfTheProvider()
{
    using Call = Kelvo::MediaEngine::CallBasePtr;
    QFETCH(bool, withCall);
    QFETCH(int, callType);
    QFETCH(int, callState);
    QFETCH(int, videoState);
    QFETCH(int, id);
    QFETCH(QString, text);
    // Declared before the provider and the store that refer to it. Locals are destroyed in reverse
    // order, so store, provider and configuration go first and no pointer outlives its target.
    Kelvo::Controllers::CommunicationSession session({}, nullptr);
    if (withCall) {
        Call::Info info;
        info.type = static_cast<Call::CallType>(callType);
        auto *call = new Call(info);
        // Both states are set before the session gets the call, so the session sees it in its
        // final state.
        call->setCallState(static_cast<Call::CallState>(callState));
        call->setVideoState(static_cast<Call::VideoState>(videoState));
        session.setCall(call);
    }
    const Kelvo::Configuration::Config config({});
    Kelvo::Actions::Provider provider(nullptr, &config, true, nullptr);
    provider.setActionSource(&session);
    const SessionStore store(&provider);
    // Results such as "Ca&ll" instead of "Add Ca&ll" also show that this store does not take
    // itself for one of a communications window.
    QCOMPARE(store.getText(id, Context::EInvalid), text);
}

void tst_MenuBarTexts::invalidIds_data()
{
    // Picks the overload to test: 0 for menu titles, 1 for menu-bar actions and 2 for core-library
    // actions.
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("printed");
    // A valid enumerator can still be an invalid id for a title: the participant menu has none,
    // and asking for it is reported.
    QTest::newRow("participant menu") << 0 << int(MenuId::ECommsParticipant)
                                      << "Utils::MenuBar::MenuId::Value(ECommsParticipant)";
    QTest::newRow("invalid menu") << 0 << int(MenuId::EInvalid)
                                  << "Utils::MenuBar::MenuId::Value(EInvalid)";
    QTest::newRow("invalid action")
        << 1 << int(ActionId::EInvalid) << "Utils::MenuBar::ActionId::Value(EInvalid)";
    // No enumerator has this value, so the message prints the number in place of a name.
    QTest::newRow("below the actions") << 1 << 95 << "Utils::MenuBar::ActionId::Value(95)";
    // The expected name comes from the library's own conversion, so the test does not depend on
    // how it spells its actions.
    QTest::newRow("core answer call")
        << 2 << int(Action::AnswerCall) << Action::enumToString(Action::AnswerCall);
    QTest::newRow("core test call")
        << 2 << int(Action::TestCall) << Action::enumToString(Action::TestCall);
}

void tst_MenuBarTexts::invalidIds()
{
    QFETCH(int, kind);
    QFETCH(int, id);
    QFETCH(QString, printed);
    LogCapture capture;
    // Each branch calls a different overload, chosen by the type of the cast, so the same number
    // can mean a menu, a menu-bar action or a core action.
    const QString text = kind == 0 ? m_Store.getText(static_cast<MenuId::Value>(id))
        : kind == 1                ? m_Store.getText(static_cast<ActionId::Value>(id))
                                   : m_Store.getText(id, Context::EInvalid);
    QVERIFY(text.isEmpty());
    // An unknown id gives an empty text and exactly two messages, the line naming the id and then
    // the failed assertion.
    QCOMPARE(
        capture.messages(),
        (QStringList{QStringLiteral("invalid id: ") + printed, QStringLiteral("false failed")}));
}

// Rows named elsewhere keep the text they have.
void tst_MenuBarTexts::rowsTakeTheirTextsByType_data()
{
    // The type says which enumeration the id belongs to. The store has texts for core actions,
    // menu-bar actions and menus; rows of the other types here keep "old".
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("context");
    QTest::addColumn<QString>("text");
    QTest::newRow("core action") << int(ItemType::EKelvoAction) << int(Action::VideoCall)
                                 << int(Context::EVoiceMailCommsActions) << "&Video Call";
    QTest::newRow("menu-bar action") << int(ItemType::EMenuBarAction) << int(ActionId::ESelectAll)
                                     << int(Context::EInvalid) << "&Select All";
    QTest::newRow("menu") << int(ItemType::EMenu) << int(MenuId::EHelp) << int(Context::EInvalid)
                          << "&Help";
    // The store knows this menu but has an empty title for it, and an empty text must not wipe out
    // the one the row has.
    QTest::newRow("menu without text")
        << int(ItemType::EMenu) << int(MenuId::EAvailability) << int(Context::EInvalid) << "old";
    QTest::newRow("provider action")
        << int(ItemType::EProviderAction) << 10001 << int(Context::EInvalid) << "old";
    QTest::newRow("window action")
        << int(ItemType::ECommsWindowAction) << 3 << int(Context::EInvalid) << "old";
    QTest::newRow("text") << int(ItemType::EText) << int(TextId::ECallAs) << int(Context::EInvalid)
                          << "old";
}

void tst_MenuBarTexts::rowsTakeTheirTextsByType()
{
    QFETCH(int, type);
    QFETCH(int, id);
    QFETCH(int, context);
    QFETCH(QString, text);
    MenuModel model(nullptr, kMain);
    // Made without the store, so no text has been set on the row by the time setText() is tested.
    MenuItem *row = MenuItem::fromLayoutItem(
        LayoutItem(kMain, static_cast<ItemType::Value>(type), id, Utils::KeyboardShortcuts::sNone,
                   static_cast<unsigned>(WindowContext::EAllContexts),
                   static_cast<Context::Value>(context)),
        &model);
    QVERIFY(row);
    // A marker that no lookup returns, so a row that was left alone can be told from one that was
    // given a text.
    row->setText(QStringLiteral("old"));
    // Starts after the row is built, so only messages from setText() count.
    LogCapture capture;
    m_Store.setText(row);
    QCOMPARE(row->getText(), text);
    QVERIFY(capture.messages().isEmpty());
}

void tst_MenuBarTexts::languageChangeRetextsEveryRow()
{
    // The model outlives the store, as a window's menus outlive its handler.
    MenuModel model(nullptr, kMain);
    // Declared after the model, so it is destroyed first. In the opposite order the rows would die
    // while still in the store, which is logged as an error.
    MenuActionStore store(nullptr, nullptr, nullptr, false, nullptr, nullptr);
    MenuItem *file
        = store.createMenuItem(LayoutItem(kMain, ItemType::EMenu, MenuId::EFileOrAppName), &model);
    MenuItem *copy = store.createMenuItem(
        LayoutItem(kMain, ItemType::EMenuBarAction, ActionId::ECopy), &model);
    // The voicemail context is kept with the row, because the store needs it again to find the
    // text after the language changes.
    MenuItem *call = store.createMenuItem(
        LayoutItem(kMain, ItemType::EKelvoAction, Action::Call, Utils::KeyboardShortcuts::sNone,
                   static_cast<unsigned>(WindowContext::EAllContexts),
                   Context::EVoiceMailCommsActions),
        &model);
    MenuItem *untexted = store.createMenuItem(
        LayoutItem(kMain, ItemType::EMenuBarAction, ActionId::EShowLMCommsWindow), &model);
    // This id has no text of its own. The title set here stands for one given from outside, which
    // a language change must leave alone.
    untexted->setText(QStringLiteral("Meeting Window"));
    // One id in two menus: both rows are retexted; a destroyed row is skipped.
    const LayoutItem voiceMails(kMain, ItemType::EMenuBarAction, ActionId::EShowVoiceMails);
    MenuItem *voiceMailsInCalls = store.createMenuItem(voiceMails, &model);
    MenuItem *voiceMailsInWindow = store.createMenuItem(voiceMails, &model);
    // The store has to drop the row when it is destroyed, or the retexting below would write to
    // freed memory.
    delete store.createMenuItem(LayoutItem(kMain, ItemType::EMenu, MenuId::EHelp), &model);
    // The title is there without a call to setText(), so createMenuItem() has already set it.
    QCOMPARE(file->getText(), QStringLiteral("&File"));

    TestCatalogue catalogue;
    catalogue.add("&File", "File menu title", QStringLiteral("&Fichier"));
    // A decoy with the same source text: it turns up only if the store asks for the title with the
    // wrong comment.
    catalogue.add("&File", "In Edit/ menu", QStringLiteral("wrong comment"));
    catalogue.add("C&opy", "In Edit/ menu", QStringLiteral("C&opier"));
    catalogue.add("&Show Voicemail", "In ../Voicemail/ menu", QStringLiteral("&Messagerie"));
    // The comment names several menus because they share this one entry; the key has to match the
    // store's comment to the letter.
    catalogue.add("Ca&ll", "In Contacts/, Contact/ and Voicemail/ menus",
                  QStringLiteral("&Appeler"));
    QCoreApplication::installTranslator(&catalogue);
    QEvent change(QEvent::LanguageChange);
    // Sent by hand, because Qt passes a language change to the application, its windows and
    // widgets, but not to a free QObject. sendEvent() returns only after the store has handled it,
    // so the event can live on the stack.
    QCoreApplication::sendEvent(&store, &change);
    // Brings back the English texts for the other tests. The store gets no second event, so its
    // rows keep the translated texts for the checks below.
    QCoreApplication::removeTranslator(&catalogue);

    QCOMPARE(file->getText(), QStringLiteral("&Fichier"));
    QCOMPARE(copy->getText(), QStringLiteral("C&opier"));
    QCOMPARE(call->getText(), QStringLiteral("&Appeler"));
    // Neither emptied nor translated, since the store has no text for this id.
    QCOMPARE(untexted->getText(), QStringLiteral("Meeting Window"));
    QCOMPARE(voiceMailsInCalls->getText(), QStringLiteral("&Messagerie"));
    QCOMPARE(voiceMailsInWindow->getText(), QStringLiteral("&Messagerie"));
}

void tst_MenuBarTexts::crossLaunchRenamesTheMyRoomRows()
{
    // The model outlives the store, as a window's menus outlive its handler.
    MenuModel model(nullptr, kMain);
    MenuActionStore store(nullptr, nullptr, nullptr, false, nullptr, nullptr);
    MenuItem *invitations = store.createMenuItem(
        LayoutItem(kMain, ItemType::EMenu, MenuId::EMyRoomInvitations), &model);
    MenuItem *room = store.createMenuItem(
        LayoutItem(kMain, ItemType::EMenuBarAction, ActionId::EOpenMyRoom), &model);
    QCOMPARE(invitations->getText(), QStringLiteral("&My Room Invitations"));
    QCOMPARE(room->getText(), QStringLiteral("My &Room"));
    // Renames rows that already exist: the menu title and the action change together, without
    // being created again.
    store.crossLaunchActivationChanged(true);
    QCOMPARE(invitations->getText(), QStringLiteral("&Vyzio Personal Room Invitations"));
    QCOMPARE(room->getText(), QStringLiteral("Vyzio Personal &Room"));
    // The names must come back too, so the switch cannot be a one-time replacement of the text.
    store.crossLaunchActivationChanged(false);
    QCOMPARE(invitations->getText(), QStringLiteral("&My Room Invitations"));
    QCOMPARE(room->getText(), QStringLiteral("My &Room"));
}

void tst_MenuBarTexts::limitText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("maxLength");
    QTest::addColumn<int>("reserved");
    QTest::addColumn<QString>("limited");
    const QString sixty(60, QLatin1Char('a'));
    const QString eighty(80, QLatin1Char('b'));
    // The three dots count as one character: 61 exceeds 60, so 60 - 1 = 59 characters stay and
    // "..." follows, 62 in all.
    QTest::newRow("61 at 60") << sixty + "z" << 60 << 0 << QString(59, QLatin1Char('a')) + "...";
    // The limit itself still fits, so nothing is cut.
    QTest::newRow("60 at 60") << sixty << 60 << 0 << sixty;
    // A negative reserve counts as 0. Were it subtracted, the limit would be 65 and these 61
    // characters would stay whole.
    QTest::newRow("negative reserve")
        << sixty + "z" << 60 << -5 << QString(59, QLatin1Char('a')) + "...";
    // The reserve may take at most half of the length: 80 - 50 = 30 is below 40, so the limit is
    // 40 and 39 characters stay.
    QTest::newRow("80, 50 reserved: half")
        << eighty << 80 << 50 << QString(39, QLatin1Char('b')) + "...";
    // Here the reserve counts in full: 80 - 10 = 70, so 69 characters stay before the dots. A text
    // of exactly 70 fits, as the next row shows.
    QTest::newRow("80, 10 reserved") << eighty << 80 << 10 << QString(69, QLatin1Char('b')) + "...";
    QTest::newRow("70 with 10 reserved") << eighty.left(70) << 80 << 10 << eighty.left(70);
    QTest::newRow("ampersand kept") << "R&D" << 60 << 0 << "R&&D";
    // Ampersands are doubled after the cut. Of the 62 characters 59 stay, the last of them "&",
    // which then becomes "&&". Doubling first would let the cut split the pair and leave a single
    // "&", which marks a mnemonic.
    QTest::newRow("ampersand at the cut") << QString(58, QLatin1Char('a')) + "&bcd" << 60 << 0
                                          << QString(58, QLatin1Char('a')) + "&&...";
    // A character outside the basic plane takes two UTF-16 units.
    const QString face = QString::fromUtf8("\xF0\x9F\x98\x80");
    // The cut after 59 units would fall between the two halves of the pair, so the whole character
    // goes and 58 units stay.
    QTest::newRow("pair at the cut kept whole") << QString(58, QLatin1Char('a')) + face + "cd" << 60
                                                << 0 << QString(58, QLatin1Char('a')) + "...";
    // With one letter less in front, the pair takes units 58 and 59 and ends right at the cut, so
    // it stays: 57 + 2 = 59.
    QTest::newRow("pair before the cut kept") << QString(57, QLatin1Char('a')) + face + "cd" << 60
                                              << 0 << QString(57, QLatin1Char('a')) + face + "...";
}

void tst_MenuBarTexts::limitText()
{
    QFETCH(QString, text);
    QFETCH(int, maxLength);
    QFETCH(int, reserved);
    QFETCH(QString, limited);
    // Static like the core-action lookup, so the rule is tested without a store.
    QCOMPARE(MenuActionStore::limitText(text, maxLength, reserved), limited);
}

// The macro creates the application object before the test object, so m_Store is constructed with
// an application in place.
QTEST_MAIN(tst_MenuBarTexts)
#include "tst_menu_bar_texts.moc"
