#include "kelvo/utils/conference_room_helper.h"

namespace Kelvo {
namespace Utils {

ConferenceRoomHelper::ConferenceRoomHelper(QObject *parent)
    : QObject(parent)
{ }

} // namespace Utils
} // namespace Kelvo
