// The user's earlier group conversations: what the server keeps of them
// (the history's group chats and those started in this run), their history
// by the group's address, how they are offered while recipients are picked
// (by a member's name, holding every recipient chosen) and how choosing one
// makes its members the recipients.
#include "kelvo_fixture.h"

#include <kelvo/contacts/contacts.h>
#include <kelvo/contacts/i_contact.h>
#include <kelvo/controllers/comms_session_controller.h>
#include <kelvo/databases/comms.h>
#include <kelvo/models/chat_model.h>
#include <kelvo/models/contact_selection_model.h>
#include <kelvo/models/group_messagings_filter.h>
#include <kelvo/models/group_messagings_model.h>
#include <kelvo/models/groups.h>
#include <kelvo/sessions/session_manager_base.h>

#include <QtCore/QJsonArray>
#include <QtCore/QTemporaryDir>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <memory>

using namespace Kelvo;
using Models::ContactSelectionModel;
using Models::GroupMessagingsFilter;
using Models::GroupMessagingsModel;

namespace {

// These strings are built during static initialisation, top to bottom in this file, so the
// addresses have to stay above the group addresses that are joined from them.
const QString Ann = QStringLiteral("ann@test.example");
const QString Lars = QStringLiteral("lars@test.example");
const QString Ines = QStringLiteral("ines@test.example");
const QString Olav = QStringLiteral("olav@test.example");
const QString Erik = QStringLiteral("erik@test.example");
// Groups are addressed by their members' addresses, the user's own included, sorted.
const QString LarsAndInes = QStringList{Ann, Ines, Lars}.join(QLatin1Char(','));
const QString LarsAndOlav = QStringList{Ann, Lars, Olav}.join(QLatin1Char(','));

// Builds one history entry of Ann's account. The people in from and with are directory ids such as
// lars, not addresses, and with leaves Ann out. The age becomes a UTC time at the moment of the
// call, so entries keep their distance from now whenever the tests run; 1500 minutes is 25 hours.
// The sender follows from outgoing, not from the peer: g3 names lars but is outgoing, and its
// sender is read back as Ann.
QJsonObject groupEntry(const QString &id, const QString &from, const QStringList &with,
                       int minutesAgo, const QString &text, bool outgoing)
{
    return {{QStringLiteral("id"), id},
            {QStringLiteral("kind"), QStringLiteral("chat")},
            {QStringLiteral("account"), Ann},
            {QStringLiteral("peer"), from},
            {QStringLiteral("group"), QJsonArray::fromStringList(with)},
            {QStringLiteral("time"),
             QDateTime::currentDateTimeUtc().addSecs(-60 * minutesAgo).toString(Qt::ISODate)},
            {QStringLiteral("text"), text},
            {QStringLiteral("outgoing"), outgoing}};
}

// Ann has Lars, Ines and Erik as contacts; Olav is only in the directory. She met
// Lars and Ines an hour ago, Lars and Olav yesterday, and Lars alone today.
QJsonObject groupWorld()
{
    // The entries are laid out so that order and grouping cannot come out right by accident. g1
    // stands first but is the oldest, so newest first has to come from the times. g2 and g3 list
    // the same two members in opposite order and must count as one conversation. c1 is the newest
    // entry, but it has no group and must stay out of the group list. Erik is a contact in no
    // group chat, which leaves him free for a new one and for a search that finds nothing.
    return {
        {QStringLiteral("name"), QStringLiteral("Group Company")},
        {QStringLiteral("configuration"),
         QJsonObject{{QStringLiteral("372"), true}, {QStringLiteral("481"), true}}},
        {QStringLiteral("accounts"),
         QJsonArray{account(Ann, QStringLiteral("ann-pw"), QStringLiteral("ann"))}},
        {QStringLiteral("directory"),
         QJsonArray{
             person(QStringLiteral("ann"), QStringLiteral("Ann"), QStringLiteral("Lind")),
             person(QStringLiteral("lars"), QStringLiteral("Lars"), QStringLiteral("Berg")),
             person(QStringLiteral("ines"), QStringLiteral("Ines"), QStringLiteral("Kowalski")),
             person(QStringLiteral("olav"), QStringLiteral("Olav"), QStringLiteral("Lund")),
             person(QStringLiteral("erik"), QStringLiteral("Erik"), QStringLiteral("Dahl"))}},
        {QStringLiteral("contacts"),
         QJsonObject{{Ann,
                      QJsonObject{{QStringLiteral("groups"),
                                   QJsonArray{QJsonObject{
                                       {QStringLiteral("name"), QStringLiteral("Team")},
                                       {QStringLiteral("members"),
                                        QJsonArray{QStringLiteral("lars"), QStringLiteral("ines"),
                                                   QStringLiteral("erik")}}}}}}}}},
        {QStringLiteral("history"),
         QJsonArray{
             groupEntry(QStringLiteral("g1"), QStringLiteral("lars"),
                        {QStringLiteral("lars"), QStringLiteral("olav")}, 1500,
                        QStringLiteral("Olav joins the dock."), false),
             groupEntry(QStringLiteral("g2"), QStringLiteral("ines"),
                        {QStringLiteral("ines"), QStringLiteral("lars")}, 60,
                        QStringLiteral("Who takes truck 9?"), false),
             groupEntry(QStringLiteral("g3"), QStringLiteral("lars"),
                        {QStringLiteral("lars"), QStringLiteral("ines")}, 50,
                        QStringLiteral("I do."), true),
             QJsonObject{{QStringLiteral("id"), QStringLiteral("c1")},
                         {QStringLiteral("kind"), QStringLiteral("chat")},
                         {QStringLiteral("account"), Ann},
                         {QStringLiteral("peer"), QStringLiteral("lars")},
                         {QStringLiteral("time"),
                          QDateTime::currentDateTimeUtc().addSecs(-600).toString(Qt::ISODate)},
                         {QStringLiteral("text"), QStringLiteral("Just us.")}}}}};
}

// Reads the messages in row order, so a comparison checks their order as well as their text.
QStringList texts(const Models::ChatModel &chat)
{
    QStringList result;
    for (int row = 0; row < chat.rowCount(); ++row)
        result << chat.index(row).data(Models::ChatModel::PlainTextRole).toString();
    return result;
}

// The display role of a group row is a list of member names, joined here into one string a row.
// Taking the base model class lets the same helper read the model and the filter over it.
QStringList rows(const QAbstractItemModel &model)
{
    QStringList result;
    for (int row = 0; row < model.rowCount(); ++row)
        result << model.index(row, 0).data().toStringList().join(QStringLiteral(" + "));
    return result;
}

} // namespace

// Each test runs on a fresh world and a signed-in client made in init, while the folder is shared
// by the whole run. m_Test is declared after m_Dir, so it is destroyed first and the folder
// outlives the fixture that was given its path.
class TestKelvoGroupChats : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void groupChatsComeNewestFirstWithNames();
    void groupChatStartedNowJoinsTheList();
    void groupHistoryIsFoundByTheGroupsAddress();
    void filterOffersGroupsByNameAndRecipients_data();
    void filterOffersGroupsByNameAndRecipients();
    void choosingAGroupMakesItsMembersTheRecipients();
    void worldRefusesAGroupOnACall();

private:
    std::unique_ptr<GroupMessagingsModel> fetchedModel() const;
    Contacts::IContact *contact(const QString &jid) const;

    QTemporaryDir m_Dir;
    std::unique_ptr<KelvoFixture> m_Test;
};

// A failed check here makes Qt Test skip the test function, so the tests use the session without
// checking it.
void TestKelvoGroupChats::init()
{
    m_Test = std::make_unique<KelvoFixture>(m_Dir.path(), groupWorld());
    QVERIFY(m_Test->ready());
    QVERIFY(m_Test->signIn(Ann, QStringLiteral("ann-pw")));
}

// Ends the client before the next init. Without this the assignment there would build the new
// fixture on the same folder while the old one still lived, since the right-hand side is made
// first.
void TestKelvoGroupChats::cleanup()
{
    m_Test.reset();
}

// Makes a model and waits for its first reset, which brings the groups. The result of the wait is
// not looked at: after five seconds without a reset the caller gets the model as it is and its row
// comparison fails. The model was given the session's database and contacts, so it has to go
// before the fixture; a local in a test does, because cleanup runs after it.
std::unique_ptr<GroupMessagingsModel> TestKelvoGroupChats::fetchedModel() const
{
    auto model = std::make_unique<GroupMessagingsModel>(m_Test->session()->getCommsDatabase(),
                                                        m_Test->session()->contactsManager());
    // The spy can only be attached once the constructor has returned, so this relies on the reset
    // arriving through the event loop and not during construction.
    QSignalSpy reset(model.get(), &QAbstractItemModel::modelReset);
    reset.wait(5000);
    return model;
}

// Looks a contact up without a null check. The tests call it only for Lars, Ines and Erik, who are
// in Ann's Team group.
Contacts::IContact *TestKelvoGroupChats::contact(const QString &jid) const
{
    return m_Test->session()->contactsManager()->findContactByAddress(jid);
}

void TestKelvoGroupChats::groupChatsComeNewestFirstWithNames()
{
    const auto model = fetchedModel();
    // The one-to-one chat with Lars is no group conversation.
    QCOMPARE(rows(*model), QStringList({"Ines Kowalski + Lars Berg", "Lars Berg + Olav Lund"}));
    // Ann is left out of the shown names and of the member addresses, but the address in the entry
    // map keeps her: it is the sorted list of three.
    const QModelIndex first = model->index(0);
    QCOMPARE(first.data(GroupMessagingsModel::JidsRole).toStringList(), QStringList({Ines, Lars}));
    QCOMPARE(first.data(Models::Groups::ItemTypeRole).toInt(),
             int(Models::Groups::GroupMessagingItem));
    const QVariantMap entry = first.data(GroupMessagingsModel::MessagingEntryRole).toMap();
    QCOMPARE(entry.value(QStringLiteral("address")).toString(), LarsAndInes);
    QCOMPARE(entry.value(QStringLiteral("contextId")).toInt(),
             m_Test->session()->getCommsDatabase()->getContextId(
                 LarsAndInes.split(QLatin1Char(',')), Databases::Comms::GroupChat));
    const QHash<int, QByteArray> names = model->roleNames();
    QCOMPARE(names.value(Qt::DisplayRole), QByteArray("display"));
    QCOMPARE(names.value(GroupMessagingsModel::MessagingEntryRole), QByteArray("messagingEntry"));
    // This looks at the last request, so it holds only while nothing above causes another one
    // after the fetch.
    QCOMPARE(m_Test->scenario.journal().last().value(QStringLiteral("request")).toString(),
             QStringLiteral("fetchGroupChats"));
}

void TestKelvoGroupChats::groupChatStartedNowJoinsTheList()
{
    Controllers::CommsSessionController *sessions = m_Test->session()->commsSessionController();
    QVERIFY(sessions->createChatSession({contact(Erik), contact(Ines)}, true));
    // Lars and Ines again: still one conversation.
    QVERIFY(sessions->createChatSession({contact(Lars), contact(Ines)}, true));
    // The model is made after both sessions, since it waits for one fetch only. Three rows and not
    // four show that Lars and Ines were matched with their history although they were passed in
    // the other order. Opening them again does not lift them above Erik and Ines either.
    const auto model = fetchedModel();
    QCOMPARE(rows(*model),
             QStringList({"Erik Dahl + Ines Kowalski", "Ines Kowalski + Lars Berg",
                          "Lars Berg + Olav Lund"}));
}

void TestKelvoGroupChats::groupHistoryIsFoundByTheGroupsAddress()
{
    Models::ChatModel group(LarsAndInes);
    group.setParent(m_Test->session()->getCommsDatabase());
    QSignalSpy fetched(&group, &Models::ChatModel::historyFetched);
    group.appendMessagesByAge(Controllers::HistoryLinkItems::HistoryAll);
    QVERIFY(fetched.wait(5000));
    // Within one chat the order is oldest first, g2 at 60 minutes and then g3 at 50, while the
    // list of conversations runs the other way.
    QCOMPARE(texts(group), QStringList({"Who takes truck 9?", "I do."}));
    QCOMPARE(group.index(0).data(Models::ChatModel::SenderRole).toString(), Ines);
    QCOMPARE(group.index(1).data(Models::ChatModel::SenderRole).toString(), Ann);

    Models::ChatModel alone(Lars);
    alone.setParent(m_Test->session()->getCommsDatabase());
    QSignalSpy aloneFetched(&alone, &Models::ChatModel::historyFetched);
    alone.appendMessagesByAge(Controllers::HistoryLinkItems::HistoryAll);
    QVERIFY(aloneFetched.wait(5000));
    // g1 and g3 name lars as their peer too, but they carry a group, so the history by his address
    // alone holds c1 only.
    QCOMPARE(texts(alone), QStringList({"Just us."}));
    // A QObject deletes its children, and these two models live on the stack, so they are taken
    // from the database before the scope ends.
    alone.setParent(nullptr);
    group.setParent(nullptr);
}

void TestKelvoGroupChats::filterOffersGroupsByNameAndRecipients_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("recipients");
    QTest::addColumn<QStringList>("offered");
    QTest::newRow("everything") << "" << QStringList()
                                << QStringList(
                                       {"Ines Kowalski + Lars Berg", "Lars Berg + Olav Lund"});
    QTest::newRow("a member's first name, any case")
        << "OLAV" << QStringList() << QStringList({"Lars Berg + Olav Lund"});
    QTest::newRow("a name both groups have")
        << "berg" << QStringList()
        << QStringList({"Ines Kowalski + Lars Berg", "Lars Berg + Olav Lund"});
    // No display name contains an at sign, so this match has to come from the member's address.
    QTest::newRow("an address") << "ines@" << QStringList()
                                << QStringList({"Ines Kowalski + Lars Berg"});
    QTest::newRow("no member") << "dahl" << QStringList() << QStringList();
    // Read as a regular expression this would find lars in both groups; taken literally it finds
    // nothing.
    QTest::newRow("text, not a pattern") << "l.rs" << QStringList() << QStringList();
    QTest::newRow("holding the recipient")
        << "" << QStringList({Ines}) << QStringList({"Ines Kowalski + Lars Berg"});
    // Lars alone is in both groups; with Ines added one is left, so a group must hold each chosen
    // recipient and not just one of them.
    QTest::newRow("holding both recipients")
        << "" << QStringList({Lars, Ines}) << QStringList({"Ines Kowalski + Lars Berg"});
}

void TestKelvoGroupChats::filterOffersGroupsByNameAndRecipients()
{
    QFETCH(QString, text);
    QFETCH(QStringList, recipients);
    QFETCH(QStringList, offered);
    const auto model = fetchedModel();
    ContactSelectionModel chosen(m_Test->session()->contactsManager());
    GroupMessagingsFilter filter(&chosen, model.get());
    for (const QString &jid : recipients)
        QVERIFY(chosen.appendContact(contact(jid)));
    filter.setFilterFixedString(text);
    QCOMPARE(rows(filter), offered);
}

void TestKelvoGroupChats::choosingAGroupMakesItsMembersTheRecipients()
{
    const auto model = fetchedModel();
    ContactSelectionModel chosen(m_Test->session()->contactsManager());
    QVERIFY(chosen.appendContact(contact(Ines)));
    QSignalSpy changed(&chosen, &ContactSelectionModel::selectedContactsChanged);
    // Lars and Olav: Olav is no contact; his address still stands for him.
    chosen.initFromMessagingEntry(model->index(1).data(GroupMessagingsModel::MessagingEntryRole));
    // One signal covers the whole exchange. Ines was chosen before and is not in this group, so
    // two rows instead of three show that the selection is replaced and not added to.
    QCOMPARE(changed.size(), 1);
    QCOMPARE(chosen.getContactJids().first(), Lars);
    QCOMPARE(chosen.rowCount(), 2);
    QCOMPARE(chosen.index(0).data(ContactSelectionModel::ListingNameRole).toString(),
             QStringLiteral("Lars Berg"));
    // An empty entry is ignored: the selection stays and nothing is signalled.
    chosen.initFromMessagingEntry(QVariantMap());
    QCOMPARE(changed.size(), 1);
    QCOMPARE(chosen.rowCount(), 2);
}

void TestKelvoGroupChats::worldRefusesAGroupOnACall()
{
    QJsonObject world = groupWorld();
    // The JSON types are values, so history and call are copies; the changed call has to be
    // appended and the array put back into the world. The call is made from g1 and so brings a
    // group along.
    QJsonArray history = world.value(QStringLiteral("history")).toArray();
    QJsonObject call = history.first().toObject();
    call.insert(QStringLiteral("kind"), QStringLiteral("call"));
    history.append(call);
    world.insert(QStringLiteral("history"), history);
    QTemporaryDir dir;
    KelvoFixture refused(dir.path(), world);
    QVERIFY(!refused.ready());
}

QTEST_GUILESS_MAIN(TestKelvoGroupChats)
#include "tst_kelvo_group_chats.moc"
