/*
 * Builds the view on the shared QML engine, which must already exist.
 */
#include "qml_help_interface.h"

#include "shared_qml_engine_helper.h"

namespace Utils {

QmlHelpInterface::QmlHelpInterface(QWindow *parent)
    : QQuickView(SharedQmlEngineHelper::getSharedQmlEngine(), parent)
{ }

} // namespace Utils
