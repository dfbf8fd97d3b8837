#pragma once

#include <QtCore/QMap>
#include <QtCore/QString>

// The interface languages the program ships, read from ":/languages.json".
namespace I18N {

struct Language
{
    QString code;
    int windowsId = 0;
    QString nativeName;
};

void loadLanguages();
QMap<QString, Language> languages();
bool isSupported(const QString &code);

} // namespace I18N
