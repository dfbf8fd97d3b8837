// The info pane of the user's own My Room on a signed-in client: the room's
// dial-in details and its participants as the simulated server reports them
// (users joining, a guest waiting to be let in, moderator errors), what the
// pane's buttons ask of the server and what the pane shows afterwards.
#include "event_settle.h"
#include "services_fixture.h"

#include "Dialogs/message_window.h"
#include "Providers/branded_image_provider.h"
#include "Providers/factory.h"
#include "Providers/profile_picture_helper.h"
#include "Utils/Communications/communication_session_ui_data.h"
#include "Utils/Communications/session_participant_models.h"
#include "Utils/Presence/presence_helper.h"
#include "Utils/Selection/participant_selection_handler.h"
#include "Utils/Windows/shared_qml_engine_helper.h"
#include "libqml/components/contact_mouse_over.h"
#include "libqml/utils/style.h"

#include <kelvo/contacts/i_contact.h>
#include <kelvo/controllers/chat_interface.h>
#include <kelvo/controllers/comms_session_controller.h>
#include <kelvo/controllers/communication_session.h>
#include <kelvo/controllers/room_approval_state.h>
#include <kelvo/data/comms_session_participant.h>
#include <kelvo/models/comms_session_participants.h>
#include <kelvo/models/grouped_participants.h>
#include <kelvo/my_room/controller.h>
#include <kelvo/services/xmpp/xmpp_moderated_my_room_handler.h>
#include <kelvo/sessions/session_manager_base.h>

#include <QtCore/QDir>
#include <QtCore/QJsonArray>
#include <QtCore/QtMath>
#include <QtGui/QClipboard>
#include <QtGui/QCursor>
#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlContext>
#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickView>
#include <QtTest/QSignalSpy>
#include <QtWidgets/QAction>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>

#include <functional>
#include <memory>

using Kelvo::Controllers::CommunicationSession;
using Utils::CommunicationSessionUiData;

namespace {

// The address under which guestWaitsUntilAccepted() lets its guest ask for admission. The same
// value must come back in the client's answer, so the request and the expected reply both read it
// from here.
const QString Guest = QStringLiteral("gina@guests.test.example");

// 87: the own My Room; 97: moderator controls; 114: audio calls; 372: the
// chat and presence service, which makes the own room ready.
QMap<int, QVariant> configuration()
{
    // initTestCase() signs in once with these values and no later test signs in again, so a change
    // here reaches the whole class.
    return {{87, true}, {97, true}, {114, true}, {146, true}, {372, true}};
}

// The id is also the local part of the mail address, which is why events name a user by the short
// id while participant() looks the same user up by id plus domain. Department and phone are the
// same for everyone made here; the hover card test expects exactly these values.
QJsonObject person(const QString &id, const QString &first, const QString &last,
                   const QString &title)
{
    return {{QStringLiteral("id"), id},
            {QStringLiteral("firstName"), first},
            {QStringLiteral("lastName"), last},
            {QStringLiteral("title"), title},
            {QStringLiteral("department"), QStringLiteral("Operations")},
            {QStringLiteral("email"), id + QStringLiteral("@test.example")},
            {QStringLiteral("phone"), QStringLiteral("+47 22 40 10 02")},
            {QStringLiteral("presence"), QStringLiteral("Available")}};
}

// The two colleagues whom the participantJoined events name by id. The titles differ so that a
// card showing the wrong person's data is noticed.
QJsonArray peers()
{
    return {person(QStringLiteral("lars.berg"), QStringLiteral("Lars"), QStringLiteral("Berg"),
                   QStringLiteral("Dispatcher")),
            person(QStringLiteral("ines.kowalski"), QStringLiteral("Ines"),
                   QStringLiteral("Kowalski"), QStringLiteral("Planner"))};
}

// The values come back in the room details: confNumber as the dial-in number, pin1 as the
// conference ID, hostPin as the moderator PIN and pin2 as the security PIN. hostPin has to differ
// from pin1, since the pane leaves out the moderator PIN when the two are equal.
QJsonObject myRoom()
{
    return {{QStringLiteral("myRoom"),
             QJsonObject{{QStringLiteral("confNumber"), QStringLiteral("+47 21 00 00 99")},
                         {QStringLiteral("hostPin"), QStringLiteral("4455")},
                         {QStringLiteral("pin1"), QStringLiteral("778899")},
                         {QStringLiteral("pin2"), QStringLiteral("1357")},
                         {QStringLiteral("moderated"), true}}}};
}

// The kind is inserted last into a copy of the fields, so it replaces any "kind" the fields
// already hold and the caller's object stays as it was.
QJsonObject worldEvent(const QString &kind, const QJsonObject &fields)
{
    QJsonObject result = fields;
    result.insert(QStringLiteral("kind"), kind);
    return result;
}

// What the views read of their window.
class ViewWindow : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool isFullscreen READ isFullscreen CONSTANT)
    Q_PROPERTY(QString languageChangeProperty READ languageChangeProperty CONSTANT)

public:
    // Both properties are declared CONSTANT and have no notify signal, so bindings on rootWindow
    // read them once. A test that wants to switch to full screen would have to add a signal here.
    bool isFullscreen() const { return false; }
    QString languageChangeProperty() const { return QString(); }
};

} // namespace

// Runs one signed-in client against a simulated server and keeps a single own-room session and its
// info pane for the whole class. A test dispatches a server event, waits until the pane or the
// participant model has followed, then clicks a button or triggers a menu row and reads the
// resulting request from the scenario's journal. Room, pane and server state carry over from test
// to test, so several tests start from the participants that earlier ones left behind.
class tst_ParticipantViews : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs the slots in the order they are declared, and that order matters here. The
    // header test leaves the owner alone in the room, guestWaitsUntilAccepted() then brings it to
    // four, declinedGuestLeavesTheList() expects those four, and the hover card tests need the
    // guest let in before. Move or insert a slot only with these counts in mind.
    void initTestCase();
    void cleanupTestCase();
    void moderatorErrorTexts_data();
    void moderatorErrorTexts();
    void roomDetailsShowTheDialInNumberAndPins();
    void roomHeaderCountsItsParticipantsUncut_data();
    void roomHeaderCountsItsParticipantsUncut();
    void guestWaitsUntilAccepted();
    void declinedGuestLeavesTheList();
    void participantRowsAreSelectable();
    void hoverCardShowsTheParticipantBesideThePointer_data();
    void hoverCardShowsTheParticipantBesideThePointer();
    void reusedHoverCardOffersEachParticipantsActions();
    void addingParticipantsIsAskedOnceAndARefusalChangesNothing();
    void moderatorErrorShowsUntilClosedOrTimedOut();
    void participantPopupRows_data();
    void participantPopupRows();
    void dismissedMemberLeavesTheRoom();
    void acceptingAllPendingIsConfirmedFirst_data();
    void acceptingAllPendingIsConfirmedFirst();
    void joinApprovalChoiceIsTheServers();
    void recentAttendeesAreCopied();
    void roomApprovalAtTheStart_data();
    void roomApprovalAtTheStart();

private:
    // Through the visual tree; the first shown item of that name.
    QQuickItem *item(const QString &name) const { return find(m_Root.get(), name); }
    static QQuickItem *find(QQuickItem *item, const QString &name);
    QList<QQuickItem *> shownRows() const;
    // The participant of the shown row with that display name; null when none.
    QObject *participantNamed(const QString &name) const;
    void click(const QString &name);
    void screenshot(const QString &name) const;
    QString headerTitle() const;
    QVector<QJsonObject> requests(const QString &name) const;
    bool dispatch(const QString &kind, const QJsonObject &fields);
    Kelvo::Data::CommsSessionParticipant *participant(const QString &jid) const;
    static QStringList texts(const QMenu *menu);
    static QAction *row(const QMenu *menu, const QString &text);

    // The simulated server's side: dispatch() sends its events to the client, and its journal
    // holds the requests the client made. It is shared by all tests, so those that count requests
    // clear the journal first.
    std::unique_ptr<Kelvo::Sim::Scenario> m_Scenario;
    // Set by the sessionCreated connection made in initTestCase(). Being a QPointer it starts out
    // null, which the wait for the room relies on, and it turns null again should the session be
    // deleted.
    QPointer<CommunicationSession> m_Session;
    // Parent of m_UiData and context of the sessionCreated connection, so both end with it. It is
    // declared before the view members and is therefore destroyed after them.
    QObject m_Owner;
    // Owned by m_Owner, not by this pointer. The pane's context and the popup menus use it for the
    // whole class.
    CommunicationSessionUiData *m_UiData = nullptr;
    // The QML context keeps only a plain pointer to this object, so it has to outlive m_Root.
    // Being declared before it ensures that, as members are destroyed in reverse order.
    ViewWindow m_Window;
    // The window, the context and the item tree depend on each other in this order: the tree's
    // bindings evaluate in m_Context and its visual parent is the window's content item. Keep the
    // declarations in this order so that the tree goes first.
    std::unique_ptr<QQuickView> m_View;
    std::unique_ptr<QQmlContext> m_Context;
    std::unique_ptr<QQuickItem> m_Root;
};

// Gives null when no shown item has the name. The tests use that as the check for hidden parts
// too: a negated item() call means the element is gone or not visible.
QQuickItem *tst_ParticipantViews::find(QQuickItem *item, const QString &name)
{
    return ServicesFixture::shownItem(item, name);
}

// Walks the visual tree depth first from the pane's root and collects the participant delegates,
// without the group headings. The result follows the order of childItems(), and it is a snapshot:
// the pointers should not be kept over a change of the list.
QList<QQuickItem *> tst_ParticipantViews::shownRows() const
{
    QList<QQuickItem *> rows;
    // A std::function rather than auto, because the lambda has to call itself by name through the
    // captured reference.
    std::function<void(QQuickItem *)> walk = [&rows, &walk](QQuickItem *item) {
        // A hidden item ends the walk for its whole subtree, so a delegate inside a collapsed or
        // hidden part does not count as a row.
        if (!item->isVisible())
            return;
        if (item->objectName() == QLatin1String("participantDelegate"))
            rows.append(item);
        for (QQuickItem *child : item->childItems())
            walk(child);
    };
    walk(m_Root.get());
    return rows;
}

// Goes from the visible rows to their data: each delegate's "participant" property is cast to the
// participant type, and rows without a participant or a contact are passed over. Names are
// compared exactly, and with two equal names the first row wins.
QObject *tst_ParticipantViews::participantNamed(const QString &name) const
{
    for (QQuickItem *row : shownRows()) {
        auto *participant = qobject_cast<Kelvo::Data::CommsSessionParticipant *>(
            row->property("participant").value<QObject *>());
        if (participant && participant->getContact()
            && participant->getContact()->getDisplayName() == name)
            return participant;
    }
    return nullptr;
}

// When the item is missing, QVERIFY2 marks the test as failed but returns only from this helper.
// The caller goes on to its next check.
void tst_ParticipantViews::click(const QString &name)
{
    QQuickItem *target = item(name);
    QVERIFY2(target, qPrintable(name));
    ServicesFixture::clickItem(m_View.get(), target);
}

// QStringLiteral requires PELLAM_SCREENSHOT_DIR to be a string literal at build time. The popup
// tests also rely on this when they join a file name to it.
void tst_ParticipantViews::screenshot(const QString &name) const
{
    ServicesFixture::saveScreenshot(m_View.get(), QStringLiteral(PELLAM_SCREENSHOT_DIR), name);
}

// The room details have a header title with the same object name, so the search starts at the
// participants panel rather than at the root. While the panel or its title is not shown the result
// is an empty string, which lets QTRY_COMPARE keep polling instead of dereferencing null.
QString tst_ParticipantViews::headerTitle() const
{
    QQuickItem *panel = item(QStringLiteral("participantsPanel"));
    QQuickItem *title = panel ? find(panel, QStringLiteral("infoPaneHeaderTitle")) : nullptr;
    return title ? title->property("text").toString() : QString();
}

// Reads the journal afresh on each call, so it can stand inside a QTRY_ macro. The count includes
// the requests of that name since the last clearJournal().
QVector<QJsonObject> tst_ParticipantViews::requests(const QString &name) const
{
    return ServicesFixture::journaledRequests(*m_Scenario, name);
}

// Returns false and logs the reason when the scenario does not take the event, so callers wrap it
// in QVERIFY. True says only that the event was taken; the callers wait for its effect on the
// client with a QTRY_ macro.
bool tst_ParticipantViews::dispatch(const QString &kind, const QJsonObject &fields)
{
    QString error;
    const bool done = m_Scenario->dispatch(worldEvent(kind, fields), &error);
    if (!done)
        qWarning("%s: %s", qPrintable(kind), qPrintable(error));
    return done;
}

// Takes the full jid, not the short id used in events. The result is null while the server has not
// reported the participant and again after it has left, so callers test it before use.
Kelvo::Data::CommsSessionParticipant *tst_ParticipantViews::participant(const QString &jid) const
{
    return m_Session->getParticipants()->findByJid(jid);
}

// Separators read as "-".
QStringList tst_ParticipantViews::texts(const QMenu *menu)
{
    // Texts are returned as the actions hold them, with the ampersand of a keyboard mnemonic still
    // in place.
    QStringList shown;
    for (const QAction *action : menu->actions())
        shown << (action->isSeparator() ? QStringLiteral("-") : action->text());
    return shown;
}

// Compares the complete text including any mnemonic, so the join approval row is found as "Require
// only &guests to request access" and not without the ampersand. Null when there is no such row.
QAction *tst_ParticipantViews::row(const QMenu *menu, const QString &text)
{
    for (QAction *action : menu->actions())
        if (action->text() == text)
            return action;
    return nullptr;
}

// Signs in, starts the own room and shows its info pane.
void tst_ParticipantViews::initTestCase()
{
    m_Scenario
        = std::make_unique<Kelvo::Sim::Scenario>(*ServicesFixture::application()->getClient());
    QVERIFY(
        ServicesFixture::signIn(*m_Scenario, configuration(), peers(), QJsonObject(), myRoom()));
    // The room can only be started once its controller reports itself ready, which happens some
    // time after sign-in, hence the wait of up to 30 seconds.
    Kelvo::MyRoom::Controller *room = ServicesFixture::session()->myroomController();
    QTRY_VERIFY_WITH_TIMEOUT(room->isReady(), 30000);
    // Connected before startMyRoom(), since a session created during that call would otherwise be
    // missed and m_Session would stay null. The connection lasts as long as m_Owner, so any later
    // sessionCreated signal would replace m_Session.
    QObject::connect(ServicesFixture::session()->commsSessionController(),
                     &Kelvo::Controllers::CommsSessionController::sessionCreated, &m_Owner,
                     [this](CommunicationSession *session) { m_Session = session; });
    room->startMyRoom(QString());
    QTRY_VERIFY_WITH_TIMEOUT(m_Session, 30000);
    // The tests that follow need a room that is both the user's own and a group session: moderator
    // rows, guest requests and the participant list are all checked on it.
    QVERIFY(m_Session->isOwnMyRoomSession());
    QVERIFY(m_Session->isGroup());

    m_UiData = new CommunicationSessionUiData(m_Session,
                                              ServicesFixture::application()->getProvidersFactory(),
                                              ServicesFixture::session(), nullptr, &m_Owner);
    m_View
        = std::make_unique<QQuickView>(Utils::SharedQmlEngineHelper::getSharedQmlEngine(), nullptr);
    // A child context of the engine's root context. The names set below are visible to the pane
    // and the header only, while the shared engine's root context stays unchanged for its other
    // users.
    m_Context = std::make_unique<QQmlContext>(m_View->engine()->rootContext());
    Providers::Factory *factory = ServicesFixture::application()->getProvidersFactory();
    // The QML files look these objects up by name, so they are set before the component is
    // created; otherwise the first evaluation of the bindings would find them undefined.
    m_Context->setContextProperty(QStringLiteral("commsSessionUiData"), m_UiData);
    m_Context->setContextProperty(QStringLiteral("rootWindow"), &m_Window);
    m_Context->setContextProperty(QStringLiteral("newNimbraStyle"), QML::Style::instance());
    m_Context->setContextProperty(QStringLiteral("brandedImgs"),
                                  Providers::BrandedImageProvider::instance());
    m_Context->setContextProperty(QStringLiteral("presenceHelper"), factory->getPresenceHelper());
    m_Context->setContextProperty(QStringLiteral("profilePictureHelper"),
                                  factory->getProfilePictureHelper());
    const QSize size(260, 560);
    m_View->resize(size);
    QQmlComponent component(
        m_View->engine(),
        QUrl(QStringLiteral("qrc:/windows/CommunicationsWindow/InfoPane/CommsInfoPane.qml")));
    // An object made by create() belongs to the caller, so m_Root takes it over. If the component
    // fails to load or its root is not an item, the pointer stays null and the next line reports
    // the component's error.
    m_Root.reset(qobject_cast<QQuickItem *>(component.create(m_Context.get())));
    QVERIFY2(m_Root, qPrintable(component.errorString()));
    // This sets only the visual parent, which is needed for the pane to be drawn. Ownership stays
    // with m_Root.
    m_Root->setParentItem(m_View->contentItem());
    m_Root->setSize(size);
    m_View->show();
    // Clicks and screenshots need a window that is really on screen, so the tests start only after
    // it has been exposed.
    QVERIFY(QTest::qWaitForWindowExposed(m_View.get()));
}

void tst_ParticipantViews::cleanupTestCase()
{
    // The item tree goes before the context its bindings evaluate in, and both go before the
    // window whose content item is the tree's visual parent.
    m_Root.reset();
    m_Context.reset();
    m_View.reset();
}

void tst_ParticipantViews::moderatorErrorTexts_data()
{
    // A type from 0 to 4 has a text of its own; anything outside that range, above or below, gives
    // an empty one. Type 1 returns in moderatorErrorShowsUntilClosedOrTimedOut(), where the
    // server's event must put "Lock conference failed" on the pane.
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("text");
    QTest::newRow("dismiss") << 0 << "Dismiss participant failed";
    QTest::newRow("lock") << 1 << "Lock conference failed";
    QTest::newRow("unlock") << 2 << "Unlock conference failed";
    QTest::newRow("mute") << 3 << "Mute participant failed";
    QTest::newRow("unmute") << 4 << "Unmute participant failed";
    QTest::newRow("unknown") << 5 << "";
    QTest::newRow("none") << -1 << "";
}

void tst_ParticipantViews::moderatorErrorTexts()
{
    QFETCH(int, type);
    QFETCH(QString, text);
    QCOMPARE(Utils::SessionParticipantModels::meetMeErrorText(type), text);
}

// The own room's number and PINs as the server gave them; the moderator PIN
// only while it differs from the conference id.
void tst_ParticipantViews::roomDetailsShowTheDialInNumberAndPins()
{
    QQuickItem *details = item(QStringLiteral("detailsText"));
    QVERIFY(details);
    QQuickItem *panel = item(QStringLiteral("detailsPanel"));
    // Searched below the details panel, because the participants panel has a title item with the
    // same object name.
    QCOMPARE(find(panel, QStringLiteral("infoPaneHeaderTitle"))->property("text").toString(),
             QStringLiteral("Room Info"));
    const QString text = details->property("text").toString();
    for (const char *expected : {"Dial-in Number", "+47 21 00 00 99", "Conference ID", "778899",
                                 "Moderator PIN", "4455", "Security PIN", "1357"})
        QVERIFY2(text.contains(QLatin1String(expected)), expected);
    screenshot(QStringLiteral("my_room_info_pane"));

    // Changing the contact directly shows that the details follow it without being rebuilt. With
    // the host PIN set to the conference ID the moderator line goes; with the earlier value it
    // returns, which also leaves the room as the later tests expect it.
    Kelvo::Contacts::IContact *room = m_Session->getContact();
    room->setPropertyValue(Kelvo::Contacts::Properties::ConferenceHostPin,
                           QStringLiteral("778899"));
    QTRY_VERIFY(!details->property("text").toString().contains(QLatin1String("Moderator PIN")));
    room->setPropertyValue(Kelvo::Contacts::Properties::ConferenceHostPin, QStringLiteral("4455"));
    QTRY_VERIFY(details->property("text").toString().contains(QLatin1String("Moderator PIN")));
}

void tst_ParticipantViews::roomHeaderCountsItsParticipantsUncut_data()
{
    QTest::addColumn<int>("width");
    QTest::newRow("smallest window") << 603;
    QTest::newRow("wide window") << 1000;
}

// The header of the own room: its title, "Room" and the number of
// participants ("1 participant", "2 participants") inside the header's row,
// neither cut nor elided, also at the window's smallest width.
void tst_ParticipantViews::roomHeaderCountsItsParticipantsUncut()
{
    QFETCH(int, width);
    // A second window on the same engine and context, since the header is a component apart from
    // the info pane. It is declared before the bar, so the bar is destroyed first and never loses
    // its window while alive.
    QQuickView view(m_View->engine(), nullptr);
    view.resize(width, 60);
    QQmlComponent component(
        view.engine(),
        QUrl(QStringLiteral("qrc:/windows/CommunicationsWindow/Header/CommunicationTopBar.qml")));
    // Creation is split in two so that the session is already set when completeCreate() runs the
    // components' completion handlers. With a plain create() they would run without a session.
    std::unique_ptr<QQuickItem> bar(
        qobject_cast<QQuickItem *>(component.beginCreate(m_Context.get())));
    QVERIFY2(bar, qPrintable(component.errorString()));
    bar->setProperty("session", QVariant::fromValue<QObject *>(m_Session.data()));
    component.completeCreate();
    bar->setParentItem(view.contentItem());
    bar->setWidth(width);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QQuickItem *row = find(bar.get(), QStringLiteral("headerContentRow"));
    QQuickItem *count = find(bar.get(), QStringLiteral("participantCountText"));
    QVERIFY(row && count);
    // Checks the three header texts against the height of the row. The QVERIFY and QCOMPARE macros
    // return only from this lambda, which is why each call is followed by a test of
    // currentTestFailed().
    const auto checkShownWhole = [&] {
        for (const char *name : {"headerTitle", "roomKindText", "participantCountText"}) {
            QQuickItem *text = find(bar.get(), QLatin1String(name));
            QVERIFY2(text, name);
            // The text's box is converted into the row's coordinates, so the comparison holds
            // however deeply the text is nested. A text starting at 4 and 16 high in a row of 18
            // would end at 20 and fail.
            const QRectF box
                = text->mapRectToItem(row, QRectF(0, 0, text->width(), text->height()));
            QVERIFY2(box.top() >= 0 && box.bottom() <= row->height(), name);
            // QML's Text sets "truncated" when it had to elide or drop part of its content, which
            // the box check alone would not reveal.
            QVERIFY2(!text->property("truncated").toBool(), name);
        }
        QCOMPARE(find(bar.get(), QStringLiteral("headerTitle"))->property("text").toString(),
                 QStringLiteral("Room - My Room"));
        QCOMPARE(find(bar.get(), QStringLiteral("roomKindText"))->property("text").toString(),
                 QStringLiteral("Room"));
    };
    QTRY_COMPARE(count->property("text").toString(), QStringLiteral("1 participant"));
    checkShownWhole();
    if (QTest::currentTestFailed())
        return;
    ServicesFixture::saveScreenshot(&view, QStringLiteral(PELLAM_SCREENSHOT_DIR),
                                    QStringLiteral("my_room_header_%1").arg(width));

    QVERIFY(dispatch(QStringLiteral("participantJoined"), {{"user", "lars.berg"}}));
    QTRY_COMPARE(count->property("text").toString(), QStringLiteral("2 participants"));
    checkShownWhole();
    if (QTest::currentTestFailed())
        return;
    // Takes the room back to its owner alone. Both the second width and guestWaitsUntilAccepted()
    // start from one participant.
    QVERIFY(dispatch(QStringLiteral("participantLeft"), {{"from", "lars.berg"}}));
    QTRY_COMPARE(count->property("text").toString(), QStringLiteral("1 participant"));
}

void tst_ParticipantViews::guestWaitsUntilAccepted()
{
    m_Scenario->clearJournal();
    QVERIFY(dispatch(QStringLiteral("participantJoined"), {{"user", "lars.berg"}}));
    QVERIFY(dispatch(QStringLiteral("participantJoined"), {{"user", "ines.kowalski"}}));
    // The owner and the two who just joined make three. The number in the title and the visible
    // rows are compared separately, as the title can drop its number while the rows stay.
    QTRY_COMPARE(headerTitle(), QStringLiteral("Participants (3)"));
    QCOMPARE(shownRows().size(), 3);

    QVERIFY(dispatch(QStringLiteral("guestJoinRequest"), {{"name", "Gina Guest"}, {"jid", Guest}}));
    // While someone is waiting, the title loses its number and a "Pending" group carries its own.
    // The waiting guest already has a row: three participants and one guest give four.
    QTRY_COMPARE(headerTitle(), QStringLiteral("Participants"));
    QCOMPARE(shownRows().size(), 4);
    QQuickItem *groupName = item(QStringLiteral("participantGroupName"));
    QVERIFY(groupName);
    QCOMPARE(groupName->property("text").toString(), QStringLiteral("Pending (1)"));
    QVERIFY(item(QStringLiteral("acceptGuestButton")));
    screenshot(QStringLiteral("my_room_guest_waiting"));

    click(QStringLiteral("acceptGuestButton"));
    // The click must lead to exactly one answer to the server, carrying the guest's address. The
    // title gets its number back only afterwards, now with the guest counted.
    QTRY_COMPARE(requests(QStringLiteral("answerGuestRequest")).size(), 1);
    const QJsonObject answer = requests(QStringLiteral("answerGuestRequest")).first();
    QCOMPARE(answer.value(QStringLiteral("jid")).toString(), Guest);
    QCOMPARE(answer.value(QStringLiteral("accept")).toBool(), true);
    QTRY_COMPARE(headerTitle(), QStringLiteral("Participants (4)"));
    QCOMPARE(shownRows().size(), 4);
    // Nobody is left waiting, so the group heading and the accept button must both be gone.
    QVERIFY(!item(QStringLiteral("participantGroupName")));
    QVERIFY(!item(QStringLiteral("acceptGuestButton")));
    QStringList names;
    for (QQuickItem *row : shownRows())
        names << find(row, QStringLiteral("participantName"))->property("text").toString();
    // The owner first, then by name; the guest shows "Guest" under its name.
    QCOMPARE(names.first(), QStringLiteral("Ann Lind"));
    // Compared as a set, so only the first place is checked for order. Duplicates would vanish in
    // a set, but the row count of four checked above rules them out.
    QCOMPARE(QSet<QString>(names.begin(), names.end()),
             (QSet<QString>{"Ann Lind", "Gina Guest", "Ines Kowalski", "Lars Berg"}));
    screenshot(QStringLiteral("my_room_participants"));
}

void tst_ParticipantViews::declinedGuestLeavesTheList()
{
    // Starts from the four participants of the preceding test. The declined guest must not change
    // that number, neither after the first answer nor after the repeated one.
    m_Scenario->clearJournal();
    const QString other = QStringLiteral("olav@guests.test.example");
    QVERIFY(dispatch(QStringLiteral("guestJoinRequest"), {{"name", "Olav"}, {"jid", other}}));
    QTRY_COMPARE(headerTitle(), QStringLiteral("Participants"));
    click(QStringLiteral("declineGuestButton"));
    QTRY_COMPARE(requests(QStringLiteral("answerGuestRequest")).size(), 1);
    QCOMPARE(requests(QStringLiteral("answerGuestRequest")).first().value("accept").toBool(),
             false);
    QTRY_COMPARE(headerTitle(), QStringLiteral("Participants (4)"));
    QCOMPARE(shownRows().size(), 4);
    // The server no longer holds the request: answering again is refused.
    m_Session->handleNewGuestRequestAccepted(other);
    // The second answer does reach the server, so it is journaled. settleEvents() then gives a
    // late change the chance to arrive, without which the unchanged title would prove nothing.
    QTRY_COMPARE(requests(QStringLiteral("answerGuestRequest")).size(), 2);
    QVERIFY(settleEvents());
    QCOMPARE(headerTitle(), QStringLiteral("Participants (4)"));
}

void tst_ParticipantViews::participantRowsAreSelectable()
{
    const QList<QQuickItem *> rows = shownRows();
    QVERIFY(rows.size() >= 2);
    // The point is 40 pixels from the row's left edge at half its height, converted to scene
    // coordinates because the mouse event is sent to the window and not to the row.
    const QPointF centre = rows.at(1)->mapToScene(QPointF(40, rows.at(1)->height() / 2));
    QTest::mouseClick(m_View.get(), Qt::LeftButton, Qt::NoModifier, centre.toPoint());
    auto *handler = qobject_cast<Utils::ParticipantSelectionHandler *>(
        m_UiData->getParticipantSelectionHandler());
    QVERIFY(handler);
    QTRY_COMPARE(handler->selectionAsParticipantsList().size(), 1);
    // Checks both sides of the selection: the handler holds the very participant object of the
    // clicked row, and the row then shows itself as selected.
    QCOMPARE(handler->selectionAsParticipantsList().first(),
             rows.at(1)->property("participant").value<QObject *>());
    QTRY_VERIFY(rows.at(1)->property("isSelected").toBool());
}

void tst_ParticipantViews::hoverCardShowsTheParticipantBesideThePointer_data()
{
    QTest::addColumn<bool>("atRightEdge");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("shot");
    // The lines stand in the order in which the test reads them: number, title, department, chat
    // address. An empty entry means that the line is not shown, so a guest's card must show none
    // of the four.
    const QStringList lars{QStringLiteral("Work: +47 22 40 10 02"), QStringLiteral("Dispatcher"),
                           QStringLiteral("Operations"), QString()};
    QTest::newRow("room to the right: 5 px right of the pointer")
        << false << QStringLiteral("Lars Berg") << lars << QStringLiteral("participant_hover_card");
    QTest::newRow("at the right edge: opens to the left")
        << true << QStringLiteral("Lars Berg") << lars
        << QStringLiteral("participant_hover_card_left");
    QTest::newRow("a guest: its name only")
        << false << QStringLiteral("Gina Guest")
        << QStringList{QString(), QString(), QString(), QString()}
        << QStringLiteral("participant_hover_card_guest");
}

// The card is a window of its own above the session's window (not embedded
// in it), shows the participant's number, title and department and sits
// beside the pointer. The picture is never under the action bar, and a bar
// that shows has a button.
void tst_ParticipantViews::hoverCardShowsTheParticipantBesideThePointer()
{
    QFETCH(bool, atRightEdge);
    QFETCH(QString, name);
    QFETCH(QStringList, lines);
    QFETCH(QString, shot);
    // Lets the rows about Lars Berg run without the earlier tests. The guest row has no such step
    // and depends on guestWaitsUntilAccepted() having let the guest in.
    if (!participantNamed(name) && name == QLatin1String("Lars Berg"))
        QVERIFY(dispatch(QStringLiteral("participantJoined"),
                         {{QStringLiteral("user"), QStringLiteral("lars.berg")}}));
    QTRY_VERIFY(participantNamed(name));
    QML::ContactMouseOver card(ServicesFixture::application()->getProvidersFactory(), m_View.get());
    QVERIFY(card.activate());
    // A transient parent keeps the card above the session's window as a separate top-level window.
    // A QWindow parent would embed it instead, so that one must be null.
    QCOMPARE(card.transientParent(), m_View.get());
    QVERIFY(!card.parent());
    const QRect screen = m_View->screen()->availableGeometry();
    // At 20 pixels from the right edge, a card beginning 5 pixels further right would have only
    // about 15 pixels left, so it has to open to the left. The other position leaves the room to
    // the right free.
    const QPoint pointer
        = atRightEdge ? QPoint(screen.right() - 20, 200) : QPoint(screen.left() + 40, 200);
    QCursor::setPos(pointer);
    // Moving the cursor may take effect with a delay. The card gets no position from the caller
    // and is placed by the pointer, so the pointer has to be there first.
    QTRY_COMPARE(QCursor::pos(), pointer);
    card.showForContact(participantNamed(name), true);
    QTRY_VERIFY(card.isExposed());
    QQuickItem *root = card.rootObject();
    QVERIFY(root);
    QStringList shownLines;
    for (const QString &line : {QStringLiteral("callNumber"), QStringLiteral("title"),
                                QStringLiteral("department"), QStringLiteral("chatAddress")}) {
        QQuickItem *item = ServicesFixture::shownItem(root, line);
        shownLines << (item ? item->property("text").toString() : QString());
    }
    QCOMPARE(shownLines, lines);
    // The root item's height may be fractional while a window's height is whole; it is rounded up
    // so that the last line is not cut.
    QTRY_COMPARE(card.height(), qCeil(root->height()));
    // With the pointer at x = 40 the card starts at 45. When it opens to the left, its right side
    // ends 5 pixels before the pointer, so its own width is subtracted as well. Vertically it is
    // centred on the pointer, with integer division for odd heights.
    QCOMPARE(card.x(), atRightEdge ? pointer.x() - 5 - card.width() : pointer.x() + 5);
    QCOMPARE(card.y(), pointer.y() - card.height() / 2);
    QQuickItem *avatar = ServicesFixture::shownItem(root, QStringLiteral("hoverAvatar"));
    QVERIFY(avatar);
    QQuickItem *bar = ServicesFixture::shownItem(root, QStringLiteral("hoverActionBar"));
    // Without an action bar the lower limit for the picture is the bottom of the card instead of
    // the top of the bar.
    QVERIFY2(avatar->y() + avatar->height() <= (bar ? bar->y() : root->height()),
             qPrintable(QStringLiteral("card %1 high").arg(root->height())));
    if (bar)
        QVERIFY(bar->childrenRect().width() > 0);
    ServicesFixture::saveScreenshot(&card, QStringLiteral(PELLAM_SCREENSHOT_DIR), shot);
    if (name == QLatin1String("Lars Berg")) {
        // Calls are allowed: the card offers the call button, the only action of a
        // participant outside the contact list.
        QVERIFY(ServicesFixture::shownItem(root, QStringLiteral("hoverAction_4")));
        QVERIFY(!ServicesFixture::shownItem(root, QStringLiteral("hoverAction_3")));
    }
    card.hideMouseOver();
    QVERIFY(!card.isVisible());
}

// One card serves every row of the session: after a guest (no actions) the
// next participant's card offers that participant's buttons again.
void tst_ParticipantViews::reusedHoverCardOffersEachParticipantsActions()
{
    // Both people must already be in the list from earlier tests; nothing here lets them join.
    QTRY_VERIFY(participantNamed(QStringLiteral("Lars Berg")));
    QTRY_VERIFY(participantNamed(QStringLiteral("Gina Guest")));
    QML::ContactMouseOver card(ServicesFixture::application()->getProvidersFactory(), m_View.get());
    QVERIFY(card.activate());
    // Condenses the visible buttons into one string such as "bar: 4", so that two states of the
    // card can be compared in a single step. Button ids from 0 to 63 are tried; one above that
    // would go unnoticed.
    auto shownButtons = [&card] {
        QStringList shown;
        for (int id = 0; id < 64; ++id)
            if (ServicesFixture::shownItem(card.rootObject(),
                                           QStringLiteral("hoverAction_%1").arg(id)))
                shown << QString::number(id);
        QQuickItem *bar
            = ServicesFixture::shownItem(card.rootObject(), QStringLiteral("hoverActionBar"));
        return (bar ? QStringLiteral("bar: ") : QStringLiteral("no bar: ")) + shown.join(',');
    };
    card.showForContact(participantNamed(QStringLiteral("Lars Berg")), true);
    QTRY_VERIFY(card.isExposed());
    const QString lars = shownButtons();
    // The prefix "bar: " is five characters long, so a longer string means that at least one
    // button follows it.
    QVERIFY2(lars.startsWith(QLatin1String("bar: ")) && lars.size() > 5, qPrintable(lars));
    card.showForContact(participantNamed(QStringLiteral("Gina Guest")), true);
    const QString guest = shownButtons();
    // The only result that fails here is a bare "bar: ", a visible bar without a button. No bar at
    // all is accepted, and so is a bar with buttons.
    QVERIFY2(guest == QLatin1String("no bar: ") || guest.size() > 5, qPrintable(guest));
    card.showForContact(participantNamed(QStringLiteral("Lars Berg")), true);
    // The second card for the same person must match the first exactly, so nothing of the guest's
    // card in between may remain.
    QCOMPARE(shownButtons(), lars);
    card.hideMouseOver();
}

void tst_ParticipantViews::addingParticipantsIsAskedOnceAndARefusalChangesNothing()
{
    m_Scenario->clearJournal();
    const QString before = headerTitle();
    const int rowsBefore = shownRows().size();
    // A dropped contact list arrives as one comma-separated string.
    m_Session->addParticipants({QStringLiteral("lars.berg, ines.kowalski,lars.berg")});
    QTRY_COMPARE(requests(QStringLiteral("addParticipants")).size(), 1);
    const QJsonObject asked = requests(QStringLiteral("addParticipants")).first();
    // The string is split at the commas, trimmed, and stripped of the repeated name while the
    // order is kept: three entries come in and two go out.
    QCOMPARE(asked.value(QStringLiteral("contacts")).toArray(),
             QJsonArray({QStringLiteral("lars.berg"), QStringLiteral("ines.kowalski")}));
    QCOMPARE(asked.value(QStringLiteral("sessionId")).toString(), m_Session->getSessionId());
    // Title and rows must still be unchanged once the server's reaction has been processed, so the
    // events are let through before comparing.
    QVERIFY(settleEvents());
    QCOMPARE(headerTitle(), before);
    QCOMPARE(shownRows().size(), rowsBefore);
    // Nothing to add: nothing is asked.
    m_Session->addParticipants({QStringLiteral(" , ")});
    // The entry " , " yields only blank names. The journal was not cleared in between, so a count
    // that is still 1 means no second request was sent.
    QVERIFY(settleEvents());
    QCOMPARE(requests(QStringLiteral("addParticipants")).size(), 1);
}

void tst_ParticipantViews::moderatorErrorShowsUntilClosedOrTimedOut()
{
    QVERIFY(dispatch(QStringLiteral("meetMeError"), {{"type", 1}}));
    QTRY_VERIFY(item(QStringLiteral("meetMeErrorText")));
    QCOMPARE(item(QStringLiteral("meetMeErrorText"))->property("text").toString(),
             QStringLiteral("Lock conference failed"));
    screenshot(QStringLiteral("my_room_moderator_error"));
    click(QStringLiteral("meetMeErrorClose"));
    QTRY_VERIFY(!item(QStringLiteral("meetMeErrorText")));
    // Closing must empty the model as well as hide the text, otherwise the error would still be
    // held behind the pane.
    QVERIFY(m_UiData->getMeetMeError().isEmpty());

    // Left alone, the error goes after its minute.
    QVERIFY(dispatch(QStringLiteral("meetMeError"), {{"type", 3}}));
    QTRY_VERIFY(item(QStringLiteral("meetMeErrorText")));
    QObject *timer = m_Root->findChild<QObject *>(QStringLiteral("meetMeErrorTimer"));
    QVERIFY(timer);
    // The real interval is checked first and then shortened to 10 ms, so that the test need not
    // wait a minute. The pane is shared and the interval is not set back, so an error raised by a
    // later test would disappear after 10 ms too.
    QCOMPARE(timer->property("interval").toInt(), 60000);
    QVERIFY(timer->property("running").toBool());
    timer->setProperty("interval", 10);
    QMetaObject::invokeMethod(timer, "restart");
    QTRY_VERIFY(!item(QStringLiteral("meetMeErrorText")));
    QVERIFY(m_UiData->getMeetMeError().isEmpty());
    QVERIFY(!timer->property("running").toBool());
}

// The rows of one participant's popup in the own moderated room, by what
// the server says of the participant.
void tst_ParticipantViews::participantPopupRows_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("affiliation");
    QTest::addColumn<bool>("pending");
    QTest::addColumn<bool>("inCall");
    QTest::addColumn<bool>("muted");
    QTest::addColumn<QString>("jid");
    QTest::addColumn<QStringList>("rows");
    const QString lars = QStringLiteral("lars.berg@test.example");
    // An event names the member by short id while the lookup needs the full jid, hence the two
    // columns. The first two rows differ only in "muted", which swaps Mute for Unmute; outside the
    // call neither is offered.
    QTest::newRow("member in the call")
        << "lars.berg"
        << "member" << false << true << false << lars
        << QStringList{"Dismiss", "Mute", "View Profile", "Edit Profile"};
    QTest::newRow("muted member") << "lars.berg"
                                  << "member" << false << true << true << lars
                                  << QStringList{"Dismiss", "Unmute", "View Profile",
                                                 "Edit Profile"};
    QTest::newRow("member in the chat only")
        << "lars.berg"
        << "member" << false << false << false << lars
        << QStringList{"Dismiss", "View Profile", "Edit Profile"};
    // Here the event carries a display name and no jid; the expected address is made of that name
    // in lower case without the space. A pending guest gets none of the listed rows, and the guest
    // is still waiting when the accept-all test runs.
    QTest::newRow("pending guest") << "Paul Pending"
                                   << "guest" << true << false << false
                                   << "paulpending@guest.myroom.test.example" << QStringList{};
}

void tst_ParticipantViews::participantPopupRows()
{
    QFETCH(QString, from);
    QFETCH(QString, affiliation);
    QFETCH(bool, pending);
    QFETCH(bool, inCall);
    QFETCH(bool, muted);
    QFETCH(QString, jid);
    QVERIFY(dispatch(QStringLiteral("roomParticipant"),
                     {{"from", from},
                      {"affiliation", affiliation},
                      {"pending", pending},
                      {"inCall", inCall},
                      {"muted", muted}}));
    // The same member is used by several rows and may already be in the room, so waiting for its
    // existence alone would pass with the state of the previous row. The wait therefore includes
    // the call and mute flags.
    QTRY_VERIFY(participant(jid) && participant(jid)->inCall() == inCall
                && participant(jid)->muted() == muted);
    std::unique_ptr<QMenu> menu(
        m_UiData->createParticipantPopupMenu({QVariant::fromValue<QObject *>(participant(jid))}));
    QVERIFY(menu);
    QStringList shown = texts(menu.get());
    // Separators are dropped because their number depends on which groups of rows are present; the
    // order of the remaining rows is still compared.
    shown.removeAll(QStringLiteral("-"));
    // The contact rows of the core library (Private Chat) come after a separator.
    shown.removeAll(QStringLiteral("Private Chat"));
    QTEST(shown, "rows");
}

// Done from the member's popup: the server takes the member out and the
// list shows it at once; the owner stays.
void tst_ParticipantViews::dismissedMemberLeavesTheRoom()
{
    const QString lars = QStringLiteral("lars.berg@test.example");
    QVERIFY(dispatch(QStringLiteral("roomParticipant"),
                     {{"from", "lars.berg"}, {"affiliation", "member"}, {"inCall", true}}));
    // Dismissing is tested on a member who is in the call, so the event sets that first and the
    // row count is taken only after it has arrived.
    QTRY_VERIFY(participant(lars) && participant(lars)->inCall());
    const int rowsBefore = shownRows().size();
    m_Scenario->clearJournal();
    // The popup of a participant goes with the participant.
    QPointer<QMenu> menu
        = m_UiData->createParticipantPopupMenu({QVariant::fromValue<QObject *>(participant(lars))});
    QCOMPARE(texts(menu).first(), QStringLiteral("Dismiss"));
    menu->grab().save(QStringLiteral(PELLAM_SCREENSHOT_DIR "/my_room_member_popup.png"));
    // The row leads to one "kick" request with the member's full jid and the address of this room.
    // The participant, its row and its popup must then all disappear, each waited for separately.
    row(menu, QStringLiteral("Dismiss"))->trigger();
    QTRY_COMPARE(requests(QStringLiteral("moderateParticipants")).size(), 1);
    const QJsonObject asked = requests(QStringLiteral("moderateParticipants")).first();
    QCOMPARE(asked.value(QStringLiteral("op")).toString(), QStringLiteral("kick"));
    QCOMPARE(asked.value(QStringLiteral("participants")).toArray(), QJsonArray{lars});
    QCOMPARE(asked.value(QStringLiteral("room")).toString(), m_Session->getAddress());
    QTRY_VERIFY(!participant(lars));
    QTRY_COMPARE(shownRows().size(), rowsBefore - 1);
    QTRY_VERIFY(!menu);
    QVERIFY(m_Session->getParticipants()->getOwnParticipant());

    // The owner is never dismissed, not even when asked for directly.
    m_Session->moderateParticipants(
        QStringLiteral("kick"),
        {m_Session->getParticipants()->getOwnParticipant()->getContact()->jid()});
    // The request is journaled like the first one, so the client does send it; what matters is
    // that the owner is still a participant once the events have settled.
    QTRY_COMPARE(requests(QStringLiteral("moderateParticipants")).size(), 2);
    QVERIFY(settleEvents());
    QVERIFY(m_Session->getParticipants()->getOwnParticipant());
}

void tst_ParticipantViews::acceptingAllPendingIsConfirmedFirst_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("accepted");
    // Cancel runs first and leaves the guest waiting; Confirm then dispatches the same guest again
    // and lets it in. The number is how many requests the server should see.
    QTest::newRow("Cancel") << "Cancel" << 0;
    QTest::newRow("Confirm") << "Confirm" << 1;
}

void tst_ParticipantViews::acceptingAllPendingIsConfirmedFirst()
{
    QFETCH(QString, button);
    QFETCH(int, accepted);
    const QString guest = QStringLiteral("paula@guest.myroom.test.example");
    QVERIFY(
        dispatch(QStringLiteral("roomParticipant"),
                 {{"from", "Paula"}, {"jid", guest}, {"affiliation", "guest"}, {"pending", true}}));
    QTRY_VERIFY(participant(guest));
    // count() leaves out those still waiting, while participants() holds everyone, so the
    // difference is the number pending. That may be more than the guest added here, as
    // participantPopupRows() leaves one behind. With 3 counted and 2 waiting, confirming must lead
    // to 5.
    const int counted = m_Session->getParticipants()->count();
    const int waiting = m_Session->getParticipants()->participants().size() - counted;
    m_Scenario->clearJournal();
    std::unique_ptr<QMenu> menu(m_UiData->createOwnParticipantPopupMenu());
    const QStringList shown = texts(menu.get());
    QVERIFY2(shown.contains(QStringLiteral("Accept All Incoming Requests to Join")),
             qPrintable(shown.join(QLatin1Char('|'))));
    QVERIFY(shown.contains(QStringLiteral("Decline All Incoming Requests to Join")));
    QVERIFY(shown.contains(QStringLiteral("Copy Recent Attendee List")));
    menu->grab().save(QStringLiteral(PELLAM_SCREENSHOT_DIR "/my_room_own_popup.png"));

    row(menu.get(), QStringLiteral("Accept All Incoming Requests to Join"))->trigger();
    // The menu row only opens the question and trigger() returns while it is still open, so the
    // window is found by its title and answered afterwards.
    QTRY_COMPARE(ServicesFixture::messageWindows(QStringLiteral("Accept All Join Requests")).size(),
                 1);
    Dialogs::MessageWindow *question
        = ServicesFixture::messageWindows(QStringLiteral("Accept All Join Requests")).first();
    QCOMPARE(question->getTextLabel()->text(),
             QStringLiteral("Are you sure you want to accept all incoming requests to join?"));
    // Cancel is the default, so pressing Enter without reading lets nobody in.
    QCOMPARE(question->getDefaultButton()->text(), QStringLiteral("Cancel"));
    QPushButton *chosen = nullptr;
    for (QPushButton *candidate : question->findChildren<QPushButton *>())
        if (candidate->text() == button)
            chosen = candidate;
    QVERIFY(chosen);
    chosen->click();
    QVERIFY(settleEvents());
    const QVector<QJsonObject> asked = requests(QStringLiteral("moderateParticipants"));
    // Compared only after the events have settled, since in the Cancel case the point is that no
    // request was made at all.
    QCOMPARE(asked.size(), accepted);
    if (accepted) {
        QCOMPARE(asked.first().value(QStringLiteral("op")).toString(),
                 QStringLiteral("acceptPending"));
        QTRY_VERIFY(participant(guest)
                    && participant(guest)->getChatAffiliation()
                        == Kelvo::Data::CommsSessionParticipant::Guest);
        // The header counts everyone let in.
        QTRY_COMPARE(m_Session->getParticipants()->count(), counted + waiting);
    } else {
        QCOMPARE(m_Session->getParticipants()->count(), counted);
        // After Cancel the guest must still be present and still pending, neither let in nor
        // removed.
        QVERIFY(
            participant(guest)->isPendingOrGuestPending(participant(guest)->getChatAffiliation()));
    }
    // The next data row expects exactly one window with this title, so none may be left open.
    ServicesFixture::closeMessageWindows();
}

// The choice shows checked once the server took it.
void tst_ParticipantViews::joinApprovalChoiceIsTheServers()
{
    std::unique_ptr<QMenu> menu(m_UiData->createOwnParticipantPopupMenu());
    QAction *guests = row(menu.get(), QStringLiteral("Require only &guests to request access"));
    QAction *everyone = row(menu.get(), QStringLiteral("Require &everyone to request access"));
    QVERIFY2(guests && everyone, qPrintable(texts(menu.get()).join(QLatin1Char('|'))));
    // The room starts with approval for guests only. The two rows exclude each other, so both are
    // checked before and after the change.
    QVERIFY(guests->isChecked());
    QVERIFY(!everyone->isChecked());
    m_Scenario->clearJournal();
    everyone->trigger();
    QTRY_COMPARE(requests(QStringLiteral("moderateParticipants")).size(), 1);
    QCOMPARE(requests(QStringLiteral("moderateParticipants")).first().value("mode").toString(),
             QStringLiteral("all"));
    // Waits for the handler to report the new mode before a menu is built again; the journal entry
    // alone shows only that the client asked. The room stays in this mode for the tests that
    // follow.
    QTRY_VERIFY(ServicesFixture::session()->myRoomHandler()->allRequiresApproval());
    // Builds a new menu, so its check marks come from the handler's present state and not from the
    // click on the old one.
    menu.reset(m_UiData->createOwnParticipantPopupMenu());
    QVERIFY(row(menu.get(), QStringLiteral("Require &everyone to request access"))->isChecked());
    QVERIFY(
        !row(menu.get(), QStringLiteral("Require only &guests to request access"))->isChecked());
}

// Who left is still a recent attendee; the user and waiting guests are not.
void tst_ParticipantViews::recentAttendeesAreCopied()
{
    // Cleared first, so that text left over from an earlier copy cannot satisfy the checks.
    QGuiApplication::clipboard()->clear();
    std::unique_ptr<QMenu> menu(m_UiData->createOwnParticipantPopupMenu());
    row(menu.get(), QStringLiteral("Copy Recent Attendee List"))->trigger();
    const QStringList names = QGuiApplication::clipboard()->text().split(QStringLiteral(", "));
    // Lars Berg was dismissed by an earlier test and must still be listed; the user, Ann Lind,
    // must not be, although present.
    QVERIFY2(names.contains(QStringLiteral("Lars Berg")), qPrintable(names.join('|')));
    QVERIFY(names.contains(QStringLiteral("Ines Kowalski")));
    QVERIFY(!names.contains(QStringLiteral("Ann Lind")));
}

// With the own room moderated, a session starts waiting for admission only in
// another user's room; the own room asks for its join approval at once.
void tst_ParticipantViews::roomApprovalAtTheStart_data()
{
    using Kelvo::Controllers::RoomApprovalState;
    QTest::addColumn<bool>("myRoom");
    QTest::addColumn<bool>("ownMyRoom");
    QTest::addColumn<bool>("withChat");
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("settingsRead");
    // Only the combination of another user's room and a chat starts as Unknown; the other three
    // are Connected from the start. The approval settings are read once, and only for the own
    // room.
    QTest::newRow("another user's room")
        << true << false << true << int(RoomApprovalState::Unknown) << 0;
    QTest::newRow("the own room") << true << true << true << int(RoomApprovalState::Connected) << 1;
    QTest::newRow("a group chat") << false << false << true << int(RoomApprovalState::Connected)
                                  << 0;
    QTest::newRow("a room without chat")
        << true << false << false << int(RoomApprovalState::Connected) << 0;
}

void tst_ParticipantViews::roomApprovalAtTheStart()
{
    QFETCH(bool, myRoom);
    QFETCH(bool, ownMyRoom);
    QFETCH(bool, withChat);
    QFETCH(int, state);
    QFETCH(int, settingsRead);
    Kelvo::Services::Xmpp::XmppModeratedMyRoomHandler *handler
        = ServicesFixture::session()->myRoomHandler();
    // The expected states hold only while moderated rooms are enabled, so this is checked before
    // anything is built.
    QVERIFY(handler->isModeratedRoomFeatureEnabled());
    QObject owner;
    CommunicationSession::Info info;
    info.sessionId = QStringLiteral("approval-check");
    info.address = QStringLiteral("kim.olsen@myroom.orvik.example");
    info.myRoom = myRoom;
    info.ownMyRoom = ownMyRoom;
    // Built directly from the info, without the controller or the server, so that each combination
    // of flags can be tried. The shared room in m_Session is not involved.
    auto *session = new CommunicationSession(info, nullptr, &owner);
    // The chat has to be in place before the UI data is created, because the approval state is
    // compared right after its construction.
    if (withChat)
        session->setChat(
            new Kelvo::Controllers::ChatInterface({info.address, true, false, 0}, session));
    // Created before the UI data, since the signal is counted immediately after the constructor
    // without any wait. A later spy would miss it and show 0 for the own room.
    QSignalSpy read(handler,
                    &Kelvo::Services::Xmpp::XmppModeratedMyRoomHandler::serverSettingsReady);
    auto *uiData = new CommunicationSessionUiData(
        session, ServicesFixture::application()->getProvidersFactory(), ServicesFixture::session(),
        nullptr, &owner);
    QCOMPARE(uiData->getRoomApprovalState(), state);
    QCOMPARE(read.size(), settingsRead);
    if (settingsRead) {
        // The signal carries the guests' setting first and the setting for everyone second. Both
        // are compared with the handler's current values and not with constants, so the mode
        // chosen in joinApprovalChoiceIsTheServers() does not matter here.
        QCOMPARE(read.first().at(0).toBool(), handler->guestRequiresApproval());
        QCOMPARE(read.first().at(1).toBool(), handler->allRequiresApproval());
    }
}

PELLAM_SERVICES_TEST_MAIN(tst_ParticipantViews)

#include "tst_participant_views.moc"
