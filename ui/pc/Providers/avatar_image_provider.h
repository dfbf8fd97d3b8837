#pragma once

#include <QtQuick/QQuickImageProvider>

namespace Providers {

// The "avatars" image provider of contact pictures while a session is open;
// the engine it is added to owns it.
class AvatarImageProvider : public QObject, public QQuickImageProvider
{
    Q_OBJECT

public:
    AvatarImageProvider();

    // Contact pictures come with the session's contact store; until then
    // every id gives no picture.
    QPixmap requestPixmap(const QString &id, QSize *size, const QSize &requestedSize) override;
};

} // namespace Providers
