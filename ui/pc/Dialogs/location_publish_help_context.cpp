/*
 * Defines the fixed string that names one dialog's help context.
 */
#include "location_publish_help_context.h"

namespace Dialogs {

const QString s_LocationPublishHelpContext(QStringLiteral("locationPublish"));

} // namespace Dialogs
