#pragma once

#include "kelvo/actions/action.h"
#include "kelvo/configuration/config_item.h"
#include "kelvo/kelvo_export.h"

#include <QtCore/QPointer>

namespace Kelvo {
namespace Configuration {
class Config;
}

namespace Actions {

// Answers whether the account's configuration allows an action, without a
// source: for menus that are offered before any contact is chosen.
class KELVO_EXPORT Helper
{
public:
    explicit Helper(const Configuration::Config *configuration);

    // The configuration item that allows a call action (AudioCalls,
    // VideoCalls, JaskCalls for a call from the desk phone); -1 for an action
    // without such an item.
    static int allowingItem(Action::Id id);

    // Whether the action may be started with a group of contacts. The
    // simulated server decides by the configuration item of the action alone;
    // the description of the group does not change its answer. False for an
    // action without a configuration item and without a configuration.
    bool isEnabledForGroup(Action::Id id, bool forGroup, bool includesOwnContact,
                           bool includesExternalContacts) const;

private:
    QPointer<const Configuration::Config> m_Configuration;
};

} // namespace Actions
} // namespace Kelvo
