// A settings file that cannot be written (a full disk) is told to the user
// once, in a message window that names the file.
#include "Dialogs/message_window_prompts.h"
#include "message_windows.h"
#include "resource_limit.h"
#include "settings_write_notice.h"

#include <kelvo/setting/settings.h>
#include <kelvo/setting/settings_notifier.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>
#include <QtWidgets/QLabel>

#include <csignal>

using Kelvo::Setting::SettingKey;
using Kelvo::Setting::Settings;

namespace {

// The texts a window shows.
QString shownText(QWidget *window)
{
    QStringList texts;
    for (QLabel *label : window->findChildren<QLabel *>())
        texts << label->text();
    return texts.join(QLatin1Char('\n'));
}

} // namespace

class tst_SettingsWriteNotice : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void failedWritesAreToldOnce();
    void writableFileTellsNothing();
    void laterFailureIsToldAgain();

private:
    // A settings file in a folder of its own, holding one written value.
    QString writtenFile(const QString &name);

    QTemporaryDir m_Dir;
    Dialogs::MessageWindowPrompts m_Prompts;
};

void tst_SettingsWriteNotice::cleanup()
{
    for (Dialogs::MessageWindow *window : messageWindows())
        delete window;
}

QString tst_SettingsWriteNotice::writtenFile(const QString &name)
{
    const QString folder = m_Dir.filePath(name);
    QDir().mkpath(folder);
    Settings::setPath(SettingKey::ApplicationType, folder);
    Settings().setValue(SettingKey::BasicLogging, false);
    return folder + QStringLiteral("/application_settings.ini");
}

void tst_SettingsWriteNotice::failedWritesAreToldOnce()
{
    SettingsWriteNotice notice(Settings::getNotifier(), m_Prompts, nullptr);
    const QString path = writtenFile(QStringLiteral("full"));
    const qint64 size = QFile(path).size();
    {
        // Every write fails with EFBIG instead of raising SIGXFSZ, as on a full disk.
        std::signal(SIGXFSZ, SIG_IGN);
        const ResourceLimit full(RLIMIT_FSIZE, rlim_t(size));
        Settings().setValue(SettingKey::AdvancedLogging, true);
        Settings().setValue(SettingKey::QmlMenus, false);
        Settings().setValue(SettingKey::AdvancedLogging, false);
    }
    QTRY_COMPARE(messageWindows().size(), 1);
    Dialogs::MessageWindow *window = messageWindows().first();
    QTRY_VERIFY(window->isVisible());
    QVERIFY2(shownText(window).contains(QDir::toNativeSeparators(path)),
             qPrintable(shownText(window)));
    QVERIFY(shownText(window).contains(QStringLiteral("could not be saved")));
    QCoreApplication::processEvents();
    QCOMPARE(messageWindows().size(), 1);
}

void tst_SettingsWriteNotice::writableFileTellsNothing()
{
    SettingsWriteNotice notice(Settings::getNotifier(), m_Prompts, nullptr);
    writtenFile(QStringLiteral("writable"));
    Settings().setValue(SettingKey::AdvancedLogging, true);
    QCoreApplication::processEvents();
    QVERIFY(messageWindows().isEmpty());
}

// The store tells a failing file again only after it was written once more;
// the user, who closed the first window, hears of the new failure.
void tst_SettingsWriteNotice::laterFailureIsToldAgain()
{
    SettingsWriteNotice notice(Settings::getNotifier(), m_Prompts, nullptr);
    const QString path = QStringLiteral("/data/user_settings.ini");
    emit Settings::getNotifier()->settingsWriteFailed(path);
    emit Settings::getNotifier()->settingsWriteFailed(path);
    QTRY_COMPARE(messageWindows().size(), 1);
    messageWindows().first()->close();
    QTRY_VERIFY(messageWindows().isEmpty());
    emit Settings::getNotifier()->settingsWriteFailed(path);
    QTRY_COMPARE(messageWindows().size(), 1);
    QVERIFY(shownText(messageWindows().first()).contains(QDir::toNativeSeparators(path)));
}

QTEST_MAIN(tst_SettingsWriteNotice)
#include "tst_settings_write_notice.moc"
