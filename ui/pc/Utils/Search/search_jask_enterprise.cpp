/*
 * Loads a whole directory with one empty request and adds up its deliveries, skipping entries the
 * store already holds. onFirstTimeCheck starts the load; each delivery then refreshes the
 * directory size before the base class makes contacts, because createContact uses that size to
 * decide on presence. The held keys have to match the store's content, so they are dropped when
 * its model resets; otherwise a later load would skip those entries as known.
 */
#include "search_jask_enterprise.h"

#include "Utils/Core/checked_connect.h"

#include <kelvo/configuration/config.h>
#include <kelvo/contacts/contacts.h>
#include <kelvo/contacts/contacts_impl.h>
#include <kelvo/contacts/i_contact.h>
#include <kelvo/controllers/search/search_controller.h>

using Kelvo::Configuration::ConfigItem;

namespace Utils {
namespace Search {

namespace {

// The most directory entries the client is to fetch presence for (0: no limit).
// Above so many entries presence is not asked for every one of them.
constexpr int s_LargeDirectory = 100;

} // namespace

SearchJaskEnterprise::SearchJaskEnterprise(Kelvo::Sessions::SessionManagerBase *session,
                                           Kelvo::Controllers::Search::SearchController *controller,
                                           Kelvo::Configuration::Config *config,
                                           Kelvo::Models::SearchGroups *resultGroups,
                                           QObject *parent)
    : SearchJask(session, controller, config, resultGroups, true, parent)
{
    // Has to follow the base constructor, which sets the minimum from the configuration.
    setMinimumSearchLength(0);
    if (config)
        m_SizeLimit = config->value(ConfigItem::DirectorySizeLimit).toInt();
    // An emptied store holds no result any more.
    CONNECT(getContacts()->getModel(Kelvo::Contacts::Contacts::ContactListKind),
            &QAbstractItemModel::modelReset, this, [this] { m_HeldKeys.clear(); });
}

Kelvo::Contacts::Search::SearchType SearchJaskEnterprise::getSearchType() const
{
    return Kelvo::Contacts::Search::JaskEnterprise;
}

QString SearchJaskEnterprise::getGroupName() const
{
    return tr("Directory");
}

// The flag is read before the base class drops it, so a second call sends no request.
void SearchJaskEnterprise::onFirstTimeCheck()
{
    if (isInitialSearchPending())
        startSearch(Kelvo::Controllers::Search::ContactSearchData());
    Search::onFirstTimeCheck();
}

// Left empty so that neither the first page of a load nor an error removes entries already held.
// clear still empties the store, as it does not come through here.
void SearchJaskEnterprise::clearResults()
{ }

Kelvo::Contacts::IContact *SearchJaskEnterprise::createContact(
    const Kelvo::Controllers::Search::ContactSearchResultPtr &result)
{
    const QString key = keyOf(result);
    if (!key.isEmpty() && m_HeldKeys.contains(key))
        return nullptr;
    Kelvo::Contacts::IContact *contact = Search::createContact(result);
    // Recorded after the contact is made, so a refused result can be tried again. A result without
    // a key is never treated as a repeat.
    if (contact && !key.isEmpty())
        m_HeldKeys.insert(key);
    // With 150 entries, a limit of 0 or 200 turns presence off, while a limit of 80 leaves it
    // alone; so does a directory of exactly 100.
    if (contact && m_DirectorySize > s_LargeDirectory
        && (m_SizeLimit > s_LargeDirectory || m_SizeLimit == 0))
        contact->setFetchPresence(false);
    return contact;
}

void SearchJaskEnterprise::onPartialResult(
    QList<Kelvo::Controllers::Search::ContactSearchResultPtr> results)
{
    storeDirectorySize();
    Search::onPartialResult(results);
}

void SearchJaskEnterprise::onSearchDone(
    QList<Kelvo::Controllers::Search::ContactSearchResultPtr> results)
{
    storeDirectorySize();
    Search::onSearchDone(results);
}

// The prefixes keep an id from matching an equal address. Addresses are compared without case, so
// the jids "Ann" and "ANN" both give "address:ann"; an id keeps its case.
QString
SearchJaskEnterprise::keyOf(const Kelvo::Controllers::Search::ContactSearchResultPtr &result)
{
    if (!result->quillonuid().isEmpty())
        return QStringLiteral("id:") + result->quillonuid();
    const QString address = result->jid().isEmpty() ? result->uri() : result->jid();
    return address.isEmpty() ? QString() : QStringLiteral("address:") + address.toLower();
}

void SearchJaskEnterprise::storeDirectorySize()
{
    if (controller())
        m_DirectorySize = controller()->getDirectorySize(getSearchType());
}

} // namespace Search
} // namespace Utils
