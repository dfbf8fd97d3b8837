/*
 * Builds an object that carries signals and keeps no state.
 */
#include "shortcut_handler.h"

namespace Utils {

ShortcutHandler::ShortcutHandler(QObject *parent)
    : QObject(parent)
{ }

} // namespace Utils
