#pragma once

#include <QtCore/QPointer>
#include <QtGui/QColor>
#include <QtGui/QImage>
#include <QtQml/QQmlParserStatus>
#include <QtQuick/QQuickPaintedItem>

namespace Kelvo {
namespace Webcollab {
class WebcollabNew;
}
} // namespace Kelvo

namespace QML {

// Shows the frames of a received screen share, placed and scaled as the bound
// share room says (zoom, scroll, fit to the view).
class ViewShareBrisk : public QQuickPaintedItem
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(double aspectRatio READ aspectRatio NOTIFY aspectRatioChanged)
    Q_PROPERTY(QObject *webcollab READ webcollab WRITE setWebCollab)
    Q_PROPERTY(QColor backgroundColor READ backgroundColor WRITE setBackgroundColor)

public:
    explicit ViewShareBrisk(QQuickItem *parent = nullptr);

    double aspectRatio() const;
    QObject *webcollab() const;
    QColor backgroundColor() const;
    QImage frame() const { return m_Frame; }

    void paint(QPainter *painter) override;
    void classBegin() override { }
    void componentComplete() override { }

signals:
    void shareStarted();
    void aspectRatioChanged();
    // Declared for QML; the item does not emit them.
    void endSession();
    void stopShare();

public slots:
    void resizeViewShare(int w, int h);
    void shareImageReady(const QImage &frame);
    void setWebCollab(QObject *wc);
    void setBackgroundColor(const QColor &color);

private:
    void pushViewSize();

    QImage m_Frame;
    double m_AspectRatio = 1.0;
    bool m_ShareStartAnnounced = false;
    // The users of the item always set their own colour.
    QColor m_BackgroundColor = Qt::green;
    QPointer<Kelvo::Webcollab::WebcollabNew> m_Webcollab;
};

} // namespace QML
