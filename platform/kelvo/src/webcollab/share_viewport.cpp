/*
 * Works out how a shared frame is scaled and placed in a view. Changes go through apply(), which
 * stores mode, percentage and bounded translation and emits changed() when one of them differs.
 * Percentages refer to the frame's own size, whereas scale() is relative to the size that fits the
 * view. A 2000x1000 frame in a 1000x1000 view fits at 1000x500, so fit mode reports 50 percent; at
 * 100 percent scale() is 2 and the content is 2000x1000.
 */
#include "kelvo/webcollab/share_viewport.h"

#include <QtCore/QtMath>

namespace Kelvo {
namespace Webcollab {

ShareViewport::ShareViewport(QObject *parent)
    : QObject(parent)
{ }

void ShareViewport::setFrameSize(const QSize &size)
{
    if (m_Frame == size)
        return;
    m_Frame = size;
    // The old translation may be out of bounds for the new frame, so it is bounded again.
    // changed() is also emitted here because apply() doesn't notice that the fitted size differs.
    apply(m_FitToScreen, m_ScalePercentage, m_Translation);
    emit changed();
}

void ShareViewport::setViewWidth(int width)
{
    if (m_View.width() == width)
        return;
    m_View.setWidth(width);
    apply(m_FitToScreen, m_ScalePercentage, m_Translation);
    emit changed();
}

void ShareViewport::setViewHeight(int height)
{
    if (m_View.height() == height)
        return;
    m_View.setHeight(height);
    apply(m_FitToScreen, m_ScalePercentage, m_Translation);
    emit changed();
}

QSizeF ShareViewport::fitToScreenSize() const
{
    if (m_Frame.isEmpty() || m_View.isEmpty())
        return QSizeF(qMax(0, m_View.width()), qMax(0, m_View.height()));
    return QSizeF(m_Frame).scaled(QSizeF(m_View), Qt::KeepAspectRatio);
}

int ShareViewport::scalePercentage() const
{
    if (!m_FitToScreen || m_Frame.isEmpty())
        return m_ScalePercentage;
    return qRound(100.0 * fitToScreenSize().width() / m_Frame.width());
}

double ShareViewport::scale() const
{
    const QSizeF fit = fitToScreenSize();
    if (m_FitToScreen || fit.width() <= 0 || m_Frame.isEmpty())
        return 1.0;
    return m_ScalePercentage / 100.0 * m_Frame.width() / fit.width();
}

QSizeF ShareViewport::contentSize() const
{
    return fitToScreenSize() * scale();
}

void ShareViewport::setFitToScreen()
{
    apply(true, m_ScalePercentage, QPointF());
}

void ShareViewport::setScalePercentage(int percentage)
{
    apply(false, qBound(s_MinScalePercentage, percentage, s_MaxScalePercentage), m_Translation);
}

void ShareViewport::addScale(double delta)
{
    // Starts from the percentage in effect, so leaving fit mode causes no jump: 50 with a delta of
    // 0.1 gives 60.
    setScalePercentage(scalePercentage() + qRound(delta * 100));
}

void ShareViewport::startPinch()
{
    m_PinchStartPercentage = scalePercentage();
}

void ShareViewport::updatePinchScale(double pinchScale)
{
    // pinchScale counts from startPinch(), not from the last update: with a start at 50, 1.2 and
    // then 1.5 give 60 and 75.
    setScalePercentage(qRound(m_PinchStartPercentage * pinchScale));
}

void ShareViewport::setTranslation(double x, double y)
{
    apply(m_FitToScreen, m_ScalePercentage, QPointF(x, y));
}

void ShareViewport::scroll(double dx, double dy)
{
    apply(m_FitToScreen, m_ScalePercentage, m_Translation + QPointF(dx, dy));
}

QPointF ShareViewport::boundedTranslation(const QPointF &wanted) const
{
    const QSizeF content = contentSize();
    auto bound = [](double value, double contentSide, int viewSide) {
        // Content no larger than the view is centred: 500 in 1000 sits at 250. Larger content may
        // move only until its edge meets the view's: 2000 in 1000 allows -1000 to 0.
        if (contentSide <= viewSide)
            return (viewSide - contentSide) / 2;
        return qBound(viewSide - contentSide, value, 0.0);
    };
    return QPointF(bound(wanted.x(), content.width(), m_View.width()),
                   bound(wanted.y(), content.height(), m_View.height()));
}

void ShareViewport::apply(bool fit, int percentage, const QPointF &translation)
{
    const bool wasFit = m_FitToScreen;
    const int oldPercentage = m_ScalePercentage;
    const QPointF oldTranslation = m_Translation;
    // Mode and percentage must be stored first, since boundedTranslation() reads them through
    // contentSize().
    m_FitToScreen = fit;
    m_ScalePercentage = percentage;
    m_Translation = boundedTranslation(translation);
    if (wasFit != m_FitToScreen || oldPercentage != m_ScalePercentage
        || oldTranslation != m_Translation)
        emit changed();
}

} // namespace Webcollab
} // namespace Kelvo
