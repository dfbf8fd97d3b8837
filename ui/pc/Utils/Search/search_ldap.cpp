/*
 * Searches by typed text like the base class, but leaves out display names that add nothing to the
 * first and last name. createContact takes the base class's property table, removes such a name
 * and then builds the contact from the rest.
 */
#include "search_ldap.h"

#include <kelvo/configuration/config.h>
#include <kelvo/contacts/properties.h>

using Kelvo::Configuration::ConfigItem;

namespace Utils {
namespace Search {

SearchLdap::SearchLdap(Kelvo::Sessions::SessionManagerBase *session,
                       Kelvo::Controllers::Search::SearchController *controller,
                       Kelvo::Configuration::Config *config,
                       Kelvo::Models::SearchGroups *resultGroups, QObject *parent)
    : Search(session, controller, config, resultGroups, true, parent)
{
    if (config)
        setMinimumSearchLength(config->value(ConfigItem::MinimumSearchLength).toInt());
}

Kelvo::Contacts::Search::SearchType SearchLdap::getSearchType() const
{
    return Kelvo::Contacts::Search::Ldap;
}

QString SearchLdap::getGroupName() const
{
    return tr("Corporate Directory");
}

// For "Ann" and "Lee", the display name "Ann Lee" is left out and "Lee, Ann" is kept. The
// comparison is exact, so a difference in case or blanks also keeps it.
bool SearchLdap::keepsDisplayName(const QString &displayName, const QString &firstName,
                                  const QString &lastName)
{
    return !displayName.isEmpty()
        && displayName != QStringLiteral("%1 %2").arg(firstName, lastName);
}

Kelvo::Contacts::IContact *
SearchLdap::createContact(const Kelvo::Controllers::Search::ContactSearchResultPtr &result)
{
    QHash<int, QVariant> properties = propertiesOf(result);
    // propertiesOf enters the display name even when it is empty, so it has to be taken out again
    // here.
    if (!keepsDisplayName(result->displayName(), result->firstName(), result->lastName()))
        properties.remove(Kelvo::Contacts::Properties::DisplayName);
    return createContactWith(properties);
}

} // namespace Search
} // namespace Utils
