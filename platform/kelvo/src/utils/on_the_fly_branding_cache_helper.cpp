/*
 * Keeps a local copy of the branding image for the login background. saveImagesToCache has the
 * server fetch the source and, on a good reply, copies it to the cache path by way of a partial
 * file. imageAddedToCache tells of a stored copy, while imageDownloadingFinished also follows a
 * failure.
 */
#include "kelvo/utils/on_the_fly_branding_cache_helper.h"

#include "kelvo/utils/path.h"
#include "link/requests.h"
#include "link/server_link.h"

#include <quor/apache_logger.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QUrl>

namespace Kelvo {
namespace Utils {

namespace {

QString localSource(const QString &source)
{
    const QUrl url(source);
    if (url.scheme() == QLatin1String("qrc"))
        return QLatin1Char(':') + url.path();
    if (url.isLocalFile())
        return url.toLocalFile();
    return source;
}

} // namespace

OnTheFlyBrandingCacheHelper::OnTheFlyBrandingCacheHelper(QObject *parent)
    : QObject(parent)
{ }

QString OnTheFlyBrandingCacheHelper::loginBgCacheFilePath()
{
    return Path::writableDataPath() + QStringLiteral("/branding/login_bg.png");
}

QString OnTheFlyBrandingCacheHelper::onTheFlyBrandingColorsCSVFilePath()
{
    return Path::writableDataPath() + QStringLiteral("/branding/colors.csv");
}

void OnTheFlyBrandingCacheHelper::clearCachedContents()
{
    const QString path = loginBgCacheFilePath();
    if (QFile::exists(path) && !QFile::remove(path))
        LOG_ERROR << "Cannot remove cached branding image " << path;
}

void OnTheFlyBrandingCacheHelper::saveImagesToCache(const QString &source, const QObject *client)
{
    Link::ServerLink *server = Link::ServerLink::of(client);
    if (!server) {
        LOG_ERROR << "Branding images not downloaded: no client is connected to a server";
        // Emitted before this call returns, so listeners must be connected beforehand.
        emit imageDownloadingFinished();
        return;
    }
    server->send(this, Link::Requests::DownloadBrandingImages{source},
                 [this, source](const Link::Requests::DownloadBrandingImages::Reply &reply) {
                     if (reply.ok() && copyToCache(source))
                         emit imageAddedToCache();
                     emit imageDownloadingFinished();
                 });
}

bool OnTheFlyBrandingCacheHelper::copyToCache(const QString &source)
{
    const QString from = localSource(source);
    const QString to = loginBgCacheFilePath();
    QDir().mkpath(QFileInfo(to).absolutePath());
    const QString partial = to + QStringLiteral(".part");
    // QFile::copy does not overwrite, so a partial file left by an interrupted run has to go
    // first.
    QFile::remove(partial);
    if (!QFile::copy(from, partial)) {
        LOG_ERROR << "Branding image " << source << " could not be downloaded";
        return false;
    }
    // QFile::rename refuses an existing target as well. The old image goes only now, when the new
    // one is complete, so a failed copy leaves it in place.
    QFile::remove(to);
    if (!QFile::rename(partial, to)) {
        LOG_ERROR << "Branding image could not be stored as " << to;
        QFile::remove(partial);
        return false;
    }
    // The copy carries the source's permissions, read-only for a Qt resource; the owner gets write
    // access back.
    QFile::setPermissions(to, QFile::ReadOwner | QFile::WriteOwner);
    return true;
}

} // namespace Utils
} // namespace Kelvo
