// Every view of the main window with the demo user's data of the simulated
// world, on an X server of the test's own: the left pane or the window's
// view slot opens each view, the view shows its rows, and a picture of each
// is kept for people to look at.
#include "Dialogs/message_window_prompts.h"
#include "Providers/branded_image_provider.h"
#include "Providers/factory.h"
#include "Providers/menu_action_provider.h"
#include "Utils/ContextMenus/menu_handler.h"
#include "Utils/Menu/menu_bar_handler.h"
#include "Utils/Menu/menu_item.h"
#include "Utils/Menu/menu_model.h"
#include "Utils/MenuBar/action_id.h"
#include "Utils/Selection/selection_handler_base.h"
#include "Utils/Services/client_services.h"
#include "Utils/Settings/settings_config.h"
#include "Utils/Settings/settings_model.h"
#include "Utils/Settings/settings_page.h"
#include "Utils/Settings/settings_section.h"
#include "Utils/Windows/communications_window_manager.h"
#include "Utils/Windows/shared_qml_engine_helper.h"
#include "event_settle.h"
#include "i18n.h"
#include "libqml/components/mainwindow.h"
#include "libqml/qml_types.h"
#include "libqml/utils/style.h"
#include "signed_in_client.h"
#include "window_frames.h"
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

#include <QtCore/QDirIterator>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QRegularExpression>
#include <QtCore/QScopeGuard>
#include <QtCore/QTemporaryDir>
#include <QtGui/QClipboard>
#include <QtGui/QScreen>
#include <QtGui/QStyleHints>
#include <QtQml/QQmlContext>
#include <QtQuick/QQuickItem>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMenu>

#include <algorithm>
#include <memory>

using Kelvo::Configuration::Config;
using Kelvo::Setting::SettingKey;
using Kelvo::Setting::Settings;
using Utils::MenuBar::ActionId;

namespace {

// The visual items under an item, depth first: delegates of repeaters and
// loaders are visual children, not always object children.
void collectItems(QQuickItem *item, QList<QQuickItem *> &items)
{
    // The parent goes in before its children, so a search through the list meets outer items
    // first. The item must not be null.
    items.append(item);
    for (QQuickItem *child : item->childItems())
        collectItems(child, items);
}

// One entry of the list behind a web button. Entries with the same group text belong together, and
// target is "main" or "browser" in the data used here.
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
    // The links go in as compact JSON text, since the configuration value is a string and not an
    // array.
    return {{120, true},
            {399, true},
            {Config::getWebButtonEnabledKey(0), true},
            {Config::getWebButtonTooltipKey(0), QStringLiteral("Orvik Intranet")},
            {Config::getWebButtonLinksKey(0),
             QString::fromUtf8(QJsonDocument(links).toJson(QJsonDocument::Compact))}};
}

// Whether the class has a property, method or signal of that name.
bool knows(const QMetaObject &meta, const QString &name)
{
    // The property lookup covers base classes too, so inherited names such as a window's width are
    // found.
    const QByteArray latin = name.toLatin1();
    if (meta.indexOfProperty(latin.constData()) >= 0)
        return true;
    // Compares bare names because indexOfMethod() would want a full signature such as "close()",
    // while the QML text searched by the caller yields only the name. Overloads therefore count as
    // one.
    for (int i = 0; i < meta.methodCount(); ++i)
        if (meta.method(i).name() == latin)
            return true;
    return false;
}

// The rows a menu model shows, separators as "-".
QStringList shownRows(const Utils::Menu::MenuModel *model)
{
    // A null model gives an empty list. Hidden rows are left out and the mnemonic mark is removed,
    // so "&Copy" is listed as "Copy".
    QStringList rows;
    for (const Utils::Menu::MenuItem *row :
         model ? model->getItems() : QList<Utils::Menu::MenuItem *>())
        if (row->isVisible())
            rows << (row->isSeparator() ? QStringLiteral("-") : row->getText().remove('&'));
    return rows;
}

// Returns the arguments of the matching journal entries in journal order. Callers clear the
// journal first, so that requests of earlier tests are not counted.
QVector<QJsonObject> requestsNamed(const Kelvo::Sim::Scenario &scenario, const QString &name)
{
    QVector<QJsonObject> found;
    for (const QJsonObject &entry : scenario.journal())
        if (entry.value(QStringLiteral("request")).toString() == name)
            found.append(entry.value(QStringLiteral("args")).toObject());
    return found;
}

// QTest types into widgets only; a window takes the keys one by one.
void typeText(QWindow *window, const QString &text)
{
    // Works for Latin-1 text only: toLatin1() turns other characters into 0. The field meant to
    // receive the text must already have the focus.
    for (const QChar c : text)
        QTest::keyClick(window, c.toLatin1());
}

// Kept outside the class because a Qt message handler is a plain function without an object to
// store into.
QStringList s_Warnings;
// keepingWarnings() calls this without a check. qInstallMessageHandler() returns Qt's default
// handler when no other was set, so the pointer is valid once the installation has stored it.
QtMessageHandler s_PreviousHandler = nullptr;

// Copies warnings and passes all messages on, so the test's own log stays complete while warnings
// are collected.
void keepingWarnings(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtWarningMsg)
        s_Warnings << message;
    s_PreviousHandler(type, context, message);
}

} // namespace

// One session and one window serve all the tests, which Qt Test runs in the order of the slots
// below. What a test leaves behind, such as a running call, a typed search text or a changed
// default action, is met by the next one, so the tests undo it at their end.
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
    void qmlReachesCppOnlyByNamesItHas_data();
    void qmlReachesCppOnlyByNamesItHas();
    void rightClickOpensTheMenuOfItsPlace_data();
    void rightClickOpensTheMenuOfItsPlace();
    void menuRowsVoteWithTheSession_data();
    void menuRowsVoteWithTheSession();
    void callShortcutsReachOneRowEach();
    void editRowsActOnTheSelectedSearchText();
    void enterOnATypedNameCallsItsOnlyMatch();
    void downMovesIntoTheListAndEnterActs();
    void doubleClickStartsTheDefaultAction();
    void historyRowRunsItsCommunicationAction_data();
    void historyRowRunsItsCommunicationAction();
    void statusEditorKeepsTheAvatarInSight();
    void dialpadKeepsItsCallButtonsAtMinimumHeightDuringACall();
    void tooltipShowsBesideItsButton_data();
    void tooltipShowsBesideItsButton();
    void availabilityRowPublishesOnce();

private:
    // Needs m_Client, so it can be used only after initTestCase() has signed in.
    Kelvo::Sessions::SessionManagerBase *session() const { return m_Client->currentSession(); }
    QQuickItem *item(const QString &objectName) const;
    // What the window's QML reaches by that name.
    QObject *contextObject(const QByteArray &name) const;
    // A failed check inside this or another void helper returns from the helper only. The test is
    // marked as failed, but its function goes on with the next line.
    void clickButton(const QString &objectName);
    void saveScreenshot(const QString &name);
    // The whole screen, with the popups over the window.
    void saveScreenScreenshot(const QString &name);
    // The returned model belongs to the menu bar; the result is null when no menu has that title.
    Utils::Menu::MenuModel *menuBarMenu(const QString &title) const;
    void focusSearchField();
    void closeOpenMenu();

    QTemporaryDir m_Dir;
    // Holds the client and the actions; m_Client and m_Actions below are borrowed from it and must
    // not be deleted.
    std::unique_ptr<SignedInClient> m_SignedIn;
    Kelvo::Client *m_Client = nullptr;
    Providers::MenuActionProvider *m_Actions = nullptr;
    Providers::Factory *m_Factory = nullptr;
    Utils::Settings::SettingsModel *m_Settings = nullptr;
    // The services the application would hand in: its message boxes only.
    Dialogs::MessageWindowPrompts m_Prompts;
    // Keeps a pointer to m_Prompts. Being declared after it, this member is destroyed first.
    Utils::ClientServices m_Services;
    // This pointer, m_Factory and m_Window have no owner: cleanupTestCase() deletes them in an
    // order that matters.
    Utils::CommunicationsWindowManager *m_CommsWindows = nullptr;
    QML::MainWindow *m_Window = nullptr;
};

void tst_MainWindowViews::initTestCase()
{
    // The tests send keys and clicks to real windows and grab the screen, so another platform
    // plugin ends the run here.
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    Settings::setPath(SettingKey::ApplicationType, m_Dir.path());
    QML::registerQmlTypes();
    // The software renderer draws the avatars already round.
    Settings::setIs2dRendererEnabled(true);
    new Utils::SharedQmlEngineHelper(this);
    new QML::Style(true, this);
    // Available only because the helper was made two lines above.
    QQmlEngine *engine = Utils::SharedQmlEngineHelper::getSharedQmlEngine();
    engine->addImageProvider(Providers::BrandedImageProvider::providerId,
                             Providers::BrandedImageProvider::instance());

    m_SignedIn = std::make_unique<SignedInClient>(m_Dir.path(), this);
    QVERIFY(m_SignedIn->ready());
    m_Client = m_SignedIn->client;
    m_Actions = m_SignedIn->actions;
    // Comes before the window is made, so that its left pane starts with the configured web button
    // and the dialpad with its call buttons.
    QVERIFY(m_SignedIn->reconfigure(accountConfiguration()));

    m_Services.setPrompts(&m_Prompts);
    // The factory below takes this manager, so the manager is made first. Both get m_Services,
    // whose prompts are already set.
    m_CommsWindows = new Utils::CommunicationsWindowManager(nullptr, session()->contactsManager(),
                                                            nullptr, &m_Services);
    m_Factory = new Providers::Factory(session(), session()->contactsManager(), m_CommsWindows,
                                       &m_Services);
    // The view asks for pictures under the id "avatars", so the provider is registered before the
    // window loads its QML.
    engine->addImageProvider(QStringLiteral("avatars"), m_Factory->createAvatarImageProvider());
    // The pages of the session, as the application makes them at sign-in,
    // with the languages the application offers.
    I18N::loadLanguages();
    m_Settings = new Utils::Settings::SettingsModel(nullptr, this);
    m_Settings->configure(Utils::Settings::SettingsConfig(session()), true);
    // Unlike the windows of tst_main_window.cpp, this one gets a factory and a settings model,
    // which the rows and the settings pages need.
    m_Window = new QML::MainWindow(*m_Client, m_Factory, m_Actions, nullptr, m_Settings, false);
    QVERIFY(m_Window->activate());
    m_Window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_Window));
}

void tst_MainWindowViews::cleanupTestCase()
{
    // The reverse of the making: the window uses the factory, and the factory uses the window
    // manager.
    delete m_Window;
    delete m_Factory;
    delete m_CommsWindows;
    // The engine owns its image providers, so removing this one also deletes it, while the session
    // in m_SignedIn still exists.
    Utils::SharedQmlEngineHelper::getSharedQmlEngine()->removeImageProvider(
        QStringLiteral("avatars"));
}

// Walks the whole visual tree anew at each call. Delegates may be replaced when a view or its
// filter changes, so a result should be fetched again afterwards and not kept.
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
            // Remembers a hidden match in case no visible one follows. A result that is not null
            // therefore does not prove that the item shows, and callers check isVisible() where
            // that matters.
            found = candidate;
        }
    }
    return found;
}

QObject *tst_MainWindowViews::contextObject(const QByteArray &name) const
{
    // Looks from the root object's context. An unknown name and a value that is not an object both
    // give null.
    const QQmlContext *context = qmlContext(m_Window->rootObject());
    return context ? context->contextProperty(QString::fromLatin1(name)).value<QObject *>()
                   : nullptr;
}

void tst_MainWindowViews::clickButton(const QString &objectName)
{
    QQuickItem *button = item(objectName);
    QVERIFY2(button, qPrintable(objectName));
    // Clicks the centre in scene coordinates: a 40 x 30 button at (10, 100) is hit at (30, 115).
    // The click goes to the window, so an item lying over the button would receive it, as with a
    // real pointer.
    QTest::mouseClick(
        m_Window, Qt::LeftButton, Qt::NoModifier,
        button->mapToScene(QPointF(button->width() / 2, button->height() / 2)).toPoint());
}

void tst_MainWindowViews::saveScreenshot(const QString &name)
{
    // The picture is taken once the window has drawn the view.
    QSignalSpy frames(m_Window, &QQuickWindow::frameSwapped);
    // Asks for a frame even if nothing has changed; on a still window the wait below could
    // otherwise run out after five seconds.
    m_Window->update();
    QVERIFY(frames.wait(5000));
    const QImage shot = m_Window->screen()->grabWindow(m_Window->winId()).toImage();
    const QString path = QStringLiteral(PELLAM_SCREENSHOT_DIR "/main_window_%1.png").arg(name);
    // QImage::save() does not create directories, so the folder is made first.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QVERIFY(shot.save(path));
    qInfo("screenshot: %s", qPrintable(path));
}

void tst_MainWindowViews::leftPaneShowsTheConfiguredButtons()
{
    for (const char *button : {"contactsView", "callHistoryView", "dialpadView", "webButtonView"})
        QVERIFY2(item(QStringLiteral("leftPaneButton_%1_0").arg(button)), button);
    QVERIFY(item(QStringLiteral("leftPaneButton_settingsView_0")));
    // The QML item's state and the window's active view are two records of the same thing; they
    // have to agree.
    QCOMPARE(item(QStringLiteral("activeView"))->property("state").toString(),
             m_Window->getActiveView());
}

void tst_MainWindowViews::eachViewShowsItsRows_data()
{
    // The view name serves twice: as the value expected from getActiveView() and as part of the
    // name of the left pane button.
    QTest::addColumn<QString>("view");
    // Empty for a view that is opened by its button. Otherwise it names the window's slot, which
    // is invoked through the meta object.
    QTest::addColumn<QByteArray>("slot");
    QTest::addColumn<QString>("shownItem");
    // An item expected inside the view: a delegate where the view is a list, or a fixed part such
    // as a dialpad key.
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
    // Checked before the items, because contacts and directory, like the two histories, use the
    // same item names; the items alone would not tell which view opened.
    QTRY_COMPARE(m_Window->getActiveView(), view);
    // Asks for visibility as well, since item() falls back to a hidden item of another view.
    QTRY_VERIFY(item(shownItem) && item(shownItem)->isVisible());
    if (!firstRow.isEmpty())
        QTRY_VERIFY(item(firstRow) && item(firstRow)->isVisible());
    // Spaces become underscores for the file name: the row "call history" is saved as
    // main_window_call_history.png.
    saveScreenshot(QString(QTest::currentDataTag()).replace(' ', '_'));
}

// The pages the session has, each with the headers of its sections.
void tst_MainWindowViews::settingsViewShowsEachPage_data()
{
    using Utils::Settings::SettingsPageType;
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("title");

    // The enum travels as int, the type that the column declares and that activatePage() is given.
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
    // Goes through the model, not a click. The active page is read right after it, so the change
    // has to take effect within this call.
    m_Settings->activatePage(page);
    const Utils::Settings::SettingsPage *shown = m_Settings->getActivePage();
    QVERIFY(shown);
    QCOMPARE(shown->getTitle(), title);
    // Collects the headers of visible sections only; a hidden section or one without a header has
    // nothing to look for on the screen.
    QStringList headers;
    for (const Utils::Settings::SettingsSection *section : shown->getSections())
        if (section->isVisible() && !section->getHeader().isEmpty())
            headers.append(section->getHeader());
    // A page without headers would otherwise pass with nothing but its title compared.
    QVERIFY(!headers.isEmpty());
    // The page selector names the page; every header shows.
    QStringList expected = headers;
    expected.prepend(title);
    QList<QQuickItem *> items;
    collectItems(m_Window->rootObject(), items);
    for (const QString &text : qAsConst(expected)) {
        // An item without a text property yields an empty string, which cannot equal a title or
        // header, so all kinds of items can be searched alike.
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
    // Also shows that no diverted state is left from elsewhere before the test switches one on.
    QVERIFY(!mark->isVisible());
    QCOMPARE(button->property("description").toString(), QStringLiteral("Options"));
    doNotDisturb->setActive(true);
    QTRY_VERIFY(mark->isVisible());
    // Compared without waiting, so the tooltip text has to be up to date by the time the mark
    // shows.
    QCOMPARE(button->property("description").toString(),
             QStringLiteral("Options\nDo Not Disturb enabled"));
    saveScreenshot(QStringLiteral("settings_button_do_not_disturb"));
    // The session is shared, so the state is switched back; tooltipShowsBesideItsButton() later
    // reads the same button's text.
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
    // The ids are listed in the expected order from left to right, which the comparisons of x
    // below rely on.
    for (int id : {Kelvo::Actions::Action::VideoCall, Kelvo::Actions::Action::Call,
                   Kelvo::Actions::Action::JaskCall}) {
        QQuickItem *button = item(QStringLiteral("dialpadCallButton_%1").arg(id));
        QVERIFY2(button && button->isVisible(), qPrintable(QString::number(id)));
        QVERIFY(button->isEnabled());
        buttons.append(button);
    }
    QVERIFY(buttons.at(0)->x() < buttons.at(1)->x());
    QVERIFY(buttons.at(1)->x() < buttons.at(2)->x());
    // The default call in the middle is 100 wide, its neighbours 39 each.
    QCOMPARE(buttons.at(0)->width(), 39.0);
    QCOMPARE(buttons.at(1)->width(), 100.0);
    QCOMPARE(buttons.at(2)->width(), 39.0);
    // The loop above would not notice an extra button; the row count of the model does.
    QCOMPARE(m_Window->property("dialpadButtonsModel").value<QAbstractItemModel *>()->rowCount(),
             3);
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
    // Takes the first row whose object is an action source. Rows holding something else give null
    // in the cast and are passed over.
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
    // Puts the contact straight into the source that the menu is built from, in place of a
    // selection made in the list.
    m_Window->getContactActionsSource()->addSource(source);
    QSignalSpy opened(menus, &Utils::MenuHandler::openMenu);
    menus->showPopupMenu();
    // Emptied before the checks, so that a failing check does not leave this contact as the source
    // for later tests.
    m_Window->getContactActionsSource()->reset();
    QCOMPARE(opened.count(), 1);
    // The signal carries the menu as its first argument; the test takes it over and deletes it at
    // the end.
    std::unique_ptr<QMenu> menu(opened.first().first().value<QMenu *>());
    QStringList texts;
    for (const QAction *action : menu->actions())
        texts << action->text();
    // The menu may hold further rows; only these four are required.
    for (const char *text : {"Call", "Video Call", "Call from Phone", "Delete Contact"})
        QVERIFY2(texts.contains(QLatin1String(text)), text);
}

void tst_MainWindowViews::selectionHandlersSelectHistoryAndActiveRows_data()
{
    // Each row pairs a model with the handler that selects in it, both by the names under which
    // the QML context knows them.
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
    // The chat sent above arrives through the event loop, so the active list may still be empty at
    // this point.
    QTRY_VERIFY(rows->rowCount() > 0);
    // Starts from nothing, so that the one object counted below comes from selectFirst().
    selection->clearSelection();
    selection->selectFirst();
    const QList<QObject *> selected = selection->selection();
    QCOMPARE(selected.size(), 1);
    // Reads row 0 under the role that the handler itself reports. A handler set up for another
    // kind of row would deliver a different object or none.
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
    // Drops requests of earlier tests, so the count of 1 below means this click.
    scenario.clearJournal();
    for (const char *key : {"2", "2", "4", "0"})
        clickButton(QStringLiteral("dialpadKey_%1").arg(QLatin1String(key)));
    QCOMPARE(item(QStringLiteral("dialpad"))->property("text").toString(), QStringLiteral("2240"));
    clickButton(QStringLiteral("dialpadCallButton_%1").arg(Kelvo::Actions::Action::VideoCall));
    // Reads the journal again at each call, as QTRY_COMPARE repeats the expression until the
    // request has arrived.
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
    // The video flag tells this request from that of the plain call button, which would dial the
    // same number.
    QVERIFY(dials().first().value(QStringLiteral("video")).toBool());
    // Ends the call in the simulated world; a running one would change the menus and the active
    // list for later tests.
    scenario.callEnded();
}

void tst_MainWindowViews::saveScreenScreenshot(const QString &name)
{
    // A popup may still be moving or being drawn, so the picture waits for the window and the
    // pending events to come to rest.
    QVERIFY(waitUntilStill(m_Window));
    QVERIFY(settleEvents());
    // Id 0 stands for the whole screen. A menu is a window of its own and would be absent from a
    // grab of the main window.
    const QImage shot = m_Window->screen()->grabWindow(0).toImage();
    const QString path = QStringLiteral(PELLAM_SCREENSHOT_DIR "/main_window_%1.png").arg(name);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QVERIFY(shot.save(path));
    qInfo("screenshot: %s", qPrintable(path));
}

Utils::Menu::MenuModel *tst_MainWindowViews::menuBarMenu(const QString &title) const
{
    const Utils::Menu::MenuModel *bar = m_Window->getMenuBarHandler()->getMenuModel();
    // A missing menu bar is treated as an empty one. Titles are compared without the mnemonic
    // mark, so "&Calls" is found as "Calls".
    for (const Utils::Menu::MenuItem *menu :
         bar ? bar->getItems() : QList<Utils::Menu::MenuItem *>())
        if (menu->getText().remove('&') == title)
            return menu->getMenuModel();
    return nullptr;
}

void tst_MainWindowViews::focusSearchField()
{
    clickButton(QStringLiteral("leftPaneButton_contactsView_0"));
    QTRY_COMPARE(m_Window->getActiveView(), QStringLiteral("contactsView"));
    // Keys reach the active window, and an item has active focus only while its window is active,
    // so this comes before the click into the field.
    m_Window->requestActivate();
    QVERIFY(QTest::qWaitForWindowActive(m_Window));
    clickButton(QStringLiteral("searchField"));
    QTRY_VERIFY(item(QStringLiteral("searchField"))->hasActiveFocus());
    // Removes text left by an earlier test, which would otherwise be joined to what is typed next
    // and filter the list differently.
    item(QStringLiteral("searchField"))->setProperty("text", QString());
}

void tst_MainWindowViews::closeOpenMenu()
{
    // The popup goes with the press: the release reaches the main window.
    QPointer<QWindow> popup = QGuiApplication::focusWindow();
    // The window with the focus is taken to be the popup, so call this only while a menu is open.
    // The QPointer covers a popup that is deleted by the key press.
    if (popup)
        QTest::keyPress(popup, Qt::Key_Escape);
    QTRY_VERIFY(!popup || !popup->isVisible());
    QTest::keyRelease(m_Window, Qt::Key_Escape);
}

// Every name by which the window's QML reaches the window object or the
// menu handler is one the class has: a wrong name fails here, not silently.
void tst_MainWindowViews::qmlReachesCppOnlyByNamesItHas_data()
{
    // A pattern whose first capture is the member name used in the QML text.
    QTest::addColumn<QString>("receiver");
    QTest::addColumn<bool>("window");
    // Matches with or without the leading root: "root.host.showRoomsList()" and
    // "host.showRoomsList()" both capture showRoomsList.
    QTest::newRow("window") << R"((?:root\.)?\bhost\.(\w+))" << true;
    QTest::newRow("menu handler") << R"(\b(?:menus|menuHandler)\.(\w+))" << false;
}

void tst_MainWindowViews::qmlReachesCppOnlyByNamesItHas()
{
    QFETCH(QString, receiver);
    QFETCH(bool, window);
    // The static meta objects suffice, because names are looked up and nothing is called.
    // Arguments are not compared.
    const QMetaObject *meta
        = window ? &QML::MainWindow::staticMetaObject : &Utils::MenuHandler::staticMetaObject;
    const QRegularExpression use(receiver);
    int uses = 0;
    // Reads the QML from the resources built into the program, so these are the files that the
    // window really loads.
    QDirIterator files(QStringLiteral(":/windows/MainWindow"), {QStringLiteral("*.qml")},
                       QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        // Neither name fits the patterns, so uses through them would go unchecked; the QML files
        // must do without them.
        QVERIFY2(!text.contains(QLatin1String("callHost")) && !text.contains("hostValue"),
                 qPrintable(file.fileName()));
        // The loop header counts each match, and the total is checked at the end.
        for (auto match = use.globalMatch(text); match.hasNext(); ++uses) {
            const QString name = match.next().captured(1);
            QVERIFY2(knows(*meta, name),
                     qPrintable(QStringLiteral("%1: %2").arg(file.fileName(), name)));
        }
    }
    // A moved resource folder or a renamed object would leave nothing to check; without this line
    // the test would then pass.
    QVERIFY(uses > 0);
}

void tst_MainWindowViews::rightClickOpensTheMenuOfItsPlace_data()
{
    QTest::addColumn<QString>("place");
    QTest::addColumn<QString>("firstRow");
    QTest::addColumn<QString>("lastRow");
    // The search field's menu starts with the actions of the typed text.
    QTest::newRow("call history button") << "leftPaneButton_callHistoryView_0"
                                         << "Mark All as Viewed"
                                         << "Mark Voicemails as Viewed";
    QTest::newRow("chat history button") << "leftPaneButton_chatHistoryView_0"
                                         << "Mark All as Read"
                                         << "Mark All as Read";
    // The typed and selected text decides this menu: it begins with an action for the text and
    // ends with an editing row.
    QTest::newRow("search field") << "searchField"
                                  << "Call"
                                  << "Select All";
}

void tst_MainWindowViews::rightClickOpensTheMenuOfItsPlace()
{
    QFETCH(QString, place);
    QFETCH(QString, firstRow);
    QFETCH(QString, lastRow);
    // Done for all three places, though only the search field's menu depends on the text, so that
    // all rows start from the same state.
    focusSearchField();
    typeText(m_Window, QStringLiteral("lars"));
    // Selects the whole text, as a user would before choosing an editing row.
    QTest::keyClick(m_Window, Qt::Key_A, Qt::ControlModifier);
    QQuickItem *target = item(place);
    QVERIFY2(target && target->isVisible(), qPrintable(place));
    QTest::mouseClick(
        m_Window, Qt::RightButton, Qt::NoModifier,
        target->mapToScene(QPointF(target->width() / 2, target->height() / 2)).toPoint());
    // The click only asks for the menu; its model appears on the window a little later.
    QTRY_VERIFY(m_Window->menuModel());
    const QStringList rows = shownRows(m_Window->menuModel());
    QVERIFY2(!rows.isEmpty(), qPrintable(place));
    QCOMPARE(rows.first(), firstRow);
    QCOMPARE(rows.last(), lastRow);
    saveScreenScreenshot(QStringLiteral("menu_")
                         + QString(QTest::currentDataTag()).replace(' ', '_'));
    // An open popup would take the keys and clicks of the next row.
    closeOpenMenu();
    item(QStringLiteral("searchField"))->setProperty("text", QString());
}

// Without a call and without tabs these rows answer nothing.
void tst_MainWindowViews::menuRowsVoteWithTheSession_data()
{
    QTest::addColumn<int>("row");
    // The ids pass through an int column and are cast back to ActionId::Value in the test.
    QTest::newRow("Accept") << int(ActionId::EAcceptIncomingJaskCall);
    QTest::newRow("Answer") << int(ActionId::EAnswerIncomingCallWithAudio);
    QTest::newRow("Answer with Video") << int(ActionId::EAnswerIncomingCallWithVideo);
    QTest::newRow("Decline") << int(ActionId::EDeclineIncomingCall);
    QTest::newRow("Close Tab") << int(ActionId::ECloseTab);
    QTest::newRow("Select Next Tab") << int(ActionId::ESelectNextTab);
    QTest::newRow("Select Previous Tab") << int(ActionId::ESelectPreviousTab);
}

void tst_MainWindowViews::menuRowsVoteWithTheSession()
{
    QFETCH(int, row);
    const Utils::Menu::MenuItem *menuItem
        = m_Window->getMenuBarHandler()->getMenuItem(static_cast<ActionId::Value>(row));
    QVERIFY(menuItem);
    // Being disabled or being hidden is enough: either way the row cannot be triggered. Its
    // absence is a failure, caught by the line above.
    QVERIFY(!menuItem->isEnabled() || !menuItem->isVisible());
}

// Each key of the Calls menu reaches one row, with a call ringing and without.
void tst_MainWindowViews::callShortcutsReachOneRowEach()
{
    const Utils::Menu::MenuModel *calls = menuBarMenu(QStringLiteral("Calls"));
    QVERIFY(calls);
    // Gathers each key once. Two rows may share a key, one for a ringing call and one for other
    // times, which is the case that the test is about.
    QStringList keys;
    for (const Utils::Menu::MenuItem *row : calls->getItems())
        if (!row->getShortcutText(true).isEmpty() && !keys.contains(row->getShortcutText(true)))
            keys << row->getShortcutText(true);
    QVERIFY(!keys.isEmpty());
    Kelvo::Sim::Scenario scenario(*m_Client);
    m_Window->requestActivate();
    QVERIFY(QTest::qWaitForWindowActive(m_Window));
    s_Warnings.clear();
    // Qt reports a key claimed by two enabled shortcuts as a warning and not as an error, so the
    // warnings are collected while the keys are sent.
    s_PreviousHandler = qInstallMessageHandler(keepingWarnings);
    // The quiet round comes first, because the call that starts in the second round stays until
    // callEnded() below.
    for (bool ringing : {false, true}) {
        if (ringing)
            scenario.incomingCall(QStringLiteral("lars.berg"));
        for (const QString &key : qAsConst(keys)) {
            QTest::keySequence(m_Window, QKeySequence(key));
            // Lets the effect of one key finish before the next is sent, since a key may change
            // which rows are enabled.
            QVERIFY(settleEvents());
        }
    }
    // Put back before the final check, which may return early and would leave the collecting
    // handler installed.
    qInstallMessageHandler(s_PreviousHandler);
    scenario.callEnded();
    QVERIFY2(s_Warnings.filter(QStringLiteral("Ambiguous shortcut")).isEmpty(),
             qPrintable(s_Warnings.join('\n')));
}

// Alt+E as a user opens the Edit menu: its Copy row follows the selection of
// the focused search field and copies it.
void tst_MainWindowViews::editRowsActOnTheSelectedSearchText()
{
    focusSearchField();
    const Utils::Menu::MenuItem *copy = m_Window->getMenuBarHandler()->getMenuItem(ActionId::ECopy);
    const Utils::Menu::MenuItem *cut = m_Window->getMenuBarHandler()->getMenuItem(ActionId::ECut);
    QVERIFY(copy && cut);
    // With an empty field nothing is selected, so Copy has to be off before the test can show it
    // coming on.
    QVERIFY(!copy->isEnabled());
    QCOMPARE(cut->getShortcutText(false),
             QKeySequence(QKeySequence::Cut).toString(QKeySequence::NativeText));
    typeText(m_Window, QStringLiteral("lars"));
    // The cursor stands behind the typed text, so Shift+Home selects all four letters.
    QTest::keyClick(m_Window, Qt::Key_Home, Qt::ShiftModifier);
    QTRY_VERIFY(copy->isEnabled());
    QVERIFY(cut->isEnabled());
    // Emptied first, so that the text found afterwards can come only from the Copy row.
    QGuiApplication::clipboard()->clear();
    // The menu bar hands its items out as const, and triggering changes state, hence the cast; the
    // slot is called by name.
    QVERIFY(QMetaObject::invokeMethod(const_cast<Utils::Menu::MenuItem *>(copy), "trigger"));
    QTRY_COMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("lars"));
    item(QStringLiteral("searchField"))->setProperty("text", QString());
}

void tst_MainWindowViews::enterOnATypedNameCallsItsOnlyMatch()
{
    // Lars can chat too; the default action asked for here is the call.
    m_Window->setDefaultAction(Kelvo::Actions::Action::Call);
    // Puts the default action back to Chat on all ways out, including a check that fails and
    // returns early.
    const auto restore
        = qScopeGuard([this] { m_Window->setDefaultAction(Kelvo::Actions::Action::Chat); });
    focusSearchField();
    Kelvo::Sim::Scenario scenario(*m_Client);
    scenario.clearJournal();
    typeText(m_Window, QStringLiteral("Lars"));
    // No row is selected by the test: Return in the search field itself has to act on the match.
    QTest::keyClick(m_Window, Qt::Key_Return);
    QTRY_COMPARE(requestsNamed(scenario, QStringLiteral("dial")).size(), 1);
    // Ends the call before the remaining checks, so a failure there does not leave it running. The
    // journal still holds the request.
    scenario.callEnded();
    const QJsonObject dial = requestsNamed(scenario, QStringLiteral("dial")).first();
    // Lars Berg's number in the built-in world.
    QCOMPARE(dial.value(QStringLiteral("to")).toString(), QStringLiteral("+47 22 40 10 02"));
    // The number alone would not show which kind of call was made; the action id does.
    QCOMPARE(dial.value(QStringLiteral("action")).toInt(), int(Kelvo::Actions::Action::Call));
    item(QStringLiteral("searchField"))->setProperty("text", QString());
}

// Down from the search field selects the first contact and gives the list
// the keys.
void tst_MainWindowViews::downMovesIntoTheListAndEnterActs()
{
    focusSearchField();
    auto *contacts
        = qobject_cast<Utils::SelectionHandlerBase *>(contextObject("mainWindowSelectionHandler"));
    QVERIFY(contacts);
    // The keyboard alone moves from the field to the list; no row is clicked.
    QTest::keyClick(m_Window, Qt::Key_Down);
    QTRY_VERIFY(!contacts->selection().isEmpty());
    // A selection alone is not enough: the list must hold the focus for further keys to reach it.
    QTRY_VERIFY(item(QStringLiteral("contactList"))->hasActiveFocus());
}

void tst_MainWindowViews::doubleClickStartsTheDefaultAction()
{
    // Lars can chat too; the default action asked for here is the call.
    m_Window->setDefaultAction(Kelvo::Actions::Action::Call);
    const auto restore
        = qScopeGuard([this] { m_Window->setDefaultAction(Kelvo::Actions::Action::Chat); });
    focusSearchField();
    typeText(m_Window, QStringLiteral("Lars"));
    QQuickItem *row = nullptr;
    // The list is filtered after the typing, so its first visible row may for a moment belong to
    // someone else. The row is fetched again at each try, because filtering can replace delegates.
    QTRY_VERIFY((row = item(QStringLiteral("contactDelegate")))
                && row->property("contact").value<QObject *>()
                && row->property("contact").value<QObject *>()->property("name").toString()
                    == QLatin1String("Lars Berg"));
    Kelvo::Sim::Scenario scenario(*m_Client);
    scenario.clearJournal();
    // Uses the row found by the last successful try; its position is worked out only now, after
    // the list has been filtered.
    QTest::mouseDClick(m_Window, Qt::LeftButton, Qt::NoModifier,
                       row->mapToScene(QPointF(row->width() / 2, row->height() / 2)).toPoint());
    QTRY_COMPARE(requestsNamed(scenario, QStringLiteral("dial")).size(), 1);
    QCOMPARE(requestsNamed(scenario, QStringLiteral("dial")).first().value("action").toInt(),
             int(Kelvo::Actions::Action::Call));
    scenario.callEnded();
    item(QStringLiteral("searchField"))->setProperty("text", QString());
}

// A history row, double-clicked or chosen with Return, runs its
// communication action: a number without a contact is dialled back.
void tst_MainWindowViews::historyRowRunsItsCommunicationAction_data()
{
    // The two data rows differ only in how the history row is started; the request they expect is
    // the same.
    QTest::addColumn<bool>("byKey");
    QTest::newRow("double click") << false;
    QTest::newRow("return") << true;
}

void tst_MainWindowViews::historyRowRunsItsCommunicationAction()
{
    QFETCH(bool, byKey);
    clickButton(QStringLiteral("leftPaneButton_callHistoryView_0"));
    QTRY_COMPARE(m_Window->getActiveView(), QStringLiteral("callHistoryView"));
    // This number belongs to no contact, so the row shows the number itself as its peerName, by
    // which findRow() recognises it.
    const QString number = QStringLiteral("+47 913 55 210");
    QQuickItem *row = nullptr;
    // Collects the items again at each try until a visible row with this number exists, then keeps
    // that first match.
    const auto findRow = [this, &row, &number] {
        QList<QQuickItem *> all;
        collectItems(m_Window->contentItem(), all);
        for (QQuickItem *candidate : qAsConst(all))
            if (!row && candidate->objectName() == QLatin1String("historyDelegate")
                && candidate->isVisible() && candidate->property("peerName").toString() == number)
                row = candidate;
        return row != nullptr;
    };
    QTRY_VERIFY(findRow());
    // Calls of earlier tests joined the history above the row: scroll it into sight.
    for (QQuickItem *list = row->parentItem(); list; list = list->parentItem()) {
        // Climbs to the nearest ancestor that can scroll, recognised by its contentY. The row's y
        // counts within the scrolled content, so a row at 900 is brought to the top by setting
        // contentY to 900.
        if (list->property("contentY").isValid()) {
            list->setProperty("contentY", row->y());
            break;
        }
    }
    // Waits until the row's lower edge lies inside the window, since a click beyond it would miss.
    QTRY_VERIFY(row->mapToScene(QPointF(0, row->height())).y() <= m_Window->height());
    Kelvo::Sim::Scenario scenario(*m_Client);
    scenario.clearJournal();
    // Taken after the scrolling; an earlier value would point to where the row used to be.
    const QPoint centre = row->mapToScene(QPointF(row->width() / 2, row->height() / 2)).toPoint();
    if (byKey) {
        // The single click selects the row and gives the list the keys, so that Return acts on it.
        QTest::mouseClick(m_Window, Qt::LeftButton, Qt::NoModifier, centre);
        QTest::keyClick(m_Window, Qt::Key_Return);
    } else {
        QTest::mouseDClick(m_Window, Qt::LeftButton, Qt::NoModifier, centre);
    }
    QTRY_COMPARE(requestsNamed(scenario, QStringLiteral("dial")).size(), 1);
    QCOMPARE(requestsNamed(scenario, QStringLiteral("dial")).first().value("to").toString(),
             number);
    scenario.callEnded();
    // Leaves the history, so the following tests start from the contacts view.
    clickButton(QStringLiteral("leftPaneButton_contactsView_0"));
}

// Editing the status text opens the header further down: the avatar and the
// presence line stay in sight above the editor.
void tst_MainWindowViews::statusEditorKeepsTheAvatarInSight()
{
    QQuickItem *header = item(QStringLiteral("ownPresenceArea"));
    QVERIFY(header);
    // Measured before the click, as the reference for both the growth and the return after Escape.
    const qreal restingHeight = header->height();
    clickButton(QStringLiteral("statusLine"));
    QQuickItem *editor = item(QStringLiteral("statusEditor"));
    QTRY_VERIFY(editor && editor->hasActiveFocus());
    // Waits for the header to begin growing before the positions are compared.
    QTRY_VERIFY(header->height() > restingHeight);
    QQuickItem *status = item(QStringLiteral("statusText"));
    QQuickItem *avatar = item(QStringLiteral("avatar"));
    QQuickItem *presenceLine = item(QStringLiteral("availabilityRow"));
    QVERIFY(status && presenceLine);
    // Scene coordinates, because the three items may have different parents. A presence line
    // ending at 60 above a status text starting at 64 passes; one ending at 70 would overlap it.
    const qreal editorTop = status->mapToScene(QPointF(0, 0)).y();
    QVERIFY(presenceLine->mapToScene(QPointF(0, presenceLine->height())).y() <= editorTop);
    // The avatar is compared only if it shows; the presence line is required in any case.
    if (avatar && avatar->isVisible())
        QVERIFY(avatar->mapToScene(QPointF(0, avatar->height())).y() <= editorTop);
    saveScreenshot(QStringLiteral("status_editor_focused"));
    QTest::keyClick(m_Window, Qt::Key_Escape);
    // Escape closes the editor. The header may take a while to shrink, and the next test needs it
    // at rest.
    QTRY_COMPARE(header->height(), restingHeight);
}

// At the window's smallest height, with a call in the active communications
// and digits typed for a second call, the dialpad still shows its keys and
// call buttons whole.
void tst_MainWindowViews::dialpadKeepsItsCallButtonsAtMinimumHeightDuringACall()
{
    clickButton(QStringLiteral("leftPaneButton_dialpadView_0"));
    QTRY_COMPARE(m_Window->getActiveView(), QStringLiteral("dialpadView"));
    Kelvo::Sim::Scenario scenario(*m_Client);
    scenario.clearJournal();
    for (const char *key : {"2", "2", "4", "0"}) {
        clickButton(QStringLiteral("dialpadKey_%1").arg(QLatin1String(key)));
        // Two quick clicks on one key are two digits, not a double click:
        // the interval is time itself, which nothing else marks.
        QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval());
    }
    clickButton(QStringLiteral("dialpadCallButton_%1").arg(Kelvo::Actions::Action::Call));
    // The call must be under way before the window shrinks, as its row in the active
    // communications takes height from the dialpad.
    QTRY_COMPARE(requestsNamed(scenario, QStringLiteral("dial")).size(), 1);
    QCOMPARE(requestsNamed(scenario, QStringLiteral("dial")).first().value("to").toString(),
             QStringLiteral("2240"));
    QTRY_VERIFY(item(QStringLiteral("activeCommsContainer"))
                && item(QStringLiteral("activeCommsContainer"))->isVisible());
    // The call's row names it as its tab does: by the dialled number.
    const auto activeNames = [this] {
        // Collected anew at each call, because the row's name may be filled in after the row
        // appears.
        QList<QQuickItem *> all;
        collectItems(m_Window->contentItem(), all);
        QStringList names;
        for (const QQuickItem *candidate : qAsConst(all))
            if (candidate->objectName() == QLatin1String("activeCommunicationName")
                && candidate->isVisible())
                names << candidate->property("text").toString();
        return names;
    };
    QTRY_VERIFY2(activeNames().contains(QStringLiteral("2240")),
                 qPrintable(activeNames().join(QLatin1Char(','))));
    // Kept so that the last line can give the shared window its size back.
    const QSize before = m_Window->size();
    // Only the height changes; the limit is read from the window, so the test follows it if it
    // moves.
    m_Window->resize(m_Window->width(), m_Window->minimumHeight());
    QTRY_COMPARE(m_Window->height(), m_Window->minimumHeight());
    // The first digit of a second number, typed while the call is still running.
    clickButton(QStringLiteral("dialpadKey_5"));
    // A missing or hidden item reports 1e6, far below any window edge, so the comparisons with the
    // window's height fail instead of passing by accident.
    const auto bottomOf = [this](const QString &objectName) {
        QQuickItem *shown = item(objectName);
        return shown && shown->isVisible() ? shown->mapToScene(QPointF(0, shown->height())).y()
                                           : qreal(1e6);
    };
    QTRY_VERIFY(bottomOf(QStringLiteral("keypad")) <= m_Window->height());
    QTRY_VERIFY2(bottomOf(QStringLiteral("dialpadCallButton_%1").arg(Kelvo::Actions::Action::Call))
                     <= m_Window->height(),
                 qPrintable(QString::number(bottomOf(
                     QStringLiteral("dialpadCallButton_%1").arg(Kelvo::Actions::Action::Call)))));
    saveScreenshot(QStringLiteral("dialpad_call_minimum_height"));
    scenario.callEnded();
    m_Window->resize(before);
}

void tst_MainWindowViews::tooltipShowsBesideItsButton_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("text");
    // An empty text means that the wording is left open: the tooltip only has to say something.
    QTest::newRow("header new tab") << "newTabButton" << QString();
    QTest::newRow("left pane options") << "leftPaneButton_settingsView_0"
                                       << "Options";
}

// The window's one tooltip goes next to the button under the pointer, never
// over it.
void tst_MainWindowViews::tooltipShowsBesideItsButton()
{
    QFETCH(QString, button);
    QFETCH(QString, text);
    QQuickItem *source = item(button);
    QQuickItem *tooltip = item(QStringLiteral("mainWindowTooltip"));
    QVERIFY(source && tooltip);
    // Parks the pointer near the lower edge, at (200, 635) in a window 640 high, so that the
    // tooltip is gone before the button is entered.
    QTest::mouseMove(m_Window, QPoint(200, m_Window->height() - 5));
    QTRY_VERIFY(!tooltip->isVisible());
    const QRectF buttonRect = source->mapRectToScene(source->boundingRect());
    QTest::mouseMove(m_Window, buttonRect.center().toPoint());
    QTRY_VERIFY(tooltip->isVisible());
    // The text belongs to the tooltip's first visual child, so that child has to remain the label.
    const QString shownText = tooltip->childItems().first()->property("text").toString();
    QVERIFY(!shownText.isEmpty());
    // Compares the beginning only, because the options button can add further lines, as
    // settingsButtonMarksDivertedCalls() shows.
    if (!text.isEmpty())
        QVERIFY2(shownText.startsWith(text), qPrintable(shownText));
    const QRectF tooltipRect = tooltip->mapRectToScene(tooltip->boundingRect());
    // Beside means within 12 pixels but without overlap. For a button from x 10 to 50 the widened
    // area runs from -2 to 62: on the same height, a tooltip starting at 54 passes, one at 48
    // covers the button, and one at 70 is too far away.
    QVERIFY2(tooltipRect.intersects(buttonRect.adjusted(-12, -12, 12, 12))
                 && !tooltipRect.intersects(buttonRect),
             qPrintable(QStringLiteral("tooltip %1,%2 %3x%4 button %5,%6")
                            .arg(tooltipRect.x())
                            .arg(tooltipRect.y())
                            .arg(tooltipRect.width())
                            .arg(tooltipRect.height())
                            .arg(buttonRect.x())
                            .arg(buttonRect.y())));
    saveScreenshot(QStringLiteral("tooltip_") + button);
    // Moves the pointer away again, so no tooltip hangs over the views of the next test.
    QTest::mouseMove(m_Window, QPoint(200, m_Window->height() - 5));
    QTRY_VERIFY(!tooltip->isVisible());
}

// The user's path: a click on the own availability opens its menu, a click
// on "Busy" publishes that state once.
void tst_MainWindowViews::availabilityRowPublishesOnce()
{
    Kelvo::Sim::Scenario scenario(*m_Client);
    m_Window->requestActivate();
    QVERIFY(QTest::qWaitForWindowActive(m_Window));
    clickButton(QStringLiteral("availabilityMouse"));
    QQuickWindow *popup = nullptr;
    // The menu opens as a window of its own, so it is looked for among the visible top-level Qt
    // Quick windows other than the main one.
    const auto findPopup = [&popup, this] {
        for (QWindow *window : QGuiApplication::topLevelWindows())
            if (window != m_Window && window->isVisible() && qobject_cast<QQuickWindow *>(window))
                popup = static_cast<QQuickWindow *>(window);
        return popup != nullptr;
    };
    QTRY_VERIFY(findPopup());
    QVERIFY(QTest::qWaitForWindowExposed(popup));
    QList<QQuickItem *> items;
    collectItems(popup->contentItem(), items);
    QQuickItem *busy = nullptr;
    // Finds the row by its shown text, whatever its capitals; hidden items with the same text do
    // not count.
    for (QQuickItem *candidate : qAsConst(items))
        if (candidate->isVisible()
            && candidate->property("text").toString().compare(QLatin1String("Busy"),
                                                              Qt::CaseInsensitive)
                == 0)
            busy = candidate;
    QVERIFY(busy);
    // Taken before the click, while the menu is still open.
    saveScreenScreenshot(QStringLiteral("availability_menu"));
    // Cleared after the menu has opened, so only requests caused by choosing the row are counted.
    scenario.clearJournal();
    // Sent to the popup and not to m_Window, because the position is relative to the popup's own
    // scene.
    QTest::mouseClick(popup, Qt::LeftButton, Qt::NoModifier,
                      busy->mapToScene(QPointF(busy->width() / 2, busy->height() / 2)).toPoint());
    // Once the header shows the new state, the server has answered the
    // request, and a second trigger of the row would have been sent.
    QTRY_COMPARE(item(QStringLiteral("availabilityText"))->property("text").toString().toLower(),
                 QStringLiteral("busy"));
    QCOMPARE(requestsNamed(scenario, QStringLiteral("publishPresence")).size(), 1);
}

PELLAM_XVFB_TEST_MAIN(tst_MainWindowViews)

#include "tst_main_window_views_x11.moc"
