// The add-in window of the running client: the add-ins that ask to connect
// arrive from the simulated server, and the user's Enable or Disable goes
// back to it.
#include "libqml/components/connector_notification.h"
#include "services_fixture.h"

#include <kelvo/api_provider/connector_model.h>

#include <kelvo/sim/scenario.h>

#include <QtCore/QJsonObject>
#include <QtQml/QQmlContext>
#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickItem>
#include <QtTest/QTest>

using ServicesFixture::application;

namespace {

QML::ConnectorNotification *addinWindow()
{
    const QWindowList windows = QGuiApplication::topLevelWindows();
    for (QWindow *window : windows) {
        if (auto *addins = qobject_cast<QML::ConnectorNotification *>(window))
            return addins;
    }
    return nullptr;
}

int rows()
{
    QML::ConnectorNotification *window = addinWindow();
    return window && window->addinsModel() ? window->addinsModel()->rowCount() : -1;
}

// The model's add-in of that name.
QObject *modelConnector(const QString &addin)
{
    QML::ConnectorNotification *window = addinWindow();
    QAbstractItemModel *model = window ? window->addinsModel() : nullptr;
    for (int row = 0; model && row < model->rowCount(); ++row) {
        QObject *connector = model->index(row, 0)
                                 .data(Kelvo::ApiProvider::ConnectorModel::ConnectorRole)
                                 .value<QObject *>();
        if (connector && connector->property("name").toString() == addin)
            return connector;
    }
    return nullptr;
}

// The row of that add-in as the view lays it out now. A hidden window lays its
// list out again only when it next shows, so until then the view still holds
// the rows of add-ins that have gone, whose add-in objects are gone too.
QQuickItem *findRow(QQuickItem *item, const QString &addin, const QObject *connector)
{
    if (!item || !connector)
        return nullptr;
    if (item->objectName() == QStringLiteral("addin:") + addin) {
        QQmlContext *context = QQmlEngine::contextForObject(item);
        if (context
            && context->contextProperty(QStringLiteral("connector")).value<QObject *>()
                == connector)
            return item;
    }
    const QList<QQuickItem *> children = item->childItems();
    for (QQuickItem *child : children) {
        if (QQuickItem *found = findRow(child, addin, connector))
            return found;
    }
    return nullptr;
}

// The list's rows are items of the view, not children of the root object.
QQuickItem *findItem(QQuickItem *item, const QString &objectName)
{
    if (!item || item->objectName() == objectName)
        return item;
    const QList<QQuickItem *> children = item->childItems();
    for (QQuickItem *child : children) {
        if (QQuickItem *found = findItem(child, objectName))
            return found;
    }
    return nullptr;
}

// The button of that name in the shown row of that add-in.
QQuickItem *rowButton(const QString &addin, const char *objectName)
{
    QML::ConnectorNotification *window = addinWindow();
    if (!window || !window->isExposed())
        return nullptr;
    QQuickItem *row = findRow(window->rootObject(), addin, modelConnector(addin));
    return findItem(row, QLatin1String(objectName));
}

QVector<QJsonObject> stateRequests(const Kelvo::Sim::Scenario &scenario)
{
    QVector<QJsonObject> found;
    for (const QJsonObject &entry : scenario.journal()) {
        if (entry.value(QStringLiteral("request")).toString() == QLatin1String("setConnectorState"))
            found.append(entry.value(QStringLiteral("args")).toObject());
    }
    return found;
}

// One step: an add-in arrives (true) or leaves, then the rows and whether the window shows.
struct Step
{
    bool added;
    QString name;
    int rows;
    bool visible;
};
using Steps = QVector<Step>;

} // namespace

Q_DECLARE_METATYPE(Steps)

class tst_Addins : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void windowIsMadeWithTheFirstAddin();
    void windowFollowsTheRows_data();
    void windowFollowsTheRows();
    void worldFileFormAddsARow();
    void malformedEventsAreRefused_data();
    void malformedEventsAreRefused();
    void buttonsWriteTheState_data();
    void buttonsWriteTheState();
    void windowGoesWithTheSession();
    void screenshot_data();
    void screenshot();

private:
    QScopedPointer<Kelvo::Sim::Scenario> m_Scenario;
    QStringList m_Added;

    void add(const QString &name);
};

void tst_Addins::initTestCase()
{
    m_Scenario.reset(new Kelvo::Sim::Scenario(*application()->getClient()));
    m_Scenario->setLatency(0);
    // Nothing asked yet: the start made no add-in window.
    QVERIFY(!addinWindow());
}

// The window is made when the first add-in arrives, and stays once made.
void tst_Addins::windowIsMadeWithTheFirstAddin()
{
    add(QStringLiteral("Connector 1"));
    QTRY_VERIFY(addinWindow());
    QML::ConnectorNotification *window = addinWindow();
    QCOMPARE(window->title(), QStringLiteral("New Add-ins"));
    QCOMPARE(window->minimumSize(), QSize(640, 160));
    QCOMPARE(window->maximumSize(), QSize(640, 1024));
    QVERIFY(window->rootObject());
    QTRY_VERIFY(window->isVisible());
    QVERIFY(!(window->flags() & Qt::WindowMinimizeButtonHint));
    cleanup();
    QTRY_VERIFY(!window->isVisible());
    QCOMPARE(addinWindow(), window);
}

void tst_Addins::cleanup()
{
    for (const QString &name : qAsConst(m_Added))
        m_Scenario->connectorRemoved(name);
    m_Added.clear();
    QTRY_COMPARE(rows(), 0);
    m_Scenario->clearJournal();
}

void tst_Addins::add(const QString &name)
{
    m_Scenario->connectorAdded(name, QStringLiteral("Orvik Labs"),
                               QStringLiteral("Starts calls from the calendar."),
                               QStringLiteral("2.4.1"));
    m_Added.append(name);
}

void tst_Addins::windowFollowsTheRows_data()
{
    QTest::addColumn<Steps>("steps");
    QTest::newRow("one in, one out") << Steps{{true, "Calendar", 1, true}, //
                                              {false, "Calendar", 0, false}};
    QTest::newRow("the first of two leaves") << Steps{{true, "Calendar", 1, true},
                                                      {true, "Notes", 2, true},
                                                      {false, "Calendar", 1, true},
                                                      {false, "Notes", 0, false}};
    QTest::newRow("unknown add-in leaves nothing") << Steps{
        {true, "Calendar", 1, true}, {false, "Unknown", 1, true}, {false, "Calendar", 0, false}};
    QTest::newRow("asking twice is one row") << Steps{
        {true, "Calendar", 1, true}, {true, "Calendar", 1, true}, {false, "Calendar", 0, false}};
}

// Every change that leaves rows shows the window and makes it the active one.
void tst_Addins::windowFollowsTheRows()
{
    QFETCH(Steps, steps);
    QML::ConnectorNotification *window = addinWindow();
    QVERIFY(window);
    int before = 0;
    for (const Step &step : qAsConst(steps)) {
        // Hidden by hand, so that showing again is seen.
        if (step.visible && step.rows != before)
            window->hide();
        before = step.rows;
        if (step.added) {
            add(step.name);
        } else {
            m_Scenario->connectorRemoved(step.name);
            m_Added.removeAll(step.name);
        }
        // The server answers on the event loop; the rows follow then.
        QTRY_VERIFY(m_Scenario->journal().size() > 0);
        QTRY_COMPARE(rows(), step.rows);
        QCOMPARE(window->isVisible(), step.visible);
        if (step.visible) {
            QTRY_VERIFY(window->isActive());
            QCOMPARE(window->width(), 640);
            QVERIFY(window->height() <= 1024);
        }
        m_Scenario->clearJournal();
    }
}

void tst_Addins::worldFileFormAddsARow()
{
    QString error;
    QVERIFY(m_Scenario->dispatch({{"kind", "connectorAdded"},
                                  {"name", "Calendar"},
                                  {"vendor", "Orvik Labs"},
                                  {"description", "Starts calls."},
                                  {"version", "1.0"}},
                                 &error));
    m_Added.append(QStringLiteral("Calendar"));
    QVERIFY(error.isEmpty());
    QTRY_COMPARE(rows(), 1);
    QObject *connector = addinWindow()
                             ->addinsModel()
                             ->data(addinWindow()->addinsModel()->index(0, 0), Qt::UserRole + 2)
                             .value<QObject *>();
    QVERIFY(connector);
    QCOMPARE(connector->property("vendor").toString(), QStringLiteral("Orvik Labs"));
    QCOMPARE(connector->property("version").toString(), QStringLiteral("1.0"));
    QVERIFY(addinWindow()->isVisible());
}

void tst_Addins::malformedEventsAreRefused_data()
{
    QTest::addColumn<QJsonObject>("event");
    QTest::newRow("added without a name") << QJsonObject{{"kind", "connectorAdded"}};
    QTest::newRow("removed without a name") << QJsonObject{{"kind", "connectorRemoved"}};
    QTest::newRow("removed with a vendor")
        << QJsonObject{{"kind", "connectorRemoved"}, {"name", "A"}, {"vendor", "B"}};
}

void tst_Addins::malformedEventsAreRefused()
{
    QFETCH(QJsonObject, event);
    QString error;
    QVERIFY(!m_Scenario->dispatch(event, &error));
    QVERIFY(!error.isEmpty());
    QCOMPARE(rows(), 0);
}

void tst_Addins::buttonsWriteTheState_data()
{
    QTest::addColumn<QByteArray>("button");
    QTest::addColumn<QString>("label");
    QTest::addColumn<int>("state");
    QTest::newRow("Enable") << QByteArray("enableButton") << "Enable" << 1;
    QTest::newRow("Disable") << QByteArray("disableButton") << "Disable" << 2;
}

// The state goes to the server; the row stays until the server takes the add-in away.
void tst_Addins::buttonsWriteTheState()
{
    QFETCH(QByteArray, button);
    QFETCH(QString, label);
    QFETCH(int, state);
    add(QStringLiteral("Calendar"));
    add(QStringLiteral("Notes"));
    QTRY_COMPARE(rows(), 2);
    QQuickItem *item = nullptr;
    QTRY_VERIFY((item = rowButton(QStringLiteral("Notes"), button.constData())));
    QCOMPARE(item->property("label").toString(), label);
    m_Scenario->clearJournal();
    QVERIFY(QMetaObject::invokeMethod(item, "clicked", Q_ARG(QVariant, QVariant())));
    QTRY_COMPARE(stateRequests(*m_Scenario).size(), 1);
    const QJsonObject request = stateRequests(*m_Scenario).constFirst();
    QCOMPARE(request.value(QStringLiteral("name")).toString(), QStringLiteral("Notes"));
    QCOMPARE(request.value(QStringLiteral("state")).toInt(), state);
    QCOMPARE(rows(), 2);
    // Writing the same state again asks nothing.
    QVERIFY(QMetaObject::invokeMethod(item, "clicked", Q_ARG(QVariant, QVariant())));
    QCoreApplication::processEvents();
    QCOMPARE(stateRequests(*m_Scenario).size(), 1);
}

// Sign-out takes the window away; the add-in still waiting shows again once
// the user is signed in.
void tst_Addins::windowGoesWithTheSession()
{
    QVERIFY(ServicesFixture::signIn(*m_Scenario, {}));
    add(QStringLiteral("Calendar"));
    QTRY_COMPARE(rows(), 1);
    QTRY_VERIFY(addinWindow()->isVisible());
    application()->getClient()->cbActionSignout();
    QTRY_VERIFY(!ServicesFixture::session());
    QTRY_VERIFY(!addinWindow());
    // The same world again: the server still knows the add-in.
    Kelvo::LoginHandler *login = application()->getClient()->getLoginHandler();
    QTRY_COMPARE(login->getLoginState(), Kelvo::LoginHandler::SignedOut);
    QVERIFY(login->signIn(ServicesFixture::User, ServicesFixture::Password));
    QTRY_VERIFY_WITH_TIMEOUT(ServicesFixture::session(), 30000);
    QTRY_VERIFY(addinWindow() && addinWindow()->isVisible());
    QCOMPARE(rows(), 1);
    QTRY_VERIFY(rowButton(QStringLiteral("Calendar"), "enableButton"));
}

void tst_Addins::screenshot_data()
{
    QTest::addColumn<int>("addins");
    QTest::newRow("two") << 2;
    QTest::newRow("more than fit") << 6;
}

// Kept for people to look at: the last add-in collapsed; more than fit scroll.
void tst_Addins::screenshot()
{
    QFETCH(int, addins);
    for (int i = 1; i <= addins; ++i)
        add(QStringLiteral("Connector %1").arg(i));
    QTRY_COMPARE(rows(), addins);
    QQuickItem *expand = nullptr;
    QTRY_VERIFY((expand = rowButton(QStringLiteral("Connector %1").arg(addins), "expandButton")));
    QVERIFY(QMetaObject::invokeMethod(expand, "clicked", Q_ARG(QVariant, QVariant())));
    QTRY_COMPARE(expand->property("label").toString(), QStringLiteral("+"));
    QML::ConnectorNotification *window = addinWindow();
    QTRY_VERIFY(window->isExposed());
    QCOMPARE(window->size(), QSize(640, 160));
    const QString path
        = QStringLiteral(PELLAM_SCREENSHOT_DIR "/addins/new_addins_%1.png").arg(addins);
    QDir().mkpath(QFileInfo(path).absolutePath());
    const QImage shot = window->grabWindow();
    QVERIFY(!shot.isNull());
    QVERIFY(shot.save(path));
    qInfo("screenshot: %s", qPrintable(path));
}

PELLAM_SERVICES_TEST_MAIN(tst_Addins)
#include "tst_addins.moc"
