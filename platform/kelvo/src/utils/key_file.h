#pragma once

#include "kelvo/utils/key_storage.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>

namespace Kelvo {
namespace Utils {

constexpr int s_KeySize = 32;

// The key of type kept in folder ("credentials.key", "local_database.key"),
// created (random, mode 0600) when missing. Empty with error set when the file
// cannot be read or written or does not hold a key.
QByteArray loadOrCreateKey(KeyStorage::KeyType type, const QString &folder, QString *error);
QString keyFilePath(KeyStorage::KeyType type, const QString &folder);

} // namespace Utils
} // namespace Kelvo
