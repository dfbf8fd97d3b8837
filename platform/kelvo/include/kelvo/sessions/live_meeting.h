#pragma once

#include "kelvo/kelvo_export.h"

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QUrl>

namespace Kelvo {
namespace Sessions {

// A live meeting as its join link names it.
class KELVO_EXPORT LiveMeeting : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString meetingId READ meetingId CONSTANT)
    Q_PROPERTY(QUrl url READ url CONSTANT)
public:
    LiveMeeting(const QString &meetingId, const QUrl &url, QObject *parent = nullptr);

    QString meetingId() const { return m_MeetingId; }
    QUrl url() const { return m_Url; }

private:
    const QString m_MeetingId;
    const QUrl m_Url;
};

} // namespace Sessions
} // namespace Kelvo
