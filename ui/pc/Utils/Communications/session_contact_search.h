#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QTimer>

class QAbstractItemModel;
class QItemSelectionModel;

namespace Kelvo {
namespace Contacts {
class Contacts;
}
namespace Sessions {
class SessionManagerBase;
}
namespace Models {
class SearchFilter;
class SearchGroups;
class SelectionHandler;
} // namespace Models
} // namespace Kelvo

namespace Utils {

class ContactSelectionHandler;
namespace Search {
class SearchManager;
}

// The user's contacts whose name or numbers hold the text typed into a
// session's contact selection (transfer, park) under "My Contacts", at once,
// and the directory's (and other back-ends') finds under their own groups,
// searched once typing paused for directoryDelayMs; sorted, with a
// selection of contact rows. A group shows only while it has contacts or
// searches. Empty while no text is typed.
class SessionContactSearch : public QObject
{
    Q_OBJECT
public:
    SessionContactSearch(Kelvo::Sessions::SessionManagerBase *session, int directoryDelayMs,
                         QObject *parent);
    ~SessionContactSearch() override;

    QAbstractItemModel *model() const;
    ContactSelectionHandler *selectionHandler() const { return m_SelectionHandler; }
    void setSearchText(const QString &text);
    QString searchText() const { return m_SearchText; }

private:
    void searchDirectory();

    QString m_SearchText;
    QTimer m_DirectoryDelay;
    Search::SearchManager *m_Directory = nullptr;
    Kelvo::Models::SearchFilter *m_Filter = nullptr;
    Kelvo::Models::SearchGroups *m_Groups = nullptr;
    QAbstractItemModel *m_Sorted = nullptr;
    Kelvo::Models::SelectionHandler *m_Rows = nullptr;
    QItemSelectionModel *m_Selection = nullptr;
    ContactSelectionHandler *m_SelectionHandler = nullptr;
};

} // namespace Utils
