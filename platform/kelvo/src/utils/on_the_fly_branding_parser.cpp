#include "kelvo/utils/on_the_fly_branding_parser.h"

#include "../sim/server.h"

#include <quor/apache_logger.h>

#include <QtCore/QMetaMethod>
#include <QtCore/QPointer>

namespace Kelvo {
namespace Utils {

namespace {
QPointer<OnTheFlyBrandingParser> s_Parser;
}

OnTheFlyBrandingParser::OnTheFlyBrandingParser(QObject *parent)
    : QObject(parent)
{
    s_Parser = this;
    connect(&Sim::Server::instance(), &Sim::Server::clientInitialized, this,
            &OnTheFlyBrandingParser::parseBranding);
}

OnTheFlyBrandingParser::~OnTheFlyBrandingParser() = default;

OnTheFlyBrandingParser *OnTheFlyBrandingParser::instance()
{
    return s_Parser;
}

void OnTheFlyBrandingParser::parseBranding()
{
    const Sim::World &world = Sim::Server::instance().world();
    const QMap<QString, QString> colors = world.brandingColors();
    LOG_INFO << "Branding: " << colors.size() << " colours";
    if (!colors.isEmpty())
        emit colorsParsed(colors);
    const QString source = world.brandingImagesSource();
    if (!source.isEmpty()
        && isSignalConnected(
            QMetaMethod::fromSignal(&OnTheFlyBrandingParser::imagesSourceParsed))) {
        emit imagesSourceParsed(source);
        return;
    }
    emit imageDownloadingFinished();
}

} // namespace Utils
} // namespace Kelvo
