#pragma once

#include "kelvo/contacts/search_type.h"
#include "kelvo/controllers/search/contact_search_data.h"
#include "kelvo/kelvo_export.h"

#include <QtCore/QHash>
#include <QtCore/QObject>
#include <QtCore/QPointer>

#include <memory>

namespace Kelvo {
namespace Link {
class ServerLink;
}
namespace Contacts {
class IContact;
}
namespace Configuration {
class Config;
}
namespace Sessions {
class SessionManagerBase;
}

namespace Controllers {
namespace Search {

class ContactSearchResult2;
class ContactSyncResult;

// Searches the company directory on the server, a page at a time.
class KELVO_EXPORT SearchController : public QObject
{
    Q_OBJECT
public:
    // Results a page holds when the search asks for no fewer.
    static constexpr int pageSize = 50;
    // Results a page of search() holds at most (the server's largest page).
    static constexpr int maxPageSize = 500;

    explicit SearchController(Sessions::SessionManagerBase *session);

    // Starts a search; its answer, searchFinished or searchFailed, carries the id returned here.
    int startSearch(const ContactSearchData &data);
    // Asks the directory for the entry matching the contact by the given
    // property keys (Contacts::Properties::Key: an IM address, numbers, an
    // identifier); phoneKeys: the keys are numbers. The result, a child of the
    // controller, reports once; null without a key or a server.
    ContactSyncResult *syncContact(Contacts::IContact *contact, const QList<int> &keys,
                                   bool phoneKeys);
    // The same by every key the contact has: IM address, e-mail and numbers.
    ContactSyncResult *syncContact(Contacts::IContact *contact);
    // Contacts can be matched with the directory: a server is reachable.
    bool isSyncAvailable() const;

    // The directory back-ends (Jask and JaskEnterprise) are the server's;
    // Outlook and LDAP are the account's, as the server says once per
    // sign-in; every other type is neither available, enabled nor allowed.
    bool isAvailable(Contacts::Search::SearchType type) const;
    bool isEnabled(Contacts::Search::SearchType type) const;
    bool isAllowed(Contacts::Search::SearchType type) const;
    bool canSearch(Contacts::Search::SearchType type) const;
    // Searches the directory of type for data's text (a trailing "*" or none:
    // words starting so; empty: the whole directory), every page up to
    // data.maxResults. Null for a type not served (logged).
    ContactSearchResult2 *search(Contacts::Search::SearchType type, const ContactSearchData &data);
    // The search delivers nothing more.
    void cancel(ContactSearchResult2 *result);
    // Entries in the directory of type as the server last said; 0 before.
    int getDirectorySize(Contacts::Search::SearchType type) const;
    Configuration::Config *config() const;

signals:
    // results holds the requested page; more tells whether further pages follow.
    void searchFinished(int requestId, QVector<Kelvo::Controllers::Search::SearchResult> results,
                        bool more);
    void searchFailed(int requestId, int code, QString text);

private:
    struct PageQueue;
    // Asks for the first page; the rest follow once it tells how many match.
    void requestPages(ContactSearchResult2 *result, const ContactSearchData &data);
    void askPage(ContactSearchResult2 *result, const std::shared_ptr<PageQueue> &queue, int offset,
                 int limit);
    static void wantRemainingPages(const std::shared_ptr<PageQueue> &queue, int total);
    // Asks for the pages wanted and not asked for yet while few are on their way.
    void askNextPages(ContactSearchResult2 *result, const std::shared_ptr<PageQueue> &queue);
    void handOnPages(ContactSearchResult2 *result, const std::shared_ptr<PageQueue> &queue);

    // Outside back-ends (Outlook, LDAP) by type: available, enabled, allowed.
    struct BackEndFacts
    {
        bool available = false;
        bool enabled = false;
        bool allowed = false;
    };
    BackEndFacts factsOf(Contacts::Search::SearchType type) const;

    Sessions::SessionManagerBase *m_Session;
    // What the server said of the outside back-ends; asked again after a sign-out.
    mutable QHash<int, BackEndFacts> m_BackEndFacts;
    mutable bool m_BackEndFactsKnown = false;
    int m_NextRequest = 1;
    QHash<int, int> m_DirectorySizes;
    QPointer<Link::ServerLink> m_Link;
};

} // namespace Search
} // namespace Controllers
} // namespace Kelvo
