#pragma once

#include "kelvo/contacts/i_group.h"

namespace Kelvo {
namespace Contacts {

// A group the client makes itself (not one of the user's on the server),
// with its place among the other groups: a lower ordering shows first.
class KELVO_EXPORT GroupImpl : public IGroup
{
    Q_OBJECT
public:
    GroupImpl(int id, const QString &name, int ordering, QObject *parent = nullptr);

    int getOrdering() const { return m_Ordering; }

private:
    const int m_Ordering;
};

} // namespace Contacts
} // namespace Kelvo
