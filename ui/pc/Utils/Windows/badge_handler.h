#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtQuick/QQuickImageProvider>

namespace Kelvo {
namespace Models {
class Timeline;
}
} // namespace Kelvo

namespace Utils {

// The counts behind the main window's badges, in step with the history
// model: new chats, missed calls and unread voice mails. It is also the
// image provider "badge" that draws the information badge, a red triangle.
class BadgeHandler : public QObject, public QQuickImageProvider
{
    Q_OBJECT
    Q_PROPERTY(int missedChatCount READ getMissedChatCount NOTIFY missedChatCountChanged)
    Q_PROPERTY(int missedCallCount READ getMissedCallCount NOTIFY missedCallCountChanged)
    Q_PROPERTY(int voicemailCount READ getVoicemailCount NOTIFY voiceMailCountChanged)
    Q_PROPERTY(int badgeCount READ getBadgeCount NOTIFY badgeCountChanged)

public:
    // "badge".
    static const QString providerId;

    // history may be null: every count stays 0.
    BadgeHandler(Kelvo::Models::Timeline *history, ImageType imageType, QObject *parent);
    ~BadgeHandler() override;

    int getMissedChatCount() const;
    int getMissedCallCount() const;
    int getVoicemailCount() const;
    int getBadgeCount() const;

    // "infoBadge" and "infoBadgeActive": the triangle over the whole pixmap.
    QPixmap requestPixmap(const QString &id, QSize *size, const QSize &requestedSize) override;

signals:
    void missedChatCountChanged();
    void missedCallCountChanged();
    void voiceMailCountChanged();
    void badgeCountChanged();

public slots:
    void onMissedChatCountChanged();
    void onMissedCallCountChanged();
    void onNewVoiceMailCountChanged();

private:
    Kelvo::Models::Timeline *senderHistory() const;

    int m_MissedChatCount = 0;
    int m_MissedCallCount = 0;
    int m_VoicemailCount = 0;
};

} // namespace Utils
