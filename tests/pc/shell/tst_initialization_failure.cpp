// The full client whose core library cannot initialise: the start-up shows
// the "Initialization Error" window before any other and ends with failure.
#include "Dialogs/message_window.h"
#include "nimbra_application.h"

#include <quor/apache_logger.h>
#include <quor/log_capture.h>

#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

using Quor::Core::Logging::LogCapture;

class tst_InitializationFailure : public QObject
{
    Q_OBJECT

private slots:
    void showsErrorAndFails();

private:
    // Copies of what the window showed, since the checks run after it has been dismissed.
    struct Seen
    {
        QString title;
        QString text;
        QStringList buttons;
    };
    static Seen answerTheErrorWindow();
};

// Runs from a timer while the error window is open. The texts are read before OK is clicked, as
// the click dismisses the window and lets initialize() go on. With no such window visible the
// result stays empty and the comparisons in the test fail.
tst_InitializationFailure::Seen tst_InitializationFailure::answerTheErrorWindow()
{
    Seen seen;
    const QWidgetList widgets = QApplication::topLevelWidgets();
    for (QWidget *widget : widgets) {
        auto *message = qobject_cast<Dialogs::MessageWindow *>(widget);
        if (!message || !message->isVisible())
            continue;
        seen.title = message->windowTitle();
        seen.text = message->findChild<QLabel *>(QStringLiteral("messageText"))->text();
        auto *box = message->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
        const QList<QAbstractButton *> buttons = box->buttons();
        for (QAbstractButton *button : buttons)
            seen.buttons.append(button->text());
        box->button(QDialogButtonBox::Ok)->click();
    }
    return seen;
}

void tst_InitializationFailure::showsErrorAndFails()
{
    auto *application = qobject_cast<NimbraApplication *>(QCoreApplication::instance());
    QVERIFY(application);
    // A world whose server refuses the client's initialisation.
    QTemporaryDir folder;
    const QString world = folder.filePath(QStringLiteral("world.json"));
    QFile file(world);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(R"({"name": "Refusing", "accounts": [{"username": "a@b", "password": "p"}],
                   "requests": {"initialize": {"failCode": 503, "failText": "Down"}}})");
    // Closing flushes the text to disk before initialize() reads the world.
    file.close();
    // Must be set before initialize(). The folder is deleted at the end of this function, so the
    // file outlives the start-up.
    qputenv("KELVO_WORLD_FILE", QFile::encodeName(world));

    Seen seen;
    // Queued beforehand because initialize() does not return while the error window waits for an
    // answer; the timer fires in the event loop running meanwhile. Capturing seen by reference is
    // valid as initialize() returns within this scope.
    QTimer::singleShot(200, this, [&seen] { seen = answerTheErrorWindow(); });
    // Has to exist before initialize() to catch its messages.
    LogCapture capture;
    QVERIFY(!application->initialize());

    QCOMPARE(seen.title, QStringLiteral("Pellam: Initialization Error"));
    QCOMPARE(seen.text, QStringLiteral("Initialization of the application failed!"));
    QCOMPARE(seen.buttons, QStringList{QStringLiteral("OK")});
    QVERIFY(capture.contains(QStringLiteral("Initialization of the application failed!")));
    const auto records = capture.records();
    // contains() looks at the text alone; this also requires that the same record has the level
    // Fatal.
    const bool fatal = std::any_of(records.cbegin(), records.cend(), [](const auto &record) {
        return record.level == Quor::Core::Logging::Fatal
            && record.message == QLatin1String("Initialization of the application failed!");
    });
    QVERIFY(fatal);
    // Start-up stopped at the failure.
    QVERIFY(!capture.contains(
        QStringLiteral("Application initialization is complete. User agent is: ")));
}

PELLAM_TEST_ENTRY(int argc, char *argv[])
{
    // Only constructed here; the test calls initialize() itself to see it fail.
    NimbraApplication application(argc, argv);
    tst_InitializationFailure test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_initialization_failure.moc"
