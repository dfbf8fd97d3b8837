#include "directory_index.h"

#include <QtCore/QCollator>

#include <algorithm>
#include <numeric>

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
    m_Tokens.clear();
    m_EntryWords.clear();
    m_EntryWords.resize(entries.size());
    for (int i = 0; i < entries.size(); ++i)
        addEntry(i, entries.at(i));
    std::sort(m_Tokens.begin(), m_Tokens.end(), [](const Token &a, const Token &b) {
        return a.text < b.text || (a.text == b.text && a.entry < b.entry);
    });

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
        m_Tokens.append({word, entry});
    m_EntryWords[entry] = all;
}

QPair<int, int> DirectoryIndex::tokenRange(const QByteArray &prefix) const
{
    auto first = std::lower_bound(
        m_Tokens.cbegin(), m_Tokens.cend(), prefix,
        [](const Token &token, const QByteArray &value) { return token.text < value; });
    auto last = first;
    while (last != m_Tokens.cend() && last->text.startsWith(prefix))
        ++last;
    return {int(first - m_Tokens.cbegin()), int(last - m_Tokens.cbegin())};
}

bool DirectoryIndex::entryHasPrefix(int entry, const QByteArray &prefix) const
{
    const QVector<QByteArray> &all = m_EntryWords.at(entry);
    auto it = std::lower_bound(all.cbegin(), all.cend(), prefix);
    return it != all.cend() && it->startsWith(prefix);
}

DirectoryIndex::Page DirectoryIndex::search(const QString &query, int offset, int limit) const
{
    Page page;
    offset = qMax(0, offset);
    limit = qMax(0, limit);
    const QVector<QByteArray> prefixes = words(query);
    if (prefixes.isEmpty()) {
        page.total = m_ByRank.size();
        for (int rank = offset; rank < qMin(page.total, offset + limit); ++rank)
            page.entries.append(m_ByRank.at(rank));
        return page;
    }

    // The rarest prefix gives the candidates; the others filter them.
    QPair<int, int> narrowest{0, 0};
    int narrowestWord = -1;
    for (int i = 0; i < prefixes.size(); ++i) {
        const QPair<int, int> range = tokenRange(prefixes.at(i));
        if (narrowestWord < 0 || range.second - range.first < narrowest.second - narrowest.first) {
            narrowest = range;
            narrowestWord = i;
        }
    }
    QVector<int> ranks;
    ranks.reserve(narrowest.second - narrowest.first);
    for (int t = narrowest.first; t < narrowest.second; ++t) {
        const int entry = m_Tokens.at(t).entry;
        bool all = true;
        for (int i = 0; i < prefixes.size() && all; ++i)
            all = i == narrowestWord || entryHasPrefix(entry, prefixes.at(i));
        if (all)
            ranks.append(m_Rank.at(entry));
    }
    // One entry can have several words with the prefix.
    std::sort(ranks.begin(), ranks.end());
    ranks.erase(std::unique(ranks.begin(), ranks.end()), ranks.end());
    page.total = ranks.size();
    for (int i = offset; i < qMin(page.total, offset + limit); ++i)
        page.entries.append(m_ByRank.at(ranks.at(i)));
    return page;
}

} // namespace Sim
} // namespace Kelvo
