#pragma once

#include <QtCore/QObject>

namespace Utils {

// What a communication's user interface shows and where it is shown.
class CommsUIDefs
{
    Q_GADGET

public:
    enum CommsUIState {
        CommsNone = 0,
        CommsChat = 1,
        CommsAudioCall = 2,
        CommsRemoteVideo = 3,
        CommsLocalVideo = 4,
        CommsShare = 5
    };
    Q_ENUM(CommsUIState)

    enum UiShowMode { NoUiShown = 0, ShownInWindow = 1, ShownInTab = 2 };
    Q_ENUM(UiShowMode)
};

} // namespace Utils
