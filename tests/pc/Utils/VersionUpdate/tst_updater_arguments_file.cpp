/*
 * Checks the INI file that UpdaterArgumentsFile::write leaves for the updater, by writing into a
 * temporary directory and reading the result back. One data-driven test compares the complete set
 * of keys and texts, a second starts from a file that already has content, and a third puts a
 * symbolic link at the target path. The application name set in initTestCase has to come first,
 * because the expected texts contain it. The tests share one directory but use different file
 * names in it, so they do not depend on their order.
 */
#include "Utils/VersionUpdate/updater_arguments_file.h"

#include <QtCore/QFile>
#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTextCodec>
#include <QtTest/QTest>

using Utils::UpdaterArgumentsFile;

namespace {

// Returns an empty array both for an empty file and for one that cannot be opened. The callers
// look for non-empty content, so a file that is missing fails their checks as well.
QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class tst_UpdaterArgumentsFile : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void writesTheUpdatersTexts_data();
    void writesTheUpdatersTexts();
    void keepsOtherKeys();
    void refusesASymbolicLink();

private:
    QTemporaryDir m_Dir;
};

void tst_UpdaterArgumentsFile::initTestCase()
{
    QCoreApplication::setApplicationName(QStringLiteral("Pellam"));
    QVERIFY(m_Dir.isValid());
    QCOMPARE(UpdaterArgumentsFile::fileName(), QStringLiteral("VOROzivodOdorezad.ini"));
}

void tst_UpdaterArgumentsFile::writesTheUpdatersTexts_data()
{
    QTest::addColumn<QUrl>("vxmeetUrl");
    QTest::addColumn<bool>("relaunch");
    QTest::addColumn<QString>("success");
    QTest::newRow("no meeting, relaunch")
        << QUrl() << true << QStringLiteral("Install successful, relaunching...");
    // The ü makes this row cover a character outside ASCII, which the encoding checks of the test
    // need to mean anything.
    QTest::newRow("meeting, no relaunch") << QUrl(QStringLiteral("https://meet.test/r/ü")) << false
                                          << QStringLiteral("Install successful.");
}

void tst_UpdaterArgumentsFile::writesTheUpdatersTexts()
{
    QFETCH(QUrl, vxmeetUrl);
    QFETCH(bool, relaunch);
    QFETCH(QString, success);
    const QString path = m_Dir.filePath(QStringLiteral("texts.ini"));
    // Both rows use the same path, and write keeps keys it finds there, as keepsOtherKeys shows.
    // Without the removal the second row would start from the file of the first.
    QFile::remove(path);
    QVERIFY(UpdaterArgumentsFile::write(path, vxmeetUrl, relaunch));

    const QByteArray bytes = contents(path);
    // The decoder counts malformed sequences in the state instead of failing, so zero invalid
    // characters means that the raw bytes decode as UTF-8.
    QTextCodec::ConverterState state;
    QTextCodec::codecForName("UTF-8")->toUnicode(bytes.constData(), bytes.size(), &state);
    QCOMPARE(state.invalidChars, 0);
    QVERIFY(bytes.contains("[installerError]"));
    QVERIFY(bytes.contains("[localizeString]"));

    QSettings settings(path, QSettings::IniFormat);
    // The codec has to be set before the first read. Qt 5 otherwise takes the bytes of an INI file
    // as Latin-1, and a ü stored as two UTF-8 bytes would come back as two characters.
    settings.setIniCodec("UTF-8");
    const QString exe = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    const QList<QPair<QString, QString>> expected = {
        {"installerError/OLDVERSIONREMOVEERROR",
         "A problem was encountered while removing the existing version of Pellam."},
        {"installerError/APPLICATIONSTILLRUNNINGINS", "Pellam is still running."},
        {"installerError/APPLICATIONSTILLRUNNING", "Pellam is still running."},
        {"installerError/OUTLOOKPLUGINNOTSUPPORTED",
         "A compatible version of Microsoft Outlook was not found. This add-in is compatible "
         "with Microsoft Outlook 2007, 2010, 2013 and 2016 (32 and 64-bit)."},
        {"installerError/OUTLOOKAPPRUNNING",
         "Found process OUTLOOK.EXE using some of Pellam components. End the process to "
         "complete the uninstallation."},
        {"installerError/MS_VSTO_REDIST_NOT_INSTALLED",
         "Visual Studio 2010 Tools for Office Runtime is not installed. Installation cannot "
         "proceed until the runtime is installed."},
        {"localizeString/closetext", "Close"},
        {"localizeString/auto_upgrade_inprogress", "Installing..."},
        {"localizeString/auto_upgrade_success", success},
        {"localizeString/auto_upgrade_failed_error", "An error occurred."},
        {"localizeString/auto_upgrade_failed_seebelow", "See below for more details."},
        {"localizeString/auto_upgrade_failed_detail",
         "If the problem persists please contact your system administrator or try to manually "
         "run the installer from the downloaded file."},
        {"localizeString/title", "Updating Pellam"},
        {"localizeString/fail_title", "Update Installation Error"},
        {"localizeString/retryInstallationText", "Retry"},
        {"localizeString/downloadPathText", "Go to Downloaded File"},
        {"localizeString/vxmeetUrl", vxmeetUrl.toString()},
        {"localizeString/exeName", exe},
    };
    // The equal count excludes additional keys: with the 18 expected ones found below, the file
    // can hold nothing else.
    QCOMPARE(settings.allKeys().size(), expected.size());
    for (const auto &key : expected) {
        // In the row without a meeting the expected vxmeetUrl is empty, and a missing key would
        // read as empty too. Only contains tells the two apart.
        QVERIFY2(settings.contains(key.first), qPrintable(key.first));
        QCOMPARE(settings.value(key.first).toString(), key.second);
    }
}

void tst_UpdaterArgumentsFile::keepsOtherKeys()
{
    const QString path = m_Dir.filePath(QStringLiteral("kept.ini"));
    {
        // The inner block ends the life of this QSettings, whose destructor flushes the keys to
        // disk. Write would otherwise find no file to preserve.
        QSettings earlier(path, QSettings::IniFormat);
        earlier.setValue(QStringLiteral("installer/logFile"), QStringLiteral("setup.log"));
        earlier.setValue(QStringLiteral("localizeString/closetext"), QStringLiteral("old"));
    }
    QVERIFY(UpdaterArgumentsFile::write(path, QUrl(), true));
    QSettings settings(path, QSettings::IniFormat);
    QCOMPARE(settings.value(QStringLiteral("installer/logFile")).toString(),
             QStringLiteral("setup.log"));
    QCOMPARE(settings.value(QStringLiteral("localizeString/closetext")).toString(),
             QStringLiteral("Close"));
}

// Nothing is written through a link planted at the file's place.
void tst_UpdaterArgumentsFile::refusesASymbolicLink()
{
    const QString victim = m_Dir.filePath(QStringLiteral("victim.txt"));
    const QString path = m_Dir.filePath(QStringLiteral("planted.ini"));
    QFile file(victim);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("untouched");
    file.close();
    QVERIFY(QFile::link(victim, path));
    QVERIFY(!UpdaterArgumentsFile::write(path, QUrl(), true));
    QCOMPARE(contents(victim), QByteArray("untouched"));
    // The link itself must survive too: a write that swapped it for a regular file would leave the
    // victim untouched and still fail here.
    QVERIFY(QFileInfo(path).isSymLink());
}

QTEST_GUILESS_MAIN(tst_UpdaterArgumentsFile)

#include "tst_updater_arguments_file.moc"
