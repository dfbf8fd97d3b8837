// What the provider factory does with the actions the core library leaves to
// the user interface, with its requests for consent, and with the limits of
// group communications, on a signed-in session of the simulated server.
#include "Dialogs/message_window.h"
#include "Providers/factory.h"
#include "Utils/Menu/aggregation_enabler.h"
#include "Utils/Menu/session_state_watcher_enabler.h"
#include "Utils/Services/client_services.h"
#include "Utils/Windows/communications_window_manager.h"
#include "Widgets/group_name_input.h"
#include "event_settle.h"
#include "session_fixture.h"

#include <kelvo/actions/contact_source_composite.h>
#include <kelvo/actions/provider.h>
#include <kelvo/contacts/contacts.h>
#include <kelvo/contacts/i_contact.h>
#include <kelvo/contacts/i_group.h>
#include <kelvo/controllers/comms_session_controller.h>
#include <kelvo/controllers/communication_session.h>
#include <kelvo/models/groups.h>
#include <kelvo/services/call_settings_handler.h>
#include <kelvo/sessions/session_manager_base.h>
#include <kelvo/sessions/sub_session.h>
#include <kelvo/setting/settings.h>
#include <kelvo/utils/settings_value_bool.h>
#include <quor/log_capture.h>

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QJsonArray>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtGui/QClipboard>
#include <QtGui/QDesktopServices>
#include <QtGui/QGuiApplication>
#include <QtGui/QWindow>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QAction>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <functional>
#include <memory>

using Dialogs::MessageWindow;
using Kelvo::Actions::Action;
using Kelvo::Actions::ActionData;
using Kelvo::Contacts::IContact;
using Kelvo::Setting::SettingKey;
using Quor::Core::Logging::LogCapture;
using Button = QDialogButtonBox::StandardButton;

namespace {

const int KAudioCallsItem = 114;

using Items = QMap<int, QVariant>;
// 31 characters.
const QString KLongFirstName = QStringLiteral("Maximiliana-Josephine");
// The display name joins both names with a blank, 21 + 1 + 9 = 31 characters, which is one more
// than the deletion question shows before it cuts.
const QString KLongLastName = QStringLiteral("Ostrowski");

QJsonObject person(const QString &id, const QString &first, const QString &last,
                   const QString &phone)
{
    return {{QStringLiteral("id"), id},
            {QStringLiteral("firstName"), first},
            {QStringLiteral("lastName"), last},
            {QStringLiteral("email"), id + QStringLiteral("@test.example")},
            {QStringLiteral("phone"), phone}};
}

// The order matters to the tests that use numbers: Lars gets contact id 1 and Max id 2.
QJsonArray contacts()
{
    return {person(QStringLiteral("lars"), QStringLiteral("Lars"), QStringLiteral("Berg"),
                   QStringLiteral("+47 100")),
            person(QStringLiteral("max"), KLongFirstName, KLongLastName, QStringLiteral("+47 200")),
            person(QStringLiteral("ines"), QStringLiteral("Ines"), QStringLiteral("Kowalski"),
                   QStringLiteral("+47 300"))};
}

// Looks once and does not wait, so it suits a window that opens during the triggering call. Hidden
// windows are passed over, since a closed one may still be in the list until it is deleted.
Widgets::GroupNameInput *openGroupNameInput()
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget *window : windows) {
        auto *input = qobject_cast<Widgets::GroupNameInput *>(window);
        if (input && input->isVisible())
            return input;
    }
    return nullptr;
}

// Returns the first visible message window or null. With several open, which one comes first is
// not defined, so tests close or answer one before they expect the next.
MessageWindow *openMessageWindow()
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget *window : windows) {
        auto *message = qobject_cast<MessageWindow *>(window);
        if (message && message->isVisible())
            return message;
    }
    return nullptr;
}

// Runs the event loop for up to 5 seconds until a window is visible. On a timeout it warns and
// returns null, so each caller checks the result before using it.
MessageWindow *waitForMessageWindow()
{
    MessageWindow *window = nullptr;
    if (!QTest::qWaitFor([&window] { return (window = openMessageWindow()) != nullptr; }, 5000))
        qWarning("No message window opened");
    return window;
}

// A picture of the question as the user sees it, for looking at.
void saveScreenshot(MessageWindow *window, const QString &name)
{
    const QString path = QStringLiteral(PELLAM_SCREENSHOT_DIR "/") + name + QStringLiteral(".png");
    // Saving does not create folders, so the path is made first.
    QDir().mkpath(QFileInfo(path).absolutePath());
    // Pending layout requests (buttons added after the window was shown) first.
    QCoreApplication::sendPostedEvents();
    // In a helper QVERIFY returns from the helper alone: the test is marked as failed, but its
    // remaining lines still run.
    QVERIFY(window->grab().save(path));
    qInfo("screenshot: %s", qPrintable(path));
}

// Needs a window that has a button box named "buttonBox"; the result is null when the box lacks
// the asked button.
QPushButton *buttonOf(MessageWindow *window, Button which)
{
    return window->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"))->button(which);
}

// Adds 1 for each journal entry whose request has this name. The count starts from the last
// clearJournal(), or from the sign-in when there was none.
int journalCount(const SessionFixture &fixture, const QString &request)
{
    int count = 0;
    for (const QJsonObject &line : fixture.scenario.journal())
        count += line.value(QStringLiteral("request")).toString() == request;
    return count;
}

// Searches by id from 1 upwards and skips ids that have no contact. The first name has to match
// exactly; null means that nobody matched.
IContact *contactNamed(Kelvo::Contacts::Contacts *store, const QString &firstName)
{
    for (int id = 1; id < store->count(); ++id) {
        IContact *contact = store->getContact(id);
        if (contact
            && contact->getPropertyValue(Kelvo::Contacts::Properties::FirstName) == firstName)
            return contact;
    }
    return nullptr;
}

// Stands for the desktop's handlers of the schemes an action could carry.
class UrlHandler : public QObject
{
    Q_OBJECT

public:
    // The addresses in the order in which they were handed over; empty when nothing was opened.
    QStringList opened;

public slots:
    void open(const QUrl &url) { opened.append(url.toString()); }
};

// Gives the factory's protected handlers to the test.
class TestFactory : public Providers::Factory
{
public:
    using Providers::Factory::Factory;
    using Providers::Factory::onActionConfirmationRequired;
    using Providers::Factory::onActionTriggered;
};

} // namespace

class TestFactoryActions : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void groupErrorShowsOneNonModalError_data();
    void groupErrorShowsOneNonModalError();
    void contactIdsComeFromTheSender_data();
    void contactIdsComeFromTheSender();
    void callDuringACallAsksFirst_data();
    void callDuringACallAsksFirst();
    void callDuringACallRunsAtOnceWhenNotAsked();
    void secondShareAsksAndOtherIdsAreOnlyLogged();
    void confirmationTexts_data();
    void confirmationTexts();
    void copyPhoneNumberFillsBothClipboards();
    void favouritesAreMarkedAndFollowed();
    void subscriptionFollowsTheAction();
    void onlyWebAddressesAreOpened_data();
    void onlyWebAddressesAreOpened();
    void deletionAsksWithTheCutName();
    void deletionRemovesOnYes();
    void deletionAcrossAClosedSessionRemovesNothing();
    void alwaysOnTopFollowsTheUsersChoice();
    void groupMembershipFollowsTheSender_data();
    void groupMembershipFollowsTheSender();
    void groupRenameGoesThroughTheNameWindow();
    void groupRenameWindowClosesWithTheFactory();
    void addedContactIsSynchronised_data();
    void addedContactIsSynchronised();
    void groupRemovalAsksWithItsNameAsText();
    void groupRemovalWithoutQuestion();
    void callingApplicationQuestionAsksUntilAnswered();
    void callingApplicationQuestionClosesOnceStored();
    void outlookQuestionAsksUntilAnswered();
    void outlookQuestionNotNeededIsAcceptedAtOnce();
    void outlookCalendarAnswerIsKept();
    void callSettingsFollowTheServicesInterface_data();
    void callSettingsFollowTheServicesInterface();

private:
    void signIn(const QMap<int, QVariant> &configuration = {},
                const QString &group = QStringLiteral("Team"), const QJsonObject &lists = {});
    void makeActiveCall(bool meeting = false);
    Kelvo::Actions::Provider *providerFor(IContact *contact, QList<Action::Id> ids);

    // Replaced by init() for each test, so that no signed-in session finds the files of an earlier
    // one.
    std::unique_ptr<QTemporaryDir> m_Folder;
    std::unique_ptr<SessionFixture> m_Fixture;
    // No application here: an empty record of its services.
    Utils::ClientServices m_Services;
    // Keeps a pointer to the services record above, which is declared first and therefore outlives
    // it.
    std::unique_ptr<Utils::CommunicationsWindowManager> m_Manager;
    // A guarded raw pointer and not an owning one, because some tests delete the factory
    // themselves. It then turns null, and the delete in cleanup() does nothing.
    QPointer<TestFactory> m_Factory;
    // Owner of the sources, providers and contacts that the tests create; resetting it frees them
    // together, before the factory goes.
    std::unique_ptr<QObject> m_Owner;
};

void TestFactoryActions::initTestCase()
{
    // The question about the default calling application contains this name, and its text is
    // compared in full.
    QCoreApplication::setApplicationName(QStringLiteral("Pellam"));
}

void TestFactoryActions::init()
{
    // This answer and the always-on-top choice are application settings, not settings of a user,
    // so they would carry over from one test to the next.
    Kelvo::Setting::Settings(SettingKey::ApplicationType)
        .remove(SettingKey::DefaultCallingApplicationAnswer);
    m_Folder.reset(new QTemporaryDir());
    QVERIFY(m_Folder->isValid());
    Kelvo::Setting::Settings(SettingKey::ApplicationType).remove(SettingKey::AlwaysOnTop);
}

// The answers to the questions are the user's settings; each test starts from the defaults.
void TestFactoryActions::cleanup()
{
    // The user's settings are reached through the session, so they must be cleared while it
    // exists. It is null when sign-in failed or when the test ended by signing out.
    if (m_Fixture && m_Fixture->session()) {
        Kelvo::Setting::Settings settings(
            SettingKey::UserType,
            Kelvo::Utils::SettingsValueBool::userDataOf(m_Fixture->session()));
        for (int key : {33, 34, 35, 61, 62})
            settings.remove(key);
    }
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget *window : windows) {
        // A question that a test leaves open would be found by the next test's
        // openMessageWindow(), so it is closed here.
        if (auto *message = qobject_cast<MessageWindow *>(window))
            message->closeMessage();
    }
    // The order follows the dependencies: the objects made with the factory go first, then the
    // factory, then the window manager it was given, and last the fixture with the session they
    // were built on.
    m_Owner.reset();
    delete m_Factory;
    m_Manager.reset();
    m_Fixture.reset();
}

// Builds the whole setup: fixture, sign-in, loaded contacts, window manager, factory, owner. A
// failed check leaves this helper early with the later members unset, while the calling test goes
// on.
void TestFactoryActions::signIn(const QMap<int, QVariant> &configuration, const QString &group,
                                const QJsonObject &lists)
{
    m_Fixture.reset(new SessionFixture(m_Folder->path(), configuration, contacts(), group, lists));
    QVERIFY(m_Fixture->ready());
    QVERIFY(m_Fixture->signIn());
    Kelvo::Contacts::Contacts *store = m_Fixture->session()->contactsManager();
    // The contacts arrive after the sign-in, so this waits for them; contactNamed() could find
    // nobody before that.
    QTRY_VERIFY(store->isLoaded());
    m_Manager.reset(new Utils::CommunicationsWindowManager(nullptr, store, nullptr, &m_Services));
    m_Factory = new TestFactory(m_Fixture->session(), store, m_Manager.get());
    m_Owner.reset(new QObject);
}

// The server reports a call with Lars in progress, in the world file's form of its event.
void TestFactoryActions::makeActiveCall(bool meeting)
{
    // The controller belongs to the session, so signIn() has to come first.
    Kelvo::Controllers::CommsSessionController *controller
        = m_Fixture->session()->commsSessionController();
    QString error;
    // Two things are checked: that the event was accepted, and below that no error text was left,
    // which would be printed with the failure.
    QVERIFY(m_Fixture->scenario.dispatch({{QStringLiteral("kind"), QStringLiteral("activeCall")},
                                          {QStringLiteral("with"), QStringLiteral("lars")},
                                          {QStringLiteral("meeting"), meeting}},
                                         &error));
    QVERIFY2(error.isEmpty(), qPrintable(error));
    // The event takes effect through the event loop, so the session of the call is awaited.
    QTRY_VERIFY(controller->activeCallSession());
    QCOMPARE(controller->activeCallSession()->isLiveMeetingSession(), meeting);
    // Clears what the setup recorded, so that the "dial" counts in the tests start from 0.
    m_Fixture->scenario.clearJournal();
}

// Gives a provider that offers the listed actions for this one contact. getActionById() returns
// null for an action that does not apply to the contact's present state.
Kelvo::Actions::Provider *TestFactoryActions::providerFor(IContact *contact, QList<Action::Id> ids)
{
    auto *source = new Kelvo::Actions::ContactSourceComposite({contact}, m_Owner.get());
    Kelvo::Actions::Provider *provider
        = m_Factory->createActionsProvider(m_Owner.get(), true, nullptr);
    provider->setAcceptedActions(ids, true);
    provider->setActionSource(source);
    return provider;
}

void TestFactoryActions::groupErrorShowsOneNonModalError_data()
{
    QTest::addColumn<int>("max");
    QTest::addColumn<bool>("existingSession");
    QTest::addColumn<QString>("text");
    // The text depends on the limit and on whether a session exists. Starting with a limit of 5
    // names the number; adding with 0 left says that no more fit and leaves out the advice to
    // check the selection.
    QTest::newRow("starting, 5") << 5 << false
                                 << "Initiating group communication failed. You cannot select "
                                    "more than 5 contacts to start a group communication with. "
                                    "Check your selection and try again.";
    QTest::newRow("adding, none left") << 0 << true
                                       << "Failed to add contacts to the communication. You "
                                          "cannot add any more contacts to your group "
                                          "communication.";
    QTest::newRow("adding, 3") << 3 << true
                               << "Failed to add contacts to the communication. You cannot add "
                                  "more than 3 contacts to your group communication. Check your "
                                  "selection and try again.";
}

void TestFactoryActions::groupErrorShowsOneNonModalError()
{
    QFETCH(int, max);
    QFETCH(bool, existingSession);
    QFETCH(QString, text);
    signIn();
    // In the world file's form of a server event.
    QString error;
    QVERIFY(m_Fixture->scenario.dispatch(
        {{QStringLiteral("kind"), QStringLiteral("groupCommunicationError")},
         {QStringLiteral("max"), max},
         {QStringLiteral("existingSession"), existingSession}},
        &error));
    QVERIFY2(error.isEmpty(), qPrintable(error));
    MessageWindow *window = waitForMessageWindow();
    QVERIFY(window);
    QCOMPARE(window->windowTitle(), QStringLiteral("Error"));
    QCOMPARE(window->getTextLabel()->text(), text);
    // The error must not block the other windows, in contrast to the question before a call, which
    // is modal for the application.
    QCOMPARE(window->windowModality(), Qt::NonModal);
    // One picture is enough, so just the row with 3 saves it.
    if (max == 3)
        saveScreenshot(window, QStringLiteral("group_communication_error"));
    // Counts the visible message windows: one event has to give exactly one, not one for each
    // listener.
    int shown = 0;
    for (QWidget *widget : QApplication::topLevelWidgets())
        shown += qobject_cast<MessageWindow *>(widget) && widget->isVisible();
    QCOMPARE(shown, 1);
}

// The property may hold one number or a list. Anything that is neither, such as a text or a
// property that was not set, gives an empty list.
void TestFactoryActions::contactIdsComeFromTheSender_data()
{
    QTest::addColumn<QVariant>("property");
    QTest::addColumn<QList<int>>("ids");
    QTest::newRow("one id") << QVariant(7) << QList<int>{7};
    QTest::newRow("a list") << QVariant::fromValue(QList<int>{3, 5, 8}) << QList<int>{3, 5, 8};
    QTest::newRow("missing") << QVariant() << QList<int>();
    QTest::newRow("text") << QVariant(QStringLiteral("lars")) << QList<int>();
}

void TestFactoryActions::contactIdsComeFromTheSender()
{
    QFETCH(QVariant, property);
    QFETCH(QList<int>, ids);
    QAction action(nullptr);
    action.setData(42);
    // Setting an invalid variant on a dynamic property leaves the object without it, which is how
    // the "missing" row gets its case.
    action.setProperty("CONTACT_ID", property);
    QCOMPARE(Providers::Factory::getContactIdsFrom(&action), ids);
    QCOMPARE(Providers::Factory::getDataFrom(&action), QVariant(42));
    QObject other;
    // A plain QObject is not an action, so there is no data to read and the result is an invalid
    // variant.
    QVERIFY(!Providers::Factory::getDataFrom(&other).isValid());
    LogCapture log;
    // A null sender is a failed assertion that returns an empty list and writes a message; it does
    // not stop the program.
    QVERIFY(Providers::Factory::getContactIdsFrom(nullptr).isEmpty());
    QVERIFY(log.contains(
        QStringLiteral("object failed. Returning from failed assertion with return value")));
}

// The button travels through the table as an int and is cast back to a button where it is clicked.
void TestFactoryActions::callDuringACallAsksFirst_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("dials");
    QTest::newRow("no") << int(QDialogButtonBox::No) << 0;
    QTest::newRow("yes") << int(QDialogButtonBox::Yes) << 1;
}

void TestFactoryActions::callDuringACallAsksFirst()
{
    QFETCH(int, answer);
    QFETCH(int, dials);
    // Item 114 has to be on, or the contact would have no call action to trigger.
    signIn({{KAudioCallsItem, true}});
    makeActiveCall();
    IContact *max = contactNamed(m_Fixture->session()->contactsManager(), KLongFirstName);
    QVERIFY(max);
    Kelvo::Actions::Provider *provider = providerFor(max, {Action::Call});
    QVERIFY(provider->getActionById(Action::Call));

    provider->getActionById(Action::Call)->trigger();
    MessageWindow *window = waitForMessageWindow();
    QVERIFY(window);
    QCOMPARE(window->windowTitle(), QStringLiteral("Confirm Call"));
    QCOMPARE(window->getTextLabel()->text(),
             QStringLiteral("Starting a call will put the active call on hold. Do you want to "
                            "continue?"));
    QCOMPARE(window->windowModality(), Qt::ApplicationModal);
    saveScreenshot(window, QStringLiteral("confirm_call"));
    // Nothing may be dialled while the question is open; the request goes out after Yes.
    QCOMPARE(journalCount(*m_Fixture, QStringLiteral("dial")), 0);
    buttonOf(window, Button(answer))->click();
    QTRY_VERIFY(!openMessageWindow());
    // Lets the pending events finish, so that a request sent late in the "no" row would still be
    // counted.
    QVERIFY(settleEvents());
    QCOMPARE(journalCount(*m_Fixture, QStringLiteral("dial")), dials);
}

void TestFactoryActions::callDuringACallRunsAtOnceWhenNotAsked()
{
    signIn({{KAudioCallsItem, true}});
    // Switches the question off for this user. The second argument is the default that holds while
    // nothing is stored, so without this the question would appear.
    Kelvo::Utils::SettingsValueBool(SettingKey::ConfirmHoldingActiveCall, true,
                                    m_Fixture->session())
        .setValue(false);
    makeActiveCall();
    IContact *max = contactNamed(m_Fixture->session()->contactsManager(), KLongFirstName);
    Kelvo::Actions::Provider *provider = providerFor(max, {Action::Call});
    provider->getActionById(Action::Call)->trigger();
    // Read straight after the trigger and without waiting: when no question is asked, the call is
    // dialled within the trigger itself.
    QCOMPARE(journalCount(*m_Fixture, QStringLiteral("dial")), 1);
    QVERIFY(!openMessageWindow());
}

void TestFactoryActions::secondShareAsksAndOtherIdsAreOnlyLogged()
{
    signIn();
    Action share(Action::Webcollab);
    // The handler is called directly, so no active share is needed in order to get the question.
    // There is no source, hence the null.
    m_Factory->onActionConfirmationRequired(&share, ActionData(Action::Webcollab), nullptr);
    MessageWindow *window = waitForMessageWindow();
    QVERIFY(window);
    QCOMPARE(window->windowTitle(), QStringLiteral("Confirm Share"));
    QCOMPARE(window->windowModality(), Qt::NonModal);
    // Yes has to run the action that was passed in, exactly once; the spy is connected after the
    // question opened, so only the answer counts.
    QSignalSpy ran(&share, &Action::triggeredWithData);
    buttonOf(window, QDialogButtonBox::Yes)->click();
    QCOMPARE(ran.count(), 1);
    QTRY_VERIFY(!openMessageWindow());

    LogCapture log;
    Action jask(Action::JaskCall);
    // Action ids for which the handler has no question are neither asked nor run; a message is
    // written instead. The source type in it is -1 because no source was given.
    m_Factory->onActionConfirmationRequired(&jask, ActionData(Action::JaskCall), nullptr);
    QVERIFY(settleEvents());
    QVERIFY(!openMessageWindow());
    QVERIFY(log.contains(
        QStringLiteral("Confirmation of action JaskCall of source type -1 is not asked; not run")));
}

// Whether the source is a meeting being joined, and whether the active call
// is a meeting, decide title and text.
void TestFactoryActions::confirmationTexts_data()
{
    // The two flags give four rows. The first one picks the title and the beginning of the
    // sentence, the second one picks "active call" or "active meeting" for what is put on hold.
    QTest::addColumn<bool>("joining");
    QTest::addColumn<bool>("activeMeeting");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    QTest::newRow("call during a call")
        << false << false << "Confirm Call"
        << "Starting a call will put the active call on hold. Do you want to continue?";
    QTest::newRow("call during a meeting")
        << false << true << "Confirm Call"
        << "Starting a call will put the active meeting on hold. Do you want to continue?";
    QTest::newRow("joining during a call")
        << true << false << "Join Meeting"
        << "Joining a meeting will put the active call on hold. Do you want to continue?";
    QTest::newRow("joining during a meeting")
        << true << true << "Join Meeting"
        << "Joining a meeting will put the active meeting on hold. Do you want to continue?";
}

void TestFactoryActions::confirmationTexts()
{
    QFETCH(bool, joining);
    QFETCH(bool, activeMeeting);
    QFETCH(QString, title);
    QFETCH(QString, text);
    signIn({{KAudioCallsItem, true}});
    makeActiveCall(activeMeeting);
    // A hand-made session serves as the action's source; its liveMeeting flag is what separates
    // joining a meeting from starting a call.
    Kelvo::Controllers::CommunicationSession::Info info;
    info.sessionId = QStringLiteral("99");
    info.liveMeeting = joining;
    Kelvo::Controllers::CommunicationSession meeting(info, nullptr);
    Action answer(Action::AnswerCall);
    m_Factory->onActionConfirmationRequired(&answer, ActionData(Action::AnswerCall), &meeting);
    MessageWindow *window = waitForMessageWindow();
    QVERIFY(window);
    QCOMPARE(window->windowTitle(), title);
    QCOMPARE(window->getTextLabel()->text(), text);
}

// The world's lists: Lars is a favourite already; Max and Ines are not followed.
void TestFactoryActions::favouritesAreMarkedAndFollowed()
{
    signIn({}, QStringLiteral("Team"),
           {{QStringLiteral("favorites"), QJsonArray{QStringLiteral("lars")}},
            {QStringLiteral("unsubscribed"),
             QJsonArray{QStringLiteral("max"), QStringLiteral("ines")}}});
    Kelvo::Contacts::Contacts *store = m_Fixture->session()->contactsManager();
    IContact *lars = contactNamed(store, QStringLiteral("Lars"));
    IContact *max = contactNamed(store, KLongFirstName);
    IContact *ines = contactNamed(store, QStringLiteral("Ines"));
    // The starting state is checked first, because the counts below depend on it: two contacts
    // still to be marked and the same two still to be followed.
    QVERIFY(lars->isFavorite() && !max->isFavorite() && !ines->isFavorite());
    QVERIFY(lars->isSubscribed() && !max->isSubscribed() && !ines->isSubscribed());
    m_Fixture->scenario.clearJournal();
    auto *source = new Kelvo::Actions::ContactSourceComposite({lars, max, ines}, m_Owner.get());
    // Built here and not with providerFor(), which takes a single contact.
    Kelvo::Actions::Provider *provider
        = m_Factory->createActionsProvider(m_Owner.get(), true, nullptr);
    provider->setAcceptedActions({Action::SetFavorite}, true);
    provider->setActionSource(source);
    QVERIFY(provider->getActionById(Action::SetFavorite));
    LogCapture log;
    provider->getActionById(Action::SetFavorite)->trigger();
    // The marks and the subscriptions come back from the server, so both are awaited.
    QTRY_VERIFY(max->isFavorite() && ines->isFavorite());
    QTRY_VERIFY(max->isSubscribed() && ines->isSubscribed());
    // Lars is a favourite already and is left out, so three selected contacts give two requests of
    // each kind.
    QCOMPARE(journalCount(*m_Fixture, QStringLiteral("setFavorite")), 2);
    QCOMPARE(journalCount(*m_Fixture, QStringLiteral("subscribe")), 2);
    QVERIFY(log.contains(QStringLiteral("Auto-subscribing favourite contact max@test.example")));
    QVERIFY(log.contains(QStringLiteral("Auto-subscribing favourite contact ines@test.example")));
    QVERIFY(!log.contains(QStringLiteral("Auto-subscribing favourite contact lars@test.example")));

    // Now all three are favourites: removing the mark reaches each of them.
    provider->setAcceptedActions({Action::RemoveFavorite}, true);
    QVERIFY(provider->getActionById(Action::RemoveFavorite));
    provider->getActionById(Action::RemoveFavorite)->trigger();
    QTRY_VERIFY(!lars->isFavorite() && !max->isFavorite() && !ines->isFavorite());
    // The journal was not cleared in between: 2 requests for marking plus 3 for removing make 5.
    QCOMPARE(journalCount(*m_Fixture, QStringLiteral("setFavorite")), 5);

    // The server keeps the lists: the next session starts from them.
    delete m_Factory;
    // The factory was built on the session that ends here, so it is deleted before the sign-out.
    QVERIFY(m_Fixture->signOut());
    QVERIFY(m_Fixture->signIn());
    // The new session has its own contacts, so the store is fetched again and each contact is
    // looked up again; the earlier pointers must not be used.
    store = m_Fixture->session()->contactsManager();
    QTRY_VERIFY(store->isLoaded());
    for (const QString &name : {QStringLiteral("Lars"), KLongFirstName, QStringLiteral("Ines")}) {
        IContact *contact = contactNamed(store, name);
        QVERIFY(contact);
        QVERIFY(!contact->isFavorite());
        // Removing the favourite mark does not undo the subscription: Max and Ines are still
        // followed, though they became so through the mark.
        QVERIFY(contact->isSubscribed());
    }
}

void TestFactoryActions::subscriptionFollowsTheAction()
{
    signIn();
    IContact *lars = contactNamed(m_Fixture->session()->contactsManager(), QStringLiteral("Lars"));
    Kelvo::Actions::Provider *provider
        = providerFor(lars, {Action::Subscribe, Action::Unsubscribe});
    // Lars is followed from the start, so "Subscribe" does not apply to him and is missing, while
    // "Unsubscribe" is present.
    QVERIFY(!provider->getActionById(Action::Subscribe));
    LogCapture log;
    provider->getActionById(Action::Unsubscribe)->trigger();
    QTRY_VERIFY(!lars->isSubscribed());
    QVERIFY(log.contains(QStringLiteral("Unsubscribing contact: Lars Berg")));
    // The journal uses the request name "subscribe" for unsubscribing as well.
    QCOMPARE(journalCount(*m_Fixture, QStringLiteral("subscribe")), 1);
}

void TestFactoryActions::copyPhoneNumberFillsBothClipboards()
{
    signIn();
    IContact *lars = contactNamed(m_Fixture->session()->contactsManager(), QStringLiteral("Lars"));
    QVERIFY(lars);
    // Emptied first, so that a number left over from before cannot make the comparison pass.
    QGuiApplication::clipboard()->clear(QClipboard::Clipboard);
    Kelvo::Actions::Provider *provider = providerFor(lars, {Action::CopyPhoneNumber});
    QVERIFY(provider->getActionById(Action::CopyPhoneNumber));
    provider->getActionById(Action::CopyPhoneNumber)->trigger();
    QCOMPARE(QGuiApplication::clipboard()->text(QClipboard::Clipboard), QStringLiteral("+47 100"));
    // The second clipboard, filled by selecting text, does not exist on each platform, so it is
    // compared where Qt supports it.
    if (QGuiApplication::clipboard()->supportsSelection())
        QCOMPARE(QGuiApplication::clipboard()->text(QClipboard::Selection),
                 QStringLiteral("+47 100"));
}

void TestFactoryActions::onlyWebAddressesAreOpened_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("opened");
    QTest::newRow("https") << "https://example.test/a" << true;
    QTest::newRow("http") << "http://example.test/b" << true;
    QTest::newRow("file") << "file:///etc/passwd" << false;
    QTest::newRow("smb") << "smb://server/share" << false;
    QTest::newRow("custom") << "pellam-run:whatever" << false;
}

// The desktop services hand http and https to the registered handler.
void TestFactoryActions::onlyWebAddressesAreOpened()
{
    QFETCH(QString, address);
    QFETCH(bool, opened);
    signIn();
    UrlHandler handler;
    // The handler is registered for the refused schemes too. If one of them got through it would
    // land in the list and fail the test, and nothing on the desktop would be started.
    for (const char *scheme : {"http", "https", "file", "smb", "pellam-run"})
        QDesktopServices::setUrlHandler(QLatin1String(scheme), &handler, "open");
    LogCapture log;
    // The address is passed in the action's data under the key "property"; no source is needed.
    m_Factory->onActionTriggered(
        ActionData(Action::OpenActionUrl, {{QStringLiteral("property"), address}}), nullptr);
    QVERIFY(settleEvents());
    QCOMPARE(handler.opened, opened ? QStringList{address} : QStringList());
    const QString refusal = QStringLiteral("Refused to open a link outside the program, its "
                                           "scheme is not allowed: %1")
                                .arg(QUrl(address).scheme());
    // The refusal is logged exactly when nothing was opened. For pellam-run:whatever the scheme in
    // the message is "pellam-run".
    QCOMPARE(log.contains(refusal), !opened);
    // The handler is a local object, so it is unregistered before it goes out of scope.
    for (const char *scheme : {"http", "https", "file", "smb", "pellam-run"})
        QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
}

void TestFactoryActions::deletionAsksWithTheCutName()
{
    signIn();
    IContact *max = contactNamed(m_Fixture->session()->contactsManager(), KLongFirstName);
    // Confirms that the name is long enough to be cut at all.
    QCOMPARE(max->getDisplayName().size(), 31);
    Kelvo::Actions::Provider *provider = providerFor(max, {Action::DeleteContact});
    QString title;
    QString text;
    QString defaultButton;
    // The question runs its own event loop, so the trigger below does not return until it is
    // answered. The timer is started first and fires inside that loop; the values it reads are
    // kept in the locals above and compared afterwards.
    QTimer::singleShot(0, [&] {
        MessageWindow *window = openMessageWindow();
        QVERIFY(window);
        title = window->windowTitle();
        text = window->getTextLabel()->text();
        saveScreenshot(window, QStringLiteral("confirm_contact_deletion"));
        // The focused button is the one that the Enter key presses; it has to be No, so that a
        // hasty key press removes nothing.
        auto *focused = qobject_cast<QPushButton *>(window->focusWidget());
        defaultButton = focused ? focused->text() : QString();
        buttonOf(window, QDialogButtonBox::No)->click();
    });
    provider->getActionById(Action::DeleteContact)->trigger();
    QCOMPARE(title, QStringLiteral("Confirm Deletion"));
    // The first 30 characters of the 31 are kept and followed by three dots, so the last letter of
    // "Ostrowski" is missing.
    QCOMPARE(text,
             QStringLiteral("Are you sure you want to remove Maximiliana-Josephine "
                            "Ostrowsk... from your contact list?"));
    QCOMPARE(defaultButton, QStringLiteral("No"));
    QVERIFY(settleEvents());
    QCOMPARE(journalCount(*m_Fixture, QStringLiteral("removeContact")), 0);
}

void TestFactoryActions::deletionRemovesOnYes()
{
    signIn();
    Kelvo::Contacts::Contacts *store = m_Fixture->session()->contactsManager();
    IContact *lars = contactNamed(store, QStringLiteral("Lars"));
    // Noted beforehand, since the contact must not be read once it has been removed.
    const int id = lars->getId();
    Kelvo::Actions::Provider *provider = providerFor(lars, {Action::DeleteContact});
    QSignalSpy removed(store, &Kelvo::Contacts::Contacts::contactRemoved);
    // Answers from inside the question's own event loop, which holds the trigger until then.
    QTimer::singleShot(0, [] {
        MessageWindow *window = openMessageWindow();
        QVERIFY(window);
        buttonOf(window, QDialogButtonBox::Yes)->click();
    });
    provider->getActionById(Action::DeleteContact)->trigger();
    // The signal may have come during the trigger. Waiting without looking at the count first
    // would then run into the timeout.
    QVERIFY(removed.count() == 1 || removed.wait());
    QCOMPARE(removed.first().first().toInt(), id);
    QVERIFY(!store->getContact(id));
    QCOMPARE(journalCount(*m_Fixture, QStringLiteral("removeContact")), 1);
    // The count above proves that there is one such entry; the loop then checks whom it names.
    // Without the count a journal lacking the entry would pass.
    for (const QJsonObject &line : m_Fixture->scenario.journal()) {
        if (line.value(QStringLiteral("request")) == QLatin1String("removeContact"))
            QCOMPARE(line.value(QStringLiteral("args")).toObject().value("contact").toString(),
                     QStringLiteral("lars"));
    }
}

// The session ends, and the factory is deleted, while the question is open;
// Yes then removes nothing and touches nothing freed (see the sanitizer run).
void TestFactoryActions::deletionAcrossAClosedSessionRemovesNothing()
{
    signIn();
    IContact *lars = contactNamed(m_Fixture->session()->contactsManager(), QStringLiteral("Lars"));
    Kelvo::Actions::Provider *provider = providerFor(lars, {Action::DeleteContact});
    QPointer<Kelvo::Actions::Provider> guardedProvider(provider);
    // Everything happens while the trigger is still on the stack: the factory is deleted, the
    // session ends, and then Yes is clicked. The window has to survive both for the click to reach
    // it.
    QTimer::singleShot(0, [this] {
        MessageWindow *window = openMessageWindow();
        QVERIFY(window);
        delete m_Factory;
        QVERIFY(m_Fixture->signOut());
        buttonOf(window, QDialogButtonBox::Yes)->click();
    });
    LogCapture log;
    // Returns after the answer, by which time the factory it started from no longer exists.
    provider->getActionById(Action::DeleteContact)->trigger();
    QVERIFY(!m_Factory);
    QVERIFY(settleEvents());
    QCOMPARE(journalCount(*m_Fixture, QStringLiteral("removeContact")), 0);
    QVERIFY(log.contains(
        QStringLiteral("Contact not removed: the session ended while the question was open")));
}

void TestFactoryActions::alwaysOnTopFollowsTheUsersChoice()
{
    signIn();
    // Without a stored choice and without a window on top the answer is no.
    QVERIFY(!m_Factory->isWindowAlwaysOnTop());
    Kelvo::Setting::Settings(SettingKey::ApplicationType).setValue(SettingKey::AlwaysOnTop, true);
    QVERIFY(m_Factory->isWindowAlwaysOnTop());
    Kelvo::Setting::Settings(SettingKey::ApplicationType).remove(SettingKey::AlwaysOnTop);
    QVERIFY(!m_Factory->isWindowAlwaysOnTop());
    {
        // A main window kept on top by its own state.
        QWindow onTop;
        // The hint is set before the window is shown, so it is visible with the flag from the
        // start. The setting was removed above, so a yes can come from this window alone.
        onTop.setFlags(onTop.flags() | Qt::WindowStaysOnTopHint);
        onTop.show();
        QVERIFY(m_Factory->isWindowAlwaysOnTop());
    }
    // The window was destroyed at the end of the block, so the answer falls back to no; it is
    // worked out at each call and not remembered.
    QVERIFY(!m_Factory->isWindowAlwaysOnTop());
    // Takes the window manager away from under the factory. The factory has to notice this, write
    // the assertion message and answer no.
    m_Manager.reset();
    LogCapture log;
    QVERIFY(!m_Factory->isWindowAlwaysOnTop());
    QVERIFY(log.contains(
        QStringLiteral("m_CommsWindowMgr failed. Returning from failed assertion with return "
                       "value")));
}

void TestFactoryActions::callingApplicationQuestionAsksUntilAnswered()
{
    signIn();
    m_Factory->showCallProtocolFirstRunDialog();
    MessageWindow *window = waitForMessageWindow();
    QVERIFY(window);
    QCOMPARE(window->windowTitle(), QStringLiteral("Default Calling Application"));
    QCOMPARE(window->getTextLabel()->text(),
             QStringLiteral("Do you want Pellam to be the default calling application? You can "
                            "change these settings later through the Outgoing Calls section in "
                            "Options.\nAllow? "));
    QCOMPARE(window->windowModality(), Qt::NonModal);
    saveScreenshot(window, QStringLiteral("default_calling_application"));
    buttonOf(window, QDialogButtonBox::Yes)->click();
    const Kelvo::Setting::Settings application(SettingKey::ApplicationType);
    // The settings object was created before the answer was certain to be stored and still sees
    // it, so it can be asked repeatedly.
    QTRY_VERIFY(application.contains(SettingKey::DefaultCallingApplicationAnswer));
    QVERIFY(application.value(SettingKey::DefaultCallingApplicationAnswer).toBool());
    // The answer is kept locally and also reported to the server, once.
    QCOMPARE(journalCount(*m_Fixture, QStringLiteral("callProtocolQueryResponse")), 1);
    for (const QJsonObject &line : m_Fixture->scenario.journal()) {
        if (line.value(QStringLiteral("request")) == QLatin1String("callProtocolQueryResponse"))
            QCOMPARE(line.value(QStringLiteral("args")).toObject().value("accepted"),
                     QJsonValue(true));
    }
    QTRY_VERIFY(!openMessageWindow());
    // With an answer stored the question does not open again; the events are settled so that a
    // late window would be seen.
    m_Factory->showCallProtocolFirstRunDialog();
    QVERIFY(settleEvents());
    QVERIFY(!openMessageWindow());
}

void TestFactoryActions::callingApplicationQuestionClosesOnceStored()
{
    signIn();
    m_Factory->showCallProtocolFirstRunDialog();
    MessageWindow *window = waitForMessageWindow();
    QVERIFY(window);
    // The window may be deleted when it closes, so it is watched through a guarded pointer, and
    // either state counts as closed.
    QPointer<MessageWindow> guarded(window);
    // The answer is stored from elsewhere while the question is open. The window has to follow the
    // setting and close by itself.
    Kelvo::Setting::Settings(SettingKey::ApplicationType)
        .setValue(SettingKey::DefaultCallingApplicationAnswer, true);
    QTRY_VERIFY(!guarded || !guarded->isVisible());
    // Nobody clicked, so no response is sent to the server.
    QCOMPARE(journalCount(*m_Fixture, QStringLiteral("callProtocolQueryResponse")), 0);
}

void TestFactoryActions::outlookQuestionAsksUntilAnswered()
{
    signIn({{221, true}});
    // Connected before the dialog is asked for, because the signal can be emitted within that
    // call.
    QSignalSpy accepted(m_Factory.data(), &Providers::Factory::outlookFirstRunQueryAccepted);
    m_Factory->showOutlookFirstRunDialog();
    MessageWindow *window = waitForMessageWindow();
    QVERIFY(window);
    QCOMPARE(window->windowTitle(), QStringLiteral("Outlook integration"));
    QVERIFY(window->getTextLabel()->text().startsWith(
        QStringLiteral("If you have Outlook installed on your computer, you can allow the client "
                       "to search your Outlook contacts and observe calendar events.")));
    buttonOf(window, QDialogButtonBox::No)->click();
    QTRY_VERIFY(!openMessageWindow());
    const Kelvo::Setting::Settings user(
        SettingKey::UserType, Kelvo::Utils::SettingsValueBool::userDataOf(m_Fixture->session()));
    // Saying No is stored as an answer too; the key exists with the value false.
    QTRY_VERIFY(user.contains(SettingKey::OutlookContactsAnswer));
    QCOMPARE(journalCount(*m_Fixture, QStringLiteral("outlookFirstRunAnswer")), 1);
    for (const QJsonObject &line : m_Fixture->scenario.journal()) {
        if (line.value(QStringLiteral("request")) == QLatin1String("outlookFirstRunAnswer"))
            QCOMPARE(line.value(QStringLiteral("args")).toObject().value("accepted"),
                     QJsonValue(false));
    }
    // The answer No does not emit the signal.
    QCOMPARE(accepted.count(), 0);
    m_Factory->showOutlookFirstRunDialog();
    QVERIFY(settleEvents());
    QVERIFY(!openMessageWindow());
    // Once an answer is stored, a further request emits the signal at once without a window, even
    // though the stored answer was No.
    QCOMPARE(accepted.count(), 1);
}

void TestFactoryActions::outlookQuestionNotNeededIsAcceptedAtOnce()
{
    signIn({{403, true}});
    QSignalSpy accepted(m_Factory.data(), &Providers::Factory::outlookFirstRunQueryAccepted);
    m_Factory->showOutlookFirstRunDialog();
    // Item 403 replaces the question: the signal is emitted during the call, so no waiting is
    // needed.
    QCOMPARE(accepted.count(), 1);
    QVERIFY(settleEvents());
    QVERIFY(!openMessageWindow());
}

// Contacts answered already; the calendar (items 403 and 11) still asks,
// and its answer is kept by the session's calendar.
void TestFactoryActions::outlookCalendarAnswerIsKept()
{
    // Compared with the test before, item 11 is added, and that is what makes the calendar
    // question appear.
    signIn({{403, true}, {11, true}});
    const Kelvo::Setting::Settings user(
        SettingKey::UserType, Kelvo::Utils::SettingsValueBool::userDataOf(m_Fixture->session()));
    Kelvo::Utils::SettingsValueBool(SettingKey::OutlookContactsAnswer, false, m_Fixture->session())
        .setValue(false);
    m_Factory->showOutlookFirstRunDialog();
    MessageWindow *window = waitForMessageWindow();
    QVERIFY(window);
    buttonOf(window, QDialogButtonBox::Yes)->click();
    QTRY_VERIFY(!openMessageWindow());
    // The calendar answer has a key of its own, apart from the one for contacts.
    QVERIFY(user.contains(SettingKey::OutlookCalendarAnswer));
    QVERIFY(user.value(SettingKey::OutlookCalendarAnswer).toBool());
    m_Factory->showOutlookFirstRunDialog();
    QVERIFY(settleEvents());
    QVERIFY(!openMessageWindow());
}

void TestFactoryActions::callSettingsFollowTheServicesInterface_data()
{
    QTest::addColumn<Items>("configuration");
    QTest::addColumn<bool>("usable");
    // The rows grow from this map: item 236 is added for "ready with a service", and item 382 is
    // then switched off again for "not ready". So both the service and item 382 are needed.
    const QMap<int, QVariant> ready{{232, true}, {233, true}, {382, true}};
    QMap<int, QVariant> withService = ready;
    withService.insert(236, true);
    QMap<int, QVariant> notReady = withService;
    notReady.insert(382, false);
    QTest::newRow("ready with a service") << withService << true;
    QTest::newRow("ready without a service") << ready << false;
    QTest::newRow("not ready") << notReady << false;
}

// The actions "Incoming Calls" and "Outgoing Calls" carry the enabler.
void TestFactoryActions::callSettingsFollowTheServicesInterface()
{
    // The alias is needed because QFETCH is a macro and would split QMap<int, QVariant> at its
    // comma.
    QFETCH(Items, configuration);
    QFETCH(bool, usable);
    signIn(configuration);
    QAction incoming(QStringLiteral("Incoming Calls"), nullptr);
    QAction outgoing(QStringLiteral("Outgoing Calls"), nullptr);
    // The actions are recognised by their text, so the two names must match exactly.
    m_Factory->getAggregationEnabler()->aggregate(&incoming);
    m_Factory->getAggregationEnabler()->aggregate(&outgoing);
    // Until the services report ready there is no watcher, and the actions keep the enabled state
    // they were created with.
    QVERIFY(incoming.isEnabled());
    QVERIFY(!m_Factory->getCallSettingsWatcher());

    Kelvo::Services::CallSettingsHandler *handler = m_Fixture->session()->getCallSettingsHandler();
    // The signal may come repeatedly. Ten times still has to leave a single watcher, which the
    // count below checks.
    for (int run = 0; run < 10; ++run)
        emit handler->servicesReady();
    QCOMPARE(m_Factory->findChildren<Utils::SessionStateWatcherEnabler *>().size(), 1);
    QVERIFY(m_Factory->getCallSettingsWatcher());
    // The watcher follows the sub-session alone, so it is enabled in each row; the actions also
    // depend on the configuration.
    QVERIFY(m_Factory->getCallSettingsWatcher()->isEnabled());
    QCOMPARE(incoming.isEnabled(), usable);
    QCOMPARE(outgoing.isEnabled(), usable);

    // The sub-session goes down: the watcher turns off, and both actions follow it whatever the
    // row allows.
    QVERIFY(
        m_Fixture->scenario.dispatch({{QStringLiteral("kind"), QStringLiteral("subSessionState")},
                                      {QStringLiteral("subSession"), QStringLiteral("jask")},
                                      {QStringLiteral("up"), false}}));
    QTRY_VERIFY(!m_Factory->getCallSettingsWatcher()->isEnabled());
    QVERIFY(!incoming.isEnabled());
    QVERIFY(!outgoing.isEnabled());
    m_Fixture->scenario.subSessionState(Kelvo::Sessions::SubSession::JASK, true);
    QTRY_VERIFY(m_Factory->getCallSettingsWatcher()->isEnabled());
    // When the sub-session is back the actions return to what the configuration allows, not simply
    // to enabled.
    QCOMPARE(incoming.isEnabled(), usable);
    QCOMPARE(outgoing.isEnabled(), usable);
}

void TestFactoryActions::groupMembershipFollowsTheSender_data()
{
    QTest::addColumn<bool>("add");
    QTest::addColumn<QString>("request");
    QTest::newRow("add") << true << "addToGroup";
    QTest::newRow("remove") << false << "removeFromGroup";
}

// Contact ids 1 and 2 are Lars and Max; 99 matches nobody and is skipped.
void TestFactoryActions::groupMembershipFollowsTheSender()
{
    QFETCH(bool, add);
    QFETCH(QString, request);
    signIn();
    QAction action(nullptr);
    // The action's data is the group's id; the contacts are in the CONTACT_ID property.
    action.setData(1);
    action.setProperty("CONTACT_ID", QVariant::fromValue(QList<int>{1, 2, 99}));
    // The slots take no ids as arguments and read them from the action that sent the signal, so
    // they are reached through a connection and not called directly.
    QObject::connect(&action, &QAction::triggered, m_Factory.data(),
                     add ? &Providers::Factory::addToGroupTriggered
                         : &Providers::Factory::removeFromGroupTriggered);
    action.trigger();
    // Three ids are given and two requests go out, since 99 is dropped without stopping the
    // others.
    QTRY_COMPARE(journalCount(*m_Fixture, request), 2);
    const QModelIndex team = m_Fixture->session()->contactsManager()->groups()->index(0, 0);
    // Three rows after adding and one after removing: the group also holds a contact that the
    // action does not name, and that one stays.
    QTRY_COMPARE(m_Fixture->session()->contactsManager()->groups()->rowCount(team), add ? 3 : 1);

    LogCapture log;
    // An action without data names no group, so the slot stops at its assertion and sends nothing
    // on.
    QAction noGroup(nullptr);
    QObject::connect(&noGroup, &QAction::triggered, m_Factory.data(),
                     &Providers::Factory::addToGroupTriggered);
    noGroup.trigger();
    QVERIFY(log.contains(QStringLiteral("data.isValid() failed. Returning from failed assertion")));
}

void TestFactoryActions::groupRemovalAsksWithItsNameAsText()
{
    // A name with markup in it shows whether the question treats it as text: with rich text the
    // tags would vanish from view and "Sales" would be bold.
    signIn({}, QStringLiteral("<b>Sales</b>"));
    QSignalSpy removed(m_Fixture->session()->contactsManager(),
                       &Kelvo::Contacts::Contacts::groupRemoved);
    QAction action(nullptr);
    // The id of the only group in this session.
    action.setData(1);
    QObject::connect(&action, &QAction::triggered, m_Factory.data(),
                     &Providers::Factory::removeGroupTriggered);
    action.trigger();
    MessageWindow *window = waitForMessageWindow();
    QVERIFY(window);
    QCOMPARE(window->windowTitle(), QStringLiteral("Confirm Deletion"));
    QCOMPARE(window->getTextLabel()->text(),
             QStringLiteral("Are you sure you want to remove <b>Sales</b> group from your list?"));
    // The text alone would be equal in both formats, so the format of the label is checked as
    // well.
    QCOMPARE(window->getTextLabel()->textFormat(), Qt::PlainText);
    saveScreenshot(window, QStringLiteral("confirm_group_removal"));
    QVERIFY(window->getDefaultButton());
    // Here the default button is the one that removes, unlike the deletion of a contact, where No
    // has the focus.
    QCOMPARE(window->getDefaultButton()->text(), QStringLiteral("Remove Group"));
    QCOMPARE(journalCount(*m_Fixture, QStringLiteral("removeGroup")), 0);
    window->getDefaultButton()->click();
    // Accepts a signal that came during the click as well as one that is still to come.
    QVERIFY(removed.count() == 1 || removed.wait());
    QCOMPARE(removed.first().first().toInt(), 1);
    QCOMPARE(journalCount(*m_Fixture, QStringLiteral("removeGroup")), 1);
    QCOMPARE(m_Fixture->session()->contactsManager()->groups()->rowCount(), 0);
}

void TestFactoryActions::groupRemovalWithoutQuestion()
{
    signIn();
    // The user has turned the question off. The default is true, so a user without this setting is
    // asked.
    Kelvo::Utils::SettingsValueBool(SettingKey::ConfirmGroupRemoval, true, m_Fixture->session())
        .setValue(false);
    QSignalSpy removed(m_Fixture->session()->contactsManager(),
                       &Kelvo::Contacts::Contacts::groupRemoved);
    QAction action(nullptr);
    action.setData(1);
    QObject::connect(&action, &QAction::triggered, m_Factory.data(),
                     &Providers::Factory::removeGroupTriggered);
    action.trigger();
    // Checked right after the trigger: the removal starts without a window.
    QVERIFY(!openMessageWindow());
    QVERIFY(removed.count() == 1 || removed.wait());
}

void TestFactoryActions::groupRenameGoesThroughTheNameWindow()
{
    signIn();
    Kelvo::Contacts::Contacts *store = m_Fixture->session()->contactsManager();
    QAction action(nullptr);
    action.setData(1);
    QObject::connect(&action, &QAction::triggered, m_Factory.data(),
                     &Providers::Factory::editGroupTriggered);
    action.trigger();
    // The name window opens during the trigger, so it is looked up without waiting. The guarded
    // pointer turns null when the window is deleted.
    QPointer<Widgets::GroupNameInput> window(openGroupNameInput());
    QVERIFY(window);
    QCOMPARE(window->windowTitle(), QStringLiteral("Edit Group"));
    auto *edit = window->findChild<QLineEdit *>(QStringLiteral("nameEdit"));
    // The window starts with the present name, so the user edits it and does not type it anew.
    QCOMPARE(edit->text(), QStringLiteral("Team"));
    // The blanks at both ends are there to be trimmed: "  Support " has to arrive as "Support".
    edit->setText(QStringLiteral("  Support "));
    // Emits the line edit's signal as if Enter had been pressed, without depending on keyboard
    // focus.
    QMetaObject::invokeMethod(edit, "returnPressed");
    QTRY_VERIFY(!window);
    // The new name comes back from the server, so it is awaited in the store; the model must then
    // show it too.
    QTRY_COMPARE(store->getGroup(1)->getName(), QStringLiteral("Support"));
    QCOMPARE(store->groups()->index(0, 0).data().toString(), QStringLiteral("Support"));
    QCOMPARE(journalCount(*m_Fixture, QStringLiteral("renameGroup")), 1);
    for (const QJsonObject &line : m_Fixture->scenario.journal()) {
        if (line.value(QStringLiteral("request")) == QLatin1String("renameGroup"))
            QCOMPARE(line.value(QStringLiteral("args")).toObject(),
                     QJsonObject({{QStringLiteral("group"), QStringLiteral("Team")},
                                  {QStringLiteral("name"), QStringLiteral("Support")}}));
    }

    // Data that names no group opens nothing.
    action.setData(7);
    action.trigger();
    QVERIFY(!openGroupNameInput());
}

void TestFactoryActions::groupRenameWindowClosesWithTheFactory()
{
    signIn();
    QAction action(nullptr);
    action.setData(1);
    QObject::connect(&action, &QAction::triggered, m_Factory.data(),
                     &Providers::Factory::editGroupTriggered);
    action.trigger();
    QPointer<Widgets::GroupNameInput> window(openGroupNameInput());
    QVERIFY(window);
    // The rename is still open when the factory goes. The window has to be closed with it, or a
    // later Enter would act through a factory that is gone.
    delete m_Factory;
    QTRY_VERIFY(!window);
    QCOMPARE(journalCount(*m_Fixture, QStringLiteral("renameGroup")), 0);
}

void TestFactoryActions::addedContactIsSynchronised_data()
{
    // The column of keys holds what the contact is looked up by. A contact without a name of its
    // own is looked up by its address under "34", one with just a number under "20". An empty
    // object means that no lookup is sent.
    QTest::addColumn<QString>("jid");
    QTest::addColumn<QString>("displayName");
    QTest::addColumn<QString>("phone");
    QTest::addColumn<QJsonObject>("keys");
    QTest::addColumn<QString>("firstName");
    QTest::newRow("name made from the address")
        << "eva@test.example"
        << ""
        << "" << QJsonObject{{"34", "eva@test.example"}} << "Eva";
    // The number is reduced to its plus sign and digits before it is sent: "+47 (500)" becomes
    // "+47500".
    QTest::newRow("number only") << ""
                                 << "Caller"
                                 << "+47 (500)" << QJsonObject{{"20", "+47500"}} << "Eva";
    QTest::newRow("real name, no number") << "eva@test.example"
                                          << "Eva from the call"
                                          << "" << QJsonObject() << QString();
}

// Eva is in the directory, not among the user's contacts; the contact the
// action carries has only what a call or a search gave.
void TestFactoryActions::addedContactIsSynchronised()
{
    QFETCH(QString, jid);
    QFETCH(QString, displayName);
    QFETCH(QString, phone);
    QFETCH(QJsonObject, keys);
    QFETCH(QString, firstName);
    QJsonObject eva = person(QStringLiteral("eva"), QStringLiteral("Eva"), QStringLiteral("Nilsen"),
                             QStringLiteral("+47 500"));
    eva.insert(QStringLiteral("jid"), QStringLiteral("eva@test.example"));
    // Eva is put in the directory list and not among the contacts, so the store does not know her
    // at first.
    signIn({}, QStringLiteral("Team"), {{QStringLiteral("directory"), QJsonArray{eva}}});
    Kelvo::Contacts::Contacts *store = m_Fixture->session()->contactsManager();
    using Kelvo::Contacts::Properties;
    // The id -1 marks a contact that is not in the store yet.
    auto *found = new IContact(-1, m_Owner.get());
    // Empty columns are set as invalid values and not as empty texts, so the contact looks as if
    // the field had not been given.
    found->setPropertyValue(Properties::Jid, jid.isEmpty() ? QVariant() : QVariant(jid));
    found->setPropertyValue(Properties::QuillonUid, QStringLiteral("eva"));
    found->setPropertyValue(Properties::DisplayName,
                            displayName.isEmpty() ? QVariant() : QVariant(displayName));
    found->setPropertyValue(Properties::WorkPhone, phone.isEmpty() ? QVariant() : QVariant(phone));
    auto *source = new Kelvo::Actions::ContactSourceComposite({found}, m_Owner.get());
    LogCapture log;
    m_Factory->onActionTriggered(ActionData(Action::AddContact), source);
    QVERIFY(log.contains(QStringLiteral("Adding manually: ") + found->getDisplayName()));
    // The store keeps an object of its own. The contact from the action stays with its owner, and
    // later changes show in the stored one.
    IContact *stored = store->getStoredContact(found, true);
    QVERIFY(stored);
    QVERIFY(stored != found);
    QTRY_COMPARE(journalCount(*m_Fixture, QStringLiteral("addContact")), 1);
    if (keys.isEmpty()) {
        // To prove that nothing is sent, the pending events are run first; a lookup that was
        // merely late would otherwise go unnoticed.
        QVERIFY(settleEvents());
        QCOMPARE(journalCount(*m_Fixture, QStringLiteral("syncContact")), 0);
        return;
    }
    // The first and last name were not in the contact that was added, so they can come only from
    // the directory entry.
    QTRY_COMPARE(stored->getPropertyValue(Properties::FirstName).toString(), firstName);
    QCOMPARE(stored->getPropertyValue(Properties::LastName).toString(), QStringLiteral("Nilsen"));
    QCOMPARE(journalCount(*m_Fixture, QStringLiteral("syncContact")), 1);
    for (const QJsonObject &line : m_Fixture->scenario.journal()) {
        if (line.value(QStringLiteral("request")) == QLatin1String("syncContact"))
            QCOMPARE(line.value(QStringLiteral("args")).toObject(),
                     QJsonObject({{QStringLiteral("contact"), QStringLiteral("eva")},
                                  {QStringLiteral("keys"), keys}}));
    }
}

QTEST_MAIN(TestFactoryActions)
#include "tst_factory_actions.moc"
