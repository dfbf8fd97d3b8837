/*
 * Turns an image id into a pixmap: it tries the contact's own avatar, falls back to a default
 * picture, scales the result and, with the 2D renderer, cuts it to the mask. The start of the id
 * serves the contact lookup, and its ending matters only for the default. Default pictures come
 * from BrandedImageProvider, so they take the style's colours.
 */
#include "avatar_image_provider.h"

#include "branded_image_provider.h"

#include <kelvo/contacts/contacts.h>
#include <kelvo/contacts/i_contact.h>
#include <kelvo/presence/presence_data.h>
#include <kelvo/setting/settings.h>

#include <QtGui/QPainter>

namespace Providers {

namespace {

// Endings of an image id and the default pictures they choose, compared in
// this order: the first ending that matches wins.
const QString s_SmallCallEnding = QStringLiteral("/small/call");
const QString s_CallEnding = QStringLiteral("/call");
const QString s_SmallGroupEnding = QStringLiteral("/small/group");
const QString s_GroupEnding = QStringLiteral("/group");
const QString s_SmallPublicRoomEnding = QStringLiteral("/small/publicroom");
const QString s_SmallEnding = QStringLiteral("/small");

const QString s_SmallCallAvatar = QStringLiteral(":/presence/avatar_callonly_small.png");
const QString s_CallAvatar = QStringLiteral(":/presence/avatar_callonly.png");
const QString s_SmallGroupAvatar = QStringLiteral(":/presence/avatar_group_small.png");
const QString s_GroupAvatar = QStringLiteral(":/presence/avatar_group.png");
const QString s_PublicRoomAvatar = QStringLiteral(":/presence/avatar_publicroom.png");
const QString s_SmallAvatar = QStringLiteral(":/presence/avatar_small.png");
const QString s_Avatar = QStringLiteral(":/presence/avatar.png");

const QString s_MaskPath = QStringLiteral(":/windows/MainWindow/avatarmask.svg");

struct DefaultPicture
{
    const QString &ending;
    const QString &picture;
};

// An ending that contains another must stand before it: "42/small/call" also ends with "/call" and
// would get the large picture if the two were swapped.
const DefaultPicture s_DefaultPictures[] = {
    {s_SmallCallEnding, s_SmallCallAvatar},        {s_CallEnding, s_CallAvatar},
    {s_SmallGroupEnding, s_SmallGroupAvatar},      {s_GroupEnding, s_GroupAvatar},
    {s_SmallPublicRoomEnding, s_PublicRoomAvatar}, {s_SmallEnding, s_SmallAvatar},
};

} // namespace

AvatarImageProvider::AvatarImageProvider(Kelvo::Contacts::Contacts *contacts, QObject *parent)
    : QObject(parent)
    , QQuickImageProvider(QQuickImageProvider::Pixmap)
    , m_Contacts(contacts)
    , m_Mask(s_MaskPath)
{ }

QPixmap AvatarImageProvider::requestPixmap(const QString &id, QSize *size,
                                           const QSize &requestedSize)
{
    QPixmap picture = contactPicture(id);
    // Remembered before the default fills in, since the masking below treats the two cases
    // differently when no size is asked for.
    const bool ownPicture = !picture.isNull();
    if (!ownPicture)
        picture = defaultPicture(id, requestedSize);
    // Both sides must be positive; a size with just one side given counts as none.
    const bool sized = requestedSize.width() > 0 && requestedSize.height() > 0;
    // The aspect ratio is kept, so a 200x100 avatar asked for at 50x50 becomes 50x25. A default
    // picture already has the requested size and is not changed by this.
    if (sized && !picture.isNull())
        picture = picture.scaled(requestedSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    // The software renderer cannot mask in QML: a contact's own picture is
    // rounded here, at the asked size or else at its own.
    if (Kelvo::Setting::Settings::is2dRendererEnabled() && !picture.isNull()
        && (sized || ownPicture))
        picture = masked(picture, sized ? requestedSize : picture.size());
    if (size)
        *size = picture.size();
    return picture;
}

QString AvatarImageProvider::defaultPictureFor(const QString &id)
{
    for (const DefaultPicture &entry : s_DefaultPictures) {
        if (id.endsWith(entry.ending))
            return entry.picture;
    }
    return s_Avatar;
}

// The contact is named by its identifier or by one of its addresses.
QPixmap AvatarImageProvider::contactPicture(const QString &id) const
{
    if (!m_Contacts)
        return QPixmap();
    // "42/small" gives "42"; an id without a slash is used whole.
    const QString key = id.section(QLatin1Char('/'), 0, 0);
    bool isNumber = false;
    const int contactId = key.toInt(&isNumber);
    Kelvo::Contacts::IContact *contact = isNumber ? m_Contacts->getContact(contactId) : nullptr;
    // Digits can also be a phone number, so a key that names no contact id is tried as an address.
    // A key too large for an int, such as "2147483648", fails the conversion and goes straight to
    // this lookup.
    if (!contact)
        contact = m_Contacts->findContactByAddress(key);
    const Kelvo::Presence::PresenceData *presence = contact ? contact->getPresence() : nullptr;
    // A null pixmap, whether the contact, its presence or its avatar is absent, makes
    // requestPixmap use the default picture.
    return presence ? presence->getAvatar() : QPixmap();
}

QPixmap AvatarImageProvider::defaultPicture(const QString &id, const QSize &requestedSize) const
{
    BrandedImageProvider *branded = BrandedImageProvider::instance();
    QSize size;
    // requestImage drops the id up to the first slash, where the update number normally stands.
    // Here the ":" takes that place: ":/presence/avatar.png" becomes "presence/avatar.png".
    return QPixmap::fromImage(branded->requestImage(defaultPictureFor(id), &size, requestedSize));
}

QPixmap AvatarImageProvider::masked(const QPixmap &picture, const QSize &size) const
{
    QPixmap result(size);
    // A new pixmap has undefined content; without this, parts that the picture does not cover
    // would show garbage.
    result.fill(Qt::transparent);
    QPainter painter(&result);
    painter.setOpacity(1.0);
    painter.drawPixmap(0, 0, picture);
    // DestinationIn keeps what is already painted in proportion to the mask's alpha: 255 leaves a
    // pixel as it is, 0 clears it. The picture must therefore be drawn before the mask.
    painter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    painter.drawImage(0, 0, m_Mask.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    return result;
}

} // namespace Providers
