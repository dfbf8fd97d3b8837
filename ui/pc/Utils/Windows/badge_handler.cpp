/*
 * Keeps three counts copied from the history model, publishes their sum as the badge count, and
 * paints the badge picture on request. A change signal of the history runs a slot that takes the
 * model from sender(), stores the new count and only then announces it, so a listener that reads
 * the getters sees the new value. Drawing uses none of the counts.
 */
#include "badge_handler.h"

#include "Utils/Core/checked_connect.h"
#include "libqml/utils/style.h"

#include <kelvo/models/timeline.h>

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

namespace Utils {

using Kelvo::Models::Timeline;

const QString BadgeHandler::providerId = QStringLiteral("badge");

// The voice-mail count stays 0 until the history first reports a change.
BadgeHandler::BadgeHandler(Timeline *history, ImageType imageType, QObject *parent)
    : QObject(parent)
    , QQuickImageProvider(imageType)
{
    if (history) {
        CONNECT(history, &Timeline::newChatsCountChanged, this,
                &BadgeHandler::onMissedChatCountChanged);
        CONNECT(history, &Timeline::newCallsCountChanged, this,
                &BadgeHandler::onMissedCallCountChanged);
        CONNECT(history, &Timeline::newVoiceMailsCountChanged, this,
                &BadgeHandler::onNewVoiceMailCountChanged);
        m_MissedChatCount = history->newChatsCount();
        m_MissedCallCount = history->newCallsCount();
    }
    emit badgeCountChanged();
}

BadgeHandler::~BadgeHandler()
{
    // The counts drop to 0 before the signal, so a directly connected listener that reads the sum
    // while the handler goes away gets 0.
    m_MissedChatCount = 0;
    m_MissedCallCount = 0;
    m_VoicemailCount = 0;
    emit badgeCountChanged();
}

int BadgeHandler::getMissedChatCount() const
{
    return m_MissedChatCount;
}

int BadgeHandler::getMissedCallCount() const
{
    return m_MissedCallCount;
}

int BadgeHandler::getVoicemailCount() const
{
    return m_VoicemailCount;
}

int BadgeHandler::getBadgeCount() const
{
    return m_MissedChatCount + m_MissedCallCount + m_VoicemailCount;
}

Timeline *BadgeHandler::senderHistory() const
{
    // sender() is set only while a signal runs the slot, so a direct call of one of the slots gets
    // null here and changes nothing.
    return qobject_cast<Timeline *>(sender());
}

void BadgeHandler::onMissedChatCountChanged()
{
    const Timeline *history = senderHistory();
    if (!history)
        return;
    m_MissedChatCount = history->newChatsCount();
    emit missedChatCountChanged();
    emit badgeCountChanged();
}

void BadgeHandler::onMissedCallCountChanged()
{
    const Timeline *history = senderHistory();
    if (!history)
        return;
    m_MissedCallCount = history->newCallsCount();
    emit missedCallCountChanged();
    emit badgeCountChanged();
}

void BadgeHandler::onNewVoiceMailCountChanged()
{
    const Timeline *history = senderHistory();
    // Compares first: with 3 stored and 3 unread nothing is announced, with 4 both signals go out.
    if (!history || history->unreadVoiceMailsCount() == m_VoicemailCount)
        return;
    m_VoicemailCount = history->unreadVoiceMailsCount();
    emit voiceMailCountChanged();
    emit badgeCountChanged();
}

QPixmap BadgeHandler::requestPixmap(const QString &id, QSize *size, const QSize &requestedSize)
{
    // Without a valid requested size the pixmap is null, nothing is drawn and the reported size is
    // 0x0.
    QPixmap pixmap(requestedSize.isValid() ? requestedSize : QSize());
    if (id == QLatin1String("infoBadge") || id == QLatin1String("infoBadgeActive")) {
        pixmap.fill(Qt::transparent);
        if (!pixmap.isNull()) {
            // A 16x16 pixmap gives the corners (8,0), (16,16) and (0,16).
            const QRectF rect = pixmap.rect();
            QPainterPath triangle;
            triangle.moveTo(rect.center().x(), rect.top());
            triangle.lineTo(rect.bottomRight());
            triangle.lineTo(rect.bottomLeft());
            triangle.closeSubpath();
            const QColor red = QML::Style::instance()->getColor(QStringLiteral("SymbolicRed"));
            // The painter ends with this block, before the pixmap is scaled and returned.
            QPainter painter(&pixmap);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(QPen(red, 1.5, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
            painter.setBrush(red);
            painter.drawPath(triangle);
        }
    }
    if (requestedSize.isValid())
        pixmap = pixmap.scaled(requestedSize, Qt::KeepAspectRatio, Qt::FastTransformation);
    if (size)
        *size = pixmap.size();
    return pixmap;
}

} // namespace Utils
