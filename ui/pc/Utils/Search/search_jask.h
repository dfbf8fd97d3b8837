#pragma once

#include "search.h"

namespace Utils {
namespace Search {

// The server's directory, searched by the typed text.
class SearchJask : public Search
{
    Q_OBJECT
public:
    SearchJask(Kelvo::Sessions::SessionManagerBase *session,
               Kelvo::Controllers::Search::SearchController *controller,
               Kelvo::Configuration::Config *config, Kelvo::Models::SearchGroups *resultGroups,
               QObject *parent);

    Kelvo::Contacts::Search::SearchType getSearchType() const override;
    QString getGroupName() const override;

protected:
    // For the enterprise directory, which is loaded at once.
    SearchJask(Kelvo::Sessions::SessionManagerBase *session,
               Kelvo::Controllers::Search::SearchController *controller,
               Kelvo::Configuration::Config *config, Kelvo::Models::SearchGroups *resultGroups,
               bool initialSearchPending, QObject *parent);
};

} // namespace Search
} // namespace Utils
