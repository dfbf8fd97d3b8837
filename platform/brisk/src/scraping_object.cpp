/*
 * Forwards a capture target's type and id to the matching ScrapingObjectManager call, for an image
 * at once or a future.
 */
#include "brisk/scraping_object.h"

namespace BriskClient {

ScrapingObject::ScrapingObject(Type type, qint64 targetId, const QString &name, QObject *parent,
                               bool useStaticName)
    : QObject(parent)
    , m_Type(type)
    , m_TargetId(targetId)
    , m_Name(name)
    , m_UseStaticName(useStaticName)
{ }

QImage ScrapingObject::grabImage() const
{
    switch (m_Type) {
    case Display:
        return ScrapingObjectManager::getDisplayImage(m_TargetId);
    case Window:
        return ScrapingObjectManager::getWindowImage(m_TargetId);
    case Application:
        return ScrapingObjectManager::getApplicationImage(m_TargetId);
    }
    // Reached only with a value outside the enum.
    return QImage();
}

ImageFuturePtr ScrapingObject::getScrape() const
{
    switch (m_Type) {
    case Display:
        return ScrapingObjectManager::asyncGetDisplayImage(m_TargetId);
    case Window:
        return ScrapingObjectManager::asyncGetWindowImage(m_TargetId);
    case Application:
        // Leaves the switch so that the application call below also serves a value outside the
        // enum, and every path returns a future.
        break;
    }
    return ScrapingObjectManager::asyncGetApplicationImage(m_TargetId);
}

} // namespace BriskClient
