#pragma once

#include "search_jask.h"

#include <QtCore/QSet>

namespace Utils {
namespace Search {

// The whole enterprise directory, loaded once with an empty request; the
// owner filters its results itself. Its deliveries add up.
class SearchJaskEnterprise : public SearchJask
{
    Q_OBJECT
public:
    SearchJaskEnterprise(Kelvo::Sessions::SessionManagerBase *session,
                         Kelvo::Controllers::Search::SearchController *controller,
                         Kelvo::Configuration::Config *config,
                         Kelvo::Models::SearchGroups *resultGroups, QObject *parent);

    Kelvo::Contacts::Search::SearchType getSearchType() const override;
    QString getGroupName() const override;
    void onFirstTimeCheck() override;
    int getDirectorySize() const { return m_DirectorySize; }

protected:
    void clearResults() override;
    Kelvo::Contacts::IContact *
    createContact(const Kelvo::Controllers::Search::ContactSearchResultPtr &result) override;

protected slots:
    void
    onPartialResult(QList<Kelvo::Controllers::Search::ContactSearchResultPtr> results) override;
    void onSearchDone(QList<Kelvo::Controllers::Search::ContactSearchResultPtr> results) override;

private:
    void storeDirectorySize();
    // What tells a result from another: the server's user id, else the address.
    static QString keyOf(const Kelvo::Controllers::Search::ContactSearchResultPtr &result);

    // The keys of the results the store holds; a delivery repeating one is skipped.
    QSet<QString> m_HeldKeys;
    int m_DirectorySize = 0;
    int m_SizeLimit = 0;
};

} // namespace Search
} // namespace Utils
