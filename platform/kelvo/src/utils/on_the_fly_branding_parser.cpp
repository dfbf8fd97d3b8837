/*
 * Hands received branding on as signals: the colours if there are some, and the image source if
 * someone listens for it. instance() gives the parser constructed last.
 */
#include "kelvo/utils/on_the_fly_branding_parser.h"

#include <quor/apache_logger.h>

#include <QtCore/QMetaMethod>
#include <QtCore/QPointer>

namespace Kelvo {
namespace Utils {

namespace {
// Becomes null when the parser is deleted, so instance() does not return a dangling pointer.
QPointer<OnTheFlyBrandingParser> s_Parser;
}

OnTheFlyBrandingParser::OnTheFlyBrandingParser(QObject *parent)
    : QObject(parent)
{
    s_Parser = this;
}

OnTheFlyBrandingParser::~OnTheFlyBrandingParser() = default;

OnTheFlyBrandingParser *OnTheFlyBrandingParser::instance()
{
    return s_Parser;
}

void OnTheFlyBrandingParser::parseBranding(const QMap<QString, QString> &colors,
                                           const QString &source, const QObject *client)
{
    LOG_INFO << "Branding: " << colors.size() << " colours";
    if (!colors.isEmpty())
        emit colorsParsed(colors);
    // A listener for the source takes over reporting the end; without a source or listener, the
    // finished signal is emitted here.
    if (!source.isEmpty()
        && isSignalConnected(
            QMetaMethod::fromSignal(&OnTheFlyBrandingParser::imagesSourceParsed))) {
        emit imagesSourceParsed(source, client);
        return;
    }
    emit imageDownloadingFinished();
}

} // namespace Utils
} // namespace Kelvo
