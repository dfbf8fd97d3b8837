#pragma once

#include <QtCore/QHash>
#include <QtCore/QJsonObject>
#include <QtCore/QVariant>

namespace Kelvo {
namespace Contacts {

// The contact properties a world user or directory entry carries, by
// property key; empty fields are left out.
QHash<int, QVariant> contactPropertiesOf(const QJsonObject &entry);
// The other way round: the world's fields of the properties it knows, empty
// values included (a field the user emptied).
QJsonObject contactFieldsOf(const QHash<int, QVariant> &properties);

} // namespace Contacts
} // namespace Kelvo
