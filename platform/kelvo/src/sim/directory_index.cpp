/*
 * Answers directory searches from an index held in memory, where a query word matches an entry's
 * word that begins with it. A rebuild ranks the entries by display name, numbers the distinct
 * words in byte order and lists, for each word, the ranks of the entries that have it. A search
 * splits the query as the names were split, turns each query word into a range of word numbers and
 * walks the matches in rank order to cut out one page. Results are positions in the vector given
 * to the rebuild, so they fit only while that vector keeps its order.
 */
#include "directory_index.h"

#include <QtCore/QCollator>
#include <QtCore/QHash>

#include <climits>

#include <algorithm>
#include <numeric>
#include <vector>

namespace Kelvo {
namespace Sim {

namespace {

// Compatibility decomposition parts an accented letter into its base letter and combining marks;
// without the marks, "Zoë" is found as "zoe" and the other way round.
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

// Adds the forms in which a number may be typed: "+49 30 1234" gives "49301234", "301234", "49",
// "30" and "1234". A number of one group adds the same word twice, which entryWords() removes.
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

// Splits entries and queries alike; a change made for one side only would lose matches.
// "Ann.Lee@x1" gives "ann", "lee" and "x1". Text without letters or digits gives an empty list,
// which search() takes as a request for all entries.
QVector<QByteArray> DirectoryIndex::words(const QString &text)
{
    QVector<QByteArray> result;
    // Most names and addresses are plain ASCII: split them without decomposing.
    const bool ascii
        = std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x80; });
    if (ascii) {
        QByteArray word;
        for (const QChar c : text) {
            const char byte = char(c.unicode());
            if ((byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9')) {
                word.append(byte);
            } else if (byte >= 'A' && byte <= 'Z') {
                word.append(char(byte - 'A' + 'a'));
            } else if (!word.isEmpty()) {
                result.append(word);
                word.clear();
            }
        }
        if (!word.isEmpty())
            result.append(word);
        return result;
    }
    const QString normal = folded(text);
    int start = -1;
    // Runs one step past the end so that a word reaching the end of the text is closed too.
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
    // Sort keys once per name: comparing them is far cheaper than collating.
    std::vector<QCollatorSortKey> keys;
    keys.reserve(size_t(entries.size()));
    for (const DirectoryEntry &entry : entries)
        keys.push_back(collator.sortKey(entry.displayName()));
    m_ByRank.resize(entries.size());
    std::iota(m_ByRank.begin(), m_ByRank.end(), 0);
    // Stable, so entries with equal names keep their directory order and the same entries give the
    // same pages after a rebuild.
    std::stable_sort(m_ByRank.begin(), m_ByRank.end(), [&keys](int a, int b) {
        return keys[size_t(a)].compare(keys[size_t(b)]) < 0;
    });
    m_Rank.resize(entries.size());
    for (int rank = 0; rank < m_ByRank.size(); ++rank)
        m_Rank[m_ByRank[rank]] = rank;

    // Every entry's words, each distinct word numbered once.
    QHash<QByteArray, int> numbers;
    QVector<QByteArray> words;
    // The loop below appends to each entry's list, so lists from an earlier rebuild must go first.
    m_EntryWords.clear();
    m_EntryWords.resize(entries.size());
    for (int i = 0; i < entries.size(); ++i) {
        for (const QByteArray &word : entryWords(entries.at(i))) {
            auto it = numbers.find(word);
            if (it == numbers.end()) {
                it = numbers.insert(word, words.size());
                words.append(word);
            }
            m_EntryWords[i].append(it.value());
        }
    }

    // Words in byte order, so that the words with a prefix are neighbours.
    QVector<int> order(words.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&words](int a, int b) { return words[a] < words[b]; });
    // Maps a word's first-come number to its place in byte order: "lee" and "ann", numbered 0 and
    // 1, get places 1 and 0.
    QVector<int> place(words.size());
    m_Words.resize(words.size());
    for (int i = 0; i < order.size(); ++i) {
        place[order[i]] = i;
        m_Words[i] = words[order[i]];
    }

    // Each word's entries, by rank.
    m_WordStart.fill(0, m_Words.size() + 1);
    for (QVector<int> &own : m_EntryWords) {
        for (int &word : own) {
            word = place[word];
            // Counted one slot further on, so that the running sum below turns counts into starts:
            // words with 2, 1 and 3 entries give 0, 2, 1, 3 and then 0, 2, 3, 6. Word w's ranks
            // lie from m_WordStart[w] up to, not including, m_WordStart[w + 1].
            ++m_WordStart[word + 1];
        }
        // entryHasWordIn() searches this list by halving, so it must ascend in the final numbers.
        std::sort(own.begin(), own.end());
    }
    std::partial_sum(m_WordStart.begin(), m_WordStart.end(), m_WordStart.begin());
    m_Ranks.resize(m_WordStart.last());
    // The next free slot of each word. Filling in rank order leaves each word's ranks ascending,
    // which forEachMatch() relies on.
    QVector<int> filled = m_WordStart;
    for (int rank = 0; rank < m_ByRank.size(); ++rank) {
        for (int word : qAsConst(m_EntryWords[m_ByRank[rank]]))
            m_Ranks[filled[word]++] = rank;
    }
}

QVector<QByteArray> DirectoryIndex::entryWords(const DirectoryEntry &record)
{
    QVector<QByteArray> all;
    for (const QString *text : {&record.firstName, &record.lastName, &record.title,
                                &record.department, &record.email, &record.jid, &record.id})
        all += words(*text);
    for (const QString *number : {&record.phone, &record.mobile, &record.extension})
        appendNumberWords(*number, &all);
    // Duplicates must go, or an entry's rank would be listed and counted twice under one word.
    std::sort(all.begin(), all.end());
    all.erase(std::unique(all.begin(), all.end()), all.end());
    return all;
}

// The range excludes its end and is empty when no word fits. Among "ann", "anna" and "bob", the
// prefix "ann" is raised to "ano" and gives 0 to 2.
QPair<int, int> DirectoryIndex::wordRange(const QByteArray &prefix) const
{
    const auto first = std::lower_bound(m_Words.cbegin(), m_Words.cend(), prefix);
    // The first word past those with the prefix: the prefix with its last byte raised.
    QByteArray next = prefix;
    while (!next.isEmpty() && uchar(next.back()) == 0xff)
        next.chop(1);
    auto last = m_Words.cend();
    if (!next.isEmpty()) {
        next.back() = char(uchar(next.back()) + 1);
        last = std::lower_bound(first, m_Words.cend(), next);
    }
    return {int(first - m_Words.cbegin()), int(last - m_Words.cbegin())};
}

bool DirectoryIndex::entryHasWordIn(int entry, const QPair<int, int> &words) const
{
    const QVector<int> &own = m_EntryWords.at(entry);
    // The first of the entry's words not below the range decides: if it is past the end, no other
    // can be inside.
    auto it = std::lower_bound(own.cbegin(), own.cend(), words.first);
    return it != own.cend() && *it < words.second;
}

template<typename Accept>
void DirectoryIndex::forEachMatch(const QPair<int, int> &words, Accept accept) const
{
    // Each word's ranks ascend; merging them gives every match in rank order,
    // an entry with several such words once.
    struct Cursor
    {
        int position;
        int end;
    };
    // The standard heap keeps its largest element in front; comparing the other way round puts the
    // lowest rank there.
    auto later = [this](const Cursor &a, const Cursor &b) {
        return m_Ranks.at(a.position) > m_Ranks.at(b.position);
    };
    std::vector<Cursor> heap;
    for (int word = words.first; word < words.second; ++word) {
        if (m_WordStart.at(word) < m_WordStart.at(word + 1))
            heap.push_back({m_WordStart.at(word), m_WordStart.at(word + 1)});
    }
    std::make_heap(heap.begin(), heap.end(), later);
    int previous = -1;
    while (!heap.empty()) {
        std::pop_heap(heap.begin(), heap.end(), later);
        Cursor &cursor = heap.back();
        const int rank = m_Ranks.at(cursor.position);
        // pop_heap() has only moved the cursor to the back, so it can be advanced there and pushed
        // again, or dropped once its word is used up.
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
    // A negative offset would otherwise read before the first rank.
    offset = qMax(0, offset);
    limit = qMax(0, limit);
    const QVector<QByteArray> prefixes = words(query);
    if (prefixes.isEmpty()) {
        for (int rank = offset; rank < qMin(m_ByRank.size(), offset + limit); ++rank)
            page.entries.append(m_ByRank.at(rank));
        page.more = offset + limit < m_ByRank.size();
        page.total = m_ByRank.size();
        return page;
    }

    // The prefix with the fewest entries gives the candidates; the others filter them.
    QVector<QPair<int, int>> ranges;
    int narrowest = 0;
    int fewest = INT_MAX;
    for (const QByteArray &prefix : prefixes) {
        ranges.append(wordRange(prefix));
        // An entry with two words in the range counts twice here; that affects only which range
        // supplies the candidates, not the result.
        const int count
            = m_WordStart.at(ranges.last().second) - m_WordStart.at(ranges.last().first);
        if (count < fewest) {
            fewest = count;
            narrowest = ranges.size() - 1;
        }
    }
    int matched = 0;
    forEachMatch(ranges.at(narrowest), [&](int rank) {
        const int entry = m_ByRank.at(rank);
        // Each query word needs a match, but one word of the entry may serve several: "an ann"
        // finds "Anna".
        for (int i = 0; i < ranges.size(); ++i) {
            if (i != narrowest && !entryHasWordIn(entry, ranges.at(i)))
                return true;
        }
        // Every match is counted, so the caller can ask for all further pages at once.
        if (matched >= offset && matched < offset + limit)
            page.entries.append(entry);
        ++matched;
        return true;
    });
    // With offset 50 and limit 50 the page holds matches 50 to 99, and a total of 101 or above
    // means more follow.
    page.more = matched > offset + limit;
    page.total = matched;
    return page;
}

} // namespace Sim
} // namespace Kelvo
