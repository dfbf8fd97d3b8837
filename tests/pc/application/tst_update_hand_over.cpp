// The application's side of an update: a found version opens the request
// window, accepting it writes the updater argument file and asks the core
// library to update; a user who may not install only hears of a mandatory
// version, and the program quits.
#include "Dialogs/message_window.h"
#include "Providers/menu_action_provider.h"
#include "Utils/VersionUpdate/updater_arguments_file.h"
#include "libqml/components/auto_update_request_dialog.h"
#include "nimbra_application.h"

#include <kelvo/client.h>
#include <kelvo/sim/scenario.h>
#include <kelvo/utils/path.h>
#include <kelvo/utils/system_info.h>
#include <quor/log_capture.h>

#include <QtCore/QSettings>
#include <QtQuick/QQuickItem>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QAction>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QPushButton>

using Dialogs::MessageWindow;
using Quor::Core::Logging::LogCapture;

namespace {

// Looks through the application's top-level windows and returns the first visible request dialog.
// A dialog that still exists but is hidden counts as none, which is what lets cleanup() wait for
// null after closing it.
QML::AutoUpdateRequestDialog *requestWindow()
{
    for (QWindow *window : QGuiApplication::topLevelWindows()) {
        auto *dialog = qobject_cast<QML::AutoUpdateRequestDialog *>(window);
        if (dialog && dialog->isVisible())
            return dialog;
    }
    return nullptr;
}

// The title only has to end with the given text, so a prefix in front of it does not matter. Null
// means that no such window is visible yet, and callers poll for it.
MessageWindow *message(const QString &title)
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        auto *window = qobject_cast<MessageWindow *>(widget);
        if (window && window->isVisible() && window->windowTitle().endsWith(title))
            return window;
    }
    return nullptr;
}

QString argumentsFile()
{
    return Kelvo::Utils::Path::tempPath() + QLatin1Char('/')
        + Utils::UpdaterArgumentsFile::fileName();
}

bool journalHasRequest(const Kelvo::Sim::Scenario &scenario, const QString &name)
{
    for (const QJsonObject &entry : scenario.journal())
        if (entry.value(QStringLiteral("request")).toString() == name)
            return true;
    return false;
}

} // namespace

class tst_UpdateHandOver : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void acceptedUpdateWritesTheArgumentFile_data();
    void acceptedUpdateWritesTheArgumentFile();
    void nothingToOfferAgainWithoutASession();
    void optionalUpdateForAUserWhoMayNotInstallShowsNothing();
    void mandatoryUpdateForAUserWhoMayNotInstallQuits();

private:
    NimbraApplication *m_Application = nullptr;
};

void tst_UpdateHandOver::initTestCase()
{
    m_Application = qobject_cast<NimbraApplication *>(QCoreApplication::instance());
    QVERIFY(m_Application);
    qputenv("KELVO_WORLD_FILE", PELLAM_TEST_WORLD);
    QVERIFY(m_Application->initialize());
}

void tst_UpdateHandOver::init()
{
    // Two tests below switch the simulated rights to (false, true), and the setting is static, so
    // every test gets (true, false) back first.
    Kelvo::Utils::SystemInfo::setSimulatedRights(true, false);
    // QFile::link() fails when the link's name is already taken, so a leftover argument file would
    // break the planted-link row. Where a link is left over, this removes the link and not its
    // target.
    QFile::remove(argumentsFile());
}

void tst_UpdateHandOver::cleanup()
{
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (qobject_cast<MessageWindow *>(widget))
            widget->close();
    if (QML::AutoUpdateRequestDialog *dialog = requestWindow())
        dialog->close();
    // Waits until the window is really gone, because a leftover would make the next test's
    // requestWindow() checks find the wrong dialog.
    QTRY_VERIFY(!requestWindow());
}

void tst_UpdateHandOver::acceptedUpdateWritesTheArgumentFile_data()
{
    QTest::addColumn<bool>("plantLink");
    QTest::newRow("fresh file") << false;
    QTest::newRow("link planted") << true;
}

void tst_UpdateHandOver::acceptedUpdateWritesTheArgumentFile()
{
    QFETCH(bool, plantLink);
    QTemporaryDir elsewhere;
    const QString victim = elsewhere.filePath(QStringLiteral("victim.ini"));
    if (plantLink) {
        QFile file(victim);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("untouched");
        file.close();
        // The argument file's path now leads to victim.ini, so a writer that opened it plainly
        // would overwrite the text there.
        QVERIFY(QFile::link(victim, argumentsFile()));
    }
    Kelvo::Sim::Scenario scenario(*m_Application->getClient());
    // Both data rows look for updateTriggered; without clearing, the second could be satisfied by
    // the first row's entry.
    scenario.clearJournal();
    LogCapture capture;
    scenario.newVersionFound(QStringLiteral("23.1"), true, false, true, false,
                             QStringLiteral("https://download.test/23.1"));
    QML::AutoUpdateRequestDialog *dialog = nullptr;
    QTRY_VERIFY((dialog = requestWindow()));
    QCOMPARE(dialog->title(), QStringLiteral("Update Available"));
    // The method is called by name through the meta-object system. Within one thread that call is
    // direct, so accept has returned by the next line and the log can be checked without waiting.
    QMetaObject::invokeMethod(dialog, "accept");

    QVERIFY(capture.contains(QStringLiteral("Formating arguments for updater process")));
    QTRY_VERIFY(journalHasRequest(scenario, QStringLiteral("updateTriggered")));
    if (plantLink) {
        // The link must survive as a link and its target keep its bytes: the write neither went
        // through it nor put a regular file in its place.
        QVERIFY(QFileInfo(argumentsFile()).isSymLink());
        QFile file(victim);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("untouched"));
        QFile::remove(argumentsFile());
    } else {
        QSettings settings(argumentsFile(), QSettings::IniFormat);
        settings.setIniCodec("UTF-8");
        QCOMPARE(settings.value(QStringLiteral("installerError/APPLICATIONSTILLRUNNING")),
                 QVariant(QStringLiteral("Pellam is still running.")));
        QCOMPARE(settings.value(QStringLiteral("localizeString/title")),
                 QVariant(QStringLiteral("Updating Pellam")));
        QCOMPARE(settings.value(QStringLiteral("localizeString/vxmeetUrl")), QVariant(QString()));
        QCOMPARE(settings.value(QStringLiteral("localizeString/exeName")),
                 QVariant(QFileInfo(QCoreApplication::applicationFilePath()).fileName()));
    }
    // Nothing installs here: the updater cannot be started.
    QTRY_VERIFY(message(QStringLiteral("Error in Updater")));
}

void tst_UpdateHandOver::nothingToOfferAgainWithoutASession()
{
    QVERIFY(!m_Application->triggerAvailableUpdate());
}

void tst_UpdateHandOver::optionalUpdateForAUserWhoMayNotInstallShowsNothing()
{
    Kelvo::Utils::SystemInfo::setSimulatedRights(false, true);
    Kelvo::Sim::Scenario scenario(*m_Application->getClient());
    QSignalSpy found(m_Application->getClient(), &Kelvo::Client::newVersionFound);
    scenario.newVersionFound(QStringLiteral("23.2"), false, false, true, false, QString());
    // wait() counts only signals that arrive after it is called, so the test relies on the
    // scenario announcing the version from the event loop rather than inside newVersionFound().
    QVERIFY(found.wait());
    QVERIFY(!requestWindow());
}

// Before sign-in there is no configuration, so only an administrator may install.
void tst_UpdateHandOver::mandatoryUpdateForAUserWhoMayNotInstallQuits()
{
    Kelvo::Utils::SystemInfo::setSimulatedRights(false, true);
    QAction *quit
        = m_Application->getMenuActionProvider()->getAction(Providers::MenuActionId::ActionQuit);
    QSignalSpy quitting(quit, &QAction::triggered);
    bool informed = false;
    // The message is answered from a timer because it may hold up the code that opened it until OK
    // is clicked. A timer keeps firing in a nested event loop, where the test's own lines could
    // not run.
    auto *poll = new QTimer(this);
    poll->setInterval(10);
    connect(poll, &QTimer::timeout, [poll, &informed] {
        if (MessageWindow *window = message(QStringLiteral("New Mandatory Version Available"))) {
            poll->deleteLater();
            // Set before the click, since the click can lead straight on to quitting.
            informed = true;
            window->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"))
                ->button(QDialogButtonBox::Ok)
                ->click();
        }
    });
    poll->start();
    Kelvo::Sim::Scenario scenario(*m_Application->getClient());
    scenario.newVersionFound(QStringLiteral("24.0"), false, true, true, false, QString());
    QTRY_COMPARE(quitting.count(), 1);
    // Quitting alone is not enough: this fails if the program quit without the message having been
    // shown.
    QVERIFY(informed);
    QVERIFY(!requestWindow());
}

PELLAM_TEST_ENTRY(int argc, char *argv[])
{
    NimbraApplication application(argc, argv);
    tst_UpdateHandOver test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_update_hand_over.moc"
