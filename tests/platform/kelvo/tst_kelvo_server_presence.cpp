// The simulated server's presence domain: the own presence published, peers'
// presence changes and their scripted steps.
#include "server_test_world.h"

// Follows presence in both directions: what a signed-in user publishes is read back from another
// account, and what the server changes for a peer shows on the contact. The server outlives the
// sessions within a case, so state and journal carry over from one sign-in to the next, and two of
// the cases depend on that. Changes arrive through the event loop and are waited for before they
// are compared.
class TestKelvoServerPresence : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { m_Dir.prepareSettings(); }
    void init() { m_Dir.clearForCase(); }

    void publishedPresenceIsSeenByAnotherAccount();
    void presenceChangeReachesContacts();
    void peerPresenceStepsEndWithTheirSession();

private:
    QString path(const QString &name) const { return m_Dir.filePath(name); }

    ServerTestFolder m_Dir;
};

void TestKelvoServerPresence::publishedPresenceIsSeenByAnotherAccount()
{
    Fixture test(m_Dir.path());
    QVERIFY(test.ready());
    QVERIFY(test.signIn(QStringLiteral("ann@test.example"), QStringLiteral("ann-pw")));
    Presence::PresenceData *own = test.session()->contactsManager()->ownContact()->getPresence();
    QSignalSpy changed(own, &Presence::PresenceData::internalPresenceChanged);
    QVERIFY(own->publishInternalPresence(PresenceState::InMeeting, true));
    // Signing out before the change has come back could end the session with the presence still
    // unpublished.
    QVERIFY(changed.wait());
    QVERIFY(test.signOut());

    QVERIFY(test.signIn(QStringLiteral("ben@test.example"), QStringLiteral("ben-pw")));
    Contacts::IContact *ann = test.session()->contactsManager()->findContactByAddress(
        QStringLiteral("ann@test.example"));
    QVERIFY(ann);
    // Ann has signed out by now, so her presence comes from what the server kept and not from a
    // live session.
    QCOMPARE(ann->getPresence()->internalPresence(), int(PresenceState::InMeeting));
}

void TestKelvoServerPresence::presenceChangeReachesContacts()
{
    Fixture test(m_Dir.path());
    QVERIFY(test.ready());
    QVERIFY(test.signIn(QStringLiteral("ann@test.example"), QStringLiteral("ann-pw")));
    Contacts::IContact *lars = test.session()->contactsManager()->findContactByAddress(
        QStringLiteral("lars@test.example"));
    // His number as people type it finds him too (stored as "+47 22 00 00 4").
    for (const QString &typed : {QStringLiteral("+472200004"), QStringLiteral("+47-22-00-00-4"),
                                 QStringLiteral(" +47 (22) 00.00.4 ")})
        QCOMPARE(test.session()->contactsManager()->findContactByAddress(typed), lars);
    // An empty address or extension names nobody.
    for (const QString &none : {QString(), QStringLiteral(" ")})
        QVERIFY(!test.session()->contactsManager()->getContactWithExtension(none, false, false));
    QCOMPARE(lars->getPresence()->internalPresence(), int(PresenceState::Available));
    test.scenario.presenceChange(QStringLiteral("lars"), PresenceState::Away,
                                 QStringLiteral("At the dock"));
    QTRY_COMPARE(lars->getPresence()->internalPresence(), int(PresenceState::Away));
    // The text needs no wait of its own, because it has to arrive together with the state.
    QCOMPARE(lars->getPresence()->statusText(), QStringLiteral("At the dock"));
}

// A peer's presence steps start at each sign-in; the steps of a session signed
// out early never come on top of the next session's.
void TestKelvoServerPresence::peerPresenceStepsEndWithTheirSession()
{
    QJsonObject world = testWorld();
    QJsonArray directory = world.value(QStringLiteral("directory")).toArray();
    // The delay of 300 ms leaves time to sign out before the step is due.
    const QJsonObject step{{QStringLiteral("afterMs"), 300},
                           {QStringLiteral("presence"), QStringLiteral("Away")},
                           {QStringLiteral("text"), QStringLiteral("Out on the yard")}};
    directory.append(person(QStringLiteral("ida"), QStringLiteral("Ida"), QStringLiteral("Falk"),
                            {{QStringLiteral("presenceChanges"), QJsonArray{step}}}));
    world.insert(QStringLiteral("directory"), directory);
    Fixture test(m_Dir.path(), world);
    QVERIFY(test.ready());
    QVERIFY(test.signIn(QStringLiteral("ann@test.example"), QStringLiteral("ann-pw")));
    QVERIFY(test.signOut());
    QVERIFY(test.signIn(QStringLiteral("ann@test.example"), QStringLiteral("ann-pw")));
    // The journal runs on across sign-ins, so a step left over from the first session would raise
    // this count to 2.
    auto steps = [&test] {
        return journalNames(test.scenario, QStringLiteral("event"))
            .count(QStringLiteral("presenceChange"));
    };
    QTRY_COMPARE(steps(), 1);
    // Long enough for a step of the first session, were it still pending.
    QVERIFY(serverCarriedOutAllDueWithin(test, 400));
    QCOMPARE(steps(), 1);
    // This time the step has already been carried out; signing out must neither repeat it nor
    // start another.
    QVERIFY(test.signOut());
    QVERIFY(serverCarriedOutAllDueWithin(test, 400));
    QCOMPARE(steps(), 1);
}

QTEST_MAIN(TestKelvoServerPresence)
#include "tst_kelvo_server_presence.moc"
