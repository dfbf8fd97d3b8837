#pragma once

#include "kelvo/kelvo_export.h"

#include <QtCore/QString>

namespace Kelvo {
namespace Utils {

// Helps rich-text views draw emoji with a colour emoji font.
class KELVO_EXPORT UnicodeHelper
{
public:
    // The font family emoji are drawn with.
    static QString emojiFontFamily();
    // Wraps every run of emoji characters of the rich text in a span with the
    // emoji font; true when the text had any.
    static bool applyFontIfMsgHasUnicodeEmojis(QString &text);
};

} // namespace Utils
} // namespace Kelvo
