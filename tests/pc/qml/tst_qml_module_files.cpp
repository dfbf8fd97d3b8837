/*
 * Loads the QML of the program's modules from the resources and fails on any warning it prints.
 * initTestCase() prepares one engine and one visible window, then installs a message handler that
 * gathers warnings in g_Warnings. The tests create objects on that engine, put them into a window,
 * wait until it is still and then expect the list to be empty; cleanup() empties it for the next
 * row. The last test also saves a picture of the control gallery.
 */
#include "Providers/branded_image_provider.h"
#include "blank_image_provider.h"
#include "event_settle.h"
#include "libqml/qml_types.h"
#include "libqml/utils/style.h"
#include "window_frames.h"

#include <QtCore/QDirIterator>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlContext>
#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickItemGrabResult>
#include <QtQuick/QQuickView>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <memory>

namespace {

// Global because a Qt message handler is a plain function with no object to store into. load()
// adds the errors of components that could not be created.
QStringList g_Warnings;
QtMessageHandler g_PreviousHandler = nullptr;

// Debug and info messages are not counted. Everything is passed on to the previous handler, so the
// test log stays complete.
void collectWarnings(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtWarningMsg || type == QtCriticalMsg)
        g_Warnings.append(message);
    g_PreviousHandler(type, context, message);
}

// Written as a file path, which QFile and QDirIterator understand; load() puts "qrc" in front to
// make it a URL.
const QString KModulesRoot = QStringLiteral(":/modules/Tarvent");

// "Controls/Badge/Badge.qml" -> "Tarvent.Controls"
QString moduleOf(const QString &relativePath)
{
    return QStringLiteral("Tarvent.") + relativePath.section(QLatin1Char('/'), 0, 0);
}

// A plain text search: the words count wherever they stand in the file, and a file that can't be
// opened is taken for an ordinary type.
bool isSingleton(const QString &resourcePath)
{
    QFile file(resourcePath);
    return file.open(QIODevice::ReadOnly) && file.readAll().contains("pragma Singleton");
}

} // namespace

// Every QML file of the program's QML modules loads on the real registration
// without a single warning; and a page with one of each control is saved as
// a picture to be looked at.
class TestQmlModuleFiles : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void loadsWithoutWarning_data();
    void loadsWithoutWarning();
    void styleAppliesWithoutWarning_data();
    void styleAppliesWithoutWarning();
    void styleAppliesAfterNewColours();
    void galleryRendersWithoutWarning();

private:
    // The caller owns the result and must keep it alive while the window draws it. On failure it
    // is null and the error text is in g_Warnings.
    std::unique_ptr<QObject> load(const QString &relativePath);

    // The program's style, as the application object creates it.
    QML::Style m_Style{true, nullptr};
    // Declared after m_Style, so it is destroyed first, while the style its root context points to
    // still exists.
    QQmlEngine m_Engine;
    // Loaded items are placed under this view's content item, because an item outside a window is
    // never drawn and its rendering would go unchecked.
    QQuickView *m_View = nullptr;
};

void TestQmlModuleFiles::initTestCase()
{
    // Lets imports such as Tarvent.Styles resolve to the folders in the resources.
    m_Engine.addImportPath(QStringLiteral("qrc:/modules"));
    m_Engine.addImageProvider(QStringLiteral("avatars"), new BlankImageProvider);
    m_Engine.addImageProvider(QStringLiteral("badge"), new BlankImageProvider);
    // The style and the branded images a window offers its content.
    auto *images = Providers::BrandedImageProvider::instance();
    m_Engine.addImageProvider(Providers::BrandedImageProvider::providerId, images);
    // The QML files look these context properties up by name, so the names must match and be set
    // before the first component is created.
    m_Engine.rootContext()->setContextProperty(QStringLiteral("newNimbraStyle"), &m_Style);
    m_Engine.rootContext()->setContextProperty(QStringLiteral("brandedImgs"), images);
    QML::registerQmlTypes();
    m_View = new QQuickView(&m_Engine, nullptr);
    m_View->resize(400, 300);
    m_View->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_View));
    // Installed last, so that messages from the setup itself are not charged to the first row.
    g_PreviousHandler = qInstallMessageHandler(collectWarnings);
}

void TestQmlModuleFiles::cleanup()
{
    // Runs after each data row; without it one file's warning would fail all the rows after it.
    // The row's local objects are already destroyed by then, so what they print on the way out is
    // dropped too.
    g_Warnings.clear();
}

void TestQmlModuleFiles::loadsWithoutWarning_data()
{
    QTest::addColumn<QString>("relativePath");
    // The settings controls are covered by their own suite; the parts of the
    // style objects live only inside a styled control, where the style rows
    // load them.
    const QString settingsFolder = QStringLiteral("Controls/Settings/");
    // Only these three files are loaded from the two style folders; any other file there counts as
    // a part and is left out.
    const QStringList styleObjects
        = {QStringLiteral("Styles/Style.qml"), QStringLiteral("ControlStyles/ControlStyles.qml"),
           QStringLiteral("Styles/CRStyles.qml")};
    QStringList paths;
    QDirIterator files(KModulesRoot, {QStringLiteral("*.qml")}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        // The root has 17 characters and the slash makes 18, so
        // ":/modules/Tarvent/Controls/Badge/Badge.qml" becomes "Controls/Badge/Badge.qml".
        const QString relativePath = files.next().mid(KModulesRoot.size() + 1);
        const bool stylePart = (relativePath.startsWith(QStringLiteral("Styles/"))
                                || relativePath.startsWith(QStringLiteral("ControlStyles/")))
            && !styleObjects.contains(relativePath);
        if (!relativePath.startsWith(settingsFolder) && !stylePart)
            paths.append(relativePath);
    }
    // The iterator promises no order; sorting keeps the rows the same from run to run.
    paths.sort();
    // Without the resources the scan finds nothing, and the test must not pass for lack of rows.
    QVERIFY(!paths.isEmpty());
    for (const QString &path : qAsConst(paths))
        QTest::newRow(qPrintable(path)) << path;
}

std::unique_ptr<QObject> TestQmlModuleFiles::load(const QString &relativePath)
{
    const QString resourcePath = KModulesRoot + QLatin1Char('/') + relativePath;
    QQmlComponent component(&m_Engine);
    // A singleton can't be created as a component of its own. A small object reads it by type name
    // instead, which makes the engine create it; the file's base name must therefore be its
    // registered type name. For a file in Styles, the import becomes "Tarvent.Styles 2.0". The
    // caller then gets the reader object, while the singleton stays with the engine.
    if (isSingleton(resourcePath)) {
        const QString source = QStringLiteral("import QtQuick 2.15\nimport %1 2.0\n"
                                              "QtObject { readonly property var instance: %2 }")
                                   .arg(moduleOf(relativePath), QFileInfo(relativePath).baseName());
        component.setData(source.toUtf8(), QUrl(QStringLiteral("qrc:/singleton_reader.qml")));
    } else {
        // Resource URLs load synchronously, so create() can follow at once.
        component.loadUrl(QUrl(QStringLiteral("qrc") + resourcePath));
    }
    std::unique_ptr<QObject> object(component.create());
    if (!object)
        g_Warnings.append(component.errorString());
    // This sets only the visual parent; the returned pointer remains the owner. Objects that are
    // not items, such as the singleton reader, are left out, and a null object simply fails the
    // cast.
    if (auto *item = qobject_cast<QQuickItem *>(object.get()))
        item->setParentItem(m_View->contentItem());
    return object;
}

void TestQmlModuleFiles::loadsWithoutWarning()
{
    QFETCH(QString, relativePath);
    // Held until the function ends, so the item stays in the window during both waits.
    const std::unique_ptr<QObject> object = load(relativePath);
    QVERIFY(object);
    // Let images, loaders and the first frame report what they have to say.
    QVERIFY(waitUntilStill(m_View));
    QVERIFY(settleEvents());
    QVERIFY2(g_Warnings.isEmpty(), qPrintable(g_Warnings.join(QLatin1Char('\n'))));
}

// Each row names an expression that creates the style object, the property to take from it, and a
// control to put it on.
void TestQmlModuleFiles::styleAppliesWithoutWarning_data()
{
    QTest::addColumn<QString>("styles");
    QTest::addColumn<QString>("style");
    QTest::addColumn<QString>("control");
    const QString textField = QStringLiteral("TextField { text: \"abc\"; focus: true }");
    const QString controlStyles = QStringLiteral("ControlStyles {}");
    // The text area and scroll view have more content than height, for example 400 in a view of
    // 40, so that their styles have to deal with scrolling. The text fields ask for focus.
    const QList<QPair<QString, QString>> styledControls = {
        {QStringLiteral("passwordEditStyle"), textField},
        {QStringLiteral("loginWindowTextFieldStyle"), textField},
        {QStringLiteral("materialDesignTextFieldStyle"), textField},
        {QStringLiteral("textFieldStyle"), textField},
        {QStringLiteral("callParkTextFieldStyle"), textField},
        {QStringLiteral("settingsTextFieldStyle"), textField},
        {QStringLiteral("settingsCallForwardingTextFieldStyle"), textField},
        {QStringLiteral("settingsSelectableLabelStyle"), textField},
        {QStringLiteral("liveMeetingGuestEditStyle"), textField},
        {QStringLiteral("textAreaStyle"),
         QStringLiteral("TextArea { text: \"a\\nb\\nc\\nd\\ne\"; height: 30 }")},
        {QStringLiteral("scrollViewStyle"),
         QStringLiteral("ScrollView { height: 40; Item { width: 80; height: 400 } }")},
        {QStringLiteral("loginWindowComboBoxStyle"), QStringLiteral("ComboBox { model: [\"a\"] }")},
        {QStringLiteral("settingsComboBoxStyle"), QStringLiteral("ComboBox { model: [\"a\"] }")},
        {QStringLiteral("checkBoxStyle"),
         QStringLiteral("CheckBox { text: \"a\"; checked: true }")},
        {QStringLiteral("settingsRadioButtonStyle"), QStringLiteral("RadioButton { text: \"a\" }")},
        {QStringLiteral("callParkRadioButtonStyle"),
         QStringLiteral("RadioButton { checked: true }")},
        {QStringLiteral("settingsSwitchStyle"), QStringLiteral("Switch { checked: true }")},
        {QStringLiteral("progressIndicatorStyle"), QStringLiteral("ProgressBar { value: 0.5 }")},
        {QStringLiteral("busyIndicatorStyle"), QStringLiteral("ProgressBar { value: 0.5 }")}};
    for (const auto &styled : styledControls)
        QTest::newRow(qPrintable(styled.first)) << controlStyles << styled.first << styled.second;
    // These two property names also occur in the list above, so the prefix keeps the row names
    // distinct.
    QTest::newRow("CRStyles.scrollViewStyle")
        << QStringLiteral("CRStyles {}") << QStringLiteral("scrollViewStyle")
        << QStringLiteral("ScrollView { height: 40; Item { width: 80; height: 400 } }");
    QTest::newRow("CRStyles.textFieldStyle")
        << QStringLiteral("CRStyles {}") << QStringLiteral("textFieldStyle") << textField;
}

void TestQmlModuleFiles::styleAppliesWithoutWarning()
{
    QFETCH(QString, styles);
    QFETCH(QString, style);
    // The style is inserted after the first brace, which belongs to the control itself even when
    // it holds a nested Item. With checkBoxStyle, "CheckBox { text..." becomes "CheckBox { style:
    // root.stylesObject.checkBoxStyle; text...".
    QFETCH(QString, control);
    // The control is given its style once it exists, as a window does.
    control.insert(control.indexOf(QLatin1Char('{')) + 1,
                   QStringLiteral(" style: root.stylesObject.%1;").arg(style));
    // Controls 1.4 is needed because its controls have a style property, which those of Controls 2
    // lack. Both arguments are filled in by a single arg() call, so a percent sign inside a
    // control's text would not be taken for a placeholder.
    const QString source = QStringLiteral("import QtQuick 2.15\nimport QtQuick.Controls 1.4\n"
                                          "import Tarvent.ControlStyles 2.0\n"
                                          "import Tarvent.Styles 2.0\n"
                                          "Item { id: root; width: 200; height: 100\n"
                                          "    readonly property QtObject stylesObject: %1\n"
                                          "    %2 }")
                               .arg(styles, control);
    QQmlComponent component(&m_Engine);
    component.setData(source.toUtf8(), QUrl(QStringLiteral("qrc:/styled_control.qml")));
    const std::unique_ptr<QObject> object(component.create());
    // Checked before the cast below, which relies on a real object; the root in the source is an
    // Item, so the cast then succeeds.
    QVERIFY2(object, qPrintable(component.errorString()));
    qobject_cast<QQuickItem *>(object.get())->setParentItem(m_View->contentItem());
    QVERIFY(waitUntilStill(m_View));
    QVERIFY(settleEvents());
    QVERIFY2(g_Warnings.isEmpty(), qPrintable(g_Warnings.join(QLatin1Char('\n'))));
}

// New colours clear the component cache; a text field made afterwards still
// takes its style.
void TestQmlModuleFiles::styleAppliesAfterNewColours()
{
    const QByteArray source = "import QtQuick 2.15\nimport QtQuick.Controls 1.4\n"
                              "import Tarvent.ControlStyles 2.0\n"
                              "Item { width: 200; height: 100\n"
                              "    ControlStyles { id: controlStyles }\n"
                              "    TextField { objectName: \"field\"; text: \"abc\";\n"
                              "                style: controlStyles.textFieldStyle } }";
    // The second round is the telling one: it throws away what the first round compiled and has to
    // build the same source again. The first round's objects are destroyed at the end of its pass,
    // so none is alive when the cache is cleared.
    for (int round = 0; round < 2; ++round) {
        m_Engine.clearComponentCache();
        QQmlComponent component(&m_Engine);
        component.setData(source, QUrl(QStringLiteral("qrc:/styled_after_colours.qml")));
        const std::unique_ptr<QObject> object(component.create());
        QVERIFY2(object, qPrintable(component.errorString()));
        qobject_cast<QQuickItem *>(object.get())->setParentItem(m_View->contentItem());
        // Finds the text field at any depth by the objectName given in the source.
        const QObject *field = object->findChild<QObject *>(QStringLiteral("field"));
        QVERIFY(field);
        // The field draws once its style made the panel.
        QTRY_VERIFY(field->property("__panel").value<QObject *>());
    }
    QVERIFY2(g_Warnings.isEmpty(), qPrintable(g_Warnings.join(QLatin1Char('\n'))));
}

void TestQmlModuleFiles::galleryRendersWithoutWarning()
{
    // A window of its own, since it must take the size of the gallery while m_View keeps a fixed
    // one. It shares the engine, and with it the style, images and import path.
    QQuickView view(&m_Engine, nullptr);
    view.setResizeMode(QQuickView::SizeViewToRootObject);
    view.setSource(QUrl::fromLocalFile(QStringLiteral(QUICK_TEST_SOURCE_DIR "/Gallery.qml")));
    // A local file loads synchronously, so the status is final here: anything but Ready means the
    // gallery did not load.
    QCOMPARE(view.status(), QQuickView::Ready);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    // The menu bar and the bubbles settle within a few frames.
    QVERIFY(waitUntilStill(&view));
    // The grab is asynchronous and yields a null pointer if it can't be started, for instance when
    // the item is in no visible window.
    const QSharedPointer<QQuickItemGrabResult> grab = view.rootObject()->grabToImage();
    QVERIFY(grab);
    // The result is delivered through the event loop, which does not run before wait(), so the spy
    // can't miss the signal.
    QSignalSpy ready(grab.data(), &QQuickItemGrabResult::ready);
    QVERIFY(ready.wait());
    const QImage picture = grab->image();
    QVERIFY(!picture.isNull());
    QVERIFY(QDir().mkpath(QStringLiteral(PELLAM_SCREENSHOT_DIR)));
    // The platform name keeps runs on different platforms apart: under "offscreen" the file is
    // control_gallery_offscreen.png.
    const QString path = QStringLiteral(PELLAM_SCREENSHOT_DIR "/control_gallery_%1.png")
                             .arg(QGuiApplication::platformName());
    QVERIFY(picture.save(path));
    qInfo().noquote() << "Gallery saved to" << path;
    // Checked after saving, so the picture is there to look at even when the gallery printed
    // warnings.
    QVERIFY2(g_Warnings.isEmpty(), qPrintable(g_Warnings.join(QLatin1Char('\n'))));
}

QTEST_MAIN(TestQmlModuleFiles)

#include "tst_qml_module_files.moc"
