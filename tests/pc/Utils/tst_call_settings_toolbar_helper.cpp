/*
 * Runs the call settings menu and toolbar state against a session signed in to a test fixture,
 * varying the configuration and the services on the account. The tests that need a session call
 * signIn() first, which replaces the shared m_Fixture and waits for the call settings handler, and
 * then build a helper on that session. Rows are read back as text through rows() or looked up
 * through row(), and a click is played by emitting the item's own triggered signal. Changes that
 * travel through the server are awaited with QTRY macros or a signal spy, because they arrive
 * through the event loop.
 */
#include "../Providers/session_fixture.h"
#include "Utils/Communications/call_settings_toolbar_helper.h"
#include "Utils/Menu/menu_item.h"
#include "Utils/Menu/menu_model.h"

#include <kelvo/services/call_settings_handler.h>
#include <kelvo/sessions/session_manager_base.h>

#include <QtCore/QTemporaryDir>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <memory>

using Utils::CallSettingsToolbarHelper;
using Utils::Menu::MenuItem;
using Utils::Settings::SettingsItemTextId;
using Utils::Settings::SettingsPageType;
using Utils::Settings::SettingsSectionType;

namespace {

using Items = QMap<int, QVariant>;

// The texts of the rows, separators as "-", hidden rows in brackets.
QStringList rows(const CallSettingsToolbarHelper &helper)
{
    // Hidden rows stay in the list, so a comparison can tell a row that exists but is not shown
    // from one that was never made.
    QStringList result;
    for (const MenuItem *item : helper.getMenuModel()->getItems()) {
        // A separator is tested first and gives "-" whether or not it is visible.
        if (item->isSeparator())
            result << QStringLiteral("-");
        else
            result << (item->isVisible() ? item->getText()
                                         : QLatin1Char('[') + item->getText() + QLatin1Char(']'));
    }
    return result;
}

// Finds the first row whose text matches exactly, hidden rows included, and gives nullptr when
// there is none. The text is the plain one, without the brackets that rows() adds.
MenuItem *row(const CallSettingsToolbarHelper &helper, const QString &text)
{
    for (MenuItem *item : helper.getMenuModel()->getItems())
        if (item->getText() == text)
            return item;
    return nullptr;
}

} // namespace

class tst_CallSettingsToolbarHelper : public QObject
{
    Q_OBJECT

private slots:
    // QtTest pairs a slot with the one named the same plus _data and runs it once for each row
    // made there, so the two names must change together.
    void rowsFollowTheConfiguration_data();
    void rowsFollowTheConfiguration();
    void pageRowsOpenTheirPages_data();
    void pageRowsOpenTheirPages();
    void reconnectionDisablesTheRows();
    void withoutSessionAndLightInstanceTheMenuIsEmpty();
    void activeServicesShowInTheTooltip_data();
    void activeServicesShowInTheTooltip();
    void doNotDisturbRowFollowsAndSwitchesTheService();

private:
    // Sits outside the slots section, so QtTest does not run it as a test.
    void signIn(const Items &configuration, const QJsonObject &services = QJsonObject());

    // Declared before m_Fixture and so destroyed after it: the fixture works in this directory
    // until its end.
    QTemporaryDir m_Dir;
    std::unique_ptr<SessionFixture> m_Fixture;
};

// services: the account's call services by type, with their values.
void tst_CallSettingsToolbarHelper::signIn(const Items &configuration, const QJsonObject &services)
{
    // The old fixture has to be gone before the new one starts in the same directory. Assigning
    // the new one alone would build it while the old one still lived.
    m_Fixture.reset();
    m_Fixture = std::make_unique<SessionFixture>(
        m_Dir.path(), configuration, QJsonArray(), QStringLiteral("Team"), QJsonObject(),
        QJsonObject{{QStringLiteral("callServices"), services}});
    QVERIFY(m_Fixture->ready());
    QVERIFY(m_Fixture->signIn());
    // The handler becomes ready some time after sign-in, so the event loop has to run here before
    // a helper is built on the session.
    QTRY_VERIFY(m_Fixture->session()->getCallSettingsHandler()->isReady());
}

void tst_CallSettingsToolbarHelper::rowsFollowTheConfiguration_data()
{
    QTest::addColumn<Items>("configuration");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<bool>("toolbarEnabled");

    const QString in = QStringLiteral("Incoming Calls");
    const QString out = QStringLiteral("Outgoing Calls");
    // Item 413 alone makes no rows, and without rows the toolbar stays disabled.
    QTest::newRow("nothing") << Items{{413, true}} << QStringList{} << false;
    QTest::newRow("page rows") << Items{{413, true}, {414, true}} << QStringList{"-", in, out}
                               << true;
    // The rows do not depend on 413, but the toolbar does: it needs both that item and at least
    // one row.
    QTest::newRow("menu switched off") << Items{{414, true}} << QStringList{"-", in, out} << false;
    // Forwarding without any forwarding type offered has no row and does not count.
    QTest::newRow("forwarding without types")
        << Items{{413, true}, {418, true}} << QStringList{} << false;
    // The service rows are made but hidden, since this sign-in reports no services. The separator
    // and the two page rows show regardless.
    QTest::newRow("every service")
        << Items{{413, true}, {414, true}, {415, true}, {416, true}, {417, true},
                 {418, true}, {419, true}, {423, true}, {424, true}}
        << QStringList{"[Do Not Disturb]",
                       "[Call Forwarding]",
                       "[Remote Office]",
                       "[Quillon Anywhere]",
                       "[Simultaneous Ring]",
                       "[Block My Caller ID]",
                       "-",
                       in,
                       out}
        << true;
    // One hidden service row is enough to enable the toolbar. There is no separator here, as it
    // comes with the page rows.
    QTest::newRow("one service") << Items{{413, true}, {424, true}}
                                 << QStringList{"[Block My Caller ID]"} << true;
}

void tst_CallSettingsToolbarHelper::rowsFollowTheConfiguration()
{
    QFETCH(Items, configuration);
    QFETCH(QStringList, rows);
    QFETCH(bool, toolbarEnabled);
    signIn(configuration);
    CallSettingsToolbarHelper helper(m_Fixture->session(), nullptr, nullptr);
    // The qualifier is needed because the fetched column named rows hides the function.
    QCOMPARE(::rows(helper), rows);
    // Read by name to check the property itself. An unknown name would give an invalid value that
    // reads as false, and the rows expecting true would fail.
    QCOMPARE(helper.property("toolbarEnabled").toBool(), toolbarEnabled);
    QVERIFY(!helper.isSessionOffline());
    // Just the "every service" row has this item. It is found although hidden, because row() looks
    // at the plain text.
    if (MenuItem *dnd = row(helper, QStringLiteral("Do Not Disturb"))) {
        QVERIFY(dnd->isCheckable());
        QVERIFY(!dnd->getShortcut(true).isEmpty());
    }

    // The same rows appear in another menu.
    Utils::Menu::MenuModel other(nullptr, 0);
    // The lists hold pointers, so equality means the other menu shows the very same items and not
    // copies with equal texts.
    helper.insertMenuItems(&other);
    QCOMPARE(other.getItems(), helper.getMenuModel()->getItems());
}

void tst_CallSettingsToolbarHelper::pageRowsOpenTheirPages_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("section");
    // The enums travel as int, so they need no registration as test data types. The incoming row
    // pairs a page and a section of the same name, the outgoing one does not.
    QTest::newRow("incoming") << "Incoming Calls" << int(SettingsPageType::IncomingCalls)
                              << int(SettingsSectionType::IncomingCalls);
    QTest::newRow("outgoing") << "Outgoing Calls" << int(SettingsPageType::OutgoingCalls)
                              << int(SettingsSectionType::SupplementaryServicesAndHighlightCall);
}

void tst_CallSettingsToolbarHelper::pageRowsOpenTheirPages()
{
    QFETCH(QString, text);
    QFETCH(int, page);
    QFETCH(int, section);
    signIn({{413, true}, {414, true}});
    CallSettingsToolbarHelper helper(m_Fixture->session(), nullptr, nullptr);
    QSignalSpy opened(&helper, &CallSettingsToolbarHelper::openCallSettings);
    MenuItem *item = row(helper, text);
    QVERIFY(item);
    QVERIFY(item->isEnabled());
    emit item->triggered();
    // Compared without waiting, so the row must pass its click on directly and not through the
    // event loop.
    QCOMPARE(opened.count(), 1);
    QCOMPARE(opened.first().at(0).toInt(), page);
    QCOMPARE(opened.first().at(1).toInt(), section);
    QCOMPARE(opened.first().at(2).toInt(), int(SettingsItemTextId::Invalid));
}

void tst_CallSettingsToolbarHelper::reconnectionDisablesTheRows()
{
    signIn({{372, true}, {413, true}, {414, true}});
    CallSettingsToolbarHelper helper(m_Fixture->session(), nullptr, nullptr);
    // The spy has to exist before the connection drops, or the first change would be missed. The
    // counts 1 and 2 then mean one signal for going offline and one for coming back.
    QSignalSpy offline(&helper, &CallSettingsToolbarHelper::sessionOfflineChanged);
    MenuItem *incoming = row(helper, QStringLiteral("Incoming Calls"));
    QVERIFY(incoming->isEnabled());
    m_Fixture->scenario.xmppDisconnect();
    QTRY_COMPARE(offline.count(), 1);
    QVERIFY(helper.isSessionOffline());
    QVERIFY(!incoming->isEnabled());
    QVERIFY(!row(helper, QStringLiteral("Outgoing Calls"))->isEnabled());
    m_Fixture->scenario.xmppReconnect();
    QTRY_COMPARE(offline.count(), 2);
    QVERIFY(!helper.isSessionOffline());
    // Read through the pointer taken before the disconnection: the helper has to keep its items
    // and toggle them, since rebuilding the menu would leave this pointer dangling.
    QVERIFY(incoming->isEnabled());
}

void tst_CallSettingsToolbarHelper::withoutSessionAndLightInstanceTheMenuIsEmpty()
{
    CallSettingsToolbarHelper main(nullptr, nullptr, nullptr);
    QCOMPARE(main.getMenuModel()->rowCount(), 0);
    QVERIFY(!main.isToolbarEnabled());
    // The constructor with two arguments takes no session at all. Such an instance counts as not
    // offline, besides having no rows.
    CallSettingsToolbarHelper light(nullptr, nullptr);
    QCOMPARE(light.getMenuModel()->rowCount(), 0);
    QVERIFY(!light.isToolbarEnabled());
    QVERIFY(!light.isSessionOffline());
}

void tst_CallSettingsToolbarHelper::activeServicesShowInTheTooltip_data()
{
    QTest::addColumn<QJsonObject>("services");
    QTest::addColumn<QString>("tooltip");

    // Builds one service as the server stores it. Leaving out the number gives an empty string,
    // which matters for remote office below.
    const auto service = [](bool active, const char *number = "") {
        return QJsonObject{{QStringLiteral("active"), active},
                           {QStringLiteral("number"), QLatin1String(number)}};
    };
    QTest::newRow("none active") << QJsonObject{{"1", service(false)}, {"2", service(false)}} << "";
    QTest::newRow("do not disturb")
        << QJsonObject{{"1", service(true)}} << "Do Not Disturb enabled";
    QTest::newRow("forwarding always")
        << QJsonObject{{"2", service(true, "+47 22 00 00 01")}} << "Call Forwarding enabled";
    // Active without a number gives no tooltip line, yet remoteOfficeActive is still expected to
    // be true, with remoteOfficeNumberEmpty true beside it.
    QTest::newRow("remote office without number") << QJsonObject{{"6", service(true)}} << "";
    QTest::newRow("remote office")
        << QJsonObject{{"6", service(true, "+47 22 00 00 02")}} << "Remote Office enabled";
    // The lines follow a fixed order and are joined by line breaks, with none at the end.
    QTest::newRow("every service")
        << QJsonObject{{"1", service(true)},
                       {"2", service(true, "+47 22 00 00 01")},
                       {"6", service(true, "+47 22 00 00 02")},
                       {"9", service(true)}}
        << "Do Not Disturb enabled\nCall Forwarding enabled\nRemote Office enabled\n"
           "Block My Caller ID enabled";
}

void tst_CallSettingsToolbarHelper::activeServicesShowInTheTooltip()
{
    QFETCH(QJsonObject, services);
    QFETCH(QString, tooltip);
    // No service row is configured here, so the tooltip and the properties have to come from the
    // reported services and not from the menu.
    signIn({{413, true}}, services);
    CallSettingsToolbarHelper helper(m_Fixture->session(), nullptr, nullptr);
    QCOMPARE(helper.getCallSettingsTooltip(), tooltip);
    // A type missing from the services reads as an empty object and so as inactive, which is what
    // the helper must report for it.
    const auto active = [&services](const char *type) {
        return services.value(QLatin1String(type)).toObject().value("active").toBool();
    };
    QCOMPARE(helper.property("doNotDisturbActive").toBool(), active("1"));
    QCOMPARE(helper.property("callForwardAlwaysActive").toBool(), active("2"));
    QCOMPARE(helper.property("remoteOfficeActive").toBool(), active("6"));
    QCOMPARE(helper.property("hideNumberActive").toBool(), active("9"));
    // With no remote office service at all the number also counts as empty.
    QCOMPARE(helper.property("remoteOfficeNumberEmpty").toBool(),
             services.value("6").toObject().value("number").toString().isEmpty());
    QVERIFY(!helper.property("voiceMessagingActive").toBool());
}

// The row shows once the server reported the service, checked as it is, and
// switches it on the server; the state follows the server's answer.
void tst_CallSettingsToolbarHelper::doNotDisturbRowFollowsAndSwitchesTheService()
{
    signIn({{413, true}, {423, true}},
           QJsonObject{{"1", QJsonObject{{QStringLiteral("active"), true}}}});
    CallSettingsToolbarHelper helper(m_Fixture->session(), nullptr, nullptr);
    // No brackets: the row is visible because the server reported service "1".
    QCOMPARE(::rows(helper), QStringList{QStringLiteral("Do Not Disturb")});
    MenuItem *dnd = row(helper, QStringLiteral("Do Not Disturb"));
    QVERIFY(dnd->isChecked());
    QSignalSpy changed(&helper, &CallSettingsToolbarHelper::doNotDisturbActiveChanged);
    // Asks for the service to be switched off. The check mark and the tooltip are examined after
    // the signal, once the answer is in.
    emit dnd->triggered(false);
    QTRY_COMPARE(changed.count(), 1);
    QCOMPARE(changed.first().first().toBool(), false);
    QVERIFY(!dnd->isChecked());
    QCOMPARE(helper.getCallSettingsTooltip(), QString());
    // A second report of the services connects nothing twice.
    m_Fixture->session()->getCallSettingsHandler()->fetchServices();
    // The spy is made after the request and relies on the answer arriving while wait() runs the
    // event loop.
    QSignalSpy ready(m_Fixture->session()->getCallSettingsHandler(),
                     &Kelvo::Services::CallSettingsHandler::servicesReady);
    QVERIFY(ready.wait());
    emit dnd->triggered(true);
    // One switch must add one signal. A connection made a second time by the repeated report could
    // push the count past 2.
    QTRY_COMPARE(changed.count(), 2);
    QVERIFY(dnd->isChecked());
}

QTEST_MAIN(tst_CallSettingsToolbarHelper)

#include "tst_call_settings_toolbar_helper.moc"
