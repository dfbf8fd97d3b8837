// The full client whose data folder cannot be made: it writes nothing
// outside the user's folders, names the folder in one error window and
// ends with failure (exit code 1).
#include "Dialogs/message_window.h"
#include "nimbra_application.h"

#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

namespace {
// The user's data folder lies below a plain file, so it cannot be made.
QString blockedDataHome()
{
    static QTemporaryDir profile;
    const QString file = profile.filePath(QStringLiteral("not-a-folder"));
    QFile blocker(file);
    blocker.open(QIODevice::WriteOnly);
    return file + QStringLiteral("/data");
}
} // namespace

class tst_UnusableDataFolder : public QObject
{
    Q_OBJECT

private slots:
    void namesTheFolderAndFails();
};

void tst_UnusableDataFolder::namesTheFolderAndFails()
{
    auto *application = qobject_cast<NimbraApplication *>(QCoreApplication::instance());
    QVERIFY(application);
    QString seen;
    QTimer::singleShot(200, this, [&seen] {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            auto *message = qobject_cast<Dialogs::MessageWindow *>(widget);
            if (!message || !message->isVisible())
                continue;
            seen = message->findChild<QLabel *>(QStringLiteral("messageText"))->text();
            message->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"))
                ->button(QDialogButtonBox::Ok)
                ->click();
        }
    });
    QVERIFY(!application->initialize());
    const QString folder
        = qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/Orvik/PellamData");
    QCOMPARE(
        seen,
        QStringLiteral("The data folder %1 cannot be created or written. Make room on the disk "
                       "or give the folder back to your user, then start the program again.")
            .arg(folder));
    QVERIFY(!QFileInfo::exists(QStringLiteral("/Orvik")));
    QVERIFY(!QFileInfo::exists(QStringLiteral("/credentials_encrypted.db")));
    QVERIFY(!QFileInfo::exists(QStringLiteral("/logs")));
}

PELLAM_TEST_ENTRY(int argc, char *argv[])
{
    qputenv("XDG_DATA_HOME", QFile::encodeName(blockedDataHome()));
    NimbraApplication application(argc, argv);
    tst_UnusableDataFolder test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_unusable_data_folder.moc"
