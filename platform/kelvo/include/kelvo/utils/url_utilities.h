#pragma once

#include "kelvo/kelvo_export.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QUrl>

namespace Kelvo {
namespace Utils {

// Limits and patterns for addresses the user types or the program shows.
class KELVO_EXPORT URLUtilities
{
public:
    // Finds web addresses in a text: http, https and ftp URLs and "www." names,
    // up to the next blank, angle bracket or quote.
    static const QRegularExpression &getUrlMatcher();
    // The longest server address a field accepts.
    static int getURLMaxLength();
    static int getPortMaxValue();
    // A web page address the program may open: http or https with a host.
    static bool validateURL(const QUrl &url);
};

} // namespace Utils
} // namespace Kelvo
