/*
 * Maps an action to the configuration item that governs it and reads that item to tell whether the
 * action is allowed.
 */
#include "kelvo/actions/helper.h"

#include "kelvo/configuration/config.h"

namespace Kelvo {
namespace Actions {

Helper::Helper(const Configuration::Config *configuration)
    : m_Configuration(configuration)
{ }

// The result is -1 for an action without an item, so test it before looking up a value. Some
// actions share an item: AddParticipantsTo follows AudioCalls, as Call does.
int Helper::allowingItem(Action::Id id)
{
    switch (id) {
    case Action::Call:
        return Configuration::ConfigItem::AudioCalls;
    case Action::VideoCall:
        return Configuration::ConfigItem::VideoCalls;
    case Action::JaskCall:
    case Action::PullCommsSessionCall:
        return Configuration::ConfigItem::JaskCalls;
    case Action::ParkCall:
        return Configuration::ConfigItem::CallPark;
    case Action::Chat:
        return Configuration::ConfigItem::Chat;
    case Action::CallTransferTo:
        return Configuration::ConfigItem::CallTransfer;
    case Action::AddParticipantsTo:
        return Configuration::ConfigItem::AudioCalls;
    default:
        return -1;
    }
}

// The three group flags don't affect the answer. Without a configuration the answer is false.
bool Helper::isEnabledForGroup(Action::Id id, bool forGroup, bool includesOwnContact,
                               bool includesExternalContacts) const
{
    Q_UNUSED(forGroup)
    Q_UNUSED(includesOwnContact)
    Q_UNUSED(includesExternalContacts)
    const int item = allowingItem(id);
    return item >= 0 && m_Configuration && m_Configuration->value(item).toBool();
}

} // namespace Actions
} // namespace Kelvo
