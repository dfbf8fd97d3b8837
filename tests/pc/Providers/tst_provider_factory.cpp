// The provider factory of one session: what it keeps of the session, the
// core-library providers it makes, and what is left of it once the session
// has closed.
#include "Providers/config_xml.h"
#include "Providers/factory.h"
#include "Providers/media_audio_helper.h"
#include "Providers/profile_picture_helper.h"
#include "Utils/Communications/communication_session_ui_helper.h"
#include "Utils/Menu/aggregation_enabler.h"
#include "session_fixture.h"

#include <kelvo/actions/call_services_enabler.h>
#include <kelvo/actions/email_enabler.h>
#include <kelvo/actions/provider.h>
#include <kelvo/actions/source.h>
#include <kelvo/contacts/contacts.h>
#include <kelvo/media_engine/call_controller_base.h>
#include <kelvo/media_engine/i_media_handler_audio.h>
#include <kelvo/sessions/session_manager_base.h>
#include <kelvo/setting/settings.h>
#include <quor/log_capture.h>
#include <win/registry_settings.h>

#include <QtCore/QDir>
#include <QtCore/QJsonObject>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <memory>

using Kelvo::Actions::Action;
using Kelvo::Actions::ActionData;
using Quor::Core::Logging::LogCapture;

namespace {

// Set to true, this item lets a provider offer Action::Call and gives the factory a media audio
// helper; the tests below switch it to get either case.
const int KAudioCallsItem = 114;

using Items = QMap<int, QVariant>;

// A source that offers a call to one address.
class CallSource : public Kelvo::Actions::Source
{
public:
    // One action that depends on the account and one that does not. This lets a test tell an
    // action refused by the configuration from one dropped because its id is not accepted.
    QList<ActionData> getActions() const override
    {
        return {ActionData(Action::Call, {{QStringLiteral("address"), QStringLiteral("lars")}}),
                ActionData(Action::CopyPhoneNumber)};
    }
    // The number comes back in the log line "source type 1" that
    // reportsOfItsProvidersReachTheFactory() looks for, so the two must agree.
    int getSourceType() const override { return 1; }
};

} // namespace

// Each test makes its own session and factory. The fixture is declared before the factory, so a
// factory on the stack is destroyed while the fixture still exists.
class TestProviderFactory : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void keepsTheSessionAndItsContactsWithoutAParent();
    void holdsTheAccountsFeatureCodes_data();
    void holdsTheAccountsFeatureCodes();
    void makesProvidersOwnedByTheCallerWithTheAccountsActions_data();
    void makesProvidersOwnedByTheCallerWithTheAccountsActions();
    void reportsOfItsProvidersReachTheFactory();
    void outlivesItsSessionWithoutTouchingIt();
    void ownsItsHelpers_data();
    void ownsItsHelpers();
    void outputVolumeIsKeptAcrossSessions();
    void mailActionsFollowTheDefaultMailApplication_data();
    void mailActionsFollowTheDefaultMailApplication();

private:
    std::unique_ptr<QTemporaryDir> m_Folder;
};

// The registry stand-in and the settings stay inside the test's folders.
void TestProviderFactory::initTestCase()
{
    // Test mode moves the writable standard locations to separate test folders.
    // mailActionsFollowTheDefaultMailApplication() deletes a folder under the configuration
    // location, which without this line would lie in the user's real configuration.
    QStandardPaths::setTestModeEnabled(true);
}

void TestProviderFactory::init()
{
    // Replacing the QTemporaryDir also removes the folder of the test or data row before, so each
    // one starts with an empty folder.
    m_Folder.reset(new QTemporaryDir());
    QVERIFY(m_Folder->isValid());
}

void TestProviderFactory::keepsTheSessionAndItsContactsWithoutAParent()
{
    SessionFixture fixture(m_Folder->path(), Items());
    QVERIFY(fixture.ready());
    QVERIFY(fixture.signIn());

    Providers::Factory factory(fixture.session(), fixture.session()->contactsManager());

    // With no parent the factory belongs to whoever made it: here the stack, elsewhere a
    // unique_ptr or a plain delete.
    QCOMPARE(factory.parent(), nullptr);
    QCOMPARE(factory.getSession(), fixture.session());
    QCOMPARE(factory.getContacts(), fixture.session()->contactsManager());
}

void TestProviderFactory::holdsTheAccountsFeatureCodes_data()
{
    QTest::addColumn<QJsonObject>("codes");
    QTest::addColumn<QString>("retrieveParkedCall");
    QTest::addColumn<QString>("pullCall");
    QTest::newRow("both") << QJsonObject{{"retrieveParkedCall", "*88"}, {"pullCall", "*11"}}
                          << QStringLiteral("*88") << QStringLiteral("*11");
    // A code the account lacks must come out as an empty string.
    QTest::newRow("pull only") << QJsonObject{{"pullCall", "*11"}} << QString()
                               << QStringLiteral("*11");
}

// The factory, made without a parent, still asks its session's server for
// the codes the call tab dials.
void TestProviderFactory::holdsTheAccountsFeatureCodes()
{
    QFETCH(QJsonObject, codes);
    QFETCH(QString, retrieveParkedCall);
    QFETCH(QString, pullCall);
    // The last argument carries the row's codes under "featureCodes"; the configuration itself is
    // empty, so the codes do not depend on any configuration item.
    SessionFixture fixture(m_Folder->path(), Items(), {}, QStringLiteral("Team"), {},
                           {{QStringLiteral("featureCodes"), codes}});
    QVERIFY(fixture.ready());
    QVERIFY(fixture.signIn());

    Providers::Factory factory(fixture.session(), fixture.session()->contactsManager());
    // The codes arrive after the constructor has returned, so this runs the event loop until the
    // value matches or the time is up. It waits for the pull code because both rows have one. The
    // retrieve code is empty in "pull only", so waiting for that would succeed before any answer
    // had come.
    QTRY_COMPARE(factory.getCallServicesEnabler()->getCallPullCode(), pullCall);
    QCOMPARE(factory.getCallServicesEnabler()->getRetrieveCallParkCode(), retrieveParkedCall);
}

void TestProviderFactory::makesProvidersOwnedByTheCallerWithTheAccountsActions_data()
{
    // "enabled" is handed to createActionsProvider(), and "offersCall" says whether the call
    // action should exist at all. The two are independent: a disabled provider still offers the
    // call.
    QTest::addColumn<Items>("configuration");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("offersCall");

    QTest::newRow("calls allowed, enabled") << Items{{KAudioCallsItem, true}} << true << true;
    QTest::newRow("calls allowed, disabled") << Items{{KAudioCallsItem, true}} << false << true;
    QTest::newRow("calls not allowed") << Items{{KAudioCallsItem, false}} << true << false;
}

void TestProviderFactory::makesProvidersOwnedByTheCallerWithTheAccountsActions()
{
    QFETCH(Items, configuration);
    QFETCH(bool, enabled);
    QFETCH(bool, offersCall);
    SessionFixture fixture(m_Folder->path(), configuration);
    QVERIFY(fixture.ready());
    QVERIFY(fixture.signIn());
    Providers::Factory factory(fixture.session(), fixture.session()->contactsManager());
    QObject owner;
    CallSource source;

    QPointer<Kelvo::Actions::Provider> provider
        = factory.createActionsProvider(&owner, enabled, nullptr);
    QVERIFY(provider);
    QCOMPARE(provider->parent(), &owner);
    provider->setAcceptedActions({Action::Call, Action::CopyPhoneNumber}, true);
    provider->setActionSource(&source);

    Action *call = provider->getActionById(Action::Call);
    // A call the account may not make is absent, while one from a disabled provider is present but
    // disabled. In the row "calls allowed, disabled" the pointer is therefore set and isEnabled()
    // is false.
    QCOMPARE(call != nullptr, offersCall);
    if (call)
        QCOMPARE(call->isEnabled(), enabled);
    // Copying is left to the user interface: the source alone decides.
    QVERIFY(provider->getActionById(Action::CopyPhoneNumber));

    // Without appending, the ids given are the only ones accepted.
    provider->setAcceptedActions({Action::CopyPhoneNumber}, false);
    // The new list works on the source already set: CallSource still offers the call, but its id
    // is no longer accepted.
    QVERIFY(!provider->getActionById(Action::Call));
    QVERIFY(provider->getActionById(Action::CopyPhoneNumber));
}

void TestProviderFactory::reportsOfItsProvidersReachTheFactory()
{
    SessionFixture fixture(m_Folder->path(), Items{{KAudioCallsItem, true}});
    QVERIFY(fixture.ready());
    QVERIFY(fixture.signIn());
    Providers::Factory factory(fixture.session(), fixture.session()->contactsManager());
    QObject owner;
    CallSource source;
    Kelvo::Actions::Provider *provider = factory.createActionsProvider(&owner, true, nullptr);
    // Started after the factory and the provider are made and just before the signals, so that the
    // lines searched for come from the two emits.
    LogCapture log;

    // The signals are emitted by hand, so no action has to be triggered. The chat action is not
    // among those CallSource offers; the factory's report goes by the data in the signal.
    emit provider->actionTriggered(ActionData(Action::Chat), &source);
    // The null first argument takes the place of the action that is already gone.
    emit provider->actionConfirmationRequired(nullptr, ActionData(Action::Call), &source);

    QVERIFY(
        log.contains(QStringLiteral("Action Chat of source type 1 is left to the core library")));
    // The question for an action that is already gone closes at once.
    QVERIFY(log.contains(QStringLiteral("action was deleted while message window opened")));
}

void TestProviderFactory::outlivesItsSessionWithoutTouchingIt()
{
    SessionFixture fixture(m_Folder->path(), Items{{KAudioCallsItem, true}});
    QVERIFY(fixture.ready());
    QVERIFY(fixture.signIn());
    // Held by pointer because the test destroys the factory midway, after the session has closed
    // but while the provider is still alive.
    std::unique_ptr<Providers::Factory> factory(
        new Providers::Factory(fixture.session(), fixture.session()->contactsManager()));
    // The spy has to be connected before signing out, while the session still exists to be
    // watched.
    QSignalSpy gone(fixture.session(), &QObject::destroyed);

    QVERIFY(fixture.signOut());
    // The session may already be destroyed when signOut() returns. In that case wait() alone would
    // wait for a second signal and fail at its timeout, so the count is looked at first.
    QVERIFY(gone.count() == 1 || gone.wait());

    // Both getters must give null, not pointers to the destroyed session and its contacts.
    QCOMPARE(factory->getSession(), nullptr);
    QCOMPARE(factory->getContacts(), nullptr);
    LogCapture log;
    QObject owner;
    CallSource source;
    // Even without a session the caller gets a provider object and not null, so it can be set up
    // as usual; it just has nothing to offer.
    Kelvo::Actions::Provider *provider = factory->createActionsProvider(&owner, true, nullptr);
    provider->setAcceptedActions({Action::Call}, true);
    provider->setActionSource(&source);
    // The configuration allows calls and the source offers one, as in the earlier test where the
    // action appears, so its absence here comes from the closed session.
    QVERIFY(!provider->getActionById(Action::Call));
    QVERIFY(
        log.contains(QStringLiteral("Actions provider made without a session offers no actions")));
    factory.reset();
    // The provider belongs to the owner passed in, not to the factory, and so must survive the
    // factory's end.
    QCOMPARE(provider->parent(), &owner);
}

void TestProviderFactory::ownsItsHelpers_data()
{
    QTest::addColumn<Items>("configuration");
    QTest::addColumn<bool>("audio");
    QTest::newRow("audio calls") << Items{{KAudioCallsItem, true}} << true;
    // Item 120 is enough by itself: a session with video calls needs the audio helper too.
    QTest::newRow("video calls") << Items{{120, true}} << true;
    QTest::newRow("no calls") << Items() << false;
}

void TestProviderFactory::ownsItsHelpers()
{
    QFETCH(Items, configuration);
    QFETCH(bool, audio);
    SessionFixture fixture(m_Folder->path(), configuration);
    QVERIFY(fixture.ready());
    QVERIFY(fixture.signIn());
    auto *factory = new Providers::Factory(fixture.session(), fixture.session()->contactsManager());
    // A QPointer turns null when its object is deleted, which lets the test see below that the
    // helpers went with the factory.
    QPointer<QObject> helpers[]
        = {factory->getConfigXML(), factory->getProfilePictureHelper(),
           factory->getCommunicationSessionUiHelper(), factory->getAggregationEnabler()};
    for (const QPointer<QObject> &helper : helpers) {
        QVERIFY(helper);
        QCOMPARE(helper->parent(), factory);
    }
    // Without calls the getter returns null, so the parent is checked only in the rows that expect
    // a helper.
    QPointer<Providers::MediaAudioHelper> audioHelper(factory->getMediaAudioHelper());
    QCOMPARE(bool(audioHelper), audio);
    if (audio)
        QCOMPARE(audioHelper->parent(), factory);
    // Deleting a QObject deletes its children, and each helper was shown above to be a child of
    // the factory.
    delete factory;
    for (const QPointer<QObject> &helper : helpers)
        QVERIFY(!helper);
    QVERIFY(!audioHelper);
}

// The media engine starts each session at its own volume; the user's comes back.
void TestProviderFactory::outputVolumeIsKeptAcrossSessions()
{
    // A volume left by an earlier run would be applied to this session too, and the helper would
    // then not start at the engine's own volume.
    Kelvo::Setting::Settings(Kelvo::Setting::SettingKey::ApplicationType)
        .remove(Kelvo::Setting::SettingKey::OutputVolume);
    SessionFixture fixture(m_Folder->path(), Items{{KAudioCallsItem, true}});
    QVERIFY(fixture.ready());
    QVERIFY(fixture.signIn());
    Kelvo::MediaEngine::IMediaHandlerAudio *audio
        = fixture.session()->getMediaCallController()->GetMediaHandlerAudio();
    // The later checks tell a restored volume from a fresh one only while the engine's own volume
    // is not 80.
    const int engineVolume = audio->getOutputVolume();
    {
        // The inner block ends this factory and its helper before the session is signed out.
        Providers::Factory factory(fixture.session(), fixture.session()->contactsManager());
        Providers::MediaAudioHelper *helper = factory.getMediaAudioHelper();
        QCOMPARE(helper->getSystemVolume(), engineVolume);
        QSignalSpy volume(helper, &Providers::MediaAudioHelper::systemVolumeChanged);
        QSignalSpy headset(helper, &Providers::MediaAudioHelper::usingHeadsetChanged);
        // This is the value that must come back in the next session; the signal has to report it
        // exactly once.
        helper->setSystemVolume(80);
        QCOMPARE(volume.count(), 1);
        QCOMPARE(volume.first().first().toInt(), 80);
        helper->setIsUsingHeadset(true);
        QVERIFY(helper->isUsingHeadset());
        QCOMPARE(headset.count(), 1);
    }
    QVERIFY(fixture.signOut());
    QVERIFY(fixture.signIn());
    // Signing in again makes a new session, so the audio handler is fetched anew; the earlier
    // pointer belonged to the closed one.
    audio = fixture.session()->getMediaCallController()->GetMediaHandlerAudio();
    // Checked before a factory exists, to show that the new session really is back at the engine's
    // volume.
    QCOMPARE(audio->getOutputVolume(), engineVolume);
    Providers::Factory factory(fixture.session(), fixture.session()->contactsManager());
    // Making the factory is enough to bring back the 80. The handler is asked before
    // getMediaAudioHelper() is called, so the restoring cannot depend on that call.
    QCOMPARE(audio->getOutputVolume(), 80);
    QCOMPARE(factory.getMediaAudioHelper()->getSystemVolume(), 80);
    QVERIFY(!factory.getMediaAudioHelper()->getSystemMute());
}

void TestProviderFactory::mailActionsFollowTheDefaultMailApplication_data()
{
    // "command" is the program registered for mailto, with an empty string meaning that nothing is
    // registered. "offered" is whether a default mail application should be found.
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("offered");
    // Any program that exists will do, as the test only looks for it and sends no mail;
    // findExecutable() gives its full path.
    QTest::newRow("mail program found")
        << QStandardPaths::findExecutable(QStringLiteral("sh")) << true;
    QTest::newRow("mail program missing") << "/nonexistent/mailer.exe" << false;
    QTest::newRow("no mail program") << QString() << false;
}

// A mail client registered for "mailto" whose program exists enables e-mail actions.
void TestProviderFactory::mailActionsFollowTheDefaultMailApplication()
{
    QFETCH(QString, command);
    QFETCH(bool, offered);
    // The registry entries lie in a folder shared by all rows, so what an earlier row registered
    // is removed first.
    QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
         + QStringLiteral("/Orvik/registry"))
        .removeRecursively();
    if (!command.isEmpty())
        Win::RegistrySettings(QStringLiteral("HKEY_LOCAL_MACHINE\\SOFTWARE\\Clients\\Mail"))
            .setValue(QStringLiteral("Mailer/Protocols/mailto/shell/open/command/."), command);
    SessionFixture fixture(m_Folder->path(), Items());
    QVERIFY(fixture.ready());
    QVERIFY(fixture.signIn());
    // The capture has to start before the factory is made, because the search for the mail
    // application runs in its constructor.
    LogCapture log;
    Providers::Factory factory(fixture.session(), fixture.session()->contactsManager());
    QVERIFY(log.contains(QStringLiteral("Looking for default app for protocol: mailto")));
    QCOMPARE(factory.getDefaultEmailAppEnabler()->hasDefaultMailApp(), offered);
}

QTEST_MAIN(TestProviderFactory)
#include "tst_provider_factory.moc"
