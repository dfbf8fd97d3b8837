#pragma once

#include "kelvo/kelvo_export.h"

#include <QtCore/QMap>
#include <QtCore/QObject>

namespace Kelvo {
namespace Utils {

// Reads the branding that the server sends with the sign-in configuration
// (here: the client delivers it once it has initialised) and hands it on: the colours, then the
// source of its images when someone caches them. imageDownloadingFinished
// follows at once when there is nothing to download; otherwise the cache
// helper's imageDownloadingFinished is connected to it.
class KELVO_EXPORT OnTheFlyBrandingParser : public QObject
{
    Q_OBJECT
public:
    explicit OnTheFlyBrandingParser(QObject *parent = nullptr);
    ~OnTheFlyBrandingParser() override;

    // The most recently created parser, null when none exists.
    static OnTheFlyBrandingParser *instance();

    // Called by the client with the branding its server sent.
    void parseBranding(const QMap<QString, QString> &colors, const QString &imagesSource,
                       const QObject *client);

signals:
    void colorsParsed(QMap<QString, QString> colors);
    // client: the client whose server serves the images.
    void imagesSourceParsed(QString source, const QObject *client);
    void imageDownloadingFinished();
};

} // namespace Utils
} // namespace Kelvo
