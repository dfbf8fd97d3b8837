#pragma once

#include <QtCore/QString>

namespace QML {

// The hits of a search text in a text a peer or the server wrote (a name),
// marked for rich text: the shown text is escaped first, then each hit is
// wrapped in a span of the given style. A hit in the part the elision hid
// marks the ellipsis. Spans never cut through an escaped character, so the
// result is well-formed and holds no markup of the text's own.
class SearchHighlight
{
public:
    // text: the whole text; elided: what of it is shown (text itself, or a
    // start of it followed by an ellipsis).
    static QString mark(const QString &text, const QString &elided, const QString &search,
                        const QString &style);
};

} // namespace QML
