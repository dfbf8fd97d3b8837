/*
 * Writes the translated messages and settings for the updater into an INI file. write refuses
 * targets that are not regular files, merges the keys into a copy in a temporary directory, and
 * then replaces the target through QSaveFile. The helpers translate the texts and fill in the
 * application name. The order matters: the settings object must be finished with the copy before
 * the copy is read back.
 */
#include "updater_arguments_file.h"

#include <quor/apache_logger.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSaveFile>
#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>

namespace Utils {

namespace {

// Translates in the "Application" context and then puts in the program name: for a program named
// Demo, "%1 is still running." becomes "Demo is still running." Using replace instead of arg lets
// texts without a placeholder pass through unchanged.
QString text(const char *source)
{
    return QCoreApplication::translate("Application", source)
        .replace(QLatin1String("%1"), QCoreApplication::applicationName());
}

// The keys in the order in which they are written.
void writeKeys(QSettings &settings, const QUrl &vxmeetUrl, bool relaunch)
{
    // The part before the slash becomes the INI section and the rest the key. QT_TRANSLATE_NOOP
    // only marks the literals for extraction, since text receives them as a variable that the
    // translation tools cannot see; a new message needs the marker too. relaunch affects nothing
    // but the success message.
    const std::pair<const char *, QString> keys[] = {
        {"installerError/OLDVERSIONREMOVEERROR",
         text(QT_TRANSLATE_NOOP("Application",
                                "A problem was encountered while removing the "
                                "existing version of %1."))},
        {"installerError/APPLICATIONSTILLRUNNINGINS",
         text(QT_TRANSLATE_NOOP("Application", "%1 is still running."))},
        {"installerError/APPLICATIONSTILLRUNNING",
         text(QT_TRANSLATE_NOOP("Application", "%1 is still running."))},
        {"installerError/OUTLOOKPLUGINNOTSUPPORTED",
         text(QT_TRANSLATE_NOOP("Application",
                                "A compatible version of Microsoft Outlook was not found. This "
                                "add-in is compatible with Microsoft Outlook 2007, 2010, 2013 "
                                "and 2016 (32 and 64-bit)."))},
        {"installerError/OUTLOOKAPPRUNNING",
         text(QT_TRANSLATE_NOOP("Application",
                                "Found process OUTLOOK.EXE using some of %1 "
                                "components. End the process to complete the "
                                "uninstallation."))},
        {"installerError/MS_VSTO_REDIST_NOT_INSTALLED",
         text(QT_TRANSLATE_NOOP("Application",
                                "Visual Studio 2010 Tools for Office Runtime is not installed. "
                                "Installation cannot proceed until the runtime is installed."))},
        {"localizeString/closetext", text(QT_TRANSLATE_NOOP("Application", "Close"))},
        {"localizeString/auto_upgrade_inprogress",
         text(QT_TRANSLATE_NOOP("Application", "Installing..."))},
        {"localizeString/auto_upgrade_success",
         relaunch ? text(QT_TRANSLATE_NOOP("Application", "Install successful, relaunching..."))
                  : text(QT_TRANSLATE_NOOP("Application", "Install successful."))},
        {"localizeString/auto_upgrade_failed_error",
         text(QT_TRANSLATE_NOOP("Application", "An error occurred."))},
        {"localizeString/auto_upgrade_failed_seebelow",
         text(QT_TRANSLATE_NOOP("Application", "See below for more details."))},
        {"localizeString/auto_upgrade_failed_detail",
         text(QT_TRANSLATE_NOOP("Application",
                                "If the problem persists please contact your system "
                                "administrator or try to manually run the installer from the "
                                "downloaded file."))},
        {"localizeString/title",
         text(QT_TRANSLATE_NOOP("Application", "Updating ")) + QCoreApplication::applicationName()},
        {"localizeString/fail_title",
         text(QT_TRANSLATE_NOOP("Application", "Update Installation Error"))},
        {"localizeString/retryInstallationText", text(QT_TRANSLATE_NOOP("Application", "Retry"))},
        {"localizeString/downloadPathText",
         text(QT_TRANSLATE_NOOP("Application", "Go to Downloaded File"))},
        {"localizeString/vxmeetUrl", vxmeetUrl.toString()},
        {"localizeString/exeName", QFileInfo(QCoreApplication::applicationFilePath()).fileName()},
    };
    // Existing keys of the same name are overwritten, while other keys already in the file stay.
    for (const auto &key : keys)
        settings.setValue(QLatin1String(key.first), key.second);
    // Writes the pending changes to disk now instead of waiting for the event loop.
    settings.sync();
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

QString UpdaterArgumentsFile::fileName()
{
    return QStringLiteral("VOROzivodOdorezad.ini");
}

// The keys are merged in a private copy, which then replaces the file in one step.
bool UpdaterArgumentsFile::write(const QString &path, const QUrl &vxmeetUrl, bool relaunch)
{
    const QFileInfo target(path);
    // The link test is needed besides exists, which follows links: a link to a missing file counts
    // as not existing and would otherwise pass. Directories are caught by the second part.
    if (target.isSymLink() || (target.exists() && !target.isFile())) {
        LOG_ERROR << "Not writing the updater arguments through " << path
                  << ": it is no regular file";
        return false;
    }
    // The directory and the copy in it are removed when this object goes out of scope, on the
    // error paths too.
    QTemporaryDir scratch;
    const QString copy = scratch.filePath(fileName());
    // An existing target is copied so that its other keys survive the merge; without one, the
    // settings start out empty.
    if (!scratch.isValid() || (target.exists() && !QFile::copy(path, copy))) {
        LOG_ERROR << "Could not prepare the updater arguments for " << path;
        return false;
    }
    {
        // The inner scope destroys the settings object, and with it the last unsaved change,
        // before the copy is read below.
        QSettings settings(copy, QSettings::IniFormat);
        // Must precede the first access to the values. Without a codec, QSettings writes
        // characters outside ASCII in translated texts as escape sequences.
        settings.setIniCodec("UTF-8");
        writeKeys(settings, vxmeetUrl, relaunch);
    }
    // QSaveFile collects the data in a temporary file and renames it over the target in commit, so
    // a failed open or write leaves the old file as it was. write returns -1 on error, hence the
    // test for a negative result.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(readAll(copy)) < 0 || !file.commit()) {
        LOG_ERROR << "Could not write the updater arguments to " << path << ": "
                  << file.errorString();
        return false;
    }
    return true;
}

} // namespace Utils
