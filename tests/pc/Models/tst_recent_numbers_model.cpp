// The transfer numbers of the advanced presence dialog, kept in user
// setting 77; without a session the user settings live in memory.
#include "Models/recent_numbers_model.h"

#include <kelvo/contacts/i_contact.h>
#include <kelvo/contacts/properties.h>
#include <kelvo/controllers/search/contact_sync_result.h>
#include <kelvo/setting/settings.h>
#include <quor/log_capture.h>

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <memory>

using Kelvo::Setting::SettingKey;
using Models::RecentNumbersModel;

namespace {

// Exercises the list of recent transfer numbers, which sits between a fixed first row, "Do Not
// Transfer", and a fixed last row, "Add a Number...". The helpers work on the same user setting as
// the model, so a case can seed it with text or read back the JSON the model wrote. Seeding has to
// come before makeModel(), since the rows are checked as soon as the model is built. Directory
// answers are played by hand: a case builds a result object, connects it to the model's slot and
// finishes or fails it.
Kelvo::Setting::Settings userSettings()
{
    return Kelvo::Setting::Settings(SettingKey::UserType, QString());
}

// Takes raw text and not a JSON object, so that damaged or newer data can be stored as well.
void store(const QString &text)
{
    userSettings().setValue(SettingKey::RecentNumbers, text);
}

// Text that is not a JSON object comes back as an empty object, so a missing write shows as a
// failed comparison.
QJsonObject stored()
{
    return QJsonDocument::fromJson(
               userSettings().value(SettingKey::RecentNumbers).toString().toUtf8())
        .object();
}

QStringList rows(const RecentNumbersModel &model)
{
    QStringList texts;
    for (int row = 0; row < model.rowCount(); ++row)
        texts << model.index(row).data().toString();
    return texts;
}

// The model has to cope with null for all four arguments.
std::unique_ptr<RecentNumbersModel> makeModel()
{
    return std::make_unique<RecentNumbersModel>(nullptr, nullptr, nullptr, nullptr);
}

} // namespace

class tst_RecentNumbersModel : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls this before each case and each data row, so no numbers leak from one to the
    // next.
    void init() { store(QString()); }

    void emptyModelOffersTheTwoFixedRows();
    void aSixthNumberDropsTheOldest();
    void reusedNumberMovesToTheTop_data();
    void reusedNumberMovesToTheTop();
    void rowTexts_data();
    void rowTexts();
    void reading_data();
    void reading();
    void newerVersionIsRefusedAndKept();
    void writtenForm();
    void ownTransferNumberIsAddedOnce();
    void indexLookups();
    void writtenAfterEachChange();
    void directoryAnswerNamesTheNumberItWasStartedFor_data();
    void directoryAnswerNamesTheNumberItWasStartedFor();
    void failedSynchronisationLeavesTheNumberBare();
};

void tst_RecentNumbersModel::emptyModelOffersTheTwoFixedRows()
{
    const auto model = makeModel();
    QCOMPARE(rows(*model), (QStringList{"Do Not Transfer", "Add a Number..."}));
    // With no numbers the add row is row 1. It moves down as numbers are added, so it is looked up
    // and not assumed.
    QCOMPARE(model->indexOfAddANumber(), 1);
    QCOMPARE(model->indexOfDoNotTransfer(), 0);
    QVERIFY(!model->index(0).data(Qt::UserRole).isValid());
}

void tst_RecentNumbersModel::aSixthNumberDropsTheOldest()
{
    const auto model = makeModel();
    for (int i = 1; i <= 5; ++i)
        model->addNumber(QString(), QStringLiteral("10%1").arg(i), 0);
    // The spies start after the first five numbers, 101 to 105, and so count what the sixth does.
    QSignalSpy removed(model.get(), &QAbstractItemModel::rowsRemoved);
    QSignalSpy addRow(model.get(), &RecentNumbersModel::indexOfAddANumberChanged);
    model->addNumber(QString(), QStringLiteral("106"), 0);
    QCOMPARE(removed.count(), 1);
    // Argument 1 is the first removed row. With 105 to 101 in rows 1 to 5, the oldest is row 5;
    // had 106 been inserted first, it would have been row 6.
    QCOMPARE(removed.first().value(1).toInt(), 5);
    // Dropping one number and adding another is announced once, not once for each step.
    QCOMPARE(addRow.count(), 1);
    QCOMPARE(
        rows(*model),
        (QStringList{"Do Not Transfer", "106", "105", "104", "103", "102", "Add a Number..."}));
}

void tst_RecentNumbersModel::reusedNumberMovesToTheTop_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("number");
    QTest::addColumn<int>("propertyType");
    QTest::addColumn<QString>("top");
    QTest::newRow("the same record") << "Alice"
                                     << "+47 100" << 20 << "Alice, Work: +47 100";
    QTest::newRow("the same number, another kind") << "Alice"
                                                   << "+47 100" << 21 << "Alice, Mobile: +47 100";
    // Spaces do not count when numbers are compared, so "+47100" replaces "+47 100". The newest
    // entry wins as a whole: its notation is shown and Alice's name is gone.
    QTest::newRow("another notation of it") << QString() << "+47100" << 0 << "+47100";
}

void tst_RecentNumbersModel::reusedNumberMovesToTheTop()
{
    QFETCH(QString, name);
    QFETCH(QString, number);
    QFETCH(int, propertyType);
    QFETCH(QString, top);
    const auto model = makeModel();
    model->addNumber(QStringLiteral("Alice"), QStringLiteral("+47 100"), 20);
    model->addNumber(QString(), QStringLiteral("200"), 0);
    model->addNumber(QString(), QStringLiteral("300"), 0);
    model->addNumber(name, number, propertyType);
    // Before the last call the order was 300, 200, Alice. The reused number moves up and the list
    // stays at three numbers.
    QCOMPARE(rows(*model), (QStringList{"Do Not Transfer", top, "300", "200", "Add a Number..."}));
}

void tst_RecentNumbersModel::rowTexts_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("propertyType");
    QTest::addColumn<QString>("text");
    QTest::newRow("work") << "Alice" << 20 << "Alice, Work: 100";
    QTest::newRow("extension") << "Alice" << 23 << "Alice, Extension: 100";
    // The long text needs both a name and a kind; with either one missing, the bare number is
    // shown.
    QTest::newRow("a name without a kind") << "Alice" << 0 << "100";
    QTest::newRow("a kind without a name") << QString() << 22 << "100";
}

void tst_RecentNumbersModel::rowTexts()
{
    QFETCH(QString, name);
    QFETCH(int, propertyType);
    QFETCH(QString, text);
    const auto model = makeModel();
    model->addNumber(name, QStringLiteral("100"), propertyType);
    QCOMPARE(model->index(1).data().toString(), text);
}

void tst_RecentNumbersModel::reading_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("numbers");
    QTest::newRow("nothing stored") << QString() << QStringList();
    QTest::newRow("not JSON") << "numbers" << QStringList();
    // Data without a version is read like version 1.
    QTest::newRow("without a version")
        << R"({"numbers":[{"name":"","number":"100","type":0}]})" << QStringList{"100"};
    // The element lacking a number is dropped alone. The next one is kept although it has neither
    // name nor kind.
    QTest::newRow("an element without a number")
        << R"({"version":1,"numbers":[{"name":"A","type":1},{"number":"200"}]})"
        << QStringList{"200"};
    // An unknown kind does not cost the entry; its label is just empty, which leaves "A, : 300".
    QTest::newRow("a kind outside 0 to 4")
        << R"({"version":1,"numbers":[{"name":"A","number":"300","type":9}]})"
        << QStringList{"A, : 300"};
    // The limit of five is applied when a number is added, not when the list is read, so six
    // stored numbers give six rows.
    QTest::newRow("more than five, all shown")
        << R"({"version":1,"numbers":[{"number":"1"},{"number":"2"},{"number":"3"},)"
           R"({"number":"4"},{"number":"5"},{"number":"6"}]})"
        << QStringList{"1", "2", "3", "4", "5", "6"};
}

void tst_RecentNumbersModel::reading()
{
    QFETCH(QString, text);
    QFETCH(QStringList, numbers);
    store(text);
    const auto model = makeModel();
    QCOMPARE(rows(*model),
             QStringList{"Do Not Transfer"} + numbers + QStringList{"Add a Number..."});
}

void tst_RecentNumbersModel::newerVersionIsRefusedAndKept()
{
    const QString newer = QStringLiteral(R"({"version":2,"numbers":[{"number":"100"}]})");
    store(newer);
    // The message comes while the model is being built, so the capture must exist before it.
    Quor::Core::Logging::LogCapture capture;
    {
        const auto model = makeModel();
        QCOMPARE(model->rowCount(), 2);
        QVERIFY(capture.messages()
                    .join(QLatin1Char('\n'))
                    .contains(QStringLiteral("Recent numbers data stored with newer unsupported "
                                             "version: 2. Current version: 1")));
    }
    // Checked after the model is destroyed, so a write on the way out would be noticed too. An
    // older program must not overwrite a list it cannot read.
    QCOMPARE(userSettings().value(SettingKey::RecentNumbers).toString(), newer);
}

void tst_RecentNumbersModel::writtenForm()
{
    {
        const auto model = makeModel();
        model->addNumber(QStringLiteral("Alice"), QStringLiteral("100"), 20);
    }
    const QJsonObject written = stored();
    QCOMPARE(written.value(QStringLiteral("version")).toInt(), 1);
    const QJsonArray numbers = written.value(QStringLiteral("numbers")).toArray();
    QCOMPARE(numbers.size(), 1);
    // The stored kind is not the property number: work phone goes in as 20 and is written as 1.
    // Lists already saved depend on this mapping.
    QCOMPARE(numbers.first().toObject(),
             (QJsonObject{{"name", "Alice"}, {"number", "100"}, {"type", 1}}));
}

void tst_RecentNumbersModel::ownTransferNumberIsAddedOnce()
{
    const auto model = makeModel();
    QSignalSpy count(model.get(), &RecentNumbersModel::rowCountChanged);
    model->addOwnPresenceTransferNumber(QStringLiteral("+47 22 40 10 01"));
    QCOMPARE(rows(*model), (QStringList{"Do Not Transfer", "+47 22 40 10 01", "Add a Number..."}));
    // Taken as a baseline, so the case does not depend on how often the first addition signals.
    const int changes = count.count();
    // The same digits without spaces count as the same number, and an empty number is ignored.
    // Neither adds a row or signals a new count.
    model->addOwnPresenceTransferNumber(QStringLiteral("+4722401001"));
    model->addOwnPresenceTransferNumber(QString());
    QCOMPARE(model->rowCount(), 3);
    QCOMPARE(count.count(), changes);
}

void tst_RecentNumbersModel::indexLookups()
{
    const auto model = makeModel();
    model->addNumber(QString(), QStringLiteral("+47 100"), 0);
    // Hyphens are ignored in lookups just as spaces are.
    QCOMPARE(model->getIndexOfNumber(QStringLiteral("+47-100")), 1);
    // An unknown number gives 0, which is also the "Do Not Transfer" row, so callers cannot tell
    // the two apart.
    QCOMPARE(model->getIndexOfNumber(QStringLiteral("999")), 0);
    QCOMPARE(model->getNumberFromIndex(1), QStringLiteral("+47 100"));
    QCOMPARE(model->getNumberFromIndex(0), QString());
    // The fixed rows have no number and give an empty string, the last one as well as the first.
    QCOMPARE(model->getNumberFromIndex(model->indexOfAddANumber()), QString());
    QCOMPARE(RecentNumbersModel::contactPropertyToString(Kelvo::Contacts::Properties::MobilePhone),
             QStringLiteral("Mobile"));
    // A property without a label gives an empty string and no error.
    QCOMPARE(RecentNumbersModel::contactPropertyToString(99), QString());
}

// The list is in user setting 77 as soon as it changes, not only at sign-out.
void tst_RecentNumbersModel::writtenAfterEachChange()
{
    // The model stays alive throughout, so what stored() finds was not left to its destructor.
    const auto model = makeModel();
    model->addNumber(QStringLiteral("Lars Berg"), QStringLiteral("+47 100"),
                     Kelvo::Contacts::Properties::WorkPhone);
    QCOMPARE(stored().value("numbers").toArray().size(), 1);
    model->addNumber(QString(), QStringLiteral("200"), Kelvo::Contacts::Properties::Invalid);
    const QJsonArray numbers = stored().value("numbers").toArray();
    QCOMPARE(numbers.size(), 2);
    // The newest number is written first, in the order of the rows.
    QCOMPARE(numbers.at(0).toObject().value("number").toString(), QStringLiteral("200"));
    // Reusing a number changes only the order, and that has to be saved as well.
    model->addNumber(QStringLiteral("Lars Berg"), QStringLiteral("+47 100"),
                     Kelvo::Contacts::Properties::WorkPhone);
    QCOMPARE(stored().value("numbers").toArray().at(0).toObject().value("number").toString(),
             QStringLiteral("+47 100"));
}

void tst_RecentNumbersModel::directoryAnswerNamesTheNumberItWasStartedFor_data()
{
    QTest::addColumn<int>("matches");
    QTest::addColumn<QString>("shown");
    QTest::newRow("one entry") << 1 << QStringLiteral("Lars Berg, Work: 100");
    // With two matches it is unclear whose number it is, so no name is taken even though the
    // answer carries one.
    QTest::newRow("several entries") << 2 << QStringLiteral("100");
    QTest::newRow("no entry") << 0 << QStringLiteral("100");
}

// The answer carries the number its synchronisation was started for: a later
// bare number does not take the earlier contact's name.
void tst_RecentNumbersModel::directoryAnswerNamesTheNumberItWasStartedFor()
{
    QFETCH(int, matches);
    QFETCH(QString, shown);
    const auto model = makeModel();
    // These numbers are added below the earlier ones, unlike addNumber(), which puts the newest on
    // top: 100 stays in row 1 and 200 follows.
    model->addOwnPresenceTransferNumber(QStringLiteral("100"));
    model->addOwnPresenceTransferNumber(QStringLiteral("200"));
    Kelvo::Contacts::IContact contact(7);
    contact.setCallOnly(true);
    contact.setWorkPhone(QStringLiteral("100"));
    Kelvo::Controllers::Search::ContactSyncResult result(&contact);
    // Ties the answer to 100. Without it the model would have to guess between the two bare
    // numbers.
    result.setProperty("recentNumber", QStringLiteral("100"));
    connect(&result, &Kelvo::Controllers::Search::ContactSyncResult::syncDone, model.get(),
            &RecentNumbersModel::onContactSychronizationDone);
    QHash<int, QVariant> entry;
    if (matches > 0) {
        entry.insert(Kelvo::Contacts::Properties::DisplayName, QStringLiteral("Lars Berg"));
        entry.insert(Kelvo::Contacts::Properties::WorkPhone, QStringLiteral("100"));
    }
    result.finish(matches, entry);
    QCOMPARE(rows(*model), (QStringList{"Do Not Transfer", shown, "200", "Add a Number..."}));
    // The contact is filled in under the same condition as the row: exactly one match.
    QCOMPARE(contact.getDisplayName() == QStringLiteral("Lars Berg"), matches == 1);
    // A repeated answer must not add the number again; the count stays at two fixed rows and two
    // numbers.
    result.finish(matches, entry);
    QCOMPARE(model->rowCount(), 4);
}

// A synchronisation the directory refused leaves the number as typed, once.
void tst_RecentNumbersModel::failedSynchronisationLeavesTheNumberBare()
{
    const auto model = makeModel();
    model->addOwnPresenceTransferNumber(QStringLiteral("300"));
    Kelvo::Contacts::IContact contact(8);
    contact.setCallOnly(true);
    contact.setWorkPhone(QStringLiteral("300"));
    auto *result = new Kelvo::Controllers::Search::ContactSyncResult(&contact);
    result->setProperty("recentNumber", QStringLiteral("300"));
    connect(result, &Kelvo::Controllers::Search::ContactSyncResult::syncError, model.get(),
            &RecentNumbersModel::onContactSychronizationError);
    result->fail();
    QCOMPARE(rows(*model), (QStringList{"Do Not Transfer", "300", "Add a Number..."}));
    // Two fixed rows and one number: the failure neither removes the entry nor adds it a second
    // time.
    QCOMPARE(model->rowCount(), 3);
}

// The model needs no window system here, so a plain core application is enough.
QTEST_GUILESS_MAIN(tst_RecentNumbersModel)
#include "tst_recent_numbers_model.moc"
