/*
 * Checks the registration of the "Tarvent" QML module against a real engine. initTestCase()
 * creates the shared engine and registers the types once, and the later slots compile small
 * snippets that import the module. Two name tables say which types must refuse creation and which
 * must instantiate from an empty body. Further slots check that singletons are the same objects in
 * two windows, that registering again changes nothing, and that session image providers come and
 * go with their helper. The engine is shared by these slots, so what one adds to it has to be
 * removed again.
 */
#include "Providers/factory.h"
#include "Utils/Windows/image_provider_helper.h"
#include "Utils/Windows/shared_qml_engine_helper.h"
#include "libqml/items/tool_tip_view.h"
#include "libqml/qml_types.h"
#include "libqml/window/window.h"

#include <kelvo/setting/settings.h>

#include <QtCore/QTemporaryDir>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickImageProvider>
#include <QtQuick/QQuickItem>
#include <QtTest/QTest>

namespace {

int s_Warnings = 0;
// Holds what qInstallMessageHandler() returned; messages are forwarded to it and it is put back
// after the measured call.
QtMessageHandler s_PreviousHandler = nullptr;

// Counts warnings and critical messages, but forwards messages of each type, so the test log stays
// complete while the handler is installed. A message handler is a plain function pointer, hence
// the file-level variables.
void countingHandler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtWarningMsg || type == QtCriticalMsg)
        ++s_Warnings;
    s_PreviousHandler(type, context, message);
}

// Each name must have a registered type that can be named in QML but not created there. The 32
// bytes include the terminator: "CommunicationsWindowMenuActions" has 31 characters and just fits,
// and a longer name would not compile.
const char KUncreatableNames[][32] = {"QXmppLogger",
                                      "CommsNotification",
                                      "CommunicationsWindowMenuActions",
                                      "Call",
                                      "ChatModel",
                                      "ConfigXML",
                                      "QAbstractItemModel",
                                      "QMenu",
                                      "Communication",
                                      "FileTransfer",
                                      "Action",
                                      "Presence",
                                      "PresenceDuration",
                                      "IMPState",
                                      "GroupsModel",
                                      "WebcollabNew",
                                      "CommunicationSession",
                                      "LoginHandler",
                                      "ChatRoomsModel",
                                      "CommsSessionParticipant",
                                      "MessageModel",
                                      "CreationUiModes",
                                      "LeftPaneButtonsModel",
                                      "TimelineEntry",
                                      "TimelineEntryVoiceMail",
                                      "TimelineFilter",
                                      "IdPListModel",
                                      "FieldData",
                                      "ConnectorData",
                                      "Contact",
                                      "ContactProperties",
                                      "SubSession",
                                      "WebGroupsModel",
                                      "WebButtonLink",
                                      "PresenceRulesHandler",
                                      "ScrapingObject",
                                      "SizeHelper",
                                      "ConferenceRoomHelper",
                                      "ContactCardModes",
                                      "SettingsValueBool",
                                      "CommsUIDefs",
                                      "TabbedCommunicationsModel",
                                      "RoomApprovalState",
                                      "HistoryLinkItems",
                                      "UrlLoader",
                                      "MenuBarHandler",
                                      "WindowContext",
                                      "MenuBarMenuId",
                                      "MenuBarActionId",
                                      "MenuBarTextId",
                                      "MenuItem",
                                      "MenuModel",
                                      "ItemType",
                                      "MenuActionId",
                                      "SettingsPageType",
                                      "SettingsSectionType",
                                      "SettingsItemType",
                                      "SettingsItemTextId",
                                      "SettingsItem",
                                      "SettingsSection",
                                      "LiveMeeting",
                                      "LiveMeetingSession"};

// These types must come up from an empty body, without any property being set.
const char KCreatableNames[][32] = {"ToolTip",
                                    "DragArea",
                                    "CenteredFlow",
                                    "QmlClipboardAdapter",
                                    "Video",
                                    "ViewShareBrisk",
                                    "Location",
                                    "FullScreenVideo",
                                    "MediaFrameOutput",
                                    "FutureImage",
                                    "TextSelectionFocusItem",
                                    "OutsideItemPressArea",
                                    "SpaceRemoverRegExpValidator",
                                    "QmlWindow"};

} // namespace

class TestQmlTypes : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void uncreatableTypeIsRefused_data();
    void uncreatableTypeIsRefused();
    void creatableTypeInstantiates_data();
    void creatableTypeInstantiates();
    void singletonsAreSharedBetweenWindows();
    void secondRegistrationAddsAndWarnsNothing();
    void sessionImageProviders_data();
    void sessionImageProviders();

private:
    QQmlComponent *component(const QByteArray &body);

    // Deleted in cleanupTestCase() although it has a parent. A deleted QObject leaves its parent's
    // child list, so it is not destroyed twice.
    Utils::SharedQmlEngineHelper *m_EngineHelper = nullptr;
    QTemporaryDir m_Dir;
};

void TestQmlTypes::initTestCase()
{
    QVERIFY(m_Dir.isValid());
    m_EngineHelper = new Utils::SharedQmlEngineHelper(this);
    // Must run before a snippet is compiled, or the import of Tarvent would not resolve.
    QML::registerQmlTypes();
}

// The tooltip window made by the first ToolTip renders on the shared engine,
// so it goes first.
void TestQmlTypes::cleanupTestCase()
{
    QML::ToolTipView::destroyInstance();
    delete m_EngineHelper;
}

// Compiles a snippet on the shared engine with both imports put in front. setData() works from
// memory, so errors can be read as soon as this returns. Callers may delete the component earlier
// than its parent does.
QQmlComponent *TestQmlTypes::component(const QByteArray &body)
{
    auto *result = new QQmlComponent(Utils::SharedQmlEngineHelper::getSharedQmlEngine(), this);
    result->setData("import QtQuick 2.15\nimport Tarvent 2.0\n" + body, QUrl());
    return result;
}

void TestQmlTypes::uncreatableTypeIsRefused_data()
{
    QTest::addColumn<QString>("name");
    for (const char *name : KUncreatableNames)
        QTest::newRow(name) << QString::fromLatin1(name);
}

void TestQmlTypes::uncreatableTypeIsRefused()
{
    QFETCH(QString, name);
    QScopedPointer<QQmlComponent> refused(component(name.toLatin1() + " {}"));
    // The refusal comes when the snippet is compiled, so create() is not needed to see it.
    QVERIFY(refused->isError());
    QCOMPARE(refused->errors().size(), 1);
    // The exact text matters: an unregistered name would also give an error, but a different one.
    // The name inside it ties the message to the type.
    QCOMPARE(refused->errors().first().description(), name + " cannot be created from QML");
}

void TestQmlTypes::creatableTypeInstantiates_data()
{
    QTest::addColumn<QString>("name");
    for (const char *name : KCreatableNames)
        QTest::newRow(name) << QString::fromLatin1(name);
}

void TestQmlTypes::creatableTypeInstantiates()
{
    QFETCH(QString, name);
    QScopedPointer<QQmlComponent> creatable(component(name.toLatin1() + " {}"));
    // Checked before create() so that a failure prints the compile errors and not just a null
    // object.
    QVERIFY2(creatable->isReady(), qPrintable(creatable->errorString()));
    // Declared after the component, so the object is destroyed first.
    QScopedPointer<QObject> object(creatable->create());
    QVERIFY(object);
}

void TestQmlTypes::singletonsAreSharedBetweenWindows()
{
    // loadQML() is given a file name, so the snippet has to be on disk; the temporary directory
    // removes it at the end.
    QFile file(m_Dir.filePath(QStringLiteral("Singletons.qml")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Each singleton is stored in a property of the root item, where C++ can read it back by name.
    file.write("import QtQuick 2.15\nimport Tarvent 2.0\n"
               "Item { property var appInfo: AppInfo; property var logger: Logger;"
               " property var helper: QmlHelper }");
    // Closing flushes the buffered text; without it the windows could load an incomplete file.
    file.close();

    QML::Window first(nullptr);
    QML::Window second(nullptr);
    QVERIFY(first.loadQML(file.fileName(), false));
    QVERIFY(second.loadQML(file.fileName(), false));
    for (const char *singleton : {"appInfo", "logger", "helper"}) {
        auto *inFirst = first.rootObject()->property(singleton).value<QObject *>();
        // Checked first, as two null pointers would compare equal and hide a missing singleton.
        QVERIFY2(inFirst, singleton);
        // Compares addresses: the second window has to see the same object, not an equal copy.
        QCOMPARE(second.rootObject()->property(singleton).value<QObject *>(), inFirst);
    }
}

// Type ids are handed out in sequence, so two probes registered around the
// second call are neighbours only when it registered nothing.
void TestQmlTypes::secondRegistrationAddsAndWarnsNothing()
{
    const int before = qmlRegisterUncreatableMetaObject(QObject::staticMetaObject, "TarventProbe",
                                                        1, 0, "ProbeBefore", QString());
    // The count covers the repeated registration alone. It is reset just before the handler goes
    // in, and the handler is taken out before the second probe is registered.
    s_Warnings = 0;
    s_PreviousHandler = qInstallMessageHandler(countingHandler);
    QML::registerQmlTypes();
    qInstallMessageHandler(s_PreviousHandler);
    const int after = qmlRegisterUncreatableMetaObject(QObject::staticMetaObject, "TarventProbe", 1,
                                                       0, "ProbeAfter", QString());
    QCOMPARE(s_Warnings, 0);
    // For example, if the first probe got id 500, the second must get 501; one type added in
    // between would make it 502.
    QCOMPARE(after, before + 1);
}

void TestQmlTypes::sessionImageProviders_data()
{
    QTest::addColumn<bool>("renderer2d");
    QTest::newRow("2D renderer") << true;
    QTest::newRow("OpenGL renderer") << false;
}

void TestQmlTypes::sessionImageProviders()
{
    QFETCH(bool, renderer2d);
    // Set before the factory and the helper are built, so the row's value is in place whenever
    // they read it.
    Kelvo::Setting::Settings::setIs2dRendererEnabled(renderer2d);
    QQmlEngine *engine = Utils::SharedQmlEngineHelper::getSharedQmlEngine();
    // Another owner's "flipped" provider must survive when the helper has none.
    if (!renderer2d)
        engine->addImageProvider(QStringLiteral("flipped"),
                                 new QQuickImageProvider(QQuickImageProvider::Image));

    Providers::Factory factory(nullptr, nullptr);
    Utils::ImageProviderHelper helper(nullptr);
    helper.addSessionImageProviders(&factory);
    QVERIFY(engine->imageProvider(QStringLiteral("avatars")));
    // Present in both rows but from different owners: the session helper adds it for the 2D
    // renderer, and the test itself added it for OpenGL.
    QVERIFY(engine->imageProvider(QStringLiteral("flipped")));

    helper.removeSessionImageProviders();
    QVERIFY(!engine->imageProvider(QStringLiteral("avatars")));
    QVERIFY(!engine->imageProvider(QStringLiteral("previews")));
    // With the 2D renderer the helper's own provider must be gone. With OpenGL the helper added
    // none, so the test's provider has to be still there.
    QCOMPARE(engine->imageProvider(QStringLiteral("flipped")) != nullptr, !renderer2d);
    // The engine outlives the row, so the test's own provider must not be left behind for whatever
    // runs next.
    engine->removeImageProvider(QStringLiteral("flipped"));
}

QTEST_MAIN(TestQmlTypes)
#include "tst_qml_types.moc"
