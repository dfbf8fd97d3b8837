#pragma once

#include "kelvo/kelvo_export.h"

#include <QtCore/QRegularExpression>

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
};

} // namespace Utils
} // namespace Kelvo
