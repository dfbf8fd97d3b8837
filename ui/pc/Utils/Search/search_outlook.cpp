/*
 * Supplies what the Search base leaves open for one back-end: its type, its group name and its
 * minimum text length. An error goes to the base's handler first and is then logged as a readable
 * message.
 */
#include "search_outlook.h"

#include "search_log.h"

namespace Utils {
namespace Search {

SearchOutlook::SearchOutlook(Kelvo::Sessions::SessionManagerBase *session,
                             Kelvo::Controllers::Search::SearchController *controller,
                             Kelvo::Configuration::Config *config,
                             Kelvo::Models::SearchGroups *resultGroups, QObject *parent)
    : Search(session, controller, config, resultGroups, true, parent)
{
    setMinimumSearchLength(1);
}

Kelvo::Contacts::Search::SearchType SearchOutlook::getSearchType() const
{
    return Kelvo::Contacts::Search::Outlook;
}

QString SearchOutlook::getGroupName() const
{
    return tr("Outlook");
}

// Only code 3 uses the given text: code 3 with "Busy" returns "Busy". Code 3 with an empty text
// leaves the switch and ends in the general message, as does an unlisted code such as 7.
QString SearchOutlook::errorMessage(int code, const QString &error)
{
    switch (code) {
    case 1:
        return tr("Outlook search is initializing", "ERROR");
    case 2:
        return tr("Operation timeout", "ERROR");
    case 3:
        if (!error.isEmpty())
            return error;
        break;
    default:
        break;
    }
    return tr("Unknown error while obtaining contacts from Outlook", "ERROR");
}

void SearchOutlook::onSearchError(int code, QString error)
{
    Search::onSearchError(code, error);
    SEARCH_LOG_INFO << "Outlook error: " << errorMessage(code, error);
}

} // namespace Search
} // namespace Utils
