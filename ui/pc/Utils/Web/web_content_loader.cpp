/*
 * Loads a Qt plugin once per process and hands out the WebContent object it provides.
 */
#include "web_content_loader.h"

#include "global_share_context.h"
#include "web_content.h"

#include <kelvo/setting/settings.h>
#include <quor/apache_logger.h>

#include <QtCore/QPluginLoader>

namespace Utils {

const char WebContentLoader::LibraryName[] = "pellam_web";

namespace {

WebContent *load()
{
    // Under the software renderer WebEngine composites without OpenGL.
    if (!Kelvo::Setting::Settings::is2dRendererEnabled())
        GlobalShareContext::install();
    // Never unloaded: WebEngine cannot be unloaded once started.
    static QPluginLoader loader(QString::fromLatin1(WebContentLoader::LibraryName));
    auto *content = qobject_cast<WebContent *>(loader.instance());
    if (!content) {
        LOG_ERROR << "The web-content library could not be loaded: " << loader.errorString();
        return nullptr;
    }
    LOG_INFO << "Loaded the web-content library " << loader.fileName();
    // Runs before the pointer is handed out, so callers of get() receive content that is already
    // started.
    content->initialize();
    return content;
}

} // namespace

WebContent *WebContentLoader::get()
{
    // The static keeps the first result, null included: after a failed load later calls return
    // null without another try.
    static WebContent *const content = load();
    return content;
}

} // namespace Utils
