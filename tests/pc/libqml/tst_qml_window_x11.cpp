// QML windows on a real X server (an Xvfb of the test's own): what the window
// manager reads from a window, and how branded icons and the Roboto font look.
#include "Providers/branded_image_provider.h"
#include "Utils/Windows/shared_qml_engine_helper.h"
#include "libqml/utils/style.h"
#include "libqml/window/window.h"
#include "xvfb_server.h"

#include <kelvo/setting/settings.h>

#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtGui/QIcon>
#include <QtGui/QScreen>
#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickItem>
#include <QtTest/QTest>

using Kelvo::Setting::SettingKey;
using Kelvo::Setting::Settings;

namespace {

// Its limits are constants, so the numbers expected from xprop below must change together with
// them.
class LimitedWindow : public QML::Window
{
public:
    LimitedWindow()
        : QML::Window(false, false, false, nullptr)
    { }
    QSize minimumSize() const override { return QSize(320, 240); }
    QSize maximumSize() const override { return QSize(900, 700); }
};

// Scaling blends the edge pixels of thin strokes; a channel may be off by one or two.
bool isNear(const QColor &seen, const QColor &expected)
{
    // Each channel may differ by up to 3, and alpha is not compared. Against #d9480f, which is
    // 217, 72, 15, a seen 214, 74, 12 passes, while a red of 213 does not.
    return qAbs(seen.red() - expected.red()) <= 3 && qAbs(seen.green() - expected.green()) <= 3
        && qAbs(seen.blue() - expected.blue()) <= 3;
}

bool showAndWait(QWindow &window)
{
    // The window has to be mapped before the window manager properties or its pixels can be read.
    window.show();
    return QTest::qWaitForWindowExposed(&window);
}

} // namespace

class tst_QmlWindowX11 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void sizeLimitsReachTheWindowManager();
    void alwaysOnTopSettingReachesTheWindowManager();
    void everyWindowCarriesTheApplicationIcon();
    void brandedIconsAndRobotoScreenshot();
};

void tst_QmlWindowX11::initTestCase()
{
    // On another platform plugin there would be no X properties to read. A failure here makes
    // QtTest skip all the tests.
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    new Utils::SharedQmlEngineHelper(this);
    new QML::Style(true, this);
    // Must be registered before any QML that asks for branded images is loaded, or their addresses
    // would not resolve.
    Utils::SharedQmlEngineHelper::getSharedQmlEngine()->addImageProvider(
        Providers::BrandedImageProvider::providerId, Providers::BrandedImageProvider::instance());
    // The icon is set for the application, not for a window. The icon test sets none itself and
    // relies on windows taking over this one.
    QGuiApplication::setWindowIcon(QIcon(QStringLiteral(":/app_icon.ico")));
}

void tst_QmlWindowX11::cleanup()
{
    Settings().setValue(SettingKey::AlwaysOnTop, false);
}

void tst_QmlWindowX11::sizeLimitsReachTheWindowManager()
{
    LimitedWindow window;
    window.resize(100, 100);
    QVERIFY(showAndWait(window));
    // xprop asks the X server from outside, and the hints may get there a little after the window
    // is exposed, so the question is repeated.
    QTRY_VERIFY(xprop(window, QStringLiteral("WM_NORMAL_HINTS"))
                    .contains(QStringLiteral("program specified minimum size: 320 by 240")));
    const QString hints = xprop(window, QStringLiteral("WM_NORMAL_HINTS"));
    QVERIFY2(hints.contains(QStringLiteral("program specified maximum size: 900 by 700")),
             qPrintable(hints));
    // Started at 100x100, the window has to be grown to its own minimum and not just announce it.
    QCOMPARE(window.size(), QSize(320, 240));
}

void tst_QmlWindowX11::alwaysOnTopSettingReachesTheWindowManager()
{
    // Set before construction; the constructor's flag is false, so the state can only come from
    // the setting.
    Settings().setValue(SettingKey::AlwaysOnTop, true);
    QML::Window window(false, false, false, nullptr);
    window.resize(200, 100);
    QVERIFY(showAndWait(window));
    QTRY_VERIFY(xprop(window, QStringLiteral("_NET_WM_STATE"))
                    .contains(QStringLiteral("_NET_WM_STATE_ABOVE")));

    // The first window stays open and on top. The second shows that a new window goes by the value
    // stored when it is built.
    Settings().setValue(SettingKey::AlwaysOnTop, false);
    QML::Window plain(false, false, false, nullptr);
    plain.resize(200, 100);
    QVERIFY(showAndWait(plain));
    QVERIFY(!xprop(plain, QStringLiteral("_NET_WM_STATE")).contains(QStringLiteral("ABOVE")));
}

void tst_QmlWindowX11::everyWindowCarriesTheApplicationIcon()
{
    QML::Window window;
    window.resize(200, 100);
    QVERIFY(showAndWait(window));
    // xprop prints this form only if the property holds data; for a missing one it reports "not
    // found".
    QTRY_VERIFY(xprop(window, QStringLiteral("_NET_WM_ICON"))
                    .contains(QStringLiteral("_NET_WM_ICON(CARDINAL) = ")));
}

// One row of icons in their normal, hover and active colours under a line of
// Roboto text; saved for people to look at, and checked pixel by pixel.
void tst_QmlWindowX11::brandedIconsAndRobotoScreenshot()
{
    QML::Style *style = QML::Style::instance();
    // A changed colour proves that the icons follow the style and not a colour fixed in the image.
    // It is set before loading, so no reload is involved.
    style->changeColor(QStringLiteral("SelectedIcon"), QStringLiteral("#d9480f"));
    QTemporaryDir dir;
    QFile qml(dir.filePath(QStringLiteral("Icons.qml")));
    QVERIFY(qml.open(QIODevice::WriteOnly));
    // newNimbraStyle and brandedImgs are properties of QML::Window, so this QML works only inside
    // one. The inner Row keeps the outer modelData as "base", because the inner Repeater hides it
    // with its own modelData. Margins, icon size and spacings are repeated as numbers in iconColor
    // below and must be changed in both places.
    qml.write(R"(import QtQuick 2.15
Rectangle {
    width: 600; height: 110
    color: newNimbraStyle.getColor("ContentBackground")
    Column {
        x: 16; y: 16; spacing: 16
        Text {
            objectName: "caption"
            text: "Branded icons: normal, hover, active"
            font.family: newNimbraStyle.fontFamily
            font.pixelSize: 22
            color: newNimbraStyle.getColor("PrimaryContentText")
            textFormat: Text.PlainText
        }
        Row {
            objectName: "icons"
            spacing: 12
            Repeater {
                model: ["windows/MainWindow/call", "windows/MainWindow/chat",
                        "windows/MainWindow/videocall", "windows/MainWindow/Tabs/tab_overflow_down"]
                Row {
                    spacing: 4
                    Repeater {
                        model: ["_normal.png", "_hover.png", "_active.png"]
                        Image {
                            width: 40; height: 40
                            sourceSize: Qt.size(40, 40)
                            source: brandedImgs.pathPrefix() + parent.base + modelData
                        }
                    }
                    property string base: modelData
                }
            }
        }
    }
}
)");
    // Writes out what is still buffered before the engine reads the file.
    qml.close();
    QML::Window window;
    QVERIFY(window.loadQML(QUrl::fromLocalFile(qml.fileName()).toString(), true));
    QVERIFY(showAndWait(window));
    QQuickItem *caption = window.rootObject()->findChild<QQuickItem *>(QStringLiteral("caption"));
    QCOMPARE(caption->property("font").value<QFont>().family(), QStringLiteral("Roboto"));
    // The font property only says which family was asked for. QFontInfo tells which one was found,
    // so a silent fallback would show here.
    QCOMPARE(QFontInfo(caption->property("font").value<QFont>()).family(),
             QStringLiteral("Roboto"));

    QImage shot;
    const auto iconColor = [&shot](int index) {
        // The centre column of icon index of the row: its strongest colour.
        const int left = 16 + index * 44 + (index / 3) * 8;
        QMap<QRgb, int> counts;
        // The row starts below the top margin of 16, a caption 26 high and the column's spacing of
        // 16, which is at y = 58.
        for (int y = 16 + 26 + 16; y < 16 + 26 + 16 + 40; ++y)
            for (int x = left; x < left + 40; ++x)
                if (shot.pixel(x, y) != shot.pixel(0, 0))
                    ++counts[shot.pixel(x, y) & RGB_MASK];
        // Counts every pixel of the 40x40 cell that differs from the background at the window's
        // corner and takes the most frequent colour. Blended edge colours are spread over many
        // values and lose. With nothing painted yet the result is black.
        QRgb best = 0;
        for (auto it = counts.cbegin(); it != counts.cend(); ++it)
            if (it.value() > counts.value(best))
                best = it.key();
        return QColor(best);
    };
    // The comma expression takes a new screenshot on each try, until the first icon shows up in
    // its exact colour. Exposed does not yet mean that the images have been drawn.
    QTRY_VERIFY_WITH_TIMEOUT(
        (shot = window.screen()->grabWindow(window.winId()).toImage(),
         iconColor(0).isValid() && iconColor(0) == style->getColor(QStringLiteral("Icon"))),
        5000);
    const QString path = QStringLiteral(PELLAM_SCREENSHOT_DIR "/branded_icons.png");
    QDir().mkpath(QFileInfo(path).absolutePath());
    // Saved before the colours are compared, so there is a picture to look at when they do not
    // match.
    QVERIFY(shot.save(path));
    qInfo("screenshot: %s", qPrintable(path));

    // Index / 3 is the icon and index % 3 its state: normal, hover, active. So 5 is the active
    // chat icon, and 9 to 11 are the overflow arrow, whose active form is red instead of the
    // selected colour.
    const struct
    {
        int index;
        const char *colorId;
    } expected[]
        = {{1, "SelectedIcon"}, {2, "SelectedIcon"},  {3, "Icon"},        {5, "SelectedIcon"},
           {9, "Icon"},         {10, "SelectedIcon"}, {11, "SymbolicRed"}};
    for (const auto &icon : expected) {
        const QColor seen = iconColor(icon.index);
        const QColor wanted = style->getColor(QString::fromLatin1(icon.colorId));
        QVERIFY2(isNear(seen, wanted),
                 qPrintable(QStringLiteral("icon %1: %2, not %3")
                                .arg(icon.index)
                                .arg(seen.name(), wanted.name())));
    }
}

PELLAM_XVFB_TEST_MAIN(tst_QmlWindowX11)

#include "tst_qml_window_x11.moc"
