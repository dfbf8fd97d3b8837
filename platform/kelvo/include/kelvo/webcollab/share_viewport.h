#pragma once

#include "kelvo/kelvo_export.h"

#include <QtCore/QObject>
#include <QtCore/QPointF>
#include <QtCore/QSize>
#include <QtCore/QSizeF>

namespace Kelvo {
namespace Webcollab {

// How a viewed share sits in its view: fitted, or at a scale of the shared
// picture's own size with a scroll position. Only the client's view changes.
class KELVO_EXPORT ShareViewport : public QObject
{
    Q_OBJECT
public:
    static constexpr int s_MinScalePercentage = 25;
    static constexpr int s_MaxScalePercentage = 400;
    static constexpr int s_ScaleStepPercentage = 25;
    // Pixels one arrow key moves the view.
    static constexpr int s_MoveStep = 40;

    explicit ShareViewport(QObject *parent = nullptr);

    void setFrameSize(const QSize &size);
    void setViewWidth(int width);
    void setViewHeight(int height);
    QSize viewSize() const { return m_View; }

    bool isFitToScreen() const { return m_FitToScreen; }
    // The scale of the picture against its own size, in percent.
    int scalePercentage() const;
    // The picture fitted into the view, keeping its aspect ratio.
    QSizeF fitToScreenSize() const;
    // The factor on the fitted size that gives the shown size.
    double scale() const;
    QSizeF contentSize() const;
    double translationX() const { return m_Translation.x(); }
    double translationY() const { return m_Translation.y(); }

    void setFitToScreen();
    void setScalePercentage(int percentage);
    void addScale(double delta);
    void startPinch();
    void updatePinchScale(double pinchScale);
    void setTranslation(double x, double y);
    void scroll(double dx, double dy);

signals:
    void changed();

private:
    // Keeps the picture over the view: centred when smaller, edges inside when larger.
    QPointF boundedTranslation(const QPointF &wanted) const;
    void apply(bool fit, int percentage, const QPointF &translation);

    QSize m_Frame;
    QSize m_View;
    bool m_FitToScreen = true;
    int m_ScalePercentage = 100;
    int m_PinchStartPercentage = 100;
    QPointF m_Translation;
};

} // namespace Webcollab
} // namespace Kelvo
