#pragma once

#include <QtCore/QMetaType>

namespace Kelvo {
namespace Contacts {
namespace Search {

// Where a contact search looks.
enum SearchType {
    NoSearch = 0,
    // The server's directory, searched by text.
    Jask = 1,
    // The whole enterprise directory, loaded at once.
    JaskEnterprise = 2,
    Outlook = 6,
    Ldap = 7
};

} // namespace Search
} // namespace Contacts
} // namespace Kelvo

Q_DECLARE_METATYPE(Kelvo::Contacts::Search::SearchType)
