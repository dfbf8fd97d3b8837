// Contacts and calls dropped onto a call: which drops are allowed, the
// question a single drop asks (its title, text, buttons and focus), and what
// its buttons make the server do (participants invited, a call transferred
// to the other, a call placed to add someone merged into the call it was
// placed for). Files dropped on a session: only the accepted ones are sent.
#include "../Providers/session_fixture.h"
#include "event_settle.h"
#include "message_windows.h"
#include "test_entry.h"
#include "xvfb_server.h"

#include "Utils/Communications/communication_session_ui_data.h"
#include "Utils/Communications/communication_session_ui_helper.h"
#include "Utils/Communications/communications_drag_drop_handler.h"
#include "Utils/Communications/session_drops.h"

#include <kelvo/configuration/config_item.h>
#include <kelvo/contacts/contacts.h>
#include <kelvo/contacts/i_contact.h>
#include <kelvo/controllers/comms_session_controller.h>
#include <kelvo/controllers/communication_session.h>
#include <kelvo/media_engine/call_base_ptr.h>
#include <kelvo/models/comms_session_participants.h>
#include <kelvo/sessions/session_manager_base.h>
#include <kelvo/setting/setting_key.h>
#include <kelvo/setting/settings.h>

#include <QtCore/QDir>
#include <QtCore/QPointer>
#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

#include <memory>

using Kelvo::Configuration::ConfigItem;
using Kelvo::Controllers::CommunicationSession;
using Kelvo::MediaEngine::CallBasePtr;

namespace {

// Makes one contact entry for the fixture. The email is the id plus "@test.example", the form
// idOf() later searches for, so the two must stay in step.
QJsonObject colleague(const QString &id, const QString &first, const QString &last,
                      const QString &phone, const QString &presence = QStringLiteral("Available"))
{
    return {{QStringLiteral("id"), id},
            {QStringLiteral("firstName"), first},
            {QStringLiteral("lastName"), last},
            {QStringLiteral("email"), id + QStringLiteral("@test.example")},
            {QStringLiteral("phone"), phone},
            {QStringLiteral("presence"), presence}};
}

// Compares the text without its shortcut marks: "&Cancel" matches "Cancel". The text is a copy, so
// removing the marks leaves the button as it was. Hidden buttons are found too, and nullptr means
// there is no match.
QPushButton *buttonOf(QWidget *window, const QString &text)
{
    for (QPushButton *button : window->findChildren<QPushButton *>())
        if (button->text().remove(QLatin1Char('&')) == text)
            return button;
    return nullptr;
}

// Lists the visible buttons alone, sorted, so a test does not depend on the order a platform lays
// them out. Expected lists must be alphabetical too: Cancel, Conference, Transfer.
QStringList buttonTexts(QWidget *window)
{
    QStringList texts;
    for (QPushButton *button : window->findChildren<QPushButton *>())
        if (button->isVisible())
            texts << button->text().remove(QLatin1Char('&'));
    texts.sort();
    return texts;
}

// Deletes the windows outright and does not just close them, since the tests count what
// messageWindows() returns and need to start from zero.
void closeMessageWindows()
{
    for (Dialogs::MessageWindow *window : messageWindows())
        delete window;
}

} // namespace

class tst_CommunicationsDragDropHandler : public QObject
{
    Q_OBJECT

private slots:
    // initTestCase() runs once, init() and cleanup() around each data row. The fixture is not
    // built in init(), because a test has to choose whether transfers are offered and so calls
    // start() itself.
    void initTestCase();
    void init();
    void cleanup();
    void dropsAreAllowedByKind_data();
    void dropsAreAllowedByKind();
    void singleDropAsksAndItsButtonActs_data();
    void singleDropAsksAndItsButtonActs();
    void severalContactsAreAddedAtOnce();
    void callPlacedToAddSomeoneIsMergedByADrop_data();
    void callPlacedToAddSomeoneIsMergedByADrop();
    void ringingCallCannotBeDropped();
    void selectionsMergeAndOfflineContactsShow_data();
    void selectionsMergeAndOfflineContactsShow();
    void sessionViewAcceptsAndCarriesOutDrops_data();
    void sessionViewAcceptsAndCarriesOutDrops();
    void droppedFilesOfProhibitedTypesStay_data();
    void droppedFilesOfProhibitedTypesStay();

private:
    void start(bool transferOffered);
    QString idOf(const QString &address) const;
    QString idsOf(const QString &dragged) const;
    CommunicationSession *callWith(const QString &address);
    QVector<QJsonObject> requests(const QString &name) const;

    QTemporaryDir m_Dir;
    // The members depend on those above them: the handler uses the UI helper, and both use the
    // fixture's session. Destruction in reverse order respects that.
    std::unique_ptr<SessionFixture> m_Fixture;
    std::unique_ptr<Utils::CommunicationSessionUiHelper> m_UiHelper;
    std::unique_ptr<Utils::CommunicationsDragDropHandler> m_Handler;
};

void tst_CommunicationsDragDropHandler::initTestCase()
{
    QVERIFY(m_Dir.isValid());
    // Sends the application's settings to the temporary directory before a session starts, so a
    // run neither reads nor changes those of the user.
    Kelvo::Setting::Settings::setPath(Kelvo::Setting::SettingKey::ApplicationType,
                                      m_Dir.filePath(QStringLiteral("settings")));
}

void tst_CommunicationsDragDropHandler::init()
{
    // m_Dir is shared by the tests, so credentials saved by an earlier sign-in would still be
    // there for the next one. Files that do not exist are passed over.
    for (const QString &name :
         {QStringLiteral("credentials_encrypted.db"), QStringLiteral("credentials.dat"),
          QStringLiteral("credentials.key")})
        QFile::remove(m_Dir.filePath(name));
}

void tst_CommunicationsDragDropHandler::cleanup()
{
    // Taken down from the outside in: first the windows with their questions, then the handler
    // that asked them, then the helper, and last the fixture with the session they point to.
    closeMessageWindows();
    m_Handler.reset();
    m_UiHelper.reset();
    m_Fixture.reset();
}

// Brings up a signed-in session with four colleagues and a handler on it. transferOffered goes
// into the configuration and into the handler, so the two cannot disagree. Calls are not set up
// here; tests add them with callWith().
void tst_CommunicationsDragDropHandler::start(bool transferOffered)
{
    // Sofia is the one colleague who is offline, which the offline check needs. The first names in
    // lower case are the ids the tests use for these people.
    const QJsonArray contacts{
        colleague(QStringLiteral("lars"), QStringLiteral("Lars"), QStringLiteral("Berg"),
                  QStringLiteral("+47 22 40 10 02")),
        colleague(QStringLiteral("oskar"), QStringLiteral("Oskar"), QStringLiteral("Haugen"),
                  QStringLiteral("+47 22 40 10 03")),
        colleague(QStringLiteral("front"), QStringLiteral("Front"), QStringLiteral("Desk"),
                  QStringLiteral("+47 22 40 10 00")),
        colleague(QStringLiteral("sofia"), QStringLiteral("Sofia"), QStringLiteral("Amundsen"),
                  QStringLiteral("+47 22 40 10 05"), QStringLiteral("Offline"))};
    // The prohibited extensions mix lower and upper case so that the file test can show that case
    // does not matter on either side.
    m_Fixture.reset(
        new SessionFixture(m_Dir.path(),
                           {{ConfigItem::CallTransfer, transferOffered},
                            {ConfigItem::XmppEnabled, true},
                            {ConfigItem::ProhibitedFileExtensions, QStringList{"exe", "BAT"}}},
                           contacts));
    QVERIFY(m_Fixture->ready());
    QVERIFY(m_Fixture->signIn());
    Kelvo::Contacts::Contacts *contactsManager = m_Fixture->session()->contactsManager();
    // Contacts arrive after sign-in. Until they are loaded idOf() would find nobody and the tests
    // would drag empty ids.
    QTRY_VERIFY(contactsManager->isLoaded());
    m_UiHelper.reset(
        new Utils::CommunicationSessionUiHelper(m_Fixture->session(), nullptr, nullptr));
    m_Handler.reset(new Utils::CommunicationsDragDropHandler(m_Fixture->session(), transferOffered,
                                                             m_UiHelper.get(), nullptr));
}

// Turns a short name such as "lars" into the contact's numeric id as text, the form in which drags
// carry people. A name nobody has gives an empty string.
QString tst_CommunicationsDragDropHandler::idOf(const QString &address) const
{
    const Kelvo::Contacts::IContact *contact
        = m_Fixture->session()->contactsManager()->findContactByAddress(address + "@test.example");
    return contact ? QString::number(contact->getId()) : QString();
}

// The dragged text: each comma separated name known as a contact becomes
// its id, anything else stays as it is.
QString tst_CommunicationsDragDropHandler::idsOf(const QString &dragged) const
{
    // "front,sofia" becomes two ids joined by a comma. "front desk" has no comma, so it is looked
    // up as one name, is not found and stays as written. An empty text splits into a single empty
    // name and comes back empty.
    QStringList ids;
    for (const QString &name : dragged.split(QLatin1Char(','))) {
        const QString id = idOf(name);
        ids << (id.isEmpty() ? name : id);
    }
    return ids.join(QLatin1Char(','));
}

// Has the scenario put an active call in place and gives back the session that appears for it, or
// nullptr if none does within five seconds. The session is taken from the end of the list, so two
// calls must be made one after the other.
CommunicationSession *tst_CommunicationsDragDropHandler::callWith(const QString &address)
{
    Kelvo::Controllers::CommsSessionController *calls
        = m_Fixture->session()->commsSessionController();
    const int before = calls->sessions().size();
    m_Fixture->scenario.activeCall(address);
    if (!QTest::qWaitFor([&] { return calls->sessions().size() > before; }, 5000))
        return nullptr;
    CommunicationSession *session = calls->sessions().last();
    // The session can be listed before its call is attached, and the tests go on to read
    // getCall().
    QTest::qWaitFor([session] { return session->getCall() != nullptr; });
    return session;
}

// Picks the arguments of the requests with one name from the fixture's journal, keeping their
// order, so first() is the oldest and last() the newest. The journal is read afresh on each call,
// which lets QTRY macros poll it.
QVector<QJsonObject> tst_CommunicationsDragDropHandler::requests(const QString &name) const
{
    QVector<QJsonObject> found;
    for (const QJsonObject &entry : m_Fixture->scenario.journal()) {
        if (entry.value(QLatin1String("request")).toString() == name)
            found.append(entry.value(QLatin1String("args")).toObject());
    }
    return found;
}

void tst_CommunicationsDragDropHandler::dropsAreAllowedByKind_data()
{
    // The flag tells what the id stands for: a contact from the list when true, a running
    // communication when false. With "oskar" and false, his call is what is dragged.
    QTest::addColumn<QString>("dragged");
    QTest::addColumn<bool>("containsContacts");
    QTest::addColumn<bool>("allowed");
    // Names stand for the ids of those colleagues.
    QTest::newRow("a contact") << "front" << true << true;
    QTest::newRow("the other call") << "oskar" << false << true;
    // The target is the call with Lars, so his id refers to the target itself.
    QTest::newRow("the call onto itself") << "lars" << false << false;
    // A list is refused by the check on an active call, though both ids are valid.
    QTest::newRow("several contacts onto an active call") << "front,sofia" << true << false;
    // From here on the text is not an id of a known contact, and each form has to be refused:
    // words, a negative number, an unused number, nothing, and markup.
    QTest::newRow("words") << "front desk" << true << false;
    QTest::newRow("a negative id") << "-1" << true << false;
    QTest::newRow("an unknown id") << "4242" << true << false;
    QTest::newRow("empty") << "" << true << false;
    QTest::newRow("a markup text") << "<b>1</b>" << false << false;
}

void tst_CommunicationsDragDropHandler::dropsAreAllowedByKind()
{
    QFETCH(QString, dragged);
    QFETCH(bool, containsContacts);
    QFETCH(bool, allowed);
    start(true);
    // Held in a QPointer because sessions belong to the controller and may be deleted while a test
    // runs. The pointer then turns null.
    QPointer<CommunicationSession> lars = callWith(QStringLiteral("lars"));
    QVERIFY(lars);
    // Oskar's call has to exist, or the row that drags it would have no communication to refer to.
    QVERIFY(callWith(QStringLiteral("oskar")));
    QCOMPARE(m_Handler->checkDropAllowed(lars, idsOf(dragged), containsContacts), allowed);
    // Without a target the drop is refused even for an id that is fine otherwise.
    QVERIFY(!m_Handler->checkDropAllowed(nullptr, idOf(QStringLiteral("front")), true));
}

void tst_CommunicationsDragDropHandler::singleDropAsksAndItsButtonActs_data()
{
    QTest::addColumn<bool>("transferOffered");
    QTest::addColumn<QString>("dragged");
    QTest::addColumn<bool>("containsContacts");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("buttons");
    QTest::addColumn<QString>("press");
    QTest::addColumn<QString>("request");
    // The columns after the drag describe the question, then the button to press and the request
    // it must cause. An empty request means the server must not be asked for anything.
    QTest::newRow("a contact: conference") << true << "front" << true << "Conference"
                                           << "Do you want to start a conference call?"
                                           << QStringList{"Cancel", "Conference"} << "Conference"
                                           << "addParticipants";
    // Transfer is offered because a call is dragged and transfers are on. The dragged person comes
    // first in the text and the target second.
    QTest::newRow("a call: transfer or conference")
        << true << "oskar" << false << "Transfer or Conference"
        << "Do you want to transfer Oskar Haugen to Lars Berg or start a conference?"
        << QStringList{"Cancel", "Conference", "Transfer"} << "Transfer"
        << "transferCall";
    // The same drag as above with transfers off: the question and its buttons shrink to the
    // conference alone.
    QTest::newRow("a call without transfer offered")
        << false << "oskar" << false << "Conference"
        << "Do you want to start a conference call?" << QStringList{"Cancel", "Conference"}
        << "Conference"
        << "addParticipants";
    QTest::newRow("cancelled") << true << "front" << true << "Conference"
                               << "Do you want to start a conference call?"
                               << QStringList{"Cancel", "Conference"} << "Cancel"
                               << "";
}

void tst_CommunicationsDragDropHandler::singleDropAsksAndItsButtonActs()
{
    QFETCH(bool, transferOffered);
    QFETCH(QString, dragged);
    QFETCH(bool, containsContacts);
    QFETCH(QString, title);
    QFETCH(QString, text);
    QFETCH(QStringList, buttons);
    QFETCH(QString, press);
    QFETCH(QString, request);
    start(transferOffered);
    QPointer<CommunicationSession> lars = callWith(QStringLiteral("lars"));
    QPointer<CommunicationSession> oskar = callWith(QStringLiteral("oskar"));
    QVERIFY(lars && oskar);
    // Oskar's call is dragged by his contact id too, so the same lookup serves contacts and calls.
    const QString draggedId = idOf(dragged);
    QVERIFY(!draggedId.isEmpty());
    QVERIFY(m_Handler->checkDropAllowed(lars, draggedId, containsContacts));
    m_Handler->handleDropOnCommunication(lars, draggedId, containsContacts);
    QTRY_COMPARE(messageWindows().size(), 1);
    Dialogs::MessageWindow *question = messageWindows().first();
    QTRY_VERIFY(question->isVisible());
    QCOMPARE(question->windowTitle(), title);
    QCOMPARE(question->getTextLabel()->text(), text);
    // Plain text keeps a contact's name from being read as markup when it is put into the
    // question.
    QCOMPARE(question->getTextLabel()->textFormat(), Qt::PlainText);
    QCOMPARE(buttonTexts(question), buttons);
    // Focus starts on Cancel in each row, so a key pressed too early lands on the choice that does
    // nothing.
    QTRY_COMPARE(question->focusWidget(), buttonOf(question, QStringLiteral("Cancel")));
    // Saves a picture of the question named after the data row, such as "cancelled.png".
    const QString shot = QStringLiteral(PELLAM_SCREENSHOT_DIR "/drag_drop/")
        + QTest::currentDataTag() + QStringLiteral(".png");
    // save() does not create missing directories.
    QDir().mkpath(QFileInfo(shot).absolutePath());
    QVERIFY(question->grab().save(shot));

    // Counted before the click, so the check below measures what the button added and not what the
    // setup may already have sent.
    const int addsBefore = requests(QStringLiteral("addParticipants")).size();
    buttonOf(question, press)->click();
    // The window may be deleted or merely hidden after the click, and either counts as closed.
    QTRY_VERIFY(messageWindows().isEmpty() || !messageWindows().first()->isVisible());
    if (request == QLatin1String("addParticipants")) {
        QTRY_COMPARE(requests(request).size(), addsBefore + 1);
        const QJsonObject asked = requests(request).last();
        // The request names the target's session and lists its present party before the newcomer:
        // dropping Front on Lars gives the ids of Lars and Front, in that order.
        QCOMPARE(asked.value(QLatin1String("sessionId")).toString(), lars->getSessionId());
        QCOMPARE(asked.value(QLatin1String("contacts")).toArray(),
                 (QJsonArray{idOf(QStringLiteral("lars")), draggedId}));
    } else if (request == QLatin1String("transferCall")) {
        QTRY_COMPARE(requests(request).size(), 1);
        const QJsonObject asked = requests(request).first();
        // The dragged call is the one transferred and the target is the one it is joined with.
        // Swapping them would still join the same two people but send the wrong request.
        QCOMPARE(asked.value(QLatin1String("callId")).toString(), oskar->getCall()->getCallId());
        QCOMPARE(asked.value(QLatin1String("with")).toString(), lars->getCall()->getCallId());
        // The server joins the two parties: both of the user's calls end.
        QTRY_VERIFY(!lars && !oskar);
    } else {
        // After Cancel there is no event to wait for, so pending events are worked off first.
        // Otherwise the checks could pass merely because a request had not gone out yet.
        QVERIFY(settleEvents());
        QCOMPARE(requests(QStringLiteral("addParticipants")).size(), addsBefore);
        QVERIFY(requests(QStringLiteral("transferCall")).isEmpty());
    }
}

// Calls the drop handler directly, without checkDropAllowed(), which refuses a list on an active
// call. The list is carried out without a question, as the last check shows.
void tst_CommunicationsDragDropHandler::severalContactsAreAddedAtOnce()
{
    start(true);
    QPointer<CommunicationSession> lars = callWith(QStringLiteral("lars"));
    QVERIFY(lars);
    const QString ids = idOf(QStringLiteral("front")) + "," + idOf(QStringLiteral("oskar"));
    m_Handler->handleDropOnCommunication(lars, ids, true);
    QTRY_COMPARE(requests(QStringLiteral("addParticipants")).size(), 1);
    // Just the dropped ids are sent, in the order given. Unlike the conference button after a
    // single drop, this does not include Lars himself.
    QCOMPARE(requests(QStringLiteral("addParticipants")).first().value("contacts").toArray(),
             (QJsonArray{idOf(QStringLiteral("front")), idOf(QStringLiteral("oskar"))}));
    QVERIFY(messageWindows().isEmpty());
}

// The two rows swap target and dragged call. The outcome has to be the same either way.
void tst_CommunicationsDragDropHandler::callPlacedToAddSomeoneIsMergedByADrop_data()
{
    QTest::addColumn<bool>("dragTheAddedCall");
    QTest::newRow("the call placed to add dropped on the call") << true;
    QTest::newRow("the call dropped on the call placed to add") << false;
}

void tst_CommunicationsDragDropHandler::callPlacedToAddSomeoneIsMergedByADrop()
{
    QFETCH(bool, dragTheAddedCall);
    start(true);
    QPointer<CommunicationSession> lars = callWith(QStringLiteral("lars"));
    QVERIFY(lars);
    // The call ids are copied while both calls exist. Oskar's session is gone by the time the
    // merge is complete, so it could not be asked afterwards.
    const QString larsCall = lars->getCall()->getCallId();
    Kelvo::Controllers::CommsSessionController *calls
        = m_Fixture->session()->commsSessionController();
    // Adding someone to a one-to-one call first places a second call to that person, which is why
    // two sessions are expected next.
    lars->addParticipants(idOf(QStringLiteral("oskar")), QStringLiteral("+47 22 40 10 03"));
    QTRY_COMPARE(calls->sessions().size(), 2);
    QPointer<CommunicationSession> oskar = calls->sessions().last();
    QTRY_VERIFY(oskar->getCall());
    const QString oskarCall = oskar->getCall()->getCallId();
    // The new call must be answered before the two can be merged. Until then it is not in the
    // InACall state that the next line waits for.
    m_Fixture->scenario.callAnswered(oskarCall);
    QTRY_COMPARE(oskar->getCall()->getCallState(), CallBasePtr::InACall);
    // The controller remembers that this call was placed for the other one. That is what turns the
    // drop into a merge and not a fresh invitation.
    QVERIFY(calls->isSessionBeingAddedToConference(oskar));

    CommunicationSession *target = dragTheAddedCall ? lars.data() : oskar.data();
    CommunicationSession *dragged = dragTheAddedCall ? oskar.data() : lars.data();
    // A one-to-one session is dragged by its contact's id.
    const QString draggedId
        = idOf(dragged == lars ? QStringLiteral("lars") : QStringLiteral("oskar"));
    QVERIFY(m_Handler->checkDropAllowed(target, draggedId, false));
    m_Handler->handleDropOnCommunication(target, draggedId, false);
    QTRY_COMPARE(messageWindows().size(), 1);
    Dialogs::MessageWindow *question = messageWindows().first();
    QPushButton *conference = buttonOf(question, QStringLiteral("Conference"));
    QVERIFY(conference);
    conference->click();
    // The button sends addToConference here, whereas with two unrelated calls the same button
    // sends addParticipants.
    QTRY_COMPARE(requests(QStringLiteral("addToConference")).size(), 1);
    // The original call comes first and the added one second, whichever of them was dragged.
    QCOMPARE(
        requests(QStringLiteral("addToConference")).first(),
        (QJsonObject{{QStringLiteral("callId"), larsCall}, {QStringLiteral("with"), oskarCall}}));
    QVERIFY(requests(QStringLiteral("addParticipants")).isEmpty());
    QVERIFY(requests(QStringLiteral("transferCall")).isEmpty());
    // The added call's session disappears and the original lives on as the conference, so lars
    // must still be valid for the next check.
    QTRY_VERIFY(!oskar);
    // Three entries, one more than the two parties the scenario lists for the call below.
    QTRY_COMPARE(lars->getParticipants()->count(), 3);
    QCOMPARE(m_Fixture->scenario.callParties(larsCall),
             (QStringList{QStringLiteral("lars"), QStringLiteral("oskar")}));
    // The controller's note about the pending addition must be cleared once the merge is done.
    QVERIFY(!calls->isAddingSessionsToConference());
}

// The counterpart to dragging the other active call, which is allowed: here the second call is
// still incoming.
void tst_CommunicationsDragDropHandler::ringingCallCannotBeDropped()
{
    start(true);
    QPointer<CommunicationSession> lars = callWith(QStringLiteral("lars"));
    QVERIFY(lars);
    Kelvo::Controllers::CommsSessionController *calls
        = m_Fixture->session()->commsSessionController();
    // Set up through incomingCall() and not callWith(), since the latter makes a call that is
    // already active.
    m_Fixture->scenario.incomingCall(QStringLiteral("oskar"));
    QTRY_COMPARE(calls->sessions().size(), 2);
    CommunicationSession *ringing = calls->sessions().last();
    QTRY_VERIFY(ringing->getCall());
    // These two checks confirm the precondition. If the call were active or on hold, the refusal
    // below would not be about ringing.
    QVERIFY(ringing->getCall()->getCallState() != CallBasePtr::InACall);
    QVERIFY(ringing->getCall()->getCallState() != CallBasePtr::OnHold);
    // The session's own drag id is used, so the refusal cannot come from a badly formed id.
    QVERIFY(!m_Handler->checkDropAllowed(lars, ringing->getDragId(), false));
}

void tst_CommunicationsDragDropHandler::selectionsMergeAndOfflineContactsShow_data()
{
    QTest::addColumn<QString>("actives");
    QTest::addColumn<QString>("contacts");
    QTest::addColumn<QString>("merged");
    // An empty side must not leave a stray comma: "" and "1,2" give "1,2". When both are filled,
    // the active ones come first.
    QTest::newRow("contacts only") << ""
                                   << "1,2"
                                   << "1,2";
    QTest::newRow("actives only") << "1,2"
                                  << ""
                                  << "1,2";
    QTest::newRow("both") << "1"
                          << "3"
                          << "1,3";
}

void tst_CommunicationsDragDropHandler::selectionsMergeAndOfflineContactsShow()
{
    QFETCH(QString, actives);
    QFETCH(QString, contacts);
    QFETCH(QString, merged);
    start(true);
    QCOMPARE(m_Handler->mergeSelections(actives, contacts), merged);
    const QString sofia = idOf(QStringLiteral("sofia"));
    const QString front = idOf(QStringLiteral("front"));
    // One offline contact in the list is enough. The check is retried because presence may still
    // be on its way when the contacts are loaded.
    QTRY_VERIFY(m_Handler->isAnyContactOffline(front + "," + sofia));
    QVERIFY(!m_Handler->isAnyContactOffline(front));
    // A text that is no id is not counted as an offline contact.
    QVERIFY(!m_Handler->isAnyContactOffline(QStringLiteral("x")));
}

// What a communication's view lets be dropped on it, and what the drop
// does, as its UI data decides: the drag's formats choose between files and
// contacts or communications; a refused drop hands nothing on.
void tst_CommunicationsDragDropHandler::sessionViewAcceptsAndCarriesOutDrops_data()
{
    using Utils::Communications::SessionDrops;
    QTest::addColumn<QStringList>("formats");
    QTest::addColumn<QString>("dragged");
    QTest::addColumn<bool>("accepted");
    // Names stand for the ids of those colleagues.
    QTest::newRow("a contact") << QStringList{SessionDrops::ContactFormat} << "front" << true;
    // A dragged communication can carry the contact format as well. It still has to be accepted as
    // the other call.
    QTest::newRow("the other call")
        << QStringList{SessionDrops::ActiveCommunicationFormat, SessionDrops::ContactFormat}
        << "oskar" << true;
    QTest::newRow("the call onto itself")
        << QStringList{SessionDrops::ActiveCommunicationFormat} << "lars" << false;
    QTest::newRow("several contacts onto an active call")
        << QStringList{SessionDrops::ContactFormat} << "front,sofia" << false;
    QTest::newRow("words") << QStringList{SessionDrops::ContactFormat} << "front desk" << false;
    // The contact "front" is accepted in the first row, but here the file format is present too
    // and decides the matter: files need a chat, and this call has none.
    QTest::newRow("files onto a call without a chat")
        << QStringList{SessionDrops::FilesFormat, SessionDrops::ContactFormat} << "front" << false;
}

void tst_CommunicationsDragDropHandler::sessionViewAcceptsAndCarriesOutDrops()
{
    QFETCH(QStringList, formats);
    QFETCH(QString, dragged);
    QFETCH(bool, accepted);
    start(true);
    QPointer<CommunicationSession> lars = callWith(QStringLiteral("lars"));
    QVERIFY(lars);
    // Needed for the row that drags Oskar's call. The session is looked up by id later, so it is
    // not kept here.
    QVERIFY(callWith(QStringLiteral("oskar")));
    const QString text = idsOf(dragged);
    // Built on the same call as the drop target, with a helper of its own making or none:
    // m_Handler is not passed in, so the drops here do not run through it.
    Utils::CommunicationSessionUiData uiData(lars, nullptr, m_Fixture->session(), nullptr, nullptr);
    QSignalSpy dropped(&uiData, &Utils::CommunicationSessionUiData::dropped);
    QCOMPARE(uiData.acceptsDrop(formats, text), accepted);
    // The file is never created. Its address merely fills the argument, so a refused file drop has
    // something it could have sent by mistake.
    QTemporaryDir files;
    const QList<QUrl> urls{QUrl::fromLocalFile(files.filePath(QStringLiteral("a.txt")))};
    // The view may call this without asking acceptsDrop() first, so handleDrop() has to reach the
    // same decision by itself. The signal follows exactly when the drop is accepted.
    QCOMPARE(uiData.handleDrop(formats, text, urls), accepted);
    QCOMPARE(dropped.size(), accepted ? 1 : 0);
    QVERIFY(requests(QStringLiteral("transferFile")).isEmpty());
}

void tst_CommunicationsDragDropHandler::droppedFilesOfProhibitedTypesStay_data()
{
    QTest::addColumn<QStringList>("dropped");
    QTest::addColumn<QStringList>("sent");
    QTest::newRow("one of three prohibited")
        << QStringList{"a.txt", "b.exe", "c.pdf"} << QStringList{"a.txt", "c.pdf"};
    // The configured list is "exe" and "BAT", so these three match only when case is ignored for
    // both the name and the list.
    QTest::newRow("any case") << QStringList{"d.EXE", "e.bat", "f.Bat"} << QStringList{};
    QTest::newRow("no extension") << QStringList{"README"} << QStringList{"README"};
    // A file that cannot be found is left out without stopping the ones after it. A folder, in the
    // next row, is left out as well.
    QTest::newRow("a missing file")
        << QStringList{"missing/g.txt", "h.txt"} << QStringList{"h.txt"};
    QTest::newRow("a folder") << QStringList{"folder"} << QStringList{};
    // Names made on another system: the peer gets the base name only.
    QTest::newRow("parent folders in the name")
        << QStringList{"..\\..\\x.txt"} << QStringList{"x.txt"};
    QTest::newRow("folders in the name") << QStringList{"a\\b\\c.pdf"} << QStringList{"c.pdf"};
    // Once the folders are cut away nothing remains of the first name, so there is nothing to send
    // it as. The second file still goes out.
    QTest::newRow("nothing but folders")
        << QStringList{"..\\..\\", "h.txt"} << QStringList{"h.txt"};
}

void tst_CommunicationsDragDropHandler::droppedFilesOfProhibitedTypesStay()
{
    QFETCH(QStringList, dropped);
    QFETCH(QStringList, sent);
    start(true);
    QPointer<CommunicationSession> lars = callWith(QStringLiteral("lars"));
    QVERIFY(lars);
    QTemporaryDir files;
    QDir(files.path()).mkdir(QStringLiteral("folder"));
    QList<QUrl> urls;
    for (const QString &name : dropped) {
        // The missing file and the folder must not be created as files, or their rows would test
        // ordinary ones. Backslashes are plain characters in file names on this platform, so names
        // such as "a\\b\\c.pdf" can be created directly.
        if (!name.startsWith(QLatin1String("missing")) && name != QLatin1String("folder")) {
            QFile file(files.filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
            // Five bytes, the size each transfer request must state below.
            file.write("12345");
        }
        urls << QUrl::fromLocalFile(files.filePath(name));
    }
    Utils::CommunicationSessionUiData uiData(lars, nullptr, m_Fixture->session(), nullptr, nullptr);
    // Goes straight to the file handling and past acceptsDrop(), which refuses files on a call
    // without a chat.
    uiData.handleDroppedFiles(urls);
    QTRY_COMPARE(requests(QStringLiteral("transferFile")).size(), sent.size());
    QStringList names;
    for (const QJsonObject &asked : requests(QStringLiteral("transferFile"))) {
        names << asked.value(QLatin1String("name")).toString();
        QCOMPARE(asked.value(QLatin1String("size")).toInt(), 5);
        // The request carries the name and size but not where the file lies on this computer.
        QVERIFY(!asked.contains(QLatin1String("path")));
    }
    // Compared as a list, so the files must also be sent in the order they were dropped.
    QCOMPARE(names, sent);
}

PELLAM_TEST_ENTRY(int argc, char *argv[])
{
    XvfbServer server;
    // The display server has to run before QApplication is created, since that connects to the
    // display at once. Without a server the run ends with an error and no test is tried.
    if (!server.startForThisProcess())
        return 1;
    // Values inherited from the surrounding environment would otherwise reach the fixtures, so
    // both are cleared before the first one starts.
    qunsetenv("KELVO_WORLD_FILE");
    qunsetenv("KELVO_JOURNAL_FILE");
    QApplication application(argc, argv);
    // Created after the application and so destroyed before it, together with the widgets and
    // sessions it may still hold.
    tst_CommunicationsDragDropHandler test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_communications_drag_drop_handler.moc"
