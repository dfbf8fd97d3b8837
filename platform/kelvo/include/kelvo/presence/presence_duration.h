#pragma once

#include "kelvo/kelvo_export.h"

#include <QtCore/QObject>

namespace Kelvo {
namespace Presence {

// How long a chosen availability lasts, in the order the presence dialog offers them.
class KELVO_EXPORT PresenceDuration : public QObject
{
    Q_OBJECT
public:
    enum Duration {
        DForever = 0,
        D30Minutes = 1,
        D45Minutes = 2,
        D1Hour = 3,
        D2Hours = 4,
        D3Hours = 5,
        D4Hours = 6,
        D24Hours = 7,
        DEndOfToday = 8,
        DCustom = 9
    };
    Q_ENUM(Duration)
};

} // namespace Presence
} // namespace Kelvo
