#include "search_highlight.h"

#include <QtCore/QStringList>
#include <QtCore/QVector>

#include <algorithm>

namespace QML {

namespace {

// A hit of the search text: start and length in the escaped text.
struct Range
{
    int start;
    int length;
    int end() const { return start + length; }
    bool operator==(const Range &other) const
    {
        return start == other.start && length == other.length;
    }
};

void addRange(QVector<Range> &ranges, const Range &range)
{
    if (!ranges.contains(range))
        ranges.prepend(range);
}

// Whether a span starting or ending at position would cut through one of the
// entities of the escaped text ("&amp;", "&lt;" ...): every "&" of escaped
// text starts one.
bool insideEntity(const QString &escaped, int position)
{
    if (position <= 0)
        return false;
    const int ampersand = escaped.lastIndexOf(QLatin1Char('&'), position - 1);
    return ampersand >= 0 && escaped.indexOf(QLatin1Char(';'), ampersand) >= position;
}

// The hits of term in the full text, clipped to the visible length: a hit in
// the elided part marks the ellipsis. Hits that would break an entity apart
// are skipped, so the markup stays well-formed.
void collectHits(const QString &full, int visibleLength, const QString &term,
                 QVector<Range> &ranges)
{
    if (term.isEmpty() || visibleLength == 0)
        return;
    int from = 0;
    for (int p = full.indexOf(term, from, Qt::CaseInsensitive); p >= 0;
         p = full.indexOf(term, from, Qt::CaseInsensitive)) {
        if (insideEntity(full, p) || insideEntity(full, p + term.size())) {
            from = p + 1;
            continue;
        }
        if (p + term.size() < visibleLength) {
            addRange(ranges, {p, int(term.size())});
            from = p + term.size();
            continue;
        }
        addRange(ranges,
                 p < visibleLength ? Range{p, visibleLength - p} : Range{visibleLength - 1, 1});
        return;
    }
}

// Overlapping ranges become one; ranges that only touch stay apart. The
// input runs from the end of the text towards its start.
QVector<Range> mergeRanges(const QVector<Range> &ranges)
{
    QVector<Range> merged;
    if (ranges.isEmpty())
        return merged;
    Range current = ranges.first();
    for (int i = 1; i < ranges.size(); ++i) {
        const Range &next = ranges.at(i);
        if ((next.start < current.end() && current.start < next.end()) || next == current) {
            const int start = std::min(current.start, next.start);
            const int end = std::max(current.end(), next.end());
            current = {start, end - start};
        } else {
            merged.append(current);
            current = next;
        }
    }
    merged.append(current);
    return merged;
}

} // namespace

QString SearchHighlight::mark(const QString &text, const QString &elided, const QString &search,
                              const QString &style)
{
    QString visible = elided.toHtmlEscaped();
    if (search.isEmpty())
        return visible;
    const QString full = text.toHtmlEscaped();
    QVector<Range> ranges;
    collectHits(full, visible.size(), search.toHtmlEscaped(), ranges);
    if (ranges.isEmpty()) {
        const QStringList words = search.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        for (const QString &word : words)
            collectHits(full, visible.size(), word.toHtmlEscaped(), ranges);
        std::sort(ranges.begin(), ranges.end(),
                  [](const Range &a, const Range &b) { return a.end() > b.end(); });
    }
    const QString span = QStringLiteral("<span style=\"%1\">%2</span>");
    for (const Range &range : mergeRanges(ranges))
        visible.replace(range.start, range.length,
                        span.arg(style, visible.mid(range.start, range.length)));
    return visible;
}

} // namespace QML
