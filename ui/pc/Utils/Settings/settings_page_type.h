#pragma once

#include <QtCore/QObject>

namespace Utils {
namespace Settings {

// The settings pages, in the order in which they are offered.
class SettingsPageType
{
    Q_GADGET

public:
    enum Value {
        Invalid = -1,
        General = 0,
        Media = 1,
        IncomingCalls = 2,
        OutgoingCalls = 3,
        Voicemail = 4,
        Services = 5,
        Extensions = 6,
        Advanced = 7
    };
    Q_ENUM(Value)

    // True when value is a key of Value.
    static bool isValid(int value);
};

} // namespace Settings
} // namespace Utils
