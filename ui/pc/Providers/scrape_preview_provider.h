#pragma once

#include <QtCore/QPointer>
#include <QtQuick/QQuickImageProvider>

namespace Kelvo {
namespace Webcollab {
class WebcollabControllerNew;
}
} // namespace Kelvo

namespace Providers {

// The "previews" images: captures of windows ("windows/<id>"), applications
// ("applications/<pid>") and displays ("displays/<index>"), application icons
// ("appicons/<pid>/<anything>") and share previews
// ("sharepreview/<percent-encoded share id>/<counter>"). Any bad id gives a
// null image after a logged line.
class ScrapePreviewProvider : public QQuickImageProvider
{
public:
    explicit ScrapePreviewProvider(Kelvo::Webcollab::WebcollabControllerNew *controller);

    QImage requestImage(const QString &id, QSize *size, const QSize &requestedSize) override;

private:
    QImage imageForId(const QString &id) const;
    QImage imageFor(const QStringList &parts, quint32 target) const;

    QPointer<Kelvo::Webcollab::WebcollabControllerNew> m_Controller;
};

} // namespace Providers
