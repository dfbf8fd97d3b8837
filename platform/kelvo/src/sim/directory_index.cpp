#include "directory_index.h"

#include <QtCore/QCollator>

#include <algorithm>
#include <numeric>
#include <vector>

namespace Kelvo {
namespace Sim {

namespace {

QString folded(const QString &text)
{
    const QString decomposed = text.normalized(QString::NormalizationForm_KD);
    QString result;
    result.reserve(decomposed.size());
    for (const QChar c : decomposed) {
        if (c.category() != QChar::Mark_NonSpacing)
            result.append(c.toLower());
    }
    return result;
}

void appendNumberWords(const QString &number, QVector<QByteArray> *words)
{
    QByteArray digits;
    QByteArray group;
    QVector<QByteArray> groups;
    for (const QChar c : number) {
        if (c.isDigit()) {
            digits.append(char(c.digitValue() + '0'));
            group.append(char(c.digitValue() + '0'));
        } else if (!group.isEmpty()) {
            groups.append(group);
            group.clear();
        }
    }
    if (!group.isEmpty())
        groups.append(group);
    if (digits.isEmpty())
        return;
    words->append(digits);
    // The number without its first group (a country or area code) is a word as well.
    if (groups.size() > 1)
        words->append(digits.mid(groups.first().size()));
    for (const QByteArray &part : groups)
        words->append(part);
}

} // namespace

QVector<QByteArray> DirectoryIndex::words(const QString &text)
{
    QVector<QByteArray> result;
    const QString normal = folded(text);
    int start = -1;
    for (int i = 0; i <= normal.size(); ++i) {
        const bool inWord = i < normal.size() && normal.at(i).isLetterOrNumber();
        if (inWord && start < 0)
            start = i;
        if (!inWord && start >= 0) {
            result.append(normal.mid(start, i - start).toUtf8());
            start = -1;
        }
    }
    return result;
}

void DirectoryIndex::rebuild(const QVector<DirectoryEntry> &entries)
{
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    QVector<QString> names(entries.size());
    for (int i = 0; i < entries.size(); ++i)
        names[i] = entries.at(i).displayName();
    m_ByRank.resize(entries.size());
    std::iota(m_ByRank.begin(), m_ByRank.end(), 0);
    std::stable_sort(m_ByRank.begin(), m_ByRank.end(),
                     [&](int a, int b) { return collator.compare(names[a], names[b]) < 0; });
    m_Rank.resize(entries.size());
    for (int rank = 0; rank < m_ByRank.size(); ++rank)
        m_Rank[m_ByRank[rank]] = rank;

    m_Tokens.clear();
    m_EntryWords.clear();
    m_EntryWords.resize(entries.size());
    for (int i = 0; i < entries.size(); ++i)
        addEntry(i, entries.at(i));
    std::sort(m_Tokens.begin(), m_Tokens.end(), [](const Token &a, const Token &b) {
        return a.text < b.text || (a.text == b.text && a.rank < b.rank);
    });
}

void DirectoryIndex::addEntry(int entry, const DirectoryEntry &record)
{
    QVector<QByteArray> all;
    for (const QString *text : {&record.firstName, &record.lastName, &record.title,
                                &record.department, &record.email, &record.jid, &record.id})
        all += words(*text);
    for (const QString *number : {&record.phone, &record.mobile, &record.extension})
        appendNumberWords(*number, &all);
    std::sort(all.begin(), all.end());
    all.erase(std::unique(all.begin(), all.end()), all.end());
    for (const QByteArray &word : all)
        m_Tokens.append({word, m_Rank.at(entry)});
    m_EntryWords[entry] = all;
}

QPair<int, int> DirectoryIndex::tokenRange(const QByteArray &prefix) const
{
    auto first = std::lower_bound(
        m_Tokens.cbegin(), m_Tokens.cend(), prefix,
        [](const Token &token, const QByteArray &value) { return token.text < value; });
    // The first word that no longer begins with prefix.
    QByteArray next = prefix;
    while (!next.isEmpty() && uchar(next.back()) == 0xff)
        next.chop(1);
    auto last = m_Tokens.cend();
    if (!next.isEmpty()) {
        next.back() = char(uchar(next.back()) + 1);
        last = std::lower_bound(
            first, m_Tokens.cend(), next,
            [](const Token &token, const QByteArray &value) { return token.text < value; });
    }
    return {int(first - m_Tokens.cbegin()), int(last - m_Tokens.cbegin())};
}

bool DirectoryIndex::entryHasPrefix(int entry, const QByteArray &prefix) const
{
    const QVector<QByteArray> &all = m_EntryWords.at(entry);
    auto it = std::lower_bound(all.cbegin(), all.cend(), prefix);
    return it != all.cend() && it->startsWith(prefix);
}

template<typename Accept>
void DirectoryIndex::forEachMatch(const QPair<int, int> &range, Accept accept) const
{
    // Each run of one word is in rank order; merging the runs gives every
    // match in rank order, an entry with several such words once.
    struct Cursor
    {
        int position;
        int end;
    };
    auto later = [this](const Cursor &a, const Cursor &b) {
        return m_Tokens.at(a.position).rank > m_Tokens.at(b.position).rank;
    };
    std::vector<Cursor> heap;
    for (int start = range.first; start < range.second;) {
        const QByteArray &word = m_Tokens.at(start).text;
        const auto end = std::upper_bound(
            m_Tokens.cbegin() + start, m_Tokens.cbegin() + range.second, word,
            [](const QByteArray &value, const Token &token) { return value < token.text; });
        heap.push_back({start, int(end - m_Tokens.cbegin())});
        start = heap.back().end;
    }
    std::make_heap(heap.begin(), heap.end(), later);
    int previous = -1;
    while (!heap.empty()) {
        std::pop_heap(heap.begin(), heap.end(), later);
        Cursor &cursor = heap.back();
        const int rank = m_Tokens.at(cursor.position).rank;
        if (++cursor.position < cursor.end)
            std::push_heap(heap.begin(), heap.end(), later);
        else
            heap.pop_back();
        if (rank == previous)
            continue;
        previous = rank;
        if (!accept(rank))
            return;
    }
}

DirectoryIndex::Page DirectoryIndex::search(const QString &query, int offset, int limit) const
{
    Page page;
    offset = qMax(0, offset);
    limit = qMax(0, limit);
    const QVector<QByteArray> prefixes = words(query);
    if (prefixes.isEmpty()) {
        for (int rank = offset; rank < qMin(m_ByRank.size(), offset + limit); ++rank)
            page.entries.append(m_ByRank.at(rank));
        page.more = offset + limit < m_ByRank.size();
        return page;
    }

    // The rarest prefix gives the candidates; the others filter them.
    QPair<int, int> narrowest;
    int narrowestWord = -1;
    for (int i = 0; i < prefixes.size(); ++i) {
        const QPair<int, int> range = tokenRange(prefixes.at(i));
        if (narrowestWord < 0 || range.second - range.first < narrowest.second - narrowest.first) {
            narrowest = range;
            narrowestWord = i;
        }
    }
    int matched = 0;
    forEachMatch(narrowest, [&](int rank) {
        const int entry = m_ByRank.at(rank);
        for (int i = 0; i < prefixes.size(); ++i) {
            if (i != narrowestWord && !entryHasPrefix(entry, prefixes.at(i)))
                return true;
        }
        if (matched >= offset + limit) {
            page.more = true;
            return false;
        }
        if (matched++ >= offset)
            page.entries.append(entry);
        return true;
    });
    return page;
}

} // namespace Sim
} // namespace Kelvo
