// The menu action store and the menu-bar handler: their life, the rows that
// act on the window, the audio output and the focused text field, the
// check-for-updates signals and the population of action groups and
// context layouts.
#include "Providers/menu_action_provider.h"
#include "Utils/ContextMenus/menu_handler.h"
#include "Utils/Core/functor.h"
#include "Utils/Menu/layout_item.h"
#include "Utils/Menu/menu_bar_handler.h"
#include "Utils/Menu/menu_bar_layout.h"
#include "Utils/Menu/menu_item.h"
#include "Utils/Menu/menu_model.h"
#include "Utils/MenuBar/action_group_id.h"
#include "Utils/TextEditing/textfield_actions_handler.h"

#include <kelvo/configuration/config.h>
#include <kelvo/media_engine/call_controller_base.h>
#include <kelvo/media_engine/i_media_handler_audio.h>
#include <kelvo/sessions/session_manager_base.h>
#include <quor/log_capture.h>

#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtGui/QWindow>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QAction>

#include <memory>

using Kelvo::MediaEngine::IMediaHandlerAudio;
using Providers::MenuActionId;
using Quor::Core::Logging::LogCapture;
using Utils::MenuActionStore;
using Utils::MenuBarHandler;
using Utils::MenuBarLayout;
using Utils::Menu::LayoutItem;
using Utils::Menu::MenuItem;
using Utils::Menu::MenuModel;
using namespace Utils::MenuBar;

namespace {

constexpr unsigned kMain = WindowContext::EMainWindow;

// A top-level window that counts the close requests it refuses.
class CountingWindow : public QWindow
{
public:
    int closeRequests = 0;

protected:
    bool event(QEvent *event) override
    {
        // Ignoring the event and returning true keeps it from QWindow, so the window stays open
        // and can be asked again. That lets one window count several requests.
        if (event->type() == QEvent::Close) {
            ++closeRequests;
            event->ignore();
            return true;
        }
        return QWindow::event(event);
    }
};

// A field with the text-field contract: a selection and the edit methods.
class Field : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString selectedText MEMBER selected)
    Q_PROPERTY(bool readOnly MEMBER readOnly)
    Q_PROPERTY(bool canPaste MEMBER canPaste)

public:
    // The properties have no NOTIFY signal, so writing to a member tells nobody. A test that wants
    // a new selection noticed has to announce it through setSelectedText() of the text-field
    // handler.
    QString selected;
    bool readOnly = false;
    bool canPaste = true;
    // Names of the edit methods in the order they were called, so a test can check both the number
    // and the order of calls.
    QStringList calls;

    Q_INVOKABLE void copy() { calls.append(QStringLiteral("copy")); }
    Q_INVOKABLE void cut() { calls.append(QStringLiteral("cut")); }
    Q_INVOKABLE void paste() { calls.append(QStringLiteral("paste")); }
    Q_INVOKABLE void selectAll() { calls.append(QStringLiteral("selectAll")); }
};

// One menu of the given items, as a layout of a single top menu.
LayoutItem menuOf(const QList<LayoutItem> &items)
{
    // The fixed id ECalls is what lets tests find this menu again, with row(handler,
    // MenuId::ECalls).
    LayoutItem menu(kMain, ItemType::EMenu, MenuId::ECalls);
    menu.getSubItems() = items;
    return menu;
}

int countLines(const LogCapture &capture, const QString &text)
{
    // The list is fetched once, so that both iterators below belong to the same list.
    const QStringList messages = capture.messages();
    return int(std::count_if(messages.cbegin(), messages.cend(),
                             [&text](const QString &line) { return line.contains(text); }));
}

} // namespace

// Each test starts from a fresh session, action provider and menu handler made by init(). It then
// describes a menu with menuOf(), has createHandler() build the rows, looks them up by id with
// row() and checks their state after a trigger or an outside change. Log lines are checked where a
// failed assertion or a lifetime leaves no other trace.
class tst_MenuActionStore : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init() before and cleanup() after each test function, and for data-driven
    // tests around every table row, so no state passes from one row to the next.
    void init();
    void cleanup();

    void storeLogsWhenMadeAndWhenGone();
    void windowRowsWithoutAWindow_data();
    void windowRowsWithoutAWindow();
    void windowRowsFollowTheWindow();
    void destroyedWindowDisablesTheWindowRows();
    void volumeRowsFollowTheAudioOutput();
    void checkForUpdatesSignals_data();
    void checkForUpdatesSignals();
    void invitationRowsShareOneChatSessionWatcher();
    void editRowsFollowTheFocusedField();
    void editRowsWithoutAHandler();
    void votesReachEveryRowOfAnId();
    void contextIncludedTwiceGetsOneHandler();
    void invalidContextsAndGroupsAddNothing_data();
    void invalidContextsAndGroupsAddNothing();
    void parkedCallRows_data();
    void parkedCallRows();

private:
    // A main-window menu bar over the session, built from the layout.
    MenuBarHandler *createHandler(const LayoutItem &menu, QObject *window = nullptr);
    // Gives null when the id has no row or the object found is not a MenuItem. Menu ids work here
    // as well as action ids.
    MenuItem *row(MenuBarHandler *handler, int id) const
    {
        return qobject_cast<MenuItem *>(handler->getMenuItem(id));
    }

    // Has to outlive the menu handler and the menu-bar handlers, which are built over it.
    std::unique_ptr<Kelvo::Sessions::SessionManagerBase> m_Session;
    Providers::MenuActionProvider *m_Actions = nullptr;
    Utils::MenuHandler *m_MenuHandler = nullptr;
    // Obtained from m_MenuHandler and not deleted by cleanup(). A test that deletes it early also
    // sets it to null.
    Utils::TextFieldActionsHandler *m_TextFields = nullptr;
    // Handed as the last argument to the menu handler, and to the menu-bar handlers that get no
    // window. cleanup() deletes neither kind directly and relies on this object to take them
    // along.
    QObject *m_Owner = nullptr;
};

void tst_MenuActionStore::init()
{
    // The session owns its configuration.
    m_Session = std::make_unique<Kelvo::Sessions::SessionManagerBase>(
        QStringLiteral("ann@test.example"),
        new Kelvo::Configuration::Config(QMap<int, QVariant>()));
    // Made before the menu handler, which receives it, and deleted by cleanup().
    m_Actions = Providers::MenuActionProvider::create(nullptr);
    m_Owner = new QObject;
    m_MenuHandler = new Utils::MenuHandler(m_Session.get(), nullptr, m_Actions, nullptr, nullptr,
                                           nullptr, nullptr, nullptr, m_Owner);
    m_TextFields = m_MenuHandler->getTextFieldActionsHandler();
}

void tst_MenuActionStore::cleanup()
{
    // Users go before what they use: first the owner with the handlers, then the actions they were
    // given, and the session last. Another order would leave handlers alive with pointers to
    // deleted objects.
    delete m_Owner;
    delete m_Actions;
    m_Session.reset();
}

// Builds a menu bar whose only top entry is the given menu. The actions are created before the
// handler is returned, so callers can look up rows at once.
MenuBarHandler *tst_MenuActionStore::createHandler(const LayoutItem &menu, QObject *window)
{
    // This layout is a local and ends with the function while the handler lives on, so the handler
    // must not keep a reference to it.
    MenuBarLayout layout(kMain);
    layout.getSubItems() = {menu};
    auto *handler = new MenuBarHandler(layout, m_MenuHandler, window ? window : m_Owner);
    handler->createActions();
    return handler;
}

void tst_MenuActionStore::storeLogsWhenMadeAndWhenGone()
{
    LogCapture capture;
    auto *store = new MenuActionStore(nullptr, nullptr, nullptr, false, nullptr, nullptr);
    // The address is turned into text while the store exists, because the same text is searched
    // for again after the delete. It also keeps lines about other stores out of the count.
    const QString line = QStringLiteral("store: 0x%1").arg(quintptr(store), 0, 16);
    QCOMPARE(countLines(capture, line), 1);
    delete store;
    // The count covers both lines: one from the constructor and one more from the destructor.
    QCOMPARE(countLines(capture, line), 2);
}

// Without a window the rows that act on it are disabled; the always-on-top
// row is checkable and hidden.
void tst_MenuActionStore::windowRowsWithoutAWindow_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<bool>("checkable");
    QTest::newRow("minimize") << int(ActionId::EMinimize) << false << true << false;
    QTest::newRow("zoom") << int(ActionId::EZoom) << false << true << false;
    QTest::newRow("close") << int(ActionId::EClose) << false << true << false;
    QTest::newRow("close tab") << int(ActionId::ECloseTab) << false << true << false;
    QTest::newRow("next tab") << int(ActionId::ESelectNextTab) << false << true << false;
    QTest::newRow("always on top") << int(ActionId::EAlwaysOnTop) << false << false << true;
}

void tst_MenuActionStore::windowRowsWithoutAWindow()
{
    QFETCH(int, id);
    QFETCH(bool, enabled);
    QFETCH(bool, visible);
    QFETCH(bool, checkable);
    // No window is ever set on this handler, so the state checked below is the one createActions()
    // leaves.
    MenuBarHandler *handler
        = createHandler(menuOf({LayoutItem(kMain, ItemType::EMenuBarAction, id)}));
    MenuItem *item = row(handler, id);
    // row() may give null, and the checks below dereference the item.
    QVERIFY(item);
    QCOMPARE(item->isEnabled(), enabled);
    QCOMPARE(item->isVisible(), visible);
    QCOMPARE(item->isCheckable(), checkable);
}

// After a change of window the rows act on the new window only, and a row
// bound again acts once per trigger.
void tst_MenuActionStore::windowRowsFollowTheWindow()
{
    // Outlives the windows, whose end reaches the handler.
    QList<const QObject *> windowChanged;
    CountingWindow first;
    CountingWindow second;
    // A QWindow gets its platform window from create(). Without one, close() sends no close event
    // and there would be nothing to count.
    first.create();
    second.create();
    MenuBarHandler *handler
        = createHandler(menuOf({LayoutItem(kMain, ItemType::EMenuBarAction, ActionId::EClose),
                                LayoutItem(kMain, ItemType::EMenuBarAction, ActionId::EZoom),
                                LayoutItem(kMain, ItemType::EMenuBarAction, ActionId::EMinimize)}));
    // The connection lasts as long as the handler and the test object, which is longer than this
    // function. Locals end in reverse order, so the windows go while the list still exists, and a
    // windowChanged caused by their end can still be appended safely to a live list.
    connect(handler, &MenuActionStore::windowChanged, this,
            [&windowChanged](const QObject *window) { windowChanged.append(window); });
    MenuItem *close = row(handler, ActionId::EClose);
    QVERIFY(!close->isEnabled());

    // Four calls but three signals: the last one sets the window that is already current, and that
    // is no change.
    handler->setWindow(&first);
    handler->setWindow(&second);
    handler->setWindow(&first);
    handler->setWindow(&first);
    QCOMPARE(windowChanged, (QList<const QObject *>{&first, &second, &first}));
    QVERIFY(close->isEnabled());
    // The row was bound to the first window, then to the second, then to the first again. One
    // close request, not two, shows that the earlier binding was dropped when the window changed.
    close->trigger();
    QCOMPARE(first.closeRequests, 1);
    QCOMPARE(second.closeRequests, 0);

    handler->setWindow(&second);
    // The first window stays at 1 here, so the trigger reaches the new window alone.
    close->trigger();
    QCOMPARE(first.closeRequests, 1);
    QCOMPARE(second.closeRequests, 1);
    // The zoom row keeps its one functor across the changes.
    QCOMPARE(row(handler, ActionId::EZoom)->findChildren<Utils::Functor *>().size(), 1);
    QVERIFY(row(handler, ActionId::EMinimize)->isEnabled());
}

void tst_MenuActionStore::destroyedWindowDisablesTheWindowRows()
{
    // Made on the heap so that the test decides when the window ends.
    auto *window = new QWindow;
    MenuBarHandler *handler
        = createHandler(menuOf({LayoutItem(kMain, ItemType::EMenuBarAction, ActionId::EMinimize)}));
    handler->setWindow(window);
    QVERIFY(row(handler, ActionId::EMinimize)->isEnabled());
    // Connected after setWindow(), so the list holds only what the deletion causes.
    QList<const QObject *> windowChanged;
    connect(handler, &MenuActionStore::windowChanged, this,
            [&windowChanged](const QObject *changed) { windowChanged.append(changed); });
    delete window;
    // One signal is expected, and it carries null, not the address of the deleted window.
    QCOMPARE(windowChanged, QList<const QObject *>{nullptr});
    QVERIFY(!row(handler, ActionId::EMinimize)->isEnabled());
}

// The rows change the real volume and are disabled at its limits.
void tst_MenuActionStore::volumeRowsFollowTheAudioOutput()
{
    // The rows are made from the same session, so this is the object whose volume they change.
    IMediaHandlerAudio *audio = m_Session->getMediaCallController()->GetMediaHandlerAudio();
    // The volume is set to its upper limit before the rows exist, which tests their first state as
    // well as their later updates.
    audio->setOutputVolume(IMediaHandlerAudio::s_MaxVolume);
    MenuBarHandler *handler = createHandler(
        menuOf({LayoutItem(kMain, ItemType::EMenuBarAction, ActionId::EVolumeUp),
                LayoutItem(kMain, ItemType::EMenuBarAction, ActionId::EVolumeDown)}));
    MenuItem *up = row(handler, ActionId::EVolumeUp);
    MenuItem *down = row(handler, ActionId::EVolumeDown);
    QVERIFY(!up->isEnabled());
    QVERIFY(down->isEnabled());

    // One step down and one step up again: the volume goes from the maximum to the maximum minus
    // s_VolumeStep and back, and the up row is enabled only in between.
    down->trigger();
    QCOMPARE(audio->getOutputVolume(),
             IMediaHandlerAudio::s_MaxVolume - IMediaHandlerAudio::s_VolumeStep);
    QVERIFY(up->isEnabled());
    up->trigger();
    QCOMPARE(audio->getOutputVolume(), IMediaHandlerAudio::s_MaxVolume);
    QVERIFY(!up->isEnabled());

    // This change does not come from a row, so the rows have to listen to the audio object and not
    // just to their own triggers.
    audio->setOutputVolume(IMediaHandlerAudio::s_MinVolume);
    QVERIFY(!down->isEnabled());
    QVERIFY(up->isEnabled());
}

void tst_MenuActionStore::checkForUpdatesSignals_data()
{
    // The columns hold the values for the configuration items 209 and 212. The row is to be
    // visible only when both are true.
    QTest::addColumn<QVariant>("item209");
    QTest::addColumn<QVariant>("item212");
    QTest::addColumn<bool>("visible");
    QTest::newRow("both on") << QVariant(true) << QVariant(true) << true;
    QTest::newRow("209 off") << QVariant(false) << QVariant(true) << false;
    QTest::newRow("212 off") << QVariant(true) << QVariant(false) << false;
    // An invalid QVariant stands for an item that is left out of the configuration, which has to
    // count as off.
    QTest::newRow("212 missing") << QVariant(true) << QVariant() << false;
}

void tst_MenuActionStore::checkForUpdatesSignals()
{
    QFETCH(QVariant, item209);
    QFETCH(QVariant, item212);
    QFETCH(bool, visible);
    // Item 209 is put in every time, while 212 is inserted only when it holds a value, so a
    // missing item is really absent and not present with an invalid value.
    QMap<int, QVariant> items{{209, item209}};
    if (item212.isValid())
        items.insert(212, item212);
    // The configuration differs for each table row, so this test has its own session in place of
    // the one from init(). As locals, the handler, the menu handler and the session end in that
    // order.
    Kelvo::Sessions::SessionManagerBase session(QStringLiteral("ann@test.example"),
                                                new Kelvo::Configuration::Config(items));
    Utils::MenuHandler menuHandler(&session, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                   nullptr, nullptr);
    // The layout has no entries and createActions() is not called, because the signals under test
    // do not depend on rows.
    MenuBarHandler handler(MenuBarLayout(kMain), &menuHandler, nullptr);
    QSignalSpy visibility(&handler, &MenuActionStore::changeVisibilityOfCheckForUpdatesMenu);
    QSignalSpy enabling(&handler, &MenuActionStore::enableCheckForUpdatesMenu);

    // Every event renews both votes from the state now: the end of a share
    // leaves the row disabled while the call goes on.
    handler.onConfigUpdated();
    // One event gives one visibility signal, even though two votes are renewed.
    QCOMPARE(visibility.count(), 1);
    QCOMPARE(visibility.last().first().toBool(), visible);
    QCOMPARE(enabling.last().first().toBool(), true);
    handler.onActiveCallsChanged(true);
    // An active call disables the row but leaves its visibility alone, which depends on the
    // configuration.
    QCOMPARE(enabling.last().first().toBool(), false);
    handler.onShareStateChanged(false);
    QCOMPARE(enabling.last().first().toBool(), false);
    QCOMPARE(visibility.last().first().toBool(), visible);
    handler.onActiveCallsChanged(false);
    QCOMPARE(enabling.last().first().toBool(), true);
    // There were four events: the configuration update, a call starting, a share ending and the
    // call ending. Each one emits, also the share event, which repeats the value false.
    QCOMPARE(enabling.count(), 4);
}

// The guest-invitation rows wait for the chat sub-session, all through one
// watcher; the session here never connects.
void tst_MenuActionStore::invitationRowsShareOneChatSessionWatcher()
{
    MenuBarHandler *handler = createHandler(menuOf(
        {LayoutItem(kMain, ItemType::EProviderAction, MenuActionId::ActionNewMyRoomInvitation),
         LayoutItem(kMain, ItemType::EProviderAction, MenuActionId::ActionCopyGuestInvitation),
         LayoutItem(kMain, ItemType::EProviderAction, MenuActionId::ActionPreferences)}));
    const QList<Utils::SessionStateWatcherEnabler *> watchers
        = handler->findChildren<Utils::SessionStateWatcherEnabler *>();
    // findChildren() searches the whole tree below the handler, so one watcher for each of the two
    // invitation rows would show up here as 2.
    QCOMPARE(watchers.size(), 1);
    QVERIFY(!watchers.first()->isEnabled());
    QVERIFY(!row(handler, MenuActionId::ActionNewMyRoomInvitation)->isEnabled());
    QVERIFY(!row(handler, MenuActionId::ActionCopyGuestInvitation)->isEnabled());
    QVERIFY(row(handler, MenuActionId::ActionPreferences)->isEnabled());
    // The test emits the watcher's own signal to stand for a session that has connected, as the
    // session here stays unconnected.
    emit watchers.first()->sessionEnabled(true);
    // Once the session no longer holds the row back, its state depends on the provider action. The
    // row is therefore compared with that action and not with a fixed true.
    QVERIFY(row(handler, MenuActionId::ActionNewMyRoomInvitation)->isEnabled()
            == m_Actions->getAction(MenuActionId::ActionNewMyRoomInvitation)->isEnabled());
}

// Enabled only while the focused field allows the action; a trigger acts on
// it; binding again adds nothing; without the handler the rows lose it.
void tst_MenuActionStore::editRowsFollowTheFocusedField()
{
    // Text left on the system clipboard by another program must not influence the result.
    QGuiApplication::clipboard()->clear();
    MenuBarHandler *handler = createHandler(
        menuOf({LayoutItem(kMain, ItemType::EMenuBarAction, ActionId::ECut),
                LayoutItem(kMain, ItemType::EMenuBarAction, ActionId::ECopy),
                LayoutItem(kMain, ItemType::EMenuBarAction, ActionId::EPaste),
                LayoutItem(kMain, ItemType::EMenuBarAction, ActionId::ESelectAll)}));
    MenuItem *cut = row(handler, ActionId::ECut);
    MenuItem *copy = row(handler, ActionId::ECopy);
    MenuItem *paste = row(handler, ActionId::EPaste);
    MenuItem *selectAll = row(handler, ActionId::ESelectAll);
    // No field has the focus yet, so all four rows start disabled.
    QVERIFY(!cut->isEnabled() && !copy->isEnabled() && !paste->isEnabled());
    QVERIFY(!selectAll->isEnabled());

    Field field;
    field.readOnly = true;
    // With a focused field but no selection, copy stays disabled while paste and select-all become
    // enabled. Paste is allowed although the field is read-only and the clipboard is empty; the
    // field itself reports canPaste as true.
    m_TextFields->setEnabled(true, &field);
    QVERIFY(!copy->isEnabled());
    QVERIFY(paste->isEnabled());
    QVERIFY(selectAll->isEnabled());
    // The selection makes copy possible, while cut stays disabled because the field is read-only.
    m_TextFields->setSelectedText(QStringLiteral("ann"));
    QVERIFY(copy->isEnabled());
    QVERIFY(!cut->isEnabled());

    // createActions() has bound this row already. If binding again added a second connection,
    // "copy" would stand twice in the list compared below.
    handler->connectTextFieldAction(copy, ActionId::ECopy);
    copy->trigger();
    selectAll->trigger();
    QCOMPARE(field.calls, QStringList({QStringLiteral("copy"), QStringLiteral("selectAll")}));

    // The handler goes while its rows remain. The member is set to null because the pointer is no
    // longer valid.
    delete m_TextFields;
    m_TextFields = nullptr;
    QVERIFY(copy->isEnabled());
    copy->trigger();
    // The count is still 2, so the trigger of the enabled row no longer reaches the field.
    QCOMPARE(field.calls.size(), 2);
}

void tst_MenuActionStore::editRowsWithoutAHandler()
{
    LogCapture capture;
    MenuBarLayout layout(WindowContext::ELoginWindow);
    // This constructor takes the action provider directly and gets no menu handler, so there is no
    // source for a text-field handler.
    MenuBarHandler handler(layout, m_Actions, nullptr, nullptr);
    handler.createActions();
    // The failed assertion is only logged: the copy row still exists, it just has no text-field
    // handler behind it.
    QVERIFY(handler.getMenuItem(ActionId::ECopy));
    QVERIFY(capture.contains(
        QStringLiteral("m_TextFieldActionsHandler failed. break with failed assertion")));
}

// An id that stands in two menus keeps both rows; QML votes reach both.
void tst_MenuActionStore::votesReachEveryRowOfAnId()
{
    const LayoutItem voiceMails(kMain, ItemType::EMenuBarAction, ActionId::EShowVoiceMails);
    MenuBarHandler *handler = createHandler(menuOf({voiceMails, voiceMails}));
    const QList<MenuItem *> rows = handler->getMenuItems(ActionId::EShowVoiceMails);
    QCOMPARE(rows.size(), 2);
    // With several rows for one id, getMenuItem() gives the first of them.
    QCOMPARE(handler->getMenuItem(ActionId::EShowVoiceMails), rows.first());
    QObject qmlItem;
    QObject *voter = handler->getVoterObject(ActionId::EShowVoiceMails, &qmlItem);
    // Asking again for the same id and item gives the same voter. A second voter would leave the
    // first one's vote standing.
    QCOMPARE(handler->getVoterObject(ActionId::EShowVoiceMails, &qmlItem), voter);
    // The voter is written by property name, as a QML binding would do it, and a single write has
    // to reach both rows.
    voter->setProperty("visible", false);
    QVERIFY(!rows.at(0)->isVisible());
    QVERIFY(!rows.at(1)->isVisible());
    voter->setProperty("visible", true);
    QVERIFY(rows.at(0)->isVisible());
    QVERIFY(rows.at(1)->isVisible());
}

// The rows of the context each time, its handler once; a missing handler is
// logged and the other items are still built.
void tst_MenuActionStore::contextIncludedTwiceGetsOneHandler()
{
    const LayoutItem context(kMain, ItemType::ELayout, Context::ESelectedContactsActions);
    // The number of rows is taken from the layout itself, so the test keeps working when entries
    // are added to this context.
    const int contextRows
        = MenuBarLayout(kMain, Context::ESelectedContactsActions).getSubItems().size();
    // With an empty context the total below would be 1 whether or not the context was included,
    // and the test would prove nothing.
    QVERIFY(contextRows > 0);
    LogCapture capture;
    MenuBarHandler *handler = createHandler(menuOf(
        {context, LayoutItem(kMain, ItemType::EMenuBarAction, ActionId::EVolumeUp), context}));
    MenuModel *menu = row(handler, MenuId::ECalls)->getMenuModel();
    // The context counts twice and the volume row once, so a context of 3 rows would give 7.
    QCOMPARE(menu->rowCount(), 2 * contextRows + 1);
    // A handler that is not there is never connected, once or twice.
    QCOMPARE(countLines(capture,
                        QStringLiteral("(handler) failed. \"Signal receiver must not be NULL "
                                       "because it causes a crash.\"")),
             0);
    QVERIFY(row(handler, ActionId::EVolumeUp));
}

void tst_MenuActionStore::invalidContextsAndGroupsAddNothing_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("line");
    // Tells whether the refused entry still brings rows of its own, beside the volume row that
    // follows it.
    QTest::addColumn<bool>("addsRows");
    QTest::newRow("voice-mail placeholder")
        << int(ItemType::ELayout) << int(Context::EVoiceMailCommsActions)
        << "invalid id: Utils::MenuBar::Context::Value(EVoiceMailCommsActions)" << true;
    // The expected text stops after the prefix, so the way the unknown number is written does not
    // matter.
    QTest::newRow("group 205") << int(ItemType::EActionGroup) << 205 << "invalid id: " << false;
    QTest::newRow("invalid type") << int(ItemType::EInvalid) << 0
                                  << "invalid type: Utils::MenuBar::ItemType::Value(EInvalid)"
                                  << false;
}

void tst_MenuActionStore::invalidContextsAndGroupsAddNothing()
{
    QFETCH(int, type);
    QFETCH(int, id);
    QFETCH(QString, line);
    QFETCH(bool, addsRows);
    LogCapture capture;
    MenuBarHandler *handler
        = createHandler(menuOf({LayoutItem(kMain, static_cast<ItemType::Value>(type), id),
                                LayoutItem(kMain, ItemType::EMenuBarAction, ActionId::EVolumeUp)}));
    // The volume row alone makes a count of 1, so anything above that comes from the entry under
    // test.
    QCOMPARE(row(handler, MenuId::ECalls)->getMenuModel()->rowCount() > 1, addsRows);
    QVERIFY(countLines(capture, line) > 0);
    QVERIFY(capture.contains(QStringLiteral("false failed")));
    // The entry after the refused one still has to be built, so one bad entry must not end the
    // loop over the layout.
    QVERIFY(row(handler, ActionId::EVolumeUp));
}

// Pull call stands at the retrieve row's place; the retrieve row holds the
// parked-call actions when both kinds are offered and hides without any;
// single retrieve actions follow as rows of their own. "-" marks a hidden row.
void tst_MenuActionStore::parkedCallRows_data()
{
    QTest::addColumn<bool>("sipRetrieve");
    QTest::addColumn<bool>("jaskRetrieve");
    QTest::addColumn<QStringList>("rows");
    // Number of rows inside the sub-menu of the retrieve row, as opposed to rows beside it.
    QTest::addColumn<int>("retrieveRows");
    // With both kinds available the two actions move into the sub-menu, so neither "sip" nor
    // "jask" stands as a row of its own.
    QTest::newRow("both retrieve kinds")
        << true << true << QStringList{"pull", "retrieve", "volume"} << 2;
    // A single kind gets no sub-menu: "retrieve" is hidden and empty, "sip" is shown directly, and
    // "jask" is there as a row but hidden.
    QTest::newRow("server retrieve only")
        << true << false << QStringList{"pull", "retrieve-", "sip", "jask-", "volume"} << 0;
    QTest::newRow("no retrieve action")
        << false << false << QStringList{"pull", "retrieve-", "sip-", "jask-", "volume"} << 0;
}

void tst_MenuActionStore::parkedCallRows()
{
    QFETCH(bool, sipRetrieve);
    QFETCH(bool, jaskRetrieve);
    QFETCH(QStringList, rows);
    QFETCH(int, retrieveRows);
    // Each action is named for what it stands for, so each row tells which it mirrors.
    const QList<QPair<MenuActionId::Value, bool>> shown{
        {MenuActionId::ActionCallPull, true},
        {MenuActionId::ActionCallParkRetrieveSIP, sipRetrieve},
        {MenuActionId::ActionCallParkRetrieveJASK, jaskRetrieve}};
    // In the same order as the list above, because the loop pairs both by index.
    const QStringList names{QStringLiteral("pull"), QStringLiteral("sip"), QStringLiteral("jask")};
    for (int i = 0; i < shown.size(); ++i) {
        m_Actions->getAction(shown.at(i).first)->setText(names.at(i));
        // Text and visibility are set before the handler is made, so the rows are built from this
        // state.
        m_Actions->getAction(shown.at(i).first)->setVisible(shown.at(i).second);
    }
    MenuBarHandler *handler = createHandler(
        menuOf({LayoutItem(kMain, ItemType::EMenu, MenuId::ERetrieveParkedCall),
                LayoutItem(kMain, ItemType::EActionGroup, ActionGroupId::ECallPullAndPark),
                LayoutItem(kMain, ItemType::EMenuBarAction, ActionId::EVolumeUp)}));
    MenuItem *retrieve = row(handler, MenuId::ERetrieveParkedCall);
    QStringList found;
    // The retrieve and volume rows are recognised by pointer, the others by the text they take
    // from their action. For the server-only case this yields "pull", "retrieve-", "sip", "jask-"
    // and "volume", so one comparison covers order, presence and visibility.
    for (MenuItem *item : row(handler, MenuId::ECalls)->getMenuModel()->getItems()) {
        const QString name = item == retrieve           ? QStringLiteral("retrieve")
            : item == row(handler, ActionId::EVolumeUp) ? QStringLiteral("volume")
                                                        : item->getText();
        found.append(item->isVisible() ? name : name + QLatin1Char('-'));
    }
    QCOMPARE(found, rows);
    QCOMPARE(retrieve->getMenuModel()->rowCount(), retrieveRows);
}

// Two classes with Q_OBJECT are defined in this source file, the test and Field, so their
// generated meta-object code is included after both are complete.
QTEST_MAIN(tst_MenuActionStore)
#include "tst_menu_action_store.moc"
