// The style view on an X server of its own: opened through the diagnostic
// shortcut, its size, Escape, the font row, moving between colour rows with
// the keys and the exported CSV.
#include "../../xvfb_server.h"
#include "Providers/branded_image_provider.h"
#include "Utils/Menu/keyboard_shortcuts.h"
#include "Utils/Windows/shared_qml_engine_helper.h"
#include "Utils/Windows/shortcut_handler.h"
#include "closing_key_click.h"
#include "libqml/components/style_view.h"
#include "libqml/qml_types.h"
#include "libqml/utils/style.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickItemGrabResult>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>

using QML::StyleView;
using Utils::KeyboardShortcuts;

namespace {

// Searched along the item tree: a repeater's items are no QObject children
// of the root.
QQuickItem *findItem(QQuickItem *item, const QString &objectName)
{
    // A null item comes straight back, so a view without a root or a list without a current row
    // gives null. The search goes depth first, and the first item with the name wins.
    if (!item || item->objectName() == objectName)
        return item;
    const QList<QQuickItem *> children = item->childItems();
    for (QQuickItem *childItem : children) {
        if (QQuickItem *found = findItem(childItem, objectName))
            return found;
    }
    return nullptr;
}

QQuickItem *child(StyleView *view, const char *objectName)
{
    return findItem(view->rootObject(), QLatin1String(objectName));
}

// The text field of the colour list's current row.
QQuickItem *currentValueField(StyleView *view)
{
    // Looked up anew on each call, since the current item changes with the row; a field kept from
    // before a move belongs to the row that was left.
    auto *current = child(view, "colorList")->property("currentItem").value<QQuickItem *>();
    return findItem(current, QStringLiteral("colorValue"));
}

} // namespace

// The handler, the style and the shared engine last for the whole run, while the view belongs to
// one test: open() brings it up and cleanup() deletes it. A test may therefore change colours
// freely but must not keep a view pointer beyond its end.
class tst_StyleView : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void opensOnceAtItsMinimumSize();
    void escapeClosesAndDeletes();
    void fontRowFollowsTheShortcut();
    void keysMoveBetweenRows_data();
    void keysMoveBetweenRows();
    void buttonsActOnTheList_data();
    void buttonsActOnTheList();
    void exportWritesTheLevel_data();
    void exportWritesTheLevel();
    void screenshot();

private:
    StyleView *open();

    Utils::ShortcutHandler *m_Handler = nullptr;
    // The style behind the view. Tests change it directly to set up a case and read it to see what
    // the view wrote.
    QML::Style *m_Style = nullptr;
};

void tst_StyleView::initTestCase()
{
    QML::registerQmlTypes();
    // Made before the image provider is added, because the static getter below hands out the
    // engine that the provider goes into.
    new Utils::SharedQmlEngineHelper(this);
    m_Style = new QML::Style(true, this);
    // As the application adds it: the level selector's arrow is a branded image.
    Utils::SharedQmlEngineHelper::getSharedQmlEngine()->addImageProvider(
        Providers::BrandedImageProvider::providerId, Providers::BrandedImageProvider::instance());
    m_Handler = new Utils::ShortcutHandler(this);
}

void tst_StyleView::cleanup()
{
    // Deleting null does nothing, so this also holds for a test that stopped before a view was
    // opened.
    delete StyleView::instance();
    // Reset at the widest level the tests use. A reset at Basic leaves Standard colours alone, so
    // a ChatSecondaryText set to #123456 by the button test would leak into the next one.
    m_Style->setDefaults(QML::Style::Advanced);
}

// Goes through the shortcut handler, as a user would, and not through the view's constructor.
// Returns null both when no view appeared and when the window did not become active in time, so
// callers need a single check. Calling it again while a view is open gives the same view.
StyleView *tst_StyleView::open()
{
    m_Handler->shortcutLinkClicked(QStringLiteral("showStyleView"));
    StyleView *view = StyleView::instance();
    if (!view)
        return nullptr;
    // The keys go to the active window's focused item.
    view->requestActivate();
    return QTest::qWaitForWindowActive(view) ? view : nullptr;
}

void tst_StyleView::opensOnceAtItsMinimumSize()
{
    StyleView *view = open();
    QVERIFY(view);
    QCOMPARE(view->title(), QStringLiteral("Style view"));
    QCOMPARE(view->minimumSize(), QSize(375, 400));
    QCOMPARE(view->size(), QSize(375, 400));
    QCOMPARE(view->rootObject()->width(), 375.0);
    // The list starts at level Basic, which has seven colours.
    QCOMPARE(child(view, "colorList")->property("count").toInt(), 7);

    // A second use keeps the window and loads its QML again.
    const QPointer<QQuickItem> firstRoot = view->rootObject();
    QCOMPARE(open(), view);
    QVERIFY(view->rootObject());
    // The guarded pointer turns null when the old root is deleted. A raw pointer could hold an
    // address that the new root has been given again, and the comparison would then fail for no
    // reason.
    QVERIFY(view->rootObject() != firstRoot);
    QVERIFY(view->isVisible());
}

void tst_StyleView::escapeClosesAndDeletes()
{
    QPointer<StyleView> view = open();
    QVERIFY(view);
    // The font row is shown before closing so that the fresh view below can prove that this state
    // does not outlive the window.
    view->toggleFontSelectorVisibility();
    closingKeyClick(view, Qt::Key_Escape);
    // Polled, since the deletion may only happen once control is back in the event loop. The
    // guarded pointer then reads null instead of dangling.
    QTRY_VERIFY(!view);
    QVERIFY(!StyleView::instance());

    StyleView *fresh = open();
    QVERIFY(fresh);
    QVERIFY(!fresh->isFontSelectorVisible());
    QCOMPARE(child(fresh, "fontRow")->height(), 0.0);
}

void tst_StyleView::fontRowFollowsTheShortcut()
{
    StyleView *view = open();
    QVERIFY(view);
    QSignalSpy changed(view, &StyleView::fontSelectorVisibleChanged);
    const QKeySequence toggle
        = KeyboardShortcuts::getShortcut(KeyboardShortcuts::sStyleViewToggleFontSelector);
    // Pins the key sequence, because the key clicks below spell out the same keys by hand and
    // would miss a changed shortcut.
    QCOMPARE(toggle, QKeySequence(QStringLiteral("Ctrl+Alt+Shift+F")));
    QTest::keyClick(view, Qt::Key_F, Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier);
    QTRY_COMPARE(changed.count(), 1);
    // The signal carries the new state as its first argument.
    QCOMPARE(changed.at(0).at(0).toBool(), true);
    QCOMPARE(child(view, "fontRow")->height(), 22.0);
    QCOMPARE(child(view, "fontValue")->property("text").toString(), m_Style->getFontFamily());

    QTest::keyClick(view, Qt::Key_F, Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier);
    QTRY_COMPARE(changed.count(), 2);
    QVERIFY(!view->isFontSelectorVisible());
    // Hiding folds the row to height 0, so the list below gets its 22 px back.
    QCOMPARE(child(view, "fontRow")->height(), 0.0);
}

void tst_StyleView::keysMoveBetweenRows_data()
{
    QTest::addColumn<int>("startRow");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("nextRow");
    // Seven rows at level Basic.
    QTest::newRow("Tab") << 0 << int(Qt::Key_Tab) << 1;
    QTest::newRow("Return") << 2 << int(Qt::Key_Return) << 3;
    // Rows count from 0 to 6, so moving wraps at both ends: Down from 6 lands on 0, and Up from 0
    // lands on 6.
    QTest::newRow("Down on the last row") << 6 << int(Qt::Key_Down) << 0;
    QTest::newRow("Up on the first row") << 0 << int(Qt::Key_Up) << 6;
    QTest::newRow("Backtab") << 3 << int(Qt::Key_Backtab) << 2;
}

// The typed value reaches the style for the row that was left.
void tst_StyleView::keysMoveBetweenRows()
{
    QFETCH(int, startRow);
    QFETCH(int, key);
    QFETCH(int, nextRow);
    StyleView *view = open();
    QVERIFY(view);
    QQuickItem *list = child(view, "colorList");
    list->setProperty("currentIndex", startRow);
    // Taken before the key moves the row. Row numbers and colorNames must share one order, or the
    // check on the style would look at another colour.
    const QString colorId = m_Style->colorNames(QML::Style::Basic).at(startRow);

    QQuickItem *field = currentValueField(view);
    QVERIFY(field);
    // Changing the current row from outside moves the focus with some delay, and a key sent before
    // that would go to another item.
    QTRY_VERIFY(field->hasActiveFocus());
    // Only fills the field; the style is checked after the key, which is what hands the value
    // over.
    field->setProperty("text", QStringLiteral("#123456"));
    QTest::keyClick(view, Qt::Key(key));
    QCOMPARE(list->property("currentIndex").toInt(), nextRow);
    QCOMPARE(m_Style->getColor(colorId), QColor(QStringLiteral("#123456")));
    // The focus has to follow to the new row's field, so that a user can go on typing. The field
    // is fetched again on each poll.
    QTRY_VERIFY(currentValueField(view)->hasActiveFocus());
}

// The first row and ChatSecondaryText, a Standard colour, are #123456 when
// the button is pressed; the first row is CellSelectedBackground at level
// Basic and AccentText at Standard. An empty first row: any new colour.
void tst_StyleView::buttonsActOnTheList_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("firstRow");
    QTest::addColumn<QString>("standardColor");
    // Each channel becomes 255 minus itself: 12 gives ed, 34 gives cb and 56 gives a9.
    // ChatSecondaryText keeps #123456 because the list at level Basic does not hold it.
    QTest::newRow("Invert all") << 0 << "invertButton"
                                << "#edcba9"
                                << "#123456";
    QTest::newRow("Defaults") << 0 << "defaultsButton"
                              << "#f0f0f0"
                              << "#123456";
    // At this level the list holds ChatSecondaryText as well, so both colours return to their
    // defaults, unlike in the row above.
    QTest::newRow("Defaults at Standard") << 1 << "defaultsButton"
                                          << "#0a203f"
                                          << "#323232";
    QTest::newRow("Randomize all") << 0 << "randomizeButton"
                                   << ""
                                   << "#123456";
}

void tst_StyleView::buttonsActOnTheList()
{
    QFETCH(int, level);
    QFETCH(QString, button);
    QFETCH(QString, firstRow);
    QFETCH(QString, standardColor);
    StyleView *view = open();
    QVERIFY(view);
    // The same number serves as the selector's index and as the style's level, so the two must
    // keep the same order.
    child(view, "levelSelector")->setProperty("currentIndex", level);
    const QStringList ids = m_Style->colorNames(level);
    QCOMPARE(child(view, "colorList")->property("count").toInt(), ids.size());
    const QString standardId = QStringLiteral("ChatSecondaryText");
    m_Style->changeColor(ids.first(), QStringLiteral("#123456"));
    m_Style->changeColor(standardId, QStringLiteral("#123456"));
    // Confirms that the field follows a change made in the style, and that the button starts from
    // the known value.
    QCOMPARE(currentValueField(view)->property("text").toString(), QStringLiteral("#123456"));

    QQuickItem *target = child(view, button.toLatin1().constData());
    QVERIFY(target);
    // mouseClick takes window coordinates, so the point is mapped from the button: half its width
    // across and 5 px down from its top edge.
    QTest::mouseClick(view, Qt::LeftButton, {},
                      target->mapToScene(QPointF(target->width() / 2, 5)).toPoint());
    QVERIFY(target->hasActiveFocus());
    const QString shown = currentValueField(view)->property("text").toString();
    // Field and style must agree whatever the button did. For the random row this is the only
    // exact check on the new colour.
    QCOMPARE(shown, m_Style->getColor(ids.first()).name());
    if (firstRow.isEmpty())
        QVERIFY(shown != QLatin1String("#123456"));
    else
        QCOMPARE(shown, firstRow);
    QCOMPARE(m_Style->getColor(standardId).name(), standardColor);
}

void tst_StyleView::exportWritesTheLevel_data()
{
    QTest::addColumn<bool>("fontRowShown");
    QTest::newRow("colours only") << false;
    QTest::newRow("with the font") << true;
}

void tst_StyleView::exportWritesTheLevel()
{
    QFETCH(bool, fontRowShown);
    StyleView *view = open();
    QVERIFY(view);
    if (fontRowShown)
        view->toggleFontSelectorVisibility();

    // The button opens the dialog for a new file; the QML then exports to
    // the file chosen there.
    QObject *dialog = view->rootObject()->findChild<QObject *>(QStringLiteral("exportDialog"));
    // Found among the QObject children, because findItem walks visual items and the dialog is
    // handled here as a plain object.
    QVERIFY(dialog);
    // False makes it a dialog for saving, where a name that does not exist yet can be given.
    QCOMPARE(dialog->property("selectExisting").toBool(), false);
    QCOMPARE(dialog->property("suggestedName").toString(),
             fontRowShown ? QStringLiteral("style.csv") : QStringLiteral("colors.csv"));
    QQuickItem *button = child(view, "exportButton");
    QVERIFY(button);
    QTest::mouseClick(view, Qt::LeftButton, {},
                      button->mapToScene(QPointF(button->width() / 2, 5)).toPoint());
    QTRY_VERIFY(dialog->property("visible").toBool());
    QMetaObject::invokeMethod(dialog, "close");

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("colors.csv"));
    // The dialog was closed without a choice, so the export is called directly with a path in the
    // temporary directory. A QML function takes its untyped arguments as QVariant, hence the
    // wrapping of the URL.
    QVERIFY(QMetaObject::invokeMethod(view->rootObject(), "exportTo",
                                      Q_ARG(QVariant, QUrl::fromLocalFile(path))));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    QVERIFY(text.endsWith(QLatin1String("\r\n")));
    QStringList lines = text.split(QStringLiteral("\r\n"));
    // Every line ends in CRLF, the last one too, so the split leaves an empty string at the end:
    // seven lines give eight parts. The check above makes sure that it is this empty part which is
    // dropped.
    lines.removeLast();
    QCOMPARE(lines.size(), fontRowShown ? 8 : 7);
    // Only the seven colour lines have this form, such as "CellSelectedBackground,#f0f0f0":
    // lower-case hex without alpha. The font line follows them and is checked apart.
    for (int i = 0; i < 7; ++i)
        QVERIFY2(QRegularExpression(QStringLiteral("^[A-Za-z]+,#[0-9a-f]{6}$"))
                     .match(lines.at(i))
                     .hasMatch(),
                 qPrintable(lines.at(i)));
    if (fontRowShown)
        QCOMPARE(lines.last(), QStringLiteral("defaultFontFamily,Roboto"));
}

void tst_StyleView::screenshot()
{
    StyleView *view = open();
    QVERIFY(view);
    view->toggleFontSelectorVisibility();
    // The grab finishes later, in the event loop, and the result object has to be held until then.
    // The spy is in place before the loop runs, so it cannot miss the signal.
    const QSharedPointer<QQuickItemGrabResult> grab = view->rootObject()->grabToImage();
    QVERIFY(grab);
    QSignalSpy ready(grab.data(), &QQuickItemGrabResult::ready);
    QVERIFY(ready.wait());
    // Saving an image creates no directories. mkpath also succeeds when the directory is already
    // there.
    QVERIFY(QDir().mkpath(QStringLiteral(PELLAM_SCREENSHOT_DIR)));
    const QString path = QStringLiteral(PELLAM_SCREENSHOT_DIR "/style_view.png");
    QVERIFY(grab->image().save(path));
    qInfo().noquote() << "Style view saved to" << path;
}

// The order of the locals matters. The server has to run before QApplication is built, because
// that is when the display is connected to. On the way out the test object goes first, then the
// application, and the server last.
PELLAM_TEST_ENTRY(int argc, char *argv[])
{
    XvfbServer server;
    if (!server.startForThisProcess())
        return 1;
    QApplication application(argc, argv);
    tst_StyleView test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_style_view.moc"
