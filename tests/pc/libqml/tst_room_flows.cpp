// The chat-room flows of the signed-in demo user through the chat window
// helper: one configuration dialog per room, the server's refusals, the
// join refusals, deletion with and without asking, creating and giving up a
// room, and a member list that comes after its dialog closed. Outcomes are
// checked in the journal, the rooms list and the windows shown.
#include "Utils/Services/client_services.h"
#include "event_settle.h"
#include "message_windows.h"
#include "signed_in_client.h"

#include "Dialogs/configure_room.h"
#include "Dialogs/delete_room_dialog.h"
#include "Dialogs/message_window.h"
#include "Dialogs/message_window_prompts.h"
#include "Utils/Windows/communications_window_manager.h"
#include "Utils/Windows/window_manager_chat_helper.h"
#include "Widgets/Conference/xmpp_password_dialog.h"
#include "notificationmanager.h"

#include <kelvo/controllers/chat_types.h>
#include <kelvo/controllers/comms_session_controller.h>
#include <kelvo/controllers/xmpp_chat_controller.h>
#include <kelvo/models/chat_rooms_filter.h>
#include <kelvo/models/chat_rooms_model.h>
#include <kelvo/my_room/controller.h>
#include <kelvo/setting/settings.h>
#include <kelvo/utils/settings_value_bool.h>
#include <quor/log_capture.h>

#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <memory>

using Kelvo::Setting::SettingKey;
using Utils::WindowManagerChatHelper;

namespace {

// The demo user owns the first room and can edit it. The second belongs to somebody else, so
// editing or deleting it is refused.
const QString s_Ops = QStringLiteral("ops-daily@rooms.orvik.example");
const QString s_Dock = QStringLiteral("dock-planning@rooms.orvik.example");

// Counts visible top-level windows only; a closed dialog that still waits for its deletion is left
// out. With QWidget as the type it finds windows of any kind.
template<typename Window>
QList<Window *> openWindows()
{
    QList<Window *> windows;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *window = qobject_cast<Window *>(widget); window && window->isVisible())
            windows << window;
    }
    return windows;
}

// Returns null if there is no such child, and most callers use the result unchecked, so renaming a
// widget in a dialog crashes the test instead of failing it.
template<typename Widget>
Widget *child(QWidget *window, const char *name)
{
    return window->findChild<Widget *>(QLatin1String(name));
}

// Resident memory of this process. From a line such as "VmRSS:  51200 kB" it cuts the six
// characters of the label and takes the first word, 51200. Where /proc is missing the result is 0.
long vmRssKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    }
    return 0;
}

} // namespace

// The signed-in client is shared by all tests, while the window manager and its helper are new for
// each one. Whatever a test changes on the server side, rooms, names or delays, is still there for
// the tests after it, so the order of the slots matters.
class tst_RoomFlows : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void editOpensOneDialogPerRoom();
    void notTheOwnerCannotEdit();
    void formsOfOtherRoomKindsOpenNoDialog_data();
    void formsOfOtherRoomKindsOpenNoDialog();
    void joinRefusalsShowTheirMessage_data();
    void joinRefusalsShowTheirMessage();
    void deletionAsksUntilToldNotTo();
    void roomNameInTheQuestionIsText();
    void creatingSubmitsCancellingLeaves_data();
    void creatingSubmitsCancellingLeaves();
    void lateMemberListIsLoggedAndDropped();
    void manyCreateCancelCyclesLeaveNothing();

private:
    // Made anew for each use; the state it works on, such as the journal and the delays, belongs
    // to the client.
    Kelvo::Sim::Scenario scenario() const { return Kelvo::Sim::Scenario(*m_Client->client); }
    Kelvo::Controllers::XmppChatController *rooms() const
    {
        return m_Client->session()->xmppChatController();
    }
    // Valid only while m_Manager is set, so do not keep the pointer beyond a reset.
    WindowManagerChatHelper *helper() const { return m_Manager->getChatHelper(); }
    // Counts from the last clearJournal(), which init() calls, so the numbers are those of the
    // current test.
    int requests(const QString &name) const
    {
        int count = 0;
        for (const QJsonObject &entry : scenario().journal())
            count += entry.value(QStringLiteral("request")).toString() == name;
        return count;
    }
    QJsonObject lastArgs(const QString &name) const;
    Dialogs::ConfigureRoom *editDialogOf(const QString &roomJid);
    Kelvo::Setting::Settings userSettings() const
    {
        return Kelvo::Setting::Settings(
            SettingKey::UserType, Kelvo::Utils::SettingsValueBool::userDataOf(m_Client->session()));
    }
    QStringList listedRooms() const;

    // Members are destroyed from the last to the first: the manager goes before the services and
    // prompts it was given, and the client before the folder it keeps its files in.
    QTemporaryDir m_Folder;
    std::unique_ptr<SignedInClient> m_Client;
    std::unique_ptr<NotificationManager> m_Notifications;
    // No application here: a record of its services with the message prompts only.
    Dialogs::MessageWindowPrompts m_Prompts;
    Utils::ClientServices m_Services;
    std::unique_ptr<Utils::CommunicationsWindowManager> m_Manager;
};

QJsonObject tst_RoomFlows::lastArgs(const QString &name) const
{
    const QVector<QJsonObject> journal = scenario().journal();
    // Searched from the newest entry back. If there was no such request the object is empty, and
    // comparing one of its fields with a real value fails.
    for (auto it = journal.crbegin(); it != journal.crend(); ++it) {
        if (it->value(QStringLiteral("request")).toString() == name)
            return it->value(QStringLiteral("args")).toObject();
    }
    return {};
}

QStringList tst_RoomFlows::listedRooms() const
{
    // Read through the filter and not the model behind it, so the names are those a user would
    // find in the list.
    const Kelvo::Models::ChatRoomsFilter *filter = rooms()->getChatRoomsFilter();
    QStringList names;
    for (int row = 0; row < filter->rowCount(); ++row)
        names << filter->index(row, 0).data(Kelvo::Models::ChatRoomsModel::RoomNameRole).toString();
    return names;
}

void tst_RoomFlows::initTestCase()
{
    // Signing in happens once. If it fails, QtTest skips the tests, which could not do without a
    // session.
    m_Client = std::make_unique<SignedInClient>(m_Folder.path(), this);
    QVERIFY(m_Client->ready());
    QVERIFY(rooms());
}

void tst_RoomFlows::init()
{
    m_Notifications = std::make_unique<NotificationManager>();
    // The services must have their prompts before a flow can raise a message window through them.
    m_Services.setPrompts(&m_Prompts);
    m_Manager = std::make_unique<Utils::CommunicationsWindowManager>(
        m_Notifications.get(), m_Client->session()->contactsManager(), nullptr, &m_Services);
    QVERIFY(m_Manager->Initialize(m_Client->session(), nullptr));
    // deletionAsksUntilToldNotTo() turns this off for the same user, so it is switched on again
    // before each test.
    userSettings().setValue(SettingKey::ConfirmRoomDeletion, true);
    // Comes last, so that requests made while setting up are not counted by a test.
    scenario().clearJournal();
}

void tst_RoomFlows::cleanup()
{
    for (QWidget *widget : QApplication::topLevelWidgets())
        widget->close();
    // Goes before the notification manager, as it was built with a plain pointer to it.
    m_Manager.reset();
    m_Notifications.reset();
    // Outside a running event loop deleteLater() is not carried out by itself. Without this,
    // closed dialogs would live on into the next test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QTRY_VERIFY(openWindows<QWidget>().isEmpty());
}

Dialogs::ConfigureRoom *tst_RoomFlows::editDialogOf(const QString &roomJid)
{
    rooms()->requestRoomConfiguration(roomJid);
    // The dialog opens only when the server's answer has arrived. If that takes too long the
    // result is null, and the caller's QVERIFY reports it.
    return QTest::qWaitFor([&] { return helper()->roomConfigWindow(roomJid); })
        ? helper()->roomConfigWindow(roomJid)
        : nullptr;
}

void tst_RoomFlows::editOpensOneDialogPerRoom()
{
    // Held in a QPointer, because the dialog deletes itself after saving and the test has to
    // notice.
    QPointer<Dialogs::ConfigureRoom> dialog = editDialogOf(s_Ops);
    QVERIFY(dialog);
    QCOMPARE(lastArgs("requestRoomConfiguration").value("room").toString(), s_Ops);
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Edit Room"));
    QVERIFY(child<QPushButton>(dialog, "editButton")->isVisible());
    QVERIFY(!child<QPushButton>(dialog, "createButton")->isVisible());
    QCOMPARE(child<QLineEdit>(dialog, "nameEdit")->text(), QStringLiteral("Operations daily"));
    // Asked again: the same dialog, raised, and still one.
    rooms()->requestRoomConfiguration(s_Ops);
    // Both requests must be in the journal and their answers handled before dialogs are counted;
    // counting too early would miss a second one.
    QTRY_COMPARE(requests("requestRoomConfiguration"), 2);
    QVERIFY(settleEvents());
    QCOMPARE(openWindows<Dialogs::ConfigureRoom>().size(), 1);
    QCOMPARE(helper()->roomConfigWindowCount(), 1);
    // Saving: trimmed name, history as configured, the rest as sent.
    auto *name = child<QLineEdit>(dialog, "nameEdit");
    // setText() does not emit textEdited, which the dialog reacts to, so the signal is sent by
    // hand. The tab becomes a space right in the field, while the spaces at both ends stay until
    // the name is submitted.
    name->setText(QStringLiteral(" Ops\tfloor "));
    emit name->textEdited(name->text());
    QCOMPARE(name->text(), QStringLiteral(" Ops floor "));
    child<QPushButton>(dialog, "editButton")->click();
    QTRY_VERIFY(listedRooms().contains(QStringLiteral("Ops floor")));
    const QJsonObject fields = lastArgs("configureRoom").value("fields").toObject();
    QCOMPARE(fields.value("muc#roomconfig_roomname").toString(), QStringLiteral("Ops floor"));
    QCOMPARE(fields.value("muc#maxhistoryfetch").toInt(), 20);
    QCOMPARE(fields.value("muc#roomconfig_whois").toString(), QStringLiteral("moderators"));
    // Deleted, not just hidden; the helper has to forget the room as well, or the next request
    // would lead to a dialog that is gone.
    QTRY_VERIFY(dialog.isNull());
    QCOMPARE(helper()->roomConfigWindowCount(), 0);
    // Gone and asked again: a new dialog.
    QVERIFY(editDialogOf(s_Ops));
}

void tst_RoomFlows::notTheOwnerCannotEdit()
{
    rooms()->requestRoomConfiguration(s_Dock);
    QTRY_COMPARE(messageWindows().size(), 1);
    Dialogs::MessageWindow *error = messageWindows().first();
    QCOMPARE(error->windowTitle(), QStringLiteral("Error Editing Room"));
    QCOMPARE(
        error->getTextLabel()->text(),
        QStringLiteral("You are not the owner of this room. Only the owner can edit the room."));
    QCOMPARE(helper()->roomConfigWindowCount(), 0);
    // It closes with the helper.
    QPointer<Dialogs::MessageWindow> guard(error);
    // Resetting here is fine for cleanup(): its own reset then finds an empty pointer and does
    // nothing.
    m_Manager.reset();
    QTRY_VERIFY(guard.isNull() || !guard->isVisible());
}

void tst_RoomFlows::formsOfOtherRoomKindsOpenNoDialog_data()
{
    QTest::addColumn<bool>("myRoom");
    QTest::addColumn<QString>("message");
    // The text is the title of the expected message window; an empty one means that no window may
    // appear at all.
    QTest::newRow("own My Room") << true << "Unable to Join";
    QTest::newRow("ad-hoc group chat") << false << "";
}

void tst_RoomFlows::formsOfOtherRoomKindsOpenNoDialog()
{
    QFETCH(bool, myRoom);
    QFETCH(QString, message);
    const Kelvo::MyRoom::Controller *controller = m_Client->session()->myroomController();
    QVERIFY(controller);
    const QString jid
        = myRoom ? controller->ownRoomChat() : QStringLiteral("adhoc-1@groupchat.orvik.example");
    QVERIFY(!jid.isEmpty());
    // Handed to the helper directly with an empty form, without asking the server. The decision
    // must therefore rest on the kind of room the address belongs to.
    helper()->xmppRoomConfigReceived(jid, QXmppDataForm(), nullptr);
    QVERIFY(settleEvents());
    QVERIFY(openWindows<Dialogs::ConfigureRoom>().isEmpty());
    QCOMPARE(helper()->roomConfigWindowCount(), 0);
    QCOMPARE(messageWindows().size(), message.isEmpty() ? 0 : 1);
    if (!message.isEmpty()) {
        QCOMPARE(messageWindows().first()->windowTitle(), message);
        QCOMPARE(messageWindows().first()->getTextLabel()->text(),
                 QStringLiteral("It seems the room you have selected has not been configured. We "
                                "are sorry for the inconvenience."));
    }
}

void tst_RoomFlows::joinRefusalsShowTheirMessage_data()
{
    QTest::addColumn<int>("reason");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    // Codes 0 and 5 lie just outside the handled range of 1 to 4 and must open nothing. For 1 and
    // 2 the title is the room's address, because those open the password prompt and not a message
    // window.
    QTest::newRow("0") << 0 << ""
                       << "";
    QTest::newRow("password needed") << 1 << "ops-daily@rooms.orvik.example"
                                     << "A password is required to enter this room";
    QTest::newRow("wrong password") << 2 << "ops-daily@rooms.orvik.example"
                                    << "Incorrect password";
    QTest::newRow("members only")
        << 3 << "Private Room"
        << "This private room is restricted to members only. Since you are not a member of this "
           "room, you are not able to join.";
    QTest::newRow("banned") << 4 << "Error joining room"
                            << "You are banned from the room and cannot join";
    QTest::newRow("5") << 5 << ""
                       << "";
}

void tst_RoomFlows::joinRefusalsShowTheirMessage()
{
    QFETCH(int, reason);
    QFETCH(QString, title);
    QFETCH(QString, text);
    helper()->handleAuthFailError(s_Ops, reason);
    QVERIFY(settleEvents());
    // Asks for any QWidget, so a window of an unexpected type is counted as well.
    const QList<QWidget *> shown = openWindows<QWidget>();
    if (title.isEmpty()) {
        QVERIFY(shown.isEmpty());
        return;
    }
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.first()->windowTitle(), title);
    // The type of the window picks the checks: codes 1 and 2 lead to the prompt, 3 and 4 to a
    // message window.
    if (auto *prompt = qobject_cast<Widgets::Conference::XmppPasswordDialog *>(shown.first())) {
        QCOMPARE(child<QLabel>(prompt, "errorLabel")->text(), text);
        // The prompt's answer reaches the controller, which asks the server.
        QSignalSpy entered(helper(), &WindowManagerChatHelper::passwordEntered);
        child<QLineEdit>(prompt, "passwordEdit")->setText(QStringLiteral("x"));
        emit child<QLineEdit>(prompt, "passwordEdit")->returnPressed();
        QCOMPARE(entered.count(), 1);
    } else {
        auto *message = qobject_cast<Dialogs::MessageWindow *>(shown.first());
        QVERIFY(message);
        QCOMPARE(message->getTextLabel()->text(), text);
    }
}

void tst_RoomFlows::deletionAsksUntilToldNotTo()
{
    QSignalSpy fetched(rooms()->getChatRoomsFilter(),
                       &Kelvo::Models::ChatRoomsFilter::fetchingChanged);
    // Loads the list anew, as the checks need the warehouse room to be in it first.
    rooms()->getChatRoomsFilter()->clearAndFetchRooms();
    QTRY_VERIFY(listedRooms().contains(QStringLiteral("Warehouse shift")));
    const QString warehouse = QStringLiteral("warehouse-shift@rooms.orvik.example");
    helper()->deleteRoom(warehouse, QStringLiteral("Warehouse shift"));
    QCOMPARE(openWindows<Dialogs::DeleteRoomDialog>().size(), 1);
    Dialogs::DeleteRoomDialog *question = openWindows<Dialogs::DeleteRoomDialog>().first();
    QCOMPARE(question->windowTitle(), QStringLiteral("Delete Room?"));
    QCOMPARE(child<QLabel>(question, "label")->text(),
             QStringLiteral("Are you sure you want to delete Warehouse shift?"));
    // The box and the button are independent: answering "No" keeps the room but still stores that
    // no question is wanted from now on.
    child<QCheckBox>(question, "alwaysAskCheckBox")->setChecked(false);
    child<QPushButton>(question, "noButton")->click();
    QVERIFY(settleEvents());
    QCOMPARE(requests("destroyRoom"), 0);
    // The default passed is true, so false can only come from a stored value.
    QCOMPARE(userSettings().value(SettingKey::ConfirmRoomDeletion, true).toBool(), false);
    QTRY_VERIFY(openWindows<Dialogs::DeleteRoomDialog>().isEmpty());
    // No more question: destroyed at once, gone from the list.
    helper()->deleteRoom(warehouse, QStringLiteral("Warehouse shift"));
    QVERIFY(openWindows<Dialogs::DeleteRoomDialog>().isEmpty());
    // Checked without waiting, since without a question the request goes out inside deleteRoom().
    QCOMPARE(lastArgs("destroyRoom").value("room").toString(), warehouse);
    // The list may be empty while it is being fetched again, so the missing name counts only once
    // the fetch is over.
    QTRY_VERIFY(!rooms()->getChatRoomsFilter()->isFetching()
                && !listedRooms().contains(QStringLiteral("Warehouse shift")));
    // Somebody else's room: refused.
    helper()->deleteRoom(s_Dock, QStringLiteral("Dock planning"));
    QTRY_COMPARE(messageWindows().size(), 1);
    QCOMPARE(messageWindows().first()->windowTitle(), QStringLiteral("Error Deleting Room"));
    // A refused deletion must leave the room in the list.
    QVERIFY(listedRooms().contains(QStringLiteral("Dock planning")));
}

void tst_RoomFlows::roomNameInTheQuestionIsText()
{
    const QString sales = QStringLiteral("sales-pipeline@rooms.orvik.example");
    // The name passed in serves only the question. The request further down has to carry the
    // address, which is why a made-up name does no harm.
    helper()->deleteRoom(sales, QStringLiteral("<b>x</b>"));
    Dialogs::DeleteRoomDialog *question = openWindows<Dialogs::DeleteRoomDialog>().first();
    auto *label = child<QLabel>(question, "label");
    // As rich text the label would show a bold x and hide the tags, so anyone naming a room could
    // shape the question.
    QCOMPARE(label->textFormat(), Qt::PlainText);
    QCOMPARE(label->text(), QStringLiteral("Are you sure you want to delete <b>x</b>?"));
    // "Delete" with the box left checked: asked again next time, the room's address destroyed.
    child<QPushButton>(question, "yesButton")->click();
    QTRY_COMPARE(requests("destroyRoom"), 1);
    QCOMPARE(lastArgs("destroyRoom").value("room").toString(), sales);
    // Here the default is false, so the true has to be the stored value.
    QCOMPARE(userSettings().value(SettingKey::ConfirmRoomDeletion, false).toBool(), true);
}

void tst_RoomFlows::creatingSubmitsCancellingLeaves_data()
{
    QTest::addColumn<bool>("create");
    QTest::newRow("Create") << true;
    QTest::newRow("Cancel") << false;
}

void tst_RoomFlows::creatingSubmitsCancellingLeaves()
{
    QFETCH(bool, create);
    QSignalSpy created(helper(), &WindowManagerChatHelper::projectRoomCreated);
    // The room is reserved on the server first and the dialog follows, so createRoom is in the
    // journal before anything has been typed.
    m_Client->session()->commsSessionController()->createChat({}, true);
    QTRY_COMPARE(openWindows<Dialogs::ConfigureRoom>().size(), 1);
    QCOMPARE(requests("createRoom"), 1);
    Dialogs::ConfigureRoom *dialog = openWindows<Dialogs::ConfigureRoom>().first();
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Create Room"));
    QCOMPARE(child<QCheckBox>(dialog, "enableHistory")->toolTip(),
             QStringLiteral("If you enable the history anyone joining this room will see the "
                            "last 20 messages sent"));
    // isHidden() is true only if the widget itself was hidden, whatever the state of its parent
    // window.
    QVERIFY(child<QWidget>(dialog, "membersWidget")->isHidden());
    auto *createButton = child<QPushButton>(dialog, "createButton");
    // Without a name there is nothing to create; the button is usable only after the edit below.
    QVERIFY(!createButton->isEnabled());
    auto *name = child<QLineEdit>(dialog, "nameEdit");
    name->setText(QStringLiteral("Yard crew"));
    emit name->textEdited(name->text());
    if (create) {
        createButton->click();
        QTRY_VERIFY(listedRooms().contains(QStringLiteral("Yard crew")));
        QCOMPARE(created.count(), 1);
        QCOMPARE(requests("leaveRoom"), 0);
        // Compared as a JSON value, so the type counts too: the text "true" would not match.
        QCOMPARE(
            lastArgs("configureRoom").value("fields").toObject().value("muc#roomconfig_publicroom"),
            QJsonValue(true));
    } else {
        child<QPushButton>(dialog, "cancelButton")->click();
        // Cancelling has to give back the room that was reserved, which is done by leaving it. No
        // configuration may be sent for it.
        QTRY_COMPARE(requests("leaveRoom"), 1);
        QCOMPARE(requests("configureRoom"), 0);
        QVERIFY(created.isEmpty());
    }
    QTRY_COMPARE(helper()->roomConfigWindowCount(), 0);
}

void tst_RoomFlows::lateMemberListIsLoggedAndDropped()
{
    // Set before the dialog is opened, because opening it is what asks for the members. With 300
    // ms of delay there is time to close the dialog before the list comes.
    scenario().setRequestDelay(QStringLiteral("requestRoomMembers"), 300);
    QPointer<Dialogs::ConfigureRoom> dialog = editDialogOf(s_Ops);
    QVERIFY(dialog);
    // Started only now, so the line found below belongs to the time after the dialog was open.
    Quor::Core::Logging::LogCapture log;
    dialog->close();
    QTRY_VERIFY(dialog.isNull());
    QTRY_VERIFY(log.contains(QStringLiteral("Received member list for room without config window: ")
                             + s_Ops));
    // The client is shared, so a delay left in place would slow down the tests that follow.
    scenario().setRequestDelay(QStringLiteral("requestRoomMembers"), 0);
}

// Memory: a cycle is one reservation, its dialog and its cancellation.
void tst_RoomFlows::manyCreateCancelCyclesLeaveNothing()
{
    // Returns false as soon as a dialog fails to appear, or if the helper still holds one at the
    // end.
    auto cycles = [this](int count) {
        for (int i = 0; i < count; ++i) {
            m_Client->session()->commsSessionController()->createChat({}, true);
            if (!QTest::qWaitFor([] { return !openWindows<Dialogs::ConfigureRoom>().isEmpty(); }))
                return false;
            // Closing the window counts as cancelling, so each cycle must end in one leaveRoom
            // request.
            openWindows<Dialogs::ConfigureRoom>().first()->close();
            // Deletes the dialog before the next cycle, so that closed ones do not pile up and
            // blur the memory figures.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        return QTest::qWaitFor([this] { return helper()->roomConfigWindowCount() == 0; });
    };
    // A warm-up: what is allocated once, such as caches and fonts, is then already part of the
    // first figure.
    QVERIFY(cycles(20));
    const long before = vmRssKiB();
    QVERIFY(cycles(200));
    const long after = vmRssKiB();
    // 20 warm-up cycles and 200 measured ones since init() cleared the journal; every reservation
    // must have been given back.
    QTRY_COMPARE(requests("leaveRoom"), 220);
    QVERIFY(openWindows<Dialogs::ConfigureRoom>().isEmpty());
    // The memory figures are only printed. They vary between machines, so no limit is checked and
    // a person has to judge them.
    qInfo("VmRSS before %ld KiB, after 200 cycles %ld KiB", before, after);
}

QTEST_MAIN(tst_RoomFlows)
#include "tst_room_flows.moc"
