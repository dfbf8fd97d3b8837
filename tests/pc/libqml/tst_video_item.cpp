// The video item over its renderer: nothing drawn before the first frame,
// each announced frame drawn stretched over the item, the aspect ratio, and
// the renderer's lifetime.
#include "libqml/items/video_item.h"

#include <kelvo/media_engine/i_video_renderer.h>

#include <QtGui/QGuiApplication>
#include <QtQuick/QQuickItemGrabResult>
#include <QtQuick/QQuickWindow>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <memory>
#include <thread>

using Kelvo::MediaEngine::IVideoRenderer;
using QML::VideoItem;

namespace {

// Where the item draws nothing.
const QColor KNothing(Qt::transparent);

QImage frame(const QSize &size, const QColor &color)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(color);
    return image;
}

// The colour the window's content shows at a point, as the scene graph
// draws it now.
QColor shownAt(QQuickWindow &window, const QPoint &point)
{
    const QSharedPointer<QQuickItemGrabResult> grab = window.contentItem()->grabToImage();
    if (!grab)
        return QColor();
    QSignalSpy ready(grab.data(), &QQuickItemGrabResult::ready);
    if (!ready.wait())
        return QColor();
    const QColor color = grab->image().pixelColor(point);
    return color.alpha() == 0 ? KNothing : color;
}

} // namespace

class tst_VideoItem : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void nothingBeforeTheFirstFrame();
    void framesFollowTheRenderer_data();
    void framesFollowTheRenderer();
    void frameFromAnotherThread();
    void resizeStretchesTheFrame();
    void rendererLivesWithTheItem();

private:
    std::unique_ptr<QQuickWindow> m_Window;
    VideoItem *m_Item = nullptr;
};

void tst_VideoItem::init()
{
    m_Window.reset(new QQuickWindow);
    m_Window->resize(200, 150);
    m_Item = new VideoItem(m_Window->contentItem());
    m_Item->setSize(QSizeF(160, 90));
    m_Window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_Window.get()));
}

void tst_VideoItem::cleanup()
{
    m_Window.reset();
}

void tst_VideoItem::nothingBeforeTheFirstFrame()
{
    QCOMPARE(m_Item->videoAspectRatio(), 0.0f);
    QVERIFY(m_Item->flags() & QQuickItem::ItemHasContents);
    // A repaint announced without a frame draws nothing and keeps going.
    emit m_Item->getRenderer()->updatePainting();
    m_Item->update();
    QCOMPARE(shownAt(*m_Window, QPoint(80, 45)), KNothing);
    QVERIFY(!m_Item->getRenderer()->isFirstFrameRendered());
}

// Frame sizes and colours presented one after the other; the item shows the
// last one and reports its aspect ratio.
void tst_VideoItem::framesFollowTheRenderer_data()
{
    QTest::addColumn<QList<QSize>>("sizes");
    QTest::addColumn<QList<QColor>>("colors");
    QTest::addColumn<float>("aspectRatio");
    QTest::addColumn<int>("ratioChanges");
    QTest::newRow("one wide frame")
        << QList<QSize>{{320, 180}} << QList<QColor>{Qt::red} << 320.0f / 180.0f << 1;
    QTest::newRow("same size twice") << QList<QSize>{{320, 180}, {320, 180}}
                                     << QList<QColor>{Qt::red, Qt::blue} << 320.0f / 180.0f << 1;
    QTest::newRow("portrait after wide")
        << QList<QSize>{{320, 180}, {90, 160}} << QList<QColor>{Qt::red, Qt::green}
        << 90.0f / 160.0f << 2;
}

void tst_VideoItem::framesFollowTheRenderer()
{
    QFETCH(QList<QSize>, sizes);
    QFETCH(QList<QColor>, colors);
    QFETCH(float, aspectRatio);
    QFETCH(int, ratioChanges);
    QSignalSpy ratioChanged(m_Item, &VideoItem::videoAspectRatioChanged);
    IVideoRenderer *renderer = m_Item->getRenderer();
    for (int i = 0; i < sizes.size(); ++i) {
        renderer->presentFrame(frame(sizes.at(i), colors.at(i)));
        QTRY_COMPARE(shownAt(*m_Window, QPoint(80, 45)), colors.at(i));
    }
    QCOMPARE(ratioChanged.count(), ratioChanges);
    QCOMPARE(ratioChanged.last().at(0).toFloat(), aspectRatio);
    QCOMPARE(m_Item->videoAspectRatio(), aspectRatio);
    QCOMPARE(m_Item->property("renderer").value<QObject *>(), renderer);
    QTRY_VERIFY(renderer->isFirstFrameRendered());
    // Outside the item the window stays as it was.
    QCOMPARE(shownAt(*m_Window, QPoint(180, 120)), KNothing);
}

// Frames arrive on the stream's thread; the repaint still happens on the GUI
// thread, and the frame is read whole.
void tst_VideoItem::frameFromAnotherThread()
{
    IVideoRenderer *renderer = m_Item->getRenderer();
    std::thread stream([renderer] {
        for (const QColor &color : {QColor(Qt::red), QColor(Qt::yellow), QColor(Qt::cyan)})
            renderer->presentFrame(frame(QSize(64, 48), color));
    });
    stream.join();
    QTRY_COMPARE(shownAt(*m_Window, QPoint(80, 45)), QColor(Qt::cyan));
    QTRY_COMPARE(m_Item->videoAspectRatio(), 64.0f / 48.0f);
}

void tst_VideoItem::resizeStretchesTheFrame()
{
    m_Item->getRenderer()->presentFrame(frame(QSize(16, 9), Qt::magenta));
    QTRY_COMPARE(shownAt(*m_Window, QPoint(80, 45)), QColor(Qt::magenta));
    QCOMPARE(shownAt(*m_Window, QPoint(190, 140)), KNothing);
    m_Item->setSize(QSizeF(200, 150));
    QTRY_COMPARE(shownAt(*m_Window, QPoint(190, 140)), QColor(Qt::magenta));
}

void tst_VideoItem::rendererLivesWithTheItem()
{
    QPointer<IVideoRenderer> renderer = m_Item->getRenderer();
    QVERIFY(renderer);
    QVERIFY(renderer->parent() == nullptr);
    delete m_Item;
    QVERIFY(!renderer);
}

QTEST_MAIN(tst_VideoItem)
#include "tst_video_item.moc"
