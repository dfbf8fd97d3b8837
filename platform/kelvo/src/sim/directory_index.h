#pragma once

#include "world.h"

#include <QtCore/QByteArray>
#include <QtCore/QVector>

namespace Kelvo {
namespace Sim {

// A prefix index over the words of directory entries: names, title and
// department, e-mail and chat addresses, numbers (as digits, whole and by
// group). A query of several words finds the entries that have a word
// beginning with each of them. Results come in display-name order, a page at
// a time: the words of the index are kept in display-name order per word, so
// a page is merged from the words that begin with the query, without visiting
// every match. Words are numbered, so building and filtering compare numbers.
class DirectoryIndex
{
public:
    struct Page
    {
        // Positions in the entries the index was built from.
        QVector<int> entries;
        // Whether more entries match after this page.
        bool more = false;
        // How many entries match in all.
        int total = 0;
    };

    void rebuild(const QVector<DirectoryEntry> &entries);
    int size() const { return m_Rank.size(); }
    // An empty query pages through the whole directory.
    Page search(const QString &query, int offset, int limit) const;

    // The words under which text is found: lower case, without accents, split
    // at anything that is not a letter or a digit.
    static QVector<QByteArray> words(const QString &text);
    // The distinct words of an entry, in byte order.
    static QVector<QByteArray> entryWords(const DirectoryEntry &record);

private:
    // Each distinct word once, in byte order; a word is named by its place here.
    QVector<QByteArray> m_Words;
    // Where each word's entries begin in m_Ranks (one more item than m_Words).
    QVector<int> m_WordStart;
    // For each word, the display-name ranks of the entries with that word, ascending.
    QVector<int> m_Ranks;
    // For each entry, its words, ascending.
    QVector<QVector<int>> m_EntryWords;
    QVector<int> m_Rank;
    QVector<int> m_ByRank;

    // The words beginning with prefix: [first, last) in m_Words.
    QPair<int, int> wordRange(const QByteArray &prefix) const;
    bool entryHasWordIn(int entry, const QPair<int, int> &words) const;
    // Calls accept with the rank of each entry that has one of the words, in
    // display-name order and once per entry, until it returns false.
    template<typename Accept>
    void forEachMatch(const QPair<int, int> &words, Accept accept) const;
};

} // namespace Sim
} // namespace Kelvo
