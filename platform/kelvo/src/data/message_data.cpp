/*
 * Fills a message's fields from the caller's values, turning the timestamp into UTC so that the
 * same instant is stored whatever time zone it came in.
 */
#include "kelvo/data/message_data.h"

namespace Kelvo {
namespace Data {
namespace Message {

Data::Data(const QString &id, const QString &sender, const QString &content,
           const QDateTime &utcTimestamp, Direction direction)
    : m_Id(id)
    , m_Sender(sender)
    , m_Content(content)
    , m_UtcTimestamp(utcTimestamp.toUTC())
    , m_Direction(direction)
{ }

} // namespace Message
} // namespace Data
} // namespace Kelvo
