// An incoming chat message as the signed-in user meets it: the toast that
// shows the peer's text as plain text, the incoming-message sound, what
// configuration items 6 (hide) and 7 (mute) leave of both, one toast and no
// second sound while it is open, accepting and dismissing from the toast,
// the warning when the server refuses a message (its text kept for the input), and deleting the
// history with its question.
#include "Utils/Services/client_services.h"
#include "event_settle.h"
#include "message_windows.h"
#include "signed_in_client.h"
#include "toast_probes.h"

#include "Dialogs/message_window.h"
#include "Dialogs/message_window_prompts.h"
#include "Utils/Communications/communication_session_ui_data.h"
#include "Utils/Windows/communications_window_manager.h"
#include "Utils/Windows/shared_qml_engine_helper.h"
#include "Utils/Windows/window_manager_chat_helper.h"
#include "libqml/components/communication_notification.h"
#include "libqml/qml_types.h"
#include "libqml/utils/style.h"
#include "notificationmanager.h"

#include <kelvo/configuration/config_item.h>
#include <kelvo/controllers/communication_session.h>
#include <kelvo/setting/settings.h>
#include <kelvo/utils/settings_value_bool.h>

#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

#include <memory>

using Kelvo::Configuration::ConfigItem;
using Kelvo::Setting::SettingKey;
using QML::CommunicationNotification;

// One client signs in for the whole run, while the notification manager and the window manager are
// built anew around each test. A test lets the scenario play the peer or the server, then looks at
// the toasts, message windows and journal that result. Whatever a test stores in the client, such
// as a configuration item or a user setting, outlasts it and has to be put back.
class tst_SessionChat : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void configurationHidesToastOrMutesSound_data();
    void configurationHidesToastOrMutesSound();
    void peerMarkupShowsAsText();
    void secondMessageAddsNoToastNorSound();
    void acceptingOpensTheChatDismissingIgnoresIt();
    void refusedMessageShowsOneWarning();
    void peopleWithoutAddressAreListed();
    void deletingHistoryAsksFirst_data();
    void deletingHistoryAsksFirst();

private:
    void setConfiguration(const QMap<int, QVariant> &items);
    // A new object on each call, over the one client. Tests clear the journal through one and read
    // it through another, so the state has to sit with the client.
    Kelvo::Sim::Scenario scenario() const { return Kelvo::Sim::Scenario(*m_Client->client); }
    int soundsOfMessages() const;
    Kelvo::Setting::Settings userSettings() const;

    // Declared before the client that works in it, so the folder is removed only after the client
    // is gone.
    QTemporaryDir m_Folder;
    std::unique_ptr<SignedInClient> m_Client;
    // The manager is given a bare pointer to this object, so this one is declared first and
    // destroyed later.
    std::unique_ptr<NotificationManager> m_Notifications;
    // No application here: a record of its services with the message prompts only.
    Dialogs::MessageWindowPrompts m_Prompts;
    // Holds a pointer to m_Prompts and is itself passed by address to each manager; both are plain
    // members that live longer than any manager.
    Utils::ClientServices m_Services;
    std::unique_ptr<Utils::CommunicationsWindowManager> m_Manager;
};

void tst_SessionChat::initTestCase()
{
    // QML that uses these types can load only once they are registered, so this comes before
    // anything that could show a toast.
    QML::registerQmlTypes();
    new Utils::SharedQmlEngineHelper(this);
    new QML::Style(true, this);
    m_Client = std::make_unique<SignedInClient>(m_Folder.path(), this);
    // When this check fails, Qt Test runs none of the test functions, so they can count on a
    // signed-in client.
    QVERIFY(m_Client->ready());
}

// Runs before each test, but also in the middle of one: setConfiguration() and
// peopleWithoutAddressAreListed() call it after dropping the manager. That order matters, because
// the first line destroys the previous notification manager, which a living manager would still
// point to.
void tst_SessionChat::init()
{
    m_Notifications = std::make_unique<NotificationManager>();
    m_Services.setPrompts(&m_Prompts);
    m_Manager = std::make_unique<Utils::CommunicationsWindowManager>(
        m_Notifications.get(), m_Client->session()->contactsManager(), nullptr, &m_Services);
    QVERIFY(m_Manager->Initialize(m_Client->session(), nullptr));
    // Cleared last, so that what the set-up itself may have journaled is not counted by tests that
    // expect exact numbers.
    scenario().clearJournal();
}

void tst_SessionChat::cleanup()
{
    // A warning left open would be counted by the next test that expects exactly one message
    // window. The list is a copy, so windows may close while the loop runs.
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (auto *window = qobject_cast<Dialogs::MessageWindow *>(widget))
            window->closeMessage();
    // Each test starts without chats or toasts.
    for (Utils::CommunicationSessionUiData *uiData : m_Manager->getAllCommsUiData())
        uiData->getSession()->close();
    // The sessions need the event loop to finish closing, so the manager is kept until its list is
    // empty.
    QTRY_VERIFY(m_Manager->getAllCommsUiData().isEmpty());
    // The manager goes before the notification manager it points to.
    m_Manager.reset();
    m_Notifications.reset();
    // Objects handed to deleteLater() are destroyed here, for all receivers, instead of at some
    // later turn of the event loop inside the next test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QTRY_VERIFY(shownToasts().isEmpty());
}

// Changes configuration items of the shared client and builds the managers again, so that the new
// manager starts with the new values. The old manager goes first, and init() asks the client for
// its session again instead of relying on an earlier pointer. The journal is empty afterwards.
void tst_SessionChat::setConfiguration(const QMap<int, QVariant> &items)
{
    m_Manager.reset();
    QVERIFY(m_Client->reconfigure(items));
    init();
}

int tst_SessionChat::soundsOfMessages() const
{
    // Only the exact path counts, so other sounds played meanwhile do not disturb the number.
    return playedFiles(scenario()).count(QStringLiteral(":/sounds/incoming_message.wav"));
}

// Each row sets one item to one value and says whether the toast and the sound remain. The two
// items work apart: hiding leaves the sound and muting leaves the toast. A value naming calls
// leaves a chat message alone.
void tst_SessionChat::configurationHidesToastOrMutesSound_data()
{
    QTest::addColumn<int>("item");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("toast");
    QTest::addColumn<bool>("sound");
    QTest::newRow("nothing set") << int(ConfigItem::HideNotification) << "" << true << true;
    QTest::newRow("hide messages")
        << int(ConfigItem::HideNotification) << "message" << false << true;
    QTest::newRow("hide all") << int(ConfigItem::HideNotification) << "all" << false << true;
    QTest::newRow("hide calls") << int(ConfigItem::HideNotification) << "call" << true << true;
    // Values are matched with their case, so "Message" hides nothing.
    QTest::newRow("hide in another case")
        << int(ConfigItem::HideNotification) << "Message" << true << true;
    QTest::newRow("mute all") << int(ConfigItem::MuteAlert) << "all" << true << false;
    QTest::newRow("mute messages") << int(ConfigItem::MuteAlert) << "message" << true << false;
    QTest::newRow("mute calls") << int(ConfigItem::MuteAlert) << "call" << true << true;
}

void tst_SessionChat::configurationHidesToastOrMutesSound()
{
    QFETCH(int, item);
    QFETCH(QString, value);
    QFETCH(bool, toast);
    QFETCH(bool, sound);
    setConfiguration({{item, value}});
    scenario().chatMessage(QStringLiteral("ines.kowalski"), QStringLiteral("Are you there?"));
    // Waits for the session and not for the toast, because in the hiding rows no toast comes.
    QTRY_COMPARE(m_Manager->getAllCommsUiData().size(), 1);
    // An expected 0 means something only after a late toast or sound has had its chance to arrive.
    QVERIFY(settleEvents());
    QCOMPARE(shownToasts().size(), toast ? 1 : 0);
    QCOMPARE(soundsOfMessages(), sound ? 1 : 0);
    // The client is shared, so a value left here would reach the later tests; "mute all", for one,
    // would take away the sound that secondMessageAddsNoToastNorSound() waits for.
    setConfiguration({{item, QString()}});
}

void tst_SessionChat::peerMarkupShowsAsText()
{
    const QString body = QStringLiteral("<b>x</b> <a href=\"file:///etc\">y</a>");
    scenario().chatMessage(QStringLiteral("ines.kowalski"), body);
    QTRY_COMPARE(shownToasts().size(), 1);
    CommunicationNotification *toast = shownToasts().first();
    QQuickItem *message = findQuickItem(toast->rootObject(), QStringLiteral("message"));
    QVERIFY(message);
    // The text property holds HTML with the peer's markup escaped: "<b>x" becomes "&lt;b&gt;x",
    // which is drawn as the characters typed.
    QTRY_VERIFY(message->property("text").toString().contains(QStringLiteral("&lt;b&gt;x")));
    // An escaped link begins with "&lt;a ", so this finds only a tag that came through as markup.
    QVERIFY(!message->property("text").toString().contains(QStringLiteral("<a ")));
}

void tst_SessionChat::secondMessageAddsNoToastNorSound()
{
    scenario().chatMessage(QStringLiteral("ines.kowalski"), QStringLiteral("One"));
    QTRY_COMPARE(shownToasts().size(), 1);
    // Both effects of the first message have to be in before the second is sent, or a late first
    // sound could pass for a second one.
    QTRY_COMPARE(soundsOfMessages(), 1);
    scenario().chatMessage(QStringLiteral("ines.kowalski"), QStringLiteral("Two"));
    QVERIFY(settleEvents());
    QCOMPARE(shownToasts().size(), 1);
    QCOMPARE(soundsOfMessages(), 1);
}

void tst_SessionChat::acceptingOpensTheChatDismissingIgnoresIt()
{
    scenario().chatMessage(QStringLiteral("ines.kowalski"), QStringLiteral("Hello"));
    QTRY_COMPARE(shownToasts().size(), 1);
    Utils::CommunicationSessionUiData *uiData = m_Manager->getAllCommsUiData().first();
    // The signal is emitted directly in place of a click in the toast, so the test covers what
    // follows the signal.
    emit uiData->chatNotificationIgnored();
    QTRY_COMPARE(journaled(scenario(), QStringLiteral("ignoreChat")).size(), 1);
    QTRY_VERIFY(shownToasts().isEmpty());

    scenario().chatMessage(QStringLiteral("lars.berg"), QStringLiteral("Hi there"));
    QTRY_COMPARE(shownToasts().size(), 1);
    Utils::CommunicationSessionUiData *lars = nullptr;
    // The first session may still be listed after being ignored, so the new one is found by being
    // different from it.
    for (Utils::CommunicationSessionUiData *each : m_Manager->getAllCommsUiData())
        if (each != uiData)
            lars = each;
    QVERIFY(lars);
    // The spy has to exist before the signal below, since the check after it does not wait.
    QSignalSpy shown(m_Manager->getChatHelper(), &Utils::WindowManagerChatHelper::chatAccepted);
    emit lars->chatNotificationAccepted();
    // The session is shown first, then its chat is taken up, once.
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.first().first().value<Kelvo::Controllers::CommunicationSession *>(),
             lars->getSession());
    QTRY_COMPARE(journaled(scenario(), QStringLiteral("acceptChat")).size(), 1);
    QTRY_VERIFY(shownToasts().isEmpty());
    QVERIFY(settleEvents());
    QCOMPARE(journaled(scenario(), QStringLiteral("acceptChat")).size(), 1);
    // Still the one entry from the first chat: accepting the second ignored nothing.
    QCOMPARE(journaled(scenario(), QStringLiteral("ignoreChat")).size(), 1);
}

void tst_SessionChat::refusedMessageShowsOneWarning()
{
    scenario().chatMessage(QStringLiteral("lars.berg"), QStringLiteral("Hi"));
    QTRY_COMPARE(m_Manager->getAllCommsUiData().size(), 1);
    Utils::CommunicationSessionUiData *uiData = m_Manager->getAllCommsUiData().first();
    // The models are built again when the chat becomes active once more.
    m_Manager->getChatHelper()->setChatInComWin(uiData);
    // Set before sending, because it applies to the next sendMessage request, which then fails
    // with 503.
    scenario().failNext(QStringLiteral("sendMessage"), 503, QStringLiteral("Unavailable"));
    uiData->sendChatMessage(QStringLiteral("Are you there?"));
    QTRY_COMPARE(messageWindows().size(), 1);
    // The wait above ends at the first window; settling gives a second one time to show up.
    QVERIFY(settleEvents());
    QCOMPARE(messageWindows().size(), 1);
    Dialogs::MessageWindow *warning = messageWindows().first();
    QCOMPARE(warning->windowTitle(), QStringLiteral("Error Sending Message"));
    // The wording is fixed: neither the code 503 nor the server's "Unavailable" appears in it.
    QCOMPARE(warning->getTextLabel()->text(),
             QStringLiteral("Your message could not be sent due to a network issue. Because of "
                            "this some chat messages might not be visible in the history."));
    // The refused text is back in the input, to be sent again.
    QCOMPARE(uiData->getChatMessageInputText(), QStringLiteral("Are you there?"));
}

// One critical window names every person on a line of its own, as written.
void tst_SessionChat::peopleWithoutAddressAreListed()
{
    // One name carries markup and the other a percent sign, and both have to come out unchanged.
    m_Manager->getChatHelper()->failedToAddContacts(
        {QStringLiteral("Ann <b>Ek</b>"), QStringLiteral("Bo 100%")});
    QTRY_COMPARE(messageWindows().size(), 1);
    Dialogs::MessageWindow *window = messageWindows().first();
    QCOMPARE(window->windowTitle(), QStringLiteral("Error adding people"));
    QCOMPARE(window->getTextLabel()->text(),
             QStringLiteral("Unable to add the following people to the session because they "
                            "have no IM address:\nAnn <b>Ek</b>\nBo 100%"));
    // The text alone proves too little: a label in another format returns the same string but
    // could draw "Ek" in bold.
    QCOMPARE(window->getTextLabel()->textFormat(), Qt::PlainText);
    // The window goes with the helper.
    m_Manager.reset();
    // The window may be destroyed or merely hidden; either counts as gone.
    QTRY_VERIFY(messageWindows().isEmpty() || !messageWindows().first()->isVisible());
    // cleanup() uses the manager without asking whether there is one, so a new one is needed here.
    init();
}

// Builds a new settings object for the signed-in user on each call, so a value read back has gone
// through the store and not through the object that wrote it.
Kelvo::Setting::Settings tst_SessionChat::userSettings() const
{
    return Kelvo::Setting::Settings(
        SettingKey::UserType, Kelvo::Utils::SettingsValueBool::userDataOf(m_Client->session()));
}

// "asking" is the setting before the deletion, "yes" and "neverAgain" are the user's answer, and
// the last two columns are the outcome. In "not asking" no window opens, so the answer columns are
// not used and the history goes at once.
void tst_SessionChat::deletingHistoryAsksFirst_data()
{
    QTest::addColumn<bool>("asking");
    QTest::addColumn<bool>("yes");
    QTest::addColumn<bool>("neverAgain");
    QTest::addColumn<bool>("deleted");
    QTest::addColumn<bool>("asksNextTime");
    QTest::newRow("yes") << true << true << false << true << true;
    QTest::newRow("yes, never again") << true << true << true << true << false;
    QTest::newRow("no") << true << false << false << false << true;
    // A refusal never stops the question, whatever the box says.
    QTest::newRow("no, never again") << true << false << true << false << true;
    QTest::newRow("not asking") << false << false << false << true << false;
}

void tst_SessionChat::deletingHistoryAsksFirst()
{
    QFETCH(bool, asking);
    QFETCH(bool, yes);
    QFETCH(bool, neverAgain);
    QFETCH(bool, deleted);
    QFETCH(bool, asksNextTime);
    userSettings().setValue(SettingKey::ConfirmChatHistoryDeletion, asking);
    scenario().chatMessage(QStringLiteral("lars.berg"), QStringLiteral("Hi"));
    QTRY_COMPARE(m_Manager->getAllCommsUiData().size(), 1);
    Utils::CommunicationSessionUiData *uiData = m_Manager->getAllCommsUiData().first();
    uiData->deleteChatHistory();
    if (asking) {
        QTRY_COMPARE(messageWindows().size(), 1);
        Dialogs::MessageWindow *question = messageWindows().first();
        QCOMPARE(question->windowTitle(), QStringLiteral("Confirm Removal"));
        QCOMPARE(question->getTextLabel()->text(),
                 QStringLiteral("Are you sure you want to delete the chat history?"));
        // The name has to be spelled as the window spells it, or the box is not found.
        auto *box = question->findChild<QCheckBox *>(QStringLiteral("newerAskAgain"));
        QVERIFY(box && box->isVisibleTo(question));
        box->setChecked(neverAgain);
        auto *buttons = question->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
        QVERIFY(buttons);
        buttons->button(yes ? QDialogButtonBox::Yes : QDialogButtonBox::No)->click();
    }
    // In the "no" rows nothing is to happen, so a deletion sent by mistake gets time to reach the
    // journal.
    QVERIFY(settleEvents());
    QCOMPARE(journaled(scenario(), QStringLiteral("deleteChatHistory")).size(), deleted ? 1 : 0);
    QCOMPARE(userSettings().value(SettingKey::ConfirmChatHistoryDeletion).toBool(), asksNextTime);
    // The setting belongs to the shared user and outlasts the test, so asking is switched on
    // again.
    userSettings().setValue(SettingKey::ConfirmChatHistoryDeletion, true);
}

QTEST_MAIN(tst_SessionChat)
#include "tst_session_chat.moc"
