/*
 * Registers the session's image providers on the shared QML engine and takes them off again by the
 * same ids. The engine must exist at both calls, or nothing is changed.
 */
#include "image_provider_helper.h"

#include "Providers/factory.h"
#include "Providers/flipped_image_provider.h"
#include "shared_qml_engine_helper.h"

#include <kelvo/setting/settings.h>
#include <quor/checks.h>

#include <QtQml/QQmlEngine>

namespace Utils {

namespace {

const QString KAvatarsId = QStringLiteral("avatars");
const QString KPreviewsId = QStringLiteral("previews");
const QString KFlippedId = QStringLiteral("flipped");

} // namespace

ImageProviderHelper::ImageProviderHelper(QObject *parent)
    : QObject(parent)
{ }

// A null provider is still added; the engine then serves nothing under its id.
void ImageProviderHelper::addSessionImageProviders(Providers::Factory *factory)
{
    QQmlEngine *engine = SharedQmlEngineHelper::getSharedQmlEngine();
    CHECK_RETURN(engine);
    CHECK_RETURN(factory);
    // The engine owns the factory's two providers from here on, so nothing else may delete them.
    engine->addImageProvider(KAvatarsId, factory->createAvatarImageProvider());
    engine->addImageProvider(KPreviewsId, factory->createScrapePreviewProvider());
    if (Kelvo::Setting::Settings::is2dRendererEnabled())
        engine->addImageProvider(KFlippedId, Providers::FlippedImageProvider::instance());
}

void ImageProviderHelper::removeSessionImageProviders()
{
    QQmlEngine *engine = SharedQmlEngineHelper::getSharedQmlEngine();
    CHECK_RETURN(engine);
    engine->removeImageProvider(KPreviewsId);
    engine->removeImageProvider(KAvatarsId);
    // The setting is read anew here, so it must still have the value it had when the providers
    // were added.
    if (Kelvo::Setting::Settings::is2dRendererEnabled())
        engine->removeImageProvider(KFlippedId);
}

} // namespace Utils
