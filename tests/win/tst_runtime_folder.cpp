/*
 * Checks which folder Win::RuntimeFolder picks for files such as mutex locks: the one in
 * XDG_RUNTIME_DIR if it is an absolute path to a folder only the user can enter, otherwise a
 * folder below the cache location. If that fallback is open to others or has another owner, the
 * path is empty and no mutex can be created. The variable, the expected owner and the working
 * folder belong to the whole process, so each case sets the variable itself and cleanup() resets
 * the owner and the fallback.
 */
#include <win/named_mutex.h>
#include <win/runtime_folder.h>

#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>

#include <sys/stat.h>

namespace {
// Qt reports the rights of the owner and those of the current user separately, so a folder of mode
// 0700 that belongs to the user shows both groups of flags.
const QFile::Permissions s_OwnerOnly = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
    | QFile::ReadUser | QFile::WriteUser | QFile::ExeUser;

QString fallbackFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation)
        + QStringLiteral("/Orvik/runtime");
}
} // namespace

class TestRuntimeFolder : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void cleanup();

    void folderIsPrivate_data();
    void folderIsPrivate();
    void foreignFallbackIsRefused_data();
    void foreignFallbackIsRefused();
    void mutexLivesInTheFallback();
    void relativePathsGiveTheAbsoluteFolder();

private:
    QTemporaryDir m_Runtime;
};

// Runs after each row. Later cases need the fallback accepted again, so neither the shifted owner
// nor a folder left at mode 0777 may remain.
void TestRuntimeFolder::cleanup()
{
    Win::RuntimeFolder::setOwnerIdForTesting(0);
    QDir(fallbackFolder()).removeRecursively();
}

void TestRuntimeFolder::folderIsPrivate_data()
{
    QTest::addColumn<bool>("setRuntime");
    QTest::addColumn<int>("runtimeMode");
    QTest::addColumn<bool>("usesRuntime");
    QTest::newRow("runtime folder of the user") << true << 0700 << true;
    QTest::newRow("runtime folder open to all") << true << 0777 << false;
    QTest::newRow("runtime folder readable by the group") << true << 0750 << false;
    QTest::newRow("no runtime folder") << false << 0 << false;
}

void TestRuntimeFolder::folderIsPrivate()
{
    QFETCH(bool, setRuntime);
    QFETCH(int, runtimeMode);
    QFETCH(bool, usesRuntime);
    const QString runtime = m_Runtime.filePath(QStringLiteral("run"));
    QVERIFY(QDir().mkpath(runtime));
    // The mode is set apart from the creation, because mkpath is subject to the umask and the
    // folder may remain from an earlier row.
    QCOMPARE(::chmod(QFile::encodeName(runtime).constData(), mode_t(runtimeMode)), 0);
    if (setRuntime)
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
    else
        qunsetenv("XDG_RUNTIME_DIR");

    const QString folder = Win::RuntimeFolder::path();
    QCOMPARE(folder, usesRuntime ? runtime : fallbackFolder());
    QCOMPARE(QFileInfo(folder).permissions(), s_OwnerOnly);
    QVERIFY(Win::RuntimeFolder::isPrivate(folder));
}

void TestRuntimeFolder::foreignFallbackIsRefused_data()
{
    QTest::addColumn<bool>("otherOwner");
    QTest::addColumn<bool>("openToAll");
    QTest::newRow("open to all") << false << true;
    QTest::newRow("of another user") << true << false;
}

// What another local user can prepare: the fallback folder made before the
// user's first start, open to all or their own.
void TestRuntimeFolder::foreignFallbackIsRefused()
{
    QFETCH(bool, otherOwner);
    QFETCH(bool, openToAll);
    qunsetenv("XDG_RUNTIME_DIR");
    QVERIFY(QDir().mkpath(fallbackFolder()));
    if (openToAll)
        QCOMPARE(::chmod(QFile::encodeName(fallbackFolder()).constData(), 0777), 0);
    // Giving a folder to another user needs special rights, so the expected owner is moved
    // instead: with user id 1000 the code looks for 1001 and takes the user's own folder for a
    // foreign one.
    if (otherOwner)
        Win::RuntimeFolder::setOwnerIdForTesting(Win::RuntimeFolder::ownerId() + 1);
    QCOMPARE(Win::RuntimeFolder::path(), QString());
    QVERIFY(!Win::CreateMutexA(nullptr, true, "Pellam-test"));
}

void TestRuntimeFolder::mutexLivesInTheFallback()
{
    qunsetenv("XDG_RUNTIME_DIR");
    Win::HANDLE mutex = Win::CreateMutexA(nullptr, true, "Pellam-test");
    QVERIFY(mutex);
    // Looked at while the handle is open. The subfolder must be private itself, and the lock file
    // carries the name of the mutex.
    const QFileInfo mutexes(fallbackFolder() + QStringLiteral("/orvik-mutexes"));
    QCOMPARE(mutexes.permissions(), s_OwnerOnly);
    QVERIFY(QFileInfo::exists(mutexes.filePath() + QStringLiteral("/Pellam-test.lock")));
    QVERIFY(Win::CloseHandle(mutex));
}

// A start from another working folder with relative variables finds the
// same absolute folder as a start with absolute ones: a relative runtime
// folder is not used, a relative home is taken from the working folder.
void TestRuntimeFolder::relativePathsGiveTheAbsoluteFolder()
{
    const QString home = qEnvironmentVariable("HOME");
    const QString working = QDir::currentPath();
    const QString runtime = m_Runtime.filePath(QStringLiteral("run"));
    QVERIFY(QDir().mkpath(runtime));
    QCOMPARE(::chmod(QFile::encodeName(runtime).constData(), 0700), 0);
    // From here "run" leads to an existing folder of mode 0700, so being relative is the only
    // reason left to refuse it.
    QVERIFY(QDir::setCurrent(m_Runtime.path()));
    qputenv("XDG_RUNTIME_DIR", "run");
    const QString fromRelativeRuntime = Win::RuntimeFolder::path();
    // With a home of /home/u and a temporary folder /tmp/x this gives ../../home/u, which is right
    // only from the current working folder.
    qputenv("HOME", QFile::encodeName(QDir(m_Runtime.path()).relativeFilePath(home)));
    const QString fromRelativeHome = Win::RuntimeFolder::path();
    // Restored before the comparisons, because fallbackFolder() depends on HOME and a failed
    // QCOMPARE would leave the function at once.
    qputenv("HOME", QFile::encodeName(home));
    QVERIFY(QDir::setCurrent(working));
    qunsetenv("XDG_RUNTIME_DIR");
    QCOMPARE(fromRelativeRuntime, fallbackFolder());
    QCOMPARE(fromRelativeHome, fallbackFolder());
    QVERIFY(QDir::isAbsolutePath(fallbackFolder()));
}

QTEST_GUILESS_MAIN(TestRuntimeFolder)
#include "tst_runtime_folder.moc"
