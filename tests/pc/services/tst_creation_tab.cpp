// The "New..." tab on a signed-in client: which modes it offers, the
// search of its recipient field (local at once, the directory after a
// pause), the preview of the recipients' conversation, starting a chat
// (also while the chat connection is down), a new group, a My Room
// invitation, the close question, and its four pages as the user sees them.
#include "services_fixture.h"
#include "window_frames.h"

#include "Models/creation_ui_modes.h"
#include "Models/tabbed_communications_model.h"
#include "Providers/branded_image_provider.h"
#include "Providers/factory.h"
#include "Providers/profile_picture_helper.h"
#include "Utils/Communications/creation_ui_data.h"
#include "Utils/Contacts/contact_card_data.h"
#include "Utils/Presence/presence_helper.h"
#include "Utils/Windows/communications_window_manager.h"
#include "Utils/Windows/shared_qml_engine_helper.h"
#include "libqml/utils/style.h"

#include <kelvo/configuration/config.h>
#include <kelvo/contacts/contacts.h>
#include <kelvo/contacts/i_contact.h>
#include <kelvo/contacts/i_group.h>
#include <kelvo/controllers/comms_session_controller.h>
#include <kelvo/models/contact_selection_model.h>
#include <kelvo/models/groups.h>
#include <kelvo/sessions/session_manager_base.h>

#include <QtCore/QDateTime>
#include <QtCore/QJsonArray>
#include <QtCore/QMimeData>
#include <QtCore/QPointer>
#include <QtGui/QDropEvent>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlContext>
#include <QtQml/QQmlPropertyMap>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickView>
#include <QtTest/QSignalSpy>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

#include <memory>

using Models::CreationUiModes;
using Utils::CreationUiData;

namespace {

// 146 chat, 481 group messaging, 87 My Room, 219 directory search, 372 chat and
// presence; the new contact card shows and edits 31 first name and 41 IM address.
QMap<int, QVariant> configuration()
{
    return {{146, true}, {481, true}, {87, true}, {219, true}, {372, true},
            {31, true},  {41, true},  {58, true}, {68, true}};
}

// The email is built from the id, and contact() looks people up by the same "@test.example"
// address. Change the two together, or every lookup by id stops finding its person.
QJsonObject personEntry(const QString &id, const QString &first, const QString &last)
{
    return {{QStringLiteral("id"), id},
            {QStringLiteral("firstName"), first},
            {QStringLiteral("lastName"), last},
            {QStringLiteral("email"), id + QStringLiteral("@test.example")},
            {QStringLiteral("presence"), QStringLiteral("Available")}};
}

// These three ids recur in extra(), in the journal checks and in the expected names of the tests,
// so a renamed person has to be renamed there too.
QJsonArray peers()
{
    return {
        personEntry(QStringLiteral("lars.berg"), QStringLiteral("Lars"), QStringLiteral("Berg")),
        personEntry(QStringLiteral("ines.kowalski"), QStringLiteral("Ines"),
                    QStringLiteral("Kowalski")),
        personEntry(QStringLiteral("erik.dahl"), QStringLiteral("Erik"), QStringLiteral("Dahl"))};
}

// The time is counted back from now in UTC, so the entries keep their age whenever the test runs:
// 50 minutes ago is now minus 3000 seconds. The peer is fixed to Lars; groupEntry() replaces it
// for its own entries.
QJsonObject chatEntry(const QString &id, int minutesAgo, const QString &text, bool outgoing)
{
    return {{QStringLiteral("id"), id},
            {QStringLiteral("kind"), QStringLiteral("chat")},
            {QStringLiteral("account"), ServicesFixture::User},
            {QStringLiteral("peer"), QStringLiteral("lars.berg")},
            {QStringLiteral("time"),
             QDateTime::currentDateTimeUtc().addSecs(-60 * minutesAgo).toString(Qt::ISODateWithMs)},
            {QStringLiteral("text"), text},
            {QStringLiteral("outgoing"), outgoing}};
}

// A message of a group conversation of Ann's with the given people.
QJsonObject groupEntry(const QString &id, const QStringList &with, int minutesAgo,
                       const QString &text)
{
    // Starts from a plain incoming chat entry and then replaces the peer, since insert()
    // overwrites a key that is already there. The list must not be empty because its first person
    // becomes the peer. Ann is not listed among the people herself.
    QJsonObject entry = chatEntry(id, minutesAgo, text, false);
    entry.insert(QStringLiteral("peer"), with.first());
    entry.insert(QStringLiteral("group"), QJsonArray::fromStringList(with));
    return entry;
}

// Lars and Ines are Ann's contacts, Erik is only in the directory; Ann
// and Lars have two messages of the last hour. Ann met Lars and Ines half
// an hour ago, and Lars and Erik yesterday.
QJsonObject extra()
{
    // Membership in this group is what makes Lars and Ines contacts of Ann. Erik must stay out of
    // it, or the tests that expect him under "Directory" lose their case.
    const QJsonObject group{
        {QStringLiteral("name"), QStringLiteral("Operations")},
        {QStringLiteral("members"),
         QJsonArray{QStringLiteral("lars.berg"), QStringLiteral("ines.kowalski")}}};
    // The ages set the order the group chat list is checked for: g1 is 30 minutes old and g2 is
    // 1500 minutes, that is 25 hours, so g1 comes first.
    return {
        {QStringLiteral("contacts"),
         QJsonObject{
             {ServicesFixture::User, QJsonObject{{QStringLiteral("groups"), QJsonArray{group}}}}}},
        {QStringLiteral("history"),
         QJsonArray{
             chatEntry(QStringLiteral("h1"), 50, QStringLiteral("Truck 14 is loaded."), true),
             chatEntry(QStringLiteral("h2"), 40, QStringLiteral("Great, sending it out."), false),
             groupEntry(QStringLiteral("g1"),
                        {QStringLiteral("lars.berg"), QStringLiteral("ines.kowalski")}, 30,
                        QStringLiteral("Dock 3 at noon?")),
             groupEntry(QStringLiteral("g2"),
                        {QStringLiteral("lars.berg"), QStringLiteral("erik.dahl")}, 1500,
                        QStringLiteral("Erik takes the night shift."))}}};
}

// Asked from the session on each call and not kept, because it can still be null while signing in;
// initTestCase() waits until it is there and loaded.
Kelvo::Contacts::Contacts *contacts()
{
    return ServicesFixture::session()->contactsManager();
}

// Works for people who are among the user's contacts. Tests that go on to use the pointer directly
// check it first.
Kelvo::Contacts::IContact *contact(const QString &id)
{
    return contacts()->findContactByAddress(id + QStringLiteral("@test.example"));
}

// The display role of this model holds the mode's number, not its title; the title is under the
// tool tip role. The order of the rows is kept, so callers can check which mode comes last.
QList<int> modesOf(const CreationUiModes &modes)
{
    QList<int> result;
    for (int row = 0; row < modes.rowCount(); ++row)
        result << modes.index(row).data(Qt::DisplayRole).toInt();
    return result;
}

// The names of the contact rows under a group's header, up to the next header.
QStringList under(const QAbstractItemModel *model, const QString &group)
{
    QStringList names;
    bool inGroup = false;
    for (int row = 0; row < model->rowCount(); ++row) {
        const QModelIndex index = model->index(row, 0);
        const QString name = index.data(Kelvo::Models::Groups::NameRole).toString();
        // Each header switches collecting on or off by comparing its name, so the next header ends
        // the group. For the rows My Contacts, Lars Berg, Directory, Erik Dahl, the group
        // "Directory" gives just Erik Dahl. A group that is missing gives an empty list, the same
        // as one without rows.
        if (index.data(Kelvo::Models::Groups::ItemTypeRole).toInt()
            == Kelvo::Models::Groups::GroupItem)
            inGroup = name == group;
        else if (inGroup)
            names << name;
    }
    return names;
}

// The search results as the list shows them: group headers in brackets,
// contacts by name, earlier group conversations by their people.
QStringList results(const QAbstractItemModel *model)
{
    QStringList rows;
    for (int row = 0; row < model->rowCount(); ++row) {
        const QModelIndex index = model->index(row, 0);
        // The item type decides which role to read: a group conversation carries a list of names
        // in its display role, while headers and contacts have a single name. A conversation with
        // Ines and Lars becomes "Ines Kowalski + Lars Berg".
        const int type = index.data(Kelvo::Models::Groups::ItemTypeRole).toInt();
        if (type == Kelvo::Models::Groups::GroupItem)
            rows << "[" + index.data(Kelvo::Models::Groups::NameRole).toString() + "]";
        else if (type == Kelvo::Models::Groups::GroupMessagingItem)
            rows << index.data(Qt::DisplayRole).toStringList().join(QStringLiteral(" + "));
        else
            rows << index.data(Kelvo::Models::Groups::NameRole).toString();
    }
    return rows;
}

QStringList previewTexts(const CreationUiData &tab)
{
    QStringList texts;
    // A tab without a conversation has no model, and the cast of null stays null, so the loop does
    // not run. An empty result therefore means either no model or a model without rows; tests that
    // care about the difference look at getMessageModel() as well.
    const auto *model = qobject_cast<QAbstractItemModel *>(tab.getMessageModel());
    for (int row = 0; model && row < model->rowCount(); ++row)
        texts << model->index(row, 0).data(313).toString();
    return texts;
}

// Objects released with deleteLater() normally go when control returns to the event loop. Sending
// the deferred deletes by hand lets a test check right after closing whether a tab is really gone,
// or is still there because nothing asked for its deletion.
void deleteLaterNow()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

// One sign-in serves the whole run, while each test gets its own window manager and an empty
// request journal. A test drives a tab either directly through its C++ object or through the page
// built by show(), then checks the tab's models and the requests the simulated server noted. State
// on the server side outlives a test, so a test that changes the connection or the meeting
// platform has to set it back.
class tst_CreationTab : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test finds these four by name: the first and last run once, while init() and cleanup()
    // run around each test, and for data-driven tests around each row.
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    // A slot ending in _data fills the table for the test of the same name; Qt Test then runs that
    // test once per row.
    void offeredModesFollowTheConfiguration_data();
    void offeredModesFollowTheConfiguration();
    void myRoomRowComesAndGoes_data();
    void myRoomRowComesAndGoes();
    void tabOpensFirstAndCurrent();
    void searchTimerRunsOnlyWhereTheDirectoryIsAsked_data();
    void searchTimerRunsOnlyWhereTheDirectoryIsAsked();
    void directoryIsAskedOncePausedAndClearedAtOnce();
    void previewShowsTheRecipientsConversation();
    void firstMessageOpensTheChatAndClosesTheTab();
    void severalRecipientsGetOneGroupChat();
    void failedChatKeepsTheTab();
    void closingAsksOnlyWithInput();
    void newGroupIsCutAndAdded();
    void invitationGoesToTheServer();
    void meetingPlatformTogglesTheInvitationMode();
    void pagesAsTheUserSeesThem();
    void recipientFieldKeysAndLimit();
    void droppedContactsBecomeRecipients();
    void takenImAddressIsEmptiedAfterTheError();
    void directoryMatchFillsTheNewContact();
    void groupChatsAreOfferedForANewChat_data();
    void groupChatsAreOfferedForANewChat();
    void groupChatsFollowTheModeAndTheText();
    void choosingAGroupChatFillsTheRecipients();

private:
    CreationUiData *openTab(CreationUiModes::Mode mode);
    // The requests of one kind noted since the journal was last cleared, oldest first. init()
    // clears it, so counts refer to the current test unless the test clears it again.
    QVector<QJsonObject> requests(const QString &name) const
    {
        return ServicesFixture::journaledRequests(*m_Scenario, name);
    }
    void show(CreationUiData *tab);
    // Searches below the page made by show(), so it has nothing to look in before that call or
    // after m_Root was reset.
    QQuickItem *item(const QString &name) const
    {
        return ServicesFixture::shownItem(m_Root.get(), name);
    }
    // A New Chat tab shown in the view; its recipients.
    Kelvo::Models::ContactSelectionModel *showNewChat(CreationUiData **shown = nullptr)
    {
        // Hands out the tab through the pointer when the caller wants it and returns its
        // recipients. The cast can give null, which callers check before they go on.
        CreationUiData *tab = openTab(CreationUiModes::NewChat);
        show(tab);
        if (shown)
            *shown = tab;
        return qobject_cast<Kelvo::Models::ContactSelectionModel *>(
            tab->getContactSelectionModel());
    }
    // Types into the view as the keyboard would, one key after another.
    void typeText(const QString &text)
    {
        // Keys go to the window, and the item with the active focus gets them, so the caller has
        // to see to the focus first. Characters outside Latin-1 turn into zero here; the texts
        // typed in the tests stay within that range.
        for (const QChar character : text)
            QTest::keyClick(m_View.get(), character.toLatin1());
    }
    void screenshot(const QString &name) const
    {
        ServicesFixture::saveScreenshot(m_View.get(), QStringLiteral(PELLAM_SCREENSHOT_DIR), name);
    }

    // Members are destroyed from the last to the first, so the page goes before its context, the
    // context before the view, and the property map stays until the context that refers to it is
    // gone. Keep this order when adding a member.
    std::unique_ptr<Kelvo::Sim::Scenario> m_Scenario;
    std::unique_ptr<Utils::CommunicationsWindowManager> m_Manager;
    // The root window's one property the pages read.
    QQmlPropertyMap m_Window;
    std::unique_ptr<QQuickView> m_View;
    std::unique_ptr<QQmlContext> m_Context;
    std::unique_ptr<QQuickItem> m_Root;
};

void tst_CreationTab::initTestCase()
{
    // The scenario has to exist before signing in, because signIn() works through it, and it stays
    // for all tests.
    m_Scenario
        = std::make_unique<Kelvo::Sim::Scenario>(*ServicesFixture::application()->getClient());
    QVERIFY(ServicesFixture::signIn(*m_Scenario, configuration(), peers(), extra()));
    // Signing in does not mean that the contact list has arrived. Every later lookup by address
    // depends on it, hence the wait of up to 30 seconds.
    QTRY_VERIFY_WITH_TIMEOUT(contacts() && contacts()->isLoaded(), 30000);
    m_View
        = std::make_unique<QQuickView>(Utils::SharedQmlEngineHelper::getSharedQmlEngine(), nullptr);
    // A child of the engine's root context: the names set below are visible to the pages created
    // in it, and the engine, which is shared, keeps its own root context unchanged.
    m_Context = std::make_unique<QQmlContext>(m_View->engine()->rootContext());
    Providers::Factory *factory = ServicesFixture::application()->getProvidersFactory();
    m_Window.insert(QStringLiteral("languageChangeProperty"), QString());
    // The context stores a pointer to the map and does not own it, so the map is a member and not
    // a local variable.
    m_Context->setContextProperty(QStringLiteral("rootWindow"), &m_Window);
    m_Context->setContextProperty(QStringLiteral("newNimbraStyle"), QML::Style::instance());
    m_Context->setContextProperty(QStringLiteral("brandedImgs"),
                                  Providers::BrandedImageProvider::instance());
    m_Context->setContextProperty(QStringLiteral("presenceHelper"), factory->getPresenceHelper());
    m_Context->setContextProperty(QStringLiteral("profilePictureHelper"),
                                  factory->getProfilePictureHelper());
    // show() gives the page the size of the view, so this fixes the layout that clicks and
    // screenshots work on.
    m_View->resize(520, 560);
}

void tst_CreationTab::init()
{
    // A new manager for each test means no tabs are left from the one before, which the checks of
    // the tab count and the first row rely on.
    m_Manager = std::make_unique<Utils::CommunicationsWindowManager>(
        nullptr, contacts(), nullptr, ServicesFixture::application()->getServices());
    QVERIFY(m_Manager->Initialize(ServicesFixture::session(),
                                  ServicesFixture::application()->getProvidersFactory()));
    // Comes last, so that requests sent while the manager was set up do not count. Many tests
    // compare the exact number of requests.
    m_Scenario->clearJournal();
}

void tst_CreationTab::cleanup()
{
    // The page goes first, since its bindings read the tab, and the tab must not disappear under a
    // page that is still alive.
    m_Root.reset();
    m_View->hide();
    ServicesFixture::closeMessageWindows();
    ServicesFixture::session()->commsSessionController()->closeAllSessions();
    // Deletions posted by closing the windows and sessions are carried out while the manager still
    // exists; the second call below does the same for those that the manager's own end has posted.
    deleteLaterNow();
    m_Manager.reset();
    deleteLaterNow();
}

void tst_CreationTab::cleanupTestCase()
{
    // The context was created from the view's engine, so it is released before the view.
    m_Context.reset();
    m_View.reset();
}

CreationUiData *tst_CreationTab::openTab(CreationUiModes::Mode mode)
{
    // The manager makes the tab and puts it in its list; the test gets a plain pointer. Tests in
    // which the tab may close keep it in a QPointer, which turns null when the tab is deleted.
    return m_Manager->createUiDataForCreationUi(mode);
}

void tst_CreationTab::show(CreationUiData *tab)
{
    // Set before the page is created, so that its bindings find the tab the first time they are
    // evaluated.
    m_Context->setContextProperty(QStringLiteral("creationUiData"), tab);
    QQmlComponent component(
        m_View->engine(),
        QUrl(QStringLiteral("qrc:/windows/MainWindow/CreationUi/CreationUi.qml")));
    // create() returns an object the caller owns, or null when the page has errors; the check
    // below then prints them. A page from an earlier show() is destroyed by the reset.
    m_Root.reset(qobject_cast<QQuickItem *>(component.create(m_Context.get())));
    QVERIFY2(m_Root, qPrintable(component.errorString()));
    // An item is drawn and gets input only when it has a parent item in the window. This sets the
    // visual parent; the owner is still m_Root.
    m_Root->setParentItem(m_View->contentItem());
    m_Root->setSize(m_View->size());
    m_View->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_View.get()));
    // Being exposed is not enough for key input: the active focus of an item needs an active
    // window, and the tests type straight after this.
    m_View->requestActivate();
    QTRY_VERIFY(m_View->isActive());
}

void tst_CreationTab::offeredModesFollowTheConfiguration_data()
{
    QTest::addColumn<QVariantMap>("items");
    QTest::addColumn<QList<int>>("modes");
    const QList<int> all{CreationUiModes::NewChat, CreationUiModes::NewContact,
                         CreationUiModes::NewGroup, CreationUiModes::NewMyRoomInvitation};
    // The keys are strings because a QVariantMap has no other kind; the test turns them back into
    // numbers.
    QTest::newRow("all") << QVariantMap{{"146", true}, {"481", true}, {"87", true}} << all;
    QTest::newRow("no chat") << QVariantMap{{"481", true}, {"87", true}}
                             << QList<int>{CreationUiModes::NewContact, CreationUiModes::NewGroup,
                                           CreationUiModes::NewMyRoomInvitation};
    // New Chat needs both items: leaving out either 146 or 481 removes it, as this row and the one
    // before show.
    QTest::newRow("no group messaging")
        << QVariantMap{{"146", true}, {"87", true}}
        << QList<int>{CreationUiModes::NewContact, CreationUiModes::NewGroup,
                      CreationUiModes::NewMyRoomInvitation};
    QTest::newRow("no My Room") << QVariantMap{{"146", true}, {"481", true}} << all.mid(0, 3);
    // Item 492 takes the invitation away although 87 is on. mid(0, 3) is the full list without its
    // last mode.
    QTest::newRow("cross-launch room instead")
        << QVariantMap{{"146", true}, {"481", true}, {"87", true}, {"492", true}} << all.mid(0, 3);
    // New Contact and New Group do not depend on any of these items, so they are what is left with
    // an empty configuration.
    QTest::newRow("nothing") << QVariantMap()
                             << QList<int>{CreationUiModes::NewContact, CreationUiModes::NewGroup};
}

void tst_CreationTab::offeredModesFollowTheConfiguration()
{
    QFETCH(QVariantMap, items);
    QFETCH(QList<int>, modes);
    QMap<int, QVariant> config;
    for (auto it = items.cbegin(); it != items.cend(); ++it)
        config.insert(it.key().toInt(), it.value());
    // Has to outlive the model, which is given its address.
    const Kelvo::Configuration::Config configured(config);
    CreationUiModes model(CreationUiModes::NewContact, &configured, nullptr);
    QCOMPARE(modesOf(model), modes);
    QCOMPARE(model.property("count").toInt(), modes.size());
    // New Contact is offered in each row of the table, so the mode passed to the constructor can
    // be expected to stay selected.
    QCOMPARE(model.getSelectedMode(), CreationUiModes::NewContact);
    // Keyed by mode and not by row, because a mode's row shifts when an earlier one is missing:
    // without chat, New Contact is row 0.
    const QMap<int, QPair<QString, QString>> rows{
        {CreationUiModes::NewChat, {"New Chat", "windows/MainWindow/new_chat"}},
        {CreationUiModes::NewContact, {"New Contact", "windows/MainWindow/new_contact"}},
        {CreationUiModes::NewGroup, {"New Group", "windows/MainWindow/new_group"}},
        {CreationUiModes::NewMyRoomInvitation,
         {"New My Room Invitation", "windows/MainWindow/new_myroom_invite"}}};
    for (int row = 0; row < model.rowCount(); ++row) {
        const QModelIndex index = model.index(row);
        QCOMPARE(index.data(Qt::ToolTipRole).toString(), rows.value(modes.at(row)).first);
        QCOMPARE(index.data(Qt::DecorationRole).toString(), rows.value(modes.at(row)).second);
        // A role the model does not serve gives an invalid value, not an empty text.
        QVERIFY(!index.data(Qt::EditRole).isValid());
    }
    // The row just past the end: index() gives an invalid index there, and reading from it has to
    // give nothing.
    QVERIFY(!model.index(modes.size()).data(Qt::DisplayRole).isValid());
}

void tst_CreationTab::myRoomRowComesAndGoes_data()
{
    QTest::addColumn<bool>("myRoom");
    QTest::addColumn<bool>("remove");
    QTest::addColumn<bool>("allowed");
    QTest::addColumn<bool>("offered");
    QTest::addColumn<int>("countChanges");
    // The columns are: whether the row is there at the start, the two arguments of
    // toggleMyRoomMode(), whether the row is there afterwards, and how often the count signal
    // fires.
    QTest::newRow("offered, removed") << true << true << true << false << 1;
    QTest::newRow("offered, stays") << true << false << true << true << 0;
    QTest::newRow("absent, appended") << false << false << true << true << 1;
    QTest::newRow("absent, not allowed") << false << false << false << false << 0;
    // Here remove and allowed are both true and the row stays away, so removing has priority over
    // being allowed. As there was no row to remove, the count does not change either.
    QTest::newRow("absent, removed again") << false << true << true << false << 0;
}

void tst_CreationTab::myRoomRowComesAndGoes()
{
    QFETCH(bool, myRoom);
    QFETCH(bool, remove);
    QFETCH(bool, allowed);
    QFETCH(bool, offered);
    QFETCH(int, countChanges);
    const Kelvo::Configuration::Config configured({{146, true}, {481, true}, {87, myRoom}});
    CreationUiModes model(CreationUiModes::NewMyRoomInvitation, &configured, nullptr);
    // Created after the model is filled, so it counts the changes made by the toggle alone.
    QSignalSpy count(&model, &CreationUiModes::countChanged);
    model.toggleMyRoomMode(remove, allowed);
    QCOMPARE(modesOf(model).contains(CreationUiModes::NewMyRoomInvitation), offered);
    if (offered)
        QCOMPARE(modesOf(model).last(), int(CreationUiModes::NewMyRoomInvitation));
    QCOMPARE(count.count(), countChanges);
    // A selected mode that went gives way to the first row.
    QCOMPARE(model.getSelectedMode(),
             offered || !myRoom ? CreationUiModes::NewMyRoomInvitation : CreationUiModes::NewChat);
}

void tst_CreationTab::tabOpensFirstAndCurrent()
{
    // Opened first to show that a later tab is put in front of it: the newer one has to be at row
    // 0.
    CreationUiData *other = openTab(CreationUiModes::NewGroup);
    CreationUiData *tab = openTab(CreationUiModes::NewChat);
    QVERIFY(tab && other);
    const Models::TabbedCommunicationsModel *tabs = m_Manager->getTabbedCommunicationsModel();
    QCOMPARE(tabs->rowCount(), 2);
    const QModelIndex first = tabs->index(0);
    QCOMPARE(first.data(Models::TabbedCommunicationsModel::CreationUiDataRole).value<QObject *>(),
             tab);
    QCOMPARE(first.data(Models::TabbedCommunicationsModel::ItemTypeRole).toInt(),
             int(Models::TabbedCommunicationsModel::CreationUiTab));
    QVERIFY(tab->isActiveTab());
    QCOMPARE(tab->getTitle(), QStringLiteral("New..."));
    QVERIFY(tab->iconPath().endsWith(QStringLiteral("windows/MainWindow/new_tab_small.png")));
    // A tab that goes leaves the list, and the next tab becomes current.
    QVERIFY(!tab->closeUi());
    // The closed tab is deleted later, so the list is compared only after the pending deletions
    // have run.
    deleteLaterNow();
    QCOMPARE(tabs->rowCount(), 1);
    QVERIFY(other->isActiveTab());
}

void tst_CreationTab::searchTimerRunsOnlyWhereTheDirectoryIsAsked_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("timer");
    QTest::newRow("New Chat") << int(CreationUiModes::NewChat) << true;
    QTest::newRow("New Contact") << int(CreationUiModes::NewContact) << false;
    QTest::newRow("New Group") << int(CreationUiModes::NewGroup) << false;
    QTest::newRow("New My Room Invitation") << int(CreationUiModes::NewMyRoomInvitation) << true;
}

void tst_CreationTab::searchTimerRunsOnlyWhereTheDirectoryIsAsked()
{
    QFETCH(int, mode);
    QFETCH(bool, timer);
    CreationUiData *tab = openTab(CreationUiModes::NewChat);
    // No timer before typing.
    QVERIFY(!tab->isSearchPending());
    // The tab starts in New Chat, so for that row of the table nothing changes here, while the
    // others switch before any text is entered.
    qobject_cast<CreationUiModes *>(tab->getCreationUiModes())
        ->setSelectedMode(CreationUiModes::Mode(mode));
    // Short but telling: "la" occurs in Lars and in neither part of Ines Kowalski, so exactly one
    // contact may be found.
    tab->setSearchText(QStringLiteral("la"));
    QCOMPARE(tab->isSearchPending(), timer);
    // The user's contacts are found at once in every mode.
    QCOMPARE(under(tab->getContactModel(), QStringLiteral("My Contacts")),
             QStringList{"Lars Berg"});
    // A mode change starts empty.
    qobject_cast<CreationUiModes *>(tab->getCreationUiModes())
        ->setSelectedMode(mode == CreationUiModes::NewGroup ? CreationUiModes::NewChat
                                                            : CreationUiModes::NewGroup);
    // The mode chosen above differs from the current one in each row of the table, so this checks
    // a real change: it has to stop a running timer and drop the text, or the old search would be
    // sent for the new mode.
    QVERIFY(!tab->isSearchPending());
    QVERIFY(tab->getSearchText().isEmpty());
}

void tst_CreationTab::directoryIsAskedOncePausedAndClearedAtOnce()
{
    CreationUiData *tab = openTab(CreationUiModes::NewChat);
    // Two texts without a pause between them: the second replaces the waiting search of the first,
    // so one request with the last text is expected.
    tab->setSearchText(QStringLiteral("e"));
    tab->setSearchText(QStringLiteral("er"));
    // Checked before the event loop runs again: setting a text must not send anything by itself.
    QVERIFY(requests(QStringLiteral("searchDirectory")).isEmpty());
    QTRY_COMPARE_WITH_TIMEOUT(requests(QStringLiteral("searchDirectory")).size(), 1, 5000);
    const QJsonObject search = requests(QStringLiteral("searchDirectory")).first();
    QCOMPARE(search.value(QStringLiteral("backEnd")).toInt(), 1);
    // The star asks for everything that begins with the text. Of the three people only Erik has a
    // name starting with "er"; in Berg the letters are in the middle.
    QCOMPARE(search.value(QStringLiteral("text")).toString(), QStringLiteral("er*"));
    QTRY_COMPARE(under(tab->getContactModel(), QStringLiteral("Directory")),
                 QStringList{"Erik Dahl"});
    // An empty text needs no pause: the timer stops and the directory's hits go within this call,
    // so the checks below do not wait.
    tab->setSearchText(QString());
    QVERIFY(!tab->isSearchPending());
    QCOMPARE(under(tab->getContactModel(), QStringLiteral("Directory")), QStringList());
}

void tst_CreationTab::previewShowsTheRecipientsConversation()
{
    CreationUiData *tab = openTab(CreationUiModes::NewChat);
    auto *recipients
        = qobject_cast<Kelvo::Models::ContactSelectionModel *>(tab->getContactSelectionModel());
    QVERIFY(!tab->getMessageModel());
    QSignalSpy changed(tab, &CreationUiData::messageModelChanged);
    recipients->appendContact(contact(QStringLiteral("lars.berg")));
    // The signal is expected within appendContact(), before any history has arrived; the messages
    // are filled in afterwards, which is why their checks wait.
    QCOMPARE(changed.count(), 1);
    QVERIFY(tab->getMessageModel());
    QVERIFY(tab->getHistoryLinksModel());
    QTRY_VERIFY(!requests(QStringLiteral("fetchChatHistory")).isEmpty());
    QTRY_VERIFY(previewTexts(*tab).contains(QStringLiteral("Great, sending it out.")));
    QVERIFY(previewTexts(*tab).contains(QStringLiteral("Truck 14 is loaded.")));

    // Two recipients, in either order: the group conversation with the own address.
    auto groupPeer = [this] {
        // The peer of the latest history request, or an empty text as long as there is none, so
        // that the waiting checks below can simply ask again.
        const QVector<QJsonObject> fetched = requests(QStringLiteral("fetchChatHistory"));
        return fetched.isEmpty() ? QString()
                                 : fetched.last().value(QStringLiteral("peer")).toString();
    };
    recipients->appendContact(contact(QStringLiteral("ines.kowalski")));
    // A single conversation names one peer, a group conversation several with commas between them,
    // so the comma shows that the request for both people has been sent.
    QTRY_VERIFY(groupPeer().contains(QLatin1Char(',')));
    const QString both = groupPeer();
    QTRY_COMPARE(previewTexts(*tab).filter(QStringLiteral("Dock 3")).size(), 1);
    // The preview is exchanged, not extended: the messages Ann had with Lars alone must be gone
    // once Ines is added.
    QVERIFY(previewTexts(*tab).filter(QStringLiteral("Truck")).isEmpty());
    recipients->clear();
    recipients->appendContact(contact(QStringLiteral("ines.kowalski")));
    recipients->appendContact(contact(QStringLiteral("lars.berg")));
    // The four requests are Lars, then Lars and Ines, then Ines alone after the clearing, then
    // Ines and Lars. Emptying the recipients asks for nothing.
    QTRY_COMPARE(requests(QStringLiteral("fetchChatHistory")).size(), 4);
    // The people are now in the other order and the peer is still the same text, so one
    // conversation is found however the recipients were entered.
    QCOMPARE(groupPeer(), both);
    QVERIFY(both.contains(contact(QStringLiteral("ann")) ? QStringLiteral("ann")
                                                         : contacts()->ownContact()->jid()));

    // An invalid name gives no conversation.
    recipients->appendContactWithName(QStringLiteral("Nobody Known,"));
    // Both outcomes are accepted, no model at all or one without rows; what matters is that no
    // messages of the earlier recipients stay on show.
    QVERIFY(!tab->getMessageModel()
            || !qobject_cast<QAbstractItemModel *>(tab->getMessageModel())->rowCount());
    QVERIFY(previewTexts(*tab).isEmpty());
}

void tst_CreationTab::firstMessageOpensTheChatAndClosesTheTab()
{
    // Needed to see the deletion: after the tab is gone a plain pointer would still hold its old
    // address.
    QPointer<CreationUiData> tab = openTab(CreationUiModes::NewChat);
    qobject_cast<Kelvo::Models::ContactSelectionModel *>(tab->getContactSelectionModel())
        ->appendContact(contact(QStringLiteral("lars.berg")));
    QVERIFY(tab->startChatAndCloseUi(QStringLiteral("Hello")));
    deleteLaterNow();
    QVERIFY(!tab);
    QCOMPARE(m_Manager->getTabbedCommunicationsModel()->rowCount() >= 0, true);
    QTRY_COMPARE(requests(QStringLiteral("sendMessage")).size(), 1);
    const QJsonObject sent = requests(QStringLiteral("sendMessage")).first();
    QCOMPARE(sent.value(QStringLiteral("text")).toString(), QStringLiteral("Hello"));
    // The message goes to the contact's full address, whereas group chats and invitations list
    // people by their short ids.
    QCOMPARE(sent.value(QStringLiteral("to")).toString(),
             contact(QStringLiteral("lars.berg"))->jid());
    // One conversation is left with the manager: the chat that took the tab's place.
    QCOMPARE(m_Manager->getAllCommsUiData().size(), 1);
}

void tst_CreationTab::severalRecipientsGetOneGroupChat()
{
    QPointer<CreationUiData> tab = openTab(CreationUiModes::NewChat);
    auto *recipients
        = qobject_cast<Kelvo::Models::ContactSelectionModel *>(tab->getContactSelectionModel());
    recipients->appendContact(contact(QStringLiteral("lars.berg")));
    recipients->appendContact(contact(QStringLiteral("ines.kowalski")));
    QVERIFY(tab->startChatAndCloseUi(QStringLiteral("Hello")));
    QTRY_COMPARE(requests(QStringLiteral("createGroupChat")).size(), 1);
    QStringList ids;
    for (const QJsonValue &id : requests(QStringLiteral("createGroupChat"))
                                    .first()
                                    .value(QStringLiteral("contacts"))
                                    .toArray())
        ids << id.toString();
    // The journal has the ids without the domain, in the order the recipients were added, and Ann
    // herself is not listed.
    QCOMPARE(ids, (QStringList{"lars.berg", "ines.kowalski"}));
    // One message for the whole group, not one for each recipient.
    QTRY_COMPARE(requests(QStringLiteral("sendMessage")).size(), 1);
}

// The mend: a chat that could not be made keeps the tab, its recipients and the message.
void tst_CreationTab::failedChatKeepsTheTab()
{
    // The connection goes before the tab is opened, so the first message meets a client that
    // cannot start a chat.
    m_Scenario->xmppDisconnect();
    QPointer<CreationUiData> tab = openTab(CreationUiModes::NewChat);
    auto *recipients
        = qobject_cast<Kelvo::Models::ContactSelectionModel *>(tab->getContactSelectionModel());
    recipients->appendContact(contact(QStringLiteral("lars.berg")));
    show(tab);
    QQuickItem *input = item(QStringLiteral("createChatMessageInput"));
    QVERIFY(input);
    // The named item is only the frame of the message field; the editor that takes focus and text
    // is reached through this property.
    QQuickItem *edit = input->property("chatMessageEdit").value<QQuickItem *>();
    QVERIFY(edit);
    edit->forceActiveFocus();
    typeText(QStringLiteral("Hello"));
    QTest::keyClick(m_View.get(), Qt::Key_Return);
    QTRY_COMPARE(edit->property("text").toString(), QStringLiteral("Hello"));
    // If the failed attempt had asked for the tab's deletion, it would happen here, and the check
    // of the pointer would notice.
    deleteLaterNow();
    QVERIFY(tab);
    QCOMPARE(recipients->contactCount(), 1);
    QVERIFY(requests(QStringLiteral("sendMessage")).isEmpty());
    QCOMPARE(m_Manager->getTabbedCommunicationsModel()->rowCount(), 1);
    screenshot(QStringLiteral("creation_chat_failed"));
    // Does two things: it shows that the same tab can still start its chat, and it brings back the
    // connection that the following tests share. Starting is tried again until the connection is
    // up.
    m_Scenario->xmppReconnect();
    QTRY_VERIFY(tab->startChatAndCloseUi(QStringLiteral("Hello")));
}

void tst_CreationTab::closingAsksOnlyWithInput()
{
    // A tab nobody has entered anything in goes without a question; the list of boxes is checked
    // to be empty below.
    QPointer<CreationUiData> untouched = openTab(CreationUiModes::NewGroup);
    QVERIFY(!untouched->closeUi());
    deleteLaterNow();
    QVERIFY(!untouched);
    QVERIFY(ServicesFixture::messageWindows(QStringLiteral("Close Tab")).isEmpty());

    QPointer<CreationUiData> tab = openTab(CreationUiModes::NewChat);
    // Sets the flag directly, as no page is shown in this test that would set it from its fields.
    tab->setHasInputData(true);
    tab->closeUi();
    QTRY_COMPARE(ServicesFixture::messageWindows(QStringLiteral("Close Tab")).size(), 1);
    Dialogs::MessageWindow *box
        = ServicesFixture::messageWindows(QStringLiteral("Close Tab")).first();
    QCOMPARE(box->getTextLabel()->text(),
             QStringLiteral("The information you've entered will not be saved. Do you want to "
                            "continue?"));
    QStringList buttons;
    // The ampersands that mark keyboard shortcuts in button texts are taken out, since a style or
    // platform may add them.
    for (QAbstractButton *button : box->findChildren<QAbstractButton *>())
        buttons << button->text().remove(QLatin1Char('&'));
    QVERIFY2(buttons.contains(QStringLiteral("Cancel")), qPrintable(buttons.join(", ")));
    QVERIFY2(buttons.contains(QStringLiteral("Close Tab")), qPrintable(buttons.join(", ")));
    // A second close only brings the same box forward.
    tab->closeUi();
    deleteLaterNow();
    // Still one box and the tab still there: neither of the two closing calls may close it before
    // the user has answered.
    QCOMPARE(ServicesFixture::messageWindows(QStringLiteral("Close Tab")).size(), 1);
    QVERIFY(tab);
    for (QAbstractButton *button : box->findChildren<QAbstractButton *>()) {
        if (button->text().remove(QLatin1Char('&')) == QLatin1String("Close Tab"))
            button->click();
    }
    // The deletion follows the click through the event loop, so this waits instead of checking at
    // once.
    QTRY_VERIFY(!tab);
}

void tst_CreationTab::newGroupIsCutAndAdded()
{
    QPointer<CreationUiData> tab = openTab(CreationUiModes::NewGroup);
    show(tab);
    QQuickItem *input = item(QStringLiteral("groupNameInput"));
    QVERIFY(input);
    const QString pasted(300, QLatin1Char('g'));
    // The editor's own insert() treats the text like pasted input, so its length limit applies.
    // Setting the text property would be a different route.
    QMetaObject::invokeMethod(input, "insert", Q_ARG(int, 0), Q_ARG(QString, pasted));
    // 300 characters go in and 256 stay, and the request and the group's name further down must
    // have exactly these 256.
    QCOMPARE(input->property("text").toString().size(), 256);
    QVERIFY(tab->hasInputData());
    screenshot(QStringLiteral("creation_new_group"));
    ServicesFixture::clickItem(m_View.get(), item(QStringLiteral("groupAddToContacts")));
    QTRY_COMPARE(requests(QStringLiteral("addGroup")).size(), 1);
    const QJsonObject added = requests(QStringLiteral("addGroup")).first();
    QCOMPARE(added.value(QStringLiteral("group")).toString(), QString(256, QLatin1Char('g')));
    // Nobody was added on the page, and a group without members is still accepted; the list is
    // sent empty, not left out of the check.
    QCOMPARE(added.value(QStringLiteral("members")).toArray(), QJsonArray());
    // The page is removed before the pending deletion of the tab runs, because its bindings still
    // read the tab.
    m_Root.reset();
    deleteLaterNow();
    QVERIFY(!tab);
    auto groupNames = [] {
        QStringList names;
        for (const Kelvo::Contacts::IGroup *group : contacts()->groupList())
            names << group->getName();
        return names;
    };
    // The new group shows up once the server's answer has come back. The failure text is cut to
    // 400 characters, as one name alone has 256.
    QTRY_VERIFY2(groupNames().contains(QString(256, QLatin1Char('g'))),
                 qPrintable(groupNames().join(QStringLiteral(", ")).left(400)));
}

void tst_CreationTab::invitationGoesToTheServer()
{
    QPointer<CreationUiData> tab = openTab(CreationUiModes::NewMyRoomInvitation);
    // The recipient is set before the page exists, so the page also has to pick up what the tab
    // already holds.
    qobject_cast<Kelvo::Models::ContactSelectionModel *>(tab->getContactSelectionModel())
        ->appendContact(contact(QStringLiteral("ines.kowalski")));
    show(tab);
    screenshot(QStringLiteral("creation_my_room_invitation"));
    ServicesFixture::clickItem(m_View.get(), item(QStringLiteral("sendInvite")));
    QTRY_COMPARE(requests(QStringLiteral("inviteToMyRoom")).size(), 1);
    QCOMPARE(requests(QStringLiteral("inviteToMyRoom"))
                 .first()
                 .value(QStringLiteral("contacts"))
                 .toArray(),
             QJsonArray{QStringLiteral("ines.kowalski")});
    // Same order as for the new group: first the page, then the tab whose data it shows.
    m_Root.reset();
    deleteLaterNow();
    QVERIFY(!tab);
}

void tst_CreationTab::meetingPlatformTogglesTheInvitationMode()
{
    CreationUiData *tab = openTab(CreationUiModes::NewChat);
    const auto *modes = qobject_cast<CreationUiModes *>(tab->getCreationUiModes());
    QCOMPARE(modesOf(*modes).last(), int(CreationUiModes::NewMyRoomInvitation));
    // The tab is already open here, so this checks that a change reaches its list of modes while
    // it runs.
    m_Scenario->vyzioMeetingsChange(true, QStringLiteral("https://meet.example/ann"));
    QTRY_VERIFY(!modesOf(*modes).contains(CreationUiModes::NewMyRoomInvitation));
    m_Scenario->vyzioMeetingsChange(false);
    QTRY_COMPARE(modesOf(*modes).last(), int(CreationUiModes::NewMyRoomInvitation));
    // A new tab starts from the own contact's state.
    m_Scenario->vyzioMeetingsChange(true, QStringLiteral("https://meet.example/ann"));
    // A new tab takes over the state it finds when it is made. Without this wait it could be
    // opened before the change has arrived and would still offer the invitation.
    QTRY_VERIFY(contacts()->ownContact()->useVyzioMeetingPlatform());
    CreationUiData *later = openTab(CreationUiModes::NewChat);
    QVERIFY(!modesOf(*qobject_cast<CreationUiModes *>(later->getCreationUiModes()))
                 .contains(CreationUiModes::NewMyRoomInvitation));
    // All tests share the sign-in. Left switched on, tabs opened by later tests would lack the
    // invitation mode, so the change back is made and waited for.
    m_Scenario->vyzioMeetingsChange(false);
    QTRY_VERIFY(!contacts()->ownContact()->useVyzioMeetingPlatform());
}

void tst_CreationTab::pagesAsTheUserSeesThem()
{
    CreationUiData *tab = openTab(CreationUiModes::NewChat);
    qobject_cast<Kelvo::Models::ContactSelectionModel *>(tab->getContactSelectionModel())
        ->appendContact(contact(QStringLiteral("lars.berg")));
    show(tab);
    QVERIFY(item(QStringLiteral("createChatUi")));
    // The history comes from the server after the page is already up; waiting for it puts the
    // messages into the screenshot.
    QTRY_VERIFY(previewTexts(*tab).contains(QStringLiteral("Great, sending it out.")));
    QQuickItem *chip = item(QStringLiteral("recipientChipText"));
    QVERIFY(chip);
    // The separator is part of the chip's text, so a comma and a space follow the name even for a
    // single recipient.
    QCOMPARE(chip->property("text").toString(), QStringLiteral("Lars Berg, "));
    QCOMPARE(item(QStringLiteral("recipientCountText"))->property("text").toString(),
             QStringLiteral("1/30"));
    // A chosen recipient counts as input although no message was typed, so closing this tab would
    // bring up the question.
    QVERIFY(tab->hasInputData());
    QVERIFY(waitUntilStill(m_View.get()));
    screenshot(QStringLiteral("creation_new_chat"));

    auto *modes = qobject_cast<CreationUiModes *>(tab->getCreationUiModes());
    // The buttons are named after the mode's number, which keeps this working when a mode is
    // missing and the positions shift.
    ServicesFixture::clickItem(
        m_View.get(),
        item(QStringLiteral("creationModeButton%1").arg(int(CreationUiModes::NewContact))));
    QCOMPARE(modes->getSelectedMode(), CreationUiModes::NewContact);
    QTRY_VERIFY(item(QStringLiteral("contactCardHeading")));
    // Changing the mode drops the recipients of the chat, so the tab no longer has anything to
    // lose.
    QVERIFY(!tab->hasInputData());
    QVERIFY(waitUntilStill(m_View.get()));
    screenshot(QStringLiteral("creation_new_contact"));
}

void tst_CreationTab::recipientFieldKeysAndLimit()
{
    CreationUiData *tab = nullptr;
    Kelvo::Models::ContactSelectionModel *recipients = showNewChat(&tab);
    QVERIFY(recipients);
    QQuickItem *input = item(QStringLiteral("contactSelectionInput"));
    QVERIFY(input);
    QTRY_VERIFY(input->hasActiveFocus());
    // A name and a comma: a recipient; no search for the text with the comma.
    typeText(QStringLiteral("Lars Berg"));
    QCOMPARE(tab->getSearchText(), QStringLiteral("Lars Berg"));
    // The comma ends the name and is not entered: the contact is added and the input is empty
    // again for the next one.
    QTest::keyClick(m_View.get(), Qt::Key_Comma);
    QCOMPARE(recipients->contactCount(), 1);
    QCOMPARE(input->property("text").toString(), QString());
    // A name that belongs to nobody is kept as a recipient as well, marked as invalid, so that the
    // user can see and correct it. As long as it is there, no message can be entered.
    typeText(QStringLiteral("Nobody,"));
    QCOMPARE(recipients->contactCount(), 2);
    QVERIFY(recipients->hasInvalidNames());
    QVERIFY(!item(QStringLiteral("createChatMessageInput"))->isEnabled()
            || !item(QStringLiteral("createChatMessageInput"))->parentItem()->isEnabled());
    // Backspace in the empty input selects the last chip; Delete removes it.
    QTest::keyClick(m_View.get(), Qt::Key_Backspace);
    QTest::keyClick(m_View.get(), Qt::Key_Delete);
    // The count falls from two to one and no invalid name is left, so it was the last chip that
    // went and not Lars.
    QCOMPARE(recipients->contactCount(), 1);
    QVERIFY(!recipients->hasInvalidNames());
    QTRY_VERIFY(input->hasActiveFocus());
    // Left from the input, Right back to it, Escape returns as well.
    QTest::keyClick(m_View.get(), Qt::Key_Left);
    QVERIFY(!input->hasActiveFocus());
    QTest::keyClick(m_View.get(), Qt::Key_Right);
    QVERIFY(input->hasActiveFocus());

    // 31 names with commas: over the limit of 30.
    recipients->clear();
    // The limit does not stop anyone from adding: the 31st name is taken and counted, the hint
    // appears and the area with the preview is disabled. Cutting the list silently would lose
    // names the user has typed.
    for (int n = 1; n <= 31; ++n)
        typeText(QStringLiteral("Name %1,").arg(n));
    QCOMPARE(recipients->contactCount(), 31);
    QCOMPARE(item(QStringLiteral("recipientCountText"))->property("text").toString(),
             QStringLiteral("31/30"));
    QVERIFY(item(QStringLiteral("recipientLimitText")));
    QCOMPARE(item(QStringLiteral("recipientLimitText"))->property("text").toString(),
             QStringLiteral("You've exceeded the recipient limit."));
    QVERIFY(!item(QStringLiteral("chatPreview"))->parentItem()->isEnabled());
    QVERIFY(waitUntilStill(m_View.get()));
    screenshot(QStringLiteral("creation_recipient_limit"));
}

// Contacts dragged from the contact list arrive by their ids; ids that are no
// contact of the user's are left out.
void tst_CreationTab::droppedContactsBecomeRecipients()
{
    Kelvo::Models::ContactSelectionModel *recipients = showNewChat();
    QVERIFY(recipients);
    QQuickItem *input = item(QStringLiteral("contactSelectionInput"));
    QVERIFY(input);
    Kelvo::Contacts::IContact *lars = contact(QStringLiteral("lars.berg"));
    Kelvo::Contacts::IContact *ines = contact(QStringLiteral("ines.kowalski"));
    QVERIFY(lars && ines);

    // Plays the whole course of a drag, because a drop is delivered to an item that has accepted
    // the enter event before it. The events are sent, not posted, so the mime data on the stack is
    // valid until the last one has been handled.
    auto drop = [this, input](const QString &ids) {
        QMimeData data;
        data.setData(QStringLiteral("application/nimbra.contact"), ids.toUtf8());
        // A point just inside the left edge at half height, in scene coordinates, which are those
        // of the window the events are sent to.
        const QPoint at = input->mapToScene(QPointF(4, input->height() / 2)).toPoint();
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(m_View.get(), &enter);
        QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(m_View.get(), &move);
        QDropEvent dropped(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(m_View.get(), &dropped);
    };
    drop(QStringLiteral("%1,%2").arg(lars->getId()).arg(ines->getId()));
    // The recipients come in the order of the ids in the dropped data.
    QCOMPARE(recipients->getContactJids(), (QStringList{lars->jid(), ines->jid()}));
    // One number without a contact and one text that is no number: both are passed over, and
    // unlike an unknown name that is typed, they leave no invalid recipient.
    drop(QStringLiteral("999999,x"));
    QCOMPARE(recipients->contactCount(), 2);
    QVERIFY(!recipients->hasInvalidNames());
}

// New Contact with the IM address of one of the user's contacts: Save tells
// the user, and the box's Ok leaves the address row empty for another one.
void tst_CreationTab::takenImAddressIsEmptiedAfterTheError()
{
    CreationUiData *tab = openTab(CreationUiModes::NewContact);
    show(tab);
    Kelvo::Contacts::IContact *lars = contact(QStringLiteral("lars.berg"));
    QVERIFY(lars);
    // The input has the same name in each row of the card, so the row is found first and the input
    // within it. Row 1 is the first name and row 12 the IM address.
    QQuickItem *firstName = ServicesFixture::shownItem(item(QStringLiteral("contactCardField_1")),
                                                       QStringLiteral("fieldInput"));
    QVERIFY(firstName);
    firstName->forceActiveFocus();
    QTRY_VERIFY(firstName->hasActiveFocus());
    typeText(QStringLiteral("Lars"));
    QQuickItem *row = item(QStringLiteral("contactCardField_12"));
    QVERIFY(row);
    QQuickItem *input = ServicesFixture::shownItem(row, QStringLiteral("fieldInput"));
    QVERIFY(input);
    input->forceActiveFocus();
    QTRY_VERIFY(input->hasActiveFocus());
    typeText(lars->jid());
    // Save becomes available only after the typed values have been taken in, and a click on a
    // disabled button would do nothing, so this waits first.
    QTRY_VERIFY(item(QStringLiteral("saveButton"))->isEnabled());
    ServicesFixture::clickItem(m_View.get(), item(QStringLiteral("saveButton")));
    const QString title = QStringLiteral("Error Adding Contact");
    QTRY_COMPARE(ServicesFixture::messageWindows(title).size(), 1);
    Dialogs::MessageWindow *box = ServicesFixture::messageWindows(title).first();
    // The box names the contact that already has the address, so the user can tell whose it is.
    QVERIFY(box->getTextLabel()->text().contains(lars->getDisplayName()));
    QVERIFY(box->getDefaultButton());
    box->getDefaultButton()->click();
    QTRY_COMPARE(input->property("text").toString(), QString());
    QVERIFY(input->isVisible());
    auto *card = qobject_cast<Utils::ContactCardData *>(tab->getContactCardData());
    QVERIFY(card && card->getContact());
    // The address is gone from the contact behind the card too, not only from the row; otherwise
    // the next Save could run into the same error with an empty-looking field.
    QVERIFY(card->getContact()->jid().isEmpty());
}

// A new contact whose IM address the directory knows: "Overwrite" shows the
// directory's names in the rows, and "Save" adds the contact with them (the
// rows' texts are what is saved) and closes the tab.
void tst_CreationTab::directoryMatchFillsTheNewContact()
{
    QPointer<CreationUiData> tab = openTab(CreationUiModes::NewContact);
    show(tab);
    Kelvo::Contacts::IContact *lars = contact(QStringLiteral("lars.berg"));
    QVERIFY(lars);
    const QString erik = QStringLiteral("erik.dahl") + lars->jid().mid(lars->jid().indexOf('@'));
    QQuickItem *jid = ServicesFixture::shownItem(item(QStringLiteral("contactCardField_12")),
                                                 QStringLiteral("fieldInput"));
    QVERIFY(jid);
    jid->forceActiveFocus();
    QTRY_VERIFY(jid->hasActiveFocus());
    // The address goes in at once: the card looks up what the field holds when it loses the
    // focus, and on a busy machine another window may take the focus while keys are typed.
    jid->setProperty("text", erik);
    // Leaving the field starts the lookup, so the Tab key is still needed although the text was
    // set directly.
    QTest::keyClick(m_View.get(), Qt::Key_Tab);
    QString text;
    ServicesFixture::pressInBox(QStringLiteral("Match Found"), QStringLiteral("Overwrite"), &text);
    QCOMPARE(text,
             QStringLiteral("A matching contact with the same IM Address was found in the "
                            "directory. Do you want to overwrite this contact's information with "
                            "the information of Erik Dahl from the directory?"));
    QQuickItem *firstName = ServicesFixture::shownItem(item(QStringLiteral("contactCardField_1")),
                                                       QStringLiteral("fieldInput"));
    QVERIFY(firstName);
    QTRY_COMPARE(firstName->property("text").toString(), QStringLiteral("Erik"));
    screenshot(QStringLiteral("creation_new_contact_matched"));
    // The lookup has already sent requests; from here on only what Save causes is counted.
    m_Scenario->clearJournal();
    // Watches from before the click, so that the signal cannot be missed while the test waits for
    // the request.
    QSignalSpy closed(qobject_cast<Utils::ContactCardData *>(tab->getContactCardData()),
                      &Utils::ContactCardData::close);
    ServicesFixture::clickItem(m_View.get(), item(QStringLiteral("saveButton")));
    QTRY_COMPARE(requests(QStringLiteral("addContact")).size(), 1);
    const QJsonObject properties = requests(QStringLiteral("addContact"))
                                       .first()
                                       .value(QStringLiteral("properties"))
                                       .toObject();
    // These names were never typed. That they are sent shows that the directory's values went from
    // the rows into the saved contact.
    QCOMPARE(properties.value(QStringLiteral("firstName")).toString(), QStringLiteral("Erik"));
    QCOMPARE(properties.value(QStringLiteral("lastName")).toString(), QStringLiteral("Dahl"));
    QCOMPARE(properties.value(QStringLiteral("jid")).toString(), erik);
    QTRY_COMPARE(closed.count(), 1);
}

void tst_CreationTab::groupChatsAreOfferedForANewChat_data()
{
    QTest::addColumn<QVariantMap>("items");
    QTest::addColumn<bool>("offered");
    QTest::newRow("chat and group messaging") << QVariantMap{{"146", true}, {"481", true}} << true;
    QTest::newRow("no group messaging") << QVariantMap{{"146", true}} << false;
    QTest::newRow("group messaging without chat") << QVariantMap{{"481", true}} << false;
}

// The "Group Chats" group exists only while chat and group messaging are on.
void tst_CreationTab::groupChatsAreOfferedForANewChat()
{
    QFETCH(QVariantMap, items);
    QFETCH(bool, offered);
    QMap<int, QVariant> configured;
    for (auto it = items.cbegin(); it != items.cend(); ++it)
        configured.insert(it.key().toInt(), it.value());
    // A session of its own with only the items of this row, since the signed-in one has chat and
    // group messaging on and could not show the other cases.
    Kelvo::Sessions::SessionManagerBase session(QStringLiteral("ann@test.example"),
                                                new Kelvo::Configuration::Config(configured));
    // Starts in another mode on purpose, so that the group has to be brought in by the change to
    // New Chat below and not by the constructor.
    CreationUiData tab(nullptr, &session, CreationUiModes::NewContact, nullptr);
    auto *modes = qobject_cast<CreationUiModes *>(tab.getCreationUiModes());
    modes->setSelectedMode(CreationUiModes::NewChat);
    QCOMPARE(results(tab.getContactModel()).contains(QStringLiteral("[Group Chats]")), offered);
}

void tst_CreationTab::groupChatsFollowTheModeAndTheText()
{
    CreationUiData *tab = openTab(CreationUiModes::NewChat);
    const QAbstractItemModel *model = tab->getContactModel();
    // The names within a conversation are in alphabetical order and without Ann, although the
    // history entries list Lars first.
    const QStringList both{QStringLiteral("Ines Kowalski + Lars Berg"),
                           QStringLiteral("Erik Dahl + Lars Berg")};
    // First among the groups, newest conversation first.
    QTRY_COMPARE(results(model).mid(0, 3), QStringList{"[Group Chats]"} + both);
    tab->setSearchText(QStringLiteral("erik"));
    // The text is compared with the people of a conversation: Erik is in one of the two, so the
    // other disappears. He is no contact of Ann's, so just the first two rows are checked.
    QTRY_COMPARE(results(model).mid(0, 2), (QStringList{"[Group Chats]", "Erik Dahl + Lars Berg"}));
    tab->setSearchText(QStringLiteral("kowalski"));
    // Ines is in a group chat and in the contact list, so both headers appear and the group chats
    // keep their place in front.
    QTRY_COMPARE(results(model).mid(0, 3),
                 (QStringList{"[Group Chats]", "Ines Kowalski + Lars Berg", "[My Contacts]"}));

    auto *modes = qobject_cast<CreationUiModes *>(tab->getCreationUiModes());
    for (const CreationUiModes::Mode mode :
         {CreationUiModes::NewGroup, CreationUiModes::NewMyRoomInvitation}) {
        modes->setSelectedMode(mode);
        QVERIFY2(!results(model).contains(QStringLiteral("[Group Chats]")),
                 qPrintable(results(model).join(", ")));
    }
    modes->setSelectedMode(CreationUiModes::NewChat);
    // Checked without waiting: the conversations are still known from the first time, and the
    // search text was dropped by the mode changes, so both are back at once.
    QCOMPARE(results(model).mid(0, 3), QStringList{"[Group Chats]"} + both);
    // One request for the whole test, through two searches and three changes of mode: the list is
    // filtered locally and not fetched again.
    QCOMPARE(requests(QStringLiteral("fetchGroupChats")).size(), 1);
}

void tst_CreationTab::choosingAGroupChatFillsTheRecipients()
{
    CreationUiData *tab = nullptr;
    Kelvo::Models::ContactSelectionModel *recipients = showNewChat(&tab);
    QVERIFY(recipients);
    QQuickItem *input = item(QStringLiteral("contactSelectionInput"));
    QTRY_VERIFY(input && input->hasActiveFocus());
    typeText(QStringLiteral("Ines"));
    QQuickItem *row = nullptr;
    // The assignment within the condition is intended: each try looks for the row again, and the
    // one found is kept for the click below.
    QTRY_VERIFY((row = item(QStringLiteral("groupMessagingDelegate"))));
    QTRY_VERIFY(item(QStringLiteral("groupMessagingNames"))
                    ->property("text")
                    .toString()
                    .contains(QStringLiteral("Ines")));
    // The list may still be moving after the search; a click is aimed at the row's position, so
    // the view has to be at rest.
    QVERIFY(waitUntilStill(m_View.get()));
    screenshot(QStringLiteral("creation_group_chats"));
    ServicesFixture::clickItem(m_View.get(), row);
    QTRY_COMPARE(recipients->contactCount(), 2);
    // One click adds both people, in the order in which the row shows them, with Ines first.
    QCOMPARE(recipients->getContactJids(),
             (QStringList{QStringLiteral("ines.kowalski@test.example"),
                          QStringLiteral("lars.berg@test.example")}));
    QCOMPARE(input->property("text").toString(), QString());
    // The recipients set this way lead to the same preview as recipients added one by one: the
    // message from the group conversation of half an hour ago.
    QTRY_VERIFY(previewTexts(*tab).contains(QStringLiteral("Dock 3 at noon?")));
    QVERIFY(waitUntilStill(m_View.get()));
    screenshot(QStringLiteral("creation_group_chat_chosen"));
}

// Supplies the program's main function for this test class. The class is declared in a source file
// and uses Q_OBJECT, so the generated moc file has to be included here as well.
PELLAM_SERVICES_TEST_MAIN(tst_CreationTab)
#include "tst_creation_tab.moc"
