#pragma once

#include <QtCore/QObject>

namespace Utils {
namespace Settings {

// The sections of the settings pages.
class SettingsSectionType
{
    Q_GADGET

public:
    enum Value {
        Invalid = -1,
        Language = 0,
        Login = 1,
        Notifications = 2,
        DeviceID = 3,
        Accessibility = 4,
        SoftwareUpdate = 5,
        Audio = 6,
        Video = 7,
        TestCall = 8,
        IncomingCalls = 9,
        SupplementaryServicesAndHighlightCall = 10,
        RegisterCall = 11,
        Voicemail = 12,
        Plexa = 13,
        TeamTelephony = 14,
        PresenceRules = 15,
        Queues = 16,
        MeetingMethod = 17,
        ContactsAndCalendars = 18,
        ExtensionSettings = 19,
        ManageExtensions = 20,
        Troubleshoot = 21,
        Proxy = 22,
        Credentials = 23,
        Cookies = 24
    };
    Q_ENUM(Value)

    // True when value is a key of Value.
    static bool isValid(int value);
};

} // namespace Settings
} // namespace Utils
