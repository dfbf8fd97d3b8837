// The banners of the main window on a signed-in session of the simulated
// platform, on an X server of the test's own.
#include "../Providers/session_fixture.h"
#include "Dialogs/message_window.h"
#include "Dialogs/message_window_prompts.h"
#include "Models/error_info_model.h"
#include "Utils/Core/checked_connect.h"
#include "Utils/Services/client_services.h"
#include "Utils/Windows/shared_qml_engine_helper.h"
#include "event_settle.h"
#include "libqml/qml_types.h"
#include "libqml/utils/style.h"
#include "message_windows.h"
#include "xvfb_server.h"

#include <kelvo/client.h>
#include <kelvo/controllers/search/signal_mediator.h>
#include <kelvo/jask/jask_credentials_control.h>
#include <kelvo/sessions/session_manager_base.h>
#include <kelvo/sessions/sub_session.h>
#include <kelvo/setting/settings.h>
#include <kelvo/utils/network_interface_monitor.h>
#include <kelvo/utils/settings_value_bool.h>

#include <QtCore/QDateTime>
#include <QtCore/QJsonObject>
#include <QtCore/QTemporaryDir>
#include <QtQml/QQmlContext>
#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickView>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QPushButton>

#include <memory>

using Kelvo::Sessions::SubSession;
using Models::ErrorInfoModel;

namespace {

using Items = QMap<int, QVariant>;

const QString s_Calls = QStringLiteral("Calls unavailable");
const QString s_Chat = QStringLiteral("Chat unavailable");
const QString s_Limit = QStringLiteral("No new communications allowed");

// Keeps the row order, so comparing the result checks where a banner stands as well as whether it
// is there.
QStringList titles(const ErrorInfoModel &model)
{
    QStringList result;
    for (int row = 0; row < model.rowCount(); ++row)
        result << model.index(row).data(Qt::DisplayRole).toString();
    return result;
}

// Repeater rows are visual children only.
QList<QQuickItem *> items(QQuickItem *root, const QString &name)
{
    // Walks depth first and puts a match before its own descendants, so the result follows the
    // order of the child items and an index into it can stand for a row.
    QList<QQuickItem *> found;
    for (QQuickItem *child : root->childItems()) {
        if (child->objectName() == name)
            found << child;
        found << items(child, name);
    }
    return found;
}

} // namespace

// Most tests follow one path: signIn() builds a fresh fixture, an ErrorInfoModel is put on its
// session, the scenario or a direct slot call changes something, and the rows are compared through
// titles(). The directory, prompts and services are shared by all tests, while the fixture is
// replaced, so cleanup() has to undo what a test leaves in the user's settings.
class tst_ErrorInfoModel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void lostConnectionsShowTheirBanners_data();
    void lostConnectionsShowTheirBanners();
    void restoredConnectionRemovesItsBanner();
    void updateDropsBannersItDoesNotCollect();
    void reconnectionClearsNetworkBanners();
    void emergencyCallsUnavailable();
    void communicationLimit();
    void detailsOpenOnceAndCloseWithTheBanner();
    void languageChangeRefreshesEveryRow();
    void bannersScreenshot();
    void passwordWarningIsDue_data();
    void passwordWarningIsDue();
    void closedPasswordWarningStaysAwayThatDay();
    void ldapCredentialDetailsLeadToTheSettingsOnce();
    void callHistoryBannerFollowsTheRetrieval();
    void updateDownloadBannersFollowTheDownload();
    void configurationUpdateShowsItsBannerAndDetails();
    void configurationUpdateDetailsAskTheClient();
    void integrationsShowTheirBanners_data();
    void integrationsShowTheirBanners();

private:
    void signIn(const Items &configuration, const QJsonObject &account = QJsonObject());
    Kelvo::Setting::Settings userSettings() const;
    // Takes the connections down and waits until the session reported each.
    void loseConnections(const QList<int> &types);

    // Outlives each fixture, as members are destroyed in reverse order; the directory is removed
    // only after the last session using it is gone.
    QTemporaryDir m_Dir;
    std::unique_ptr<SessionFixture> m_Fixture;
    // The details open through the program's message-window prompts.
    Dialogs::MessageWindowPrompts m_Prompts;
    // Holds a pointer to m_Prompts from initTestCase() on, so it is declared after it and
    // destroyed before it.
    Utils::ClientServices m_Services;
};

void tst_ErrorInfoModel::initTestCase()
{
    // Sends the application settings to the temporary directory. It has to come before the first
    // sign-in, so that the tests neither read nor change the settings of the person running them.
    Kelvo::Setting::Settings::setPath(Kelvo::Setting::SettingKey::ApplicationType, m_Dir.path());
    QML::registerQmlTypes();
    m_Services.setPrompts(&m_Prompts);
    // Parented to the test object and reached later through a static getter: bannersScreenshot()
    // takes its engine from here, and its style from the object made next.
    new Utils::SharedQmlEngineHelper(this);
    new QML::Style(true, this);
}

void tst_ErrorInfoModel::cleanup()
{
    // Windows a test left open would be counted by the next one, which compares
    // messageWindows().size() with exact numbers.
    for (Dialogs::MessageWindow *window : messageWindows())
        delete window;
    // The account keeps its settings from one sign-in to the next.
    if (m_Fixture && m_Fixture->session()) {
        // detailsOpenOnceAndCloseWithTheBanner() turns this on. Left on, it would make banners in
        // later tests open windows nobody asked for. Both settings are reached through the
        // session, so this has to happen before the fixture is reset.
        Kelvo::Utils::SettingsValueBool(Kelvo::Setting::SettingKey(38), false, m_Fixture->session())
            .setValue(false);
        // A closing time from today would keep the warning away in the next password test that
        // expects it.
        userSettings().remove(Kelvo::Setting::SettingKey::PasswordWarningClosedAt);
    }
    m_Fixture.reset();
}

void tst_ErrorInfoModel::signIn(const Items &configuration, const QJsonObject &account)
{
    // Destroys the old fixture before the new one is built. With the assignment alone, the new one
    // would be constructed while the old one still existed, both on the same directory.
    m_Fixture.reset();
    m_Fixture = std::make_unique<SessionFixture>(m_Dir.path(), configuration, QJsonArray(),
                                                 QStringLiteral("Team"), QJsonObject(), account);
    QVERIFY(m_Fixture->ready());
    QVERIFY(m_Fixture->signIn());
    // Every connection of the account is up before a test takes one down.
    for (int type : {SubSession::SIP, SubSession::XMPP, SubSession::JASK}) {
        // Which connections are enabled depends on the configuration, so one that is not enabled
        // is skipped rather than waited for until the timeout.
        const SubSession *subSession = m_Fixture->session()->getSubSession(type);
        if (subSession->isEnabled())
            QTRY_COMPARE(subSession->getState(), SubSession::Connected);
    }
}

void tst_ErrorInfoModel::loseConnections(const QList<int> &types)
{
    // The spy is set up before the first change so that no report is missed. One report is
    // expected for each type: losing SIP and XMPP waits for a count of 2.
    QSignalSpy updates(m_Fixture->session(),
                       &Kelvo::Sessions::SessionManagerBase::subSessionStateChanged);
    for (int type : types)
        m_Fixture->scenario.subSessionState(type, false);
    QTRY_COMPARE(updates.count(), types.size());
}

void tst_ErrorInfoModel::lostConnectionsShowTheirBanners_data()
{
    QTest::addColumn<Items>("configuration");
    QTest::addColumn<QList<int>>("lost");
    // Passed to the model's constructor. It matters when calls and chat are both down: the two
    // separate banners are then left out, while a single loss keeps its own banner.
    QTest::addColumn<bool>("combine");
    QTest::addColumn<QStringList>("banners");

    const Items chat{{372, true}};
    const QList<int> both{SubSession::SIP, SubSession::XMPP};
    QTest::newRow("calls") << chat << QList<int>{SubSession::SIP} << false << QStringList{s_Calls};
    QTest::newRow("chat") << chat << QList<int>{SubSession::XMPP} << false << QStringList{s_Chat};
    // SIP is taken down first, yet chat is expected on top: banners collected in one update have a
    // fixed order, whatever the order of the losses. restoredConnectionRemovesItsBanner() shows
    // the other case, where they arrive in separate updates.
    QTest::newRow("chat above calls") << chat << both << false << QStringList{s_Chat, s_Calls};
    // The combined banner belongs to the conference-room window: no title here.
    QTest::newRow("combined") << chat << both << true << QStringList{};
    QTest::newRow("combined, calls only")
        << chat << QList<int>{SubSession::SIP} << true << QStringList{s_Calls};
    // The same JASK loss gives a different title for item 232 than for item 399, and no banner
    // when neither is set, as in the last row.
    QTest::newRow("services with call settings")
        << Items{{232, true}} << QList<int>{SubSession::JASK} << false
        << QStringList{QStringLiteral("Some events are unavailable")};
    QTest::newRow("services with call from phone")
        << Items{{399, true}} << QList<int>{SubSession::JASK} << false
        << QStringList{QStringLiteral("Call from phone unavailable")};
    QTest::newRow("services not used")
        << Items{} << QList<int>{SubSession::JASK} << false << QStringList{};
}

void tst_ErrorInfoModel::lostConnectionsShowTheirBanners()
{
    QFETCH(Items, configuration);
    QFETCH(QList<int>, lost);
    QFETCH(bool, combine);
    QFETCH(QStringList, banners);
    signIn(configuration);
    loseConnections(lost);
    // The model is made after the loss, so it has missed the session's signals. It starts empty,
    // and the explicit update has to collect the state.
    ErrorInfoModel model(m_Fixture->session(), combine, nullptr, &m_Services);
    QCOMPARE(model.rowCount(), 0);
    model.updateSessionStatuses();
    QCOMPARE(titles(model), banners);
    for (int row = 0; row < model.rowCount(); ++row) {
        QVERIFY(!model.index(row).data(Qt::StatusTipRole).toString().isEmpty());
        // Connection banners go away when the connection returns; the user cannot close them.
        QCOMPARE(model.index(row).data(ErrorInfoModel::AllowIgnoreRole), QVariant(false));
    }
    QCOMPARE(model.roleNames().value(ErrorInfoModel::AllowIgnoreRole), QByteArray("allowIgnore"));
    // The row just past the end gives an invalid QVariant, also when the model is empty and that
    // row is 0.
    QVERIFY(!model.index(model.rowCount()).data(Qt::DisplayRole).isValid());
}

// A banner that still holds keeps its row; a new one comes last.
void tst_ErrorInfoModel::restoredConnectionRemovesItsBanner()
{
    signIn({{372, true}});
    // Made before the loss this time: the model follows the session's reports, with no call to
    // updateSessionStatuses() in this test.
    ErrorInfoModel model(m_Fixture->session(), false, nullptr, &m_Services);
    loseConnections({SubSession::SIP});
    QCOMPARE(titles(model), QStringList{s_Calls});
    loseConnections({SubSession::XMPP});
    QCOMPARE(titles(model), (QStringList{s_Calls, s_Chat}));
    m_Fixture->scenario.subSessionState(SubSession::SIP, true);
    // Waits, because unlike loseConnections() the scenario call does not wait for the session's
    // report.
    QTRY_COMPARE(titles(model), QStringList{s_Chat});
    m_Fixture->scenario.subSessionState(SubSession::XMPP, true);
    QTRY_COMPARE(model.rowCount(), 0);
}

// Only what the session's state gives survives an update.
void tst_ErrorInfoModel::updateDropsBannersItDoesNotCollect()
{
    signIn({});
    ErrorInfoModel model(m_Fixture->session(), false, nullptr, &m_Services);
    // The limit banner comes from this slot, not from the session's state, so the update caused by
    // the SIP loss removes it. Tests that need both banners lose the connection first and report
    // the limit afterwards.
    model.allowedToStartNewCommsSessionChanged(false);
    loseConnections({SubSession::SIP});
    QCOMPARE(titles(model), QStringList{s_Calls});
}

// While the chat connection comes back no network banner is collected.
void tst_ErrorInfoModel::reconnectionClearsNetworkBanners()
{
    signIn({{372, true}, {186, true}});
    ErrorInfoModel model(m_Fixture->session(), false, nullptr, &m_Services);
    const QString emergency = QStringLiteral("Emergency calls unavailable");
    loseConnections({SubSession::SIP});
    // The update caused by the SIP loss also brings the emergency banner, which did not show when
    // the model was made.
    QCOMPARE(titles(model), (QStringList{s_Calls, emergency}));
    QSignalSpy reconnection(m_Fixture->session(),
                            &Kelvo::Sessions::SessionManagerBase::reconnectionStateChanged);
    m_Fixture->scenario.xmppDisconnect();
    QTRY_COMPARE(reconnection.count(), 1);
    // SIP is still down, but its banner is gone; the emergency banner does not count as a network
    // banner and stays.
    QCOMPARE(titles(model), QStringList{emergency});
    // Back: the next update collects what still holds.
    m_Fixture->scenario.xmppReconnect();
    QTRY_COMPARE(reconnection.count(), 2);
    model.updateSessionStatuses();
    // The order has turned round: the emergency banner kept its row, and the calls banner, dropped
    // in between, was added again at the end.
    QCOMPARE(titles(model), (QStringList{emergency, s_Calls}));
}

void tst_ErrorInfoModel::emergencyCallsUnavailable()
{
    // Item 185 is switched off explicitly here. reconnectionClearsNetworkBanners() leaves it unset
    // and gets the same banner.
    signIn({{186, true}, {185, false}});
    ErrorInfoModel model(m_Fixture->session(), false, nullptr, &m_Services);
    QCOMPARE(model.rowCount(), 0);
    model.updateSessionStatuses();
    QCOMPARE(titles(model), QStringList{QStringLiteral("Emergency calls unavailable")});
    QCOMPARE(model.index(0).data(Qt::StatusTipRole).toString(),
             QStringLiteral("Emergency calls are not supported. Please use another phone."));
}

void tst_ErrorInfoModel::communicationLimit()
{
    signIn({});
    ErrorInfoModel model(m_Fixture->session(), false, nullptr, &m_Services);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    model.allowedToStartNewCommsSessionChanged(false);
    // Repeating the report must not add a second row; the spy shows that the first row was not
    // removed and inserted again either.
    model.allowedToStartNewCommsSessionChanged(false);
    QCOMPARE(titles(model), QStringList{s_Limit});
    QCOMPARE(inserted.count(), 1);
    QCOMPARE(model.index(0).data(Qt::StatusTipRole).toString(),
             QStringLiteral("The maximum amount of communication windows has been reached. "
                            "Please close some to open new ones."));
    // Only the password warning can be closed.
    model.infoIgnored(0);
    QCOMPARE(model.rowCount(), 1);
    model.allowedToStartNewCommsSessionChanged(true);
    QCOMPARE(model.rowCount(), 0);
}

void tst_ErrorInfoModel::detailsOpenOnceAndCloseWithTheBanner()
{
    signIn({});
    ErrorInfoModel model(m_Fixture->session(), false, nullptr, &m_Services);
    model.allowedToStartNewCommsSessionChanged(false);
    // Row 1 does not exist, as the limit banner is row 0. The request has to be ignored without
    // opening a window.
    model.showExtendedInfo(1);
    QVERIFY(messageWindows().isEmpty());
    model.showExtendedInfo(0);
    // A second request for the same banner must reuse the window that is already open.
    model.showExtendedInfo(0);
    QCOMPARE(messageWindows().size(), 1);
    // Guarded, because the window may be deleted when its banner goes. The check below accepts
    // both a deleted and a hidden window.
    QPointer<Dialogs::MessageWindow> window = messageWindows().first();
    QTRY_VERIFY(window->isVisible());
    QCOMPARE(window->windowTitle(), s_Limit);
    model.allowedToStartNewCommsSessionChanged(true);
    QTRY_VERIFY(!window || !window->isVisible());

    // User setting 38: every new banner opens its details at once.
    Kelvo::Utils::SettingsValueBool(Kelvo::Setting::SettingKey(38), false, m_Fixture->session())
        .setValue(true);
    ErrorInfoModel eager(m_Fixture->session(), false, nullptr, &m_Services);
    eager.allowedToStartNewCommsSessionChanged(false);
    // The first window still counts if it was only hidden, so two windows are expected then and
    // one if it was deleted. showExtendedInfo() is not called for this model.
    QTRY_COMPARE(messageWindows().size(), window ? 2 : 1);
}

void tst_ErrorInfoModel::languageChangeRefreshesEveryRow()
{
    signIn({{372, true}});
    ErrorInfoModel model(m_Fixture->session(), false, nullptr, &m_Services);
    loseConnections({SubSession::SIP});
    model.allowedToStartNewCommsSessionChanged(false);
    QCOMPARE(model.rowCount(), 2);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    QEvent languageChange(QEvent::LanguageChange);
    // Delivered directly instead of being posted, so the signals can be counted on the next line
    // without running the event loop.
    QVERIFY(model.event(&languageChange));
    // One dataChanged for each of the two rows, not a single one for the whole range.
    QCOMPARE(changed.count(), 2);
    QCOMPARE(titles(model), (QStringList{s_Calls, s_Limit}));
}

// Two banners as the main window's contact area shows them; the picture is
// kept for people to look at.
void tst_ErrorInfoModel::bannersScreenshot()
{
    signIn({{372, true}});
    ErrorInfoModel model(m_Fixture->session(), false, nullptr, &m_Services);
    // The connection goes first: an update after the limit banner was added would drop that
    // banner.
    loseConnections({SubSession::XMPP});
    QCOMPARE(model.rowCount(), 1);
    model.allowedToStartNewCommsSessionChanged(false);

    // Declared after the model, so the view and its bindings are destroyed before the object they
    // read from.
    QQuickView view(Utils::SharedQmlEngineHelper::getSharedQmlEngine(), nullptr);
    // Both context properties have to be set before setSource(), because the QML bindings look
    // them up while the file loads.
    view.rootContext()->setContextProperty(QStringLiteral("errorInfoModel"), &model);
    view.rootContext()->setContextProperty(QStringLiteral("newNimbraStyle"),
                                           QML::Style::instance());
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    view.setSource(QUrl(QStringLiteral("qrc:/windows/MainWindow/ErrorInfo/ErrorInfo.qml")));
    QCOMPARE(view.status(), QQuickView::Ready);
    view.resize(288, 56);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QQuickItem *root = view.rootObject();
    // Two rows of 28 each. After one banner is removed, the last line of this test expects 28.
    QTRY_COMPARE(root->implicitHeight(), 56.0);
    const QList<QQuickItem *> more = items(root, QStringLiteral("errorInfoMore"));
    QCOMPARE(more.size(), 2);
    QVERIFY(more.first()->isVisible());
    // Neither of these banners allows ignoring, so the close marks exist in the rows but stay
    // hidden.
    for (QQuickItem *close : items(root, QStringLiteral("errorInfoClose")))
        QVERIFY(!close->isVisible());

    const QString path = QStringLiteral(PELLAM_SCREENSHOT_DIR "/error_info_banners.png");
    QDir().mkpath(QFileInfo(path).absolutePath());
    QImage shot;
    // The comma expression grabs the window anew on each try and is true once the image is not
    // null, so an early empty grab is not saved.
    QTRY_VERIFY((shot = view.grabWindow(), !shot.isNull()));
    QVERIFY(shot.save(path));
    qInfo("screenshot: %s", qPrintable(path));

    // "More" of a row opens that banner's details.
    QTest::mouseClick(&view, Qt::LeftButton, Qt::NoModifier,
                      more.at(1)->mapToScene(QPointF(2, 2)).toPoint());
    // The click went to the second "More" item, so the limit banner's title proves that the row
    // index reaches showExtendedInfo() correctly.
    QTRY_COMPARE(messageWindows().size(), 1);
    QCOMPARE(messageWindows().first()->windowTitle(), s_Limit);

    model.allowedToStartNewCommsSessionChanged(true);
    QTRY_COMPARE(root->implicitHeight(), 28.0);
}

PELLAM_XVFB_TEST_MAIN(tst_ErrorInfoModel)

#include "tst_error_info_model.moc"
Kelvo::Setting::Settings tst_ErrorInfoModel::userSettings() const
{
    // Built anew on each call from the current session's user data, so a session has to exist;
    // cleanup() checks for one before it calls this.
    return Kelvo::Setting::Settings(
        Kelvo::Setting::SettingKey::UserType,
        Kelvo::Utils::SettingsValueBool::userDataOf(m_Fixture->session()));
}

void tst_ErrorInfoModel::passwordWarningIsDue_data()
{
    // Compared with item 475, which the test sets to 5: 5 days left is due, 6 is too early, and -1
    // stands for a password that has already expired.
    QTest::addColumn<int>("days");
    QTest::addColumn<int>("closedDaysAgo"); // -1: never closed
    // Empty means that no banner is expected.
    QTest::addColumn<QString>("title");
    QTest::newRow("on the first day of warning") << 5 << -1 << "Password expires soon";
    QTest::newRow("before it") << 6 << -1 << "";
    QTest::newRow("expired") << -1 << -1 << "Password has expired";
    QTest::newRow("closed today") << 5 << 0 << "";
    QTest::newRow("closed yesterday") << 5 << 1 << "Password expires soon";
}

// The server reports the days left; item 475 says from when the warning shows.
void tst_ErrorInfoModel::passwordWarningIsDue()
{
    QFETCH(int, days);
    QFETCH(int, closedDaysAgo);
    QFETCH(QString, title);
    signIn({{475, 5}});
    // With -1 nothing is written, as if the warning had not been closed yet. 0 stores the present
    // moment and 1 the same time yesterday, in milliseconds since the epoch.
    if (closedDaysAgo >= 0)
        userSettings().setValue(
            Kelvo::Setting::SettingKey::PasswordWarningClosedAt,
            QDateTime::currentDateTime().addDays(-closedDaysAgo).toMSecsSinceEpoch());
    ErrorInfoModel model(m_Fixture->session(), false, nullptr, &m_Services);
    m_Fixture->scenario.passwordExpired(days);
    // Once the session reports the new number, the model is compared at once, so it must have
    // reacted to the same change by then.
    QTRY_COMPARE(m_Fixture->session()->getJaskCredentialsControl()->getDaysToPasswordExpiry(),
                 days);
    QCOMPARE(titles(model), title.isEmpty() ? QStringList() : QStringList{title});
    // Without a banner there is no row 0 for the checks below.
    if (title.isEmpty())
        return;
    // "More" with a blank description, and a close mark.
    QCOMPARE(model.index(0).data(Qt::StatusTipRole).toString(), QStringLiteral(" "));
    QVERIFY(model.index(0).data(ErrorInfoModel::AllowIgnoreRole).toBool());
}

void tst_ErrorInfoModel::closedPasswordWarningStaysAwayThatDay()
{
    // The account itself carries the 5 days, so the second sign-in further down gets them without
    // another scenario call.
    signIn({{475, 5}}, {{QStringLiteral("passwordExpiresInDays"), 5}});
    ErrorInfoModel model(m_Fixture->session(), false, nullptr, &m_Services);
    m_Fixture->scenario.passwordExpired(5);
    QTRY_COMPARE(model.rowCount(), 1);
    QSignalSpy selected(&model, &ErrorInfoModel::credentialUpdateSelected);
    model.showExtendedInfo(0);
    QCOMPARE(selected.count(), 1);
    // The days left are handed on as the first argument. This banner asks for a credential update
    // through the signal and opens no message window.
    QCOMPARE(selected.first(), (QList<QVariant>{5, true}));
    // Gives a window that would open late the time to appear before its absence is checked.
    QVERIFY(settleEvents());
    QVERIFY(messageWindows().isEmpty());

    // Taken before the closing, so the stored time cannot be smaller if infoIgnored() writes the
    // current time.
    const qint64 before = QDateTime::currentDateTime().toMSecsSinceEpoch();
    model.infoIgnored(0);
    QCOMPARE(model.rowCount(), 0);
    QVERIFY(userSettings().value(Kelvo::Setting::SettingKey::PasswordWarningClosedAt).toLongLong()
            >= before);
    // Signing in again the same day brings no warning.
    QVERIFY(m_Fixture->signOut());
    QVERIFY(m_Fixture->signIn());
    ErrorInfoModel again(m_Fixture->session(), false, nullptr, &m_Services);
    QTRY_COMPARE(m_Fixture->session()->getJaskCredentialsControl()->getDaysToPasswordExpiry(), 5);
    // Asks for the check directly once the days are known. The model staying empty is then due to
    // the stored closing time, not to a report that came before the model was made.
    again.notifyCredentialsExpiry();
    QCOMPARE(again.rowCount(), 0);
}

// The window is made once, with Ok and Cancel; Ok leads to the settings once.
void tst_ErrorInfoModel::ldapCredentialDetailsLeadToTheSettingsOnce()
{
    signIn({});
    ErrorInfoModel model(m_Fixture->session(), false, nullptr, &m_Services);
    QSignalSpy settings(&model, &ErrorInfoModel::settingsActivated);
    model.ldapQueryAuthenticationFailed(false);
    QCOMPARE(titles(model), QStringList{QStringLiteral("Corporate Directory (LDAP) Error")});
    model.showExtendedInfo(0);
    model.showExtendedInfo(0);
    QTRY_COMPARE(messageWindows().size(), 1);
    Dialogs::MessageWindow *window = messageWindows().first();
    QTRY_VERIFY(window->isVisible());
    QStringList buttons;
    QPushButton *ok = nullptr;
    for (QPushButton *button : window->findChildren<QPushButton *>()) {
        // Button texts may carry a "&" that marks the shortcut key; it is removed so that the
        // comparison does not depend on it.
        buttons << button->text().remove(QLatin1Char('&'));
        if (buttons.last() == QLatin1String("OK"))
            ok = button;
    }
    // findChildren() returns the buttons in the order of the object tree, which need not be the
    // order on screen.
    buttons.sort();
    QCOMPARE(buttons, (QStringList{QStringLiteral("Cancel"), QStringLiteral("OK")}));
    QVERIFY(ok);
    ok->click();
    QTRY_COMPARE(settings.count(), 1);
    QCOMPARE(settings.first(), (QList<QVariant>{7, 23, 149}));
    // A second emission might arrive later through the event loop, so the count is compared again
    // after the events have settled.
    QVERIFY(settleEvents());
    QCOMPARE(settings.count(), 1);
}

void tst_ErrorInfoModel::callHistoryBannerFollowsTheRetrieval()
{
    signIn({});
    ErrorInfoModel model(m_Fixture->session(), false, nullptr, &m_Services);
    model.jaskCallLogsRetrievalFailed(500, QStringLiteral("refused"));
    // Without a network the failure brings no banner, so what this test can check depends on the
    // machine it runs on; the rest applies only when a network is available.
    if (!Kelvo::Utils::NetworkInterfaceMonitor::instance()->isNetworkAvailable()) {
        QCOMPARE(model.rowCount(), 0);
        return;
    }
    QCOMPARE(titles(model), QStringList{QStringLiteral("Error retrieving history")});
    // A change of the connections (the session's parts come up after
    // sign-in) leaves it: the history is still not retrieved.
    model.updateSessionStatuses();
    QCOMPARE(titles(model), QStringList{QStringLiteral("Error retrieving history")});
    model.jaskCallLogsReceived();
    QCOMPARE(model.rowCount(), 0);
    // Once the history has arrived, a later update must not bring the old failure back.
    model.updateSessionStatuses();
    QCOMPARE(model.rowCount(), 0);
}

// A failed mandatory download is not the banner's; a download that starts shows
// its progress banner with the details at once and clears an earlier failure.
void tst_ErrorInfoModel::updateDownloadBannersFollowTheDownload()
{
    signIn({});
    ErrorInfoModel model(m_Fixture->session(), false, nullptr, &m_Services);
    // A mandatory download that fails leaves the model empty; the same call with false adds the
    // failure banner.
    model.automaticUpdateDownloadFailed(true);
    QCOMPARE(model.rowCount(), 0);
    model.automaticUpdateDownloadFailed(false);
    QCOMPARE(titles(model), QStringList{QStringLiteral("Update download failed.")});
    QCOMPARE(model.data(model.index(0), Qt::StatusTipRole).toString(),
             QStringLiteral("There was an issue downloading the update.\nPlease try again at "
                            "another time by going to Help > Check for Updates."));
    model.automaticUpdateDownloadInProgress();
    // Both reports together give a single progress banner, which takes the place of the failure
    // banner.
    model.automaticUpdateDownloadTriggered();
    QCOMPARE(titles(model), QStringList{QStringLiteral("Update download in progress...")});
    // The window opens without a call to showExtendedInfo().
    QTRY_COMPARE(messageWindows().size(), 1);
    model.automaticUpdateDownloadComplete();
    QCOMPARE(model.rowCount(), 0);
}

// The server says a new configuration can be applied: its banner, and its
// details (the configuration-update question) asked for at once.
void tst_ErrorInfoModel::configurationUpdateShowsItsBannerAndDetails()
{
    signIn({});
    ErrorInfoModel model(m_Fixture->session(), false, nullptr, &m_Services);
    QSignalSpy question(&model, &ErrorInfoModel::showConfigureUpdateDialog);
    // Emitted on the session directly, without the scenario. The model's slots run within the
    // emit, so the rows can be compared right after it.
    emit m_Fixture->session()->autoReconfigureAvailable();
    QCOMPARE(titles(model), QStringList{QStringLiteral("Configuration update is available.")});
    QCOMPARE(question.count(), 1);
    // The question is only asked for through the signal; the model opens no message window for it.
    QCOMPARE(messageWindows().size(), 0);
}

// The banner's details go through the session to the client, which shows
// the configuration-update question.
void tst_ErrorInfoModel::configurationUpdateDetailsAskTheClient()
{
    signIn({});
    ErrorInfoModel model(m_Fixture->session(), false, nullptr, &m_Services);
    QSignalSpy asked(&m_Fixture->client, &Kelvo::Client::showConfigureUpdateDialog);
    emit m_Fixture->session()->autoReconfigureAvailable();
    // The banner's arrival asks the client once by itself. Opening the details by hand then asks
    // again, which makes 2.
    QCOMPARE(asked.count(), 1);
    model.showExtendedInfo(0);
    QCOMPARE(asked.count(), 2);
}

void tst_ErrorInfoModel::integrationsShowTheirBanners_data()
{
    QTest::addColumn<QJsonObject>("account");
    // Listed alphabetically, because the test sorts the shown titles before comparing: "Outlook"
    // comes before "Skype".
    QTest::addColumn<QStringList>("banners");
    // Empty where no LDAP banner is expected.
    QTest::addColumn<QString>("ldapDescription");
    const QString own = QStringLiteral("Your LDAP credentials seem to be unavailable or invalid. "
                                       "You can update your credentials from the Options.");
    const QString provided = QStringLiteral("Your LDAP credentials seem to be unavailable or "
                                            "invalid. Please contact your service provider.");
    QTest::newRow("none") << QJsonObject() << QStringList() << QString();
    QTest::newRow("chat integration connected")
        << QJsonObject{{QStringLiteral("lync"), QJsonObject{{QStringLiteral("connected"), true}}}}
        << QStringList() << QString();
    QTest::newRow("chat integration down, plug-in broken")
        << QJsonObject{{QStringLiteral("lync"), QJsonObject{{QStringLiteral("connected"), false}}},
                       {QStringLiteral("outlookPluginError"), true}}
        << QStringList{QStringLiteral("Outlook Plugin Error"),
                       QStringLiteral("Skype for Business Error")}
        << QString();
    QTest::newRow("own LDAP credentials refused")
        << QJsonObject{{QStringLiteral("ldap"),
                        QJsonObject{{QStringLiteral("authenticated"), false}}}}
        << QStringList{QStringLiteral("Corporate Directory (LDAP) Error")} << own;
    // credentialsProvided changes the description only: it sends the user to the provider instead
    // of the Options, under the same title.
    QTest::newRow("provided LDAP credentials refused")
        << QJsonObject{{QStringLiteral("ldap"),
                        QJsonObject{{QStringLiteral("authenticated"), false},
                                    {QStringLiteral("credentialsProvided"), true}}}}
        << QStringList{QStringLiteral("Corporate Directory (LDAP) Error")} << provided;
}

// What the account's integrations say at sign-in shows as banners, whether
// the model is made before or after the server's answer; the chat
// integration's banner follows its connection.
void tst_ErrorInfoModel::integrationsShowTheirBanners()
{
    QFETCH(QJsonObject, account);
    QFETCH(QStringList, banners);
    QFETCH(QString, ldapDescription);
    signIn({}, account);
    for (bool madeLate : {false, true}) {
        // Letting the events settle first means the server's answer is already in when the second
        // model is made, so that model has to find the state instead of hearing of it.
        if (madeLate)
            QVERIFY(settleEvents());
        ErrorInfoModel model(m_Fixture->session(), false, nullptr, &m_Services);
        // The test makes this connection itself. With the model as receiver, Qt drops it when the
        // model is destroyed at the end of each pass.
        CONNECT(m_Fixture->session()->initSearchErrorSignals(),
                &Kelvo::Controllers::Search::SignalMediator::ldapQueryAuthenticationFailed, &model,
                &ErrorInfoModel::ldapQueryAuthenticationFailed);
        auto sorted = [&model] {
            QStringList shown = titles(model);
            shown.sort();
            return shown;
        };
        QTRY_COMPARE(sorted(), banners);
        // -1 when there is no LDAP banner. An empty string is then compared, which matches the
        // empty description of those data rows.
        const int ldap = titles(model).indexOf(QStringLiteral("Corporate Directory (LDAP) Error"));
        QCOMPARE(ldap >= 0 ? model.index(ldap).data(Qt::StatusTipRole).toString() : QString(),
                 ldapDescription);
        if (!m_Fixture->session()->hasLync() || !madeLate)
            continue;
        // Up first, then down. An integration that was down loses its banner and gets it back; one
        // that was connected stays without a banner and then gets its first.
        for (bool connected : {true, false}) {
            QString error;
            QVERIFY(m_Fixture->scenario.dispatch(
                {{QStringLiteral("kind"), QStringLiteral("lyncConnected")},
                 {QStringLiteral("connected"), connected}},
                &error));
            // The other banners may stay, so only the presence of this title is checked: it has to
            // be there exactly when the integration is down.
            QTRY_COMPARE(titles(model).contains(QStringLiteral("Skype for Business Error")),
                         !connected);
        }
    }
}
