/*
 * Exercises the path a menu request takes through QML::Window::openMenu, and the two converters
 * beside it: QMenu to MenuModel, and MenuModel to QMenu through MenuAdapter. The QmlMenus setting
 * decides whether a request ends in the openQmlMenu signal or in a native popup. Each test runs on
 * a fresh, exposed window made by init() and removed by cleanup(). Many objects go by deferred
 * deletion, so the tests flush those events by hand before they ask a QPointer whether its object
 * is gone.
 */
#include "Utils/Menu/menu_adapter.h"
#include "Utils/Menu/menu_item.h"
#include "Utils/Menu/menu_model.h"
#include "Utils/MenuBar/window_context.h"
#include "Utils/Windows/shared_qml_engine_helper.h"
#include "libqml/utils/style.h"
#include "libqml/window/window.h"

#include <kelvo/setting/settings.h>
#include <quor/log_capture.h>

#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QAction>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMenu>

using Kelvo::Setting::SettingKey;
using Kelvo::Setting::Settings;
using Quor::Core::Logging::LogCapture;
using Utils::Menu::MenuModel;

namespace {

const unsigned kAllContexts = static_cast<unsigned>(Utils::MenuBar::WindowContext::EAllContexts);

// The menu has no parent, so it belongs to the caller unless openMenu is told to delete it. An
// empty list gives a menu without actions, which the refusal rows rely on.
QMenu *menuWith(const QStringList &texts)
{
    auto *menu = new QMenu;
    for (const QString &text : texts)
        menu->addAction(text);
    return menu;
}

// Items are created by the model they are added to, and each is appended in list order. With a
// null parent the caller has to delete the model.
MenuModel *modelWith(const QStringList &texts, QObject *parent)
{
    auto *model = new MenuModel(parent, kAllContexts);
    for (const QString &text : texts)
        model->addMenuItem(model->createMenuItem(text));
    return model;
}

} // namespace

class tst_WindowMenus : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void qmlMenuFromAQMenu();
    void qmlMenuForAGivenModelTouchesNoMenu();
    void secondQmlMenuReplacesTheFirst();
    void nativeMenuFromAModelClosesWhenTheWindowMoves();
    void refusedRequests_data();
    void refusedRequests();
    void modelFromQMenuMirrorsActionsAndSubMenus();
    void nullMenuGivesNoModel();
    void adapterFollowsTheModel();

private:
    // Null between tests, and after a test that deletes the window itself.
    QML::Window *m_Window = nullptr;
};

void tst_WindowMenus::initTestCase()
{
    // Neither object is kept in a variable: the test object is their parent, so they outlive every
    // window the tests make.
    new Utils::SharedQmlEngineHelper(this);
    new QML::Style(true, this);
}

void tst_WindowMenus::init()
{
    m_Window = new QML::Window;
    // The fixed position gives the native menu test a known place to move the window away from.
    m_Window->setGeometry(100, 100, 300, 200);
    m_Window->show();
    // Popups and positions need a window that is really on screen; if this fails, Qt Test skips
    // the test function.
    QVERIFY(QTest::qWaitForWindowExposed(m_Window));
}

void tst_WindowMenus::cleanup()
{
    // Deleting null does nothing, so a test may destroy the window early as long as it also resets
    // m_Window.
    delete m_Window;
    // One test switches QML menus off; without this the tests after it would get native popups.
    Settings().setValue(SettingKey::QmlMenus, true);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void tst_WindowMenus::qmlMenuFromAQMenu()
{
    // Both signals write into one list, because two separate spies could not show that the model
    // is in place before the menu is asked to open.
    QStringList signalsInOrder;
    connect(m_Window, &QML::Window::menuModelChanged, this,
            [&] { signalsInOrder.append(QStringLiteral("menuModelChanged")); });
    connect(m_Window, &QML::Window::openQmlMenu, this, [&](QPoint pos) {
        signalsInOrder.append(QStringLiteral("openQmlMenu %1,%2").arg(pos.x()).arg(pos.y()));
    });
    // A QPointer turns null when the menu is deleted, which is how the end of this test sees it
    // go.
    QPointer<QMenu> menu = menuWith({QStringLiteral("Call"), QStringLiteral("Chat")});
    m_Window->openMenu(menu, QPoint(10, 20), true, nullptr);

    QCOMPARE(
        signalsInOrder,
        (QStringList{QStringLiteral("menuModelChanged"), QStringLiteral("openQmlMenu 10,20")}));
    MenuModel *model = m_Window->menuModel();
    QVERIFY(model);
    // The window is the parent of the model it builds from a QMenu, so deleting the window is
    // enough to delete the model.
    QCOMPARE(model->parent(), m_Window);
    QCOMPARE(model->rowCount(), 2);
    QCOMPARE(model->getItemAt(1)->getText(), QStringLiteral("Chat"));
    QCOMPARE(menu->property("deleteOnClose").toBool(), true);
    QVERIFY(!QApplication::activePopupWidget());

    // Triggering the row triggers the action.
    QSignalSpy triggered(menu->actions().first(), &QAction::triggered);
    model->getItemAt(0)->trigger();
    QCOMPARE(triggered.count(), 1);

    // The model goes with the window, and the menu marked so with the model.
    delete m_Window;
    // Keeps cleanup() from deleting the window a second time.
    m_Window = nullptr;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(menu.isNull());
}

// A model passed by the caller wins over the menu: the window shows that very object, and the menu
// is left alone.
void tst_WindowMenus::qmlMenuForAGivenModelTouchesNoMenu()
{
    QScopedPointer<QMenu> menu(menuWith({QStringLiteral("Call")}));
    MenuModel *model = modelWith({QStringLiteral("Available"), QStringLiteral("Busy")}, this);
    QSignalSpy opened(m_Window, &QML::Window::openQmlMenu);
    m_Window->openMenu(menu.data(), QPoint(), false, model);
    QCOMPARE(opened.count(), 1);
    QCOMPARE(m_Window->menuModel(), model);
    // An unset dynamic property reads as an invalid QVariant, so this proves the mark was never
    // written, which is stricter than finding it false.
    QVERIFY(!menu->property("deleteOnClose").isValid());
    // The caller still owns a model it passed in. Deleting it must reset the window's pointer to
    // null instead of leaving it dangling.
    delete model;
    QVERIFY(!m_Window->menuModel());
}

void tst_WindowMenus::secondQmlMenuReplacesTheFirst()
{
    QPointer<QMenu> first = menuWith({QStringLiteral("One")});
    m_Window->openMenu(first, QPoint(), true, nullptr);
    QPointer<MenuModel> firstModel = m_Window->menuModel();
    QPointer<QMenu> second = menuWith({QStringLiteral("Two")});
    // Capture starts after the first menu is open, so the first message belongs to the second
    // request.
    LogCapture capture;
    // The second request is logged as a clash, yet it goes through: its model becomes current,
    // while the first model and its menu are deleted.
    m_Window->openMenu(second, QPoint(), false, nullptr);
    QVERIFY(capture.messages().first().endsWith(
        QStringLiteral("can't open new menu before the previous menu has been destroyed")));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(first.isNull());
    QVERIFY(firstModel.isNull());
    QCOMPARE(m_Window->menuModel()->getItemAt(0)->getText(), QStringLiteral("Two"));
    delete m_Window;
    m_Window = nullptr;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(second); // not marked for deletion
    delete second;
}

// With QML menus off, a model alone is enough for a native popup, whose actions are made from the
// model's rows.
void tst_WindowMenus::nativeMenuFromAModelClosesWhenTheWindowMoves()
{
    Settings().setValue(SettingKey::QmlMenus, false);
    MenuModel *model = modelWith({QStringLiteral("Copy"), QStringLiteral("Paste")}, this);
    QSignalSpy qmlOpened(m_Window, &QML::Window::openQmlMenu);
    m_Window->openMenu(nullptr, QPoint(5, 5), false, model);
    QCOMPARE(qmlOpened.count(), 0);
    QPointer<QMenu> popup = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    QVERIFY(popup);
    QCOMPARE(popup->actions().size(), 2);
    QCOMPARE(popup->actions().at(1)->text(), QStringLiteral("Paste"));
    // The requested point is relative to the window: with the window at 100,100, the point 5,5
    // lands at 105,105 on screen. Mapping it keeps the check valid if the window was placed
    // elsewhere.
    QCOMPARE(popup->pos(), m_Window->mapToGlobal(QPoint(5, 5)));

    m_Window->setX(m_Window->x() + 40);
    // The popup may be hidden or already deleted when polled, so the pointer is tested before it
    // is used.
    QTRY_VERIFY(!popup || !popup->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(popup.isNull());
    delete model;
}

void tst_WindowMenus::refusedRequests_data()
{
    QTest::addColumn<bool>("withMenu");
    QTest::addColumn<QStringList>("menuTexts");
    QTest::addColumn<bool>("withModel");
    QTest::addColumn<QStringList>("modelTexts");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<bool>("menuDeleted");
    // Each row lists the exact log lines in order and whether the menu is gone afterwards. A
    // refused request still honours the delete flag, so both rows with a menu expect it deleted.
    QTest::newRow("both null") << false << QStringList() << false << QStringList()
                               << QStringList{"null menu", "null menuModel"} << false;
    QTest::newRow("empty menu") << true << QStringList() << false << QStringList()
                                << QStringList{"empty menu", "null menuModel"} << true;
    QTest::newRow("menu with an empty model")
        << true << QStringList{"Call"} << true << QStringList()
        << QStringList{"empty menu", "empty menuModel"} << true;
}

void tst_WindowMenus::refusedRequests()
{
    QFETCH(bool, withMenu);
    QFETCH(QStringList, menuTexts);
    QFETCH(bool, withModel);
    QFETCH(QStringList, modelTexts);
    QFETCH(QStringList, lines);
    QFETCH(bool, menuDeleted);
    QPointer<QMenu> menu = withMenu ? menuWith(menuTexts) : nullptr;
    QScopedPointer<MenuModel> model(withModel ? modelWith(modelTexts, nullptr) : nullptr);
    QSignalSpy modelChanged(m_Window, &QML::Window::menuModelChanged);
    LogCapture capture;
    m_Window->openMenu(menu, QPoint(), true, model.data());
    QCOMPARE(capture.messages(), lines);
    QCOMPARE(modelChanged.count(), 0);
    // With no menu passed the pointer is null from the start, hence the second condition. No
    // deferred deletes are flushed before this, so a refused menu must be gone when openMenu
    // returns.
    QCOMPARE(menu.isNull(), menuDeleted || !withMenu);
    QVERIFY(!QApplication::activePopupWidget());
    delete menu;
}

void tst_WindowMenus::modelFromQMenuMirrorsActionsAndSubMenus()
{
    // Declared before the model, so the model is destroyed first while the actions it follows
    // still exist.
    QMenu menu;
    QAction *call = menu.addAction(QStringLiteral("Call"));
    call->setCheckable(true);
    call->setChecked(true);
    menu.addSeparator();
    QMenu *more = menu.addMenu(QStringLiteral("More"));
    more->addAction(QStringLiteral("Email"));
    QScopedPointer<MenuModel> model(MenuModel::createModelFromQMenu(&menu, nullptr));
    QCOMPARE(model->rowCount(), 3);
    QVERIFY(model->getItemAt(0)->isChecked());
    QVERIFY(model->getItemAt(1)->isSeparator());
    // A submenu becomes one row that carries a model of its own, not extra rows in the parent;
    // that is why three entries give three rows.
    MenuModel *subModel = model->getItemAt(2)->getMenuModel();
    QVERIFY(subModel);
    QCOMPARE(subModel->getItemAt(0)->getText(), QStringLiteral("Email"));
    QVERIFY(!model->isEmpty(false));

    // The model is no snapshot: a later change to the action shows up in its row.
    call->setText(QStringLiteral("Call back"));
    QCOMPARE(model->getItemAt(0)->getText(), QStringLiteral("Call back"));
}

void tst_WindowMenus::nullMenuGivesNoModel()
{
    LogCapture capture;
    // A null menu is logged as a failed assertion and answered with null; the process carries on.
    QVERIFY(!MenuModel::createModelFromQMenu(nullptr, this));
    QCOMPARE(capture.messages(),
             QStringList{"menu failed. Returning from failed assertion with return value"});
}

void tst_WindowMenus::adapterFollowsTheModel()
{
    MenuModel *model = modelWith({QStringLiteral("A"), QStringLiteral("C")}, this);
    QPointer<QMenu> menu = new QMenu;
    QPointer<Utils::Menu::MenuAdapter> adapter = new Utils::Menu::MenuAdapter(model, menu, -1);
    // Reads the menu afresh at each call, so every comparison sees its current actions.
    const auto texts = [&menu] {
        QStringList result;
        for (const QAction *action : menu->actions())
            result.append(action->text());
        return result;
    };
    QCOMPARE(texts(), (QStringList{"A", "C"}));
    // The index inserts before the row now at 1, turning A, C into A, B, C; the menu must keep the
    // same order.
    model->addMenuItem(model->createMenuItem(QStringLiteral("B")), 1);
    QCOMPARE(texts(), (QStringList{"A", "B", "C"}));
    QSignalSpy rowTriggered(model, &MenuModel::triggered);
    menu->actions().at(1)->trigger();
    QCOMPARE(rowTriggered.count(), 1);
    // Row 2 is still C here, because row 0 is removed only afterwards. The list goes from A, B, C
    // to A, B, C2 and then to B, C2.
    model->getItemAt(2)->setText(QStringLiteral("C2"));
    model->removeMenuItem(0);
    QCOMPARE(texts(), (QStringList{"B", "C2"}));
    // The adapter goes with its menu, while the model stays and is deleted last by the test.
    delete menu;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(adapter.isNull());
    delete model;
}

QTEST_MAIN(tst_WindowMenus)
#include "tst_window_menus.moc"
