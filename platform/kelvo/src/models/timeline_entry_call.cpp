/*
 * Builds history entries for calls, forcing the type to Call before the base class stores the
 * info, whatever type the caller had set.
 */
#include "kelvo/models/timeline_entry_call.h"

namespace Kelvo {
namespace Models {

namespace {

TimelineEntry::Info asCall(TimelineEntry::Info info)
{
    info.type = TimelineEntry::Call;
    return info;
}

} // namespace

TimelineEntryCall::TimelineEntryCall(Info info, CallInfo callInfo, Contacts::IContact *contact,
                                     QObject *parent)
    : TimelineEntry(asCall(info), contact, parent)
    , m_CallInfo(callInfo)
{ }

} // namespace Models
} // namespace Kelvo
