// The contact-online sound: heard once each time a contact comes online,
// never for contacts online at sign-in or arriving with the roster, never
// for going offline, never with the user's sound setting off. Checked by
// the sound notices the server journals.
#include "../../Providers/session_fixture.h"
#include "event_settle.h"

#include "Utils/ContactNotification/contact_online_player.h"

#include <kelvo/contacts/contacts.h>
#include <kelvo/contacts/i_contact.h>
#include <kelvo/presence/presence_data.h>
#include <kelvo/presence/presence_state.h>
#include <kelvo/sessions/session_manager_base.h>
#include <kelvo/setting/setting_key.h>
#include <kelvo/setting/settings.h>
#include <kelvo/utils/settings_value_bool.h>

#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>

#include <memory>

using Kelvo::Presence::PresenceState;
using Kelvo::Setting::SettingKey;

namespace {

// The id doubles as both the first name and the local part of the address. contact() rebuilds the
// same address to find the person, so the two must change together.
QJsonObject colleague(const QString &id, const QString &presence)
{
    return {{QStringLiteral("id"), id},
            {QStringLiteral("firstName"), id},
            {QStringLiteral("lastName"), QStringLiteral("Test")},
            {QStringLiteral("email"), id + QStringLiteral("@test.example")},
            {QStringLiteral("presence"), presence}};
}

// Counts over the whole journal of the scenario, so the result is a running total since the
// fixture was made and not the number since the last call.
int onlineSounds(const Kelvo::Sim::Scenario &scenario)
{
    int count = 0;
    for (const QJsonObject &entry : scenario.journal()) {
        if (entry.value(QLatin1String("request")).toString() == QLatin1String("playSound")
            && entry.value(QLatin1String("args")).toObject().value(QLatin1String("file"))
                == QLatin1String(":/sounds/contact_online.wav"))
            ++count;
    }
    return count;
}

} // namespace

class tst_ContactOnlinePlayer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void presencePassesSoundOnlyComingOnline_data();
    void presencePassesSoundOnlyComingOnline();
    void manyContactsOnlineInOnePassSoundOnce();

private:
    Kelvo::Contacts::IContact *contact(const QString &id) const;
    void changePresence(const QString &id, int state);

    // Declared before the fixture, so it is destroyed after it: the session works in this
    // directory and must be gone before the files are removed.
    QTemporaryDir m_Dir;
    std::unique_ptr<SessionFixture> m_Fixture;
};

// Runs once, ahead of the first init(), so the application settings already point into the
// temporary directory when a session is created.
void tst_ContactOnlinePlayer::initTestCase()
{
    Kelvo::Setting::Settings::setPath(SettingKey::ApplicationType,
                                      m_Dir.filePath(QStringLiteral("settings")));
}

// Runs before every test and every data row, giving each an empty journal and the same roster.
// Only lars starts online, which makes him the check for silence at sign-in.
void tst_ContactOnlinePlayer::init()
{
    m_Fixture.reset(
        new SessionFixture(m_Dir.path(), {{372, true}},
                           {colleague(QStringLiteral("sofia"), QStringLiteral("Offline")),
                            colleague(QStringLiteral("lars"), QStringLiteral("Available")),
                            colleague(QStringLiteral("oskar"), QStringLiteral("Offline"))}));
    QVERIFY(m_Fixture->ready());
}

// Runs after the test function has returned, so the player on its stack is destroyed before the
// session it was given.
void tst_ContactOnlinePlayer::cleanup()
{
    m_Fixture.reset();
}

Kelvo::Contacts::IContact *tst_ContactOnlinePlayer::contact(const QString &id) const
{
    return m_Fixture->session()->contactsManager()->findContactByAddress(id + "@test.example");
}

// Sends the change through the server and waits until the contact shows it. Without the wait, a
// sequence such as online, offline, online could run together and hide a transition. The presence
// is tested for null first because it may not have arrived yet.
void tst_ContactOnlinePlayer::changePresence(const QString &id, int state)
{
    m_Fixture->scenario.presenceChange(id, state);
    QTRY_VERIFY(contact(id)->getPresence()
                && contact(id)->getPresence()->internalPresence() == state);
}

void tst_ContactOnlinePlayer::presencePassesSoundOnlyComingOnline_data()
{
    QTest::addColumn<QString>("who");
    QTest::addColumn<QList<int>>("states");
    QTest::addColumn<bool>("soundOn");
    QTest::addColumn<int>("sounds");
    const int online = PresenceState::Available;
    const int offline = PresenceState::Offline;
    QTest::newRow("comes online") << "sofia" << QList<int>{online} << true << 1;
    QTest::newRow("goes offline") << "lars" << QList<int>{offline} << true << 0;
    // Going offline in between makes the second arrival count again: two changes into online, two
    // sounds.
    QTest::newRow("online, offline, online")
        << "sofia" << QList<int>{online, offline, online} << true << 2;
    // Available and busy both count as online, so no arrival takes place.
    QTest::newRow("online to busy stays online")
        << "lars" << QList<int>{int(PresenceState::BusyManual)} << true << 0;
    QTest::newRow("sound switched off") << "sofia" << QList<int>{online} << false << 0;
    // No step is taken, so this row covers the sign-in with lars already online.
    QTest::newRow("nothing changes") << "sofia" << QList<int>{} << true << 0;
}

void tst_ContactOnlinePlayer::presencePassesSoundOnlyComingOnline()
{
    QFETCH(QString, who);
    QFETCH(QList<int>, states);
    QFETCH(bool, soundOn);
    QFETCH(int, sounds);
    QVERIFY(m_Fixture->signIn());
    // The user's own settings of the signed-in session, read at every play.
    Kelvo::Setting::Settings(SettingKey::UserType,
                             Kelvo::Utils::SettingsValueBool::userDataOf(m_Fixture->session()))
        .setValue(SettingKey::ContactOnlineSound, soundOn);
    // Made as the application makes it: before the roster and its presences arrive.
    Utils::ContactNotification::ContactOnlinePlayer player(m_Fixture->session(), nullptr);
    Kelvo::Contacts::Contacts *contacts = m_Fixture->session()->contactsManager();
    QTRY_VERIFY(contacts->isLoaded());
    // Waits for the very presence that must stay silent; checking for zero sounds before it
    // arrived would prove nothing.
    QTRY_VERIFY(contact(QStringLiteral("lars"))->getPresence()
                && contact(QStringLiteral("lars"))->getPresence()->online());
    // A count of zero is true from the start, so pending events have to be worked off before it
    // means anything.
    QVERIFY(settleEvents());
    QCOMPARE(onlineSounds(m_Fixture->scenario), 0);
    for (int state : states)
        changePresence(who, state);
    // Also catches a surplus sound that arrives late, which waiting for the expected count would
    // miss.
    QVERIFY(settleEvents());
    QCOMPARE(onlineSounds(m_Fixture->scenario), sounds);
}

void tst_ContactOnlinePlayer::manyContactsOnlineInOnePassSoundOnce()
{
    QVERIFY(m_Fixture->signIn());
    Kelvo::Contacts::Contacts *contacts = m_Fixture->session()->contactsManager();
    QTRY_VERIFY(contacts->isLoaded());
    QTRY_VERIFY(contact(QStringLiteral("lars"))->getPresence()
                && contact(QStringLiteral("lars"))->getPresence()->online());
    // Made after sign-in: everyone online now is taken silently.
    Utils::ContactNotification::ContactOnlinePlayer player(m_Fixture->session(), nullptr);
    QCOMPARE(onlineSounds(m_Fixture->scenario), 0);
    QAbstractItemModel *model = contacts->getModel(Kelvo::Contacts::Contacts::ContactListKind);
    // The roster has three contacts, and both passes below must cover all their rows.
    QVERIFY(model && model->rowCount() >= 3);
    changePresence(QStringLiteral("sofia"), PresenceState::Available);
    QTRY_COMPARE(onlineSounds(m_Fixture->scenario), 1);
    // Two contacts reported online in one pass over the list: one sound.
    changePresence(QStringLiteral("sofia"), PresenceState::Offline);
    // Keeps the model from announcing each change separately, which would make two passes with one
    // arrival each instead of one pass with two.
    model->blockSignals(true);
    contact(QStringLiteral("sofia"))->getPresence()->setInternalPresence(PresenceState::Available);
    contact(QStringLiteral("oskar"))->getPresence()->setInternalPresence(PresenceState::Available);
    model->blockSignals(false);
    // Signals raised while blocked are lost, not queued, so the change is announced by hand, from
    // row 0 to the last.
    emit model->dataChanged(model->index(0, 0), model->index(model->rowCount() - 1, 0));
    // One sound from the earlier arrival plus one for this pass; a sound for each contact would
    // give 3.
    QCOMPARE(onlineSounds(m_Fixture->scenario), 2);
    // A pass without changes sounds nothing.
    emit model->dataChanged(model->index(0, 0), model->index(model->rowCount() - 1, 0));
    QVERIFY(settleEvents());
    QCOMPARE(onlineSounds(m_Fixture->scenario), 2);
}

QTEST_MAIN(tst_ContactOnlinePlayer)
#include "tst_contact_online_player.moc"
