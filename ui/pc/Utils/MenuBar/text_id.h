#pragma once

#include <QtCore/QObject>

namespace Utils {
namespace MenuBar {

// Menu rows whose text is set at run time.
class TextId
{
    Q_GADGET

public:
    enum Value {
        ESelectedContactName = 206,
        EActiveCommunications = 207,
        EParticipants = 208,
        ECallAs = 209,
        EInvalid = 210
    };
    Q_ENUM(Value)
};

} // namespace MenuBar
} // namespace Utils
