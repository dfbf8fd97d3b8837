/*
 * Turns the notifier's write-failure signal into a warning prompt and a log line. The constructor
 * only makes the connection; the handler then runs once per signal and remembers the window it
 * opened.
 */
#include "settings_write_notice.h"

#include "Utils/Core/checked_connect.h"
#include "Utils/Services/prompts.h"

#include <kelvo/setting/settings_notifier.h>
#include <quor/apache_logger.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>

SettingsWriteNotice::SettingsWriteNotice(Kelvo::Setting::SettingsNotifier *notifier,
                                         Utils::Prompts &prompts, QObject *parent)
    : QObject(parent)
    , m_Prompts(prompts)
{
    CONNECT(notifier, &Kelvo::Setting::SettingsNotifier::settingsWriteFailed, this,
            &SettingsWriteNotice::onWriteFailed);
}

void SettingsWriteNotice::onWriteFailed(const QString &fileName)
{
    // The QPointer becomes null by itself when the window is destroyed, so a later failure can
    // show again. Until then a failure is dropped here without a log line, even for a different
    // file.
    if (m_Shown)
        return;
    Utils::Prompts::Message message;
    message.kind = Utils::Prompts::Kind::Warning;
    message.title = QCoreApplication::applicationName()
        + QStringLiteral(": ")
        //: WARNING TITLE the settings file could not be written
        + QCoreApplication::translate("Application", "Settings Not Saved");
    //: WARNING DESCRIPTION %1 is the settings file
    message.text = QCoreApplication::translate(
                       "Application",
                       "Your settings could not be saved to %1 (the disk may be full). They are "
                       "kept and saving is tried again with the next change and at exit.")
                       .arg(QDir::toNativeSeparators(fileName));
    LOG_WARNING << "Told the user that settings could not be written to " << fileName;
    // If show returns null, nothing is remembered and the next failure tries again.
    m_Shown = m_Prompts.show(message, this, {});
}
