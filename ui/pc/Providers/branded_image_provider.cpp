/*
 * Delivers pictures in the colours of the current style: requestImage finds the path in the style,
 * loads the stored file, tints it and then scales it. A running number in the address is raised on
 * each colour change. It only makes the addresses differ, as requestImage cuts it off unread.
 */
#include "branded_image_provider.h"

#include "Utils/Core/checked_connect.h"
#include "libqml/utils/style.h"

#include <quor/checks.h>

#include <QtCore/QPointer>

namespace Providers {

namespace {

// Becomes null when the provider is deleted, so the next instance() call creates a new one and
// does not return a dangling pointer.
QPointer<BrandedImageProvider> s_Instance;
constexpr int kNumberRange = 10000;

} // namespace

const QString BrandedImageProvider::providerId = QStringLiteral("branded_imgs");

BrandedImageProvider::BrandedImageProvider()
    : QQuickImageProvider(QQuickImageProvider::Image)
{
    CONNECT(QML::Style::instance(), &QML::Style::colorsChanged, this,
            &BrandedImageProvider::updateNumber);
}

BrandedImageProvider *BrandedImageProvider::instance()
{
    if (!s_Instance)
        s_Instance = new BrandedImageProvider;
    return s_Instance;
}

QString BrandedImageProvider::pathPrefix() const
{
    return QStringLiteral("image://%1/%2/").arg(providerId).arg(m_UpdateNumber);
}

void BrandedImageProvider::updateNumber()
{
    // Wraps round: 9999 is followed by 0.
    m_UpdateNumber = (m_UpdateNumber + 1) % kNumberRange;
}

// The id is the update number, "/" and the image path; every state of an
// image is drawn from its one stored file.
QImage BrandedImageProvider::requestImage(const QString &id, QSize *size,
                                          const QSize &requestedSize)
{
    // "7/icons/a" gives "icons/a". Without a slash indexOf returns -1, and the whole id is the
    // path.
    const QString imagePath = id.mid(id.indexOf(QLatin1Char('/')) + 1);
    const QML::Style *style = QML::Style::instance();
    CHECK_RETURN_VAL(style, QImage());
    // clang-format off
    CHECK_RETURN_VAL(style->isBrandedImage( imagePath ), QImage());
    // clang-format on
    QImage img(QStringLiteral(":/png_input_images/") + style->getOriginalImagePath(imagePath));
    CHECK_RETURN_VAL(!img.isNull(), img);
    // Tinting must precede scaling: smooth scaling blends neighbouring pixels, and black mixed
    // with another colour would no longer pass the pure black test.
    colorizeImage(img, style->getImageColor(imagePath));
    if (requestedSize.width() > 0 && requestedSize.height() > 0)
        img = img.scaled(requestedSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (size)
        *size = img.size();
    return img;
}

// The target colour's own alpha is ignored: an icon stays as opaque as drawn.
void BrandedImageProvider::colorizeImage(QImage &image, const QColor &color)
{
    // The loop reads each pixel as a 32-bit value with colour and alpha independent of each other,
    // which this format guarantees.
    if (image.format() != QImage::Format_ARGB32)
        image = image.convertToFormat(QImage::Format_ARGB32);
    const QRgb target = color.rgb() & RGB_MASK;
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // With a red target, 0x80000000 becomes 0x80ff0000, while 0xff010000 is not pure black
            // and stays. Fully transparent black takes the colour too but keeps alpha 0, so it
            // remains invisible.
            if ((line[x] & RGB_MASK) == 0)
                line[x] = target | (line[x] & ~RGB_MASK);
        }
    }
}

} // namespace Providers
