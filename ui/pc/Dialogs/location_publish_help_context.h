#pragma once

#include <QtCore/QString>

namespace Dialogs {

// The help context of the location-publishing dialog, never translated: help
// opened from the dialog carries it as the query item "context".
extern const QString s_LocationPublishHelpContext;

} // namespace Dialogs
