#pragma once

#include <QtCore/QPointer>
#include <QtGui/QImage>
#include <QtGui/QPixmap>
#include <QtQuick/QQuickImageProvider>

namespace Kelvo {
namespace Contacts {
class Contacts;
}
} // namespace Kelvo

namespace Providers {

// The "avatars" image provider of contact pictures: an image id names a
// contact by the text before its first "/"; a contact without a picture of
// its own gets the branded default picture that the id's ending chooses.
// With the software renderer, which cannot mask in QML, the picture comes
// back already cut to the round avatar mask. The caller owns it.
class AvatarImageProvider : public QObject, public QQuickImageProvider
{
    Q_OBJECT

public:
    explicit AvatarImageProvider(Kelvo::Contacts::Contacts *contacts, QObject *parent = nullptr);

    QPixmap requestPixmap(const QString &id, QSize *size, const QSize &requestedSize) override;

    // The branded name of the default picture for an image id.
    static QString defaultPictureFor(const QString &id);

private:
    QPixmap contactPicture(const QString &id) const;
    QPixmap defaultPicture(const QString &id, const QSize &requestedSize) const;
    QPixmap masked(const QPixmap &picture, const QSize &size) const;

    QPointer<Kelvo::Contacts::Contacts> m_Contacts;
    // An image, not a pixmap: the engine that owns the provider may go
    // after the application, when no pixmap may exist any more.
    QImage m_Mask;
};

} // namespace Providers
