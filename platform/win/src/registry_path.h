#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

namespace Win {
namespace Registry {

extern const QString CurrentUserRoot;
extern const QString LocalMachineRoot;
extern const QString UsersRoot;
extern const QString ClassesRoot;

// Components of a key path: "\" and "/" both separate, empty parts are dropped.
QStringList splitKeyPath(const QString &path);
// "Default", "." and "" all address a key's default value.
bool isDefaultValueName(const QString &name);
// The full root name for a root given in full or abbreviated (HKCU ...), in
// any letter case; empty when it is no root.
QString canonicalRootName(const QString &root);
// The form in which names are compared.
QString foldedName(const QString &name);

} // namespace Registry
} // namespace Win
