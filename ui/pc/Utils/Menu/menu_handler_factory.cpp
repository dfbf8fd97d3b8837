#include "menu_handler_factory.h"

#include <quor/apache_logger.h>

namespace Utils {

// No handler class of any kind is part of the program yet.
QObject *MenuHandlerFactory::create(Kind kind, const Arguments &)
{
    LOG_DEBUG << "no menu handler of kind " << static_cast<int>(kind);
    return nullptr;
}

} // namespace Utils
