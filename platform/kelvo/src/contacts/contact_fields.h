#pragma once

#include <QtCore/QHash>
#include <QtCore/QJsonObject>
#include <QtCore/QVariant>

namespace Kelvo {
namespace Contacts {

// The contact properties a world user or directory entry carries, by
// property key; empty fields are left out.
QHash<int, QVariant> contactPropertiesOf(const QJsonObject &entry);

} // namespace Contacts
} // namespace Kelvo
