#pragma once

#include "kelvo/kelvo_export.h"

#include <QtCore/QObject>
#include <QtGui/QImage>

namespace Kelvo {
namespace Webcollab {

// The icons of the applications that can be shared, by process id.
class KELVO_EXPORT ApplicationIcons : public QObject
{
    Q_OBJECT
public:
    explicit ApplicationIcons(QObject *parent = nullptr);

    // The window icon of that process (only this program's is known); null otherwise.
    QImage getApplicationIcon(qint64 processId) const;

signals:
    void iconLoaded(qint64 processId);
};

} // namespace Webcollab
} // namespace Kelvo
