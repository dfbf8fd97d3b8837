/*
 * Pairs an action id with a map of named arguments and reads the known ones by key. A missing key
 * reads as an empty string, 0, an invalid variant or an empty list.
 */
#include "kelvo/actions/action_data.h"

namespace Kelvo {
namespace Actions {

ActionData::ActionData(Action::Id id, const QVariantMap &arguments)
    : m_Id(id)
    , m_Arguments(arguments)
{ }

QString ActionData::getAddress() const
{
    return m_Arguments.value(QStringLiteral("address")).toString();
}

int ActionData::getConfirmState() const
{
    return m_Arguments.value(QStringLiteral("confirmState")).toInt();
}

QVariant ActionData::getProperty() const
{
    return m_Arguments.value(QStringLiteral("property"));
}

// Sub actions share this id: a Call with two argument maps gives two Call entries.
QList<ActionData> ActionData::getSubActions() const
{
    QList<ActionData> subActions;
    for (const QVariant &arguments : m_Arguments.value(QStringLiteral("subActions")).toList())
        subActions.append(ActionData(m_Id, arguments.toMap()));
    return subActions;
}

int ActionData::getContactPropertyType() const
{
    return m_Arguments.value(QStringLiteral("propertyType")).toInt();
}

} // namespace Actions
} // namespace Kelvo
