/*
 * Exercises ApplicationSettingsCopy::prepare, which takes a folder and leaves a ready
 * application_setting.ini in it. Each test works in its own temporary folder: it writes a starting
 * file or none, calls prepare, then reads the result back from disk. Old keys must turn into their
 * new names without replacing a new key already present, and a folder without the file must
 * receive a writable one. The migration tests also compare captured log messages, so the wording,
 * order and number of log lines are part of what is checked.
 */
#include "Utils/Core/application_settings_copy.h"

#include <quor/apache_logger.h>
#include <quor/log_capture.h>

#include <QtCore/QSettings>
#include <QtTest/QTest>

using Quor::Core::Logging::LogCapture;
using Utils::ApplicationSettingsCopy;

class tst_ApplicationSettingsCopy : public QObject
{
    Q_OBJECT

private slots:
    void migratesOldKeys_data();
    void migratesOldKeys();
    void seedsFromResourceAndKeepsCopyWritable();
    void neverOverwritesExistingCopy();
    void keepsEveryLineItDoesNotMigrate();
};

using Values = QMap<QString, QString>;
// Lets QTest hold the map in its data table. The alias is needed because the comma in
// QMap<QString, QString> would split the macro's argument.
Q_DECLARE_METATYPE(Values)

void tst_ApplicationSettingsCopy::migratesOldKeys_data()
{
    QTest::addColumn<Values>("before");
    QTest::addColumn<Values>("after");
    QTest::addColumn<QStringList>("logLines");

    const QString enabled = QStringLiteral("security/api_provider_enabled");
    const QString connectors = QStringLiteral("settings/api_provider_allow_connectors");
    const QString noConfirm = QStringLiteral("settings/api_provider_noconfirmations");
    const QString accept = QStringLiteral("settings/api_provider_confirmations_accept");

    // The old switch becomes a named choice: true gives "all" and false gives "first-party". Two
    // messages are expected, the removal first.
    QTest::newRow("enabled true")
        << Values{{enabled, "true"}} << Values{{connectors, "all"}}
        << QStringList{"Removing security/api_provider_enabled = true",
                       "Going to set settings/api_provider_allow_connectors as value: all"};
    QTest::newRow("enabled false")
        << Values{{enabled, "false"}} << Values{{connectors, "first-party"}}
        << QStringList{"Removing security/api_provider_enabled = false",
                       "Going to set settings/api_provider_allow_connectors as value: first-party"};
    // A new key already in the file wins: true would have given "all", yet "first-party" stays and
    // no "Going to set" message is logged.
    QTest::newRow("new key kept") << Values{{enabled, "true"}, {connectors, "first-party"}}
                                  << Values{{connectors, "first-party"}}
                                  << QStringList{"Removing security/api_provider_enabled = true"};
    QTest::newRow("no confirmations")
        << Values{{noConfirm, "true"}}
        << Values{{"settings/api_connection_no_confirmation", "true"}}
        << QStringList{"Removing settings/api_provider_noconfirmations = true"};
    QTest::newRow("accept false")
        << Values{{accept, "false"}}
        << Values{{"settings/api_connection_accept_by_default", "false"}}
        << QStringList{"Removing settings/api_provider_confirmations_accept = false"};
    // Without an old key nothing is added, not even a default, and nothing is logged.
    QTest::newRow("accept missing")
        << Values{{"settings/other", "x"}} << Values{{"settings/other", "x"}} << QStringList{};
    QTest::newRow("accept new key kept")
        << Values{{accept, "false"}, {"settings/api_connection_accept_by_default", "true"}}
        << Values{{"settings/api_connection_accept_by_default", "true"}}
        << QStringList{"Removing settings/api_provider_confirmations_accept = false"};
}

void tst_ApplicationSettingsCopy::migratesOldKeys()
{
    QFETCH(Values, before);
    QFETCH(Values, after);
    QFETCH(QStringList, logLines);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("application_setting.ini"));
    {
        // The inner scope destroys this object, which writes the values to disk before prepare
        // reads the file.
        QSettings settings(path, QSettings::IniFormat);
        for (auto it = before.cbegin(); it != before.cend(); ++it)
            settings.setValue(it.key(), it.value());
    }
    // Starts after the file is set up, so the messages compared below belong to prepare.
    LogCapture capture;
    ApplicationSettingsCopy::prepare(dir.path());

    QSettings settings(path, QSettings::IniFormat);
    Values actual;
    const QStringList keys = settings.allKeys();
    // The whole map is compared, so an old key left behind or an unexpected extra key fails the
    // row.
    for (const QString &key : keys)
        actual.insert(key, settings.value(key).toString());
    QCOMPARE(actual, after);
    QCOMPARE(capture.messages(), logLines);
}

void tst_ApplicationSettingsCopy::seedsFromResourceAndKeepsCopyWritable()
{
    QTemporaryDir dir;
    // This subfolder is not created here, so the existence check below also covers prepare
    // creating it.
    const QString folder = dir.filePath(QStringLiteral("data"));
    ApplicationSettingsCopy::prepare(folder);
    const QString path = folder + QStringLiteral("/application_setting.ini");
    QVERIFY(QFile::exists(path));
    QVERIFY(QFileInfo(path).permissions() & QFileDevice::WriteOwner);
    QSettings settings(path, QSettings::IniFormat);
    settings.setValue(QStringLiteral("settings/written"), 1);
    // Forces the write now; otherwise it would be deferred and status() could miss a failure.
    settings.sync();
    QCOMPARE(settings.status(), QSettings::NoError);
}

void tst_ApplicationSettingsCopy::neverOverwritesExistingCopy()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("application_setting.ini"));
    {
        QSettings settings(path, QSettings::IniFormat);
        settings.setValue(QStringLiteral("settings/mine"), QStringLiteral("kept"));
    }
    ApplicationSettingsCopy::prepare(dir.path());
    QSettings settings(path, QSettings::IniFormat);
    QCOMPARE(settings.value(QStringLiteral("settings/mine")).toString(), QStringLiteral("kept"));
    // The file had no old key to convert, so the new one must not appear.
    QVERIFY(!settings.contains(QStringLiteral("settings/api_provider_allow_connectors")));
}

void tst_ApplicationSettingsCopy::keepsEveryLineItDoesNotMigrate()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("application_setting.ini"));
    // Written as raw bytes because QSettings would not preserve comments, spacing and malformed
    // lines.
    const QByteArray before = "; written by the administrator\n"
                              "[security]\n"
                              "api_provider_enabled=true\n"
                              "# keep this\n"
                              "unknown_key = \"spaced value\"\n"
                              "\n"
                              "[settings]\n"
                              "api_provider_confirmations_accept=false\n"
                              "user_choice=42\n"
                              "not a key line\n";
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(before);
    }
    // Owner-only permissions reveal whether prepare loosens them when it rewrites the file.
    QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));
    LogCapture capture;
    ApplicationSettingsCopy::prepare(dir.path());

    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Both new keys go after user_choice=42, the last key line of [settings], and before the
    // malformed line. The connectors key thereby changes section, since its old key stood in
    // [security].
    QCOMPARE(file.readAll(),
             QByteArray("; written by the administrator\n"
                        "[security]\n"
                        "# keep this\n"
                        "unknown_key = \"spaced value\"\n"
                        "\n"
                        "[settings]\n"
                        "user_choice=42\n"
                        "api_provider_allow_connectors=all\n"
                        "api_connection_accept_by_default=false\n"
                        "not a key line\n"));
    // Qt may also report the current user's rights as the User flags, so these are masked out; any
    // group or other access still fails.
    QCOMPARE(QFile::permissions(path) & ~(QFile::ReadUser | QFile::WriteUser),
             QFile::ReadOwner | QFile::WriteOwner);
    const auto records = capture.records();
    QVERIFY(std::all_of(records.cbegin(), records.cend(), [](const auto &record) {
        return record.level == Quor::Core::Logging::Info;
    }));
    // Two messages for the enabled key, removal and new value, plus one removal for the accept
    // key. The count also stops all_of from passing on an empty list.
    QCOMPARE(records.size(), 3);
}

QTEST_GUILESS_MAIN(tst_ApplicationSettingsCopy)
#include "tst_application_settings_copy.moc"
