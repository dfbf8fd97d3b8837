/*
 * Paints a fresh 1280 x 800 picture in one pass from back to front: a dark vertical gradient, a
 * grid of lines over it, then the name and the time in white on top.
 */
#include "peer_share_card.h"

#include <QtGui/QFont>
#include <QtGui/QLinearGradient>
#include <QtGui/QPainter>

namespace Kelvo {
namespace Sim {

QImage peerShareCard(const QString &sharerName, const QDateTime &time)
{
    QImage card(1280, 800, QImage::Format_RGB32);
    QPainter painter(&card);
    QLinearGradient background(0, 0, 0, card.height());
    background.setColorAt(0, QColor(0x1f, 0x3a, 0x5f));
    background.setColorAt(1, QColor(0x0d, 0x1b, 0x2a));
    // Has to cover the whole card, since QImage leaves the pixels of a newly made image
    // uninitialised.
    painter.fillRect(card.rect(), background);
    painter.setPen(QColor(0x3a, 0x6e, 0xa5));
    // Lines stand at 0, 80 and so on up to 1200, 16 in all.
    for (int x = 0; x < card.width(); x += 80)
        painter.drawLine(x, 0, x, card.height());
    for (int y = 0; y < card.height(); y += 80)
        painter.drawLine(0, y, card.width(), y);
    painter.setPen(Qt::white);
    QFont font = painter.font();
    font.setPixelSize(72);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(QRect(0, 250, card.width(), 120), Qt::AlignCenter, sharerName);
    font.setPixelSize(48);
    font.setBold(false);
    painter.setFont(font);
    painter.drawText(QRect(0, 400, card.width(), 80), Qt::AlignCenter,
                     time.toString(QStringLiteral("HH:mm:ss")));
    return card;
}

} // namespace Sim
} // namespace Kelvo
