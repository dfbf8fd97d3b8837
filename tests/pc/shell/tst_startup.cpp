// Starts the real program, as a user would, and checks what it does from
// outside: single-instance hand-over, logging rules, the settings copy and
// restarts after a normal exit and after a kill, what a start loads.
#include "process_tree.h"
#include "xvfb_server.h"

#include <win/registry_settings.h>

#include <QtCore/QDirIterator>
#include <QtCore/QRegularExpression>
#include <QtTest/QTest>

#include <csignal>

namespace {

// Each test case builds a Profile, a throwaway set of folders, and runs the real binary in it
// through one or more Instance objects, then judges the runs by log text, exit code, files or
// process state. Profile::environment() is read when an Instance is constructed, so variables have
// to be set before that. A run that stays up is watched by polling its log, and the line below
// marks a completed start. The Profile is declared before its Instances, so the processes are
// killed before their folders are removed.
const char ReadyLine[] = "Application initialization is complete.";

// One user profile (home, data and runtime folders) shared by the
// instances that a test case starts.
class Profile
{
public:
    // Qt ignores a runtime folder that others may read, and the instances
    // would then meet those of other profiles in the shared fallback folder.
    Profile()
    {
        const QString run = m_Dir.filePath(QStringLiteral("run"));
        // The folder has to exist before its permissions can be narrowed to the owner, so the
        // order of these two calls matters.
        QDir().mkpath(run);
        QFile::setPermissions(
            run, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }

    // Has to match where the program puts its data under the XDG_DATA_HOME that environment()
    // hands out; the log, settings and credential checks all build their paths on it.
    QString dataFolder() const { return m_Dir.filePath(QStringLiteral("data/Orvik/PellamData")); }
    QString configFolder() const { return m_Dir.filePath(QStringLiteral("config")); }

    // The groups under a key of the profile's registry stand-in.
    QStringList registryGroups(const QString &keyPath) const
    {
        // The variable is process-wide, so it is pointed at the profile only for this lookup and
        // then put back. The instances get the same folder through environment(), which is why
        // both sides see one store.
        const QByteArray previous = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(configFolder()));
        const QStringList groups = Win::RegistrySettings(keyPath).childGroups();
        qputenv("XDG_CONFIG_HOME", previous);
        return groups;
    }

    // Writes a value of the profile's registry stand-in.
    void setRegistryValue(const QString &keyPath, const QString &name, const QString &value) const
    {
        const QByteArray previous = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(configFolder()));
        // The temporary is destroyed at the end of this statement, while the variable still names
        // the profile's folder.
        Win::RegistrySettings(keyPath).setValue(name, value);
        qputenv("XDG_CONFIG_HOME", previous);
    }

    // Builds the variables for one start: the caller's environment, then the profile's folders,
    // then the removals, then the test's own settings. A later step overrides an earlier one.
    QProcessEnvironment environment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), m_Dir.path());
        env.insert(QStringLiteral("XDG_DATA_HOME"), m_Dir.filePath(QStringLiteral("data")));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_Dir.filePath(QStringLiteral("config")));
        env.insert(QStringLiteral("XDG_CACHE_HOME"), m_Dir.filePath(QStringLiteral("cache")));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_Dir.filePath(QStringLiteral("run")));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX"), QStringLiteral("1"));
        // These three are dropped so that values in the shell of whoever runs the tests cannot
        // change a case; a case that wants one adds it back through set().
        env.remove(QStringLiteral("QT_LOGGING_RULES"));
        env.remove(QStringLiteral("KELVO_WORLD_FILE"));
        env.remove(QStringLiteral("KELVO_RUN_MODE"));
        // Comes last so that set() can replace a default as well as add a variable:
        // startLoadsNoWebEngine turns "offscreen" into "xcb" this way, and
        // openRuntimeFolderIsNotUsed swaps the runtime folder.
        for (auto it = m_Extra.cbegin(); it != m_Extra.cend(); ++it)
            env.insert(it.key(), it.value());
        return env;
    }

    // Affects only Instances constructed afterwards. A second call for the same name replaces the
    // value, and an empty value still leaves the variable defined, which the "empty" row of
    // loggingRules depends on.
    void set(const QString &name, const QString &value) { m_Extra.insert(name, value); }

    // Writes the one world file of the profile, replacing an earlier one, and returns its path for
    // KELVO_WORLD_FILE. The local QFile closes on return, so the content is on file before the
    // caller can start an instance.
    QString writeWorld(const QByteArray &json)
    {
        const QString path = m_Dir.filePath(QStringLiteral("world.json"));
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(json);
        return path;
    }

    // All log files of the runs so far, oldest first.
    QStringList logFiles() const
    {
        QDir logs(dataFolder() + QStringLiteral("/logs"));
        // Sorting by name gives the order of the runs only as long as log names sort by start
        // time; log() takes its index from this order.
        const QStringList names
            = logs.entryList({QStringLiteral("*.log")}, QDir::Files, QDir::Name);
        QStringList paths;
        for (const QString &name : names)
            paths.append(logs.filePath(name));
        return paths;
    }

    // Text of the log of the given start, counted from 0 and including starts that only handed
    // over: with one instance running, a second start writes log(1). Reads the file afresh on each
    // call, so it can be polled.
    QString log(int run) const
    {
        const QStringList files = logFiles();
        // The file may not exist yet when a test begins polling; an empty text makes the condition
        // false and the polling goes on.
        if (run >= files.size())
            return QString();
        QFile file(files.at(run));
        file.open(QIODevice::ReadOnly);
        return QString::fromUtf8(file.readAll());
    }

private:
    QTemporaryDir m_Dir;
    // Variables from set(), applied over the defaults by environment().
    QMap<QString, QString> m_Extra;
};

// One run of the program as a child process, started by the constructor and ended at the latest by
// the destructor, so a check that fails and leaves the test early leaves no process behind.
class Instance
{
public:
    explicit Instance(const Profile &profile, const QStringList &arguments = {})
    {
        m_Process.setProcessEnvironment(profile.environment());
        // Standard error joins standard output, so that a single readAll() in
        // quitLogsNoScriptError covers both.
        m_Process.setProcessChannelMode(QProcess::MergedChannels);
        m_Process.start(QStringLiteral(PELLAM_BINARY), arguments);
    }
    ~Instance()
    {
        if (m_Process.state() != QProcess::NotRunning) {
            m_Process.kill();
            // Waits for the end of the killed process, so that it no longer writes into the
            // profile when the folders are removed.
            m_Process.waitForFinished(5000);
        }
    }
    QProcess &process() { return m_Process; }

private:
    QProcess m_Process;
};

// Counts matches anywhere in the text. Callers that need a whole message end the searched text
// with a newline, so that a longer message does not count.
int occurrences(const QString &text, const QString &line)
{
    return text.count(line);
}

// A property of the top-level window titled title on display, as xprop prints
// it; empty when no such window is mapped.
QString topLevelProperty(const QString &display, const QString &title, const QString &property)
{
    QProcess tree;
    tree.start(QStringLiteral("xwininfo"),
               {QStringLiteral("-display"), display, QStringLiteral("-root"),
                QStringLiteral("-children")});
    tree.waitForFinished(5000);
    // With the quotes included, "Pellam" does not match a longer title that merely begins with
    // that word.
    const QString quoted = QLatin1Char('"') + title + QLatin1Char('"');
    for (const QString &line : QString::fromLocal8Bit(tree.readAllStandardOutput()).split('\n')) {
        if (!line.contains(quoted))
            continue;
        QProcess xprop;
        // The window id is the first word of the xwininfo line: from a line such as 0x200007
        // "Pellam": ... the section call takes 0x200007. The line is trimmed first because leading
        // spaces would make that first section empty.
        xprop.start(QStringLiteral("xprop"),
                    {QStringLiteral("-display"), display, QStringLiteral("-id"),
                     line.trimmed().section(QLatin1Char(' '), 0, 0), property});
        xprop.waitForFinished(5000);
        return QString::fromLocal8Bit(xprop.readAllStandardOutput());
    }
    return QString();
}

} // namespace

class tst_Startup : public QObject
{
    Q_OBJECT

private slots:
    void secondInstanceHandsOver_data();
    void secondInstanceHandsOver();
    void loggingRules_data();
    void loggingRules();
    void migratesExistingSettingsCopy();
    void restartsAfterKillAndNormalExit();
    void quitLogsNoScriptError();
    void unknownRunModeEnds();
    void outlookDefaultImAppMode_data();
    void outlookDefaultImAppMode();
    void meetingLinkOnTheCommandLineIsRefused();
    void undeliveredMessageEndsWithFailure();
    void profileIsPrivateAndLogsKeepNoSecret();
    void damagedCredentialFileIsSetAside();
    void firstStartMakesNoCredentialsKey();
    void openRuntimeFolderIsNotUsed();
    void startLoadsNoWebEngine_data();
    void startLoadsNoWebEngine();
    void startRegistersTheLinkSchemes();
};

void tst_Startup::secondInstanceHandsOver_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");
    QTest::newRow("no argument") << QStringList{} << QStringLiteral("activate!");
    // The link's content is expected as a length only: "abc" becomes <3 characters>. The binary's
    // path comes first because the whole command line is handed over, program name included.
    QTest::newRow("product link") << QStringList{QStringLiteral("--nimbra:abc")}
                                  << QStringLiteral(PELLAM_BINARY " --nimbra:<3 characters>");
}

void tst_Startup::secondInstanceHandsOver()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    Profile profile;
    Instance first(profile);
    // The second start may come only once the first is ready to take messages; otherwise the case
    // would test two simultaneous starts.
    QTRY_VERIFY_WITH_TIMEOUT(profile.log(0).contains(QLatin1String(ReadyLine)), 30000);

    Instance second(profile, arguments);
    QVERIFY(second.process().waitForFinished(6000));
    QCOMPARE(second.process().exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.process().exitCode(), 0);

    // The closing newline ties the match to the complete message.
    const QString line
        = QStringLiteral("Message received from another instance: ") + message + QLatin1Char('\n');
    QTRY_COMPARE_WITH_TIMEOUT(occurrences(profile.log(0), line), 1, 10000);
    // A message delivered twice would arrive shortly after the first, from
    // another process, which no event here marks: the log is read for a while.
    QVERIFY(!QTest::qWaitFor([&] { return occurrences(profile.log(0), line) > 1; }, 1000));
    QCOMPARE(occurrences(profile.log(0), line), 1);
    // The hand-over must not end the instance that received the message.
    QCOMPARE(first.process().state(), QProcess::Running);
}

void tst_Startup::loggingRules_data()
{
    QTest::addColumn<bool>("set");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("logged");
    QTest::newRow("unset") << false << QString() << QStringLiteral("qt.scenegraph.info.debug=true");
    // A variable that is defined but empty is expected to give the same default rule as an
    // undefined one.
    QTest::newRow("empty") << true << QString() << QStringLiteral("qt.scenegraph.info.debug=true");
    QTest::newRow("user's") << true << QStringLiteral("qt.qpa.*=false")
                            << QStringLiteral("qt.qpa.*=false");
}

void tst_Startup::loggingRules()
{
    QFETCH(bool, set);
    QFETCH(QString, value);
    QFETCH(QString, logged);
    Profile profile;
    // Without this call environment() leaves the variable out altogether, which is the "unset"
    // row.
    if (set)
        profile.set(QStringLiteral("QT_LOGGING_RULES"), value);
    Instance instance(profile);
    QTRY_VERIFY_WITH_TIMEOUT(profile.log(0).contains(QLatin1String(ReadyLine)), 30000);
    QVERIFY(profile.log(0).contains(QStringLiteral("QT_LOGGING_RULES is set to: ") + logged
                                    + QLatin1Char('\n')));
    // Qt warns of a share-context attribute set after the application exists.
    QVERIFY(!profile.log(0).contains(QStringLiteral("QtWebEngine::initialize()")));
    QVERIFY(!profile.log(0).contains(QStringLiteral("AA_ShareOpenGLContexts")));
}

void tst_Startup::migratesExistingSettingsCopy()
{
    Profile profile;
    QDir().mkpath(profile.dataFolder());
    const QString ini = profile.dataFolder() + QStringLiteral("/application_setting.ini");
    {
        // The inner scope matters: QSettings writes the file at the latest when it is destroyed,
        // and the instance must find the old key at its start.
        QSettings settings(ini, QSettings::IniFormat);
        settings.setValue(QStringLiteral("security/api_provider_enabled"), true);
    }
    Instance instance(profile);
    QTRY_VERIFY_WITH_TIMEOUT(profile.log(0).contains(QLatin1String(ReadyLine)), 30000);
    QSettings settings(ini, QSettings::IniFormat);
    // The old switch, true, has to come back as the value "all" under the new key, with the old
    // key gone from the file.
    QCOMPARE(settings.value(QStringLiteral("settings/api_provider_allow_connectors")).toString(),
             QStringLiteral("all"));
    QVERIFY(!settings.contains(QStringLiteral("security/api_provider_enabled")));
    const QString log = profile.log(0);
    QVERIFY(log.contains(QStringLiteral("Removing security/api_provider_enabled = true")));
    QVERIFY(log.contains(
        QStringLiteral("Going to set settings/api_provider_allow_connectors as value: all")));
}

void tst_Startup::restartsAfterKillAndNormalExit()
{
    Profile profile;
    {
        Instance killed(profile);
        QTRY_VERIFY_WITH_TIMEOUT(profile.log(0).contains(QLatin1String(ReadyLine)), 30000);
        // QProcess::kill() sends SIGKILL, so the program gets no chance to clean up; whatever it
        // leaves in the profile is there for the next start to cope with.
        killed.process().kill();
        QVERIFY(killed.process().waitForFinished(5000));
    }

    // The server asks the next instance to close, which is a normal quit.
    profile.set(QStringLiteral("KELVO_WORLD_FILE"),
                profile.writeWorld(R"({"name": "closing", "accounts": [],
                                      "events": [{"kind": "closeApplication", "after": "start",
                                                  "delayMs": 1500}]})"));
    Instance restarted(profile);
    // Run 1 is the restart after the kill, as run 0 was the killed one. Reaching the ready line
    // shows that it did not mistake leftovers for a running instance.
    QTRY_VERIFY_WITH_TIMEOUT(profile.log(1).contains(QLatin1String(ReadyLine)), 30000);
    QVERIFY(restarted.process().waitForFinished(30000));
    QCOMPARE(restarted.process().exitStatus(), QProcess::NormalExit);
    QCOMPARE(restarted.process().exitCode(), 0);

    // Replaces the path set above, or the third run would be asked to close as well.
    profile.set(QStringLiteral("KELVO_WORLD_FILE"), QString());
    Instance third(profile);
    QTRY_VERIFY_WITH_TIMEOUT(profile.log(2).contains(QLatin1String(ReadyLine)), 30000);
    // A start that had found another instance would have handed over and ended, so a running
    // process shows that the normal exit left nothing in the way.
    QCOMPARE(third.process().state(), QProcess::Running);
}

// Quitting from the login window tears the windows down without a script
// error of their bindings (each would name its QML file in the log).
void tst_Startup::quitLogsNoScriptError()
{
    Profile profile;
    profile.set(QStringLiteral("KELVO_WORLD_FILE"),
                profile.writeWorld(R"({"name": "closing", "accounts": [],
                                      "events": [{"kind": "closeApplication", "after": "start",
                                                  "delayMs": 1500}]})"));
    Instance instance(profile);
    // Covers both the start and the requested close. The log is read only after the end, since
    // errors of the teardown are written last.
    QVERIFY(instance.process().waitForFinished(60000));
    QCOMPARE(instance.process().exitCode(), 0);
    const QString log = profile.log(0);
    QVERIFY(log.contains(QLatin1String(ReadyLine)));
    const QString output = QString::fromLocal8Bit(instance.process().readAll());
    // Both texts are searched, because a message printed outside the program's logging reaches
    // only the captured output.
    for (const QString &text : {log, output}) {
        const QStringList errors
            = text.split(QLatin1Char('\n'))
                  .filter(QRegularExpression(QStringLiteral(
                      "TypeError|ReferenceError|Binding loop|Cannot read property")));
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join(QLatin1Char('\n'))));
    }
}

// The full client refuses a meeting link of its own command line, with the
// link in its log and no window.
void tst_Startup::meetingLinkOnTheCommandLineIsRefused()
{
    Profile profile;
    // The option's leading dashes are not part of the link: the log is expected to name
    // vxmeet:room-7.
    Instance instance(profile, {QStringLiteral("--vxmeet:room-7")});
    QTRY_VERIFY_WITH_TIMEOUT(
        profile.log(0).contains(QStringLiteral(
            "vxmeet urls can be opened only with LiveMeeting application: vxmeet:room-7\n")),
        30000);
    // Refusing the link does not end the program.
    QCOMPARE(instance.process().state(), QProcess::Running);
}

void tst_Startup::unknownRunModeEnds()
{
    Profile profile;
    profile.set(QStringLiteral("KELVO_RUN_MODE"), QStringLiteral("7"));
    Instance instance(profile);
    // No log line is awaited here: the end of the process and its exit code are the whole result.
    QVERIFY(instance.process().waitForFinished(10000));
    QCOMPARE(instance.process().exitCode(), 2);
}

void tst_Startup::outlookDefaultImAppMode_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("logged");
    QTest::newRow("provider set") << QStringLiteral("Foo")
                                  << QStringLiteral("Taking backup of Default IM App: Foo");
    QTest::newRow("empty value")
        << QString() << QStringLiteral("Unable to read default IM app name or its value is empty.");
}

// The run mode backs the provider up and ends without a window.
void tst_Startup::outlookDefaultImAppMode()
{
    QFETCH(QString, value);
    QFETCH(QString, logged);
    Profile profile;
    // Written before the start, because this run reads the value once and ends by itself.
    profile.setRegistryValue(QStringLiteral("HKEY_CURRENT_USER\\SOFTWARE\\IM Providers"),
                             QStringLiteral("DefaultIMApp"), value);
    Instance instance(profile, {QStringLiteral("/outlook-default-imapp")});
    QVERIFY(instance.process().waitForFinished(30000));
    QCOMPARE(instance.process().exitStatus(), QProcess::NormalExit);
    // This mode ends with code 1 in both rows, so the code does not tell a backup from an empty
    // value; the log line and the settings file do.
    QCOMPARE(instance.process().exitCode(), 1);
    const QString log = profile.log(0);
    QVERIFY(log.contains(QStringLiteral("Using HKEY_CURRENT_USER registry hive.")));
    QVERIFY2(log.contains(logged + QLatin1Char('\n')), qPrintable(log.right(2000)));
    // The mode must end before the ordinary start completes.
    QVERIFY(!log.contains(QLatin1String(ReadyLine)));
    const QSettings install(profile.dataFolder() + QStringLiteral("/Program/install_settings.ini"),
                            QSettings::IniFormat);
    // In the "empty value" row a missing key passes too, since both an absent and an empty entry
    // read back as an empty string.
    QCOMPARE(install.value(QStringLiteral("2")).toString(), value);
}

void tst_Startup::undeliveredMessageEndsWithFailure()
{
    Profile profile;
    Instance frozen(profile);
    QTRY_VERIFY_WITH_TIMEOUT(profile.log(0).contains(QLatin1String(ReadyLine)), 30000);
    ::kill(pid_t(frozen.process().processId()), SIGSTOP);

    // The first process is stopped by SIGSTOP: it still exists and holds its place as the running
    // instance, but it cannot answer.
    Instance second(profile);
    // The result is kept instead of being checked at once, because a failing QVERIFY leaves the
    // function and the first process would stay stopped. The 30 seconds leave ample room for the
    // 5000 ms the second start waits by itself.
    const bool finished = second.process().waitForFinished(30000);
    ::kill(pid_t(frozen.process().processId()), SIGCONT);
    QVERIFY(finished);
    QCOMPARE(second.process().exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.process().exitCode(), 1);
    // The failure is reported in the log of the second start, hence run 1; run 0 belongs to the
    // stopped process.
    QVERIFY(profile.log(1).contains(
        QStringLiteral("The running instance did not take the message of this start within 5000 "
                       "ms; ending with exit code 1")));
}

void tst_Startup::profileIsPrivateAndLogsKeepNoSecret()
{
    Profile profile;
    Instance first(profile);
    QTRY_VERIFY_WITH_TIMEOUT(profile.log(0).contains(QLatin1String(ReadyLine)), 30000);
    // The first argument carries a password in its query, the second a line break that would begin
    // a log line of its own if written out raw.
    const QStringList arguments{QStringLiteral("--vxmeet:https://meet.example/j/1?pwd=Secret-99"),
                                QStringLiteral("x\nFORGED line")};
    Instance second(profile, arguments);
    QVERIFY(second.process().waitForFinished(10000));
    QCOMPARE(second.process().exitCode(), 0);
    // The files are searched only once the message has arrived, or the checks below could pass
    // before anything was logged.
    QTRY_VERIFY_WITH_TIMEOUT(
        profile.log(0).contains(QStringLiteral("Message received from another instance: ")), 10000);

    // On Unix, Qt reports the rights of the file's owner twice for the current user, as Owner and
    // as User, so both sets are expected. The absence of group and other rights is what the
    // comparison guards.
    const QFile::Permissions folder = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
        | QFile::ReadUser | QFile::WriteUser | QFile::ExeUser;
    const QFile::Permissions file
        = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser;
    QCOMPARE(QFileInfo(profile.dataFolder()).permissions(), folder);
    QCOMPARE(QFileInfo(profile.dataFolder() + QStringLiteral("/logs")).permissions(), folder);
    for (const QString &log : profile.logFiles()) {
        QCOMPARE(QFileInfo(log).permissions(), file);
        QFile text(log);
        QVERIFY(text.open(QIODevice::ReadOnly));
        // Looks at line starts only: the text may appear inside a line, but not as a line of its
        // own.
        for (const QByteArray &line : text.readAll().split('\n'))
            QVERIFY2(!line.startsWith("FORGED"), line.constData());
    }
    // Starts one level above the data folder, so files that the program puts beside it are
    // searched as well, hidden ones included.
    QDirIterator files(profile.dataFolder() + QStringLiteral("/.."), QDir::Files | QDir::Hidden,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile any(files.next());
        QVERIFY(any.open(QIODevice::ReadOnly));
        QVERIFY2(!any.readAll().contains("Secret-99"), qPrintable(any.fileName()));
    }
    // Shows that the link was logged with its password masked; without this, the search above
    // would also pass if the link had never been logged.
    QVERIFY(profile.log(0).contains(QStringLiteral("pwd=***")));
}

void tst_Startup::damagedCredentialFileIsSetAside()
{
    Profile profile;
    QDir().mkpath(profile.dataFolder());
    const QString store = profile.dataFolder() + QStringLiteral("/credentials_encrypted.db");
    {
        QFile garbage(store);
        QVERIFY(garbage.open(QIODevice::WriteOnly));
        // 512 equal bytes stand for a damaged store, and the same size is looked for in the file
        // set aside.
        garbage.write(QByteArray(512, '\x7f'));
    }
    Instance instance(profile);
    QTRY_VERIFY_WITH_TIMEOUT(profile.log(0).contains(QLatin1String(ReadyLine)), 30000);
    // The size shows that the damaged content was moved rather than replaced, and the next check
    // that a file stands at the original path again.
    QCOMPARE(QFileInfo(store + QStringLiteral(".corrupt")).size(), 512);
    QVERIFY(QFileInfo::exists(store));
    QVERIFY(profile.log(0).contains(QStringLiteral("Credential file ") + store
                                    + QStringLiteral(" is damaged")));
    QVERIFY(profile.log(0).contains(
        QStringLiteral("Told the user that these credential files were set aside: ") + store));
}

// Nothing remembered yet: the start draws no key and writes nothing into the
// credential files; that comes with the first sign-in recorded.
void tst_Startup::firstStartMakesNoCredentialsKey()
{
    Profile profile;
    Instance instance(profile);
    QTRY_VERIFY_WITH_TIMEOUT(profile.log(0).contains(QLatin1String(ReadyLine)), 30000);
    const QString folder = profile.dataFolder() + QLatin1Char('/');
    QVERIFY(!QFileInfo::exists(folder + QStringLiteral("credentials.key")));
    for (const char *file : {"credentials.dat", "credentials_encrypted.db"})
        QCOMPARE(QFileInfo(folder + QLatin1String(file)).size(), 0);
    QVERIFY(!profile.log(0).contains(QStringLiteral("Created key file")));
}

// A runtime folder that others may enter, as another local user can prepare
// one: the instances meet in a private folder of the user's own instead.
void tst_Startup::openRuntimeFolderIsNotUsed()
{
    Profile profile;
    QTemporaryDir open;
    // 0x7777 sets read, write and execute for all four of Qt's classes: owner, user, group and
    // other.
    QVERIFY(QFile::setPermissions(open.path(), QFileDevice::Permissions(0x7777)));
    // Overrides the private folder that the Profile constructor prepared.
    profile.set(QStringLiteral("XDG_RUNTIME_DIR"), open.path());
    Instance first(profile);
    QTRY_VERIFY_WITH_TIMEOUT(profile.log(0).contains(QLatin1String(ReadyLine)), 30000);
    Instance second(profile);
    QVERIFY(second.process().waitForFinished(10000));
    QCOMPARE(second.process().exitCode(), 0);
    QTRY_VERIFY_WITH_TIMEOUT(profile.log(0).contains(QStringLiteral(
                                 "Message received from another instance: activate!")),
                             10000);

    // QDir::System makes the listing include sockets, which the other filters leave out; without
    // it a socket left in the open folder would go unnoticed.
    QVERIFY(QDir(open.path())
                .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System)
                .isEmpty());
    // The private folder is expected below the profile's cache folder, with rights for the owner
    // alone.
    const QString folder = profile.environment().value(QStringLiteral("XDG_CACHE_HOME"))
        + QStringLiteral("/Orvik/runtime");
    QCOMPARE(QFileInfo(folder).permissions(),
             QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadUser
                 | QFile::WriteUser | QFile::ExeUser);
    // QDir::System without QDir::Files lists sockets and leaves regular files out. One match shows
    // that the two starts shared a single meeting point here.
    QCOMPARE(QDir(folder).entryList({QStringLiteral("qtsingleapp-*")}, QDir::System).size(), 1);
}

void tst_Startup::startLoadsNoWebEngine_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("openGl");
    QTest::newRow("software renderer") << QStringList{} << false;
    QTest::newRow("OpenGL renderer") << QStringList{QStringLiteral("--opengl")} << true;
}

// Qt WebEngine comes with the first web page only; the OpenGL driver only
// with the OpenGL renderer; the login window's start maps no QML plugin its
// first frame does not use, and no media library.
void tst_Startup::startLoadsNoWebEngine()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, openGl);
    // Declared before the Instance, so that the display outlives the program that draws on it.
    XvfbServer display;
    if (!display.start())
        QSKIP("Xvfb is needed to start OpenGL");
    Profile profile;
    // Replaces the "offscreen" default, as this case needs a real X display for OpenGL and for the
    // window's icon.
    profile.set(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    profile.set(QStringLiteral("DISPLAY"), display.name());
    Instance instance(profile, arguments);
    QTRY_VERIFY_WITH_TIMEOUT(profile.log(0).contains(QLatin1String(ReadyLine)), 30000);

    const pid_t pid = pid_t(instance.process().processId());
    // A snapshot taken after the ready line, so that it covers the whole start; libraries mapped
    // later are not judged.
    const QString maps = ProcessTree::mappedFiles(pid);
    // Shows that the list was really read: with an empty text, the negative checks below would
    // pass without testing anything.
    QVERIFY(maps.contains(QStringLiteral("libQt5Quick.so")));
    QVERIFY2(!maps.contains(QStringLiteral("libQt5WebEngine")), qPrintable(maps));
    // Graphical effects and layouts come with the views that use them, not with the login window.
    QVERIFY2(!maps.contains(QStringLiteral("libqtgraphicaleffectsplugin")), qPrintable(maps));
    QVERIFY2(!maps.contains(QStringLiteral("libqquicklayoutsplugin")), qPrintable(maps));
    // Qt Multimedia, the sound server's client and its codecs come with the first sound.
    for (const char *library : {"libkelvo_media", "libQt5Multimedia", "libpulse", "libsndfile"})
        QVERIFY2(!maps.contains(QLatin1String(library)), library);
    // Mesa's driver is mapped once an OpenGL context exists.
    QCOMPARE(maps.contains(QStringLiteral("_dri.so")), openGl);
    // Qt WebEngine runs its pages in helper processes, which the maps of the main process would
    // not show.
    for (const QString &program : ProcessTree::descendantPrograms(pid))
        QVERIFY2(!program.contains(QStringLiteral("QtWebEngineProcess")), qPrintable(program));
    QVERIFY(!profile.log(0).contains(QStringLiteral("AA_ShareOpenGLContexts")));
    // The program's icon, set behind the first window, reaches it.
    QTRY_VERIFY_WITH_TIMEOUT(
        topLevelProperty(display.name(), QStringLiteral("Pellam"), QStringLiteral("_NET_WM_ICON"))
            .contains(QStringLiteral("Icon (16 x 16)")),
        10000);
}

// The link schemes are registered once the first window is up.
void tst_Startup::startRegistersTheLinkSchemes()
{
    Profile profile;
    Instance instance(profile);
    const QString classes = QStringLiteral("HKEY_CURRENT_USER\\Software\\Classes");
    QTRY_VERIFY_WITH_TIMEOUT(profile.registryGroups(classes).contains(QStringLiteral("olvaneTEL")),
                             30000);
    // Read once, without a wait: by the time the first scheme is seen, this one and the ready line
    // have to be there too.
    QVERIFY(profile.registryGroups(classes).contains(QStringLiteral("nimbra")));
    QVERIFY(profile.log(0).contains(QLatin1String(ReadyLine)));
}

// The test itself runs on a QCoreApplication and needs no display; only the instances it starts
// have a user interface.
QTEST_GUILESS_MAIN(tst_Startup)
#include "tst_startup.moc"
