/*
 * Tests the logger object that QML code writes through, and the window that belongs to it. A QML
 * call packs level and text into one string behind a fixed marker, Qt's message handler passes
 * that string on, and the logger unpacks it and writes a log record. A LogCapture made before the
 * call collects what was written, so the order of the two matters. Further tests cover how secrets
 * are masked when values and objects become text, and how repeated QML warnings are reported. The
 * tests share one QML engine, the process-wide message handler and the stored settings, the last
 * two of which are reset after each test.
 */
#include "Utils/Core/log_message_handlers.h"
#include "Utils/Windows/shared_qml_engine_helper.h"
#include "libqml/components/qml_logger_window.h"
#include "libqml/qml_types.h"
#include "libqml/utils/logger.h"

#include <kelvo/setting/settings.h>
#include <quor/apache_logger.h>
#include <quor/log_capture.h>

#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickItem>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <memory>

using Kelvo::Setting::SettingKey;
using Kelvo::Setting::Settings;
using Quor::Core::Logging::LogCapture;
using Quor::Core::Logging::LogRecord;

// An object as QML hands it to toJson.
class Sample : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString password MEMBER m_Password)
    Q_PROPERTY(QString PlexaLoginToken MEMBER m_Token)
    Q_PROPERTY(QString name MEMBER m_Name)
    Q_PROPERTY(QUrl address MEMBER m_Address)
    Q_PROPERTY(Mode mode MEMBER m_Mode)
    Q_PROPERTY(QObject *next MEMBER m_Next)

public:
    enum Mode { Idle, Busy };
    // Puts the enumerator names into the meta-object, so that toJson can write Sample::Busy where
    // the bare value would be 1.
    Q_ENUM(Mode)

    QString m_Password = QStringLiteral("hunter2");
    QString m_Token = QStringLiteral("abc123");
    QString m_Name = QStringLiteral("Lars");
    // Holds two secrets, the password before the host and the token query item, next to a harmless
    // id that has to survive the masking.
    QUrl m_Address = QUrl(QStringLiteral("https://u:secret@h/p?token=t&id=7"));
    Mode m_Mode = Busy;
    // A plain link that owns nothing; in toJsonDepthIsCapped the vector owns the linked objects.
    QObject *m_Next = nullptr;
};

namespace {

// Keeps the order of writing. Records of other loggers, such as those of failed assertions, are
// left out so that a count covers one logger alone.
QVector<LogRecord> recordsOf(const LogCapture &capture, const QString &logger)
{
    QVector<LogRecord> found;
    for (const LogRecord &record : capture.records()) {
        if (record.logger == logger)
            found.append(record);
    }
    return found;
}

// Text that is not a JSON object gives an empty object, so a later lookup yields an empty string
// and the comparison fails without a crash.
QJsonObject parse(const QString &json)
{
    return QJsonDocument::fromJson(json.toUtf8()).object();
}

// Sets only the description, so two such warnings differ by nothing but their text.
QQmlError warning(const QString &text)
{
    QQmlError error;
    error.setDescription(text);
    return error;
}

} // namespace

class tst_Logger : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void encode();
    void consoleWarningReachesTheQmlLogger();
    void encodedMessages_data();
    void encodedMessages();
    void otherMessagesAreLeftToTheCaller();
    void isEnabledFollowsBasicLogging();
    void jsLogIsOffByDefault();
    void toLoggable_data();
    void toLoggable();
    void toJsonHidesSecrets();
    void toJsonParentIsAnAddress();
    void toJsonDepthIsCapped();
    void toJsonOfNothing();
    void warningReportedOnce();
    void loggerWindow();

private:
    std::unique_ptr<Utils::SharedQmlEngineHelper> m_EngineHelper;
};

void tst_Logger::initTestCase()
{
    m_EngineHelper = std::make_unique<Utils::SharedQmlEngineHelper>(nullptr);
    // consoleWarningReachesTheQmlLogger compiles QML that imports Tarvent 2.0 and uses Logger, so
    // the types have to be registered before it runs.
    QML::registerQmlTypes();
}

// Runs after every test and data row, failed ones included. A failed check returns from its test
// at once, which could leave the message handler installed; removing the two keys brings their
// defaults back for the next test.
void tst_Logger::cleanup()
{
    qInstallMessageHandler(nullptr);
    Settings(SettingKey::ApplicationType).remove(SettingKey::BasicLogging);
    Settings(SettingKey::ApplicationType).remove(SettingKey::ShowQmlLoggerOnStartup);
}

void tst_Logger::encode()
{
    QML::Logger logger;
    // Fixes the exact text: marker, then compact JSON with the level as a number, 3 for EWarning.
    QCOMPARE(logger.encode(QML::Logger::EWarning, QStringLiteral("x")),
             QStringLiteral("5SKawX38bP{\"Level\":3,\"Message\":\"x\"}"));
    const QML::Logger::Context context
        = QML::Logger::decode(logger.encode(QML::Logger::EError, QStringLiteral("ready")));
    QCOMPARE(context.getLevel(), QML::Logger::EError);
    QCOMPARE(context.getMessage(), QStringLiteral("ready"));
}

void tst_Logger::consoleWarningReachesTheQmlLogger()
{
    QQmlComponent component(Utils::SharedQmlEngineHelper::getSharedQmlEngine());
    component.setData(
        "import QtQuick 2.15\nimport Tarvent 2.0\nQtObject {\n"
        "    function warn() { console.warn(Logger.encode(Logger.EWarning, \"x\")) }\n"
        "}\n",
        QUrl());
    // create() returns null when the QML does not compile; errorString() then puts the reason into
    // the failure message.
    std::unique_ptr<QObject> object(component.create());
    QVERIFY2(object, qPrintable(component.errorString()));
    // Installed only now, so that messages from compiling the component do not pass through it.
    qInstallMessageHandler(Utils::LogMessageHandlers::qmlAwareMessageHandler);
    LogCapture capture;
    // The object lives in this thread, so the call has finished, and its record is written, when
    // invokeMethod returns.
    QMetaObject::invokeMethod(object.get(), "warn");
    qInstallMessageHandler(nullptr);
    const QVector<LogRecord> written = recordsOf(capture, QStringLiteral("QmlLogger"));
    QCOMPARE(written.size(), 1);
    QCOMPARE(written.first().level, int(Quor::Core::Logging::Warning));
    QCOMPARE(written.first().message, QStringLiteral("x"));
    // The message must be taken over by the QML logger and not be written a second time, marker
    // and all, as an ordinary Qt message.
    QVERIFY(recordsOf(capture, QStringLiteral("QtLogger")).isEmpty());
}

void tst_Logger::encodedMessages_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("assertionLogged");
    QTest::newRow("level and text") << "5SKawX38bP{\"Level\":4,\"Message\":\"boom\"}"
                                    << int(Quor::Core::Logging::Error) << "boom" << false;
    // Without a level the message still gets written, at Info, and a failed assertion is logged
    // beside it.
    QTest::newRow("no level") << "5SKawX38bP{\"Message\":\"plain\"}"
                              << int(Quor::Core::Logging::Info) << "plain" << true;
    // The marker alone decides that the message belongs to the logger: unreadable JSON behind it
    // gives an empty text at Info.
    QTest::newRow("not json") << "5SKawX38bPnot json at all" << int(Quor::Core::Logging::Info) << ""
                              << true;
}

void tst_Logger::encodedMessages()
{
    QFETCH(QString, message);
    QFETCH(int, level);
    QFETCH(QString, text);
    QFETCH(bool, assertionLogged);
    LogCapture capture;
    // True means the message was dealt with, even in the rows where its content could not be fully
    // decoded.
    QVERIFY(QML::Logger::logEncodedMessage(message, QMessageLogContext()));
    const QVector<LogRecord> written = recordsOf(capture, QStringLiteral("QmlLogger"));
    QCOMPARE(written.size(), 1);
    QCOMPARE(written.first().level, level);
    QCOMPARE(written.first().message, text);
    QCOMPARE(capture.contains(QStringLiteral("m_Level != Logger::EUndefined failed. Returning "
                                             "from failed assertion with return value")),
             assertionLogged);
}

void tst_Logger::otherMessagesAreLeftToTheCaller()
{
    LogCapture capture;
    // The marker is compared with regard to case, so this lower-case spelling is refused: false
    // leaves the message to the caller and nothing is logged.
    QVERIFY(!QML::Logger::logEncodedMessage(QStringLiteral("5skawx38bp{}"), QMessageLogContext()));
    QVERIFY(capture.records().isEmpty());
}

void tst_Logger::isEnabledFollowsBasicLogging()
{
    Settings(SettingKey::ApplicationType).setValue(SettingKey::BasicLogging, false);
    QML::Logger logger;
    // Walks the levels as consecutive numbers. With basic logging off, even EFatal counts as
    // disabled.
    for (int level = QML::Logger::ETrace; level <= QML::Logger::EFatal; ++level)
        QVERIFY(!logger.isEnabled(QML::Logger::Level(level)));
}

void tst_Logger::jsLogIsOffByDefault()
{
    QML::Logger logger;
    LogCapture capture;
    logger.jsLog(QML::Logger::EError, QStringLiteral("page error"));
    QVERIFY(capture.records().isEmpty());
}

void tst_Logger::toLoggable_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QVariant>("expected");
    // Names are matched without regard to case and keep their spelling: Token=a becomes
    // Token=********, while id=c stays.
    QTest::newRow("secret query items")
        << QVariant(QUrl(QStringLiteral("https://h/p?Token=a&pwd=b&id=c")))
        << QVariant(QUrl(QStringLiteral("https://h/p?Token=********&pwd=********&id=c")));
    QTest::newRow("all secret names")
        << QVariant(QUrl(QStringLiteral("https://h/?PASSWORD=a&plexaLoginToken=b")))
        << QVariant(QUrl(QStringLiteral("https://h/?PASSWORD=********&plexaLoginToken=********")));
    QTest::newRow("url password") << QVariant(QUrl(QStringLiteral("sip://bo:pa55@h")))
                                  << QVariant(QUrl(QStringLiteral("sip://bo:********@h")));
    // The escaped ampersand has to stay escaped; decoded, it would split the query into another
    // item.
    QTest::newRow("nothing secret") << QVariant(QUrl(QStringLiteral("https://h/p?id=1&q=%26")))
                                    << QVariant(QUrl(QStringLiteral("https://h/p?id=1&q=%26")));
    QTest::newRow("url as text") << QVariant(QStringLiteral("https://h/p?token=a&id=c"))
                                 << QVariant(QStringLiteral("https://h/p?token=********&id=c"));
    // Passing through QUrl would turn %41 into A, so the unchanged result shows that text without
    // secrets is returned as it came.
    QTest::newRow("text without secrets") << QVariant(QStringLiteral("https://h/p?id=%41"))
                                          << QVariant(QStringLiteral("https://h/p?id=%41"));
    // A secret name alone is not enough: text that is no address is left as it is.
    QTest::newRow("not a url") << QVariant(QStringLiteral("pwd=b"))
                               << QVariant(QStringLiteral("pwd=b"));
}

void tst_Logger::toLoggable()
{
    QFETCH(QVariant, value);
    QFETCH(QVariant, expected);
    QML::Logger logger;
    QCOMPARE(logger.toLoggable(value), expected);
}

void tst_Logger::toJsonHidesSecrets()
{
    QML::Logger logger;
    Sample sample;
    // Not declared in Sample, so it exists only as a dynamic property. Its name also shows that
    // pwd is found inside a longer name, in any case.
    sample.setProperty("userPwd", QStringLiteral("dynamic secret"));
    const QJsonObject json = parse(logger.toJson(&sample));
    QCOMPARE(json.value(QStringLiteral("__class__")).toString(), QStringLiteral("Sample"));
    QCOMPARE(json.value(QStringLiteral("password")).toString(), QStringLiteral("********"));
    QCOMPARE(json.value(QStringLiteral("PlexaLoginToken")).toString(), QStringLiteral("********"));
    QCOMPARE(json.value(QStringLiteral("userPwd")).toString(), QStringLiteral("********"));
    QCOMPARE(json.value(QStringLiteral("name")).toString(), QStringLiteral("Lars"));
    // The property name is harmless here, so the masking comes from the address itself: both its
    // password and its token are replaced.
    QCOMPARE(json.value(QStringLiteral("address")).toString(),
             QStringLiteral("https://u:********@h/p?token=********&id=7"));
    QCOMPARE(json.value(QStringLiteral("mode")).toString(), QStringLiteral("Sample::Busy"));
    // Asking for a single property by name gives the same text as toJson does for the whole
    // object.
    QCOMPARE(logger.toLoggable(&sample, QStringLiteral("mode")).toString(),
             QStringLiteral("Sample::Busy"));
    QCOMPARE(logger.toLoggable(&sample, QStringLiteral("password")).toString(),
             QStringLiteral("********"));
    // Not for the log: the values as they are.
    const QJsonObject raw = parse(logger.toJson(&sample, 3, false));
    QCOMPARE(raw.value(QStringLiteral("password")).toString(), QStringLiteral("hunter2"));
}

void tst_Logger::toJsonParentIsAnAddress()
{
    QML::Logger logger;
    QQuickItem parentItem;
    QQuickItem item;
    item.setParentItem(&parentItem);
    // The parent is written as an address even though depth 3 would leave room to descend into it.
    const QJsonObject json = parse(logger.toJson(&item, 3));
    const QString address = json.value(QStringLiteral("parent")).toString();
    // The address is padded to at least eight hex digits, so 0x1234 would read 0x00001234; longer
    // addresses are not cut.
    QCOMPARE(address,
             QStringLiteral("0x%1").arg(reinterpret_cast<quintptr>(&parentItem), 8, 16,
                                        QLatin1Char('0')));
}

void tst_Logger::toJsonDepthIsCapped()
{
    QML::Logger logger;
    std::vector<std::unique_ptr<Sample>> chain;
    for (int i = 0; i < 9; ++i) {
        chain.push_back(std::make_unique<Sample>());
        if (i > 0)
            chain.at(i - 1)->m_Next = chain.at(i).get();
    }
    // Asks for depth 9 on a chain of nine objects. Objects 0 to 4 come out as maps, and the next
    // of object 4 is only the address of object 5.
    QJsonValue level = parse(logger.toJson(chain.front().get(), 9));
    int maps = 0;
    while (level.isObject()) {
        ++maps;
        level = level.toObject().value(QStringLiteral("next"));
    }
    QCOMPARE(maps, 5);
    // Tells an address from a missing or null value, which would also have ended the loop.
    QVERIFY(level.toString().startsWith(QStringLiteral("0x")));
}

void tst_Logger::toJsonOfNothing()
{
    QML::Logger logger;
    LogCapture capture;
    // A null object gives an empty string, not an empty JSON object, and logs a failed assertion.
    QCOMPARE(logger.toJson(nullptr), QString());
    QVERIFY(capture.contains(
        QStringLiteral("item failed. Returning from failed assertion with return value")));
}

void tst_Logger::warningReportedOnce()
{
    QML::Logger logger;
    QSignalSpy added(&logger, &QML::Logger::qmlWarningMessageAdded);
    const QList<QQmlError> warnings = {warning(QStringLiteral("unique warning one")),
                                       warning(QStringLiteral("unique warning two"))};
    logger.onQmlWarnings(warnings);
    // The first warning again: 1 + 1 + 0 signals make the two expected below.
    logger.onQmlWarnings({warnings.first()});
    QCOMPARE(added.size(), 2);
    // The signal carries the full text of toString(), not just the description, and keeps the
    // order of the list.
    QCOMPARE(added.at(0).at(0).toString(), warnings.at(0).toString());
    QCOMPARE(added.at(1).at(0).toString(), warnings.at(1).toString());
}

void tst_Logger::loggerWindow()
{
    // The first call makes the window and shows it as well; nothing here calls show().
    QML::QmlLoggerWindow *window = QML::QmlLoggerWindow::instance();
    QVERIFY(window);
    QCOMPARE(QML::QmlLoggerWindow::instance(), window);
    QCOMPARE(window->size(), QSize(600, 800));
    QCOMPARE(window->title(), QStringLiteral("QML Logger"));
    QVERIFY(window->isVisible());
    QVERIFY(window->rootObject());

    // With no stored value the answer is true, which is why cleanup() removes the key.
    QVERIFY(window->alwaysShowOnStartup());
    QSignalSpy changed(window, &QML::QmlLoggerWindow::alwaysShowOnStartupChanged);
    // The value is already true, yet the change signal is still emitted once.
    window->setAlwaysShowOnStartup(true);
    QCOMPARE(changed.size(), 1);
    auto *checkBox = window->rootObject()->findChild<QQuickItem *>(QStringLiteral("showOnStartup"));
    QVERIFY(checkBox);
    // One call has to reach both the check box in the window and the stored setting.
    window->setAlwaysShowOnStartup(false);
    QCOMPARE(checkBox->property("checked").toBool(), false);
    QCOMPARE(
        Settings(SettingKey::ApplicationType).value(SettingKey::ShowQmlLoggerOnStartup).toBool(),
        false);

    // Becomes null when the window is deleted. That may happen only once events are processed,
    // hence the waiting check after close().
    QPointer<QML::QmlLoggerWindow> closed(window);
    window->close();
    QTRY_VERIFY(!closed);
    // After the old window is gone, instance() makes a new one, which has to be destroyed
    // explicitly.
    QVERIFY(QML::QmlLoggerWindow::instance() != nullptr);
    QML::QmlLoggerWindow::destroyInstance();
}

QTEST_MAIN(tst_Logger)

#include "tst_logger.moc"
