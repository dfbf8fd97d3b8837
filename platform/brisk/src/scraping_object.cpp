#include "brisk/scraping_object.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QPixmap>
#include <QtGui/QScreen>

namespace BriskClient {

ScrapingObject::ScrapingObject(Type type, qint64 targetId, const QString &name, QObject *parent)
    : QObject(parent)
    , m_Type(type)
    , m_TargetId(targetId)
    , m_Name(name)
{ }

QImage ScrapingObject::grabImage() const
{
    const QList<QScreen *> screens = QGuiApplication::screens();
    switch (m_Type) {
    case Display:
        if (m_TargetId < 0 || m_TargetId >= screens.size())
            return QImage();
        return screens.at(static_cast<int>(m_TargetId))->grabWindow(0).toImage();
    case Window:
        if (screens.isEmpty())
            return QImage();
        return QGuiApplication::primaryScreen()->grabWindow(static_cast<WId>(m_TargetId)).toImage();
    case Application:
        break;
    }
    return QImage();
}

} // namespace BriskClient
