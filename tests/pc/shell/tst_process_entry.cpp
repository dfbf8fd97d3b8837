/*
 * Checks the decisions taken when a process starts: the application class for a run mode, the
 * message for an instance that already runs, the renderer, and Qt's logging rules. Each test
 * function takes its rows from the _data function of the same name and calls one ProcessEntry
 * function. The renderer and logging tests read the result from settings and environment, which
 * belong to the whole process, so each row first sets its own starting state.
 */
#include "process_entry.h"

#include <kelvo/setting/settings.h>

#include <QtTest/QTest>

using ProcessEntry::ApplicationClass;

// QTest keeps the cells of a row as QVariant values, which need the type to be known to Qt.
Q_DECLARE_METATYPE(ApplicationClass)

class tst_ProcessEntry : public QObject
{
    Q_OBJECT

private slots:
    void runModeSelectsApplicationClass_data();
    void runModeSelectsApplicationClass();
    void instanceMessage_data();
    void instanceMessage();
    void openGlOptionInAnyCase_data();
    void openGlOptionInAnyCase();
    void loggingRules_data();
    void loggingRules();
};

void tst_ProcessEntry::runModeSelectsApplicationClass_data()
{
    QTest::addColumn<int>("runMode");
    QTest::addColumn<ApplicationClass>("expected");
    QTest::newRow("0") << 0 << ApplicationClass::Nimbra;
    QTest::newRow("1") << 1 << ApplicationClass::Nimbra;
    QTest::newRow("2") << 2 << ApplicationClass::ConferenceRoom;
    QTest::newRow("3") << 3 << ApplicationClass::ConferenceRoom;
    QTest::newRow("4") << 4 << ApplicationClass::LiveMeeting;
    // Only 0 to 4 select a class; 5 and -1 check the values just outside on both sides.
    QTest::newRow("5") << 5 << ApplicationClass::None;
    QTest::newRow("-1") << -1 << ApplicationClass::None;
}

void tst_ProcessEntry::runModeSelectsApplicationClass()
{
    QFETCH(int, runMode);
    QFETCH(ApplicationClass, expected);
    QCOMPARE(ProcessEntry::applicationClassFor(runMode), expected);
}

void tst_ProcessEntry::instanceMessage_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");
    QTest::newRow("program only") << QStringList{"/opt/pellam/pellam"}
                                  << QStringLiteral("activate!");
    QTest::newRow("nothing") << QStringList{} << QStringLiteral("activate!");
    QTest::newRow("product link") << QStringList{"/opt/pellam/pellam", "--nimbra:abc"}
                                  << QStringLiteral("/opt/pellam/pellam --nimbra:abc");
    // The arguments are joined with single spaces, so a number that the shell split at "22" and
    // "40" comes out whole again.
    QTest::newRow("number split over arguments")
        << QStringList{"/opt/p/pellam", "--tel:+47 22", "40 10 01"}
        << QStringLiteral("/opt/p/pellam --tel:+47 22 40 10 01");
    // A link without the leading dashes gets them: "tel:5551234" becomes "--tel:5551234".
    QTest::newRow("link as the desktop passes it")
        << QStringList{"/usr/bin/pellam", "tel:5551234"}
        << QStringLiteral("/usr/bin/pellam --tel:5551234");
}

void tst_ProcessEntry::instanceMessage()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    QCOMPARE(ProcessEntry::instanceMessage(arguments), message);
}

void tst_ProcessEntry::openGlOptionInAnyCase_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("softwareRenderer");
    QTest::newRow("none") << QStringList{"pellam"} << true;
    QTest::newRow("lower") << QStringList{"pellam", "--opengl"} << false;
    QTest::newRow("upper") << QStringList{"pellam", "--OPENGL"} << false;
    // The option has to match as a whole; a longer word that begins with it leaves the software
    // renderer on.
    QTest::newRow("prefix only") << QStringList{"pellam", "--opengl2"} << true;
}

void tst_ProcessEntry::openGlOptionInAnyCase()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, softwareRenderer);
    // Set to 3 so that the 0 checked below can come only from configureRenderer().
    Kelvo::Setting::Settings::setRunMode(3);
    ProcessEntry::configureRenderer(arguments);
    QCOMPARE(Kelvo::Setting::Settings::is2dRendererEnabled(), softwareRenderer);
    QCOMPARE(int(Kelvo::Setting::Settings::getRunMode()), 0);
}

void tst_ProcessEntry::loggingRules_data()
{
    QTest::addColumn<bool>("set");
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("unset") << false << QByteArray() << QByteArray("qt.scenegraph.info.debug=true");
    // A variable that is set but empty counts as unset and gets the default, while a value of the
    // user's stays untouched.
    QTest::newRow("empty") << true << QByteArray() << QByteArray("qt.scenegraph.info.debug=true");
    QTest::newRow("user's") << true << QByteArray("qt.qpa.*=true") << QByteArray("qt.qpa.*=true");
}

void tst_ProcessEntry::loggingRules()
{
    QFETCH(bool, set);
    QFETCH(QByteArray, value);
    QFETCH(QByteArray, expected);
    // The variable outlives a row, so the unset case has to remove it explicitly.
    if (set)
        qputenv("QT_LOGGING_RULES", value);
    else
        qunsetenv("QT_LOGGING_RULES");
    ProcessEntry::applyLoggingRules();
    QCOMPARE(qgetenv("QT_LOGGING_RULES"), expected);
}

QTEST_GUILESS_MAIN(tst_ProcessEntry)
#include "tst_process_entry.moc"
