// The configuration printer: every item is printed, and what would give a
// credential away is masked.
#include <kelvo/configuration/config.h>
#include <quor/log_capture.h>

#include <QtTest/QTest>

using Kelvo::Configuration::Config;
using Quor::Core::Logging::LogCapture;

class tst_KelvoConfig : public QObject
{
    Q_OBJECT

private slots:
    void printedValuesKeepNoSecrets_data();
    void printedValuesKeepNoSecrets();
    void xmlFormRoundTrips();
};

void tst_KelvoConfig::printedValuesKeepNoSecrets_data()
{
    QTest::addColumn<int>("item");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("printed");

    QTest::newRow("switch") << 146 << QVariant(true) << "true";
    QTest::newRow("number") << 164 << QVariant(30) << "30";
    QTest::newRow("plain text") << 103 << QVariant("talk-first") << "talk-first";
    QTest::newRow("address") << 464 << QVariant("https://e911.example/verify?user=ann")
                             << "https://e911.example/verify?user=ann";
    QTest::newRow("password in the user part")
        << 406 << QVariant("https://ann:Pw-123@host.example/page")
        << "https://ann:********@host.example/page";
    QTest::newRow("secret query values")
        << 451 << QVariant("https://host.example/p?id=7&password=Pw-1&access_token=abc&x=1")
        << "https://host.example/p?id=7&password=********&access_token=********&x=1";
    QTest::newRow("login token request items") << 383 << QVariant("client-id") << "********";
    QTest::newRow("second login token request item")
        << 384 << QVariant("client-secret") << "********";
    QTest::newRow("token-like text")
        << 500 << QVariant("eyJhbGciOiJIUzI1NiJ9.eyJzdWIiOiIxIn0.sig123") << "********";
    QTest::newRow("key-like text") << 501 << QVariant("A1b2C3d4E5f6G7h8I9j0K1l2M3n4") << "********";
    QTest::newRow("long words stay")
        << 502 << QVariant("Welcome to the company portal") << "Welcome to the company portal";
}

void tst_KelvoConfig::printedValuesKeepNoSecrets()
{
    QFETCH(int, item);
    QFETCH(QVariant, value);
    QFETCH(QString, printed);

    const Config source({{item, value}}, QStringLiteral("Test"));
    LogCapture capture;
    const Config copy(source.getXml(), QString(), true, true);
    QCOMPARE(copy.value(item), value);
    QVERIFY2(capture.contains(QStringLiteral("  item %1 = %2").arg(item).arg(printed)),
             qPrintable(capture.messages().join('\n')));

    capture.clear();
    const Config withoutIds(source.getXml(), QString(), true, false);
    QVERIFY(capture.contains(QStringLiteral("  ") + printed));
}

void tst_KelvoConfig::xmlFormRoundTrips()
{
    const Config source({{11, true}, {164, 30}, {406, QStringLiteral("https://a.example")}},
                        QStringLiteral("Company"));
    LogCapture capture;
    const Config copy(source.getXml(), QString(), false, false);
    QCOMPARE(copy.name(), QStringLiteral("Company"));
    QCOMPARE(copy.value(11), QVariant(true));
    QCOMPARE(copy.value(164).toInt(), 30);
    QCOMPARE(copy.value(406).toString(), QStringLiteral("https://a.example"));
    QVERIFY(capture.messages().isEmpty());
}

QTEST_GUILESS_MAIN(tst_KelvoConfig)
#include "tst_kelvo_config.moc"
