/*
 * Decides which actions a selection of contacts and timeline entries offers. An empty selection
 * offers three kinds of call without an address, a single source offers its own actions, and
 * several offer favorite changes alone.
 */
#include "kelvo/actions/contact_source_composite.h"

#include "kelvo/contacts/i_contact.h"
#include "kelvo/models/timeline_entry.h"

namespace Kelvo {
namespace Actions {

namespace {

using Contacts::IContact;

// One favorite and one other contact selected together give both SetFavorite and RemoveFavorite.
// Contacts with id 0 and ad hoc contacts count for neither.
QList<ActionData> favoriteActionsOf(const QList<QObject *> &sources)
{
    bool anyFavorite = false;
    bool anyOther = false;
    for (QObject *source : sources) {
        const IContact *contact = ContactSourceComposite::contactOf(source);
        if (contact && contact->getId() != 0 && !contact->isAdHoc())
            (contact->isFavorite() ? anyFavorite : anyOther) = true;
    }
    QList<ActionData> actions;
    if (anyOther)
        actions.append(ActionData(Action::SetFavorite));
    if (anyFavorite)
        actions.append(ActionData(Action::RemoveFavorite));
    return actions;
}

} // namespace

// Returns null when the object is neither a contact nor a timeline entry, or when the entry has no
// contact.
IContact *ContactSourceComposite::contactOf(QObject *source)
{
    if (auto *contact = qobject_cast<IContact *>(source))
        return contact;
    auto *entry = qobject_cast<Models::TimelineEntry *>(source);
    return entry ? entry->getContact() : nullptr;
}

ContactSourceComposite::ContactSourceComposite(const QList<QObject *> &sources, QObject *parent)
    : SourceComposite(sources, parent)
{ }

QList<ActionData> ContactSourceComposite::getActions() const
{
    const QList<QObject *> sources = getSources();
    if (sources.isEmpty())
        return {ActionData(Action::Call), ActionData(Action::VideoCall),
                ActionData(Action::JaskCall)};
    if (sources.size() > 1)
        return favoriteActionsOf(sources);
    const auto *single = qobject_cast<const Source *>(sources.first());
    return single ? single->getActions() : QList<ActionData>();
}

int ContactSourceComposite::getSourceType() const
{
    return 6;
}

} // namespace Actions
} // namespace Kelvo
