// The conversation models of a chat: the merged message model, its sorted
// and grouped view, the information lines and the selection across messages,
// over a real chat model of the core library.
#include "Models/Chat/chat_info_model.h"
#include "Models/Chat/message_model.h"
#include "Models/Chat/sorted_message_model.h"
#include "Utils/Core/string_helper.h"
#include "Utils/TextEditing/text_selection.h"
#include "Utils/TextEditing/text_selection_helper.h"

#include "../Providers/session_fixture.h"

#include <kelvo/contacts/contacts.h>
#include <kelvo/contacts/i_contact.h>
#include <kelvo/models/chat_model.h>
#include <kelvo/models/ft_model.h>
#include <kelvo/models/smileys.h>
#include <kelvo/sessions/session_manager_base.h>
#include <kelvo/setting/settings.h>

#include <QtCore/QLocale>
#include <QtCore/QTemporaryDir>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

using Kelvo::Data::Message::Data;
using Kelvo::Models::ChatModel;
using Models::Chat::ChatInfoModel;
using Models::Chat::MessageModel;
using Models::Chat::SortedMessageModel;
using Utils::TextSelection;
using Utils::TextSelectionHelper;
using ContactsPtr = Kelvo::Utils::SharedPointer<Kelvo::Contacts::Contacts>;

namespace {

// Address of the chat in these tests and the email of the one contact in the fixture. Messages use
// it as sender where no contact is needed; tests that need the contact use m_LarsJid.
const QString KLars = QStringLiteral("lars@test.example");

// Callers give local times and the data gets UTC, so the tests can write wall-clock hours and
// still compare against local dates.
Data message(const QString &id, const QString &sender, const QString &text, const QDateTime &local,
             Data::Direction direction = Data::Incoming)
{
    return {id, sender, text, local.toUTC(), direction};
}

// Local time on the current date. Messages built with it share a day, which matters because the
// sorted view starts a new group when the day changes.
QDateTime today(int hour, int minute = 0)
{
    return QDateTime(QDate::currentDate(), QTime(hour, minute));
}

// The flags of every row of the sorted view, as "FL", "F-", "-L" or "--".
QStringList marks(const SortedMessageModel &sorted)
{
    // The history row is a row like the others here, so an expected list is one entry longer than
    // the number of messages, with the history row's "FL" first.
    QStringList result;
    for (int row = 0; row < sorted.rowCount(); ++row) {
        const QModelIndex at = sorted.index(row, 0);
        result << QString(at.data(SortedMessageModel::IsFirstMessageRole).toBool() ? "F" : "-")
                + QString(at.data(SortedMessageModel::IsLastMessageRole).toBool() ? "L" : "-");
    }
    return result;
}

} // namespace

// The tests share only the signed-in session and the contact's jid; each builds its own chat and
// models, so no rows carry over. Qt Test feeds a slot from the slot of the same name ending in
// _data.
class TestChatModels : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this slot before the others and skips them if it fails, so they can use the
    // fixture and m_LarsJid unchecked.
    void initTestCase();
    void newChatHasOnlyTheHistoryRow();
    void rowsKeepTheirKindsAndPlaces();
    void chatSmileysReachTheViewInItsSize();
    void sendersAreNamedFromContacts_data();
    void sendersAreNamedFromContacts();
    void typingNoticeNamesTheTypers_data();
    void typingNoticeNamesTheTypers();
    void historyAgeLoadsOnce();
    void goneChatModelEmptiesTheRows();
    void unsetTransferModelDropsItsRoles();
    void messagesAddedAreAnnounced();
    void sortedRowsFormGroups_data();
    void sortedRowsFormGroups();
    void insertedRowRefreshesBothNeighbours();
    void renamedSenderRefreshesTheGroups();
    void equalTimesKeepTheSourceOrder();
    void wholeSelectionSkipsTheHistoryRow();
    void infoLines_data();
    void infoLines();
    void shareLinksAreOnlyWebAddresses_data();
    void shareLinksAreOnlyWebAddresses();
    void selectionsJoinIntoOneText();
    void replacedSelectionIsDeletedLater();

private:
    ContactsPtr contacts() const;

    // Declared before the fixture, so it is destroyed after it and the directory outlives the
    // session that was given its path.
    QTemporaryDir m_Dir;
    std::unique_ptr<SessionFixture> m_Fixture;
    // Filled in initTestCase from the contact found by email; the data rows write "lars" where
    // this value is to be put in.
    QString m_LarsJid;
};

void TestChatModels::initTestCase()
{
    // The email is the key of the lookup below, and the first and last name make up the "Lars
    // Berg" expected as sender and typer.
    const QJsonArray people{QJsonObject{{"id", "lars"},
                                        {"firstName", "Lars"},
                                        {"lastName", "Berg"},
                                        {"email", KLars},
                                        {"presence", "Available"}}};
    m_Fixture
        = std::make_unique<SessionFixture>(m_Dir.path(), QMap<int, QVariant>{{372, true}}, people);
    QVERIFY(m_Fixture->ready());
    QVERIFY(m_Fixture->signIn());
    Kelvo::Contacts::Contacts *manager = m_Fixture->session()->contactsManager();
    // The contact may turn up some time after sign-in, so this polls while running the event loop.
    // On a timeout the macro returns, so the next line does not dereference a null contact.
    QTRY_VERIFY(manager->findContactByAddress(KLars));
    m_LarsJid = manager->findContactByAddress(KLars)->jid();
    QVERIFY(!m_LarsJid.isEmpty());
}

// The session owns the contacts; the models only borrow them.
ContactsPtr TestChatModels::contacts() const
{
    // The deleter does nothing, so dropping the last copy leaves the manager alive. With a default
    // deleter, the first model to go would destroy an object that the session still uses.
    return ContactsPtr(m_Fixture->session()->contactsManager(), [](Kelvo::Contacts::Contacts *) {});
}

void TestChatModels::newChatHasOnlyTheHistoryRow()
{
    // With no messages and no information lines, the one row left is the history selection, which
    // the model adds itself.
    ChatModel chat(KLars);
    MessageModel model(&chat, nullptr, nullptr, ContactsPtr(), nullptr);
    QCOMPARE(model.rowCount(), 1);
    QCOMPARE(model.index(0).data(MessageModel::ItemTypeRole).toInt(),
             int(MessageModel::TypeHistorySelection));
    // The date of the history row is a valid variant holding an empty string, while the sender is
    // an invalid variant. The two kinds of "nothing" are kept apart.
    QCOMPARE(model.index(0).data(MessageModel::DateStringRole), QVariant(QString()));
    QVERIFY(!model.index(0).data(MessageModel::SenderRole).isValid());
    // The names are there before any message or line exists, and they include showReadMoreLink, a
    // role of the information lines.
    const QHash<int, QByteArray> names = model.roleNames();
    for (const QByteArray &name : {"avatarId", "dateString", "itemType", "contact", "sender",
                                   "timestamp", "direction", "showReadMoreLink"})
        QVERIFY2(names.values().contains(name), name.constData());
    QCOMPARE(model.getMaxMessageLength(), Kelvo::Setting::Settings::KChatMaxMessageLength);

    // Without a chat model even the history row is left out, and no role names are offered.
    MessageModel empty(nullptr, nullptr, nullptr, ContactsPtr(), nullptr);
    QCOMPARE(empty.rowCount(), 0);
    QVERIFY(empty.roleNames().isEmpty());
}

void TestChatModels::chatSmileysReachTheViewInItsSize()
{
    Kelvo::Models::Smileys smileys;
    ChatModel chat(KLars, &smileys);
    // Set to a size other than the expected one, so the 15 by 15 found below can only come from
    // building the message model.
    chat.setSmileysSize(QSize(20, 20));
    MessageModel model(&chat, nullptr, nullptr, ContactsPtr(), nullptr);
    QCOMPARE(model.property("smileys").value<QObject *>(), &smileys);
    QCOMPARE(chat.smileysSize(), QSize(15, 15));
    // A chat without smileys must give a null object in the property, not a missing chat or a
    // leftover pointer.
    ChatModel plain(KLars);
    MessageModel withoutSmileys(&plain, nullptr, nullptr, ContactsPtr(), nullptr);
    QVERIFY(!withoutSmileys.property("smileys").value<QObject *>());
}

void TestChatModels::rowsKeepTheirKindsAndPlaces()
{
    ChatModel chat(KLars);
    MessageModel model(&chat, nullptr, nullptr, ContactsPtr(), nullptr);
    // The messages take rows 0 to 2, which leaves the history row at 3.
    for (int i = 0; i < 3; ++i)
        chat.appendMessage(
            message(QString::number(i), KLars, QStringLiteral("m%1").arg(i), today(9, i)));
    // Created after the messages, so it records only the rows inserted from here on.
    QSignalSpy inserted(&model, &MessageModel::rowsInserted);
    model.onVideoCallDowngraded();
    QCOMPARE(inserted.count(), 1);
    // The second argument of rowsInserted is the first new row. The line goes in at 3, after the
    // three messages, and moves the history row from 3 to 4.
    QCOMPARE(inserted.first().at(1).toInt(), 3);
    QCOMPARE(model.rowCount(), 5);
    QCOMPARE(model.index(3).data(MessageModel::ItemTypeRole).toInt(),
             int(MessageModel::TypeInfoMessage));
    QCOMPARE(model.index(3).data().toString(),
             QStringLiteral("Multi-party calls do not support video. Switching to voice call."));
    QVERIFY(!model.index(3).data(MessageModel::SenderRole).isValid());
    QCOMPARE(model.index(4).data(MessageModel::ItemTypeRole).toInt(),
             int(MessageModel::TypeHistorySelection));
    // The message times went in as UTC; the date comes back in the local short format of the
    // system.
    QCOMPARE(model.index(1).data(MessageModel::DateStringRole).toString(),
             QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat));

    // A message arriving later goes before the information line.
    inserted.clear();
    chat.appendMessage(message(QStringLiteral("3"), KLars, QStringLiteral("m3"), today(10)));
    // Messages form one block at the front, so the fourth lands at row 3, moving the information
    // line to 4 and the history row to 5.
    QCOMPARE(inserted.first().at(1).toInt(), 3);
    QCOMPARE(model.index(4).data(MessageModel::ItemTypeRole).toInt(),
             int(MessageModel::TypeInfoMessage));
    QCOMPARE(model.index(5).data(MessageModel::ItemTypeRole).toInt(),
             int(MessageModel::TypeHistorySelection));

    // Only the read-more notice asks for the link; deleting the history empties the lines.
    model.onFtRejectedByExtension();
    // The new notice joins the end of the information lines at row 5, behind the video notice at
    // row 4, and the history row moves on to 6.
    QVERIFY(model.index(5).data(ChatInfoModel::ShowReadMoreLinkRole).toBool());
    QVERIFY(!model.index(4).data(ChatInfoModel::ShowReadMoreLinkRole).toBool());
    model.deleteHistory();
    QCOMPARE(model.getChatInfoModel()->rowCount(), 0);
}

void TestChatModels::sendersAreNamedFromContacts_data()
{
    QTest::addColumn<bool>("withContacts");
    QTest::addColumn<QString>("sender");
    // Stored as a number and cast to Data::Direction in the test; the rows use 0 for own messages
    // and 1 for received ones.
    QTest::addColumn<int>("direction");
    QTest::addColumn<QString>("name");
    // The sender "x" must not show up for an own message: the name is that of the signed-in user,
    // or "Me" when there are no contacts to ask.
    QTest::newRow("own message, own contact") << true << "x" << 0 << "Ann Lind";
    QTest::newRow("own message, no contacts") << false << "x" << 0 << "Me";
    QTest::newRow("contact") << true << "lars" << 1 << "Lars Berg";
    // An address that matches no contact is shown as it is.
    QTest::newRow("stranger") << true << "nobody@test.example" << 1 << "nobody@test.example";
}

void TestChatModels::sendersAreNamedFromContacts()
{
    QFETCH(bool, withContacts);
    QFETCH(QString, sender);
    QFETCH(int, direction);
    QFETCH(QString, name);
    ChatModel chat(KLars);
    MessageModel model(&chat, nullptr, nullptr, withContacts ? contacts() : ContactsPtr(), nullptr);
    // Replaces the marker "lars" with the real jid; other senders pass through unchanged.
    const QString address = sender == QLatin1String("lars") ? m_LarsJid : sender;
    chat.appendMessage(message(QStringLiteral("1"), address, QStringLiteral("hi"), today(9),
                               Data::Direction(direction)));
    QCOMPARE(model.index(0).data(MessageModel::SenderRole).toString(), name);
    // The contact role gives an object only for the known sender. Own messages give null even when
    // contacts are set and a name was found.
    const bool known = sender == QLatin1String("lars");
    QCOMPARE(model.index(0).data(MessageModel::ContactRole).value<Kelvo::Contacts::IContact *>()
                 != nullptr,
             known);
}

void TestChatModels::typingNoticeNamesTheTypers_data()
{
    QTest::addColumn<QStringList>("typers");
    QTest::addColumn<QString>("notice");
    QTest::newRow("nobody") << QStringList() << QString();
    QTest::newRow("a contact") << QStringList{"lars"} << "Lars Berg is typing...";
    // An unknown address is shown in lower case.
    QTest::newRow("a stranger in capitals")
        << QStringList{"Nobody@Test.Example"} << "nobody@test.example is typing...";
    // More than one typer switches the verb to "are", with the names joined by a comma and a
    // space.
    QTest::newRow("two") << QStringList{"a@x", "b@x"} << "a@x, b@x are typing...";
}

void TestChatModels::typingNoticeNamesTheTypers()
{
    QFETCH(QStringList, typers);
    QFETCH(QString, notice);
    ChatModel chat(KLars);
    MessageModel model(&chat, nullptr, nullptr, contacts(), nullptr);
    // Works on the fetched copy of the row, so the jid can be put in place.
    for (QString &typer : typers) {
        if (typer == QLatin1String("lars"))
            typer = m_LarsJid;
    }
    QSignalSpy changed(&model, &MessageModel::typingNotificationChanged);
    model.typersChanged(typers);
    QCOMPARE(model.getTypingNotification(), notice);
    // Reporting the same typers again still emits the signal, hence two changes for two calls.
    // This holds for the empty list as well.
    model.typersChanged(typers);
    QCOMPARE(changed.count(), 2);
}

void TestChatModels::historyAgeLoadsOnce()
{
    ChatModel chat(KLars);
    MessageModel model(&chat, nullptr, nullptr, ContactsPtr(), nullptr);
    // This chat has only an address and no session behind it, so a history request fails at once.
    // The failure signal serves here to count the requests.
    QSignalSpy asked(&chat, &ChatModel::historyFetchFailed);
    QSignalSpy changed(&model, &MessageModel::currentHistoryAgeChanged);
    model.setCurrentHistoryAge(Kelvo::Controllers::HistoryLinkItems::HistoryYesterday);
    // Setting the age already in force neither emits a change nor asks for history again, so both
    // counts stay at 1.
    model.setCurrentHistoryAge(Kelvo::Controllers::HistoryLinkItems::HistoryYesterday);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(asked.count(), 1);
    QCOMPARE(int(model.getCurrentHistoryAge()), 0);
}

void TestChatModels::goneChatModelEmptiesTheRows()
{
    // Created on the heap so that it can be destroyed while the models on top of it are still
    // alive.
    auto *chat = new ChatModel(KLars);
    MessageModel model(chat, nullptr, nullptr, ContactsPtr(), nullptr);
    chat->appendMessage(message(QStringLiteral("1"), KLars, QStringLiteral("hi"), today(9)));
    SortedMessageModel sorted(nullptr);
    sorted.setSourceModel(&model);
    sorted.sort(0);
    // One message and the history row.
    QCOMPARE(sorted.rowCount(), 2);
    QSignalSpy reset(&model, &MessageModel::modelReset);
    // The message model must notice the loss by itself: it resets once and drops every row, the
    // history row included, and the sorted view follows through that reset.
    delete chat;
    QCOMPARE(reset.count(), 1);
    QCOMPARE(model.rowCount(), 0);
    QCOMPARE(sorted.rowCount(), 0);
}

void TestChatModels::unsetTransferModelDropsItsRoles()
{
    ChatModel chat(KLars);
    Kelvo::Models::FTModel transfers(KLars);
    // The transfer roles exist only while a transfer model is set, so they must be present here
    // for their loss below to mean anything.
    MessageModel model(&chat, &transfers, nullptr, ContactsPtr(), nullptr);
    QVERIFY(model.roleNames().values().contains("transfer"));
    QVERIFY(!model.shouldNotifyFileTransfer());
    QSignalSpy reset(&model, &MessageModel::modelReset);
    // Role names change with the transfer model, and views read them again only after a reset, so
    // one reset is expected.
    model.unsetFtModel();
    QCOMPARE(reset.count(), 1);
    QVERIFY(!model.roleNames().values().contains("transfer"));
    QCOMPARE(model.getUnreadMessageCount(), 0);
    // With no transfer model left the call does nothing, so the count of resets stays at 1.
    model.unsetFtModel();
    QCOMPARE(reset.count(), 1);
}

void TestChatModels::messagesAddedAreAnnounced()
{
    ChatModel chat(KLars);
    MessageModel model(&chat, nullptr, nullptr, ContactsPtr(), nullptr);
    QSignalSpy incoming(&model, &MessageModel::incomingMessage);
    QSignalSpy outgoing(&model, &MessageModel::outgoingMessage);
    QSignalSpy unread(&model, &MessageModel::unreadMessageCountChanged);
    chat.appendMessage(message(QStringLiteral("1"), KLars, QStringLiteral("in"), today(9)));
    chat.appendMessage(message(QStringLiteral("2"), QStringLiteral("ann"), QStringLiteral("out"),
                               today(9, 1), Data::Outgoing));
    // Repeats the id of the first message. The chat model drops it, so there is no third row, no
    // second announcement and no further unread message.
    chat.appendMessage(message(QStringLiteral("1"), KLars, QStringLiteral("in"), today(9)));
    QCOMPARE(incoming.count(), 1);
    // The arguments are the text, then the sender.
    QCOMPARE(incoming.first(), (QVariantList{QStringLiteral("in"), KLars}));
    QCOMPARE(outgoing.count(), 1);
    // Only the incoming message counts as unread; the outgoing one leaves the count and its signal
    // alone.
    QCOMPARE(model.getUnreadMessageCount(), 1);
    QCOMPARE(unread.count(), 1);
    QCOMPARE(chat.rowCount(), 2);
}

void TestChatModels::sortedRowsFormGroups_data()
{
    // Each message: sender, minutes after 09:00 today (negative: the day before).
    QTest::addColumn<QStringList>("senders");
    QTest::addColumn<QList<int>>("minutes");
    QTest::addColumn<QStringList>("expected");
    // The history row comes first as a group of its own. Then 09:00 opens the group of "a" and
    // 09:01 closes it.
    QTest::newRow("one sender") << QStringList{"a", "a"} << QList<int>{0, 1}
                                << QStringList{"FL", "F-", "-L"};
    QTest::newRow("third from another")
        << QStringList{"a", "a", "b"} << QList<int>{0, 1, 2} << QStringList{"FL", "F-", "-L", "FL"};
    // Minus 24 * 60 minutes is 09:00 yesterday. The sender is the same, but the change of day
    // splits the messages into two groups.
    QTest::newRow("across midnight")
        << QStringList{"a", "a"} << QList<int>{-24 * 60, 0} << QStringList{"FL", "FL", "FL"};
    // "b" is added first but stands at 09:05, so the view shows "a" at 09:00, "a" at 09:01 and
    // then "b".
    QTest::newRow("unordered input")
        << QStringList{"b", "a", "a"} << QList<int>{5, 0, 1} << QStringList{"FL", "F-", "-L", "FL"};
}

void TestChatModels::sortedRowsFormGroups()
{
    QFETCH(QStringList, senders);
    QFETCH(QList<int>, minutes);
    QFETCH(QStringList, expected);
    ChatModel chat(KLars);
    MessageModel model(&chat, nullptr, nullptr, ContactsPtr(), nullptr);
    SortedMessageModel sorted(nullptr);
    // The view is connected and sorted before any message exists, so each append goes through its
    // handling of inserted rows rather than one sort at the end.
    sorted.setSourceModel(&model);
    sorted.sort(0);
    for (int i = 0; i < senders.size(); ++i)
        chat.appendMessage(message(QString::number(i), senders.at(i), QStringLiteral("t"),
                                   today(9).addSecs(60 * minutes.at(i))));
    QCOMPARE(marks(sorted), expected);
    // The history row is last in the message model but first in the sorted view.
    QCOMPARE(sorted.index(0, 0).data(MessageModel::ItemTypeRole).toInt(),
             int(MessageModel::TypeHistorySelection));
}

void TestChatModels::insertedRowRefreshesBothNeighbours()
{
    ChatModel chat(KLars);
    MessageModel model(&chat, nullptr, nullptr, ContactsPtr(), nullptr);
    SortedMessageModel sorted(nullptr);
    sorted.setSourceModel(&model);
    sorted.sort(0);
    chat.appendMessage(message(QStringLiteral("1"), KLars, QStringLiteral("a"), today(9)));
    chat.appendMessage(message(QStringLiteral("2"), KLars, QStringLiteral("c"), today(9, 2)));
    // The view now holds the history row at 0, "a" at 1 and "c" at 2. The spy starts here to catch
    // only what the middle message causes.
    QSignalSpy changed(&sorted, &SortedMessageModel::dataChanged);
    chat.appendMessage(message(QStringLiteral("3"), KLars, QStringLiteral("b"), today(9, 1)));
    QList<int> rows;
    for (const QVariantList &args : qAsConst(changed)) {
        // Other updates also arrive as dataChanged, so only signals naming exactly these two
        // roles, in this order, are counted.
        if (args.at(2).value<QVector<int>>()
            == QVector<int>{SortedMessageModel::IsFirstMessageRole,
                            SortedMessageModel::IsLastMessageRole})
            rows << args.at(0).toModelIndex().row();
    }
    // "b" goes in at row 2 and pushes "c" to 3. Row 1 is no longer followed by "c" nor row 3
    // preceded by "a", so the flags of both have to be read again.
    QCOMPARE(rows, (QList<int>{1, 3}));
    QCOMPARE(sorted.index(2, 0).data(MessageModel::PlainTextRole).toString(), QStringLiteral("b"));
    QCOMPARE(marks(sorted), (QStringList{"FL", "F-", "--", "-L"}));
}

// A participant renamed to the name of the other sender joins the two groups.
void TestChatModels::renamedSenderRefreshesTheGroups()
{
    ChatModel chat(KLars);
    MessageModel model(&chat, nullptr, nullptr, contacts(), nullptr);
    SortedMessageModel sorted(nullptr);
    sorted.setSourceModel(&model);
    sorted.sort(0);
    chat.appendMessage(message(QStringLiteral("1"), m_LarsJid, QStringLiteral("a"), today(9)));
    chat.appendMessage(
        message(QStringLiteral("2"), QStringLiteral("other@x"), QStringLiteral("b"), today(9, 1)));
    QCOMPARE(marks(sorted), (QStringList{"FL", "FL", "FL"}));
    QSignalSpy changed(&sorted, &SortedMessageModel::dataChanged);
    // The rename is reported by the numeric id of the contact, not by its address.
    const int larsId = contacts()->findContactByAddress(m_LarsJid)->getId();
    // The slot is found by name at run time, so renaming it or changing its argument types would
    // not break the build, only this test.
    QMetaObject::invokeMethod(&model, "participantNameChanged", Q_ARG(int, larsId),
                              Q_ARG(QString, QStringLiteral("other@x")));
    QVERIFY(changed.count() > 1);
    // The two messages still have different sender addresses. They join because groups are formed
    // by the displayed name, which is now the same.
    QCOMPARE(marks(sorted), (QStringList{"FL", "F-", "-L"}));
}

void TestChatModels::equalTimesKeepTheSourceOrder()
{
    ChatModel chat(KLars);
    MessageModel model(&chat, nullptr, nullptr, ContactsPtr(), nullptr);
    // One value is used for both entries; two calls to the clock could differ and the order would
    // then follow from the times.
    const QDateTime now = QDateTime::currentDateTime();
    chat.appendMessage(message(QStringLiteral("1"), KLars, QStringLiteral("message"), now));
    model.getChatInfoModel()->addInfoMessage(QStringLiteral("line"), now, now.toUTC(), false);
    SortedMessageModel sorted(nullptr);
    sorted.setSourceModel(&model);
    sorted.sort(0);
    // With equal times the order of the message model decides: messages stand before information
    // lines there. Row 0 is the history row.
    QCOMPARE(sorted.index(1, 0).data(MessageModel::ItemTypeRole).toInt(),
             int(MessageModel::TypeChatMessage));
    QCOMPARE(sorted.index(2, 0).data(MessageModel::ItemTypeRole).toInt(),
             int(MessageModel::TypeInfoMessage));
}

void TestChatModels::wholeSelectionSkipsTheHistoryRow()
{
    ChatModel chat(KLars);
    MessageModel model(&chat, nullptr, nullptr, ContactsPtr(), nullptr);
    SortedMessageModel sorted(nullptr);
    sorted.setSourceModel(&model);
    sorted.sort(0);
    for (int i = 0; i < 3; ++i)
        chat.appendMessage(
            message(QString::number(i), KLars, QStringLiteral("m%1").arg(i), today(9, i)));
    QMap<int, TextSelection *> all = sorted.getWholeSelection();
    // The keys are rows of the sorted view. Row 0 is the history row, which has no text to select.
    QCOMPARE(all.keys(), (QList<int>{1, 2, 3}));
    QCOMPARE(all.value(3)->getText(), QStringLiteral("m2"));
    // The end is the length of the whole text, 2 for "m2".
    QCOMPARE(all.value(3)->getEnd(), 2);
    QCOMPARE(all.value(3)->getSender(), KLars);
    TextSelectionHelper helper(nullptr);
    helper.setSelections(all);
    // The helper becomes the parent of the selections it is given, and so their owner.
    QCOMPARE(all.value(1)->parent(), &helper);
    // Each selected message gives one line, so three selections make three lines.
    QCOMPARE(helper.getFullSelection().split(QLatin1Char('\n')).size(), 3);
}

void TestChatModels::infoLines_data()
{
    // Chooses the method that the test calls. For "sharer" the names are the previous and the new
    // sharer; for "removed" only the first name is used.
    QTest::addColumn<QString>("slot");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<int>("affiliation");
    QTest::addColumn<int>("reason");
    QTest::addColumn<QStringList>("lines");
    // Stands for the clock time that ends most lines, which the test replaces with the word TIME
    // before comparing.
    const QString time = QStringLiteral(" TIME");
    // The initial list becomes one line without a time. Names are escaped because the lines are
    // shown as HTML, so "B<o>b" must not turn into a tag.
    QTest::newRow("initial list") << "added-initial" << QStringList{"Ann", "B<o>b"} << 0 << 0
                                  << QStringList{"In chat: Ann, B&lt;o&gt;b"};
    QTest::newRow("two join, first named")
        << "added" << QStringList{"Ann & Co", "Bob"} << 0 << 0
        << QStringList{"<b>Ann &amp; Co</b> joined chat." + time};
    // An empty list must not leave a line without a name.
    QTest::newRow("empty join") << "added" << QStringList() << 0 << 0 << QStringList();
    // Reason 1 alone gives "was dismissed" in the next row; affiliation 2 takes precedence over
    // it.
    QTest::newRow("declined whatever the reason")
        << "removed" << QStringList{"Eve"} << 2 << 1
        << QStringList{"<b>Eve</b> requested to join your room, and was declined." + time};
    QTest::newRow("dismissed") << "removed" << QStringList{"Eve"} << 0 << 1
                               << QStringList{"<b>Eve</b> was dismissed." + time};
    QTest::newRow("left") << "removed" << QStringList{"Eve"} << 0 << 0
                          << QStringList{"<b>Eve</b> left chat." + time};
    // An empty previous sharer gives no "stopped" line. With no contacts the address is shown
    // whole, including the part after the slash.
    QTest::newRow("sharer with resource, unknown")
        << "sharer" << QStringList{"", "x@test.example/desk"} << 0 << 0
        << QStringList{"<b>x@test.example/desk</b> started sharing." + time};
    // A change of sharer gives two lines, the one who stopped before the one who started.
    QTest::newRow("sharer to sharer")
        << "sharer" << QStringList{"a@x", "b@x"} << 0 << 0
        << QStringList{"<b>a@x</b> stopped sharing." + time, "<b>b@x</b> started sharing." + time};
    // No change of sharer, so no line at all.
    QTest::newRow("same sharer") << "sharer" << QStringList{"a@x", "a@x"} << 0 << 0
                                 << QStringList();
}

void TestChatModels::infoLines()
{
    QFETCH(QString, slot);
    QFETCH(QStringList, names);
    QFETCH(int, affiliation);
    QFETCH(int, reason);
    QFETCH(QStringList, lines);
    using Participant = Kelvo::Data::CommsSessionParticipant;
    ChatInfoModel info(nullptr, ContactsPtr(), nullptr);
    if (slot == QLatin1String("added-initial"))
        info.onChatParticipantsAdded(names, true);
    else if (slot == QLatin1String("added"))
        info.onChatParticipantsAdded(names, false);
    else if (slot == QLatin1String("removed"))
        info.onChatParticipantRemoved(names.first(), Participant::ChatAffiliation(affiliation),
                                      Participant::ParticipantLeaveReason(reason));
    else
        info.onCurrentSharerChanged(names.at(0), names.at(1));
    QStringList shown;
    for (int row = 0; row < info.rowCount(); ++row) {
        const QModelIndex at = info.index(row);
        // Takes the time stored with the line, not the current one, so the comparison holds even
        // if the minute changes during the test.
        const QString time = Utils::StringHelper::timeFormatWithoutSeconds(
            at.data(ChatInfoModel::LocalTimeRole).toDateTime().time());
        shown << at.data().toString().replace(time, QStringLiteral("TIME"));
        // The two time roles must describe the same moment, as the sorted view mixes lines with
        // messages stored in UTC.
        QCOMPARE(at.data(ChatInfoModel::UtcTimeRole).toDateTime(),
                 at.data(ChatInfoModel::LocalTimeRole).toDateTime().toUTC());
    }
    QCOMPARE(shown, lines);
}

void TestChatModels::shareLinksAreOnlyWebAddresses_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("link");
    // The ampersand shows that the address is escaped inside the href as well: "a=1&amp;b=2".
    QTest::newRow("https") << "https://meet.example/j?a=1&b=2" << true;
    QTest::newRow("http") << "http://meet.example/" << true;
    QTest::newRow("file") << "file:///etc/passwd" << false;
    QTest::newRow("javascript") << "javascript:alert(1)" << false;
}

void TestChatModels::shareLinksAreOnlyWebAddresses()
{
    QFETCH(QString, url);
    QFETCH(bool, link);
    ChatInfoModel info(nullptr, ContactsPtr(), nullptr);
    info.onExternalShareStarted(QStringLiteral("x@test.example"), url);
    // An empty sharer adds no line, so one row is left from the two calls.
    info.onExternalShareStarted(QString(), url);
    QCOMPARE(info.rowCount(), 1);
    const QString text = info.index(0).data().toString();
    QCOMPARE(text.contains(QStringLiteral("<a href=\"") + url.toHtmlEscaped() + "\">"), link);
    // A refused scheme loses only the link; the address can still be read as escaped text.
    QVERIFY(text.contains(url.toHtmlEscaped()));
    QVERIFY(text.startsWith(QStringLiteral("<b>x@test.example</b> started sharing.")));
}

void TestChatModels::selectionsJoinIntoOneText()
{
    TextSelectionHelper helper(nullptr);
    const QDateTime time = today(9, 5);
    const QString header = QStringLiteral("[%1 %2]").arg(
        QLocale::system().toString(time.date(), QLocale::ShortFormat),
        Utils::StringHelper::timeFormatWithoutSeconds(time.time()));
    // The percent signs and the "%1" in the name would be damaged if the texts were put together
    // by chained arg() calls. The range from 3 to 10 fits the seven characters.
    helper.updateSelection(1, QStringLiteral("lo 100%"), 3, 10, QStringLiteral("Lars %1"), time);
    // A single selection is copied as bare text, without the header of sender and time.
    QCOMPARE(helper.getFullSelection(), QStringLiteral("lo 100%"));
    QSignalSpy changed(&helper, &TextSelectionHelper::selectedTextChanged);
    // The line separator U+2028 becomes a newline, and the object placeholder U+FFFC is removed.
    helper.updateSelection(2, QStringLiteral("a\u2028b\uFFFC"), 0, 4, QStringLiteral("Me"), time);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(helper.getFullSelection(),
             header + QStringLiteral(" Lars %1: lo 100%\n") + header + QStringLiteral(" Me: a\nb"));
    helper.copy();
    QCOMPARE(QGuiApplication::clipboard()->text(), helper.getFullSelection());

    // A cleared entry still counts and gives its header line.
    helper.deselectIndex(2);
    QCOMPARE(helper.getFullSelection(),
             header + QStringLiteral(" Lars %1: lo 100%\n") + header + QStringLiteral(" Me: "));
    // Without sender and time, only the texts.
    helper.clearSelection();
    helper.updateSelection(4, QStringLiteral("x"), 0, 1);
    helper.updateSelection(5, QStringLiteral("y"), 0, 1);
    QCOMPARE(helper.getFullSelection(), QStringLiteral("x\ny"));
    // An index without a selection gives null, so callers have to check the result.
    QVERIFY(!helper.getSelection(3));
    QSignalSpy all(&helper, &TextSelectionHelper::selectAllClicked);
    // The helper knows no rows by itself; it only announces the request.
    helper.selectAll();
    QCOMPARE(all.count(), 1);
}

void TestChatModels::replacedSelectionIsDeletedLater()
{
    TextSelectionHelper helper(nullptr);
    // QPointer turns null when the object is destroyed, which makes the moment of deletion visible
    // below.
    QPointer<TextSelection> first = helper.initSelection(1, 4);
    QCOMPARE(first->getStart(), 4);
    QPointer<TextSelection> second = helper.initSelection(1, 6);
    QCOMPARE(helper.getSelection(1), second.data());
    // The replaced selection is still alive directly after the call, so code holding the pointer
    // can finish. It goes once the event loop runs, which QTRY_VERIFY does while it waits.
    QVERIFY(first);
    QTRY_VERIFY(!first);
    QPointer<TextSelection> adopted = new TextSelection(nullptr);
    // The new map replaces the old one as a whole: the selection at index 1 is deleted although
    // the new map has only index 2.
    helper.setSelections({{2, adopted.data()}});
    QTRY_VERIFY(!second);
    QSignalSpy cleared(adopted.data(), &TextSelection::selectionCleared);
    // Each selection has to report that it was cleared before it is deleted, so that whoever shows
    // it can drop the highlight.
    helper.clearSelection();
    QCOMPARE(cleared.count(), 1);
    QTRY_VERIFY(!adopted);
    QVERIFY(helper.getFullSelection().isEmpty());
}

// Provides a main function with an application object and its event loop, which the clipboard and
// the delayed deletions need. The moc file is included because the Q_OBJECT class is defined in
// this source file.
QTEST_MAIN(TestChatModels)
#include "tst_chat_models.moc"
