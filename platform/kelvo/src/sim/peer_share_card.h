#pragma once

#include <QtCore/QDateTime>
#include <QtGui/QImage>

namespace Kelvo {
namespace Sim {

// The picture a simulated participant shares: a card with the sharer's name
// and the time, as a desktop of 1280 x 800 pixels.
QImage peerShareCard(const QString &sharerName, const QDateTime &time);

} // namespace Sim
} // namespace Kelvo
