// The participant rows at the end of a communication's menu: one per
// participant of the list, in its order, each with the participant's own
// sub-menu; moves, insertions, removals and resets of the list, names and the
// group rule.
#include "services_fixture.h"

#include "Utils/Actions/participant_menu_actions.h"
#include "Utils/ContextMenus/comms_participants_handler.h"
#include "Utils/Menu/menu_action_store.h"
#include "Utils/Menu/menu_item.h"
#include "Utils/Menu/menu_model.h"

#include <kelvo/contacts/i_contact.h>
#include <kelvo/contacts/properties.h>
#include <kelvo/controllers/communication_session.h>
#include <kelvo/data/comms_session_participant.h>

#include <QtGui/QStandardItemModel>

#include <memory>

using Kelvo::Contacts::IContact;
using Kelvo::Controllers::CommunicationSession;
using Kelvo::Data::CommsSessionParticipant;
using Utils::CommsParticipantsHandler;
using Utils::Menu::MenuItem;
using Utils::Menu::MenuModel;

namespace {

// Feeds a CommsParticipantsHandler from a hand-filled item model and reads the outcome back from a
// MenuModel. Participants travel as QObject pointers under this role, so it has to match the one
// the handler reads. init builds the session, list and menu; a test then fills the list, calls
// makeHandler, changes the list, the session or a participant, and compares the menu rows.
// shownNames sees visible rows only, while participantRows also returns hidden ones and lets a
// test compare row identity.
constexpr int s_ParticipantRole = 327;

} // namespace

// The session, list and menu are new for each test; the signed-in scenario and the id counter last
// for the whole run.
class tst_CommsParticipantsHandler : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void rowsFollowTheListOrder();
    void insertedRowGoesBeforeItsSuccessor();
    void removedRowsTakeTheirStores();
    void resetMovesRowsWithoutMakingThemAgain_data();
    void resetMovesRowsWithoutMakingThemAgain();
    void namesAreShortenedAndUnknownIsNamed_data();
    void namesAreShortenedAndUnknownIsNamed();
    void rowsShowOnlyInAGroup();
    void contactlessRowsKeepTheirPlaceHidden();
    void participantGoneTakesItsRow();

private:
    CommsSessionParticipant *participant(const QString &name, int contactId = -1);
    void setList(const QList<CommsSessionParticipant *> &participants);
    void insertRow(int row, CommsSessionParticipant *participant);
    void makeHandler();
    // The texts of the shown rows after the menu's first row.
    QStringList shownNames() const;
    QList<MenuItem *> participantRows() const;

    std::unique_ptr<Kelvo::Sim::Scenario> m_Scenario;
    // Parent of the session, list, menu, contacts and participants. The bare pointers below dangle
    // once cleanup has reset it, until the next init.
    std::unique_ptr<QObject> m_Owner;
    CommunicationSession *m_Session = nullptr;
    QStandardItemModel *m_List = nullptr;
    MenuModel *m_Menu = nullptr;
    // Not reset between tests, so participant ids stay unique over the run.
    int m_NextId = 1;
};

void tst_CommsParticipantsHandler::initTestCase()
{
    m_Scenario
        = std::make_unique<Kelvo::Sim::Scenario>(*ServicesFixture::application()->getClient());
    QVERIFY(ServicesFixture::signIn(*m_Scenario, {{146, true}, {372, true}}));
}

// A group session whose menu already holds one row of its own.
void tst_CommsParticipantsHandler::init()
{
    m_Owner = std::make_unique<QObject>(ServicesFixture::application()->getClient());
    CommunicationSession::Info info;
    info.sessionId = QStringLiteral("p1");
    info.address = QStringLiteral("room@myroom.test.example");
    m_Session = new CommunicationSession(info, nullptr, m_Owner.get());
    // Rows are shown only in a group, so without this shownNames would be empty in nearly every
    // test.
    m_Session->setGroup(true);
    m_List = new QStandardItemModel(m_Owner.get());
    m_Menu = new MenuModel(m_Owner.get(), 4);
    m_Menu->addMenuItem(m_Menu->createMenuItem(QStringLiteral("Participants")));
}

void tst_CommsParticipantsHandler::cleanup()
{
    m_Owner.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

CommsSessionParticipant *tst_CommsParticipantsHandler::participant(const QString &name,
                                                                   int contactId)
{
    const int id = m_NextId++;
    // Only a negative contactId is replaced: participant 1 gets contact 1001, while an explicit 0
    // is passed on as it is, which the contactless test needs.
    auto *contact = new IContact(contactId < 0 ? 1000 + id : contactId, m_Owner.get());
    contact->setName(name);
    // Without a name the display name would fall back to the address.
    if (!name.isEmpty())
        contact->setPropertyValue(Kelvo::Contacts::Properties::Jid,
                                  QStringLiteral("p%1@test.example").arg(id));
    return new CommsSessionParticipant(id, contact, false, m_Owner.get());
}

void tst_CommsParticipantsHandler::setList(const QList<CommsSessionParticipant *> &participants)
{
    // On a live model clear() emits modelReset and each appendRow a rowsInserted, so a caller that
    // wants a single reset has to block the model's signals around this call.
    m_List->clear();
    for (CommsSessionParticipant *p : participants) {
        auto *item = new QStandardItem;
        item->setData(QVariant::fromValue<QObject *>(p), s_ParticipantRole);
        m_List->appendRow(item);
    }
}

void tst_CommsParticipantsHandler::insertRow(int row, CommsSessionParticipant *p)
{
    auto *item = new QStandardItem;
    item->setData(QVariant::fromValue<QObject *>(p), s_ParticipantRole);
    // The participant is set while the item is still outside the model, so whoever handles
    // rowsInserted already finds it there.
    m_List->insertRow(row, item);
}

void tst_CommsParticipantsHandler::makeHandler()
{
    // Call this after setList when a test is about the rows made from an already filled list;
    // later list changes test the updates instead.
    new CommsParticipantsHandler(m_Menu, m_List, ServicesFixture::session()->contactsManager(),
                                 ServicesFixture::application()->getProvidersFactory(), m_Session,
                                 nullptr);
}

QList<MenuItem *> tst_CommsParticipantsHandler::participantRows() const
{
    QList<MenuItem *> rows = m_Menu->getItems();
    // Drops the "Participants" row that init added, from a copy of the list, so the menu keeps it.
    // Needs that row to be there, since removeFirst must not run on an empty list.
    rows.removeFirst();
    return rows;
}

QStringList tst_CommsParticipantsHandler::shownNames() const
{
    QStringList names;
    for (const MenuItem *row : participantRows())
        if (row->isVisible())
            names << row->getText();
    return names;
}

void tst_CommsParticipantsHandler::rowsFollowTheListOrder()
{
    setList({participant("Ann"), participant("Ben"), participant("Cid")});
    makeHandler();
    QCOMPARE(m_Menu->getItems().first()->getText(), QStringLiteral("Participants"));
    QCOMPARE(shownNames(), (QStringList{"Ann", "Ben", "Cid"}));
    for (MenuItem *row : participantRows()) {
        QVERIFY(row->getMenuModel());
        QVERIFY(row->getMenuModel()->rowCount() > 0);
    }
}

void tst_CommsParticipantsHandler::insertedRowGoesBeforeItsSuccessor()
{
    setList({participant("Ann"), participant("Ben"), participant("Cid")});
    makeHandler();
    // List row 1 is menu row 2, as the menu's own row comes first; Dag has to land right before
    // Ben.
    insertRow(1, participant("Dag"));
    QCOMPARE(shownNames(), (QStringList{"Ann", "Dag", "Ben", "Cid"}));
    // Row 4 equals the row count, so there is no successor to go before and the row goes to the
    // end.
    insertRow(4, participant("Eva"));
    QCOMPARE(shownNames(), (QStringList{"Ann", "Dag", "Ben", "Cid", "Eva"}));
}

void tst_CommsParticipantsHandler::removedRowsTakeTheirStores()
{
    CommsSessionParticipant *cid = participant("Cid");
    setList({participant("Ann"), participant("Ben"), cid});
    makeHandler();
    // The store is found below the participant, not the menu row, so it would outlive the row if
    // the handler did not delete it.
    const int storesBefore = cid->findChildren<Utils::MenuActionStore *>().size();
    QCOMPARE(storesBefore, 1);
    m_List->removeRows(0, 2);
    QCOMPARE(shownNames(), (QStringList{"Cid"}));
    // Cid has moved from row 2 to row 0 after the removal above.
    m_List->removeRows(0, 1);
    QCOMPARE(shownNames(), QStringList());
    // Read without running events, so the store has to be deleted at once, not by a pending
    // deleteLater.
    QCOMPARE(cid->findChildren<Utils::MenuActionStore *>().size(), 0);
}

void tst_CommsParticipantsHandler::resetMovesRowsWithoutMakingThemAgain_data()
{
    QTest::addColumn<bool>("layoutChange");
    QTest::newRow("reset") << false;
    QTest::newRow("layout changed") << true;
}

// Reversed, and then one dropped: the rows move into place and the dropped
// participant's row goes; no row is made anew.
void tst_CommsParticipantsHandler::resetMovesRowsWithoutMakingThemAgain()
{
    QFETCH(bool, layoutChange);
    const QList<CommsSessionParticipant *> people{participant("Ann"), participant("Ben"),
                                                  participant("Cid")};
    setList(people);
    makeHandler();
    // Keeps the row pointers, since equal texts alone would not tell a moved row from a new one.
    const QList<MenuItem *> before = participantRows();
    QList<CommsSessionParticipant *> reversed{people.at(2), people.at(1), people.at(0)};
    if (layoutChange) {
        emit m_List->layoutAboutToBeChanged();
        // The list is half changed on the way: after row 0 it reads Cid, Ben, Cid, and only after
        // row 2 Cid, Ben, Ann. The rows may be judged only after layoutChanged.
        for (int row = 0; row < 3; ++row)
            m_List->item(row)->setData(QVariant::fromValue<QObject *>(reversed.at(row)),
                                       s_ParticipantRole);
        emit m_List->layoutChanged();
    } else {
        // Hides the clear and the appends in setList, so the handler sees one reset with the new
        // order already in place.
        QSignalBlocker quiet(m_List);
        setList(reversed);
        quiet.unblock();
        // Must follow unblock, or the signal would be swallowed. The braces build the signal's
        // private argument, whose type can't be named here.
        emit m_List->modelReset({});
    }
    QCOMPARE(shownNames(), (QStringList{"Cid", "Ben", "Ann"}));
    QCOMPARE(participantRows(), (QList<MenuItem *>{before.at(2), before.at(1), before.at(0)}));

    {
        QSignalBlocker quiet(m_List);
        setList({people.at(2), people.at(0)});
    }
    // The blocker's scope has ended, so this reset gets through; Ben is missing from the list by
    // now.
    emit m_List->modelReset({});
    QCOMPARE(shownNames(), (QStringList{"Cid", "Ann"}));
    QCOMPARE(participantRows(), (QList<MenuItem *>{before.at(2), before.at(0)}));
}

void tst_CommsParticipantsHandler::namesAreShortenedAndUnknownIsNamed_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("shown");
    const QString sixty(60, QLatin1Char('a'));
    QTest::newRow("60 characters") << sixty << sixty;
    // 60 characters is the longest name shown whole; at 61 the first 59 are kept and three dots
    // added.
    QTest::newRow("61 characters") << sixty + "b" << QString(59, QLatin1Char('a')) + "...";
    // participant() sets no address for an empty name, so nothing but the fallback text is left to
    // show.
    QTest::newRow("no name") << QString() << QStringLiteral("Unknown");
}

void tst_CommsParticipantsHandler::namesAreShortenedAndUnknownIsNamed()
{
    QFETCH(QString, name);
    QFETCH(QString, shown);
    CommsSessionParticipant *p = participant(name);
    setList({p});
    makeHandler();
    QCOMPARE(shownNames(), QStringList{shown});
    // Renaming the contact must update the existing row at once, as no events are run before the
    // check.
    p->getContact()->setName(QStringLiteral("Renamed"));
    QCOMPARE(shownNames(), QStringList{QStringLiteral("Renamed")});
}

void tst_CommsParticipantsHandler::rowsShowOnlyInAGroup()
{
    setList({participant("Ann"), participant("Ben")});
    // Undoes the group set in init before the handler exists, so the rows start hidden; the later
    // setGroup(true) tests the change on a live handler.
    m_Session->setGroup(false);
    makeHandler();
    QCOMPARE(shownNames(), QStringList());
    m_Session->setGroup(true);
    QCOMPARE(shownNames(), (QStringList{"Ann", "Ben"}));
}

void tst_CommsParticipantsHandler::contactlessRowsKeepTheirPlaceHidden()
{
    setList({participant("Ann"), participant("Nobody", 0), participant("Cid")});
    makeHandler();
    // Counted with participantRows, because shownNames would leave out the hidden row.
    QCOMPARE(participantRows().size(), 3);
    QVERIFY(!participantRows().at(1)->isVisible());
    QVERIFY(!participantRows().at(1)->getMenuModel());
    QCOMPARE(shownNames(), (QStringList{"Ann", "Cid"}));
    // List row 2 is Cid only because the hidden row still takes place 1. If that row were left
    // out, Cid would be the second participant row and the indexes would no longer match.
    m_List->removeRows(2, 1);
    QCOMPARE(shownNames(), QStringList{"Ann"});
}

// A participant deleted under the list takes its row along with its store.
void tst_CommsParticipantsHandler::participantGoneTakesItsRow()
{
    CommsSessionParticipant *ben = participant("Ben");
    setList({participant("Ann"), ben});
    makeHandler();
    // The list emits nothing and keeps both its rows, so the handler has to learn of this from the
    // participant's own destruction. Deleting it by hand also takes it off m_Owner's children, so
    // cleanup does not delete it again.
    delete ben;
    QCOMPARE(shownNames(), QStringList{"Ann"});
    // The row has to be gone, not just hidden, which shownNames alone could not tell.
    QCOMPARE(participantRows().size(), 1);
}

PELLAM_SERVICES_TEST_MAIN(tst_CommsParticipantsHandler)
#include "tst_comms_participants_handler.moc"
