// Remembered passwords in the desktop's Secret Service: a session bus and a
// gnome-keyring of the test's own, started as the current user. The
// password, its Base64 and any key stay out of every file of the data
// folder; passwords of the file of a start without a keyring move over, and
// the file and its key go.
#include "utils/credentials/credential_store.h"

#include <kelvo/utils/key_storage.h>

#include <QtCore/QDirIterator>
#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>

// GLib's headers name struct members "signals", which Qt defines as a macro.
#pragma push_macro("signals")
#undef signals
#include <gio/gio.h>
#pragma pop_macro("signals")

using Kelvo::Utils::Credentials::CredentialStore;

namespace {
const QString s_User = QStringLiteral("ann.lee@orvik.example");
const QString s_Password = QStringLiteral("Pass-word 1");

bool secretServiceAnswers()
{
    QProcess probe;
    probe.start(QStringLiteral("dbus-send"),
                {QStringLiteral("--session"), QStringLiteral("--print-reply"),
                 QStringLiteral("--dest=org.freedesktop.DBus"),
                 QStringLiteral("/org/freedesktop/DBus"),
                 QStringLiteral("org.freedesktop.DBus.NameHasOwner"),
                 QStringLiteral("string:org.freedesktop.secrets")});
    return probe.waitForFinished(5000) && probe.readAllStandardOutput().contains("boolean true");
}
} // namespace

class tst_CredentialKeyring : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    // First: before any job, no session bus connection is cached yet.
    void withoutABusTheFileIsUsedAndNoBusIsLaunched();
    void rememberedPasswordStaysOutOfTheFiles();
    void notRememberedLeavesNoPassword();
    void fileOfAnEarlierStartMovesIn();

private:
    QString path(const char *name) const { return m_Folder->filePath(QLatin1String(name)); }
    QString storePath() const { return path("credentials_encrypted.db"); }
    QString dataPath() const { return path("credentials.dat"); }
    bool open(CredentialStore &store, CredentialStore::Keeping keeping);
    // Whether any file of the data folder holds the password in any form.
    QStringList filesHoldingThePassword() const;

    QProcess m_Bus;
    QProcess m_Keyring;
    QScopedPointer<QTemporaryDir> m_Folder;
};

void tst_CredentialKeyring::initTestCase()
{
    for (const char *program : {"dbus-daemon", "gnome-keyring-daemon", "dbus-send"})
        QVERIFY2(!QStandardPaths::findExecutable(QLatin1String(program)).isEmpty(), program);
    m_Bus.start(QStringLiteral("dbus-daemon"),
                {QStringLiteral("--session"), QStringLiteral("--nofork"),
                 QStringLiteral("--print-address=1")});
    QVERIFY(m_Bus.waitForStarted());
    QTRY_VERIFY(m_Bus.canReadLine());
    const QByteArray address = m_Bus.readLine().trimmed();
    QVERIFY(!address.isEmpty());
    qputenv("DBUS_SESSION_BUS_ADDRESS", address);

    m_Keyring.setProcessEnvironment(QProcessEnvironment::systemEnvironment());
    m_Keyring.start(QStringLiteral("gnome-keyring-daemon"),
                    {QStringLiteral("--foreground"), QStringLiteral("--unlock"),
                     QStringLiteral("--components=secrets")});
    QVERIFY(m_Keyring.waitForStarted());
    m_Keyring.write("keyring-of-the-test");
    m_Keyring.closeWriteChannel();
    QTRY_VERIFY_WITH_TIMEOUT(secretServiceAnswers(), 15000);
    // The keyring's connection is the process's shared session bus, which
    // ends the process when the bus goes; the test's bus goes before it.
    GDBusConnection *bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
    QVERIFY(bus);
    g_dbus_connection_set_exit_on_close(bus, FALSE);
}

void tst_CredentialKeyring::cleanupTestCase()
{
    for (QProcess *process : {&m_Keyring, &m_Bus}) {
        process->terminate();
        process->waitForFinished(5000);
    }
}

void tst_CredentialKeyring::init()
{
    m_Folder.reset(new QTemporaryDir);
    Kelvo::Utils::KeyStorage::ReleasePlatformResources();
}

bool tst_CredentialKeyring::open(CredentialStore &store, CredentialStore::Keeping keeping)
{
    QString error;
    const bool opened = store.open(storePath(), dataPath(), &error, keeping);
    if (!opened)
        qWarning("%s", qPrintable(error));
    return opened;
}

QStringList tst_CredentialKeyring::filesHoldingThePassword() const
{
    QStringList holding;
    QDirIterator files(m_Folder->path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        if (file.fileName().endsWith(QLatin1String(".key")))
            holding << file.fileName();
        if (!file.open(QIODevice::ReadOnly)) {
            holding << file.fileName() + QStringLiteral(" (unreadable)");
            continue;
        }
        const QByteArray contents = file.readAll();
        if (contents.contains(s_Password.toUtf8())
            || contents.contains(s_Password.toUtf8().toBase64()))
            holding << file.fileName();
    }
    return holding;
}

// Without a bus address or a bus socket in the runtime folder, the store
// keeps the file and does not let D-Bus launch a bus of its own (a
// dbus-launch on PATH records any start).
void tst_CredentialKeyring::withoutABusTheFileIsUsedAndNoBusIsLaunched()
{
    const QByteArray address = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    const QByteArray searchPath = qgetenv("PATH");
    const QString marker = path("dbus-launch-ran");
    QFile launcher(path("dbus-launch"));
    QVERIFY(launcher.open(QIODevice::WriteOnly));
    launcher.write(QStringLiteral("#!/bin/sh\ntouch '%1'\nexit 1\n").arg(marker).toUtf8());
    launcher.close();
    QVERIFY(launcher.setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    qputenv("XDG_RUNTIME_DIR", m_Folder->path().toUtf8());
    qputenv("PATH", m_Folder->path().toUtf8() + ':' + searchPath);
    CredentialStore store;
    const bool opened = open(store, CredentialStore::Keeping::Automatic);
    qputenv("DBUS_SESSION_BUS_ADDRESS", address);
    qputenv("XDG_RUNTIME_DIR", runtime);
    qputenv("PATH", searchPath);
    QVERIFY(opened);
    QVERIFY(store.passwordsKeptIn() != QStringLiteral("the desktop's Secret Service"));
    QVERIFY(store.recordSignIn(s_User, s_Password, true));
    QCOMPARE(store.password(s_User), s_Password);
    QVERIFY(!QFileInfo::exists(marker));
}

void tst_CredentialKeyring::rememberedPasswordStaysOutOfTheFiles()
{
    {
        CredentialStore store;
        QVERIFY(open(store, CredentialStore::Keeping::Automatic));
        QCOMPARE(store.passwordsKeptIn(), QStringLiteral("the desktop's Secret Service"));
        QVERIFY(store.recordSignIn(s_User, s_Password, true));
    }
    CredentialStore again;
    QVERIFY(open(again, CredentialStore::Keeping::Automatic));
    QCOMPARE(again.password(s_User), s_Password);
    QCOMPARE(again.lastUser(), s_User);
    QCOMPARE(filesHoldingThePassword(), QStringList());
    QVERIFY(!QFileInfo::exists(storePath()));
}

void tst_CredentialKeyring::notRememberedLeavesNoPassword()
{
    {
        CredentialStore store;
        QVERIFY(open(store, CredentialStore::Keeping::Automatic));
        QVERIFY(store.recordSignIn(s_User, s_Password, true));
        QVERIFY(store.recordSignIn(s_User, s_Password, false));
    }
    CredentialStore again;
    QVERIFY(open(again, CredentialStore::Keeping::Automatic));
    QVERIFY(again.password(s_User).isEmpty());
    QCOMPARE(again.userNames(), QStringList{s_User});
}

void tst_CredentialKeyring::fileOfAnEarlierStartMovesIn()
{
    {
        CredentialStore withoutKeyring;
        QVERIFY(open(withoutKeyring, CredentialStore::Keeping::FileOnly));
        QVERIFY(withoutKeyring.recordSignIn(s_User, s_Password, true));
    }
    QVERIFY(QFileInfo(storePath()).size() > 0);
    Kelvo::Utils::KeyStorage::ReleasePlatformResources();
    {
        CredentialStore withKeyring;
        QVERIFY(open(withKeyring, CredentialStore::Keeping::Automatic));
        QCOMPARE(withKeyring.password(s_User), s_Password);
    }
    QVERIFY(!QFileInfo::exists(storePath()));
    QCOMPARE(filesHoldingThePassword(), QStringList());
    CredentialStore again;
    QVERIFY(open(again, CredentialStore::Keeping::Automatic));
    QCOMPARE(again.password(s_User), s_Password);
}

QTEST_GUILESS_MAIN(tst_CredentialKeyring)

#include "tst_credential_keyring.moc"
