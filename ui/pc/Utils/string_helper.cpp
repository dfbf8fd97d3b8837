/*
 * Answers each string id with an empty text and logs the id.
 */
#include "string_helper.h"

#include <quor/apache_logger.h>

namespace Utils {

StringHelper::StringHelper(QObject *parent)
    : QObject(parent)
{ }

QString StringHelper::getString(int id) const
{
    LOG_DEBUG << "No translated text for string id " << id;
    return QString();
}

} // namespace Utils
