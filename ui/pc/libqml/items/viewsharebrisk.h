#pragma once

#include <QtGui/QColor>
#include <QtGui/QImage>
#include <QtQuick/QQuickPaintedItem>

namespace QML {

// Shows the frames of a received screen share.
class ViewShareBrisk : public QQuickPaintedItem
{
    Q_OBJECT
    Q_PROPERTY(double aspectRatio READ aspectRatio NOTIFY aspectRatioChanged)
    Q_PROPERTY(QColor backgroundColor READ backgroundColor WRITE setBackgroundColor)

public:
    explicit ViewShareBrisk(QQuickItem *parent = nullptr);

    double aspectRatio() const;
    QColor backgroundColor() const;

    void paint(QPainter *painter) override;

signals:
    void shareStarted();
    void aspectRatioChanged();
    // Declared for QML; the item does not emit them.
    void endSession();
    void stopShare();

public slots:
    void resizeViewShare(int w, int h);
    void shareImageReady(const QImage &frame);
    void setBackgroundColor(const QColor &color);

private:
    QImage m_Frame;
    double m_AspectRatio = 1.0;
    bool m_ShareStartAnnounced = false;
    // The users of the item always set their own colour.
    QColor m_BackgroundColor = Qt::green;
};

} // namespace QML
