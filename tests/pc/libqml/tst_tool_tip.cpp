/*
 * Drives tooltips through short-lived QmlToolTip items and reads the outcome off ToolTipView, the
 * one window those items share. Showing, hiding, timing, layout and colours are checked on the
 * live window, while the placement cases call a static function that needs no window. Because text
 * and visibility outlive the item that set them, cleanup() resets the window between tests. The
 * entry point sets up the application, the QML types and the style before the tests run, and
 * destroys the window while these still exist.
 */
#include "libqml/items/qml_tool_tip.h"
#include "libqml/items/tool_tip_view.h"
#include "libqml/qml_types.h"
#include "libqml/utils/style.h"
#include "nimbra_application.h"

#include <kelvo/client.h>
#include <kelvo/login_handler.h>
#include <kelvo/sessions/session_manager_base.h>
#include <kelvo/setting/setting_key.h>
#include <kelvo/utils/settings_value_bool.h>

#include <QtCore/QDir>
#include <QtCore/QTimer>
#include <QtGui/QScreen>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickItemGrabResult>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <memory>

using QML::QmlToolTip;
using QML::ToolTipView;

namespace {

// Compares red, green and blue with a tolerance of 8 per channel: 200 against 208 passes, 200
// against 209 does not. Alpha is left out, so callers check it themselves.
bool isNear(const QColor &seen, const QColor &expected)
{
    return qAbs(seen.red() - expected.red()) <= 8 && qAbs(seen.green() - expected.green()) <= 8
        && qAbs(seen.blue() - expected.blue()) <= 8;
}

} // namespace

// Qt Test runs the slots in the order declared here. signedInWithTooltipsOff() ends signed out,
// which beforeSignInTooltipsAlwaysShow() needs in order to run without a session.
class tst_ToolTip : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void viewIsAToolTipWindowThatTakesNoFocus();
    void viewRefusesToClose();
    void viewIsBuiltByTheFirstTooltipShown();
    void displayTime_data();
    void displayTime();
    void hiddenTooltipIsParked();
    void emptyTextHides();
    void nextTooltipShowsAtOnce();
    void contentFollowsTheText();
    void longTextWraps_data();
    void longTextWraps();
    void plateAndTextTakeTheStyle();
    void signedInWithTooltipsOff();
    void beforeSignInTooltipsAlwaysShow();
    void position_data();
    void position();
    void positionInsideTheArea_data();
    void positionInsideTheArea();

private:
    // Finds a timer among the item's children by its object name. The result is null when no child
    // has that name, and the callers use it unchecked, so the names must match those set in the
    // item.
    static QTimer *timer(QmlToolTip &tip, const char *name)
    {
        return tip.findChild<QTimer *>(QString::fromLatin1(name));
    }
    // Shows the text without delay and waits until the view is on screen.
    static bool shown(QmlToolTip &tip, const QString &text, int displayTime = 0)
    {
        // A display time of 0 leaves the duration to the item, as the displayTime() rows show. The
        // wait gives up after the default timeout of qWaitFor and returns false.
        tip.showToolTip(text, 0, displayTime);
        return QTest::qWaitFor([] { return ToolTipView::instance()->isVisible(); });
    }
};

void tst_ToolTip::cleanup()
{
    // A temporary item is enough here, since hiding acts on the shared window and not on the item
    // that showed the text.
    QmlToolTip().hideToolTip();
    // Hiding alone may leave the last text in place. signedInWithTooltipsOff() takes an empty text
    // as proof that a tooltip was refused, so the text has to be cleared between tests.
    ToolTipView::instance()->setText(QString());
}

void tst_ToolTip::viewIsAToolTipWindowThatTakesNoFocus()
{
    ToolTipView *view = ToolTipView::instance();
    QVERIFY(view);
    QCOMPARE(ToolTipView::instance(), view);
    QCOMPARE(view->type(), Qt::ToolTip);
    QVERIFY(view->flags().testFlag(Qt::WindowDoesNotAcceptFocus));
    QVERIFY(view->flags().testFlag(Qt::FramelessWindowHint));
    // The window takes its size from the root object. The layout tests rely on this when they
    // compare the two.
    QCOMPARE(view->resizeMode(), QQuickView::SizeViewToRootObject);
    QVERIFY(view->rootObject());
}

void tst_ToolTip::viewRefusesToClose()
{
    QmlToolTip tip;
    QVERIFY(shown(tip, QStringLiteral("stays")));
    // The QPointer turns null if the view is deleted, so the last check can tell a surviving view
    // from a dangling pointer.
    QPointer<ToolTipView> view(ToolTipView::instance());
    view->close();
    // Delivers pending deleteLater() requests at once. Without this a view that had scheduled its
    // own deletion on closing would still pass the check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(view);
}

// Windows come up without the tooltip window: the first tooltip shown builds
// it, and any tooltip item hides it again, also one made before it existed.
void tst_ToolTip::viewIsBuiltByTheFirstTooltipShown()
{
    // Earlier tests have built the window already, so it is removed first to get back to the state
    // before the first tooltip.
    ToolTipView::destroyInstance();
    QmlToolTip early;
    QmlToolTip other;
    // Hiding with no window present must neither fail nor build one, which the next check
    // confirms.
    early.hideToolTip();
    QVERIFY(!ToolTipView::existing());
    QVERIFY(shown(other, QStringLiteral("built now")));
    QVERIFY(ToolTipView::existing());
    QCOMPARE(ToolTipView::existing()->text(), QStringLiteral("built now"));
    early.hideToolTip();
    QVERIFY(!ToolTipView::existing()->isVisible());
}

void tst_ToolTip::displayTime_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("displayTime");
    QTest::addColumn<int>("expected");
    // The first two rows share 10000, and 150 characters give 12000, so longer texts stay up
    // longer. The last row shows that a time other than 0 replaces the one derived from the
    // length.
    QTest::newRow("short") << 20 << 0 << 10000;
    QTest::newRow("100 characters") << 100 << 0 << 10000;
    QTest::newRow("150 characters") << 150 << 0 << 12000;
    QTest::newRow("given time wins") << 150 << 3000 << 3000;
}

void tst_ToolTip::displayTime()
{
    QFETCH(int, length);
    QFETCH(int, displayTime);
    QFETCH(int, expected);
    QmlToolTip tip;
    QVERIFY(shown(tip, QString(length, QLatin1Char('x')), displayTime));
    QTimer *hideTimer = timer(tip, "hideTimer");
    // The interval is the configured time and not the time left, so the comparison does not depend
    // on how long showing took. It can be read from a stopped timer too, hence the separate check
    // that the timer runs.
    QVERIFY(hideTimer->isActive());
    QCOMPARE(hideTimer->interval(), expected);
}

void tst_ToolTip::hiddenTooltipIsParked()
{
    QmlToolTip tip;
    QVERIFY(shown(tip, QStringLiteral("a tip")));
    tip.hideToolTip();
    ToolTipView *view = ToolTipView::instance();
    QVERIFY(!view->isVisible());
    // The hidden window is also moved far off to the upper left, so being invisible is not the
    // whole of the hidden state.
    QCOMPARE(view->position(), QPoint(-10000, -10000));
    QVERIFY(!timer(tip, "hideTimer")->isActive());
}

void tst_ToolTip::emptyTextHides()
{
    QmlToolTip tip;
    QVERIFY(shown(tip, QStringLiteral("a tip")));
    tip.showToolTip(QString());
    QVERIFY(!ToolTipView::instance()->isVisible());
    // Neither timer may survive: a pending show would bring the tooltip back, and a pending hide
    // could close a later one in the shared window.
    QVERIFY(!timer(tip, "showTimer")->isActive());
    QVERIFY(!timer(tip, "hideTimer")->isActive());
}

void tst_ToolTip::nextTooltipShowsAtOnce()
{
    QmlToolTip first;
    QmlToolTip next;
    QVERIFY(shown(first, QStringLiteral("first")));
    // The delay of 5000 is dropped because the window is already showing another item's text. The
    // show still goes through the timer, with interval 0, and so happens on a later pass of the
    // event loop.
    next.showToolTip(QStringLiteral("next"), 5000);
    QTimer *showTimer = timer(next, "showTimer");
    QVERIFY(showTimer->isActive());
    QCOMPARE(showTimer->interval(), 0);
    // No events run between the call and this line, so the text is put into the view by
    // showToolTip() itself, before the timer fires.
    QCOMPARE(ToolTipView::instance()->text(), QStringLiteral("next"));
}

void tst_ToolTip::contentFollowsTheText()
{
    QmlToolTip tip;
    // Markup and an ampersand must reach the label as typed; with the plain text format the tags
    // are shown and not interpreted.
    QVERIFY(shown(tip, QStringLiteral("<b>Lars</b> & Co")));
    ToolTipView *view = ToolTipView::instance();
    auto *label = view->rootObject()->findChild<QQuickItem *>(QStringLiteral("toolTipText"));
    QVERIFY(label);
    QCOMPARE(label->property("text").toString(), QStringLiteral("<b>Lars</b> & Co"));
    QCOMPARE(label->property("textFormat").toInt(), int(Qt::PlainText));
    // The root adds 10 to the label's width and 4 to its height: a label of 60 by 14 gives a
    // tooltip of 70 by 18.
    QCOMPARE(view->rootObject()->width(), label->implicitWidth() + 10);
    QCOMPARE(view->rootObject()->height(), label->implicitHeight() + 4);
    // The window follows the root object with some delay on certain platforms, so its width is
    // polled.
    QTRY_COMPARE(view->width(), int(view->rootObject()->width()));
}

void tst_ToolTip::longTextWraps_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("words") << QStringLiteral("Lars Berg is in a call ").repeated(12);
    // Without spaces there is no word boundary to wrap at, so this row needs a break inside the
    // word.
    QTest::newRow("one long word") << QString(300, QLatin1Char('x'));
}

// A long text wraps: the tooltip stays at most as wide as its maximum text
// width and grows in height, and the window takes that size.
void tst_ToolTip::longTextWraps()
{
    QFETCH(QString, text);
    QmlToolTip tip;
    QVERIFY(shown(tip, text));
    ToolTipView *view = ToolTipView::instance();
    QQuickItem *root = view->rootObject();
    auto *label = root->findChild<QQuickItem *>(QStringLiteral("toolTipText"));
    QVERIFY(label);
    const int maximum = root->property("maximumTextWidth").toInt();
    QVERIFY(maximum > 0);
    // The implicit width is that of the unwrapped text. It must exceed the maximum, or the case
    // would not test wrapping.
    QVERIFY(label->implicitWidth() > maximum);
    QCOMPARE(root->width(), qreal(maximum + 10));
    QVERIFY(label->property("lineCount").toInt() > 1);
    // Uses the laid-out height and not the implicit width's single line, since wrapping makes the
    // label grow downwards.
    QCOMPARE(root->height(), label->height() + 4);
    QTRY_COMPARE(view->size(), root->size().toSize());
    QVERIFY(view->geometry().right() < view->screen()->availableGeometry().right() + 1);

    // The grab completes asynchronously. The shared pointer keeps the result alive, and the spy is
    // attached before the event loop runs again, so the signal cannot be missed.
    const QSharedPointer<QQuickItemGrabResult> grab = root->grabToImage();
    QVERIFY(grab);
    QSignalSpy ready(grab.data(), &QQuickItemGrabResult::ready);
    QVERIFY(ready.wait());
    QVERIFY(QDir().mkpath(QStringLiteral(PELLAM_SCREENSHOT_DIR)));
    QVERIFY(grab->image().save(QStringLiteral(PELLAM_SCREENSHOT_DIR "/tooltip_long_%1.png")
                                   .arg(QString::fromLatin1(QTest::currentDataTag())
                                            .replace(QLatin1Char(' '), QLatin1Char('_')))));
}

void tst_ToolTip::plateAndTextTakeTheStyle()
{
    const QML::Style *style = QML::Style::instance();
    QVERIFY(style);
    QmlToolTip tip;
    QVERIFY(shown(tip, QStringLiteral("Call Alice Smith")));
    ToolTipView *view = ToolTipView::instance();
    auto *label = view->rootObject()->findChild<QQuickItem *>(QStringLiteral("toolTipText"));
    QVERIFY(label);
    QCOMPARE(label->property("font").value<QFont>().family(), style->getFontFamily());
    QTRY_COMPARE(view->width(), int(view->rootObject()->width()));

    const QSharedPointer<QQuickItemGrabResult> grab = view->rootObject()->grabToImage();
    QVERIFY(grab);
    QSignalSpy ready(grab.data(), &QQuickItemGrabResult::ready);
    QVERIFY(ready.wait());
    const QImage shot = grab->image();
    QVERIFY(QDir().mkpath(QStringLiteral(PELLAM_SCREENSHOT_DIR)));
    // The platform name in the file name keeps runs on different platforms from overwriting each
    // other's picture.
    const QString path = QStringLiteral(PELLAM_SCREENSHOT_DIR "/tooltip_%1.png")
                             .arg(QGuiApplication::platformName());
    QVERIFY(shot.save(path));
    qInfo().noquote() << "Tooltip saved to" << path;

    // The plate is the tooltip background at 80 % opacity.
    const QColor plate = style->getColor(QStringLiteral("TooltipBackground"));
    // Full opacity is 255, so 80 % is 204, and 202 to 206 passes. pixelColor() returns colours
    // without the alpha multiplied in, so the translucent plate compares directly with the style
    // colour.
    const QColor corner = shot.pixelColor(1, 1);
    QVERIFY2(isNear(corner, plate) && qAbs(corner.alpha() - 204) <= 2,
             qPrintable(corner.name(QColor::HexArgb)));

    // Glyph cores are drawn opaque in the tooltip text colour.
    const QColor text = style->getColor(QStringLiteral("TooltipText"));
    // The label's area in root coordinates, rounded outwards and then cut to the image, so the
    // loop below does not read pixels outside it.
    const QRect glyphs = label->mapRectToItem(view->rootObject(), label->boundingRect())
                             .toAlignedRect()
                             .intersected(shot.rect());
    // One matching pixel is enough and ends both loops. The alpha limit of 250 keeps the plate
    // itself, at about 204, from counting as text.
    bool textDrawn = false;
    for (int y = glyphs.top(); y <= glyphs.bottom() && !textDrawn; ++y)
        for (int x = glyphs.left(); x <= glyphs.right() && !textDrawn; ++x)
            textDrawn = isNear(shot.pixelColor(x, y), text) && shot.pixelColor(x, y).alpha() > 250;
    QVERIFY(textDrawn);
}

void tst_ToolTip::signedInWithTooltipsOff()
{
    auto *application = qobject_cast<NimbraApplication *>(QCoreApplication::instance());
    QVERIFY(application->initialize());
    Kelvo::LoginHandler *handler = application->getClient()->getLoginHandler();
    QTRY_COMPARE(handler->getLoginState(), Kelvo::LoginHandler::SignedOut);
    handler->setUsername(QStringLiteral("demo@orvik.example"));
    handler->setPassword(QStringLiteral("Orvik-Demo-2022"));
    handler->beginSignin();
    QTRY_VERIFY(application->getSessionManager());
    QmlToolTip tip;
    Kelvo::Utils::SettingsValueBool setting(Kelvo::Setting::SettingKey::ShowToolTips, true,
                                            application->getSessionManager());
    setting.setValue(false);
    tip.showToolTip(QStringLiteral("hidden"), 0);
    // The text is still the empty one left by cleanup(), so the refused call stopped before
    // touching the view.
    QCOMPARE(ToolTipView::instance()->text(), QString());
    QVERIFY(!timer(tip, "showTimer")->isActive());
    QVERIFY(!ToolTipView::instance()->isVisible());
    setting.setValue(true);
    QVERIFY(shown(tip, QStringLiteral("shown again")));
    // Signing out is awaited, because the next test depends on there being no session manager.
    application->getClient()->cbActionSignout();
    QTRY_VERIFY(!application->getSessionManager());
}

void tst_ToolTip::beforeSignInTooltipsAlwaysShow()
{
    // With no session manager the setting is stored outside a session. Switching it off there must
    // not suppress the tooltip.
    Kelvo::Utils::SettingsValueBool setting(Kelvo::Setting::SettingKey::ShowToolTips, true,
                                            nullptr);
    setting.setValue(false);
    QmlToolTip tip;
    QVERIFY(shown(tip, QStringLiteral("sign-in window tip")));
    setting.setValue(true);
}

void tst_ToolTip::position_data()
{
    QTest::addColumn<QPoint>("cursor");
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QPoint>("expected");
    const QRect screen(0, 0, 1000, 800);
    const QSize size(100, 20);
    // The tooltip goes 2 right of the cursor and 21 below it: 500 + 2 = 502 and 400 + 21 = 421.
    QTest::newRow("right of and below") << QPoint(500, 400) << screen << QPoint(502, 421);
    // 950 + 2 + 100 = 1052 passes the edge at 1000, so the tooltip flips to the left: 950 - 2 -
    // 100 = 848.
    QTest::newRow("near the right edge") << QPoint(950, 400) << screen << QPoint(848, 421);
    // 790 + 21 + 20 = 831 passes 800, so it flips above the cursor: 790 - 21 - 20 = 749.
    QTest::newRow("near the bottom edge") << QPoint(500, 790) << screen << QPoint(502, 749);
    QTest::newRow("second screen")
        << QPoint(1950, 400) << QRect(1000, 0, 1000, 800) << QPoint(1848, 421);
    QTest::newRow("below a top task bar")
        << QPoint(500, 45) << QRect(0, 40, 1000, 760) << QPoint(502, 66);
}

// A tooltip with no room on either side of the cursor stays inside the area.
void tst_ToolTip::positionInsideTheArea_data()
{
    QTest::addColumn<QPoint>("cursor");
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QPoint>("expected");
    const QRect screen(0, 0, 1000, 800);
    // On the right it would end at 1202 and on the left start at -602, so x falls back to the left
    // edge of the area.
    QTest::newRow("wider than either side")
        << QPoint(300, 400) << screen << QSize(900, 20) << QPoint(0, 421);
    QTest::newRow("taller than above and below")
        << QPoint(500, 100) << screen << QSize(100, 700) << QPoint(502, 0);
    // The fallback is the area's own edge, here 1000, and not 0: the left side would start at 1100
    // - 2 - 900 = 198, on the other screen.
    QTest::newRow("wide on the second screen")
        << QPoint(1100, 400) << QRect(1000, 0, 1000, 800) << QSize(900, 20) << QPoint(1000, 421);
    QTest::newRow("tall under a top task bar")
        << QPoint(500, 60) << QRect(0, 40, 1000, 760) << QSize(100, 740) << QPoint(502, 40);
}

void tst_ToolTip::positionInsideTheArea()
{
    QFETCH(QPoint, cursor);
    QFETCH(QRect, available);
    QFETCH(QSize, size);
    QFETCH(QPoint, expected);
    const QPoint position = QmlToolTip::positionNextToCursor(cursor, available, size);
    QCOMPARE(position, expected);
    // Holds because each row's size fits the area; the check covers the whole rectangle and not
    // just its corner.
    QVERIFY(available.contains(QRect(position, size)));
}

void tst_ToolTip::position()
{
    QFETCH(QPoint, cursor);
    QFETCH(QRect, available);
    QFETCH(QPoint, expected);
    QCOMPARE(QmlToolTip::positionNextToCursor(cursor, available, QSize(100, 20)), expected);
}

PELLAM_TEST_ENTRY(int argc, char *argv[])
{
    NimbraApplication application(argc, argv);
    // The program's QML types, registered before its first window.
    QML::registerQmlTypes();
    // The program's style, as the application object creates it.
    QML::Style style(true, nullptr);
    tst_ToolTip test;
    const int result = QTest::qExec(&test, argc, argv);
    // The view must go before the return, when the style and then the application are destroyed in
    // reverse order of creation.
    ToolTipView::destroyInstance();
    return result;
}

#include "tst_tool_tip.moc"
