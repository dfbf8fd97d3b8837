#pragma once

#include <QtCore/QMap>
#include <QtCore/QString>

// The interface languages the program supports: each one's native name and
// Windows language identifier, read once from ":/languages.json", and the
// language the installer stored in the registry.
namespace I18N {

// Fills both maps; only the supported codes of the file are taken.
void loadLanguages();
// Language code to native name, ordered by code; a code is supported when it is a key.
const QMap<QString, QString> &instance();
// Language code to Windows language identifier (decimal text), ordered by code.
const QMap<QString, QString> &languageIds();

// The code whose identifier the installer stored, or empty.
QString getInstallerLanguage();
// Stores the identifier of language as the installer's; a code without one writes nothing.
void setInstallerLanguage(const QString &language);

} // namespace I18N
