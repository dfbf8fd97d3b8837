// Every view of the main window with the demo user's data of the simulated
// world, on an X server of the test's own: the left pane or the window's
// view slot opens each view, the view shows its rows, and a picture of each
// is kept for people to look at.
#include "Providers/branded_image_provider.h"
#include "Providers/factory.h"
#include "Providers/menu_action_provider.h"
#include "Utils/Settings/settings_config.h"
#include "Utils/Settings/settings_model.h"
#include "Utils/Settings/settings_page.h"
#include "Utils/Settings/settings_section.h"
#include "Utils/menu_handler.h"
#include "Utils/selection_handler_base.h"
#include "Utils/shared_qml_engine_helper.h"
#include "i18n.h"
#include "libqml/components/mainwindow.h"
#include "libqml/qml_types.h"
#include "libqml/utils/style.h"
#include "signed_in_client.h"
#include "xvfb_server.h"

#include <kelvo/actions/action.h>
#include <kelvo/actions/contact_source_composite.h>
#include <kelvo/client.h>
#include <kelvo/configuration/config.h>
#include <kelvo/contacts/contacts.h>
#include <kelvo/login_handler.h>
#include <kelvo/models/groups.h>
#include <kelvo/services/call_settings_handler.h>
#include <kelvo/services/call_settings_object.h>
#include <kelvo/sessions/session_manager_base.h>
#include <kelvo/setting/settings.h>
#include <kelvo/sim/scenario.h>

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QTemporaryDir>
#include <QtGui/QScreen>
#include <QtQml/QQmlContext>
#include <QtQuick/QQuickItem>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMenu>

#include <algorithm>
#include <memory>

using Kelvo::Configuration::Config;
using Kelvo::Setting::SettingKey;
using Kelvo::Setting::Settings;

namespace {

// The visual items under an item, depth first: delegates of repeaters and
// loaders are visual children, not always object children.
void collectItems(QQuickItem *item, QList<QQuickItem *> &items)
{
    items.append(item);
    for (QQuickItem *child : item->childItems())
        collectItems(child, items);
}

QJsonObject link(const char *group, const char *name, const char *description, const char *url,
                 const char *target)
{
    return {{"group", group},
            {"name", name},
            {"description", description},
            {"url", url},
            {"target", target}};
}

// The first web button of the account, with its links, and every kind of
// call, so that the dialpad shows all its call buttons.
QMap<int, QVariant> accountConfiguration()
{
    const QJsonArray links{
        link("Company", "Intranet", "News and documents", "https://intranet.orvik.example/",
             "main"),
        link("Company", "Time sheets", "Report your hours", "https://time.orvik.example/",
             "browser"),
        link("Support", "Help desk", "Open a ticket", "https://help.orvik.example/", "browser")};
    return {{120, true},
            {399, true},
            {Config::getWebButtonEnabledKey(0), true},
            {Config::getWebButtonTooltipKey(0), QStringLiteral("Orvik Intranet")},
            {Config::getWebButtonLinksKey(0),
             QString::fromUtf8(QJsonDocument(links).toJson(QJsonDocument::Compact))}};
}

} // namespace

class tst_MainWindowViews : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void leftPaneShowsTheConfiguredButtons();
    void eachViewShowsItsRows_data();
    void eachViewShowsItsRows();
    void settingsViewShowsEachPage_data();
    void settingsViewShowsEachPage();
    void settingsButtonMarksDivertedCalls();
    void dialpadShowsTheCallButtons();
    void callButtonDialsTheTypedNumber();
    void contactRowsGiveTheirActions();
    void selectionHandlersSelectHistoryAndActiveRows_data();
    void selectionHandlersSelectHistoryAndActiveRows();

private:
    Kelvo::Sessions::SessionManagerBase *session() const { return m_Client->currentSession(); }
    QQuickItem *item(const QString &objectName) const;
    // What the window's QML reaches by that name.
    QObject *contextObject(const QByteArray &name) const;
    void clickButton(const QString &objectName);
    void saveScreenshot(const QString &name);

    QTemporaryDir m_Dir;
    std::unique_ptr<SignedInClient> m_SignedIn;
    Kelvo::Client *m_Client = nullptr;
    Providers::MenuActionProvider *m_Actions = nullptr;
    Providers::Factory *m_Factory = nullptr;
    Utils::Settings::SettingsModel *m_Settings = nullptr;
    QML::MainWindow *m_Window = nullptr;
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

    m_SignedIn = std::make_unique<SignedInClient>(m_Dir.path(), this);
    QVERIFY(m_SignedIn->ready());
    m_Client = m_SignedIn->client;
    m_Actions = m_SignedIn->actions;
    QVERIFY(m_SignedIn->reconfigure(accountConfiguration()));

    m_Factory = new Providers::Factory(session(), session()->contactsManager());
    engine->addImageProvider(QStringLiteral("avatars"), m_Factory->createAvatarImageProvider());
    // The pages of the session, as the application makes them at sign-in,
    // with the languages the application offers.
    I18N::loadLanguages();
    m_Settings = new Utils::Settings::SettingsModel(nullptr, this);
    m_Settings->configure(Utils::Settings::SettingsConfig(session()), true);
    m_Window = new QML::MainWindow(*m_Client, m_Factory, m_Actions, nullptr, m_Settings, false);
    QVERIFY(m_Window->activate());
    m_Window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_Window));
}

void tst_MainWindowViews::cleanupTestCase()
{
    delete m_Window;
    delete m_Factory;
    Utils::SharedQmlEngineHelper::getSharedQmlEngine()->removeImageProvider(
        QStringLiteral("avatars"));
}

QQuickItem *tst_MainWindowViews::item(const QString &objectName) const
{
    QList<QQuickItem *> items;
    if (m_Window->rootObject())
        collectItems(m_Window->rootObject(), items);
    // A visible one first: hidden views keep items of the same name.
    QQuickItem *found = nullptr;
    for (QQuickItem *candidate : qAsConst(items)) {
        if (candidate->objectName() == objectName) {
            if (candidate->isVisible())
                return candidate;
            found = candidate;
        }
    }
    return found;
}

QObject *tst_MainWindowViews::contextObject(const QByteArray &name) const
{
    const QQmlContext *context = qmlContext(m_Window->rootObject());
    return context ? context->contextProperty(QString::fromLatin1(name)).value<QObject *>()
                   : nullptr;
}

void tst_MainWindowViews::clickButton(const QString &objectName)
{
    QQuickItem *button = item(objectName);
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
    for (const char *button : {"contactsView", "callHistoryView", "dialpadView", "webButtonView"})
        QVERIFY2(item(QStringLiteral("leftPaneButton_%1_0").arg(button)), button);
    QVERIFY(item(QStringLiteral("leftPaneButton_settingsView_0")));
    QCOMPARE(item(QStringLiteral("activeView"))->property("state").toString(),
             m_Window->getActiveView());
}

void tst_MainWindowViews::eachViewShowsItsRows_data()
{
    QTest::addColumn<QString>("view");
    QTest::addColumn<QByteArray>("slot");
    QTest::addColumn<QString>("shownItem");
    QTest::addColumn<QString>("firstRow");

    QTest::newRow("contacts") << "contactsView" << QByteArray() << "contactListContainer"
                              << "contactDelegate";
    QTest::newRow("rooms") << "roomsView" << QByteArray("showRoomsList") << "roomsList"
                           << "chatRoomDelegate";
    QTest::newRow("call history") << "callHistoryView" << QByteArray() << "historyContainer"
                                  << "historyDelegate";
    QTest::newRow("chat history") << "chatHistoryView" << QByteArray() << "historyContainer"
                                  << "historyDelegate";
    QTest::newRow("directory") << "directoryView" << QByteArray() << "contactListContainer"
                               << "contactDelegate";
    QTest::newRow("dialpad") << "dialpadView" << QByteArray() << "dialpad"
                             << "dialpadKey_1";
    QTest::newRow("web links") << "webButtonView" << QByteArray() << "webButtonView"
                               << "webLink";
    QTest::newRow("settings") << "settingsView" << QByteArray() << "settingsView"
                              << "settingsContainer";
}

void tst_MainWindowViews::eachViewShowsItsRows()
{
    QFETCH(QString, view);
    QFETCH(QByteArray, slot);
    QFETCH(QString, shownItem);
    QFETCH(QString, firstRow);
    // A view with a button opens by its click, the others by the window's slot.
    if (slot.isEmpty())
        clickButton(QStringLiteral("leftPaneButton_%1_0").arg(view));
    else
        QVERIFY(QMetaObject::invokeMethod(m_Window, slot.constData()));
    QTRY_COMPARE(m_Window->getActiveView(), view);
    QTRY_VERIFY(item(shownItem) && item(shownItem)->isVisible());
    if (!firstRow.isEmpty())
        QTRY_VERIFY(item(firstRow) && item(firstRow)->isVisible());
    saveScreenshot(QString(QTest::currentDataTag()).replace(' ', '_'));
}

// The pages the session has, each with the headers of its sections.
void tst_MainWindowViews::settingsViewShowsEachPage_data()
{
    using Utils::Settings::SettingsPageType;
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("title");

    QTest::newRow("general") << int(SettingsPageType::General) << "General";
    QTest::newRow("advanced") << int(SettingsPageType::Advanced) << "Advanced";
}

void tst_MainWindowViews::settingsViewShowsEachPage()
{
    QFETCH(int, page);
    QFETCH(QString, title);
    clickButton(QStringLiteral("leftPaneButton_settingsView_0"));
    QTRY_COMPARE(m_Window->getActiveView(), QStringLiteral("settingsView"));
    QTRY_VERIFY(item(QStringLiteral("settingsContainer")));
    m_Settings->activatePage(page);
    const Utils::Settings::SettingsPage *shown = m_Settings->getActivePage();
    QVERIFY(shown);
    QCOMPARE(shown->getTitle(), title);
    QStringList headers;
    for (const Utils::Settings::SettingsSection *section : shown->getSections())
        if (section->isVisible() && !section->getHeader().isEmpty())
            headers.append(section->getHeader());
    QVERIFY(!headers.isEmpty());
    // The page selector names the page; every header shows.
    QStringList expected = headers;
    expected.prepend(title);
    QList<QQuickItem *> items;
    collectItems(m_Window->rootObject(), items);
    for (const QString &text : qAsConst(expected)) {
        const bool shownText = std::any_of(items.cbegin(), items.cend(), [&text](QQuickItem *i) {
            return i->isVisible() && i->property("text").toString() == text;
        });
        QVERIFY2(shownText, qPrintable(text));
    }
    saveScreenshot(QStringLiteral("settings_") + QTest::currentDataTag());
}

// Do not disturb switched on at the server marks the options button and
// adds itself to its tooltip, until it is switched off again.
void tst_MainWindowViews::settingsButtonMarksDivertedCalls()
{
    Kelvo::Services::CallSettingsObject *doNotDisturb
        = session()->getCallSettingsHandler()->getCallSettingsObject(1);
    QVERIFY(doNotDisturb);
    QQuickItem *button = item(QStringLiteral("leftPaneButton_settingsView_0"));
    QQuickItem *mark = item(QStringLiteral("callSettingsMark"));
    QVERIFY(button && mark);
    QVERIFY(!mark->isVisible());
    QCOMPARE(button->property("description").toString(), QStringLiteral("Options"));
    doNotDisturb->setActive(true);
    QTRY_VERIFY(mark->isVisible());
    QCOMPARE(button->property("description").toString(),
             QStringLiteral("Options\nDo Not Disturb enabled"));
    saveScreenshot(QStringLiteral("settings_button_do_not_disturb"));
    doNotDisturb->setActive(false);
    QTRY_VERIFY(!mark->isVisible());
    QCOMPARE(button->property("description").toString(), QStringLiteral("Options"));
}

// Video Call, Call (large: the default) and Call from Phone, the calls of
// the status-bar provider, each ready to call.
void tst_MainWindowViews::dialpadShowsTheCallButtons()
{
    clickButton(QStringLiteral("leftPaneButton_dialpadView_0"));
    QTRY_COMPARE(m_Window->getActiveView(), QStringLiteral("dialpadView"));
    QList<QQuickItem *> buttons;
    for (int id : {Kelvo::Actions::Action::VideoCall, Kelvo::Actions::Action::Call,
                   Kelvo::Actions::Action::JaskCall}) {
        QQuickItem *button = item(QStringLiteral("dialpadCallButton_%1").arg(id));
        QVERIFY2(button && button->isVisible(), qPrintable(QString::number(id)));
        QVERIFY(button->isEnabled());
        buttons.append(button);
    }
    QVERIFY(buttons.at(0)->x() < buttons.at(1)->x());
    QVERIFY(buttons.at(1)->x() < buttons.at(2)->x());
    QCOMPARE(buttons.at(0)->width(), 39.0);
    QCOMPARE(buttons.at(1)->width(), 100.0);
    QCOMPARE(buttons.at(2)->width(), 39.0);
    QCOMPARE(m_Window->getDialpadButtonsModel()->rowCount(), 3);
    saveScreenshot(QStringLiteral("dialpad_call_buttons"));
}

// A contact row's object (role 326) is the contact as an action source; the
// contact menu of the main window offers what the selected contact offers.
void tst_MainWindowViews::contactRowsGiveTheirActions()
{
    clickButton(QStringLiteral("leftPaneButton_contactsView_0"));
    QTRY_COMPARE(m_Window->getActiveView(), QStringLiteral("contactsView"));
    auto *contacts = qobject_cast<QAbstractItemModel *>(contextObject("mainWindowContactModel"));
    QVERIFY(contacts);
    Kelvo::Actions::Source *source = nullptr;
    for (int row = 0; row < contacts->rowCount() && !source; ++row)
        source = qobject_cast<Kelvo::Actions::Source *>(
            contacts->index(row, 0).data(Kelvo::Models::Groups::ContactRole).value<QObject *>());
    QVERIFY(source);
    QCOMPARE(source->getSourceType(), 6);
    QList<int> offered;
    for (const Kelvo::Actions::ActionData &data : source->getActions())
        offered << data.getId();
    QVERIFY(offered.contains(Kelvo::Actions::Action::Call));
    QVERIFY(offered.contains(Kelvo::Actions::Action::DeleteContact));

    auto *menus = qobject_cast<Utils::MenuHandler *>(contextObject("menuHandler"));
    QVERIFY(menus);
    m_Window->getContactActionsSource()->addSource(source);
    QSignalSpy opened(menus, &Utils::MenuHandler::openMenu);
    menus->showPopupMenu();
    m_Window->getContactActionsSource()->reset();
    QCOMPARE(opened.count(), 1);
    std::unique_ptr<QMenu> menu(opened.first().first().value<QMenu *>());
    QStringList texts;
    for (const QAction *action : menu->actions())
        texts << action->text();
    for (const char *text : {"Call", "Video Call", "Call from Phone", "Delete Contact"})
        QVERIFY2(texts.contains(QLatin1String(text)), text);
}

void tst_MainWindowViews::selectionHandlersSelectHistoryAndActiveRows_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("handler");
    QTest::newRow("history") << "proxyTimelineModel"
                             << "timelineSelectionHandler";
    QTest::newRow("active communications") << "activeModel"
                                           << "activeSelectionHandler";
}

// The history and active-communication rows are of their handler's kind:
// selecting the first one selects its object.
void tst_MainWindowViews::selectionHandlersSelectHistoryAndActiveRows()
{
    QFETCH(QString, model);
    QFETCH(QString, handler);
    // A chat from a colleague is an active communication.
    Kelvo::Sim::Scenario(*m_Client).chatMessage(QStringLiteral("lars.berg"),
                                                QStringLiteral("Are you there?"));
    auto *rows = qobject_cast<QAbstractItemModel *>(contextObject(model.toLatin1()));
    auto *selection
        = qobject_cast<Utils::SelectionHandlerBase *>(contextObject(handler.toLatin1()));
    QVERIFY(rows && selection);
    QTRY_VERIFY(rows->rowCount() > 0);
    selection->clearSelection();
    selection->selectFirst();
    const QList<QObject *> selected = selection->selection();
    QCOMPARE(selected.size(), 1);
    QCOMPARE(selected.first(), rows->index(0, 0).data(selection->objectRole()).value<QObject *>());
    QVERIFY(qobject_cast<Kelvo::Actions::Source *>(selected.first()));
    selection->clearSelection();
}

// The keys type the number; the video-call button dials it through the
// status-bar provider.
void tst_MainWindowViews::callButtonDialsTheTypedNumber()
{
    clickButton(QStringLiteral("leftPaneButton_dialpadView_0"));
    QTRY_COMPARE(m_Window->getActiveView(), QStringLiteral("dialpadView"));
    Kelvo::Sim::Scenario scenario(*m_Client);
    scenario.clearJournal();
    for (const char *key : {"2", "2", "4", "0"})
        clickButton(QStringLiteral("dialpadKey_%1").arg(QLatin1String(key)));
    QCOMPARE(item(QStringLiteral("dialpad"))->property("text").toString(), QStringLiteral("2240"));
    clickButton(QStringLiteral("dialpadCallButton_%1").arg(Kelvo::Actions::Action::VideoCall));
    const auto dials = [&scenario] {
        QVector<QJsonObject> found;
        for (const QJsonObject &entry : scenario.journal()) {
            if (entry.value(QStringLiteral("request")).toString() == QLatin1String("dial"))
                found.append(entry.value(QStringLiteral("args")).toObject());
        }
        return found;
    };
    QTRY_COMPARE(dials().size(), 1);
    QCOMPARE(dials().first().value(QStringLiteral("to")).toString(), QStringLiteral("2240"));
    QVERIFY(dials().first().value(QStringLiteral("video")).toBool());
    scenario.callEnded();
}

PELLAM_XVFB_TEST_MAIN(tst_MainWindowViews)

#include "tst_main_window_views_x11.moc"
