#pragma once

#include "kelvo/actions/action.h"
#include "kelvo/kelvo_export.h"

#include <QtCore/QMetaType>
#include <QtCore/QVariantMap>

namespace Kelvo {
namespace Actions {

// What one offered action acts on: the action's id and its arguments (for a
// call, the "address" to dial). A plain value, copied freely.
class KELVO_EXPORT ActionData
{
public:
    ActionData() = default;
    explicit ActionData(Action::Id id, const QVariantMap &arguments = QVariantMap());

    Action::Id getId() const { return m_Id; }
    QVariantMap getArguments() const { return m_Arguments; }
    // The "address" argument; empty when there is none.
    QString getAddress() const;
    // The "property" argument: the value the action acts on (an address to
    // open, whether to synchronise); invalid when there is none.
    QVariant getProperty() const;
    // The "propertyType" argument: the contact property the action reads
    // (Contacts::Properties::Key); 0 when there is none.
    int getContactPropertyType() const;
    // The "subActions" argument: the same action on each of several targets
    // (a call to each number of a contact), in order; empty when there are none.
    QList<ActionData> getSubActions() const;
    // The "confirmState" argument: 1 while the action waits for the user's
    // consent; 0 when there is none.
    int getConfirmState() const;

private:
    Action::Id m_Id = Action::Id(0);
    QVariantMap m_Arguments;
};

} // namespace Actions
} // namespace Kelvo

Q_DECLARE_METATYPE(Kelvo::Actions::ActionData)
