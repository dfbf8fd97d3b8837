#pragma once

#include "kelvo/kelvo_export.h"

#include <QtCore/QObject>

namespace Kelvo {
namespace Models {

// The smileys the chat offers, by their stable numbers.
class KELVO_EXPORT Smileys
{
    Q_GADGET
public:
    enum SmileyType {
        None = 0,
        Happy = 1,
        Sad = 2,
        Wink = 3,
        BigGrin = 4,
        Confused = 5,
        Blushing = 6,
        StickOutTongue = 7,
        Kiss = 8,
        Shocked = 9,
        Cool = 10,
        Worried = 11,
        Devilish = 12,
        Crying = 13,
        Laughing = 14,
        StraightFace = 15,
        Angel = 16,
        Nerd = 17,
        Sleepy = 18,
        RollingEyes = 19,
        Sick = 20,
        LipsSealed = 21,
        Rose = 22,
        Coffee = 23,
        Drink = 24,
        Idea = 25,
        LoveStruck = 26,
        Bomb = 27,
        Pouting = 28,
        Relaxed = 29,
        Angry = 30
    };
    Q_ENUM(SmileyType)
};

} // namespace Models
} // namespace Kelvo
