// The provider factory of one session: what it keeps of the session, the
// core-library providers it makes, and what is left of it once the session
// has closed.
#include "Providers/factory.h"
#include "session_fixture.h"

#include <kelvo/actions/provider.h>
#include <kelvo/actions/source.h>
#include <kelvo/contacts/contacts.h>
#include <kelvo/sessions/session_manager_base.h>
#include <quor/log_capture.h>

#include <QtCore/QTemporaryDir>
#include <QtTest/QSignalSpy>
#include <QtTest/QtTest>

#include <memory>

using Kelvo::Actions::Action;
using Kelvo::Actions::ActionData;
using Quor::Core::Logging::LogCapture;

namespace {

const int KAudioCallsItem = 114;

using Items = QMap<int, QVariant>;

// A source that offers a call to one address.
class CallSource : public Kelvo::Actions::Source
{
public:
    QList<ActionData> getActions() const override
    {
        return {ActionData(Action::Call, {{QStringLiteral("address"), QStringLiteral("lars")}}),
                ActionData(Action::CopyPhoneNumber)};
    }
    int getSourceType() const override { return 1; }
};

} // namespace

class TestProviderFactory : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void keepsTheSessionAndItsContactsWithoutAParent();
    void makesProvidersOwnedByTheCallerWithTheAccountsActions_data();
    void makesProvidersOwnedByTheCallerWithTheAccountsActions();
    void reportsOfItsProvidersReachTheFactory();
    void outlivesItsSessionWithoutTouchingIt();

private:
    std::unique_ptr<QTemporaryDir> m_Folder;
};

void TestProviderFactory::init()
{
    m_Folder.reset(new QTemporaryDir());
    QVERIFY(m_Folder->isValid());
}

void TestProviderFactory::keepsTheSessionAndItsContactsWithoutAParent()
{
    SessionFixture fixture(m_Folder->path(), Items());
    QVERIFY(fixture.ready());
    QVERIFY(fixture.signIn());

    Providers::Factory factory(fixture.session(), fixture.session()->contactsManager());

    QCOMPARE(factory.parent(), nullptr);
    QCOMPARE(factory.getSession(), fixture.session());
    QCOMPARE(factory.getContacts(), fixture.session()->contactsManager());
}

void TestProviderFactory::makesProvidersOwnedByTheCallerWithTheAccountsActions_data()
{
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
    QCOMPARE(call != nullptr, offersCall);
    if (call)
        QCOMPARE(call->isEnabled(), enabled);
    // Copying is left to the user interface: the source alone decides.
    QVERIFY(provider->getActionById(Action::CopyPhoneNumber));

    provider->setAcceptedActions({Action::Call}, false);
    QVERIFY(!provider->getActionById(Action::Call));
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
    LogCapture log;

    emit provider->actionTriggered(ActionData(Action::Chat), &source);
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
    std::unique_ptr<Providers::Factory> factory(
        new Providers::Factory(fixture.session(), fixture.session()->contactsManager()));
    QSignalSpy gone(fixture.session(), &QObject::destroyed);

    QVERIFY(fixture.signOut());
    QVERIFY(gone.count() == 1 || gone.wait());

    QCOMPARE(factory->getSession(), nullptr);
    QCOMPARE(factory->getContacts(), nullptr);
    LogCapture log;
    QObject owner;
    CallSource source;
    Kelvo::Actions::Provider *provider = factory->createActionsProvider(&owner, true, nullptr);
    provider->setAcceptedActions({Action::Call}, true);
    provider->setActionSource(&source);
    QVERIFY(!provider->getActionById(Action::Call));
    QVERIFY(
        log.contains(QStringLiteral("Actions provider made without a session offers no actions")));
    factory.reset();
    QCOMPARE(provider->parent(), &owner);
}

QTEST_MAIN(TestProviderFactory)
#include "tst_provider_factory.moc"
