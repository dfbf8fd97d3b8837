#pragma once

#include "kelvo/controllers/search/contact_search_data.h"
#include "kelvo/kelvo_export.h"

#include <QtCore/QObject>

namespace Kelvo {
namespace Contacts {
class IContact;
}
namespace Sessions {
class SessionManagerBase;
}

namespace Controllers {
namespace Search {

class ContactSyncResult;

// Searches the company directory on the server, a page at a time.
class KELVO_EXPORT SearchController : public QObject
{
    Q_OBJECT
public:
    // Results a page holds when the search asks for no fewer.
    static constexpr int pageSize = 50;

    explicit SearchController(Sessions::SessionManagerBase *session);

    // Starts a search; its answer, searchFinished or searchFailed, carries the id returned here.
    int startSearch(const ContactSearchData &data);
    // Asks the directory for the entry matching the contact by the given
    // property keys (Contacts::Properties::Key: an IM address, numbers, an
    // identifier); phoneKeys: the keys are numbers. The result, a child of the
    // controller, reports once; null without a key or a server.
    ContactSyncResult *syncContact(Contacts::IContact *contact, const QList<int> &keys,
                                   bool phoneKeys);

signals:
    // results holds the requested page; more tells whether further pages follow.
    void searchFinished(int requestId, QVector<Kelvo::Controllers::Search::SearchResult> results,
                        bool more);
    void searchFailed(int requestId, int code, QString text);

private:
    int m_NextRequest = 1;
};

} // namespace Search
} // namespace Controllers
} // namespace Kelvo
