/*
 * Checks the types that the library offers to its users: that each listed one can be built and
 * destroyed, that chosen enum keys keep their numbers, and how some models, settings,
 * sub-sessions, actions and the phone number parser behave. Each test, and each row of a table,
 * runs between init() and cleanup(), which give it a fresh client with a simulated scenario on
 * top. Objects made without naming a client depend on that one, so they are built inside the tests
 * and not while the tables are filled. What the client asked of the simulation is read back from
 * the scenario's journal.
 */
#include <kelvo/actions/action.h>
#include <kelvo/api_provider/connector_data.h>
#include <kelvo/client.h>
#include <kelvo/contacts/i_contact.h>
#include <kelvo/contacts/properties.h>
#include <kelvo/controllers/communication_session.h>
#include <kelvo/controllers/history_link_items.h>
#include <kelvo/controllers/room_approval_state.h>
#include <kelvo/controllers/wrell_location.h>
#include <kelvo/data/comms.h>
#include <kelvo/data/comms_session_participant.h>
#include <kelvo/data/ft_adapter.h>
#include <kelvo/media_engine/call_base_ptr.h>
#include <kelvo/models/chat_model.h>
#include <kelvo/models/chat_rooms_model.h>
#include <kelvo/models/groups.h>
#include <kelvo/models/id_p_list_model.h>
#include <kelvo/models/timeline_entry.h>
#include <kelvo/models/timeline_entry_voice_mail.h>
#include <kelvo/models/timeline_filter.h>
#include <kelvo/models/web_button_groups.h>
#include <kelvo/presence/presence_data.h>
#include <kelvo/presence/presence_duration.h>
#include <kelvo/presence/presence_state.h>
#include <kelvo/services/presence_rules_handler.h>
#include <kelvo/services/web_button_link.h>
#include <kelvo/sessions/live_meeting.h>
#include <kelvo/sessions/live_meeting_session.h>
#include <kelvo/sessions/sub_session.h>
#include <kelvo/setting/settings.h>
#include <kelvo/sim/scenario.h>
#include <kelvo/utils/contact_card_modes.h>
#include <kelvo/utils/phone_number_parser.h>
#include <kelvo/utils/settings_value_bool.h>
#include <kelvo/webcollab/webcollab_new.h>

#include <QtCore/QMetaEnum>
#include <QtGui/QStandardItemModel>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <functional>
#include <memory>

using namespace Kelvo;
using MediaEngine::CallBasePtr;

using Factory = std::function<QObject *()>;
// Qt Test keeps table cells as meta types, so both types have to be declared before addColumn()
// and QFETCH use them. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(Factory)
Q_DECLARE_METATYPE(QMetaEnum)

namespace {

// Sample data for the CallBasePtr row of constructs_data(): an incoming call with an id and a
// number; the other fields keep their defaults.
CallBasePtr::Info incomingCall()
{
    CallBasePtr::Info info;
    info.callId = QStringLiteral("call-1");
    info.phoneNumber = QStringLiteral("+47 22 40 10 02");
    info.incoming = true;
    return info;
}

// Makes a contact in the given presence state. The presence is a child of the contact and the
// contact a child of parent, so deleting the parent, or just the contact, frees what hangs below
// it.
Contacts::IContact *contactWithPresence(int id, int state, QObject *parent)
{
    auto *contact = new Contacts::IContact(id, parent);
    auto *presence = new Presence::PresenceData(QString::number(id), false, contact);
    presence->setInternalPresence(state);
    contact->setPresence(presence);
    return contact;
}

} // namespace

class TestKelvoTypes : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void constructs_data();
    void constructs();
    void enumValues_data();
    void enumValues();

    void groupsFilterHidesOfflineContacts();
    void timelineFilterKeepsOneKind_data();
    void timelineFilterKeepsOneKind();
    void webButtonGroupsListsHeadingsAndLinks();
    void idpListWithoutProvidersOffersNoAuthService();

    void settingsValueFollowsOtherWriters();
    void settingsValueIgnoresOtherKeySets();
    void subSessionConnectsWhenEnabledOnly();
    void disabledActionIsNotTriggered();
    void callableAddressOfTypedText_data();
    void numbersMatchAsReadInTheRegion_data();
    void numbersMatchAsReadInTheRegion();
    void addressKeyOfText_data();
    void addressKeyOfText();
    void regionIsKnownByItsCode_data();
    void regionIsKnownByItsCode();
    void callableAddressOfTypedText();

private:
    // Gives the names of the requests in the scenario's journal, in journal order, so that a test
    // can check which ones were made and that no others were.
    QStringList journalRequests() const;

    // The scenario is built on the client, so the client is declared first: members are destroyed
    // in reverse order, and the scenario goes before it.
    std::unique_ptr<Client> m_Client;
    std::unique_ptr<Sim::Scenario> m_Scenario;
};

void TestKelvoTypes::init()
{
    // Library objects made outside a client are served by the client made last.
    m_Client = std::make_unique<Client>(nullptr, nullptr);
    m_Scenario = std::make_unique<Sim::Scenario>(*m_Client);
    // No delay is simulated, but an answer still does not come within the call that asked for it:
    // subSessionConnectsWhenEnabledOnly() sees Connecting first and has to wait for Connected.
    m_Scenario->setLatency(0);
}

void TestKelvoTypes::cleanup()
{
    // The scenario refers to the client, so it has to go first.
    m_Scenario.reset();
    m_Client.reset();
}

QStringList TestKelvoTypes::journalRequests() const
{
    QStringList names;
    for (const QJsonObject &entry : m_Scenario->journal())
        names << entry.value(QStringLiteral("request")).toString();
    return names;
}

void TestKelvoTypes::constructs_data()
{
    QTest::addColumn<Factory>("factory");

    // The parameter type turns each lambda into a Factory, which the column needs: a bare lambda
    // has a type of its own. Only the lambda is stored here. The object is made later in
    // constructs(), after init() has made a client for that row.
    auto row = [](const char *name, Factory factory) { QTest::newRow(name) << factory; };
    row("WrellLocation", [] { return new Controllers::WrellLocation; });
    row("CallBasePtr", [] { return new CallBasePtr(incomingCall()); });
    row("ChatModel", [] { return new Models::ChatModel(QStringLiteral("c")); });
    row("Comms",
        [] { return new Data::Comms(QStringLiteral("1"), QDateTime::currentDateTimeUtc()); });
    row("FTAdapter", [] { return new Data::FTAdapter(Data::FTAdapter::Info()); });
    row("Action", [] { return new Actions::Action(Actions::Action::Chat); });
    row("PresenceData", [] { return new Presence::PresenceData(QStringLiteral("a@b"), true); });
    row("PresenceDuration", [] { return new Presence::PresenceDuration; });
    row("PresenceState", [] { return new Presence::PresenceState; });
    row("Groups", [] { return new Models::Groups; });
    row("WebcollabNew", [] {
        return new Webcollab::WebcollabNew(QStringLiteral("s"), QStringLiteral("me"), true);
    });
    // Several rows pass empty data and null pointers, as this one does. They check that the
    // constructor and destructor cope with these, not that the object can then do its work.
    row("CommunicationSession", [] {
        return new Controllers::CommunicationSession(Controllers::CommunicationSession::Info(),
                                                     nullptr);
    });
    row("ChatRoomsModel", [] { return new Models::ChatRoomsModel; });
    row("CommsSessionParticipant",
        [] { return new Data::CommsSessionParticipant(1, nullptr, false); });
    row("TimelineEntry",
        [] { return new Models::TimelineEntry(Models::TimelineEntry::Info(), nullptr); });
    row("TimelineEntryVoiceMail", [] {
        return new Models::TimelineEntryVoiceMail(Models::TimelineEntry::Info(), QString(),
                                                  nullptr);
    });
    row("TimelineFilter", [] { return new Models::TimelineFilter; });
    row("IdPListModel", [] { return new Models::IdPListModel; });
    row("ConnectorData",
        [] { return new ApiProvider::ConnectorData(ApiProvider::ConnectorData::Info()); });
    row("IContact", [] { return new Contacts::IContact(0); });
    row("Properties", [] { return new Contacts::Properties; });
    // The session is enabled but has neither an address nor a link. It is not started here;
    // subSessionConnectsWhenEnabledOnly() does that with a link.
    row("SubSession",
        [] { return new Sessions::SubSession(Sessions::SubSession::XMPP, QString(), true); });
    row("WebButtonGroups", [] { return new Models::WebButtonGroups; });
    row("WebButtonLink", [] {
        return new Services::WebButtonLink(QString(), QString(), QString(),
                                           Services::WebButtonLink::Main);
    });
    row("PresenceRulesHandler", [] { return new Services::PresenceRulesHandler(nullptr); });
    row("ContactCardModes", [] { return new Utils::ContactCardModes; });
    row("SettingsValueBool", [] {
        return new Utils::SettingsValueBool(Setting::SettingKey::ShowProfilePictures, false,
                                            nullptr);
    });
    row("RoomApprovalState", [] { return new Controllers::RoomApprovalState; });
    row("HistoryLinkItems", [] { return new Controllers::HistoryLinkItems; });
    row("LiveMeeting", [] { return new Sessions::LiveMeeting(QStringLiteral("m"), QUrl()); });
    // Both arguments are null, so a meeting session has to be constructible without the objects it
    // would otherwise work with.
    row("LiveMeetingSession", [] { return new Sessions::LiveMeetingSession(nullptr, nullptr); });
}

void TestKelvoTypes::constructs()
{
    QFETCH(Factory, factory);
    // The pointer deletes the object at the end of the test, before cleanup() takes the client
    // away, so the destructor is exercised as well.
    std::unique_ptr<QObject> object(factory());
    QVERIFY(object);
}

// Each row ties a key to its number, so the test fails when a key is renamed and also when a new
// key put in front of it shifts the values. Just the listed keys are checked, not whole
// enumerations.
void TestKelvoTypes::enumValues_data()
{
    QTest::addColumn<QMetaEnum>("enumeration");
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<int>("value");

    // The row name is made of the enumeration and the key, such as "CallState::OnHold", so a
    // failure tells which number moved.
    auto row = [](QMetaEnum enumeration, const char *key, int value) {
        QTest::addRow("%s::%s", enumeration.name(), key) << enumeration << QByteArray(key) << value;
    };
    const QMetaEnum callState = QMetaEnum::fromType<CallBasePtr::CallState>();
    row(callState, "NotInACall", 0);
    row(callState, "InACall", 3);
    row(callState, "OnHold", 7);
    row(callState, "OnHoldByPeer", 8);
    row(callState, "WaitingForUs", 12);
    const QMetaEnum callType = QMetaEnum::fromType<CallBasePtr::CallType>();
    row(callType, "Video", 1);
    row(callType, "Jask", 2);
    row(callType, "VideoConference", 4);
    row(callType, "JaskConference", 5);
    row(QMetaEnum::fromType<CallBasePtr::CallRecordingState>(), "CRS_RECORDING", 1);
    const QMetaEnum subState
        = QMetaEnum::fromType<Controllers::CommunicationSession::SessionSubStates>();
    // These four are single bits, 1, 2, 4 and 8, so several can be held in one number: a chat with
    // a call is 1 + 2 = 3.
    row(subState, "Chat", 1);
    row(subState, "Call", 2);
    row(subState, "Webcollab", 4);
    row(subState, "Group", 8);
    const QMetaEnum actionId = QMetaEnum::fromType<Actions::Action::Id>();
    row(actionId, "Chat", 3);
    row(actionId, "Call", 4);
    row(actionId, "VideoCall", 5);
    row(actionId, "JaskCall", 6);
    row(actionId, "AddToConference", 40);
    const QMetaEnum imp = QMetaEnum::fromType<Presence::PresenceState::IMPState>();
    row(imp, "Offline", 2);
    row(imp, "Available", 12);
    row(imp, "Busy", 19);
    row(imp, "Unavailable", 20);
    row(imp, "Vacation", 30);
    row(imp, "Automatic", 31);
    const QMetaEnum duration = QMetaEnum::fromType<Presence::PresenceDuration::Duration>();
    row(duration, "DForever", 0);
    row(duration, "DCustom", 9);
    const QMetaEnum cardMode = QMetaEnum::fromType<Utils::ContactCardModes::Mode>();
    row(cardMode, "None", 0);
    row(cardMode, "ViewMode", 1);
    row(cardMode, "EditMode", 3);
    row(cardMode, "ReadOnlyMode", 4);
    row(QMetaEnum::fromType<Controllers::RoomApprovalState::State>(), "Connected", 6);
    // The value -1 is also what keyToValue() returns for an unknown key. This row is why
    // enumValues() checks the found flag too.
    row(QMetaEnum::fromType<Controllers::HistoryLinkItems::HistoryLink>(), "NoHistoryLink", -1);
    row(QMetaEnum::fromType<Controllers::HistoryLinkItems::HistoryLink>(), "HistoryAll", 4);
    const QMetaEnum timelineType = QMetaEnum::fromType<Models::TimelineFilter::Type>();
    // These are the numbers of the filter's kinds. The entries it filters are numbered
    // differently; see timelineFilterKeepsOneKind().
    row(timelineType, "Chat", 0);
    row(timelineType, "Call", 1);
    row(timelineType, "VoiceMail", 2);
    const QMetaEnum webcollab = QMetaEnum::fromType<Webcollab::WebcollabNew::State>();
    row(webcollab, "None", 0);
    row(webcollab, "Sharing", 5);
    row(webcollab, "SharePaused", 6);
    const QMetaEnum blf = QMetaEnum::fromType<Contacts::IContact::BlfState>();
    row(blf, "BlfAvailable", 2);
    row(blf, "BlfIncomingCall", 3);
    const QMetaEnum property = QMetaEnum::fromType<Contacts::Properties::Key>();
    row(property, "WorkPhone", 20);
    row(property, "MobilePhone", 21);
    row(property, "HomePhone", 22);
    row(property, "ExtensionNumber", 23);
    row(property, "Jid", 34);
    row(QMetaEnum::fromType<Sessions::SubSession::State>(), "Connected", 3);
    const QMetaEnum subType = QMetaEnum::fromType<Sessions::SubSession::Type>();
    row(subType, "SIP", 0);
    row(subType, "XMPP", 1);
    row(subType, "JASK", 2);
    row(QMetaEnum::fromType<Services::WebButtonLink::Target>(), "Main", 1);
    row(QMetaEnum::fromType<ApiProvider::ConnectorData::State>(), "Accepted", 1);
    row(QMetaEnum::fromType<ApiProvider::ConnectorData::State>(), "Rejected", 2);
    row(QMetaEnum::fromType<Data::CommsSessionParticipant::StateFlag>(), "Webcollab", 4);
    row(QMetaEnum::fromType<Data::CommsSessionParticipant::ChatAffiliation>(), "Owner", 7);
    row(QMetaEnum::fromType<Data::CommsSessionParticipant::ChatAffiliation>(), "Moderator", 6);
    row(QMetaEnum::fromType<Models::Groups::ItemType>(), "ParticipantItem", 3);
    row(QMetaEnum::fromType<Models::Groups::ItemType>(), "TimelineItem", 4);
    row(QMetaEnum::fromType<Models::TimelineEntryVoiceMail::MediaState>(), "MediaPlaying", 10);
    row(QMetaEnum::fromType<Services::PresenceRulesHandler::TransactionState>(), "Received", 4);
    row(QMetaEnum::fromType<Data::FTAdapter::RejectReason>(), "FileInUse", 3);
}

void TestKelvoTypes::enumValues()
{
    QFETCH(QMetaEnum, enumeration);
    QFETCH(QByteArray, key);
    QFETCH(int, value);
    // keyToValue() gives -1 for a key that does not exist, which a row expecting -1 would accept.
    // The flag tells the two apart.
    bool found = false;
    QCOMPARE(enumeration.keyToValue(key.constData(), &found), value);
    QVERIFY(found);
}

void TestKelvoTypes::groupsFilterHidesOfflineContacts()
{
    Models::Groups groups;
    // Owns both contacts. It is declared after the model and so destroyed before it: the contacts
    // disappear while the model still exists.
    QObject owner;
    auto *online = contactWithPresence(1, Presence::PresenceState::Available, &owner);
    auto *offline = contactWithPresence(2, Presence::PresenceState::Offline, &owner);
    groups.setGroups(
        {{QStringLiteral("Operations"), {online, offline}}, {QStringLiteral("Empty"), {}}});

    // A group without contacts still has its row while no filter is set.
    QCOMPARE(groups.rowCount(), 2);
    const QModelIndex operations = groups.index(0, 0);
    QCOMPARE(groups.rowCount(operations), 2);
    QCOMPARE(groups.parent(groups.index(1, 0, operations)), operations);

    groups.setFilter(Models::Groups::HideOffline);
    // The group's index is fetched again because the one in operations was taken before the filter
    // changed and may no longer be valid.
    QCOMPARE(groups.rowCount(groups.index(0, 0)), 1);
    QCOMPARE(groups.index(0, 0, groups.index(0, 0))
                 .data(Models::Groups::ContactRole)
                 .value<Contacts::IContact *>(),
             online);

    // The model has to drop a deleted contact by itself. With the filter off, Operations would
    // show two contacts, but just the offline one is left. Deleting a child also takes it off its
    // owner, so it is not deleted twice.
    delete online;
    groups.setFilter(Models::Groups::NoFilter);
    QCOMPARE(groups.rowCount(groups.index(0, 0)), 1);
}

void TestKelvoTypes::timelineFilterKeepsOneKind_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("rows");
    QTest::newRow("chat and conversations") << int(Models::TimelineFilter::Chat) << 2;
    QTest::newRow("calls") << int(Models::TimelineFilter::Call) << 3;
    QTest::newRow("voicemail") << int(Models::TimelineFilter::VoiceMail) << 1;
}

void TestKelvoTypes::timelineFilterKeepsOneKind()
{
    QFETCH(int, type);
    QFETCH(int, rows);
    // The entries carry their type under this role, and the source model names it "entryType".
    const int entryTypeRole = Qt::UserRole + 7;
    QStandardItemModel source;
    source.setItemRoleNames({{entryTypeRole, "entryType"}});
    // The entry types are not numbered like the filter's kinds. Three calls are expected and just
    // type 0 occurs three times, so 0 is a call here, although 0 means Chat in the filter's
    // enumeration. The types 1, 2 and 9 occur once each and make up the two chat rows and the one
    // voicemail row.
    for (int entryType : {0, 0, 1, 2, 0, 9}) {
        auto *item = new QStandardItem;
        item->setData(entryType, entryTypeRole);
        // The source model takes ownership of the item.
        source.appendRow(item);
    }
    Models::TimelineFilter filter;
    filter.setSourceModel(&source);
    // The kind comes as an int from the table, since the column holds plain numbers, and is cast
    // back here.
    filter.resetFilter(static_cast<Models::TimelineFilter::Type>(type));
    QCOMPARE(filter.rowCount(), rows);
}

void TestKelvoTypes::webButtonGroupsListsHeadingsAndLinks()
{
    Models::WebButtonGroups model;
    // The spy is set up before the groups, so it counts the signals that setGroups() sends.
    QSignalSpy countSpy(&model, &Models::WebButtonGroups::countChanged);
    auto *portal = new Services::WebButtonLink(QStringLiteral("Portal"), QString(),
                                               QStringLiteral("https://portal.example"),
                                               Services::WebButtonLink::Main);
    auto *wiki = new Services::WebButtonLink(QStringLiteral("Wiki"), QString(),
                                             QStringLiteral("https://wiki.example"),
                                             Services::WebButtonLink::External);
    // The groups become one flat list, each heading followed by its links: Company, Portal, Wiki,
    // None. That makes four rows, and the count is announced once for the whole change, not once
    // per row.
    model.setGroups({{QStringLiteral("Company"), {portal, wiki}}, {QStringLiteral("None"), {}}});

    QCOMPARE(model.rowCount(), 4);
    QCOMPARE(countSpy.count(), 1);
    QCOMPARE(model.index(0).data(Models::WebButtonGroups::TypeRole).toInt(),
             int(Models::WebButtonGroups::TypeGroup));
    QCOMPARE(model.index(1).data(Models::WebButtonGroups::TypeRole).toInt(),
             int(Models::WebButtonGroups::TypeLink));
    QCOMPARE(model.index(2).data(Models::WebButtonGroups::LinkRole).value<QObject *>(), wiki);
    // A group without links keeps its heading.
    QCOMPARE(model.index(3).data(Models::WebButtonGroups::NameRole).toString(),
             QStringLiteral("None"));
    // The links were made without a parent and setGroups() made the model their parent, so the
    // model deletes them and the test must not.
    QCOMPARE(portal->parent(), &model);
}

void TestKelvoTypes::idpListWithoutProvidersOffersNoAuthService()
{
    Models::IdPListModel model;
    QCOMPARE(model.count(), 0);
    // With no provider in the list, signing in with a user name is the mode chosen from the start.
    QCOMPARE(model.selectedLoginMode(), Models::IdPListModel::UserNameLogin);
    QVERIFY(!model.getAuthServiceAvailable());

    model.setProviders({{Models::IdPListModel::Okta, QStringLiteral("https://idp.example")}});
    QVERIFY(model.getAuthServiceAvailable());
    // The argument is the place of the provider in the list, and the login mode and the address
    // both come from that entry.
    model.handleLoginModeSelection(0);
    QCOMPARE(model.selectedLoginMode(), Models::IdPListModel::Okta);
    QCOMPARE(model.getSelectedUrl(), QStringLiteral("https://idp.example"));
    // The list has a single entry, so place 5 does not exist. The earlier choice stays in force.
    model.handleLoginModeSelection(5);
    QCOMPARE(model.selectedLoginMode(), Models::IdPListModel::Okta);
}

void TestKelvoTypes::settingsValueFollowsOtherWriters()
{
    // The value object and the plain Settings object below refer to the same key without knowing
    // each other.
    Utils::SettingsValueBool value(Setting::SettingKey(Setting::SettingKey::AlwaysOnTop), false,
                                   nullptr);
    QSignalSpy spy(&value, &Utils::SettingsValueBool::valueChanged);
    QVERIFY(!value.value());

    Setting::Settings other(Setting::SettingKey::ApplicationType);
    // The write goes through the other object, yet the value object reports it before setValue()
    // returns: the signal is counted at once, with no event loop in between.
    other.setValue(Setting::SettingKey::AlwaysOnTop, true);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toBool(), true);
    QVERIFY(value.value());

    // The value is already true, so setting it again sends no signal.
    value.setValue(true);
    QCOMPARE(spy.count(), 1);
    // A real change is announced and also stored, so the other object reads it.
    value.setValue(false);
    QCOMPARE(spy.count(), 2);
    QCOMPARE(other.value(Setting::SettingKey::AlwaysOnTop).toBool(), false);
}

void TestKelvoTypes::settingsValueIgnoresOtherKeySets()
{
    // The user key with the number of an application key.
    Utils::SettingsValueBool userValue(
        Setting::SettingKey(int(Setting::SettingKey::SignInAutomatically)), false, nullptr);
    QSignalSpy spy(&userValue, &Utils::SettingsValueBool::valueChanged);
    Setting::Settings application(Setting::SettingKey::ApplicationType);
    // The two keys have the same number but belong to different sets. If keys were compared by
    // number alone, this write would change the user value and send a signal.
    application.setValue(Setting::SettingKey::SignInAutomatically, true);
    QCOMPARE(spy.count(), 0);
    QVERIFY(!userValue.value());
}

void TestKelvoTypes::subSessionConnectsWhenEnabledOnly()
{
    // The link of the client made in init() carries the session's requests to the simulated
    // scenario.
    Sessions::SubSession xmpp(Sessions::SubSession::XMPP, QStringLiteral("xmpp.example"), true,
                              m_Client->link());
    QSignalSpy spy(&xmpp, &Sessions::SubSession::stateChanged);
    xmpp.start();
    // start() moves to Connecting at once and returns before the answer is there.
    QCOMPARE(xmpp.getState(), Sessions::SubSession::Connecting);
    // Runs the event loop until the state is reached or the time limit of the macro is over. A
    // plain comparison here would still see Connecting.
    QTRY_COMPARE(xmpp.getState(), Sessions::SubSession::Connected);
    // One signal for Connecting and one for Connected.
    QCOMPARE(spy.count(), 2);

    // The last argument disables this session, so start() leaves it alone: it is not started and
    // keeps the state None.
    Sessions::SubSession jask(Sessions::SubSession::JASK, QString(), false);
    jask.start();
    QVERIFY(!jask.isStarted());
    QCOMPARE(jask.getState(), Sessions::SubSession::None);
    // The one request is from the first session, so the disabled one asked for nothing. The
    // journal starts empty for this test because init() made a new scenario.
    QCOMPARE(journalRequests(), QStringList{QStringLiteral("startSubSession")});
}

// What a typed or dialled text calls: a number as written, a SIP address
// with its scheme in lower case, nothing for a name.
void TestKelvoTypes::callableAddressOfTypedText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QString>("callable");
    QTest::addColumn<QString>("normalized");
    // Outer spaces are cut off, but the spelling inside stays in the callable text. The normalized
    // form keeps just the plus sign and the digits.
    QTest::newRow("international") << " +1 (555) 123-4567 " << true << "+1 (555) 123-4567"
                                   << "+15551234567";
    QTest::newRow("dots and dashes") << "22-40.10 00" << true << "22-40.10 00"
                                     << "22401000";
    // Star and hash are dialled like digits, so normalizing keeps them.
    QTest::newRow("service code") << "*31#" << true << "*31#"
                                  << "*31#";
    // The comma is allowed in a number and stays in the text to call, while the normalized form
    // drops it: "1234,56" becomes "123456".
    QTest::newRow("pause") << "1234,56" << true << "1234,56"
                           << "123456";
    // A text can be callable without being a valid phone number, so a caller must not take one
    // check for the other.
    QTest::newRow("SIP address") << "sip:bob@example.test" << false << "sip:bob@example.test"
                                 << "";
    QTest::newRow("SIP scheme in capitals")
        << "SIP:bob@example.test" << false << "sip:bob@example.test"
        << "";
    // An address with an @ but no scheme gets "sip:" put in front.
    QTest::newRow("bare address") << "bob@example.test" << false << "sip:bob@example.test"
                                  << "";
    // Without an @ there is no address to call, even with the scheme written out.
    QTest::newRow("scheme without address") << "sip:bob" << false << ""
                                            << "";
    QTest::newRow("name") << "abc" << false << ""
                          << "";
    // Normalizing picks the digits out of a name as well, so a result that is not empty does not
    // prove that the text was a number.
    QTest::newRow("name with digits") << "Room 12" << false << ""
                                      << "12";
    // A plus sign without a digit is not a number, although it survives normalizing.
    QTest::newRow("punctuation only") << "+( )-" << false << ""
                                      << "+";
    QTest::newRow("empty") << "" << false << ""
                           << "";
}

void TestKelvoTypes::callableAddressOfTypedText()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(QString, callable);
    QFETCH(QString, normalized);
    using Utils::PhoneNumberParser;
    QCOMPARE(PhoneNumberParser::isValidPhoneNumber(text), valid);
    QCOMPARE(PhoneNumberParser::getCallableAddress(text), callable);
    QCOMPARE(PhoneNumberParser::normalizePhoneNumber(text), normalized);
}

// Two spellings of a number name one line when the number plan reads them
// as one number in the region; what it cannot read compares by its digits.
void TestKelvoTypes::numbersMatchAsReadInTheRegion_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("region");
    QTest::addColumn<bool>("same");
    // In region NO the first spelling is read as +4722401002, the same number as the second.
    QTest::newRow("national and international") << "22 40 10 02"
                                                << "+47 22 40 10 02"
                                                << "NO" << true;
    QTest::newRow("international access code") << "0047 22 40 10 02"
                                               << "+4722401002"
                                               << "NO" << true;
    // The leading 0 is used for dialling inside the country and is no part of the international
    // number: both give +442079460018.
    QTest::newRow("trunk prefix") << "020 7946 0018"
                                  << "+44 20 7946 0018"
                                  << "GB" << true;
    QTest::newRow("trunk prefix in brackets") << "+44 (0)20 7946 0018"
                                              << "+44 20 7946 0018"
                                              << "NO" << true;
    QTest::newRow("trunk prefix and area code") << "(030) 123 4567"
                                                << "+49 30 1234567"
                                                << "DE" << true;
    // Read in Sweden the first text does not get the Norwegian prefix 47, so the two differ. The
    // region decides what a number without a country code means.
    QTest::newRow("national number of another country") << "22 40 10 02"
                                                        << "+47 22 40 10 02"
                                                        << "SE" << false;
    // Without a region the first text cannot be read as a full number. Its digits, 22401002, are
    // compared with +4722401002.
    QTest::newRow("national number without a region") << "22 40 10 02"
                                                      << "+47 22 40 10 02"
                                                      << "" << false;
    // A number that brings its own country code needs no region.
    QTest::newRow("international without a region") << "+47 22-40-10-02"
                                                    << "+4722401002"
                                                    << "" << true;
    QTest::newRow("other number") << "22 40 10 03"
                                  << "+47 22 40 10 02"
                                  << "NO" << false;
    // Both "ext." and "x" are understood, and the line and the extension have to agree.
    QTest::newRow("extension spelled two ways") << "+47 22 40 10 02 ext. 15"
                                                << "22401002 x15"
                                                << "NO" << true;
    // The extension is part of the key, so a line with an extension and the bare line do not
    // match.
    QTest::newRow("extension is not the line") << "22401002 x15"
                                               << "+47 22 40 10 02"
                                               << "NO" << false;
    QTest::newRow("other extension") << "22401002 x15"
                                     << "22401002 x16"
                                     << "NO" << false;
    // Too short for a number of the plan, so the digits are compared: 1002 on both sides.
    QTest::newRow("internal extension") << "1002"
                                        << "10 02"
                                        << "NO" << true;
    // A short number does not get the country code added. Otherwise an internal extension could
    // match an outside number.
    QTest::newRow("internal extension is no national number") << "1002"
                                                              << "+47 1002"
                                                              << "NO" << false;
    QTest::newRow("emergency number") << "112"
                                      << "1 1 2"
                                      << "NO" << true;
    QTest::newRow("emergency number is not national") << "112"
                                                      << "+47 112"
                                                      << "NO" << false;
    QTest::newRow("short number of another length") << "113"
                                                    << "112"
                                                    << "NO" << false;
    QTest::newRow("star code") << "*31#"
                               << "* 31 #"
                               << "NO" << true;
    // The code in front keeps the text from being read as the number behind it; the star and the
    // hash stay in the key.
    QTest::newRow("star code before a number") << "*31#22401002"
                                               << "+47 22 40 10 02"
                                               << "NO" << false;
    // Commas and spaces both drop out when the digits are compared, which leaves 224010025 for
    // each.
    QTest::newRow("dial string with a pause") << "22401002,,5"
                                              << "22401002 5"
                                              << "NO" << true;
    // No country has the code 999 in the plan, so the plus sign and the digits are compared as
    // they stand.
    QTest::newRow("number the plan does not know") << "+999 123"
                                                   << "+999-123"
                                                   << "NO" << true;
    // The part before the @ is compared without regard to case as well as the host.
    QTest::newRow("SIP address in other case") << "sip:Lars.Berg@orvik.example"
                                               << "sip:lars.berg@ORVIK.example"
                                               << "NO" << true;
    // The digits in front of the @ are not taken for a phone number: the address is compared as a
    // text.
    QTest::newRow("SIP address is not its user's number") << "sip:22401002@orvik.example"
                                                          << "22401002"
                                                          << "NO" << false;
    QTest::newRow("name") << "Lars Berg"
                          << "lars berg"
                          << "NO" << true;
}

void TestKelvoTypes::numbersMatchAsReadInTheRegion()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(QString, region);
    QFETCH(bool, same);
    using Utils::PhoneNumberParser;
    // Just equality is checked here, so a wrong key that is wrong in the same way on both sides
    // would pass. addressKeyOfText() checks the keys themselves.
    QCOMPARE(PhoneNumberParser::addressKey(first, region)
                 == PhoneNumberParser::addressKey(second, region),
             same);
}

// The key itself: E.164 for a number of the plan, the digits for what the
// plan cannot read, the text in lower case for anything else.
void TestKelvoTypes::addressKeyOfText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("region");
    QTest::addColumn<QString>("key");
    QTest::newRow("national") << " 22 40 10 02 "
                              << "NO"
                              << "+4722401002";
    // The extension follows the number as ";ext=7", however it was spelled in the text.
    QTest::newRow("with extension") << "22 40 10 02 ext 7"
                                    << "NO"
                                    << "+4722401002;ext=7";
    QTest::newRow("short") << "112"
                           << "NO"
                           << "112";
    // With the extra 0 the text is no valid number in Norway. It is not repaired: the digits stay
    // as typed, 0 included, and no country code is added.
    QTest::newRow("not valid in the region") << "0 22 40 10 02"
                                             << "NO"
                                             << "022401002";
    // The star is kept with the digits and just the space goes.
    QTest::newRow("star code") << "*72 22401002"
                               << "NO"
                               << "*7222401002";
    QTest::newRow("SIP address") << " SIP:Lars@Orvik.example "
                                 << "NO"
                                 << "sip:lars@orvik.example";
    // An empty text gives an empty key, so two empty texts would match; a caller who does not want
    // that has to check first.
    QTest::newRow("empty") << ""
                           << "NO"
                           << "";
}

void TestKelvoTypes::addressKeyOfText()
{
    QFETCH(QString, text);
    QFETCH(QString, region);
    QFETCH(QString, key);
    QCOMPARE(Utils::PhoneNumberParser::addressKey(text, region), key);
}

void TestKelvoTypes::regionIsKnownByItsCode_data()
{
    QTest::addColumn<QString>("region");
    QTest::addColumn<bool>("known");
    QTest::newRow("Norway") << "NO" << true;
    QTest::newRow("United Kingdom") << "GB" << true;
    // The code has to be in capitals; it is not converted.
    QTest::newRow("lower case") << "no" << false;
    QTest::newRow("three letters") << "NOR" << false;
    QTest::newRow("unassigned") << "XX" << false;
    // The code that the number plan itself uses for an unknown region does not count as a known
    // one.
    QTest::newRow("unknown region of the plan") << "ZZ" << false;
    QTest::newRow("empty") << "" << false;
}

void TestKelvoTypes::regionIsKnownByItsCode()
{
    QFETCH(QString, region);
    QFETCH(bool, known);
    QCOMPARE(Utils::PhoneNumberParser::isKnownRegion(region), known);
}

void TestKelvoTypes::disabledActionIsNotTriggered()
{
    Actions::Action action(Actions::Action::VideoCall);
    QSignalSpy spy(&action, &Actions::Action::triggered);
    // A new action starts disabled, so trigger() sends no signal. The attempt is not remembered
    // either: enabling the action and triggering it again gives one signal, not two.
    action.trigger();
    QCOMPARE(spy.count(), 0);
    action.setEnabled(true);
    action.trigger();
    QCOMPARE(spy.count(), 1);
    QVERIFY(action.isCommunicationAction());
    // The result is the bare key, without the name of the class or the enumeration.
    QCOMPARE(Actions::Action::enumToString(Actions::Action::VideoCall),
             QStringLiteral("VideoCall"));
}

// Makes the application object before the first test and keeps it until the last one is done; the
// waiting in subSessionConnectsWhenEnabledOnly() needs its event handling.
QTEST_MAIN(TestKelvoTypes)
#include "tst_kelvo_types.moc"
