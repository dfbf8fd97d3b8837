#pragma once

#include "kelvo/models/timeline_entry.h"

namespace Kelvo {
namespace Models {

// A call of the history: whether it was missed and whether the server
// redirected it to a hunt group.
class KELVO_EXPORT TimelineEntryCall : public TimelineEntry
{
    Q_OBJECT
    Q_PROPERTY(bool missed READ isMissed CONSTANT)
    Q_PROPERTY(bool redirectedToHuntGroup READ isRedirectedToHuntGroup CONSTANT)
public:
    struct CallInfo
    {
        bool missed = false;
        bool redirectedToHuntGroup = false;
    };

    // The entry type is always Call.
    TimelineEntryCall(Info info, CallInfo callInfo, Contacts::IContact *contact,
                      QObject *parent = nullptr);

    bool isMissed() const { return m_CallInfo.missed; }
    bool isRedirectedToHuntGroup() const { return m_CallInfo.redirectedToHuntGroup; }

private:
    CallInfo m_CallInfo;
};

} // namespace Models
} // namespace Kelvo
