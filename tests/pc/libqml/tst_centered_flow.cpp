// The centred flow: where its children land for given widths, spacing and
// flow width, which children take no place, and what makes it lay out again.
#include "libqml/items/centered_flow.h"

#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <memory>

using IntList = QList<int>;

namespace {

const int KChildHeight = 20;

// A flow of the given width (none when negative) and spacing whose children
// have the given widths; the children at the indexes in `transparent` have
// opacity 0.
QString flowSource(int flowWidth, int spacing, const IntList &widths,
                   const IntList &transparent = {})
{
    QString source
        = QStringLiteral("import Pellam.Test 1.0\nimport QtQuick 2.15\nCenteredFlow {\n");
    // Leaving the width line out gives a flow with no width set, the case withoutWidthNeverWraps()
    // needs; a width of 0 would be written out.
    if (flowWidth >= 0)
        source += QStringLiteral("width: %1\n").arg(flowWidth);
    source += QStringLiteral("spacing: %1\n").arg(spacing);
    for (int i = 0; i < widths.size(); ++i) {
        source += QStringLiteral("Item { width: %1; height: %2; opacity: %3 }\n")
                      .arg(widths.at(i))
                      .arg(KChildHeight)
                      .arg(transparent.contains(i) ? 0 : 1);
    }
    return source + QStringLiteral("}\n");
}

// Lists positions in childItems() order, here the order of declaration. Children that take no
// place are listed too, so the expected lists have an entry for each of them.
IntList xs(const QQuickItem *flow)
{
    IntList result;
    for (const QQuickItem *child : flow->childItems())
        result << qRound(child->x());
    return result;
}

IntList ys(const QQuickItem *flow)
{
    IntList result;
    for (const QQuickItem *child : flow->childItems())
        result << qRound(child->y());
    return result;
}

} // namespace

class tst_CenteredFlow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void positions_data();
    void positions();
    void nothingTakesPart_data();
    void nothingTakesPart();
    void laysOutAgain_data();
    void laysOutAgain();
    void sameSpacingDoesNothing();
    void withoutWidthNeverWraps();
    void removedChildLeavesTheRow();

private:
    CenteredFlow *create(const QString &source);

    // Declared before m_Flow, so the flow is destroyed while its engine still exists.
    QQmlEngine m_Engine;
    std::unique_ptr<QObject> m_Flow;
};

void tst_CenteredFlow::initTestCase()
{
    qmlRegisterType<CenteredFlow>("Pellam.Test", 1, 0, "CenteredFlow");
}

// Builds a flow from source text and keeps it in m_Flow, which deletes the previous one: a
// returned pointer is good only until the next call. Faulty source logs the component's errors and
// yields null, so callers check before use.
CenteredFlow *tst_CenteredFlow::create(const QString &source)
{
    QQmlComponent component(&m_Engine);
    component.setData(source.toUtf8(), QUrl());
    m_Flow.reset(component.create());
    if (!m_Flow)
        qWarning() << component.errors();
    return qobject_cast<CenteredFlow *>(m_Flow.get());
}

void tst_CenteredFlow::positions_data()
{
    QTest::addColumn<int>("flowWidth");
    QTest::addColumn<IntList>("widths");
    QTest::addColumn<IntList>("transparent");
    QTest::addColumn<IntList>("expectedX");
    QTest::addColumn<IntList>("expectedY");
    QTest::addColumn<int>("implicitHeight");

    // Spacing 10 throughout; every child is 20 high.
    QTest::newRow("one centred row") << 300 << IntList{50, 60, 70} << IntList{}
                                     << IntList{50, 110, 180} << IntList{0, 0, 0} << 20;
    // 50 + 10 + 60 = 120 fits in 150, another 10 + 70 does not. The rows are centred separately:
    // (150 - 120) / 2 = 15 and (150 - 70) / 2 = 40. The second starts at 20 + 10 = 30 and ends at
    // 50.
    QTest::newRow("third child wraps") << 150 << IntList{50, 60, 70} << IntList{}
                                       << IntList{15, 75, 40} << IntList{0, 0, 30} << 50;
    // 50 + 10 + 60 is exactly 120: no spacing is counted after the last child, or the second one
    // would wrap.
    QTest::newRow("exact fit stays in the row")
        << 120 << IntList{50, 60} << IntList{} << IntList{0, 60} << IntList{0, 0} << 20;
    // Centring would give (100 - 150) / 2 = -25; the child is kept at 0 instead.
    QTest::newRow("wider than the flow alone")
        << 100 << IntList{150} << IntList{} << IntList{0} << IntList{0} << 20;
    // Nothing shares a row with the 150, so there are three rows at 0, 30 and 60, and 60 + 20
    // gives the height of 80.
    QTest::newRow("wide child between narrow ones")
        << 100 << IntList{30, 150, 20} << IntList{} << IntList{35, 0, 40} << IntList{0, 30, 60}
        << 80;
    // The transparent and the zero-wide child keep their place untouched.
    QTest::newRow("transparent child takes no place")
        << 300 << IntList{50, 80, 60} << IntList{1} << IntList{90, 0, 150} << IntList{0, 0, 0}
        << 20;
    // Only one spacing counts between the outer two: (300 - 50 - 10 - 60) / 2 = 90, then 90 + 50 +
    // 10 = 150.
    QTest::newRow("zero-wide child takes no place")
        << 300 << IntList{50, 0, 60} << IntList{} << IntList{90, 0, 150} << IntList{0, 0, 0} << 20;
}

void tst_CenteredFlow::positions()
{
    QFETCH(int, flowWidth);
    QFETCH(IntList, widths);
    QFETCH(IntList, transparent);
    QFETCH(IntList, expectedX);
    QFETCH(IntList, expectedY);
    QFETCH(int, implicitHeight);

    CenteredFlow *flow = create(flowSource(flowWidth, 10, widths, transparent));
    QVERIFY(flow);
    // Compared right after create(), without running the event loop, so the first layout must be
    // complete by then.
    QCOMPARE(xs(flow), expectedX);
    QCOMPARE(ys(flow), expectedY);
    QCOMPARE(flow->implicitHeight(), qreal(implicitHeight));
    QCOMPARE(flow->implicitWidth(), qreal(flowWidth));
}

void tst_CenteredFlow::nothingTakesPart_data()
{
    QTest::addColumn<IntList>("widths");
    QTest::addColumn<IntList>("transparent");
    QTest::newRow("no children") << IntList{} << IntList{};
    QTest::newRow("all transparent") << IntList{50, 60} << IntList{0, 1};
    QTest::newRow("all zero-wide") << IntList{0, 0} << IntList{};
}

void tst_CenteredFlow::nothingTakesPart()
{
    QFETCH(IntList, widths);
    QFETCH(IntList, transparent);
    CenteredFlow *flow = create(flowSource(200, 10, widths, transparent));
    QVERIFY(flow);
    // With nothing to place the implicit height is -1 and not 0, while the implicit width still
    // follows the flow's width.
    QCOMPARE(flow->implicitHeight(), qreal(-1));
    QCOMPARE(flow->implicitWidth(), qreal(200));
}

void tst_CenteredFlow::laysOutAgain_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<IntList>("expectedX");
    QTest::addColumn<IntList>("expectedY");
    // Starts as 50, 60 and a transparent 70 in a flow 300 wide, spacing 10.
    QTest::newRow("child becomes opaque") << "opacity" << IntList{50, 110, 180} << IntList{0, 0, 0};
    // (300 - 50 - 10 - 100) / 2 = 70, then 70 + 50 + 10 = 130. The transparent child stays at 0.
    QTest::newRow("child grows") << "childWidth" << IntList{70, 130, 0} << IntList{0, 0, 0};
    QTest::newRow("flow narrows") << "flowWidth" << IntList{15, 75, 0} << IntList{0, 0, 0};
    QTest::newRow("spacing grows") << "spacing" << IntList{80, 160, 0} << IntList{0, 0, 0};
    // 50 + 10 + 60 + 10 + 200 does not fit in 300: the new child starts a row.
    QTest::newRow("child added") << "added" << IntList{90, 150, 0, 50} << IntList{0, 0, 0, 30};
}

void tst_CenteredFlow::laysOutAgain()
{
    QFETCH(QString, change);
    QFETCH(IntList, expectedX);
    QFETCH(IntList, expectedY);
    CenteredFlow *flow = create(flowSource(300, 10, {50, 60, 70}, {2}));
    QVERIFY(flow);
    QCOMPARE(xs(flow), (IntList{90, 150, 0}));

    if (change == QLatin1String("opacity")) {
        // Half opacity is already enough to take a place; the child need not be fully opaque.
        flow->childItems().at(2)->setOpacity(0.5);
    } else if (change == QLatin1String("childWidth")) {
        flow->childItems().at(1)->setWidth(100);
    } else if (change == QLatin1String("flowWidth")) {
        flow->setWidth(150);
    } else if (change == QLatin1String("spacing")) {
        flow->setSpacing(30);
    } else {
        auto *added = new QQuickItem;
        // Sized before it joins, since a child of width 0 takes no place.
        added->setSize(QSizeF(200, KChildHeight));
        added->setParentItem(flow);
    }
    QCOMPARE(xs(flow), expectedX);
    QCOMPARE(ys(flow), expectedY);
}

void tst_CenteredFlow::sameSpacingDoesNothing()
{
    CenteredFlow *flow = create(flowSource(300, 10, {50, 60}));
    QVERIFY(flow);
    QSignalSpy spacingChanged(flow, &DeclarativeBasePositioner::spacingChanged);
    QSignalSpy heightChanged(flow, &QQuickItem::implicitHeightChanged);
    // Moved by hand: a new layout would put it back.
    flow->childItems().first()->setX(7);
    flow->setSpacing(10);
    QCOMPARE(spacingChanged.count(), 0);
    QCOMPARE(flow->childItems().first()->x(), qreal(7));

    flow->setSpacing(20);
    QCOMPARE(spacingChanged.count(), 1);
    // (300 - 50 - 20 - 60) / 2 = 85, then 85 + 50 + 20 = 155. It is still one row, so the height
    // below does not change.
    QCOMPARE(xs(flow), (IntList{85, 155}));
    QCOMPARE(heightChanged.count(), 0);
}

void tst_CenteredFlow::withoutWidthNeverWraps()
{
    CenteredFlow *flow = create(flowSource(-1, 10, {50, 60, 70, 400}));
    QVERIFY(flow);
    // The children need 50 + 10 + 60 + 10 + 70 + 10 + 400 = 610, yet all stay in one row because
    // no width limits them.
    QCOMPARE(ys(flow), (IntList{0, 0, 0, 0}));
    QCOMPARE(flow->implicitHeight(), qreal(KChildHeight));
}

void tst_CenteredFlow::removedChildLeavesTheRow()
{
    CenteredFlow *flow = create(flowSource(150, 10, {50, 60, 70}));
    QVERIFY(flow);
    QPointer<QQuickItem> removed = flow->childItems().at(1);
    removed->setParentItem(nullptr);
    // 50 and 70 now share the first row: 50 + 10 + 70 + 10 = 140.
    QCOMPARE(xs(flow), (IntList{10, 70}));
    QCOMPARE(ys(flow), (IntList{0, 0}));
    QCOMPARE(flow->implicitHeight(), qreal(20));
    // No longer watched: its changes move nothing.
    removed->setWidth(500);
    QCOMPARE(xs(flow), (IntList{10, 70}));
    delete removed;
}

QTEST_MAIN(tst_CenteredFlow)
#include "tst_centered_flow.moc"
