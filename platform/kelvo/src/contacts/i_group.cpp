#include "kelvo/contacts/i_group.h"

namespace Kelvo {
namespace Contacts {

IGroup::IGroup(int type, const QString &name, QObject *parent)
    : QObject(parent)
    , m_Type(type)
    , m_Name(name)
{ }

} // namespace Contacts
} // namespace Kelvo
