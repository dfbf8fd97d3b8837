/*
 * Checks that a credential store kept in files survives restarts, protects its files and recovers
 * from damage. Each test gets a fresh temporary folder, and a restart is played by opening another
 * store object on the same paths after the key storage has released what it holds. The damage
 * tests first save a good set of files, overwrite one of them, and then open a store that has to
 * move the unusable files aside and carry on. What a test reads back therefore comes from disk and
 * not from the object that wrote it.
 */
#include "utils/credentials/aes_gcm.h"
#include "utils/credentials/credential_store.h"

#include <kelvo/utils/key_storage.h>

#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>

#include <sys/stat.h>

using Kelvo::Utils::Credentials::CredentialStore;

namespace {
const QString s_User = QStringLiteral("ann.lee@orvik.example");
const QString s_Password = QStringLiteral("Pass-word 1");
// Five bytes that stand in front of the sealed store and are also passed to encrypt. A test that
// builds a store by hand needs both, or the store is rejected for its header and not for its
// contents.
const QByteArray s_Magic = QByteArrayLiteral("KVCS\x01");

QByteArray readFile(const QString &path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

// Returns void because QVERIFY leaves the function with a plain return. Truncating makes the new
// contents replace the old file completely, even when they are shorter.
void writeFile(const QString &path, const QByteArray &contents)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(contents);
}
} // namespace

class TestCredentialStore : public QObject
{
    Q_OBJECT

private slots:
    // QtTest runs init and cleanup around each data row as well as each test function, so no row
    // sees the files of another.
    void init();
    void cleanup();

    void rememberedPasswordReadsBack_data();
    void rememberedPasswordReadsBack();
    void filesAreOwnerOnlyWhateverTheUmask();
    void startWithNothingSavedWritesNothing();
    void damagedFileIsSetAside_data();
    void damagedFileIsSetAside();
    void secondDamageKeepsTheFirst();

private:
    QString path(const char *name) const { return m_Folder->filePath(QLatin1String(name)); }
    QString storePath() const { return path("credentials_encrypted.db"); }
    QString dataPath() const { return path("credentials.dat"); }
    QString keyPath() const { return path("credentials.key"); }
    bool open(CredentialStore &store);
    void rememberPassword();

    QScopedPointer<QTemporaryDir> m_Folder;
};

void TestCredentialStore::init()
{
    // Resetting the pointer deletes the previous QTemporaryDir, which removes its folder from
    // disk.
    m_Folder.reset(new QTemporaryDir);
}

void TestCredentialStore::cleanup()
{
    Kelvo::Utils::KeyStorage::ReleasePlatformResources();
}

bool TestCredentialStore::open(CredentialStore &store)
{
    // Every start reads the key file anew.
    Kelvo::Utils::KeyStorage::ReleasePlatformResources();
    QString error;
    // FileOnly makes the result independent of any Secret Service on the desktop that runs the
    // test.
    const bool opened
        = store.open(storePath(), dataPath(), &error, CredentialStore::Keeping::FileOnly);
    if (!opened)
        qWarning("%s", qPrintable(error));
    return opened;
}

// Leaves the store, data and key files behind with one remembered password; the store object is
// gone on return, so callers can alter the files.
void TestCredentialStore::rememberPassword()
{
    CredentialStore store;
    QVERIFY(open(store));
    QVERIFY(store.recordSignIn(s_User, s_Password, true));
}

void TestCredentialStore::rememberedPasswordReadsBack_data()
{
    QTest::addColumn<bool>("remember");
    QTest::newRow("remembered") << true;
    QTest::newRow("not remembered") << false;
}

void TestCredentialStore::rememberedPasswordReadsBack()
{
    QFETCH(bool, remember);
    {
        // The block destroys the first store before the second one opens, so the checks below
        // depend on what was saved.
        CredentialStore store;
        QVERIFY(open(store));
        QVERIFY(store.recordSignIn(QStringLiteral("bob@orvik.example"), QStringLiteral("x"), true));
        // Recorded after bob, so this user must come back as the last one and first in the list.
        // Without remembering, only the password is missing: the name stays, and bob's password is
        // untouched.
        QVERIFY(store.recordSignIn(s_User, s_Password, remember));
    }
    CredentialStore again;
    QVERIFY(open(again));
    QCOMPARE(again.password(s_User), remember ? s_Password : QString());
    QCOMPARE(again.password(QStringLiteral("bob@orvik.example")), QStringLiteral("x"));
    QCOMPARE(again.lastUser(), s_User);
    QCOMPARE(again.userNames(), (QStringList{s_User, QStringLiteral("bob@orvik.example")}));
    QVERIFY(again.setAsideFiles().isEmpty());
    QVERIFY(!readFile(storePath()).contains(s_Password.toUtf8()));
}

void TestCredentialStore::filesAreOwnerOnlyWhateverTheUmask()
{
    // A umask of 0 removes no permission bits, so the modes seen are those the store itself asked
    // for. The umask belongs to the whole process and is put back right after the writing.
    const mode_t saved = ::umask(0);
    rememberPassword();
    ::umask(saved);
    for (const QString &file : {storePath(), dataPath(), keyPath()}) {
        struct stat info;
        QCOMPARE(::stat(QFile::encodeName(file).constData(), &info), 0);
        // The mask drops the file type bits of st_mode and leaves the permissions to compare.
        QCOMPARE(info.st_mode & 0777, mode_t(0600));
    }
    QCOMPARE(QDir(m_Folder->path()).entryList(QDir::Files).size(), 3); // no temporary left
}

// Nothing remembered: opening draws no key and writes nothing into the
// files, also when opened again; the first sign-in recorded makes the key
// and fills both files, and the next start reads them back.
void TestCredentialStore::startWithNothingSavedWritesNothing()
{
    // The second round opens on whatever the first one left behind.
    for (int start = 0; start < 2; ++start) {
        CredentialStore store;
        QVERIFY(open(store));
        QVERIFY(store.lastUser().isEmpty());
        QVERIFY(store.setAsideFiles().isEmpty());
        QVERIFY(!QFileInfo::exists(keyPath()));
        // QFileInfo gives size 0 for a missing file as well as an empty one, so either is accepted
        // here.
        QCOMPARE(QFileInfo(storePath()).size(), 0);
        QCOMPARE(QFileInfo(dataPath()).size(), 0);
    }
    CredentialStore store;
    QVERIFY(open(store));
    QVERIFY(store.recordSignIn(s_User, s_Password, true));
    QCOMPARE(QDir(m_Folder->path()).entryList(QDir::Files),
             (QStringList{QStringLiteral("credentials.dat"), QStringLiteral("credentials.key"),
                          QStringLiteral("credentials_encrypted.db")}));
    QCOMPARE(readFile(keyPath()).size(), 32);
    CredentialStore again;
    QVERIFY(open(again));
    QCOMPARE(again.password(s_User), s_Password);
    QCOMPARE(again.lastUser(), s_User);
}

void TestCredentialStore::damagedFileIsSetAside_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<QStringList>("setAside");
    const QString store = QStringLiteral("credentials_encrypted.db");
    const QString data = QStringLiteral("credentials.dat");
    const QString key = QStringLiteral("credentials.key");
    // A row names the file to damage, its new contents and the files expected to be set aside. For
    // the next two rows the contents are only a starting point: the test puts half of the real
    // store in place of "half" and seals "[]" with the real key.
    QTest::newRow("store of garbage") << store << QByteArray(300, '\x5a') << QStringList{store};
    QTest::newRow("store cut to half") << store << QByteArray("half") << QStringList{store};
    QTest::newRow("store sealing an array") << store << QByteArray("[]") << QStringList{store};
    QTest::newRow("data of garbage") << data << QByteArray("\x01\x02garbage") << QStringList{data};
    QTest::newRow("data a JSON array") << data << QByteArray("[1, 2]") << QStringList{data};
    // A key of the wrong length is set aside together with the store, which cannot be read without
    // it.
    QTest::newRow("empty key") << key << QByteArray() << QStringList{key, store};
    QTest::newRow("short key") << key << QByteArray("short") << QStringList{key, store};
    // At 32 bytes this key has the right length, so it stays in place and only the store that it
    // fails to open is set aside.
    QTest::newRow("another key") << key << QByteArray(32, '\x11') << QStringList{store};
}

void TestCredentialStore::damagedFileIsSetAside()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, contents);
    QFETCH(QStringList, setAside);
    rememberPassword();
    const QString damaged = m_Folder->filePath(file);
    if (QTest::currentDataTag() == QLatin1String("store cut to half"))
        contents = readFile(damaged).left(readFile(damaged).size() / 2);
    if (QTest::currentDataTag() == QLatin1String("store sealing an array"))
        contents
            = s_Magic + Kelvo::Utils::Credentials::encrypt(readFile(keyPath()), contents, s_Magic);
    writeFile(damaged, contents);
    // Taken before the store opens, because opening moves these files; each .corrupt copy must
    // match byte for byte.
    QMap<QString, QByteArray> before;
    for (const QString &name : setAside)
        before.insert(name, readFile(m_Folder->filePath(name)));

    CredentialStore store;
    QVERIFY(open(store));
    QStringList expected;
    for (const QString &name : setAside) {
        expected.append(m_Folder->filePath(name));
        QCOMPARE(readFile(m_Folder->filePath(name) + QStringLiteral(".corrupt")),
                 before.value(name));
    }
    // The store reports the original paths, without the .corrupt suffix, and in the order of the
    // row: key before store.
    QCOMPARE(store.setAsideFiles(), expected);
    // Only what the damaged files held is lost.
    const bool storeLost = setAside.contains(QStringLiteral("credentials_encrypted.db"));
    // Damage to credentials.dat alone leaves the password readable, since passwords are kept in
    // the encrypted store.
    QCOMPARE(store.password(s_User), storeLost ? QString() : s_Password);
    // The new store works: the next start reads it back.
    QVERIFY(store.recordSignIn(s_User, s_Password, true));
    CredentialStore again;
    QVERIFY(open(again));
    QCOMPARE(again.password(s_User), s_Password);
    QVERIFY(again.setAsideFiles().isEmpty());
}

void TestCredentialStore::secondDamageKeepsTheFirst()
{
    for (int round = 0; round < 2; ++round) {
        // Round 0 ends up in .corrupt; round 1 finds that name taken and must go to .corrupt-2,
        // leaving "garbage 0" intact.
        writeFile(dataPath(), "garbage " + QByteArray::number(round));
        CredentialStore store;
        QVERIFY(open(store));
    }
    QCOMPARE(readFile(dataPath() + QStringLiteral(".corrupt")), QByteArray("garbage 0"));
    QCOMPARE(readFile(dataPath() + QStringLiteral(".corrupt-2")), QByteArray("garbage 1"));
}

QTEST_GUILESS_MAIN(TestCredentialStore)
#include "tst_credential_store.moc"
