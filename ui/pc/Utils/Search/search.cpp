/*
 * Runs one contact search through the library's search controller and keeps the hits as contacts
 * in a store that one display group shows. A request goes from search to startSearch, whose
 * connected slots pass each page to onPartialResult; there each result becomes a property table,
 * then a contact, and the page enters the store as a whole. The controller, the running result and
 * the groups are held by QPointer and can vanish, so methods test them first. Where groups exist,
 * activate has to come before search.
 */
#include "search.h"

#include "Utils/Core/checked_connect.h"
#include "search_jask.h"
#include "search_jask_enterprise.h"
#include "search_ldap.h"
#include "search_log.h"
#include "search_outlook.h"

#include <kelvo/contacts/contacts.h>
#include <kelvo/contacts/contacts_impl.h>
#include <kelvo/contacts/i_contact.h>
#include <kelvo/contacts/i_group.h>
#include <kelvo/contacts/properties.h>
#include <kelvo/controllers/search/contact_search_result2.h>
#include <kelvo/controllers/search/search_controller.h>
#include <kelvo/models/search_groups.h>

#include <utility>

namespace Utils {
namespace Search {

namespace {

using PropertyKey = Kelvo::Contacts::Properties::Key;

// Further fields of a result and the property each fills, in the order they
// apply: a later row for the same property replaces an earlier one.
const std::pair<const char *, PropertyKey> s_AdditionalFields[] = {
    {"emailAddress", PropertyKey::Email},
    {"mail", PropertyKey::Email},
    {"yahooId", PropertyKey::YahooId},
    {"title", PropertyKey::Title},
    {"department", PropertyKey::Department},
    {"location", PropertyKey::Location},
    {"groupId", PropertyKey::GroupId},
    {"city", PropertyKey::City},
    {"l", PropertyKey::City},
    {"country", PropertyKey::Country},
    {"st", PropertyKey::State},
    {"zip", PropertyKey::PostalCode},
    {"mobile", PropertyKey::MobilePhone},
    {"homephone", PropertyKey::HomePhone},
    {"pager", PropertyKey::Pager},
    {"postalcode", PropertyKey::PostalCode},
    {"streetaddress", PropertyKey::StreetAddress},
    {"state", PropertyKey::State},
    {"web", PropertyKey::WebAddress},
    {"confnumber", PropertyKey::ConferenceNumber},
    {"confid", PropertyKey::ConferenceId},
    {"securitypin", PropertyKey::SecurityPin},
};

// Properties without a name of the contact's own enumeration.
constexpr int s_BridgeIdKey = 52;
constexpr int s_RoomIdKey = 54;

} // namespace

// Null is the answer for a type without a back-end, so callers must test for it. With a null
// parent the caller owns the object.
Search *Search::create(Kelvo::Sessions::SessionManagerBase *session,
                       Kelvo::Controllers::Search::SearchController *controller,
                       Kelvo::Contacts::Search::SearchType type,
                       Kelvo::Configuration::Config *config,
                       Kelvo::Models::SearchGroups *resultGroups, QObject *parent)
{
    switch (type) {
    case Kelvo::Contacts::Search::Jask:
        return new SearchJask(session, controller, config, resultGroups, parent);
    case Kelvo::Contacts::Search::JaskEnterprise:
        return new SearchJaskEnterprise(session, controller, config, resultGroups, parent);
    case Kelvo::Contacts::Search::Outlook:
        return new SearchOutlook(session, controller, config, resultGroups, parent);
    case Kelvo::Contacts::Search::Ldap:
        return new SearchLdap(session, controller, config, resultGroups, parent);
    default:
        SEARCH_LOG_INFO << "No contact search of type " << int(type) << " in this client";
        return nullptr;
    }
}

// The store is made here and deleted in the destructor; the group is not made until activate.
Search::Search(Kelvo::Sessions::SessionManagerBase *session,
               Kelvo::Controllers::Search::SearchController *controller,
               Kelvo::Configuration::Config *config, Kelvo::Models::SearchGroups *resultGroups,
               bool initialSearchPending, QObject *parent)
    : QObject(parent)
    , m_Controller(controller)
    , m_Config(config)
    , m_Contacts(new Kelvo::Contacts::ContactsImpl(config, session))
    , m_ResultGroups(resultGroups)
    , m_InitialSearchPending(initialSearchPending)
{ }

Search::~Search()
{
    delete m_Contacts;
}

// This and the next three checks ask about the derived class's own type and answer false once the
// controller is gone.
bool Search::isAvailable() const
{
    return m_Controller && m_Controller->isAvailable(getSearchType());
}

bool Search::isEnabled() const
{
    return m_Controller && m_Controller->isEnabled(getSearchType());
}

bool Search::isAllowed() const
{
    return m_Controller && m_Controller->isAllowed(getSearchType());
}

bool Search::canSearch() const
{
    return m_Controller && m_Controller->canSearch(getSearchType());
}

// Stars do not count towards the minimum length: with a minimum of 3, "ab*" counts 2 and clears
// the list, while "abc" counts 3 and goes out as "abc*". Clearing also cancels the previous
// request, so old hits do not stay beside the new text.
void Search::search(const QString &text)
{
    m_SearchText = text;
    const int length = text.size() - text.count(QLatin1Char('*'));
    if (length < m_MinimumSearchLength || (m_ResultGroups && !isActive()) || !m_Controller) {
        clear();
        return;
    }
    QString request = text;
    if (!request.endsWith(QLatin1Char('*')))
        request += QLatin1Char('*');
    startSearch({request, uint(-1), 0});
}

// Leaves out the length and group checks of search, so a derived class can load without a text or
// a displayed group. A disabled back-end or a null result leaves the searching state unchanged.
void Search::startSearch(const Kelvo::Controllers::Search::ContactSearchData &data)
{
    if (!isEnabled())
        return;
    m_Result = m_Controller->search(getSearchType(), data);
    if (!m_Result)
        return;
    m_FirstPagePending = true;
    setSearching(true);
    using Result = Kelvo::Controllers::Search::ContactSearchResult2;
    CONNECT(m_Result.data(), &Result::partialResult, this, &Search::onPartialResult);
    CONNECT(m_Result.data(), &Result::searchDone, this, &Search::onSearchDone);
    CONNECT(m_Result.data(), &Result::searchError, this, &Search::onSearchError);
}

// Empties the store directly and not through clearResults, so it also works where a derived class
// overrides that hook to keep its contacts.
void Search::clear()
{
    cancelSearch();
    m_Contacts->reset();
}

void Search::cancelSearch()
{
    if (m_Controller && m_Result)
        m_Controller->cancel(m_Result);
    setSearching(false);
}

// The group gets the state on each call, while the signal goes out just on a change.
void Search::setSearching(bool searching)
{
    if (m_Group)
        m_Group->setSearching(searching);
    if (m_Searching == searching)
        return;
    // Stored before the signal, so a slot calling isSearching reads the new state. The parameter
    // hides the signal's name, hence this->.
    m_Searching = searching;
    emit this->searching(searching);
}

bool Search::isActive() const
{
    return m_ResultGroups && m_Group && m_ResultGroups->hasGroup(m_Group);
}

void Search::updateGroupName()
{
    if (m_Group)
        m_Group->setName(getGroupName());
}

// The group is made once over the store's list model and then reused. The hasGroup test keeps
// repeated calls, such as one per text change, from adding it twice.
void Search::activate()
{
    if (!m_ResultGroups || !isAvailable() || !isAllowed())
        return;
    if (m_Group) {
        if (!m_ResultGroups->hasGroup(m_Group))
            m_ResultGroups->addGroup(m_Group);
        return;
    }
    m_Group = m_ResultGroups->addSearchModel(
        m_Contacts->getModel(Kelvo::Contacts::Contacts::ContactListKind));
    updateGroupName();
}

void Search::deactivate()
{
    if (!isActive())
        return;
    // Keeps late pages of the running request out of the store. m_Group stays set, so activate can
    // put the same group back.
    if (m_Result)
        m_Result->disconnect(this);
    m_ResultGroups->removeGroup(m_Group);
}

void Search::onFirstTimeCheck()
{
    m_InitialSearchPending = false;
}

void Search::updatePrimarySortField()
{
    m_Contacts->updatePrimarySortField();
}

void Search::updateFuriganaSelected()
{
    m_Contacts->updateFuriganaSelected();
}

// Runs for the first page of a search and after an error; an override decides what survives those
// two moments.
void Search::clearResults()
{
    m_Contacts->reset();
}

// A page of results goes into the store at once, so that the lists above it take it in one
// insertion; the first page of a search replaces the earlier results, later pages are appended.
void Search::onPartialResult(QList<Kelvo::Controllers::Search::ContactSearchResultPtr> results)
{
    if (std::exchange(m_FirstPagePending, false))
        clearResults();
    QVector<Kelvo::Contacts::IContact *> contacts;
    for (const Kelvo::Controllers::Search::ContactSearchResultPtr &result : results) {
        if (Kelvo::Contacts::IContact *contact = createContact(result))
            contacts.append(contact);
    }
    m_Contacts->addContacts(contacts);
    // The count covers all contacts held so far: 10 leave the group open, and an 11th on a later
    // page closes it.
    if (m_Group)
        m_Group->setOpen(m_Contacts->count() <= 10);
}

// An empty last page still matters: if no page came before it, it triggers clearResults for a
// search without hits. The qualified call bypasses a derived onPartialResult, so an override must
// do its own preparation in onSearchDone too.
void Search::onSearchDone(QList<Kelvo::Controllers::Search::ContactSearchResultPtr> results)
{
    setSearching(false);
    Search::onPartialResult(results);
}

void Search::onSearchError(int code, QString error)
{
    SEARCH_LOG_INFO << "Contact search of type " << int(getSearchType()) << " failed: " << code
                    << " " << error;
    setSearching(false);
    clearResults();
}

Kelvo::Contacts::IContact *
Search::createContact(const Kelvo::Controllers::Search::ContactSearchResultPtr &result)
{
    return createContactWith(propertiesOf(result));
}

Kelvo::Contacts::IContact *Search::createContactWith(const QHash<int, QVariant> &properties)
{
    Kelvo::Contacts::IContact *contact = m_Contacts->createContact(-1);
    if (!contact)
        return nullptr;
    if (!contact->setProperties(properties, {})) {
        // The contact is not in the store's list yet, so it has to be deleted here.
        delete contact;
        return nullptr;
    }
    contact->setSearchResult(true);
    contact->setSearchText(m_SearchText);
    return contact;
}

// Later inserts replace earlier ones for the same key. Table fields go through put, which skips
// empty values so that they cannot wipe an earlier one: a filled emailAddress survives an empty
// mail.
QHash<int, QVariant>
Search::propertiesOf(const Kelvo::Controllers::Search::ContactSearchResultPtr &result) const
{
    QHash<int, QVariant> properties;
    auto put = [&properties](int key, const QString &value) {
        if (!value.isEmpty())
            properties.insert(key, value);
    };
    put(PropertyKey::Uri, result->uri());
    properties.insert(PropertyKey::DisplayName, result->displayName());
    properties.insert(PropertyKey::FirstName, result->firstName());
    properties.insert(PropertyKey::LastName, result->lastName());
    properties.insert(PropertyKey::HiraganaFirstName, result->hiraganafirstName());
    properties.insert(PropertyKey::HiraganaLastName, result->hiraganalastName());
    properties.insert(PropertyKey::Jid, result->jid().toLower());
    properties.insert(PropertyKey::WorkPhone, result->phone());
    properties.insert(PropertyKey::QuillonUid, result->quillonuid());
    const QVariantMap additional = result->additionalData();
    auto field = [&additional](const char *name) {
        return additional.value(QLatin1String(name)).toString();
    };
    for (const auto &[name, key] : s_AdditionalFields)
        put(key, field(name));
    // Two empty lines join to a single blank, which is dropped; one filled line is enough to
    // replace a streetaddress taken from the table.
    const QString address = field("addressLine1") + QLatin1Char(' ') + field("addressLine2");
    if (address != QLatin1String(" "))
        properties.insert(PropertyKey::StreetAddress, address);
    put(PropertyKey::ExtensionNumber, field("extension"));
    put(s_BridgeIdKey, field("bridgeId"));
    put(s_RoomIdKey, field("roomId"));
    return properties;
}

} // namespace Search
} // namespace Utils
