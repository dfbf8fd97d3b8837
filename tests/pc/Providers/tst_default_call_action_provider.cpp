// The default call action of a signed-in session: which choices it offers for
// the account, which it selects from the stored user setting, the menu and
// what a click in it stores.
#include "Providers/default_call_action_provider.h"
#include "Providers/factory.h"
#include "session_fixture.h"

#include <kelvo/actions/action.h>
#include <kelvo/actions/provider.h>
#include <kelvo/contacts/contacts.h>
#include <kelvo/sessions/session_manager_base.h>
#include <kelvo/setting/settings.h>
#include <kelvo/utils/settings_value_bool.h>
#include <quor/log_capture.h>

#include <QtCore/QTemporaryDir>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QAction>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMenu>

#include <memory>

using Kelvo::Actions::Action;
using Kelvo::Setting::SettingKey;
using Providers::DefaultCallActionProvider;

namespace {

// The configuration items that offer the three choices: 114 gives "Call", 120 gives "Video Call"
// and 399 gives "Call from Phone", as the rows below show.
const int KAudioCallsItem = 114;
const int KVideoCallsItem = 120;
const int KDeskPhoneCallsItem = 399;

// Switches on each listed item and leaves the others out of the map; an empty list gives an empty
// configuration.
QMap<int, QVariant> configurationOf(const QList<int> &items)
{
    QMap<int, QVariant> configuration;
    for (int item : items)
        configuration.insert(item, true);
    return configuration;
}

// The settings are bound to the session's user data, so the session must exist when this is
// called. Each call makes a new object for the same user.
Kelvo::Setting::Settings userSettings(const Kelvo::Sessions::SessionManagerBase *session)
{
    return Kelvo::Setting::Settings(SettingKey::UserType,
                                    Kelvo::Utils::SettingsValueBool::userDataOf(session));
}

// A null menu gives an empty list, so a row that expects no menu can be compared in the same way
// as one that does.
QStringList textsOf(const QMenu *menu)
{
    QStringList texts;
    if (!menu)
        return texts;
    for (const QAction *action : menu->actions())
        texts << action->text();
    return texts;
}

// Returns the first checked entry, or an empty text when none is checked. Unlike textsOf it needs
// a menu that is not null.
QString checkedTextOf(const QMenu *menu)
{
    for (const QAction *action : menu->actions()) {
        if (action->isChecked())
            return action->text();
    }
    return QString();
}

// Returns null when no entry has this exact text; the menu keeps ownership of the action.
QAction *actionNamed(const QMenu *menu, const QString &text)
{
    for (QAction *action : menu->actions()) {
        if (action->text() == text)
            return action;
    }
    return nullptr;
}

// Counts the requests of one name that the simulated server has recorded since its journal was
// last cleared.
int journalCount(const Kelvo::Sim::Scenario &scenario, const QString &request)
{
    int count = 0;
    for (const QJsonObject &entry : scenario.journal())
        count += entry.value(QStringLiteral("request")).toString() == request ? 1 : 0;
    return count;
}

// A signed-in session with its factory and a default call action provider
// that is not initialised yet; key 31 holds stored, or nothing when invalid.
class SignedIn
{
public:
    // When sign-in fails the constructor stops early and leaves factory and provider null, so a
    // test has to check ready() before it touches them.
    SignedIn(const QString &folder, const QList<int> &items, const QVariant &stored)
        : fixture(folder, configurationOf(items))
    {
        m_Ready = fixture.ready() && fixture.signIn();
        if (!m_Ready)
            return;
        Kelvo::Setting::Settings settings = userSettings(fixture.session());
        // An invalid variant means "no key": the key is removed, so a value left in the user's
        // settings by an earlier row cannot take part.
        if (stored.isValid())
            settings.setValue(SettingKey::DefaultCallAction, stored);
        else
            settings.remove(SettingKey::DefaultCallAction);
        factory.reset(
            new Providers::Factory(fixture.session(), fixture.session()->contactsManager()));
        provider.reset(new DefaultCallActionProvider(nullptr));
    }

    bool ready() const { return m_Ready; }
    // An invalid variant stands for an absent key, which keeps "nothing written" apart from a
    // stored 0.
    QVariant stored() const
    {
        const Kelvo::Setting::Settings settings = userSettings(fixture.session());
        return settings.contains(SettingKey::DefaultCallAction)
            ? settings.value(SettingKey::DefaultCallAction)
            : QVariant();
    }

    // The order of these members matters: they are destroyed from last to first, so the provider
    // goes before the factory, and both go before the fixture that holds their session.
    SessionFixture fixture;
    std::unique_ptr<Providers::Factory> factory;
    std::unique_ptr<DefaultCallActionProvider> provider;

private:
    bool m_Ready = false;
};

} // namespace

class TestDefaultCallActionProvider : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void selectionFollowsTheOfferedChoicesAndTheStoredKey_data();
    void selectionFollowsTheOfferedChoicesAndTheStoredKey();
    void beforeInitializeAllChoicesAreListedAndNoneSelected();
    void choosingAnotherChoiceAnnouncesAndStoresIt();
    void initializeAnnouncesTheSelectionEveryTime();
    void aChoiceDoesNotDialWhenClicked();

private:
    // Made anew by init() for each test function and each data row, so that no session starts in
    // the folder of an earlier one.
    std::unique_ptr<QTemporaryDir> m_Folder;
};

void TestDefaultCallActionProvider::init()
{
    m_Folder.reset(new QTemporaryDir());
    QVERIFY(m_Folder->isValid());
}

void TestDefaultCallActionProvider::selectionFollowsTheOfferedChoicesAndTheStoredKey_data()
{
    QTest::addColumn<QList<int>>("items");
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<int>("selection");
    QTest::addColumn<QStringList>("menu");
    QTest::addColumn<QString>("checked");
    QTest::addColumn<QVariant>("storedAfterMenu");

    const QString call = QStringLiteral("Call");
    const QString phone = QStringLiteral("Call from Phone");
    const QString video = QStringLiteral("Video Call");
    const QVariant absent;

    // With a single choice there is nothing to pick: getMenu() returns null and the key stays
    // absent.
    QTest::newRow("only calls: no menu, nothing written")
        << QList<int>{KAudioCallsItem} << absent << int(Action::Call) << QStringList() << QString()
        << absent;
    // Video is stored but not offered here, so the selection falls back to the first offered
    // choice. The key still says video after initialize() and changes to Call when the menu is
    // made.
    QTest::newRow("calls and desk phone, video stored: the first offered")
        << QList<int>{KAudioCallsItem, KDeskPhoneCallsItem} << QVariant(int(Action::VideoCall))
        << int(Action::Call) << QStringList{call, phone} << call << QVariant(int(Action::Call));
    QTest::newRow("calls and desk phone, nothing stored: the default call")
        << QList<int>{KAudioCallsItem, KDeskPhoneCallsItem} << absent << int(Action::Call)
        << QStringList{call, phone} << call << QVariant(int(Action::Call));
    QTest::newRow("all three, desk phone stored: video listed last")
        << QList<int>{KAudioCallsItem, KVideoCallsItem, KDeskPhoneCallsItem}
        << QVariant(int(Action::JaskCall)) << int(Action::JaskCall)
        << QStringList{call, phone, video} << phone << QVariant(int(Action::JaskCall));
    QTest::newRow("desk phone and video, call stored: desk phone before video")
        << QList<int>{KVideoCallsItem, KDeskPhoneCallsItem} << QVariant(int(Action::Call))
        << int(Action::JaskCall) << QStringList{phone, video} << phone
        << QVariant(int(Action::JaskCall));
    QTest::newRow("only video") << QList<int>{KVideoCallsItem} << absent << int(Action::VideoCall)
                                << QStringList() << QString() << absent;
    // With nothing offered the selection is 0, and the stored key is neither used nor overwritten.
    QTest::newRow("no calls at all: no selection, the stored key stays")
        << QList<int>() << QVariant(int(Action::JaskCall)) << 0 << QStringList() << QString()
        << QVariant(int(Action::JaskCall));
}

void TestDefaultCallActionProvider::selectionFollowsTheOfferedChoicesAndTheStoredKey()
{
    QFETCH(QList<int>, items);
    QFETCH(QVariant, stored);
    QFETCH(int, selection);
    QFETCH(QStringList, menu);
    QFETCH(QString, checked);
    QFETCH(QVariant, storedAfterMenu);

    SignedIn test(m_Folder->path(), items, stored);
    QVERIFY(test.ready());
    Quor::Core::Logging::LogCapture log;
    // The spy is connected before initialize(), because the signal is emitted during that call.
    QSignalSpy changed(test.provider.get(), &DefaultCallActionProvider::defaultCallActionChanged);
    test.provider->initialize(test.factory.get());

    QCOMPARE(int(test.provider->getSelectedAction()), selection);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).value<Action::Id>(), Action::Id(selection));
    // Each configuration item in the rows offers one choice, so the number of items is also the
    // number of acceptable actions.
    QVERIFY(log.contains(QStringLiteral("Acceptable actions count: %1").arg(items.size())));
    QVERIFY(log.contains(QStringLiteral("Selecting default action to be: %1").arg(selection)));
    QCOMPARE(test.provider->isSelectedActionEnabled(), selection != 0);
    // initialize() selects without writing: the key is still what the row stored.
    QCOMPARE(test.stored(), stored);

    // The test takes ownership of the menu. It is declared after the signed-in session and so is
    // deleted before the provider.
    std::unique_ptr<QMenu> shown(test.provider->getMenu());
    QCOMPARE(textsOf(shown.get()), menu);
    if (shown) {
        QCOMPARE(shown->title(), QStringLiteral("Dialing Service"));
        QCOMPARE(checkedTextOf(shown.get()), checked);
        // A second call hands out the same menu while the first one is still alive.
        QCOMPARE(test.provider->getMenu(), shown.get());
    }
    // Building a menu writes the selection to the key; in the rows without a menu it stays
    // unchanged.
    QCOMPARE(test.stored(), storedAfterMenu);
}

void TestDefaultCallActionProvider::beforeInitializeAllChoicesAreListedAndNoneSelected()
{
    DefaultCallActionProvider provider(nullptr);

    QCOMPARE(provider.getSourceType(), 11);
    QList<Action::Id> listed;
    for (const Kelvo::Actions::ActionData &data : provider.getActions())
        listed << data.getId();
    // This is the provider's own list order. The menu orders them differently, with "Video Call"
    // last.
    QCOMPARE(listed, (QList<Action::Id>{Action::Call, Action::VideoCall, Action::JaskCall}));
    QCOMPARE(int(provider.getSelectedAction()), 0);
    QVERIFY(!provider.isSelectedActionEnabled());
}

void TestDefaultCallActionProvider::choosingAnotherChoiceAnnouncesAndStoresIt()
{
    SignedIn test(m_Folder->path(), {KAudioCallsItem, KDeskPhoneCallsItem}, QVariant());
    QVERIFY(test.ready());
    test.provider->initialize(test.factory.get());
    std::unique_ptr<QMenu> menu(test.provider->getMenu());
    QVERIFY(menu);
    // Created after initialize(), so that the announcement made there is not counted.
    QSignalSpy changed(test.provider.get(), &DefaultCallActionProvider::defaultCallActionChanged);

    QAction *phone = actionNamed(menu.get(), QStringLiteral("Call from Phone"));
    QVERIFY(phone);
    phone->trigger();
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).value<Action::Id>(), Action::JaskCall);
    QCOMPARE(test.provider->getSelectedAction(), Action::JaskCall);
    QCOMPARE(checkedTextOf(menu.get()), QStringLiteral("Call from Phone"));
    QCOMPARE(test.stored(), QVariant(int(Action::JaskCall)));

    // A click on the checked choice unchecks it in Qt; the provider checks it again.
    userSettings(test.fixture.session()).remove(SettingKey::DefaultCallAction);
    // The key was removed first, so finding it again shows that a click on the selected choice
    // stores it anew, even though no change is announced.
    phone->trigger();
    QCOMPARE(changed.count(), 1);
    QVERIFY(phone->isChecked());
    QCOMPARE(test.stored(), QVariant(int(Action::JaskCall)));
}

void TestDefaultCallActionProvider::initializeAnnouncesTheSelectionEveryTime()
{
    SignedIn test(m_Folder->path(), {KAudioCallsItem}, QVariant());
    QVERIFY(test.ready());
    QSignalSpy changed(test.provider.get(), &DefaultCallActionProvider::defaultCallActionChanged);

    test.provider->initialize(test.factory.get());
    test.provider->initialize(test.factory.get());

    QCOMPARE(changed.count(), 2);
    QCOMPARE(changed.at(1).at(0).value<Action::Id>(), Action::Call);
    // The second initialize() must replace or reuse the inner provider; two children would mean
    // that one is left over from the first call.
    QCOMPARE(test.provider->findChildren<Kelvo::Actions::Provider *>().size(), 1);
}

// The choices are linked to the core library's actions, which have no one
// to call here: nothing is dialled, and the library says why.
void TestDefaultCallActionProvider::aChoiceDoesNotDialWhenClicked()
{
    SignedIn test(m_Folder->path(), {KAudioCallsItem, KVideoCallsItem}, QVariant());
    QVERIFY(test.ready());
    test.provider->initialize(test.factory.get());
    std::unique_ptr<QMenu> menu(test.provider->getMenu());
    QVERIFY(menu);
    // The capture starts here, so the message found below belongs to the click and not to the
    // setup.
    Quor::Core::Logging::LogCapture log;

    actionNamed(menu.get(), QStringLiteral("Video Call"))->trigger();

    QCOMPARE(test.provider->getSelectedAction(), Action::VideoCall);
    QVERIFY(
        log.contains(QStringLiteral("Action VideoCall of source type 11 has no address to call")));
    QCOMPARE(journalCount(test.fixture.scenario, QStringLiteral("dial")), 0);
}

QTEST_MAIN(TestDefaultCallActionProvider)
#include "tst_default_call_action_provider.moc"
