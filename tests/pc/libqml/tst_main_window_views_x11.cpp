// Every view of the main window's QML with the signed-in demo user's data,
// on an X server of the test's own: the left pane switches the views, each
// view shows its rows, and a picture of each is kept for people to look at.
//
// The window object here hands the QML the core library's own contact list,
// history and rooms of the session, and web links of one web button.
#include "Models/dialpad_buttons_model.h"
#include "Models/left_pane_button_filter.h"
#include "Models/left_pane_buttons_model.h"
#include "Providers/avatar_image_provider.h"
#include "Providers/branded_image_provider.h"
#include "Utils/Settings/settings_model.h"
#include "Utils/presence_helper.h"
#include "Utils/shared_qml_engine_helper.h"
#include "libqml/qml_types.h"
#include "libqml/utils/style.h"
#include "libqml/window/window.h"
#include "xvfb_server.h"

#include <kelvo/actions/action.h>
#include <kelvo/client.h>
#include <kelvo/configuration/config.h>
#include <kelvo/contacts/contacts.h>
#include <kelvo/contacts/i_contact.h>
#include <kelvo/controllers/xmpp_chat_controller.h>
#include <kelvo/login_handler.h>
#include <kelvo/models/chat_rooms_filter.h>
#include <kelvo/models/contact_group_sort_proxy.h>
#include <kelvo/models/groups.h>
#include <kelvo/models/selection_handler.h>
#include <kelvo/models/timeline.h>
#include <kelvo/models/timeline_filter.h>
#include <kelvo/models/web_button_groups.h>
#include <kelvo/presence/presence_data.h>
#include <kelvo/services/web_button_link.h>
#include <kelvo/sessions/session_manager_base.h>
#include <kelvo/setting/settings.h>
#include <kelvo/sim/scenario.h>
#include <kelvo/utils/google_analytics_helper.h>

#include <QtCore/QTemporaryDir>
#include <QtGui/QScreen>
#include <QtGui/QStandardItemModel>
#include <QtQuick/QQuickItem>
#include <QtTest/QtTest>
#include <QtWidgets/QAction>
#include <QtWidgets/QApplication>

using Kelvo::Setting::SettingKey;
using Kelvo::Setting::Settings;
using Models::LeftPaneButtonsModel;

namespace {

const QString s_DemoUser = QStringLiteral("demo@orvik.example");
const QString s_DemoPassword = QStringLiteral("Orvik-Demo-2022");

// The visual items under an item, depth first: delegates of repeaters and
// loaders are visual children, not always object children.
void collectItems(QQuickItem *item, QList<QQuickItem *> &items)
{
    items.append(item);
    for (QQuickItem *child : item->childItems())
        collectItems(child, items);
}

QList<QQuickItem *> itemsOf(QQuickItem *root)
{
    QList<QQuickItem *> items;
    if (root)
        collectItems(root, items);
    return items;
}

QStandardItem *row(const QHash<int, QVariant> &roles)
{
    auto *item = new QStandardItem;
    for (auto it = roles.cbegin(); it != roles.cend(); ++it)
        item->setData(it.value(), it.key());
    return item;
}

} // namespace

// The handler of one web button as its view reads it.
class WebButtonStandIn : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QObject *model MEMBER m_Groups CONSTANT)
    Q_PROPERTY(QString tooltip MEMBER m_Tooltip CONSTANT)

public:
    WebButtonStandIn(QObject *groups, const QString &tooltip, QObject *parent)
        : QObject(parent)
        , m_Groups(groups)
        , m_Tooltip(tooltip)
    { }

private:
    QObject *m_Groups;
    QString m_Tooltip;
};

// The main window's properties and slots that its views read and call.
class ViewsWindow : public QML::Window
{
    Q_OBJECT
    Q_PROPERTY(QObject *ownContact MEMBER m_OwnContact CONSTANT)
    Q_PROPERTY(QObject *leftpaneButtonsModel MEMBER m_Buttons CONSTANT)
    Q_PROPERTY(QObject *leftpaneButtonsSorted MEMBER m_ButtonsSorted CONSTANT)
    Q_PROPERTY(QObject *dialpadButtonsModel MEMBER m_DialpadButtons CONSTANT)
    Q_PROPERTY(QObject *timelinetabsSorted MEMBER m_TimelineTabs CONSTANT)
    Q_PROPERTY(QObject *settingsModel MEMBER m_SettingsModel CONSTANT)
    Q_PROPERTY(int timelinefilterflag MEMBER m_Filter NOTIFY timelineFilterFlagChanged)
    Q_PROPERTY(bool rosterReceived READ isTrue CONSTANT)
    Q_PROPERTY(bool showOfflineContacts READ isTrue CONSTANT)
    Q_PROPERTY(QString lastDialedNumber READ lastDialedNumber CONSTANT)

public:
    ViewsWindow(QObject *ownContact, QObject *buttons, QObject *buttonsSorted,
                QObject *dialpadButtons, QObject *timelineTabs, QObject *settingsModel)
        : m_OwnContact(ownContact)
        , m_Buttons(buttons)
        , m_ButtonsSorted(buttonsSorted)
        , m_DialpadButtons(dialpadButtons)
        , m_TimelineTabs(timelineTabs)
        , m_SettingsModel(settingsModel)
    { }

    QHash<int, QObject *> webButtons;
    Kelvo::Models::TimelineFilter *filter = nullptr;

    bool isTrue() const { return true; }
    QString lastDialedNumber() const { return QStringLiteral("+47 22 40 10 02"); }

    Q_INVOKABLE QObject *getWebButtonHandler(int index) const { return webButtons.value(index); }
    Q_INVOKABLE QObject *getWebButtonUiHelper(int index) const { return webButtons.value(index); }
    Q_INVOKABLE int getMinimumHeight() const { return 600; }
    Q_INVOKABLE void setTimelineFilter(int type)
    {
        if (filter)
            filter->resetFilter(Kelvo::Models::TimelineFilter::Type(type));
        if (m_Filter != type) {
            m_Filter = type;
            emit timelineFilterFlagChanged();
        }
    }

signals:
    void timelineFilterFlagChanged();
    void dialpadText(QString text);

private:
    QObject *m_OwnContact;
    QObject *m_Buttons;
    QObject *m_ButtonsSorted;
    QObject *m_DialpadButtons;
    QObject *m_TimelineTabs;
    QObject *m_SettingsModel;
    int m_Filter = 1;
};

class tst_MainWindowViews : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void leftPaneShowsTheConfiguredButtons();
    void eachViewShowsItsRows_data();
    void eachViewShowsItsRows();

private:
    Kelvo::Sessions::SessionManagerBase *session() const { return m_Client->currentSession(); }
    void buildWindow();
    QAbstractItemModel *contactRows();
    QAbstractItemModel *historyRows();
    QObject *webLinks();
    QQuickItem *item(const char *objectName) const;
    void clickButton(const QString &objectName);
    void saveScreenshot(const QString &name);

    QTemporaryDir m_Dir;
    Kelvo::Client *m_Client = nullptr;
    ViewsWindow *m_Window = nullptr;
    Kelvo::Models::TimelineFilter *m_TimelineFilter = nullptr;
    QObject m_Owner;
};

void tst_MainWindowViews::initTestCase()
{
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    Settings::setPath(SettingKey::ApplicationType, m_Dir.path());
    QML::registerQmlTypes();
    // The software renderer draws the avatars already round.
    Settings::setIs2dRendererEnabled(true);
    new Utils::SharedQmlEngineHelper(this);
    new QML::Style(true, this);
    QQmlEngine *engine = Utils::SharedQmlEngineHelper::getSharedQmlEngine();
    engine->addImageProvider(Providers::BrandedImageProvider::providerId,
                             Providers::BrandedImageProvider::instance());

    auto *signOut = new QAction(this);
    auto *quit = new QAction(this);
    m_Client = new Kelvo::Client(signOut, quit, this);
    Kelvo::Sim::Scenario(*m_Client).setLatency(0);
    QVERIFY(m_Client->Initialize(m_Dir.filePath(QStringLiteral("credentials_encrypted.db")),
                                 m_Dir.filePath(QStringLiteral("credentials.dat")), nullptr));
    QSignalSpy proxy(m_Client, &Kelvo::Client::proxyInitializerFinished);
    m_Client->createProxyInitializer();
    QVERIFY(proxy.wait());
    QVERIFY(m_Client->getLoginHandler()->signIn(s_DemoUser, s_DemoPassword));
    QTRY_VERIFY(session());
    QTRY_VERIFY(session()->contactsManager()->isLoaded());
    engine->addImageProvider(QStringLiteral("avatars"),
                             new Providers::AvatarImageProvider(session()->contactsManager()));
    buildWindow();
}

void tst_MainWindowViews::cleanupTestCase()
{
    delete m_Window;
    Utils::SharedQmlEngineHelper::getSharedQmlEngine()->removeImageProvider(
        QStringLiteral("avatars"));
}

void tst_MainWindowViews::buildWindow()
{
    auto *buttons = new LeftPaneButtonsModel(session(), &m_Owner);
    auto *sorted = new Models::LeftPaneButtonFilter(session()->getConfig(), &m_Owner);
    sorted->setSourceModel(buttons);
    sorted->setSortRole(LeftPaneButtonsModel::PositionRole);
    sorted->sort(0);

    auto *actions = new QStandardItemModel(&m_Owner);
    actions->setItemRoleNames({{Models::DialpadButtonsModel::s_ActionRole, "action"}});
    for (const auto id : {Kelvo::Actions::Action::Call, Kelvo::Actions::Action::VideoCall}) {
        actions->appendRow(
            row({{Models::DialpadButtonsModel::s_ActionRole,
                  QVariant::fromValue<QObject *>(new Kelvo::Actions::Action(id, &m_Owner))}}));
    }
    auto *dialpadButtons = new Models::DialpadButtonsModel(&m_Owner);
    dialpadButtons->setSourceModel(actions);
    dialpadButtons->sort(0);

    auto *tabs = new QStandardItemModel(&m_Owner);
    tabs->setItemRoleNames({{Qt::DisplayRole, "display"}, {295, "filterType"}});
    tabs->appendRow(
        row({{Qt::DisplayRole, "windows/MainWindow/History/timeline_call_tab"}, {295, 1}}));
    tabs->appendRow(
        row({{Qt::DisplayRole, "windows/MainWindow/History/timeline_vm_tab"}, {295, 2}}));

    m_Window = new ViewsWindow(session()->contactsManager()->ownContact(), buttons, sorted,
                               dialpadButtons, tabs,
                               new Utils::Settings::SettingsModel(nullptr, &m_Owner));
    m_Window->webButtons.insert(
        0, new WebButtonStandIn(webLinks(), QStringLiteral("Orvik Intranet"), &m_Owner));
    m_Window->setContextProperty(QStringLiteral("mainWindowContactModel"), contactRows());
    m_Window->setContextProperty(QStringLiteral("proxyTimelineModel"), historyRows());
    m_Window->filter = m_TimelineFilter;
    Kelvo::Models::ChatRoomsFilter *rooms = session()->xmppChatController()->getChatRoomsFilter();
    m_Window->setContextProperty(QStringLiteral("chatRoomsFilter"), rooms);
    m_Window->setContextProperty(
        QStringLiteral("presenceHelper"),
        new Utils::PresenceHelper(
            session(), session()->contactsManager()->ownContact()->getPresence(), &m_Owner));
    QVERIFY(m_Window->loadQML(QStringLiteral("qrc:/windows/MainWindow/MainWindow.qml"), false));
    m_Window->resize(320, 640);
    m_Window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_Window));
}

// The user's groups and contacts, sorted and flattened as the list shows them.
QAbstractItemModel *tst_MainWindowViews::contactRows()
{
    auto *sorted = new Kelvo::Models::ContactGroupSortProxy(&m_Owner);
    sorted->setSourceModel(session()->contactsManager()->groups());
    sorted->sort(0);
    auto *rows = new Kelvo::Models::SelectionHandler(Kelvo::Models::Groups::ContactItem, &m_Owner);
    rows->setSourceModel(sorted);
    rows->setSelectionModel(new QItemSelectionModel(rows, &m_Owner));
    return rows;
}

// The session's history under the filter the history view chooses.
QAbstractItemModel *tst_MainWindowViews::historyRows()
{
    auto *timeline
        = new Kelvo::Models::Timeline(session(), session()->contactsManager(),
                                      Kelvo::Models::Timeline::AudioVoiceMail, true, &m_Owner);
    m_TimelineFilter = new Kelvo::Models::TimelineFilter(&m_Owner);
    m_TimelineFilter->setSourceModel(timeline);
    m_TimelineFilter->resetFilter(Kelvo::Models::TimelineFilter::Call);
    auto *rows = new Kelvo::Models::SelectionHandler(Kelvo::Models::Groups::TimelineItem, &m_Owner);
    rows->setSourceModel(m_TimelineFilter);
    return rows;
}

QObject *tst_MainWindowViews::webLinks()
{
    using Kelvo::Services::WebButtonLink;
    auto *groups = new Kelvo::Models::WebButtonGroups(&m_Owner);
    groups->setGroups(
        {{QStringLiteral("Company"),
          {new WebButtonLink(QStringLiteral("Intranet"), QStringLiteral("News and documents"),
                             QStringLiteral("https://intranet.orvik.example/"),
                             WebButtonLink::Main),
           new WebButtonLink(QStringLiteral("Time sheets"), QStringLiteral("Report your hours"),
                             QStringLiteral("https://time.orvik.example/"),
                             WebButtonLink::External)}},
         {QStringLiteral("Support"),
          {new WebButtonLink(QStringLiteral("Help desk"), QStringLiteral("Open a ticket"),
                             QStringLiteral("https://help.orvik.example/"),
                             WebButtonLink::External)}}});
    return groups;
}

QQuickItem *tst_MainWindowViews::item(const char *objectName) const
{
    // A visible one first: hidden views keep items of the same name.
    QQuickItem *found = nullptr;
    for (QQuickItem *candidate : itemsOf(m_Window->rootObject())) {
        if (candidate->objectName() == QLatin1String(objectName)) {
            if (candidate->isVisible())
                return candidate;
            found = candidate;
        }
    }
    return found;
}

void tst_MainWindowViews::clickButton(const QString &objectName)
{
    QQuickItem *button = item(qPrintable(objectName));
    QVERIFY2(button, qPrintable(objectName));
    QTest::mouseClick(
        m_Window, Qt::LeftButton, Qt::NoModifier,
        button->mapToScene(QPointF(button->width() / 2, button->height() / 2)).toPoint());
}

void tst_MainWindowViews::saveScreenshot(const QString &name)
{
    // The picture is taken once the window has drawn the view.
    QSignalSpy frames(m_Window, &QQuickWindow::frameSwapped);
    m_Window->update();
    QVERIFY(frames.wait(5000));
    const QImage shot = m_Window->screen()->grabWindow(m_Window->winId()).toImage();
    const QString path = QStringLiteral(PELLAM_SCREENSHOT_DIR "/main_window_%1.png").arg(name);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QVERIFY(shot.save(path));
    qInfo("screenshot: %s", qPrintable(path));
}

void tst_MainWindowViews::leftPaneShowsTheConfiguredButtons()
{
    QStringList shown;
    for (QQuickItem *button : itemsOf(m_Window->rootObject())) {
        if (button->objectName().startsWith(QLatin1String("leftPaneButton_")))
            shown << button->objectName();
    }
    QVERIFY(shown.contains("leftPaneButton_contactsView_0"));
    QVERIFY(shown.contains("leftPaneButton_callHistoryView_0"));
    QVERIFY(shown.contains("leftPaneButton_dialpadView_0"));
    QVERIFY(shown.contains("leftPaneButton_settingsView_0"));
    QCOMPARE(item("activeView")->property("state").toString(),
             QString(QStringList{"contactsView", "roomsView", "callHistoryView", "chatHistoryView",
                                 "dialpadView", "directoryView", "webButtonView", "plexaView",
                                 "settingsView"}
                         .value(qobject_cast<LeftPaneButtonsModel *>(
                                    m_Window->property("leftpaneButtonsModel").value<QObject *>())
                                    ->getLastActiveView())));
}

void tst_MainWindowViews::eachViewShowsItsRows_data()
{
    QTest::addColumn<QString>("view");
    QTest::addColumn<QString>("shownItem");
    QTest::addColumn<QString>("firstRow");

    QTest::newRow("contacts") << "contactsView"
                              << "contactListContainer"
                              << "groupDelegate";
    QTest::newRow("rooms") << "roomsView"
                           << "roomsList"
                           << "chatRoomDelegate";
    QTest::newRow("call history") << "callHistoryView"
                                  << "historyContainer"
                                  << "historyDelegate";
    QTest::newRow("chat history") << "chatHistoryView"
                                  << "historyContainer"
                                  << "historyDelegate";
    QTest::newRow("dialpad") << "dialpadView"
                             << "dialpad"
                             << "dialpadKey_1";
    QTest::newRow("web links") << "webButtonView"
                               << "webButtonView"
                               << "webLink";
    QTest::newRow("settings") << "settingsView"
                              << "settingsView"
                              << "";
}

void tst_MainWindowViews::eachViewShowsItsRows()
{
    QFETCH(QString, view);
    QFETCH(QString, shownItem);
    QFETCH(QString, firstRow);
    QQuickItem *activeView = item("activeView");
    QVERIFY(activeView);
    // A view with a button opens by its click, the others as the window's slots open them.
    const QString button = QStringLiteral("leftPaneButton_%1_0").arg(view);
    if (item(qPrintable(button))) {
        clickButton(button);
    } else {
        activeView->setProperty("buttonIndex", 0);
        activeView->setProperty("state", view);
    }
    QTRY_COMPARE(activeView->property("state").toString(), view);
    QTRY_VERIFY(item(qPrintable(shownItem)) && item(qPrintable(shownItem))->isVisible());
    if (!firstRow.isEmpty())
        QTRY_VERIFY(item(qPrintable(firstRow)) && item(qPrintable(firstRow))->isVisible());
    saveScreenshot(QString(QTest::currentDataTag()).replace(' ', '_'));
}

PELLAM_XVFB_TEST_MAIN(tst_MainWindowViews)

#include "tst_main_window_views_x11.moc"
