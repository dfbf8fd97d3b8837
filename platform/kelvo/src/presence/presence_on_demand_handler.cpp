/*
 * Finds the presence object of a contact by its JID in the registered models. Models are added
 * with addModel() and searched in that order, each one from its root down through all levels, and
 * the first match is returned. The handler watches the models without owning them.
 */
#include "kelvo/presence/presence_on_demand_handler.h"

#include "kelvo/contacts/i_contact.h"
#include "kelvo/models/groups.h"
#include "kelvo/presence/presence_data.h"

#include <quor/apache_logger.h>

#include <algorithm>

namespace Kelvo {
namespace Presence {

namespace {

// The contacts of a model, groups and their children alike.
PresenceData *findPresence(const QAbstractItemModel *model, const QModelIndex &parent,
                           const QString &jid)
{
    // Depth first: a row is tested before its children and these before the next row. A leaf has
    // no rows, which ends the recursion.
    for (int row = 0; row < model->rowCount(parent); ++row) {
        const QModelIndex index = model->index(row, 0, parent);
        const auto *contact = index.data(Models::Groups::ContactRole).value<Contacts::IContact *>();
        // JIDs are compared without regard to case. A matching contact without a presence does not
        // end the search, as the same contact may stand in another group.
        if (contact && contact->jid().compare(jid, Qt::CaseInsensitive) == 0
            && contact->getPresence())
            return contact->getPresence();
        if (PresenceData *found = findPresence(model, index, jid))
            return found;
    }
    return nullptr;
}

} // namespace

PresenceOnDemandHandler::PresenceOnDemandHandler(QObject *parent)
    : QObject(parent)
{ }

void PresenceOnDemandHandler::addModel(QAbstractItemModel *model)
{
    // A null or already known model is ignored, so repeated calls do not lengthen the search.
    if (!model || hasModel(model))
        return;
    LOG_INFO << "Presence on demand for the contacts of " << model->metaObject()->className();
    m_Models.append(model);
}

bool PresenceOnDemandHandler::hasModel(const QAbstractItemModel *model) const
{
    return std::any_of(
        m_Models.cbegin(), m_Models.cend(),
        [model](const QPointer<QAbstractItemModel> &known) { return known == model; });
}

PresenceData *PresenceOnDemandHandler::getPresence(const QString &jid) const
{
    for (const QPointer<QAbstractItemModel> &model : m_Models) {
        // The pointer of a destroyed model turns null but stays in the list.
        if (!model)
            continue;
        if (PresenceData *presence = findPresence(model, QModelIndex(), jid))
            return presence;
    }
    return nullptr;
}

} // namespace Presence
} // namespace Kelvo
