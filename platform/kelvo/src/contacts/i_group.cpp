/*
 * Holds a group's name, position and open and searching flags, and signals each real change.
 * Renames and moves are only requested by signal: setName leaves the name alone until applyName is
 * called, which GroupImpl connects directly to the request.
 */
#include "kelvo/contacts/i_group.h"

namespace Kelvo {
namespace Contacts {

IGroup::IGroup(int type, const QString &name, QObject *parent)
    : Source(parent)
    , m_Type(type)
    , m_Name(name)
{ }

void IGroup::setName(const QString &name)
{
    emit renameRequested(name);
}

void IGroup::setPosition(int position)
{
    if (m_Position == position)
        return;
    m_Position = position;
    emit positionChanged();
}

// The move methods send just a direction word; the position itself changes only through
// setPosition.
void IGroup::moveFirst()
{
    emit moveRequested(QStringLiteral("first"));
}

void IGroup::moveUp()
{
    emit moveRequested(QStringLiteral("up"));
}

void IGroup::moveDown()
{
    emit moveRequested(QStringLiteral("down"));
}

void IGroup::moveLast()
{
    emit moveRequested(QStringLiteral("last"));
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
