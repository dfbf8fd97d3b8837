#pragma once

#include "kelvo/kelvo_export.h"

#include <QtCore/QString>

namespace Kelvo {
namespace Utils {

// Texts the library shows but the client translates: the client implements
// getString for the ids below and hands its provider to the library.
class KELVO_EXPORT StringProvider
{
public:
    enum StringId {
        UnknownParticipant = 0,
        GuestParticipant = 1,
        You = 2,
        ParticipantLeft = 3,
        ParticipantsJoined = 4
    };

    virtual ~StringProvider();
    // The translated text of id; an empty string for an id the provider does not know.
    virtual QString getString(int id) const = 0;
};

} // namespace Utils
} // namespace Kelvo
