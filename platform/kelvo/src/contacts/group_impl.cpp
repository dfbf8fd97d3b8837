#include "kelvo/contacts/group_impl.h"

namespace Kelvo {
namespace Contacts {

GroupImpl::GroupImpl(int id, const QString &name, int ordering, QObject *parent)
    : IGroup(id, name, parent)
    , m_Ordering(ordering)
{
    // Named by the client, not the server.
    connect(this, &IGroup::renameRequested, this, &IGroup::applyName);
}

} // namespace Contacts
} // namespace Kelvo
