#pragma once

#include "kelvo/kelvo_export.h"

#include <QtCore/QDateTime>
#include <QtCore/QMetaType>
#include <QtCore/QString>

namespace Kelvo {
namespace Data {
namespace Message {

// One chat message as the chat model announces it.
class KELVO_EXPORT Data
{
public:
    enum Direction { Outgoing = 0, Incoming = 1 };

    Data() = default;
    Data(const QString &id, const QString &sender, const QString &content,
         const QDateTime &utcTimestamp, Direction direction);

    QString getId() const { return m_Id; }
    // The sender's address; the user's own for outgoing messages.
    QString getSender() const { return m_Sender; }
    // The plain text of the message, as the sender wrote it.
    QString getContent() const { return m_Content; }
    QDateTime getUtcTimestamp() const { return m_UtcTimestamp; }
    QDateTime getLocalTimestamp() const { return m_UtcTimestamp.toLocalTime(); }
    Direction getDirection() const { return m_Direction; }

private:
    QString m_Id;
    QString m_Sender;
    QString m_Content;
    QDateTime m_UtcTimestamp;
    Direction m_Direction = Incoming;
};

} // namespace Message
} // namespace Data
} // namespace Kelvo

Q_DECLARE_METATYPE(Kelvo::Data::Message::Data)
