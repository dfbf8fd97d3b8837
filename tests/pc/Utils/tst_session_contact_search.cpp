// The contact search of a session's contact selection: the user's own
// contacts whose name or number holds the typed text, under one group,
// one contact selectable at a time, and nothing while no text is typed.
#include "../../platform/kelvo/kelvo_fixture.h"
#include "Utils/contact_selection_handler.h"
#include "Utils/session_contact_search.h"

#include <kelvo/contacts/i_contact.h>
#include <kelvo/models/groups.h>
#include <kelvo/setting/settings.h>

#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>

using namespace Kelvo;

namespace {

const QString Ann = QStringLiteral("ann@test.example");
const QString AnnPassword = QStringLiteral("ann-pw");

QJsonObject world()
{
    QJsonObject lars = person(QStringLiteral("lars"), QStringLiteral("Lars"), QStringLiteral("Berg"));
    lars.insert(QStringLiteral("mobile"), QStringLiteral("+47 900 11 222"));
    return {
        {QStringLiteral("name"), QStringLiteral("Test Company")},
        {QStringLiteral("accounts"), QJsonArray{account(Ann, AnnPassword, QStringLiteral("ann"))}},
        {QStringLiteral("directory"),
         QJsonArray{person(QStringLiteral("ann"), QStringLiteral("Ann"), QStringLiteral("Lind")),
                    lars,
                    person(QStringLiteral("ines"), QStringLiteral("Ines"),
                           QStringLiteral("Larsen")),
                    person(QStringLiteral("tomas"), QStringLiteral("Tomas"),
                           QStringLiteral("Nyberg")),
                    person(QStringLiteral("olav"), QStringLiteral("Olav"),
                           QStringLiteral("Lund"))}},
        {QStringLiteral("contacts"),
         QJsonObject{
             {Ann,
              QJsonObject{{QStringLiteral("groups"),
                           QJsonArray{QJsonObject{
                               {QStringLiteral("name"), QStringLiteral("Team")},
                               {QStringLiteral("members"),
                                QJsonArray{QStringLiteral("tomas"), QStringLiteral("lars"),
                                           QStringLiteral("ines")}}}}}}}}}};
}

QStringList rows(const QAbstractItemModel &model)
{
    QStringList names;
    for (int row = 0; row < model.rowCount(); ++row)
        names << model.index(row, 0).data(Models::Groups::NameRole).toString();
    return names;
}

} // namespace

class TestSessionContactSearch : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void typedTextFindsTheUsersContacts_data();
    void typedTextFindsTheUsersContacts();
    void clearingTheTextEmptiesTheList();
    void aContactRowIsSelectedAndAGroupRowIsNot();
    void withoutContactsNothingIsFound();

private:
    QTemporaryDir m_Dir;
    std::unique_ptr<KelvoFixture> m_Test;
};

void TestSessionContactSearch::initTestCase()
{
    Setting::Settings::setPath(Setting::SettingKey::ApplicationType, m_Dir.filePath("settings"));
    Setting::Settings::setPath(Setting::SettingKey::ProxyType, m_Dir.filePath("proxy"));
    m_Test = std::make_unique<KelvoFixture>(m_Dir.path(), world());
    QVERIFY(m_Test->ready());
    QVERIFY(m_Test->signIn(Ann, AnnPassword));
}

void TestSessionContactSearch::cleanupTestCase()
{
    m_Test.reset();
}

void TestSessionContactSearch::typedTextFindsTheUsersContacts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("expected");
    const QString group = QStringLiteral("My Contacts");
    QTest::newRow("none typed") << QString() << QStringList();
    QTest::newRow("blanks only") << QStringLiteral("   ") << QStringList();
    QTest::newRow("first name") << QStringLiteral("tom")
                                << QStringList{group, QStringLiteral("Tomas Nyberg")};
    QTest::newRow("in first and last names, by last name")
        << QStringLiteral("lars")
        << QStringList{group, QStringLiteral("Lars Berg"), QStringLiteral("Ines Larsen")};
    QTest::newRow("whole name") << QStringLiteral("lars b")
                                << QStringList{group, QStringLiteral("Lars Berg")};
    QTest::newRow("number as typed") << QStringLiteral("+47 900 11")
                                     << QStringList{group, QStringLiteral("Lars Berg")};
    QTest::newRow("other case") << QStringLiteral("NYBERG")
                                << QStringList{group, QStringLiteral("Tomas Nyberg")};
    // Olav is in the directory, not among the user's contacts.
    QTest::newRow("not a contact") << QStringLiteral("olav") << QStringList{group};
    QTest::newRow("pattern characters are plain") << QStringLiteral("*") << QStringList{group};
}

void TestSessionContactSearch::typedTextFindsTheUsersContacts()
{
    QFETCH(QString, text);
    QFETCH(QStringList, expected);
    ::Utils::SessionContactSearch search(m_Test->session()->contactsManager(), nullptr);
    search.setSearchText(text);
    QCOMPARE(rows(*search.model()), expected);
}

void TestSessionContactSearch::clearingTheTextEmptiesTheList()
{
    ::Utils::SessionContactSearch search(m_Test->session()->contactsManager(), nullptr);
    search.setSearchText(QStringLiteral("lars"));
    QCOMPARE(search.model()->rowCount(), 3);
    search.setSearchText(QStringLiteral("lars x"));
    QCOMPARE(rows(*search.model()), (QStringList{QStringLiteral("My Contacts")}));
    search.setSearchText(QString());
    QCOMPARE(search.model()->rowCount(), 0);
    search.setSearchText(QStringLiteral("ines"));
    QCOMPARE(rows(*search.model()),
             (QStringList{QStringLiteral("My Contacts"), QStringLiteral("Ines Larsen")}));
}

void TestSessionContactSearch::aContactRowIsSelectedAndAGroupRowIsNot()
{
    ::Utils::SessionContactSearch search(m_Test->session()->contactsManager(), nullptr);
    search.setSearchText(QStringLiteral("lars"));
    ::Utils::ContactSelectionHandler *handler = search.selectionHandler();
    QVERIFY(handler);
    handler->select(0, Qt::NoModifier);
    QVERIFY(handler->selection().isEmpty());
    handler->select(2, Qt::NoModifier);
    QCOMPARE(handler->currentIndex(), 2);
    QCOMPARE(handler->selection().size(), 1);
    auto *contact = qobject_cast<Contacts::IContact *>(handler->selection().first());
    QVERIFY(contact);
    QCOMPARE(contact->getDisplayName(), QStringLiteral("Ines Larsen"));
}

void TestSessionContactSearch::withoutContactsNothingIsFound()
{
    ::Utils::SessionContactSearch search(nullptr, nullptr);
    search.setSearchText(QStringLiteral("lars"));
    QCOMPARE(rows(*search.model()), QStringList{QStringLiteral("My Contacts")});
}

QTEST_MAIN(TestSessionContactSearch)
#include "tst_session_contact_search.moc"
