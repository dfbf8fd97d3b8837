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
// every match.
class DirectoryIndex
{
public:
    struct Page
    {
        // Positions in the entries the index was built from.
        QVector<int> entries;
        // Whether more entries match after this page.
        bool more = false;
    };

    void rebuild(const QVector<DirectoryEntry> &entries);
    int size() const { return m_Rank.size(); }
    // An empty query pages through the whole directory.
    Page search(const QString &query, int offset, int limit) const;

    // The words under which text is found: lower case, without accents, split
    // at anything that is not a letter or a digit.
    static QVector<QByteArray> words(const QString &text);

private:
    struct Token
    {
        QByteArray text;
        // The entry's place in display-name order.
        int rank;
    };

    void addEntry(int entry, const DirectoryEntry &record);
    bool entryHasPrefix(int entry, const QByteArray &prefix) const;
    // Calls accept for each entry with a word beginning with prefix, in
    // display-name order, until it returns false.
    template<typename Accept>
    void forEachMatch(const QPair<int, int> &range, Accept accept) const;
    // The range of tokens beginning with prefix.
    QPair<int, int> tokenRange(const QByteArray &prefix) const;

    QVector<Token> m_Tokens;
    QVector<QVector<QByteArray>> m_EntryWords;
    QVector<int> m_Rank;
    QVector<int> m_ByRank;
};

} // namespace Sim
} // namespace Kelvo
