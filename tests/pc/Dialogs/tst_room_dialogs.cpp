// The chat-room dialogs on their own: the configuration dialog's name
// clean-up, loading and submitted form in both modes, the members model,
// the password prompt and the room menu; a screenshot of each.
#include "Dialogs/configure_room.h"
#include "Dialogs/delete_room_dialog.h"
#include "Models/Chat/room_members_model.h"
#include "Utils/ContextMenus/chat_room_actions.h"
#include "Widgets/Conference/xmpp_password_dialog.h"
#include "event_settle.h"
#include "xvfb_server.h"

#include <kelvo/controllers/xmpp_chat_controller.h>

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QPointer>
#include <QtGui/QScreen>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListView>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

using Dialogs::ConfigureRoom;
using Models::Chat::RoomMembersModel;
using Widgets::Conference::XmppPasswordDialog;
using Contacts = Kelvo::Utils::SharedPointer<Kelvo::Contacts::Contacts>;

namespace {

// Goes into the dialogs as the room's address and is expected back unchanged in their signals.
const QString s_Room = QStringLiteral("ops@rooms.test.example");

// Gives null if no descendant has both this name and this type. The tests rely on the object names
// in the dialogs, so the two have to change together.
template<typename Widget>
Widget *child(QWidget *window, const char *name)
{
    return window->findChild<Widget *>(QLatin1String(name));
}

using Fields = QList<QPair<QString, QVariant>>;

// Builds a form of type Form, the kind a server offers to be filled in; the dialog has to answer
// with type Submit. The list's order is kept and the field types stay at their defaults, so a
// value's type is simply that of its QVariant.
QXmppDataForm form(const Fields &fields)
{
    QXmppDataForm result;
    result.setType(QXmppDataForm::Form);
    for (const auto &[key, value] : fields) {
        QXmppDataForm::Field field;
        field.setKey(key);
        field.setValue(value);
        result.fields().append(field);
    }
    return result;
}

// A room's form as the server sends it.
Fields serverFields(bool membersOnly, bool listed, bool passwordProtected, int history)
{
    // The history length travels as text here, "5" for 5, while the submitted form is expected to
    // hold a number. The secret is filled only for a protected room. The whois field is there to
    // show that a setting which submittedFormPerMode does not touch comes back as it was.
    return {{"FORM_TYPE", "http://jabber.org/protocol/muc#roomconfig"},
            {"muc#roomconfig_roomname", "Ops"},
            {"muc#roomconfig_roomdesc", "Daily ops"},
            {"muc#roomconfig_publicroom", listed},
            {"muc#roomconfig_persistentroom", true},
            {"muc#roomconfig_passwordprotectedroom", passwordProtected},
            {"muc#roomconfig_roomsecret", passwordProtected ? "hush" : ""},
            {"muc#roomconfig_membersonly", membersOnly},
            {"muc#maxhistoryfetch", QString::number(history)},
            {"muc#roomconfig_whois", "anyone"}};
}

// Returns the first field with this key, or an invalid QVariant if there is none. The expected
// lists use an invalid value in the same sense, to say that a field must be absent.
QVariant valueOf(const QXmppDataForm &submitted, const QString &key)
{
    for (const QXmppDataForm::Field &field : submitted.fields()) {
        if (field.key() == key)
            return field.value();
    }
    return QVariant();
}

// QVERIFY returns from the function it stands in, so this helper has to be void, and a failure
// here marks the test as failed but lets the caller go on with its next line.
void saveShot(QWidget *window, const QString &name)
{
    QVERIFY(QTest::qWaitForWindowExposed(window->windowHandle()));
    QVERIFY(settleEvents());
    const QImage shot = window->screen()->grabWindow(window->winId()).toImage();
    QVERIFY(!shot.isNull());
    const QString path = QStringLiteral(PELLAM_SCREENSHOT_DIR "/") + name;
    QDir().mkpath(QFileInfo(path).absolutePath());
    QVERIFY(shot.save(path));
    qInfo("screenshot: %s", qPrintable(path));
}

// The message windows open now, by title.
QStringList openTitles()
{
    // topLevelWidgets() also lists windows that were built but are hidden, so only the visible
    // ones count as open.
    QStringList titles;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible())
            titles << widget->windowTitle();
    }
    return titles;
}

} // namespace

// Lets the data tables hold a Fields value in a column and QFETCH read it back. The macro has to
// stand at global scope, outside the unnamed namespace, and ahead of the first addColumn<Fields>.
Q_DECLARE_METATYPE(Fields)

class tst_RoomDialogs : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before all tests. Registering the type lets QSignalSpy keep the form that
    // roomConfigAccepted carries.
    void initTestCase() { qRegisterMetaType<QXmppDataForm>(); }
    void cleanup();
    void membersModelKeepsChecksPerRow_data();
    void membersModelKeepsChecksPerRow();
    void removingCheckedRowsOneByOne();
    void nameIsCleanedAndChecked_data();
    void nameIsCleanedAndChecked();
    void submittedFormPerMode_data();
    void submittedFormPerMode();
    void privateAfterPublicTellsToReinvite_data();
    void privateAfterPublicTellsToReinvite();
    void closingIsACancellation();
    void createNeedsTheChatConnection();
    void editModeShowsMembersOfAPrivateRoom();
    void historyTooltipAndHelpContext_data();
    void historyTooltipAndHelpContext();
    void passwordPromptAnswersOnce_data();
    void passwordPromptAnswersOnce();
    void passwordPromptTexts_data();
    void passwordPromptTexts();
    void roomMenuRowsCarryTheRoom();
    void screenshots();
};

// QTest calls this after every test function and every data row, also after a failed one, so a
// window left open cannot show up in the next test's list of titles.
void tst_RoomDialogs::cleanup()
{
    for (QWidget *widget : QApplication::topLevelWidgets())
        widget->close();
    // Closing a window that deletes itself only queues the deletion. Sending the queued deletions
    // here, for all receivers, finishes them before the next test begins.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The model under test has rows 0 to 2, so -1 and 3 are the nearest rows outside it. "edit role"
// uses an existing row with a role that must not be accepted.
void tst_RoomDialogs::membersModelKeepsChecksPerRow_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("role");
    QTest::addColumn<bool>("stored");
    QTest::newRow("check state") << 1 << int(Qt::CheckStateRole) << true;
    QTest::newRow("edit role") << 1 << int(Qt::EditRole) << false;
    QTest::newRow("row -1") << -1 << int(Qt::CheckStateRole) << false;
    QTest::newRow("past the end") << 3 << int(Qt::CheckStateRole) << false;
}

void tst_RoomDialogs::membersModelKeepsChecksPerRow()
{
    QFETCH(int, row);
    QFETCH(int, role);
    QFETCH(bool, stored);
    // An empty contacts pointer is a valid argument: the model then has no names to look up.
    RoomMembersModel model(Contacts(), nullptr);
    QVERIFY(model.checkedMembers().isEmpty());
    model.addMembers({"a@x", "b@x", "c@x"});
    QCOMPARE(model.rowCount(), 3);
    // Without contacts, the address is the name.
    QCOMPARE(model.index(1).data().toString(), QStringLiteral("b@x"));
    QCOMPARE(model.index(1).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    // 49 is 32 + 16 + 1, Qt's flags for enabled, user-checkable and selectable. The editable flag,
    // 2, is not set. They are asked for with an invalid index, so they do not depend on a row.
    QCOMPARE(int(model.flags(QModelIndex())), 49);
    const QModelIndex index = model.index(row, 0);
    // The return value has to tell whether the change was taken, as a view relies on it. A refused
    // change must also leave the list of checked members empty.
    QCOMPARE(model.setData(index, int(Qt::Checked), role), stored);
    QCOMPARE(model.checkedMembers(), stored ? QStringList{"b@x"} : QStringList());
    QVERIFY(!model.index(0).data(Qt::EditRole).isValid());
    // The same address twice is two rows.
    model.addMembers({"a@x"});
    QCOMPARE(model.rowCount(), 4);
}

// The checked rows are 0 and 2, with an unchecked one between them, so they cannot be removed as
// one range. That makes the shift of the row numbers after the first removal visible.
void tst_RoomDialogs::removingCheckedRowsOneByOne()
{
    RoomMembersModel model(Contacts(), nullptr);
    model.addMembers({"a@x", "b@x", "c@x"});
    model.setData(model.index(0), int(Qt::Checked), Qt::CheckStateRole);
    model.setData(model.index(2), int(Qt::Checked), Qt::CheckStateRole);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    QCOMPARE(model.checkedMembers(), QStringList({"a@x", "c@x"}));
    // The result is the number of rows left, 1, and not the number removed, which is 2.
    QCOMPARE(model.removeCheckedMembers(), 1);
    QCOMPARE(removed.count(), 2);
    // Argument 1 of rowsRemoved is the first row of the range. a@x goes as row 0; c@x, which began
    // as row 2, has moved up to row 1 by the time it goes. Each signal has to name the row as it
    // is at that moment, or an attached view would drop the wrong one.
    QCOMPARE(removed.at(0).at(1).toInt(), 0);
    QCOMPARE(removed.at(1).at(1).toInt(), 1);
    QCOMPARE(model.index(0).data().toString(), QStringLiteral("b@x"));
}

// Each unwanted character becomes one blank, so the length and the cursor stay as they were:
// "a\r\nb" has four characters and becomes "a  b" with the cursor at 4. Blanks at the ends are
// kept while typing. A name counts as valid once it holds something other than blanks, so a lone
// tab gives one blank and no valid name.
void tst_RoomDialogs::nameIsCleanedAndChecked_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<bool>("valid");
    QTest::newRow("plain") << "Yard"
                           << "Yard" << 4 << true;
    QTest::newRow("tab") << "Yard\tcrew"
                         << "Yard crew" << 9 << true;
    QTest::newRow("bar") << "Yard|crew"
                         << "Yard crew" << 9 << true;
    QTest::newRow("line breaks") << "a\r\nb"
                                 << "a  b" << 4 << true;
    QTest::newRow("form feed and vertical tab") << "\fa\v"
                                                << " a " << 3 << true;
    QTest::newRow("only blanks") << "   "
                                 << "   " << 3 << false;
    QTest::newRow("only a tab") << "\t"
                                << " " << 1 << false;
    QTest::newRow("empty") << ""
                           << "" << 0 << false;
}

void tst_RoomDialogs::nameIsCleanedAndChecked()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(int, cursor);
    QFETCH(bool, valid);
    // The clean-up must work the same in both modes; only the button that depends on it differs.
    for (bool createMode : {true, false}) {
        ConfigureRoom dialog(s_Room, form(serverFields(false, true, false, 0)), createMode, 20,
                             Contacts());
        auto *name = child<QLineEdit>(&dialog, "nameEdit");
        name->setText(typed);
        name->setCursorPosition(typed.size());
        // setText() does not emit textEdited, so the signal is sent by hand to set off the
        // clean-up as typing would.
        emit name->textEdited(typed);
        QCOMPARE(name->text(), shown);
        // Replacing the text of a line edit moves the cursor to the end, so the clean-up has to
        // take care of the position itself.
        QCOMPARE(name->cursorPosition(), cursor);
        QCOMPARE(
            child<QPushButton>(&dialog, createMode ? "createButton" : "editButton")->isEnabled(),
            valid);
    }
}

// The expected list names only the fields a row is about. A field given as QVariant() must not be
// in the submitted form at all.
void tst_RoomDialogs::submittedFormPerMode_data()
{
    QTest::addColumn<bool>("createMode");
    QTest::addColumn<Fields>("server");
    QTest::addColumn<bool>("history");
    QTest::addColumn<bool>("privateRoom");
    QTest::addColumn<Fields>("expected");
    const Fields locked = serverFields(true, false, true, 5);
    // Editing leaves listing, password and secret as the server sent them. The history length does
    // change: with the box checked, the server's 5 becomes the 20 given to the constructor.
    QTest::newRow("edit keeps listing and password")
        << false << locked << true << true << Fields{{"muc#roomconfig_publicroom", false},
                                                     {"muc#roomconfig_passwordprotectedroom", true},
                                                     {"muc#roomconfig_roomsecret", "hush"},
                                                     {"muc#roomconfig_persistentroom", true},
                                                     {"muc#roomconfig_membersonly", true},
                                                     {"muc#maxhistoryfetch", 20},
                                                     {"muc#roomconfig_roomname", "Ops floor"},
                                                     {"muc#roomconfig_whois", "anyone"},
                                                     {"muc#roomconfig_roomdesc", "Daily ops"}};
    // With the history box off the length is submitted as 0, whatever the server had.
    QTest::newRow("edit without history, made public")
        << false << locked << false << false
        << Fields{{"muc#roomconfig_membersonly", false}, {"muc#maxhistoryfetch", 0}};
    // Creating sets listing and password protection itself: the server's form says unlisted and
    // protected, and the submitted one says the opposite of both.
    QTest::newRow("create lists without password")
        << true << serverFields(false, false, true, 0) << true << true
        << Fields{{"muc#roomconfig_publicroom", true},
                  {"muc#roomconfig_passwordprotectedroom", false},
                  {"muc#roomconfig_membersonly", true},
                  {"muc#maxhistoryfetch", 20}};
    // Settings are written only into fields the server offered, so members-only and listing do not
    // appear although the private button is chosen. A history value that is not a number is
    // replaced like any other.
    QTest::newRow("form without members-only field")
        << false
        << Fields{{"muc#roomconfig_roomname", "Ops"}, {"muc#maxhistoryfetch", "not a number"}}
        << true << true
        << Fields{{"muc#roomconfig_roomname", "Ops floor"},
                  {"muc#maxhistoryfetch", 20},
                  {"muc#roomconfig_membersonly", QVariant()},
                  {"muc#roomconfig_publicroom", QVariant()}};
}

void tst_RoomDialogs::submittedFormPerMode()
{
    QFETCH(bool, createMode);
    QFETCH(Fields, server);
    QFETCH(bool, history);
    QFETCH(bool, privateRoom);
    QFETCH(Fields, expected);
    // Created with new because the dialog destroys itself after the confirmation, which the last
    // line of the test waits for.
    auto *dialog = new ConfigureRoom(s_Room, form(server), createMode, 20, Contacts());
    QPointer<ConfigureRoom> guard(dialog);
    // The buttons are checked with isVisible() further down, which is false for a child as long as
    // its window is not shown.
    dialog->show();
    QSignalSpy accepted(dialog, &ConfigureRoom::roomConfigAccepted);
    QSignalSpy canceled(dialog, &ConfigureRoom::roomConfigCanceled);
    auto *name = child<QLineEdit>(dialog, "nameEdit");
    // The blanks at both ends have to be gone in the submitted form, where "Ops floor" is
    // expected.
    name->setText(QStringLiteral("  Ops floor "));
    emit name->textEdited(name->text());
    child<QCheckBox>(dialog, "enableHistory")->setChecked(history);
    child<QRadioButton>(dialog, privateRoom ? "privateRoomButton" : "publicRoomButton")
        ->setChecked(true);
    QPushButton *confirm = child<QPushButton>(dialog, createMode ? "createButton" : "editButton");
    QVERIFY(confirm->isVisible());
    QVERIFY(!child<QPushButton>(dialog, createMode ? "editButton" : "createButton")->isVisible());
    confirm->click();
    QCOMPARE(accepted.count(), 1);
    QVERIFY(canceled.isEmpty());
    QCOMPARE(accepted.first().at(0).toString(), s_Room);
    QCOMPARE(accepted.first().at(2).toBool(), createMode);
    const auto submitted = accepted.first().at(1).value<QXmppDataForm>();
    QCOMPARE(submitted.type(), QXmppDataForm::Submit);
    // The answer has as many fields as the server's form: ten for a form from serverFields, two
    // for the short one. So the dialog changes values in place and neither adds nor drops a field.
    QCOMPARE(submitted.fields().size(), server.size());
    for (const auto &[key, value] : expected) {
        const QVariant actual = valueOf(submitted, key);
        // An invalid expected value means the field must be absent. Otherwise the values are
        // compared as variants, and the message shows the key with the actual value.
        if (!value.isValid())
            QVERIFY2(!actual.isValid(), qPrintable(key));
        else
            QVERIFY2(actual == value, qPrintable(key + QLatin1String(": ") + actual.toString()));
    }
    QTRY_VERIFY(guard.isNull());
}

// The notice belongs to one case only: an existing room that was public and is saved as private. A
// room that was already private, one that becomes public and one that is just being created bring
// up no notice.
void tst_RoomDialogs::privateAfterPublicTellsToReinvite_data()
{
    QTest::addColumn<bool>("createMode");
    QTest::addColumn<bool>("wasMembersOnly");
    QTest::addColumn<bool>("privateRoom");
    QTest::addColumn<bool>("notice");
    QTest::newRow("public saved as private") << false << false << true << true;
    QTest::newRow("private saved as private") << false << true << true << false;
    QTest::newRow("private saved as public") << false << true << false << false;
    QTest::newRow("created private") << true << false << true << false;
}

void tst_RoomDialogs::privateAfterPublicTellsToReinvite()
{
    QFETCH(bool, createMode);
    QFETCH(bool, wasMembersOnly);
    QFETCH(bool, privateRoom);
    QFETCH(bool, notice);
    auto *dialog = new ConfigureRoom(s_Room, form(serverFields(wasMembersOnly, true, false, 0)),
                                     createMode, 20, Contacts());
    dialog->show();
    child<QLineEdit>(dialog, "nameEdit")->setText(QStringLiteral("Ops"));
    emit child<QLineEdit>(dialog, "nameEdit")->textEdited(QStringLiteral("Ops"));
    child<QRadioButton>(dialog, privateRoom ? "privateRoomButton" : "publicRoomButton")
        ->setChecked(true);
    child<QPushButton>(dialog, createMode ? "createButton" : "editButton")->click();
    // Pending events are handled before the windows are looked at, so that a notice opened by the
    // click is up. The rows that expect none need this as much, or they could pass by looking too
    // early.
    QVERIFY(settleEvents());
    // The notice is a window of its own, so it is found by its title among the open windows.
    // cleanup() closes it afterwards.
    QCOMPARE(openTitles().contains(QStringLiteral("Room Changed to Private Room")), notice);
}

void tst_RoomDialogs::closingIsACancellation()
{
    auto *dialog = new ConfigureRoom(s_Room, form(serverFields(false, true, false, 0)), true, 20,
                                     Contacts());
    QPointer<ConfigureRoom> guard(dialog);
    dialog->show();
    QSignalSpy accepted(dialog, &ConfigureRoom::roomConfigAccepted);
    QSignalSpy canceled(dialog, &ConfigureRoom::roomConfigCanceled);
    // As the title bar's close button does.
    QCloseEvent close;
    // Sending the event runs the dialog's handler alone. It neither hides nor deletes the window,
    // as that is done by QWidget::close().
    QApplication::sendEvent(dialog, &close);
    QCOMPARE(canceled.count(), 1);
    QCOMPARE(canceled.first().at(0).toString(), s_Room);
    QVERIFY(accepted.isEmpty());
    // The real close comes after the signals have been checked and is there to get rid of the
    // dialog.
    dialog->close();
    QTRY_VERIFY(guard.isNull());
}

void tst_RoomDialogs::createNeedsTheChatConnection()
{
    ConfigureRoom dialog(s_Room, form(serverFields(false, true, false, 0)), true, 20, Contacts());
    auto *name = child<QLineEdit>(&dialog, "nameEdit");
    name->setText(QStringLiteral("Yard"));
    emit name->textEdited(name->text());
    auto *create = child<QPushButton>(&dialog, "createButton");
    // No connection state has been reported yet, and a valid name is enough to enable the button.
    QVERIFY(create->isEnabled());
    using Kelvo::Sessions::SubSession;
    // The test passes no session, so the button has to follow the state argument alone.
    dialog.onXmppSessionStateChanged(nullptr, SubSession::Reconnecting);
    QVERIFY(!create->isEnabled());
    // Typing checks the name again, but a valid name must not bring the button back while the
    // connection is down. Both conditions have to hold.
    emit name->textEdited(name->text());
    QVERIFY(!create->isEnabled());
    dialog.onXmppSessionStateChanged(nullptr, SubSession::Connected);
    // The return of the connection enables the button by itself, without another edit of the name.
    QVERIFY(create->isEnabled());
}

void tst_RoomDialogs::editModeShowsMembersOfAPrivateRoom()
{
    ConfigureRoom dialog(s_Room, form(serverFields(true, true, false, 3)), false, 20, Contacts());
    dialog.show();
    QCOMPARE(child<QLineEdit>(&dialog, "nameEdit")->text(), QStringLiteral("Ops"));
    // In edit mode the box follows the server's form: a history of 3 checks it, where 0 leaves it
    // unchecked.
    QVERIFY(child<QCheckBox>(&dialog, "enableHistory")->isChecked());
    auto *members = child<QWidget>(&dialog, "membersWidget");
    auto *list = child<QListView>(&dialog, "membersList");
    // The member list belongs to a private room in edit mode; visibility can be tested because the
    // dialog was shown before.
    QVERIFY(members->isVisible() && members->isEnabled());
    dialog.addMembers({"a@x", "b@x", "c@x"});
    QCOMPARE(list->model()->rowCount(), 3);
    QSignalSpy remove(&dialog, &ConfigureRoom::removeParticipants);
    // The boxes are set through the view's model, as a click in the list would do.
    list->model()->setData(list->model()->index(0, 0), int(Qt::Checked), Qt::CheckStateRole);
    list->model()->setData(list->model()->index(2, 0), int(Qt::Checked), Qt::CheckStateRole);
    child<QPushButton>(&dialog, "removeButton")->click();
    // Both checked members go out in one signal, with their addresses in row order, and the rows
    // leave the list right away.
    QCOMPARE(remove.count(), 1);
    QCOMPARE(remove.first().at(1).toStringList(), QStringList({"a@x", "c@x"}));
    QCOMPARE(list->model()->rowCount(), 1);
    // A public room shows no list and lets nobody be removed.
    child<QRadioButton>(&dialog, "publicRoomButton")->setChecked(true);
    QVERIFY(!members->isEnabled());
    // Switching to public takes the model off the view but keeps the model and its rows. That is
    // why switching back to private finds the one remaining member again, without a new
    // addMembers().
    QVERIFY(!list->model());
    child<QRadioButton>(&dialog, "privateRoomButton")->setChecked(true);
    QCOMPARE(list->model()->rowCount(), 1);
}

void tst_RoomDialogs::historyTooltipAndHelpContext_data()
{
    QTest::addColumn<bool>("createMode");
    QTest::addColumn<int>("maxHistory");
    QTest::addColumn<QString>("tooltip");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("help");
    // The tooltip contains the length given to the constructor, here 20. With a length of 0 it is
    // empty, since no message would be shown to anyone joining.
    QTest::newRow("create, 20")
        << true << 20
        << "If you enable the history anyone joining this room will see the last 20 messages sent"
        << "Create Room"
        << "createRoom";
    QTest::newRow("edit, none") << false << 0 << ""
                                << "Edit Room"
                                << "editRoom";
}

void tst_RoomDialogs::historyTooltipAndHelpContext()
{
    QFETCH(bool, createMode);
    QFETCH(int, maxHistory);
    QFETCH(QString, tooltip);
    QFETCH(QString, title);
    QFETCH(QString, help);
    ConfigureRoom dialog(s_Room, form(serverFields(false, true, false, 0)), createMode, maxHistory,
                         Contacts());
    QCOMPARE(child<QCheckBox>(&dialog, "enableHistory")->toolTip(), tooltip);
    QCOMPARE(dialog.windowTitle(), title);
    QCOMPARE(dialog.getHelpContext(), help);
    // The server's form has a history of 0 in both rows. A new room starts with the box checked
    // all the same, while an existing one shows what the server says.
    QCOMPARE(child<QCheckBox>(&dialog, "enableHistory")->isChecked(), createMode);
    // Texts set from code are not redone by Qt on a language change. The dialog has to set them
    // again, with the title for its mode and the number in the tooltip.
    QEvent change(QEvent::LanguageChange);
    QApplication::sendEvent(&dialog, &change);
    QCOMPARE(dialog.windowTitle(), title);
    QCOMPARE(child<QCheckBox>(&dialog, "enableHistory")->toolTip(), tooltip);
}

// Whichever way the prompt ends, one of the two signals fires, once. The title bar's button counts
// as a cancel.
void tst_RoomDialogs::passwordPromptAnswersOnce_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("entered");
    QTest::addColumn<int>("canceled");
    QTest::newRow("OK") << "ok" << 1 << 0;
    QTest::newRow("Enter") << "enter" << 1 << 0;
    QTest::newRow("Cancel") << "cancel" << 0 << 1;
    QTest::newRow("title bar") << "close" << 0 << 1;
}

void tst_RoomDialogs::passwordPromptAnswersOnce()
{
    QFETCH(QString, answer);
    QFETCH(int, entered);
    QFETCH(int, canceled);
    // Created with new, as the prompt destroys itself after each of the four answers.
    auto *prompt
        = new XmppPasswordDialog(s_Room, Kelvo::Controllers::ChatError::WrongPassword, false);
    QPointer<XmppPasswordDialog> guard(prompt);
    prompt->show();
    QSignalSpy enteredSpy(prompt, &XmppPasswordDialog::passwordEntered);
    QSignalSpy canceledSpy(prompt, &XmppPasswordDialog::passwordEnterCanceled);
    auto *edit = child<QLineEdit>(prompt, "passwordEdit");
    auto *ok = child<QPushButton>(prompt, "okButton");
    QVERIFY(!ok->isEnabled());
    QCOMPARE(edit->echoMode(), QLineEdit::Password);
    // Enter in the empty field does nothing.
    emit edit->returnPressed();
    // An empty password must neither be sent nor close the prompt, although Enter does not go
    // through the disabled button.
    QVERIFY(enteredSpy.isEmpty() && !guard.isNull());
    // Types real keys, so the signals for edited text are emitted and OK becomes available. The
    // blanks around "pw" are part of the password and have to arrive untouched.
    QTest::keyClicks(edit, QStringLiteral(" pw "));
    QVERIFY(ok->isEnabled());
    if (answer == QLatin1String("ok"))
        ok->click();
    else if (answer == QLatin1String("enter"))
        QTest::keyClick(edit, Qt::Key_Return);
    else if (answer == QLatin1String("cancel"))
        child<QPushButton>(prompt, "cancelButton")->click();
    else
        prompt->close();
    // The counts are taken after the prompt is gone, so a cancel reported by the closing window
    // after a password was entered would be noticed.
    QTRY_VERIFY(guard.isNull());
    QCOMPARE(enteredSpy.count(), entered);
    QCOMPARE(canceledSpy.count(), canceled);
    if (entered)
        QCOMPARE(enteredSpy.first().at(1).toString(), QStringLiteral(" pw "));
}

// The reason is kept as a plain number and turned into the enum in the test. Reasons 1 and 2 have
// a text of their own; 3 stands for the rest and leaves the error label empty. The title is the
// full address, also for a group chat.
void tst_RoomDialogs::passwordPromptTexts_data()
{
    QTest::addColumn<QString>("room");
    QTest::addColumn<int>("reason");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QString>("title");
    QTest::newRow("required") << s_Room << 1 << "A password is required to enter this room"
                              << s_Room;
    QTest::newRow("wrong") << s_Room << 2 << "Incorrect password" << s_Room;
    QTest::newRow("other") << s_Room << 3 << "" << s_Room;
    QTest::newRow("group chat") << QStringLiteral("adhoc@groupchat.test.example") << 1
                                << "A password is required to enter this room"
                                << QStringLiteral("adhoc@groupchat.test.example");
}

void tst_RoomDialogs::passwordPromptTexts()
{
    QFETCH(QString, room);
    QFETCH(int, reason);
    QFETCH(QString, error);
    QFETCH(QString, title);
    XmppPasswordDialog prompt(room, Kelvo::Controllers::ChatError::ChatRoomJoinError(reason),
                              false);
    QCOMPARE(child<QLabel>(&prompt, "errorLabel")->text(), error);
    QCOMPARE(prompt.windowTitle(), title);
    // A lower bound only, so that longer texts or other fonts may make the prompt wider.
    QVERIFY(prompt.minimumWidth() >= 250);
}

void tst_RoomDialogs::roomMenuRowsCarryTheRoom()
{
    // Building the menu and emitting its requests must work without the four objects, which are
    // null here.
    Utils::ChatRoomActions actions(nullptr, nullptr, nullptr, nullptr);
    // The menu comes back without a parent, so the caller owns it and has to delete it. As it is
    // declared after actions, it is destroyed before it.
    std::unique_ptr<QMenu> menu(actions.createMenu(s_Room, QStringLiteral("Ops")));
    QVERIFY(!menu->parent());
    const QList<QAction *> rows = menu->actions();
    // The separator is an action too: three commands and one separator make four, and Delete Room
    // sits at index 3.
    QCOMPARE(rows.size(), 4);
    QCOMPARE(rows.at(0)->text(), QStringLiteral("Join Room"));
    QCOMPARE(rows.at(1)->text(), QStringLiteral("Edit Room"));
    QVERIFY(rows.at(2)->isSeparator());
    QCOMPARE(rows.at(3)->text(), QStringLiteral("Delete Room"));
    QSignalSpy join(&actions, &Utils::ChatRoomActions::createGroupChat);
    QSignalSpy edit(&actions, &Utils::ChatRoomActions::requestRoomConfig);
    QSignalSpy remove(&actions, &Utils::ChatRoomActions::deleteRoom);
    // trigger() runs the connected slots before it returns, so the spies can be read without
    // waiting.
    rows.at(0)->trigger();
    rows.at(1)->trigger();
    rows.at(3)->trigger();
    QCOMPARE(join.count(), 1);
    QCOMPARE(join.first().at(0).toString(), s_Room);
    QCOMPARE(join.first().at(1).toInt(), 1);
    QCOMPARE(edit.first().at(0).toString(), s_Room);
    // This signal has the room's name as its second argument, while the other two are checked for
    // the address as their first.
    QCOMPARE(remove.first().at(1).toString(), QStringLiteral("Ops"));
    // A row without its room asks for nothing.
    rows.at(3)->setProperty("roomJid", QString());
    rows.at(3)->trigger();
    QCOMPARE(remove.count(), 1);
}

void tst_RoomDialogs::screenshots()
{
    // The dialogs in this test are neither closed nor deleted here; cleanup() closes them when the
    // test is over.
    auto *create = new ConfigureRoom(s_Room, form(serverFields(false, true, false, 0)), true, 20,
                                     Contacts());
    create->show();
    // A valid name is entered so that the picture shows the Create button enabled.
    child<QLineEdit>(create, "nameEdit")->setText(QStringLiteral("Yard crew"));
    emit child<QLineEdit>(create, "nameEdit")->textEdited(QStringLiteral("Yard crew"));
    saveShot(create, QStringLiteral("room_create.png"));
    auto *edit = new ConfigureRoom(s_Room, form(serverFields(true, true, false, 20)), false, 20,
                                   Contacts());
    // The pictures are taken from the screen, so the windows are placed apart; one lying over
    // another could spoil the shot.
    edit->move(300, 0);
    edit->show();
    edit->addMembers(
        {"lars.berg@orvik.example", "ines.kowalski@orvik.example", "tomas.nyberg@orvik.example"});
    saveShot(edit, QStringLiteral("room_edit.png"));
    auto *prompt
        = new XmppPasswordDialog(s_Room, Kelvo::Controllers::ChatError::PasswordRequired, false);
    prompt->move(600, 0);
    prompt->show();
    saveShot(prompt, QStringLiteral("room_password.png"));
    // The name contains markup on purpose: the question has to keep the tags in its text as they
    // are.
    auto *question = new Dialogs::DeleteRoomDialog(s_Room, QStringLiteral("<b>Ops</b>"), nullptr);
    question->move(0, 450);
    question->show();
    QCOMPARE(child<QLabel>(question, "label")->text(),
             QStringLiteral("Are you sure you want to delete <b>Ops</b>?"));
    saveShot(question, QStringLiteral("room_delete.png"));
    Utils::ChatRoomActions actions(nullptr, nullptr, nullptr, nullptr);
    std::unique_ptr<QMenu> menu(actions.createMenu(s_Room, QStringLiteral("Ops")));
    // popup() returns at once, where exec() would block until the menu is closed and no picture
    // could be taken.
    menu->popup(QPoint(600, 300));
    saveShot(menu.get(), QStringLiteral("room_menu.png"));
}

// The order of the locals matters: QApplication connects to the display when it is constructed, so
// the X server is started before it and, being declared first, ends after it. Without a server the
// program stops with 1 before any test runs.
PELLAM_TEST_ENTRY(int argc, char *argv[])
{
    XvfbServer server;
    if (!server.startForThisProcess())
        return 1;
    QApplication application(argc, argv);
    tst_RoomDialogs test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_room_dialogs.moc"
