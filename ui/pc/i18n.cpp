/*
 * Keeps two maps from language code, to native name and to Windows identifier, and converts
 * between codes and the identifier in the registry. loadLanguages has to run first: until then
 * both maps are empty, no language counts as supported, and the installer functions neither find
 * nor store one.
 */
#include "i18n.h"

#include <quor/apache_logger.h>
#include <win/registry_settings.h>

#include <QtCore/QFile>
#include <QtCore/QJsonDocument>
#include <QtCore/QStringList>
#include <QtCore/QVariant>

namespace I18N {

namespace {

const char SupportedLanguages[] = "en,de,fr,it,es,es_419,ja,zh_CN,ko,fr_CA,nl,pt";
const char InstallerKey[] = "HKEY_CURRENT_USER\\Software\\Orvik\\Pellam";
const char InstallerValue[] = "Installer Language";

QMap<QString, QString> &names()
{
    // Built on the first call, so the map is ready whatever the order in which other files' static
    // objects start.
    static QMap<QString, QString> map;
    return map;
}

QMap<QString, QString> &identifiers()
{
    static QMap<QString, QString> map;
    return map;
}

} // namespace

// The file maps a language code to its identifier and native name:
// {"de": ["1031", "Deutsch"], ...}.
void loadLanguages()
{
    const QStringList supported = QString::fromLatin1(SupportedLanguages).split(QLatin1Char(','));
    QFile file(QStringLiteral(":/languages.json"));
    if (!file.open(QIODevice::ReadOnly)) {
        LOG_ERROR << "Cannot read the language list " << file.fileName();
        return;
    }
    // Unreadable JSON gives an empty map, and the loop then adds nothing.
    const QVariantMap languages = QJsonDocument::fromJson(file.readAll()).toVariant().toMap();
    for (auto it = languages.cbegin(); it != languages.cend(); ++it) {
        if (!supported.contains(it.key()))
            continue;
        const QVariantList entry = it.value().toList();
        // A missing list element reads as an empty string, yet its code still becomes a key and so
        // counts as supported.
        names().insert(it.key(), entry.value(1).toString());
        identifiers().insert(it.key(), entry.value(0).toString());
    }
}

const QMap<QString, QString> &instance()
{
    return names();
}

const QMap<QString, QString> &languageIds()
{
    return identifiers();
}

QString getInstallerLanguage()
{
    const QString key = QLatin1String(InstallerKey);
    const QString value
        = Win::RegistrySettings(key).value(QLatin1String(InstallerValue), QString()).toString();
    LOG_INFO << "Registry path for installer is: " << key << " code: " << value;
    // A reverse lookup: "1031" gives "de", an unknown identifier gives an empty string. An empty
    // value is caught first, since it would match a language whose entry lacks an identifier.
    return value.isEmpty() ? QString() : identifiers().key(value);
}

void setInstallerLanguage(const QString &language)
{
    const QString key = QLatin1String(InstallerKey);
    const QString identifier = identifiers().value(language);
    LOG_INFO << "Registry path for installer is: " << key << " lang: " << language
             << " code: " << identifier;
    if (!identifier.isEmpty())
        Win::RegistrySettings(key).setValue(QLatin1String(InstallerValue), identifier);
}

} // namespace I18N
