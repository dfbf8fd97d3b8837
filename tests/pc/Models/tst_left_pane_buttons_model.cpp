// The left pane's buttons as a signed-in session's configuration chooses
// them: their order, icons and the view they open with, remembered between
// sessions; and the filter that hides the web portal.
#include "../Providers/session_fixture.h"
#include "Models/left_pane_button_filter.h"
#include "Models/left_pane_buttons_model.h"
#include "libqml/utils/style.h"

#include <kelvo/configuration/config.h>
#include <kelvo/sessions/session_manager_base.h>
#include <kelvo/setting/settings.h>
#include <kelvo/utils/settings_value_bool.h>

#include <QtCore/QJsonObject>
#include <QtCore/QTemporaryDir>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

using Configuration = QMap<int, QVariant>;
// Runs the left pane's buttons model and its portal filter against sessions signed in through a
// fixture. A case hands a configuration map to signedIn(), builds the model on the session that
// comes back, and reads the outcome from the model's roles, the user's settings or the fixture's
// journal of requests. The sessions share one folder, so signedIn() clears the remembered view; a
// case that wants one stored must write it after signing in and before building the model. The
// metatype declaration lets the map travel as a column of QtTest data.
Q_DECLARE_METATYPE(Configuration)
using Kelvo::Configuration::Config;
using Kelvo::Setting::SettingKey;
using Models::LeftPaneButtonsModel;

namespace {

// The screen views the server's journal holds, oldest first.
QStringList screenViews(const SessionFixture &fixture)
{
    QStringList names;
    for (const QJsonObject &entry : fixture.scenario.journal()) {
        // Other requests are skipped and the order is kept, so last() on the result is the newest
        // view reported. The list may be empty, and last() must not be called then.
        if (entry.value(QStringLiteral("request")).toString() == QLatin1String("screenView"))
            names << entry.value(QStringLiteral("args")).toObject().value("name").toString();
    }
    return names;
}

// Each row as "type:index".
QStringList rows(const QAbstractItemModel &model)
{
    QStringList result;
    for (int row = 0; row < model.rowCount(); ++row) {
        const QModelIndex index = model.index(row, 0);
        // The index tells the web buttons apart: "6:3" is the web button with index 3, while the
        // other types in these cases carry index 0.
        result << QStringLiteral("%1:%2")
                      .arg(index.data(LeftPaneButtonsModel::ButtonTypeRole).toInt())
                      .arg(index.data(LeftPaneButtonsModel::ButtonIndexRole).toInt());
    }
    return result;
}

// The signed-in user's own settings.
Kelvo::Setting::Settings userSettings(const SessionFixture &fixture)
{
    return Kelvo::Setting::Settings(SettingKey::UserType,
                                    Kelvo::Utils::SettingsValueBool::userDataOf(fixture.session()));
}

} // namespace

class tst_LeftPaneButtonsModel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void buttonsFollowTheConfiguration_data();
    void buttonsFollowTheConfiguration();
    void webButtonIcons();
    void initialView_data();
    void initialView();
    void lastViewSurvivesTheSession();
    void viewsWithoutButtonsAreNotRemembered();
    void filterHidesThePortalWhenSwitchedOff_data();
    void filterHidesThePortalWhenSwitchedOff();
    void withoutConfigurationNothingIsShown();
    void colourChangeRefreshesTheIcons();

private:
    // Returns null when the fixture is not ready or the sign-in fails, so callers check it before
    // use. They also declare it before the model, which makes the model go first on scope exit.
    std::unique_ptr<SessionFixture> signedIn(const Configuration &configuration);

    // Shared by the sessions of all cases and deleted with the test object; settings kept in it
    // can reach a later case.
    QTemporaryDir m_Folder;
};

// QtTest runs this once before the first case. The style has the test object as parent, so it
// outlives each model built here.
void tst_LeftPaneButtonsModel::initTestCase()
{
    // The icons follow the style's colours.
    new QML::Style(true, this);
}

std::unique_ptr<SessionFixture>
tst_LeftPaneButtonsModel::signedIn(const Configuration &configuration)
{
    auto fixture = std::make_unique<SessionFixture>(m_Folder.path(), configuration);
    if (!fixture->ready() || !fixture->signIn())
        return nullptr;
    // Each case starts without a remembered view.
    userSettings(*fixture).remove(SettingKey::LastLeftPaneView);
    return fixture;
}

void tst_LeftPaneButtonsModel::buttonsFollowTheConfiguration_data()
{
    QTest::addColumn<Configuration>("configuration");
    QTest::addColumn<QStringList>("expected");

    // Three buttons are there without any configuration. The rows below show their order being
    // changed or further buttons joining them.
    QTest::newRow("nothing configured") << Configuration{} << QStringList{"0:0", "2:0", "4:0"};
    QTest::newRow("configured positions first")
        << Configuration{{18, 3}, {20, 0}, {22, 0}} << QStringList{"2:0", "4:0", "0:0"};
    // Type 4 has no position and sorts ahead of the two placed at 2. Types 0 and 2 tie there, so
    // they stay in the order they were built.
    QTest::newRow("equal positions keep the build order")
        << Configuration{{18, 2}, {20, 2}} << QStringList{"4:0", "0:0", "2:0"};
    // Key 146 adds type 3, 175 type 5, 446 type 7, and the web key type 6 with index 1. Type 3
    // lands before type 2, so the build order is not the numeric order of the types.
    QTest::newRow("every button") << Configuration{{146, true},
                                                   {175, true},
                                                   {446, true},
                                                   {Config::getWebButtonEnabledKey(1), true}}
                                  << QStringList{"0:0", "3:0", "2:0", "4:0", "5:0", "6:1", "7:0"};
    // Position -1 comes before the buttons without a position, which puts web button 3 in row 0.
    QTest::newRow("web button placed first")
        << Configuration{{Config::getWebButtonEnabledKey(3), true},
                         {Config::getLeftPaneWebButtonKey(3), -1}}
        << QStringList{"6:3", "0:0", "2:0", "4:0"};
}

void tst_LeftPaneButtonsModel::buttonsFollowTheConfiguration()
{
    QFETCH(Configuration, configuration);
    QFETCH(QStringList, expected);
    const auto fixture = signedIn(configuration);
    QVERIFY(fixture);

    LeftPaneButtonsModel model(fixture->session(), nullptr);
    QCOMPARE(rows(model), expected);
    // The row asked for is one past the end, and the answer must be an invalid QVariant, not a
    // read beyond the list.
    QCOMPARE(model.data(model.index(model.rowCount(), 0), LeftPaneButtonsModel::ButtonTypeRole),
             QVariant());
}

void tst_LeftPaneButtonsModel::webButtonIcons()
{
    // Web buttons 0 and 2 are on and 1 is left out, so row numbers and button indexes differ.
    // Positions 10 and 11 put them after the three standing buttons.
    const auto fixture = signedIn({{Config::getWebButtonEnabledKey(0), true},
                                   {Config::getWebButtonEnabledKey(2), true},
                                   {Config::getLeftPaneWebButtonKey(0), 10},
                                   {Config::getLeftPaneWebButtonKey(2), 11}});
    QVERIFY(fixture);
    LeftPaneButtonsModel model(fixture->session(), nullptr);
    QCOMPARE(rows(model).mid(3), (QStringList{"6:0", "6:2"}));
    // The icon name counts from one and leaves the first number out: index 0 gives lp_extapp,
    // index 2 gives lp_extapp3.
    QVERIFY(model.index(3, 0).data().toString().endsWith("windows/MainWindow/lp_extapp"));
    QVERIFY(model.index(4, 0).data().toString().endsWith("windows/MainWindow/lp_extapp3"));
    QVERIFY(model.index(0, 0).data().toString().startsWith("image://branded_imgs/"));
    QCOMPARE(model.index(0, 0).data(Qt::ToolTipRole).toString(), QStringLiteral("Contacts"));
    // QML delegates reach the roles by these names, so a renamed role would break them without a
    // compile error.
    QCOMPARE(model.roleNames().value(LeftPaneButtonsModel::ButtonTypeRole),
             QByteArray("buttonType"));
    QCOMPARE(model.roleNames().value(LeftPaneButtonsModel::ButtonIndexRole),
             QByteArray("buttonIndex"));
}

void tst_LeftPaneButtonsModel::initialView_data()
{
    QTest::addColumn<Configuration>("configuration");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("view");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("reported");

    // Key 175 brings the directory button, type 5, and key 17 names the default view.
    const Configuration withDirectory{{175, true}, {17, "dialpad"}};
    QTest::newRow("stored view") << withDirectory << "directory" << 5 << 0 << "directory";
    QTest::newRow("no stored view: the default")
        << withDirectory << "" << int(LeftPaneButtonsModel::DialpadButton) << 0 << "dialpad";
    // Without key 175 there is no directory button to return to. The first row wins over the
    // configured dialpad, and position -5 makes that row the call history.
    QTest::newRow("stored view gone: the first button")
        << Configuration{{17, "dialpad"}, {20, -5}} << "directory"
        << int(LeftPaneButtonsModel::CallHistoryButton) << 0 << "history";
    // Stored and reported names count web buttons from one, the model from zero: "webbutton3" is
    // index 2.
    QTest::newRow("web button") << Configuration{{Config::getWebButtonEnabledKey(2), true}}
                                << "webbutton3" << int(LeftPaneButtonsModel::WebButton) << 2
                                << "webbutton3";
}

void tst_LeftPaneButtonsModel::initialView()
{
    QFETCH(Configuration, configuration);
    QFETCH(QString, stored);
    QFETCH(int, view);
    QFETCH(int, index);
    QFETCH(QString, reported);
    const auto fixture = signedIn(configuration);
    QVERIFY(fixture);
    // This has to stand between the sign-in, which removes the stored view, and the model, whose
    // opening view is checked right after it is built.
    userSettings(*fixture).setValue(SettingKey::LastLeftPaneView, stored);

    LeftPaneButtonsModel model(fixture->session(), nullptr);
    QCOMPARE(model.getLastActiveView(), view);
    QCOMPARE(model.getLastActiveIndex(), index);
    // Opening the view is itself reported to the server, under the same kind of name as the
    // settings store.
    QCOMPARE(screenViews(*fixture).last(), reported);
}

void tst_LeftPaneButtonsModel::lastViewSurvivesTheSession()
{
    const auto fixture = signedIn({{175, true}});
    QVERIFY(fixture);
    {
        LeftPaneButtonsModel model(fixture->session(), nullptr);
        QCOMPARE(model.getLastActiveView(), int(LeftPaneButtonsModel::ContactsButton));
        model.setLastActiveView(LeftPaneButtonsModel::DirectoryButton);
        QCOMPARE(screenViews(*fixture).last(), QStringLiteral("directory"));
    }
    // The first model is gone by now, so the directory view can only come from what was saved. The
    // session is still the same one; it is the model that is new.
    LeftPaneButtonsModel next(fixture->session(), nullptr);
    QCOMPARE(next.getLastActiveView(), int(LeftPaneButtonsModel::DirectoryButton));
}

void tst_LeftPaneButtonsModel::viewsWithoutButtonsAreNotRemembered()
{
    const auto fixture = signedIn({{17, "history"}});
    QVERIFY(fixture);
    {
        LeftPaneButtonsModel model(fixture->session(), nullptr);
        model.setLastActiveView(LeftPaneButtonsModel::DialpadButton);
        model.setLastActiveView(LeftPaneButtonsModel::SettingsButton);
        QCOMPARE(screenViews(*fixture).last(), QString());
        // The model still follows the user to a view that has no button; just the saved value is
        // left alone.
        QCOMPARE(model.getLastActiveView(), int(LeftPaneButtonsModel::SettingsButton));
    }
    // Nothing remembered: the configured default opens.
    LeftPaneButtonsModel next(fixture->session(), nullptr);
    QCOMPARE(next.getLastActiveView(), int(LeftPaneButtonsModel::CallHistoryButton));
    // An unknown name is no error: it falls back to the contacts button and index 0.
    QCOMPARE(next.confNameToButtonType("nothing"), int(LeftPaneButtonsModel::ContactsButton));
    QCOMPARE(next.confNameToButtonIndex("nothing"), 0);
}

void tst_LeftPaneButtonsModel::filterHidesThePortalWhenSwitchedOff_data()
{
    QTest::addColumn<bool>("serverOn");
    // A QVariant gives the switch three states, with an invalid one standing for a setting that
    // was never written.
    QTest::addColumn<QVariant>("userSwitch");
    QTest::addColumn<bool>("shown");

    QTest::newRow("on, switch unset") << true << QVariant() << true;
    QTest::newRow("on, switch on") << true << QVariant(true) << true;
    QTest::newRow("on, switch off") << true << QVariant(false) << false;
    // The user's switch cannot bring the portal back once the server has it off.
    QTest::newRow("off, switch on") << false << QVariant(true) << false;
}

void tst_LeftPaneButtonsModel::filterHidesThePortalWhenSwitchedOff()
{
    QFETCH(bool, serverOn);
    QFETCH(QVariant, userSwitch);
    QFETCH(bool, shown);
    // The switch is an application setting, which signedIn() does not reset, so each row writes or
    // removes it before the model and filter exist.
    Kelvo::Setting::Settings settings(SettingKey::ApplicationType);
    if (userSwitch.isValid())
        settings.setValue(SettingKey::PlexaShown, userSwitch);
    else
        settings.remove(SettingKey::PlexaShown);
    // Position 9 moves type 0 behind the others, so the expected order differs from the one
    // without configuration.
    const auto fixture = signedIn({{446, serverOn}, {18, 9}});
    QVERIFY(fixture);

    LeftPaneButtonsModel model(fixture->session(), nullptr);
    Models::LeftPaneButtonFilter filter(fixture->session()->getConfig(), nullptr);
    filter.setSourceModel(&model);
    filter.setSortRole(LeftPaneButtonsModel::PositionRole);
    // Setting the sort role alone orders nothing; the proxy starts sorting with this call. Types
    // 2, 4 and 7 have no position and keep their source order.
    filter.sort(0);
    QStringList expected{"2:0", "4:0", "7:0", "0:0"};
    if (!shown)
        expected.removeAll("7:0");
    QCOMPARE(rows(filter), expected);
    QCOMPARE(filter.roleNames(), model.roleNames());
    // A failed check returns before this line, but the next row sets or removes the switch itself.
    settings.remove(SettingKey::PlexaShown);
}

void tst_LeftPaneButtonsModel::withoutConfigurationNothingIsShown()
{
    // The session is not given to the model. It supplies a journal in which a stray report would
    // show up.
    const auto fixture = signedIn({});
    QVERIFY(fixture);
    const int reports = screenViews(*fixture).size();
    LeftPaneButtonsModel model(nullptr, nullptr);
    QCOMPARE(model.rowCount(), 0);
    QCOMPARE(model.getLastActiveView(), int(LeftPaneButtonsModel::ContactsButton));
    // Lets queued work run first, so that a report sent late would still be counted.
    QCoreApplication::processEvents();
    QCOMPARE(screenViews(*fixture).size(), reports);
}

void tst_LeftPaneButtonsModel::colourChangeRefreshesTheIcons()
{
    const auto fixture = signedIn({});
    QVERIFY(fixture);
    LeftPaneButtonsModel model(fixture->session(), nullptr);
    const QString before = model.index(0, 0).data().toString();
    QSignalSpy layout(&model, &QAbstractItemModel::layoutChanged);
    // The signal is raised by name and no colour really changes. The icon address must differ all
    // the same, because a QML image whose source stays equal is not loaded again.
    QMetaObject::invokeMethod(QML::Style::instance(), "colorsChanged");
    QCOMPARE(layout.count(), 1);
    // The refresh is a layout change and leaves the three standing buttons in place.
    QCOMPARE(model.rowCount(), 3);
    QVERIFY(model.index(0, 0).data().toString() != before);
}

QTEST_MAIN(tst_LeftPaneButtonsModel)
#include "tst_left_pane_buttons_model.moc"
