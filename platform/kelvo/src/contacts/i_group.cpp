#include "kelvo/contacts/i_group.h"

namespace Kelvo {
namespace Contacts {

IGroup::IGroup(int type, const QString &name, QObject *parent)
    : QObject(parent)
    , m_Type(type)
    , m_Name(name)
{ }

void IGroup::setName(const QString &name)
{
    emit renameRequested(name);
}

void IGroup::applyName(const QString &name)
{
    if (m_Name == name)
        return;
    m_Name = name;
    emit nameChanged();
}

void IGroup::setSearching(bool searching)
{
    if (m_Searching == searching)
        return;
    m_Searching = searching;
    emit searchingChanged();
}

void IGroup::setOpen(bool open)
{
    if (m_Open == open)
        return;
    m_Open = open;
    emit openChanged();
}

} // namespace Contacts
} // namespace Kelvo
