#pragma once

#include "kelvo/kelvo_export.h"

#include <QtCore/QObject>

namespace Kelvo {
namespace Utils {

// Keeps the branding images of the server in the data folder, so that they
// show from the next start on before the server answers.
class KELVO_EXPORT OnTheFlyBrandingCacheHelper : public QObject
{
    Q_OBJECT
public:
    explicit OnTheFlyBrandingCacheHelper(QObject *parent = nullptr);

    // writableDataPath() + "/branding/login_bg.png".
    static QString loginBgCacheFilePath();
    // writableDataPath() + "/branding/colors.csv": the branding colours of
    // the last session, read at the next start.
    static QString onTheFlyBrandingColorsCSVFilePath();
    static void clearCachedContents();

public slots:
    // source: a local path, a "file:" or a "qrc:" URL of the image, which the server of
    // client serves.
    void saveImagesToCache(const QString &source, const QObject *client);

signals:
    void imageAddedToCache();
    void imageDownloadingFinished();

private:
    bool copyToCache(const QString &source);
};

} // namespace Utils
} // namespace Kelvo
