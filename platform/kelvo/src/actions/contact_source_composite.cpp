#include "kelvo/actions/contact_source_composite.h"

#include "kelvo/contacts/i_contact.h"
#include "kelvo/models/timeline_entry.h"

namespace Kelvo {
namespace Actions {

namespace {

using Contacts::IContact;
using Contacts::Properties;

IContact *contactOf(QObject *source)
{
    if (auto *contact = qobject_cast<IContact *>(source))
        return contact;
    auto *entry = qobject_cast<Models::TimelineEntry *>(source);
    return entry ? entry->getContact() : nullptr;
}

// The first number of the contact, by the order a call prefers.
Properties::Key numberKeyOf(const IContact *contact)
{
    for (Properties::Key key :
         {Properties::WorkPhone, Properties::MobilePhone, Properties::HomePhone}) {
        if (!contact->getPropertyValue(key).toString().isEmpty())
            return key;
    }
    return Properties::Invalid;
}

// One sub action per number the contact has, in this order.
QVariantList subActionsOf(const IContact *contact)
{
    QVariantList subActions;
    for (Properties::Key key :
         {Properties::WorkPhone, Properties::MobilePhone, Properties::HomePhone,
          Properties::ExtensionNumber, Properties::Pager}) {
        const QString number = contact->getPropertyValue(key).toString();
        if (!number.isEmpty())
            subActions.append(QVariantMap{{QStringLiteral("address"), number},
                                          {QStringLiteral("propertyType"), int(key)}});
    }
    return subActions;
}

} // namespace

ContactSourceComposite::ContactSourceComposite(const QList<QObject *> &sources, QObject *parent)
    : SourceComposite(sources, parent)
{ }

QList<ActionData> ContactSourceComposite::getActions() const
{
    const QList<QObject *> sources = getSources();
    QList<ActionData> actions;
    bool anyFavorite = false;
    bool anyOther = false;
    for (QObject *source : sources) {
        const IContact *listed = contactOf(source);
        if (listed && listed->getId() != 0)
            (listed->isFavorite() ? anyFavorite : anyOther) = true;
    }
    if (anyOther)
        actions.append(ActionData(Action::SetFavorite));
    if (anyFavorite)
        actions.append(ActionData(Action::RemoveFavorite));
    IContact *contact = sources.size() == 1 ? contactOf(sources.first()) : nullptr;
    if (!contact)
        return actions;
    if (contact->getId() != 0 && !contact->jid().isEmpty())
        actions.append(
            ActionData(contact->isSubscribed() ? Action::Unsubscribe : Action::Subscribe));
    const Properties::Key numberKey = numberKeyOf(contact);
    if (numberKey != Properties::Invalid) {
        const QVariantMap call{
            {QStringLiteral("address"), contact->getPropertyValue(numberKey).toString()},
            {QStringLiteral("subActions"), subActionsOf(contact)}};
        for (Action::Id id : {Action::Call, Action::VideoCall, Action::JaskCall})
            actions.append(ActionData(id, call));
        actions.append(ActionData(Action::CopyPhoneNumber,
                                  {{QStringLiteral("propertyType"), int(numberKey)}}));
    }
    if (contact->getId() != 0)
        actions.append(ActionData(Action::DeleteContact));
    if (!contact->webAddress().isEmpty())
        actions.append(ActionData(Action::OpenActionUrl,
                                  {{QStringLiteral("property"), contact->webAddress()}}));
    return actions;
}

int ContactSourceComposite::getSourceType() const
{
    return 6;
}

} // namespace Actions
} // namespace Kelvo
