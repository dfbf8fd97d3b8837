// The actions of the simulated library: a provider is a list of the actions
// it accepts, in accepted order, that its source offers and the account
// allows; contacts, history entries and selections of them are its sources.
#include "kelvo_fixture.h"

#include <kelvo/actions/action.h>
#include <kelvo/actions/actions_provider_factory.h>
#include <kelvo/actions/contact_source_composite.h>
#include <kelvo/actions/provider.h>
#include <kelvo/configuration/config.h>
#include <kelvo/contacts/i_contact.h>
#include <kelvo/media_engine/device_watcher.h>
#include <kelvo/models/timeline_entry.h>
#include <kelvo/setting/settings.h>

#include <QtCore/QTemporaryDir>
#include <QtTest/QSignalSpy>

using namespace Kelvo;
using Actions::Action;
using Contacts::IContact;
using Contacts::Properties;

namespace {

using Ids = QList<int>;
using Items = QMap<int, QVariant>;

// Calls, video calls and calls from the desk phone are allowed.
const Items s_AllCalls{{114, true}, {120, true}, {399, true}};

// Reads the rows as a view does, by index and role, so the test covers data() and not just the
// provider's own lookups. The result has one entry per row: a row without an Action keeps its
// place as 0.
Ids rowIds(const Actions::Provider &provider)
{
    Ids ids;
    for (int row = 0; row < provider.rowCount(); ++row) {
        // The role carries a QObject pointer. The cast gives null for an empty value and for an
        // object of another type, and both end up as 0 below.
        const auto *action = qobject_cast<Action *>(
            provider.index(row, 0).data(Actions::Provider::ActionRole).value<QObject *>());
        ids << (action ? int(action->getId()) : 0);
    }
    return ids;
}

// Lists what a source offers in the source's own order, before a provider has applied its accepted
// list or the account's configuration.
Ids offeredIds(const Actions::Source &source)
{
    Ids ids;
    for (const Actions::ActionData &data : source.getActions())
        ids << data.getId();
    return ids;
}

// The data tables hold ids as plain ints, and this turns them back into the enum for
// setAcceptedActions(). Order and duplicates are kept, and a number is not checked against the
// enum's values.
QList<Action::Id> actionIds(const Ids &ids)
{
    QList<Action::Id> result;
    for (int id : ids)
        result << Action::Id(id);
    return result;
}

// A contact of the user's list (identifier 5) with a number, a chat address
// and a web address.
void fillContact(IContact &contact)
{
    // Filling these three adds Unsubscribe, Chat, the calls, CopyPhoneNumber and OpenActionUrl to
    // what contact 5 offers. The spaces in the number matter: the tests expect the call's address
    // back exactly as written here.
    contact.setPropertyValue(Properties::WorkPhone, QStringLiteral("+47 22 40 10 02"));
    contact.setPropertyValue(Properties::Jid, QStringLiteral("lars@orvik.example"));
    contact.setPropertyValue(Properties::WebAddress, QStringLiteral("https://orvik.example/"));
}

} // namespace

class TestKelvoActions : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void rowsAreTheAcceptedOfferedActions_data();
    void rowsAreTheAcceptedOfferedActions();
    void theListIsResetWhenTheActionsChange();
    void contactsOfferTheirOwnActions_data();
    void contactsOfferTheirOwnActions();
    void historyEntriesOfferTheirContactsActionsOrCallsBack();
    void aSelectionOffersWhatItsSourcesShare();
    void aTypedNumberIsDialledThroughTheProvider_data();
    void aTypedNumberIsDialledThroughTheProvider();
    void theDeviceWatcherFollowsTheServersCameras();
    void aScheduledCameraEventIsFound();
    void theCallPickupCodeIsAskedOnce_data();
    void theCallPickupCodeIsAskedOnce();

private:
    // Shared by the whole run: it holds the settings and proxy files and is the folder of each
    // KelvoFixture made here. It is deleted with the test object, so nothing may use those paths
    // after that.
    QTemporaryDir m_Dir;
};

// Qt Test runs this once before the other slots, so both settings paths lie in the temporary
// directory before a test creates a provider or signs in.
void TestKelvoActions::initTestCase()
{
    using Setting::SettingKey;
    Setting::Settings::setPath(SettingKey::ApplicationType, m_Dir.filePath("settings"));
    Setting::Settings::setPath(SettingKey::ProxyType, m_Dir.filePath("proxy"));
}

// A row gives the accepted ids, the account's configuration, whether the source holds the contact,
// and the ids expected in order. An accepted id is missing from the expected rows when the source
// does not offer it or the configuration does not allow it.
void TestKelvoActions::rowsAreTheAcceptedOfferedActions_data()
{
    QTest::addColumn<Ids>("accepted");
    QTest::addColumn<Items>("configuration");
    QTest::addColumn<bool>("withContact");
    QTest::addColumn<Ids>("rows");
    // The main window's status bar over a selection of nothing or of one contact.
    const Ids statusBar{Action::Chat,           Action::Call,         Action::JaskCall,
                        Action::VideoCall,      Action::VCardContact, Action::EditContact,
                        Action::ShowContactUrl, Action::JoinRoom};
    // An empty selection still offers the three kinds of call. The other five of the eight
    // accepted ids need a contact and drop out.
    QTest::newRow("status bar, nothing selected")
        << statusBar << s_AllCalls << false
        << Ids{Action::Call, Action::JaskCall, Action::VideoCall};
    // The profile is the library's to show; chat needs configuration item 146.
    QTest::newRow("status bar, a contact")
        << statusBar << s_AllCalls << true
        << Ids{Action::Call, Action::JaskCall, Action::VideoCall, Action::VCardContact};
    // Against the row before, item 146 brings Chat in at its accepted place, the first, while the
    // missing items 120 and 399 take VideoCall and JaskCall away.
    QTest::newRow("status bar, a contact, chat configured")
        << statusBar << Items{{114, true}, {146, true}} << true
        << Ids{Action::Chat, Action::Call, Action::VCardContact};
    // Item 120 alone is missing compared with s_AllCalls, so VideoCall goes and JaskCall stays.
    QTest::newRow("no video calls") << statusBar << Items{{114, true}, {399, true}} << false
                                    << Ids{Action::Call, Action::JaskCall};
    // Covers the empty model too: the expected list has no rows, so the test's check one past the
    // end asks for row 0.
    QTest::newRow("no calls at all") << statusBar << Items() << false << Ids{};
    // The contact itself offers Call, VideoCall, CopyPhoneNumber and then DeleteContact. The rows
    // must follow the accepted list instead, which here starts with DeleteContact.
    QTest::newRow("accepted order, not offered order")
        << Ids{Action::DeleteContact, Action::VideoCall, Action::CopyPhoneNumber, Action::Call}
        << s_AllCalls << true
        << Ids{Action::DeleteContact, Action::VideoCall, Action::CopyPhoneNumber, Action::Call};
}

void TestKelvoActions::rowsAreTheAcceptedOfferedActions()
{
    QFETCH(Ids, accepted);
    QFETCH(Items, configuration);
    QFETCH(bool, withContact);
    QFETCH(Ids, rows);
    // The provider and the source are given addresses of these locals. Locals are destroyed in
    // reverse order, so the provider goes first and the configuration last; keep the declarations
    // in this order.
    const Configuration::Config config(configuration);
    IContact contact(5);
    fillContact(contact);
    Actions::ContactSourceComposite source(withContact ? QList<QObject *>{&contact}
                                                       : QList<QObject *>());
    Actions::Provider provider(nullptr, &config, true, nullptr);
    provider.setAcceptedActions(actionIds(accepted), false);
    provider.setActionSource(&source);
    QCOMPARE(rowIds(provider), rows);
    // Compares the whole map, so a further role would fail here as well as a renamed one.
    QCOMPARE(provider.roleNames(),
             (QHash<int, QByteArray>{{Actions::Provider::ActionRole, "action"}}));
    // Row and id lookup must lead to the same object. This works because no accepted list in the
    // table names an id twice, and rows.at(row) can stand for the model's row because the two
    // lists were found equal above.
    for (int row = 0; row < rows.size(); ++row)
        QCOMPARE(provider.getActionAt(row), provider.getActionById(Action::Id(rows.at(row))));
    // One row past the end gives null from getActionAt() and an invalid value from data(), not a
    // stale or default action.
    QVERIFY(!provider.getActionAt(rows.size()));
    QVERIFY(!provider.index(rows.size(), 0).data(Actions::Provider::ActionRole).isValid());
}

// A change of the offer resets the list; an action that stays keeps its
// object, and a change that leaves the rows as they are resets nothing.
void TestKelvoActions::theListIsResetWhenTheActionsChange()
{
    const Configuration::Config config(s_AllCalls);
    Actions::ContactSourceComposite source({});
    Actions::Provider provider(nullptr, &config, true, nullptr);
    // Counts resets from the very start. The expected counts below are running totals, so a step
    // inserted in the middle shifts all the later ones.
    QSignalSpy resets(&provider, &QAbstractItemModel::modelReset);
    provider.setAcceptedActions({Action::Call, Action::VideoCall, Action::DeleteContact}, false);
    // Without a source there is nothing to show, so accepting ids leaves the model alone. The
    // first reset comes with the source.
    QCOMPARE(resets.count(), 0);
    provider.setActionSource(&source);
    QCOMPARE(resets.count(), 1);
    QCOMPARE(rowIds(provider), (Ids{Action::Call, Action::VideoCall}));
    // A QPointer, because the test later checks that this object has been deleted; a plain pointer
    // could not tell.
    QPointer<Action> call = provider.getActionById(Action::Call);

    // A typed number: still the two calls, now to that number.
    IContact dialed(-1);
    dialed.setAdHoc(true);
    dialed.setPropertyValue(Properties::WorkPhone, QStringLiteral("+4722401002"));
    // The calls now have a number to go to, but the ids are Call and VideoCall as before. The
    // count therefore stays at 1 and the Action object is kept.
    source.addSource(&dialed, 1);
    QCOMPARE(resets.count(), 1);
    QCOMPARE(provider.getActionById(Action::Call), call.data());

    // One of the user's contacts, without a number: nothing to call, but its deletion.
    IContact listed(5);
    // Emptying the source brings back the offer of an empty selection, again the two calls, so
    // this step adds no reset. The one reset from 1 to 2 belongs to adding the listed contact.
    source.reset();
    source.addSource(&listed);
    QCOMPARE(resets.count(), 2);
    QCOMPARE(rowIds(provider), (Ids{Action::DeleteContact}));
    // A removed action may still be waiting in deleteLater(), and no event loop runs here.
    // Delivering the deferred deletes by hand makes the check below independent of that.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!call);

    // The contact gets a number; then it goes.
    listed.setPropertyValue(Properties::MobilePhone, QStringLiteral("+4791234567"));
    // The contact's change passes through the source to the provider without another call from the
    // test, and leads to one reset, not one for each action that returns.
    QCOMPARE(resets.count(), 3);
    QCOMPARE(rowIds(provider), (Ids{Action::Call, Action::VideoCall, Action::DeleteContact}));
    source.removeSource(&listed);
    QCOMPARE(resets.count(), 4);
    QCOMPARE(rowIds(provider), (Ids{Action::Call, Action::VideoCall}));
    // The same two ids in another order are a change of the rows, so this resets too.
    provider.setAcceptedActions({Action::VideoCall, Action::Call}, false);
    QCOMPARE(resets.count(), 5);
    QCOMPARE(rowIds(provider), (Ids{Action::VideoCall, Action::Call}));
}

// Lists the complete offer in the contact's own order for the three kinds of contact: a listed
// one, the own one with id 0, and a typed number with id -1 and the ad hoc flag.
void TestKelvoActions::contactsOfferTheirOwnActions_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<bool>("adHoc");
    QTest::addColumn<bool>("filled");
    QTest::addColumn<Ids>("offered");
    const Ids calls{Action::Call, Action::VideoCall, Action::JaskCall, Action::CopyPhoneNumber};
    QTest::newRow("one of the user's")
        << 5 << false << true
        << Ids{Action::SetFavorite, Action::Unsubscribe, Action::Chat} + calls
            + Ids{Action::VCardContact, Action::DeleteContact, Action::OpenActionUrl};
    // The favourite, profile and delete actions depend on no property, so they remain for a listed
    // contact with nothing filled in.
    QTest::newRow("one of the user's, nothing known")
        << 5 << false << false
        << Ids{Action::SetFavorite, Action::VCardContact, Action::DeleteContact};
    // The own contact has the same chat address as the first row, yet gets neither Chat nor the
    // favourite, subscription, profile and delete actions. What remains equals the offer of a
    // typed number.
    QTest::newRow("the own contact") << 0 << false << true << calls + Ids{Action::OpenActionUrl};
    QTest::newRow("a typed number") << -1 << true << true << calls + Ids{Action::OpenActionUrl};
}

void TestKelvoActions::contactsOfferTheirOwnActions()
{
    QFETCH(int, id);
    QFETCH(bool, adHoc);
    QFETCH(bool, filled);
    QFETCH(Ids, offered);
    IContact contact(id);
    contact.setAdHoc(adHoc);
    if (filled)
        fillContact(contact);
    QCOMPARE(contact.getSourceType(), 6);
    QCOMPARE(offeredIds(contact), offered);
    QSignalSpy changed(&contact, &Actions::Source::actionsChanged);
    contact.setFavorite(true);
    // The signal is expected in all four rows, also for the own contact and the typed number,
    // whose offers hold no favourite action.
    QCOMPARE(changed.count(), 1);
    // The favourite action comes first in a listed contact's offer, so comparing the first id
    // shows that SetFavorite was replaced in its place.
    if (!adHoc && id != 0)
        QCOMPARE(offeredIds(contact).first(), int(Action::RemoveFavorite));
    // A call dials the first number and offers every number as a sub action.
    if (filled) {
        // The position found in the expected list is valid for the real one because both were
        // compared equal above. For the first row Call is at index 3, after SetFavorite,
        // Unsubscribe and Chat.
        const Actions::ActionData call = contact.getActions().at(offered.indexOf(Action::Call));
        QCOMPARE(call.getAddress(), QStringLiteral("+47 22 40 10 02"));
        QCOMPARE(call.getSubActions().size(), 1);
    }
}

void TestKelvoActions::historyEntriesOfferTheirContactsActionsOrCallsBack()
{
    IContact contact(5);
    fillContact(contact);
    Models::TimelineEntry::Info info;
    // Differs from the contact's number on purpose of the comparison: the entry without a contact
    // has to dial this one.
    info.address = QStringLiteral("+4799887766");
    Models::TimelineEntry known(info, &contact);
    QCOMPARE(known.getSourceType(), 6);
    // An entry that knows its contact passes on that contact's whole offer, and the contact's
    // change signal too, as the spy below shows.
    QCOMPARE(offeredIds(known), offeredIds(contact));
    QSignalSpy changed(&known, &Actions::Source::actionsChanged);
    contact.setSubscribed(false);
    QCOMPARE(changed.count(), 1);

    Models::TimelineEntry unknown(info, nullptr);
    // Without a contact the offer is built from the entry's address alone. It has the three calls
    // but no CopyPhoneNumber, unlike the offer of a typed number's contact.
    QCOMPARE(offeredIds(unknown), (Ids{Action::Call, Action::VideoCall, Action::JaskCall}));
    QCOMPARE(unknown.getActions().first().getAddress(), QStringLiteral("+4799887766"));
}

void TestKelvoActions::aSelectionOffersWhatItsSourcesShare()
{
    IContact favorite(5);
    favorite.setFavorite(true);
    IContact other(6);
    IContact own(0);
    Actions::ContactSourceComposite source({&favorite, &own});
    // The favourite's profile and delete actions are dropped because the own contact lacks them.
    // RemoveFavorite stays although the own contact does not offer it either, so favourite actions
    // do not need every source.
    QCOMPARE(offeredIds(source), (Ids{Action::RemoveFavorite}));
    QSignalSpy changed(&source, &Actions::Source::actionsChanged);
    source.addSource(&other);
    // Adding a source that is already held does nothing: one signal for the two calls, and a
    // single entry in the list checked below.
    source.addSource(&other);
    QCOMPARE(changed.count(), 1);
    // One contact is a favourite and the other is not, so both actions have a use and both are
    // offered.
    QCOMPARE(offeredIds(source), (Ids{Action::SetFavorite, Action::RemoveFavorite}));
    // A held contact's change is the selection's.
    other.setFavorite(true);
    QCOMPARE(changed.count(), 2);
    QCOMPARE(offeredIds(source), (Ids{Action::RemoveFavorite}));
    {
        // Destroyed at the end of this block while the selection still holds it. The source must
        // drop it by itself, going from four entries to three, or it would keep a dangling
        // pointer.
        IContact gone(7);
        source.addSource(&gone);
        QCOMPARE(source.getSources().size(), 4);
    }
    QCOMPARE(source.getSources(), (QList<QObject *>{&favorite, &own, &other}));
    // Taken afresh, because adding and destroying the fourth contact may have signalled in
    // between.
    const int beforeReset = changed.count();
    source.reset();
    QCOMPARE(changed.count(), beforeReset + 1);
    // Resetting an empty selection is no change and stays silent.
    source.reset();
    QCOMPARE(changed.count(), beforeReset + 1);
    // After the reset the source must no longer listen to contacts it held before.
    other.setFavorite(false);
    QCOMPARE(changed.count(), beforeReset + 1);
}

void TestKelvoActions::aTypedNumberIsDialledThroughTheProvider_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<bool>("video");
    QTest::newRow("call") << int(Action::Call) << false;
    QTest::newRow("video call") << int(Action::VideoCall) << true;
}

// Nothing is dialled while no number is there; once the typed number's
// contact is in the selection, the same action dials it.
void TestKelvoActions::aTypedNumberIsDialledThroughTheProvider()
{
    QFETCH(int, id);
    QFETCH(bool, video);
    const QString user = QStringLiteral("ann@test.example");
    const QJsonObject world{
        {QStringLiteral("name"), QStringLiteral("Test Company")},
        {QStringLiteral("configuration"), QJsonObject{{"114", true}, {"120", true}}},
        {QStringLiteral("accounts"), QJsonArray{account(user, QStringLiteral("pw"), QString())}}};
    KelvoFixture test(m_Dir.path(), world);
    QVERIFY(test.ready());
    QVERIFY(test.signIn(user, QStringLiteral("pw")));
    Actions::ContactSourceComposite source({});
    // Here the provider gets a session and no configuration of its own. Items 114 and 120, which
    // allow the two calls, are set in the simulated world above.
    Actions::Provider provider(test.session(), nullptr, true, nullptr);
    provider.setAcceptedActions({Action::Call, Action::VideoCall}, false);
    provider.setActionSource(&source);
    Action *action = provider.getActionById(Action::Id(id));
    QVERIFY(action);
    action->trigger();
    // Lets a wrongly queued dial run before the journal is checked, so that the empty result means
    // something.
    QCoreApplication::processEvents();
    // Reads the journal anew at each call, which is what allows QTRY_COMPARE below to poll it.
    const auto dials = [&test] {
        QVector<QJsonObject> found;
        for (const QJsonObject &entry : test.scenario.journal()) {
            if (entry.value(QStringLiteral("request")).toString() == QLatin1String("dial"))
                found.append(entry.value(QStringLiteral("args")).toObject());
        }
        return found;
    };
    QVERIFY(dials().isEmpty());

    // The test owns this contact. Being declared last it is destroyed before the provider and the
    // source, so it relies on the source dropping a destroyed contact.
    std::unique_ptr<IContact> dialed(test.session()->contactsManager()->createContact(-1));
    dialed->setAdHoc(true);
    dialed->setPropertyValue(Properties::WorkPhone, QStringLiteral("+4722401002"));
    source.addSource(dialed.get(), 1);
    // Checked before the second trigger, since the plain pointer is usable only while the provider
    // has kept the object.
    QCOMPARE(provider.getActionById(Action::Id(id)), action);
    action->trigger();
    QTRY_COMPARE(dials().size(), 1);
    QCOMPARE(dials().first().value(QStringLiteral("to")).toString(), QStringLiteral("+4722401002"));
    QCOMPARE(dials().first().value(QStringLiteral("video")).toBool(), video);
}

// No camera is listed on the test machine: the watcher reads "not found" until
// the server reports one, and follows it going and coming again; a repeat
// changes nothing; a watcher made after a report starts from it.
void TestKelvoActions::theDeviceWatcherFollowsTheServersCameras()
{
    using MediaEngine::DeviceWatcher;
    const QString user = QStringLiteral("ann@test.example");
    const QJsonObject world{
        {QStringLiteral("name"), QStringLiteral("Test Company")},
        {QStringLiteral("accounts"), QJsonArray{account(user, QStringLiteral("pw"), QString())}}};
    KelvoFixture test(m_Dir.path(), world);
    QVERIFY(test.ready());
    QVERIFY(test.signIn(user, QStringLiteral("pw")));
    Actions::ActionsProviderFactory factory(test.session());
    DeviceWatcher *watcher = factory.getDeviceWatcher();
    QVERIFY(watcher);
    // Asking again returns the same watcher, so the spy below sees the changes of the one the
    // factory hands out.
    QCOMPARE(factory.getDeviceWatcher(), watcher);
    QVERIFY(!watcher->isDeviceFound());
    QSignalSpy changes(watcher, &DeviceWatcher::deviceFoundChanged);
    // Starting from "not found", the reports true, true, false, true make three changes, as the
    // second one repeats the first. The wait passes at once for that repeat, so the signal count
    // is what proves it silent.
    for (bool available : {true, true, false, true}) {
        test.scenario.videoDeviceAvailable(available);
        QTRY_COMPARE(watcher->isDeviceFound(), available);
    }
    QCOMPARE(changes.size(), 3);
    QCOMPARE(watcher->property("deviceFound").toBool(), true);
    QVERIFY(journalNames(test.scenario, QStringLiteral("event")).contains("videoDevice"));
    // A watcher made later, for the next communication, starts from the latest report.
    for (bool available : {true, false}) {
        // Waiting on the older watcher makes sure the report has arrived before the new factory is
        // made. The new watcher is then compared without a wait; the round with false shows that
        // it takes the latest report, not any earlier one.
        test.scenario.videoDeviceAvailable(available);
        QTRY_COMPARE(watcher->isDeviceFound(), available);
        Actions::ActionsProviderFactory later(test.session());
        QCOMPARE(later.getDeviceWatcher()->isDeviceFound(), available);
    }
}

// A world file's camera event, scheduled after sign-in, reaches the watcher.
void TestKelvoActions::aScheduledCameraEventIsFound()
{
    const QString user = QStringLiteral("ann@test.example");
    const QJsonObject world{
        {QStringLiteral("name"), QStringLiteral("Test Company")},
        {QStringLiteral("accounts"), QJsonArray{account(user, QStringLiteral("pw"), QString())}},
        {QStringLiteral("events"),
         QJsonArray{QJsonObject{{QStringLiteral("kind"), QStringLiteral("videoDevice")},
                                {QStringLiteral("available"), true},
                                {QStringLiteral("after"), QStringLiteral("signIn")},
                                {QStringLiteral("delayMs"), 1500}}}}};
    KelvoFixture test(m_Dir.path(), world);
    QVERIFY(test.ready());
    QVERIFY(test.signIn(user, QStringLiteral("pw")));
    Actions::ActionsProviderFactory factory(test.session());
    // The event comes 1.5 seconds after sign-in, well within the five seconds the macro waits by
    // default. The factory returns the same watcher at each poll.
    QTRY_VERIFY(factory.getDeviceWatcher()->isDeviceFound());
}

void TestKelvoActions::theCallPickupCodeIsAskedOnce_data()
{
    QTest::addColumn<QJsonObject>("codes");
    QTest::addColumn<QString>("pickup");
    QTest::newRow("pickup code") << QJsonObject{{"callPickup", "*98"}, {"pullCall", "*11"}}
                                 << "*98";
    // Another code is set but must not be given out as the pickup code. The empty answer also has
    // to count as fetched, or the second call in the test would ask the server again.
    QTest::newRow("none") << QJsonObject{{"pullCall", "*11"}} << "";
}

// The session's pickup code is the account's, asked of the server at the
// first use only.
void TestKelvoActions::theCallPickupCodeIsAskedOnce()
{
    QFETCH(QJsonObject, codes);
    QFETCH(QString, pickup);
    const QString user = QStringLiteral("ann@test.example");
    const QJsonObject world{{QStringLiteral("name"), QStringLiteral("Test Company")},
                            {QStringLiteral("accounts"),
                             QJsonArray{account(user, QStringLiteral("pw"), QString(),
                                                {{QStringLiteral("featureCodes"), codes}})}}};
    KelvoFixture test(m_Dir.path(), world);
    QVERIFY(test.ready());
    QVERIFY(test.signIn(user, QStringLiteral("pw")));
    // Counted after sign-in and compared as a difference, so a fetch made while signing in would
    // not disturb the test.
    const int before = journalNames(test.scenario, QStringLiteral("request"))
                           .count(QStringLiteral("fetchFeatureCodes"));
    QCOMPARE(test.session()->getCallPickupCode(), pickup);
    QCOMPARE(test.session()->getCallPickupCode(), pickup);
    QCOMPARE(journalNames(test.scenario, QStringLiteral("request"))
                 .count(QStringLiteral("fetchFeatureCodes")),
             before + 1);
}

// Runs with a QCoreApplication, so no display is needed. The moc include after it is required
// because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestKelvoActions)

#include "tst_kelvo_actions.moc"
