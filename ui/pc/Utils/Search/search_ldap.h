#pragma once

#include "search.h"

namespace Utils {
namespace Search {

// The corporate LDAP directory, searched by the typed text.
class SearchLdap : public Search
{
    Q_OBJECT
public:
    SearchLdap(Kelvo::Sessions::SessionManagerBase *session,
               Kelvo::Controllers::Search::SearchController *controller,
               Kelvo::Configuration::Config *config, Kelvo::Models::SearchGroups *resultGroups,
               QObject *parent);

    Kelvo::Contacts::Search::SearchType getSearchType() const override;
    QString getGroupName() const override;

    // Whether a result's display name goes into its contact: not when it is
    // empty or merely repeats the first name, a blank and the last name.
    static bool keepsDisplayName(const QString &displayName, const QString &firstName,
                                 const QString &lastName);

protected:
    Kelvo::Contacts::IContact *
    createContact(const Kelvo::Controllers::Search::ContactSearchResultPtr &result) override;
};

} // namespace Search
} // namespace Utils
