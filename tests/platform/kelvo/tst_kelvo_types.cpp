#include <kelvo/actions/action.h>
#include <kelvo/api_provider/connector_data.h>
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
#include <kelvo/utils/settings_value_bool.h>
#include <kelvo/webcollab/webcollab_new.h>

#include <QtCore/QMetaEnum>
#include <QtGui/QStandardItemModel>
#include <QtTest/QSignalSpy>
#include <QtTest/QtTest>

#include <functional>
#include <memory>

using namespace Kelvo;
using MediaEngine::CallBasePtr;

using Factory = std::function<QObject *()>;
Q_DECLARE_METATYPE(Factory)
Q_DECLARE_METATYPE(const QMetaObject *)
Q_DECLARE_METATYPE(QMetaEnum)

namespace {

// Which journal requests the server has seen, in order.
QStringList journalRequests()
{
    QStringList names;
    for (const QJsonObject &entry : Sim::Scenario::journal())
        names << entry.value(QStringLiteral("request")).toString();
    return names;
}

CallBasePtr::Info incomingCall()
{
    CallBasePtr::Info info;
    info.callId = QStringLiteral("call-1");
    info.phoneNumber = QStringLiteral("+47 22 40 10 02");
    info.incoming = true;
    return info;
}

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

    void constructs_data();
    void constructs();
    void enumValues_data();
    void enumValues();

    void groupsFilterHidesOfflineContacts();
    void timelineFilterKeepsOneKind_data();
    void timelineFilterKeepsOneKind();
    void webButtonGroupsListsHeadingsAndLinks();
    void idpListWithoutProvidersOffersNoAuthService();

    void callIsAnsweredOnTheEventLoop();
    void callHoldAndHangUp();
    void sessionReportsItsParts();
    void settingsValueFollowsOtherWriters();
    void settingsValueIgnoresOtherKeySets();
    void subSessionConnectsWhenEnabledOnly();
    void disabledActionIsNotTriggered();
    void ownPresenceIsPublished();
};

void TestKelvoTypes::init()
{
    Sim::Scenario::reset();
    Sim::Scenario::setLatency(0);
}

void TestKelvoTypes::constructs_data()
{
    QTest::addColumn<Factory>("factory");
    QTest::addColumn<const QMetaObject *>("metaObject");

    auto row = [](const char *name, const QMetaObject *meta, Factory factory) {
        QTest::newRow(name) << factory << meta;
    };
    row("WrellLocation", &Controllers::WrellLocation::staticMetaObject,
        [] { return new Controllers::WrellLocation; });
    row("CallBasePtr", &CallBasePtr::staticMetaObject,
        [] { return new CallBasePtr(incomingCall()); });
    row("ChatModel", &Models::ChatModel::staticMetaObject,
        [] { return new Models::ChatModel(QStringLiteral("c")); });
    row("Comms", &Data::Comms::staticMetaObject,
        [] { return new Data::Comms(QStringLiteral("1"), QDateTime::currentDateTimeUtc()); });
    row("FTAdapter", &Data::FTAdapter::staticMetaObject,
        [] { return new Data::FTAdapter(Data::FTAdapter::Info()); });
    row("Action", &Actions::Action::staticMetaObject,
        [] { return new Actions::Action(Actions::Action::Chat); });
    row("PresenceData", &Presence::PresenceData::staticMetaObject,
        [] { return new Presence::PresenceData(QStringLiteral("a@b"), true); });
    row("PresenceDuration", &Presence::PresenceDuration::staticMetaObject,
        [] { return new Presence::PresenceDuration; });
    row("PresenceState", &Presence::PresenceState::staticMetaObject,
        [] { return new Presence::PresenceState; });
    row("Groups", &Models::Groups::staticMetaObject, [] { return new Models::Groups; });
    row("WebcollabNew", &Webcollab::WebcollabNew::staticMetaObject, [] {
        return new Webcollab::WebcollabNew(QStringLiteral("s"), QStringLiteral("me"), true);
    });
    row("CommunicationSession", &Controllers::CommunicationSession::staticMetaObject, [] {
        return new Controllers::CommunicationSession(Controllers::CommunicationSession::Info(),
                                                     nullptr);
    });
    row("ChatRoomsModel", &Models::ChatRoomsModel::staticMetaObject,
        [] { return new Models::ChatRoomsModel; });
    row("CommsSessionParticipant", &Data::CommsSessionParticipant::staticMetaObject,
        [] { return new Data::CommsSessionParticipant(1, nullptr, false); });
    row("TimelineEntry", &Models::TimelineEntry::staticMetaObject,
        [] { return new Models::TimelineEntry(Models::TimelineEntry::Info(), nullptr); });
    row("TimelineEntryVoiceMail", &Models::TimelineEntryVoiceMail::staticMetaObject, [] {
        return new Models::TimelineEntryVoiceMail(Models::TimelineEntry::Info(), QString(),
                                                  nullptr);
    });
    row("TimelineFilter", &Models::TimelineFilter::staticMetaObject,
        [] { return new Models::TimelineFilter; });
    row("IdPListModel", &Models::IdPListModel::staticMetaObject,
        [] { return new Models::IdPListModel; });
    row("ConnectorData", &ApiProvider::ConnectorData::staticMetaObject,
        [] { return new ApiProvider::ConnectorData(ApiProvider::ConnectorData::Info()); });
    row("IContact", &Contacts::IContact::staticMetaObject,
        [] { return new Contacts::IContact(0); });
    row("Properties", &Contacts::Properties::staticMetaObject,
        [] { return new Contacts::Properties; });
    row("SubSession", &Sessions::SubSession::staticMetaObject,
        [] { return new Sessions::SubSession(Sessions::SubSession::XMPP, QString(), true); });
    row("WebButtonGroups", &Models::WebButtonGroups::staticMetaObject,
        [] { return new Models::WebButtonGroups; });
    row("WebButtonLink", &Services::WebButtonLink::staticMetaObject, [] {
        return new Services::WebButtonLink(QString(), QString(), QString(),
                                           Services::WebButtonLink::Main);
    });
    row("PresenceRulesHandler", &Services::PresenceRulesHandler::staticMetaObject,
        [] { return new Services::PresenceRulesHandler(nullptr); });
    row("ContactCardModes", &Utils::ContactCardModes::staticMetaObject,
        [] { return new Utils::ContactCardModes; });
    row("SettingsValueBool", &Utils::SettingsValueBool::staticMetaObject,
        [] { return new Utils::SettingsValueBool(Setting::SettingKey(38), false, nullptr); });
    row("RoomApprovalState", &Controllers::RoomApprovalState::staticMetaObject,
        [] { return new Controllers::RoomApprovalState; });
    row("HistoryLinkItems", &Controllers::HistoryLinkItems::staticMetaObject,
        [] { return new Controllers::HistoryLinkItems; });
    row("LiveMeeting", &Sessions::LiveMeeting::staticMetaObject,
        [] { return new Sessions::LiveMeeting(QStringLiteral("m"), QUrl()); });
    row("LiveMeetingSession", &Sessions::LiveMeetingSession::staticMetaObject,
        [] { return new Sessions::LiveMeetingSession(nullptr); });
}

void TestKelvoTypes::constructs()
{
    QFETCH(Factory, factory);
    QFETCH(const QMetaObject *, metaObject);
    std::unique_ptr<QObject> object(factory());
    QVERIFY(object);
    QCOMPARE(object->metaObject(), metaObject);
}

void TestKelvoTypes::enumValues_data()
{
    QTest::addColumn<QMetaEnum>("enumeration");
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<int>("value");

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
    row(QMetaEnum::fromType<Controllers::HistoryLinkItems::HistoryLink>(), "NoHistoryLink", -1);
    row(QMetaEnum::fromType<Controllers::HistoryLinkItems::HistoryLink>(), "HistoryAll", 4);
    const QMetaEnum timelineType = QMetaEnum::fromType<Models::TimelineFilter::Type>();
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
    bool found = false;
    QCOMPARE(enumeration.keyToValue(key.constData(), &found), value);
    QVERIFY(found);
}

void TestKelvoTypes::groupsFilterHidesOfflineContacts()
{
    Models::Groups groups;
    QObject owner;
    auto *online = contactWithPresence(1, Presence::PresenceState::Available, &owner);
    auto *offline = contactWithPresence(2, Presence::PresenceState::Offline, &owner);
    groups.setGroups(
        {{QStringLiteral("Operations"), {online, offline}}, {QStringLiteral("Empty"), {}}});

    QCOMPARE(groups.rowCount(), 2);
    const QModelIndex operations = groups.index(0, 0);
    QCOMPARE(groups.rowCount(operations), 2);
    QCOMPARE(groups.parent(groups.index(1, 0, operations)), operations);

    groups.setFilter(Models::Groups::HideOffline);
    QCOMPARE(groups.rowCount(groups.index(0, 0)), 1);
    QCOMPARE(groups.index(0, 0, groups.index(0, 0))
                 .data(Models::Groups::ContactRole)
                 .value<Contacts::IContact *>(),
             online);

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
    const int entryTypeRole = Qt::UserRole + 7;
    QStandardItemModel source;
    source.setItemRoleNames({{entryTypeRole, "entryType"}});
    for (int entryType : {0, 0, 1, 2, 0, 9}) {
        auto *item = new QStandardItem;
        item->setData(entryType, entryTypeRole);
        source.appendRow(item);
    }
    Models::TimelineFilter filter;
    filter.setSourceModel(&source);
    filter.resetFilter(static_cast<Models::TimelineFilter::Type>(type));
    QCOMPARE(filter.rowCount(), rows);
}

void TestKelvoTypes::webButtonGroupsListsHeadingsAndLinks()
{
    Models::WebButtonGroups model;
    QSignalSpy countSpy(&model, &Models::WebButtonGroups::countChanged);
    auto *portal = new Services::WebButtonLink(QStringLiteral("Portal"), QString(),
                                               QStringLiteral("https://portal.example"),
                                               Services::WebButtonLink::Main);
    auto *wiki = new Services::WebButtonLink(QStringLiteral("Wiki"), QString(),
                                             QStringLiteral("https://wiki.example"),
                                             Services::WebButtonLink::External);
    model.setGroups({{QStringLiteral("Company"), {portal, wiki}}, {QStringLiteral("None"), {}}});

    QCOMPARE(model.rowCount(), 4);
    QCOMPARE(countSpy.count(), 1);
    QCOMPARE(model.index(0).data(Models::WebButtonGroups::TypeRole).toInt(),
             int(Models::WebButtonGroups::TypeGroup));
    QCOMPARE(model.index(1).data(Models::WebButtonGroups::TypeRole).toInt(),
             int(Models::WebButtonGroups::TypeLink));
    QCOMPARE(model.index(2).data(Models::WebButtonGroups::LinkRole).value<QObject *>(), wiki);
    QCOMPARE(model.index(3).data(Models::WebButtonGroups::NameRole).toString(),
             QStringLiteral("None"));
    QCOMPARE(portal->parent(), &model);
}

void TestKelvoTypes::idpListWithoutProvidersOffersNoAuthService()
{
    Models::IdPListModel model;
    QCOMPARE(model.count(), 0);
    QCOMPARE(model.selectedLoginMode(), Models::IdPListModel::UserNameLogin);
    QVERIFY(!model.getAuthServiceAvailable());

    model.setProviders({{Models::IdPListModel::Okta, QStringLiteral("https://idp.example")}});
    QVERIFY(model.getAuthServiceAvailable());
    model.handleLoginModeSelection(0);
    QCOMPARE(model.selectedLoginMode(), Models::IdPListModel::Okta);
    QCOMPARE(model.getSelectedUrl(), QStringLiteral("https://idp.example"));
    model.handleLoginModeSelection(5);
    QCOMPARE(model.selectedLoginMode(), Models::IdPListModel::Okta);
}

void TestKelvoTypes::callIsAnsweredOnTheEventLoop()
{
    CallBasePtr call(incomingCall());
    QSignalSpy stateSpy(&call, &CallBasePtr::callStateChanged);
    QCOMPARE(call.getCallState(), CallBasePtr::WaitingForUs);
    QVERIFY(call.timer().isEmpty());

    call.accept();
    QCOMPARE(call.getCallState(), CallBasePtr::WaitingForUs);
    QVERIFY(stateSpy.wait());
    QCOMPARE(call.getCallState(), CallBasePtr::InACall);
    QVERIFY(!call.timer().isEmpty());
    QCOMPARE(journalRequests(), QStringList{QStringLiteral("answerCall")});

    call.accept();
    QVERIFY(!stateSpy.wait(50));
    QCOMPARE(journalRequests().size(), 1);
}

void TestKelvoTypes::callHoldAndHangUp()
{
    CallBasePtr call(incomingCall());
    QSignalSpy closedSpy(&call, &CallBasePtr::closed);
    call.setCallState(CallBasePtr::InACall);

    call.toggleHold();
    QCOMPARE(call.getCallState(), CallBasePtr::PuttingOnHold);
    QTRY_COMPARE(call.getCallState(), CallBasePtr::OnHold);
    call.close();
    QCOMPARE(call.getCallState(), CallBasePtr::Disconnecting);
    QVERIFY(closedSpy.wait());
    QCOMPARE(call.getCallState(), CallBasePtr::NotInACall);
    QCOMPARE(journalRequests(),
             (QStringList{QStringLiteral("holdCall"), QStringLiteral("hangUp")}));
}

void TestKelvoTypes::sessionReportsItsParts()
{
    Controllers::CommunicationSession session(Controllers::CommunicationSession::Info(), nullptr);
    QSignalSpy stateSpy(&session, &Controllers::CommunicationSession::sessionStateChanged);
    auto *call = new CallBasePtr(incomingCall());
    session.setCall(call);
    QCOMPARE(call->parent(), &session);
    QCOMPARE(stateSpy.count(), 1);
    QCOMPARE(stateSpy.at(0).at(1).toUInt(), 0u);
    QCOMPARE(stateSpy.at(0).at(2).toUInt(), uint(Controllers::CommunicationSession::Call));

    session.acceptChat();
    QVERIFY(stateSpy.wait());
    QVERIFY(session.chatActive());
    QCOMPARE(
        stateSpy.last().at(2).toUInt(),
        uint(Controllers::CommunicationSession::Call | Controllers::CommunicationSession::Chat));

    QSignalSpy closedSpy(&session, &Controllers::CommunicationSession::closed);
    session.close();
    QVERIFY(closedSpy.wait());
    QTRY_VERIFY(!session.getCall());
    QCOMPARE(session.getState(), Controllers::CommunicationSession::SessionSubStates());
}

void TestKelvoTypes::settingsValueFollowsOtherWriters()
{
    Utils::SettingsValueBool value(Setting::SettingKey(Setting::SettingKey::AlwaysOnTop), false,
                                   nullptr);
    QSignalSpy spy(&value, &Utils::SettingsValueBool::valueChanged);
    QVERIFY(!value.value());

    Setting::Settings other(Setting::SettingKey::ApplicationType);
    other.setValue(Setting::SettingKey::AlwaysOnTop, true);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toBool(), true);
    QVERIFY(value.value());

    value.setValue(true);
    QCOMPARE(spy.count(), 1);
    value.setValue(false);
    QCOMPARE(spy.count(), 2);
    QCOMPARE(other.value(Setting::SettingKey::AlwaysOnTop).toBool(), false);
}

void TestKelvoTypes::settingsValueIgnoresOtherKeySets()
{
    Utils::SettingsValueBool userValue(Setting::SettingKey(24), false, nullptr);
    QSignalSpy spy(&userValue, &Utils::SettingsValueBool::valueChanged);
    Setting::Settings application(Setting::SettingKey::ApplicationType);
    application.setValue(Setting::SettingKey::SignInAutomatically, true);
    QCOMPARE(spy.count(), 0);
    QVERIFY(!userValue.value());
}

void TestKelvoTypes::subSessionConnectsWhenEnabledOnly()
{
    Sessions::SubSession xmpp(Sessions::SubSession::XMPP, QStringLiteral("xmpp.example"), true);
    QSignalSpy spy(&xmpp, &Sessions::SubSession::stateChanged);
    xmpp.start();
    QCOMPARE(xmpp.getState(), Sessions::SubSession::Connecting);
    QTRY_COMPARE(xmpp.getState(), Sessions::SubSession::Connected);
    QCOMPARE(spy.count(), 2);

    Sessions::SubSession jask(Sessions::SubSession::JASK, QString(), false);
    jask.start();
    QVERIFY(!jask.isStarted());
    QCOMPARE(jask.getState(), Sessions::SubSession::Idle);
    QCOMPARE(journalRequests(), QStringList{QStringLiteral("startSubSession")});
}

void TestKelvoTypes::disabledActionIsNotTriggered()
{
    Actions::Action action(Actions::Action::VideoCall);
    QSignalSpy spy(&action, &Actions::Action::triggered);
    action.trigger();
    QCOMPARE(spy.count(), 0);
    action.setEnabled(true);
    action.trigger();
    QCOMPARE(spy.count(), 1);
    QVERIFY(action.isCommunicationAction());
    QCOMPARE(Actions::Action::enumToString(Actions::Action::VideoCall),
             QStringLiteral("VideoCall"));
}

void TestKelvoTypes::ownPresenceIsPublished()
{
    Presence::PresenceData own(QStringLiteral("demo@orvik.example"), true);
    QSignalSpy spy(&own, &Presence::PresenceData::internalPresenceChanged);
    QVERIFY(own.publishInternalPresence(Presence::PresenceState::Busy, true));
    QCOMPARE(own.internalPresence(), int(Presence::PresenceState::None));
    QVERIFY(spy.wait());
    QCOMPARE(own.internalPresence(), int(Presence::PresenceState::Busy));
    QVERIFY(own.online());
    QVERIFY(own.isManual());

    Presence::PresenceData other(QStringLiteral("lars.berg@orvik.example"), false);
    QVERIFY(!other.publishInternalPresence(Presence::PresenceState::Busy, true));
    QCOMPARE(journalRequests(), QStringList{QStringLiteral("publishPresence")});
}

QTEST_MAIN(TestKelvoTypes)
#include "tst_kelvo_types.moc"
