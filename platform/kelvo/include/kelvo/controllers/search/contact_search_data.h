#pragma once

#include <QtCore/QMetaType>
#include <QtCore/QString>
#include <QtCore/QVector>

#include <climits>

namespace Kelvo {
namespace Controllers {
namespace Search {

// One directory search: the words to look for (each a prefix of a word of a
// name, title, department, address or number; empty: the whole directory)
// and which page of the results.
struct ContactSearchData
{
    QString text;
    uint maxResults = UINT_MAX;
    int offset = 0;
};

// One entry the directory search found.
struct SearchResult
{
    QString id;
    QString displayName;
    QString firstName;
    QString lastName;
    QString title;
    QString department;
    QString email;
    QString phone;
    QString mobile;
    QString extension;
    QString jid;
    int presence = 0;
};

} // namespace Search
} // namespace Controllers
} // namespace Kelvo

Q_DECLARE_METATYPE(Kelvo::Controllers::Search::SearchResult)
Q_DECLARE_METATYPE(QVector<Kelvo::Controllers::Search::SearchResult>)
