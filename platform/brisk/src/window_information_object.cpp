/*
 * Copies the given values once and never looks at the window again, so the object may outlive the
 * window it describes.
 */
#include "brisk/window_information_object.h"

namespace BriskClient {

WindowInformationObject::WindowInformationObject(qint64 windowId, const QString &title,
                                                 const QString &applicationName,
                                                 const QRect &geometry, QObject *parent)
    : QObject(parent)
    , m_WindowId(windowId)
    , m_Title(title)
    , m_ApplicationName(applicationName)
    , m_Geometry(geometry)
{ }

} // namespace BriskClient
