// The simulated server's call services domain: the account's call services
// and its voice-mail number.
#include "server_test_world.h"

// Puts call service and voice-mail data into the world's first account and checks that it reaches
// the client's helper objects. Each case edits a copy of the default world, builds a Fixture on
// it, signs in as ann and reads the result through the session. The world has to be complete
// before the Fixture is constructed, because it is handed over there. The cases share m_Dir, which
// is prepared once and cleared before each of them.
class TestKelvoServerCallServices : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { m_Dir.prepareSettings(); }
    void init() { m_Dir.clearForCase(); }

    void voiceMailNumberComesFromTheAccount();
    void callServicesComeFromTheAccountAndSwitch();

private:
    QString path(const QString &name) const { return m_Dir.filePath(name); }

    ServerTestFolder m_Dir;
};

void TestKelvoServerCallServices::voiceMailNumberComesFromTheAccount()
{
    QJsonObject world = testWorld();
    QJsonArray accounts = world.value(QStringLiteral("accounts")).toArray();
    QJsonObject ann = accounts.at(0).toObject();
    ann.insert(QStringLiteral("voiceMail"), QStringLiteral("+47 22 40 19 99"));
    // Qt's toArray and toObject return copies, so the edited account goes back into the array and
    // the array back into the world; without both steps the fixture would start with the unedited
    // account.
    accounts[0] = ann;
    world.insert(QStringLiteral("accounts"), accounts);
    QJsonObject configuration = world.value(QStringLiteral("configuration")).toObject();
    configuration.insert(QStringLiteral("142"), true);
    world.insert(QStringLiteral("configuration"), configuration);
    Fixture test(m_Dir.path(), world);
    QVERIFY(test.ready());
    QVERIFY(test.signIn(QStringLiteral("ann@test.example"), QStringLiteral("ann-pw")));
    Utils::VoiceMailNumberHelper *helper = test.session()->getVoiceMailNumberHelper();
    QVERIFY(helper->isVoiceMailEnabled());
    // Attached before the number is polled: the count of one below holds only if the number
    // arrives after this line, in a single change.
    QSignalSpy changed(helper, &Utils::VoiceMailNumberHelper::voiceMailNumberChanged);
    QTRY_COMPARE(helper->getVoiceMailNumber(), QStringLiteral("+47 22 40 19 99"));
    QCOMPARE(changed.count(), 1);
}

void TestKelvoServerCallServices::callServicesComeFromTheAccountAndSwitch()
{
    QJsonObject world = testWorld();
    QJsonArray accounts = world.value(QStringLiteral("accounts")).toArray();
    QJsonObject ann = accounts.at(0).toObject();
    // Service 1 is active, service 6 is inactive but has a number, and service 2 is left out. The
    // keys are strings here and integers in the lookups below.
    ann.insert(QStringLiteral("callServices"),
               QJsonObject{{QStringLiteral("1"), QJsonObject{{QStringLiteral("active"), true}}},
                           {QStringLiteral("6"),
                            QJsonObject{{QStringLiteral("active"), false},
                                        {QStringLiteral("number"), QStringLiteral("+47 1234")}}}});
    accounts[0] = ann;
    world.insert(QStringLiteral("accounts"), accounts);
    Fixture test(m_Dir.path(), world);
    QVERIFY(test.ready());
    QVERIFY(test.signIn(QStringLiteral("ann@test.example"), QStringLiteral("ann-pw")));
    Services::CallSettingsHandler *handler = test.session()->getCallSettingsHandler();
    QTRY_VERIFY(handler->isReady());
    // A service the account doesn't list has no object, so the lookup gives null.
    QVERIFY(!handler->getCallSettingsObject(2));
    Services::CallSettingsObject *doNotDisturb = handler->getCallSettingsObject(1);
    QVERIFY(doNotDisturb && doNotDisturb->getActive());
    Services::CallSettingsObject *remoteOffice = handler->getCallSettingsObject(6);
    QVERIFY(remoteOffice && !remoteOffice->getActive());
    QCOMPARE(remoteOffice->getRemoteOfficeNumber(), QStringLiteral("+47 1234"));

    QSignalSpy active(doNotDisturb, &Services::CallSettingsObject::activeChanged);
    doNotDisturb->setActive(false);
    // Checked before the event loop runs again: the switch is still pending here, and getDone
    // turns true once the change has come back.
    QVERIFY(!doNotDisturb->getDone());
    QTRY_COMPARE(active.count(), 1);
    QVERIFY(!doNotDisturb->getActive());
    QVERIFY(doNotDisturb->getDone());
    QVERIFY(journalNames(test.scenario, QStringLiteral("request"))
                .contains(QStringLiteral("setCallService")));
}

QTEST_MAIN(TestKelvoServerCallServices)
#include "tst_kelvo_server_call_services.moc"
