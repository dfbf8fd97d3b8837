/*
 * Runs DataFolderMigration's migrate and copyRecursively on real temporary folders and checks both
 * the returned flag and the files left on disk. A test plants its files with write, makes the
 * call, then compares contents through read. The tests share no state: each makes its own
 * QTemporaryDir, which deletes its tree when the test returns, so their order does not matter.
 */
#include "Utils/Core/data_folder_migration.h"

#include <QtCore/QStorageInfo>
#include <QtTest/QTest>

using Utils::DataFolderMigration;

class tst_DataFolderMigration : public QObject
{
    Q_OBJECT

private slots:
    void movesOldFolder();
    void keepsExistingNewFolder();
    void nothingToMove();
    void copiesNestedAndHiddenEntries();
    void movesAcrossFileSystemsByCopy();

private:
    static void write(const QString &path, const QByteArray &data);
    static QByteArray read(const QString &path);
};

void tst_DataFolderMigration::write(const QString &path, const QByteArray &data)
{
    // QFile creates a file but not its folders, so the parents must exist before the open.
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    // On failure QVERIFY returns from this helper only; the calling test is marked failed but runs
    // on.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(data);
}

QByteArray tst_DataFolderMigration::read(const QString &path)
{
    QFile file(path);
    // A missing file reads as empty, so callers compare with non-empty data to notice it.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void tst_DataFolderMigration::movesOldFolder()
{
    QTemporaryDir dir;
    const QString oldPath = dir.filePath(QStringLiteral("old"));
    // Neither "deep" nor "parents" exists yet, and a bare rename would fail without them.
    const QString newPath = dir.filePath(QStringLiteral("deep/parents/new"));
    write(oldPath + QStringLiteral("/logs/a.log"), "log");
    QVERIFY(DataFolderMigration::migrate(oldPath, newPath));
    QCOMPARE(read(newPath + QStringLiteral("/logs/a.log")), QByteArray("log"));
    QVERIFY(!QFileInfo::exists(oldPath));
}

void tst_DataFolderMigration::keepsExistingNewFolder()
{
    QTemporaryDir dir;
    const QString oldPath = dir.filePath(QStringLiteral("old"));
    const QString newPath = dir.filePath(QStringLiteral("new"));
    write(oldPath + QStringLiteral("/a"), "old");
    write(newPath + QStringLiteral("/a"), "new");
    // The differing contents show below that neither folder's file replaced the other.
    QVERIFY(!DataFolderMigration::migrate(oldPath, newPath));
    QCOMPARE(read(newPath + QStringLiteral("/a")), QByteArray("new"));
    QCOMPARE(read(oldPath + QStringLiteral("/a")), QByteArray("old"));
}

void tst_DataFolderMigration::nothingToMove()
{
    QTemporaryDir dir;
    const QString newPath = dir.filePath(QStringLiteral("new"));
    QVERIFY(!DataFolderMigration::migrate(dir.filePath(QStringLiteral("missing")), newPath));
    QVERIFY(!QFileInfo::exists(newPath));
}

void tst_DataFolderMigration::copiesNestedAndHiddenEntries()
{
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("source"));
    const QString target = dir.filePath(QStringLiteral("target"));
    // QDir listings leave out dot files unless asked for hidden entries, so a copy could lose this
    // one unnoticed.
    write(source + QStringLiteral("/.hidden"), "h");
    write(source + QStringLiteral("/sub/inner/file.txt"), "f");
    QVERIFY(DataFolderMigration::copyRecursively(source, target));
    QCOMPARE(read(target + QStringLiteral("/.hidden")), QByteArray("h"));
    QCOMPARE(read(target + QStringLiteral("/sub/inner/file.txt")), QByteArray("f"));
    // An existing target folder is a failure: nothing may be merged into it.
    QVERIFY(!DataFolderMigration::copyRecursively(source, target));
}

// A rename across file systems fails, so the move falls back to a copy.
void tst_DataFolderMigration::movesAcrossFileSystemsByCopy()
{
    QTemporaryDir dir;
    if (!QFileInfo(QStringLiteral("/dev/shm")).isWritable())
        QSKIP("no second file system to move across");
    QTemporaryDir other(QStringLiteral("/dev/shm/pellam-migration-XXXXXX"));
    const QString oldPath = other.filePath(QStringLiteral("old"));
    const QString newPath = dir.filePath(QStringLiteral("new"));
    write(oldPath + QStringLiteral("/sub/file"), "moved");
    // On one file system a plain rename would succeed and the copy would go untested.
    if (QStorageInfo(dir.path()).device() == QStorageInfo(other.path()).device())
        QSKIP("both folders are on one file system");
    QVERIFY(DataFolderMigration::migrate(oldPath, newPath));
    QCOMPARE(read(newPath + QStringLiteral("/sub/file")), QByteArray("moved"));
    // Unlike a rename, a copy leaves its source behind, so the old folder must be removed
    // separately.
    QVERIFY(!QFileInfo::exists(oldPath));
}

QTEST_GUILESS_MAIN(tst_DataFolderMigration)
#include "tst_data_folder_migration.moc"
