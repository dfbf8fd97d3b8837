#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>

class QAbstractItemModel;
class QItemSelectionModel;

namespace Kelvo {
namespace Contacts {
class Contacts;
}
namespace Models {
class SearchFilter;
class SearchGroups;
class SelectionHandler;
} // namespace Models
} // namespace Kelvo

namespace Utils {

class ContactSelectionHandler;

// The user's contacts whose name or numbers hold the text typed into a
// session's contact selection (transfer, park): one "My Contacts" group,
// sorted, with a selection of one contact row. Empty while no text is typed.
class SessionContactSearch : public QObject
{
    Q_OBJECT
public:
    SessionContactSearch(Kelvo::Contacts::Contacts *contacts, QObject *parent);
    ~SessionContactSearch() override;

    QAbstractItemModel *model() const;
    ContactSelectionHandler *selectionHandler() const { return m_SelectionHandler; }
    void setSearchText(const QString &text);
    QString searchText() const { return m_SearchText; }

private:
    QString m_SearchText;
    Kelvo::Models::SearchFilter *m_Filter = nullptr;
    Kelvo::Models::SearchGroups *m_Groups = nullptr;
    QAbstractItemModel *m_Sorted = nullptr;
    Kelvo::Models::SelectionHandler *m_Rows = nullptr;
    QItemSelectionModel *m_Selection = nullptr;
    ContactSelectionHandler *m_SelectionHandler = nullptr;
};

} // namespace Utils
