#pragma once

#include "kelvo/contacts/search_type.h"
#include "kelvo/controllers/search/contact_search_result.h"
#include "kelvo/kelvo_export.h"

#include <QtCore/QObject>

namespace Kelvo {
namespace Controllers {
namespace Search {

// One running search of the search controller: its results arrive a page at
// a time (partialResult), the last page with searchDone, or searchError.
// Owned by the controller, which deletes it once it ended or was cancelled.
class KELVO_EXPORT ContactSearchResult2 : public QObject
{
    Q_OBJECT
public:
    ContactSearchResult2(Contacts::Search::SearchType type, const QString &text, QObject *parent);

    Contacts::Search::SearchType searchType() const { return m_Type; }
    QString text() const { return m_Text; }
    bool isCancelled() const { return m_Cancelled; }
    void cancel() { m_Cancelled = true; }

signals:
    void partialResult(QList<Kelvo::Controllers::Search::ContactSearchResultPtr> results);
    void searchDone(QList<Kelvo::Controllers::Search::ContactSearchResultPtr> results);
    void searchError(int code, QString error);

private:
    const Contacts::Search::SearchType m_Type;
    const QString m_Text;
    bool m_Cancelled = false;
};

} // namespace Search
} // namespace Controllers
} // namespace Kelvo
