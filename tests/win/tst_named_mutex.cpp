/*
 * Checks the named mutexes of Win:: from creation through a second open, release and close to the
 * sudden death of the owning process. A call answers in two parts, its return value and then
 * GetLastError, so the error is compared before another Win:: call can replace it. The cases share
 * InstanceName and the state behind it, so a handle left open by one case would turn the
 * ERROR_SUCCESS expected by the next into ERROR_ALREADY_EXISTS.
 */
#include <win/named_mutex.h>

#include <QtCore/QStandardPaths>
#include <QtTest/QTest>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace {
const char *const InstanceName = "Pellam-{632A3482-0302-4882-8842-11A40901DF3B}";
} // namespace

class TestNamedMutex : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void creatorOwnsTheMutex();
    void secondOpenReportsExisting();
    void nameIsFreeWhenAllHandlesClosed();
    void namesAreDistinct_data();
    void namesAreDistinct();
    void killedOwnerLeavesTheNameFree();
    void unknownHandleIsRefused();
};

// The creation with true already takes ownership, so exactly one release succeeds. The second
// finds the mutex without an owner and must fail, while the handle itself stays valid until
// CloseHandle.
void TestNamedMutex::creatorOwnsTheMutex()
{
    Win::HANDLE mutex = Win::CreateMutexA(nullptr, true, InstanceName);
    QVERIFY(mutex);
    QCOMPARE(Win::GetLastError(), Win::ERROR_SUCCESS);

    QVERIFY(Win::ReleaseMutex(mutex));
    QVERIFY(!Win::ReleaseMutex(mutex));
    QCOMPARE(Win::GetLastError(), Win::ERROR_NOT_OWNER);
    QVERIFY(Win::CloseHandle(mutex));
}

void TestNamedMutex::secondOpenReportsExisting()
{
    Win::HANDLE first = Win::CreateMutexA(nullptr, true, InstanceName);
    Win::HANDLE second = Win::CreateMutexA(nullptr, true, InstanceName);
    QVERIFY(second);
    QCOMPARE(Win::GetLastError(), Win::ERROR_ALREADY_EXISTS);

    // The second handle never became the owner.
    QVERIFY(!Win::ReleaseMutex(second));
    QCOMPARE(Win::GetLastError(), Win::ERROR_NOT_OWNER);
    QVERIFY(Win::ReleaseMutex(first));
    QVERIFY(Win::CloseHandle(second));
    QVERIFY(Win::CloseHandle(first));
}

// The name lives as long as any handle to it: with first closed, second alone still makes the
// third creation report ERROR_ALREADY_EXISTS. Only after second and third are closed does the name
// count as new.
void TestNamedMutex::nameIsFreeWhenAllHandlesClosed()
{
    Win::HANDLE first = Win::CreateMutexA(nullptr, false, InstanceName);
    Win::HANDLE second = Win::CreateMutexA(nullptr, false, InstanceName);
    QVERIFY(Win::CloseHandle(first));
    Win::HANDLE third = Win::CreateMutexA(nullptr, true, InstanceName);
    QCOMPARE(Win::GetLastError(), Win::ERROR_ALREADY_EXISTS);
    QVERIFY(Win::CloseHandle(second));
    QVERIFY(Win::CloseHandle(third));

    Win::HANDLE again = Win::CreateMutexA(nullptr, true, InstanceName);
    QCOMPARE(Win::GetLastError(), Win::ERROR_SUCCESS);
    QVERIFY(Win::ReleaseMutex(again));
    QVERIFY(Win::CloseHandle(again));
}

void TestNamedMutex::namesAreDistinct_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QByteArray>("other");
    QTest::newRow("letter case") << QByteArray(InstanceName) << QByteArray(InstanceName).toLower();
    QTest::newRow("backslash and slash")
        << QByteArray("Local\\Pellam") << QByteArray("Local/Pellam");
    // The names have 300 and 301 characters, beyond the usual 255-byte limit of a file name, and
    // differ only in the last one. Cutting them to a fitting length would make them one mutex.
    QTest::newRow("long names") << QByteArray(300, 'a') << QByteArray(300, 'a') + 'b';
    QTest::newRow("unnamed") << QByteArray() << QByteArray();
}

void TestNamedMutex::namesAreDistinct()
{
    QFETCH(QByteArray, name);
    QFETCH(QByteArray, other);
    // constData() of a null QByteArray points to an empty string, so the unnamed row needs this
    // step to pass a real nullptr. Two unnamed mutexes must be separate objects.
    const char *nameText = name.isNull() ? nullptr : name.constData();
    const char *otherText = other.isNull() ? nullptr : other.constData();

    Win::HANDLE first = Win::CreateMutexA(nullptr, true, nameText);
    QCOMPARE(Win::GetLastError(), Win::ERROR_SUCCESS);
    Win::HANDLE second = Win::CreateMutexA(nullptr, true, otherText);
    QCOMPARE(Win::GetLastError(), Win::ERROR_SUCCESS);
    QVERIFY(first && second && first != second);
    QVERIFY(Win::ReleaseMutex(second));
    QVERIFY(Win::CloseHandle(second));
    QVERIFY(Win::CloseHandle(first));
}

void TestNamedMutex::killedOwnerLeavesTheNameFree()
{
    int ready[2];
    QCOMPARE(::pipe(ready), 0);
    const pid_t owner = ::fork();
    QVERIFY(owner >= 0);
    if (owner == 0) {
        ::close(ready[0]);
        // The child reports through the pipe instead of using QVERIFY, which would return from
        // this function and let the forked copy run the remaining tests.
        const bool created = Win::CreateMutexA(nullptr, true, InstanceName)
            && Win::GetLastError() == Win::ERROR_SUCCESS;
        const char state = created ? 'y' : 'n';
        if (::write(ready[1], &state, 1) == 1)
            ::pause();
        ::_exit(1);
    }
    ::close(ready[1]);
    // Blocks until the child has tried to create the mutex. The parent has closed its own write
    // end, so a child that dies early gives a read of 0 bytes and a failure, not an endless wait.
    char state = 0;
    QCOMPARE(::read(ready[0], &state, 1), ssize_t(1));
    ::close(ready[0]);
    QCOMPARE(state, 'y');

    Win::HANDLE whileOwned = Win::CreateMutexA(nullptr, true, InstanceName);
    QCOMPARE(Win::GetLastError(), Win::ERROR_ALREADY_EXISTS);
    QVERIFY(Win::CloseHandle(whileOwned));

    // SIGKILL cannot be caught, so the owner runs no cleanup of its own. Waiting for its end comes
    // before the next creation, since the kernel may still be closing the files of a process just
    // signalled.
    QCOMPARE(::kill(owner, SIGKILL), 0);
    int status = 0;
    QCOMPARE(::waitpid(owner, &status, 0), owner);
    QVERIFY(WIFSIGNALED(status));

    Win::HANDLE afterKill = Win::CreateMutexA(nullptr, true, InstanceName);
    QCOMPARE(Win::GetLastError(), Win::ERROR_SUCCESS);
    QVERIFY(Win::ReleaseMutex(afterKill));
    QVERIFY(Win::CloseHandle(afterKill));
}

void TestNamedMutex::unknownHandleIsRefused()
{
    int notAHandle = 0;
    QVERIFY(!Win::CloseHandle(&notAHandle));
    QCOMPARE(Win::GetLastError(), Win::ERROR_INVALID_HANDLE);
    QVERIFY(!Win::ReleaseMutex(nullptr));
    QCOMPARE(Win::GetLastError(), Win::ERROR_INVALID_HANDLE);

    Win::HANDLE mutex = Win::CreateMutexA(nullptr, false, InstanceName);
    QVERIFY(Win::CloseHandle(mutex));
    // Nothing is created between the two closes, so the old handle value cannot have been given
    // out again.
    QVERIFY(!Win::CloseHandle(mutex));
    QCOMPARE(Win::GetLastError(), Win::ERROR_INVALID_HANDLE);
}

QTEST_GUILESS_MAIN(TestNamedMutex)
#include "tst_named_mutex.moc"
