#pragma once

#include "search.h"

namespace Utils {
namespace Search {

// The user's Outlook contacts, searched by the typed text.
class SearchOutlook : public Search
{
    Q_OBJECT
public:
    SearchOutlook(Kelvo::Sessions::SessionManagerBase *session,
                  Kelvo::Controllers::Search::SearchController *controller,
                  Kelvo::Configuration::Config *config, Kelvo::Models::SearchGroups *resultGroups,
                  QObject *parent);

    Kelvo::Contacts::Search::SearchType getSearchType() const override;
    QString getGroupName() const override;

    // The message logged for an Outlook search error of code (1 initialising,
    // 2 timeout, 3 the error's own text).
    static QString errorMessage(int code, const QString &error);

protected slots:
    void onSearchError(int code, QString error) override;
};

} // namespace Search
} // namespace Utils
