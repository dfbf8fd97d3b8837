#include "i18n.h"

#include <quor/apache_logger.h>

#include <QtCore/QFile>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>

namespace I18N {

namespace {

QMap<QString, Language> &table()
{
    static QMap<QString, Language> languages;
    return languages;
}

} // namespace

// The file maps a language code to its Windows language identifier and its
// native name: {"de": {"id": 1031, "name": "Deutsch"}, ...}.
void loadLanguages()
{
    QFile file(QStringLiteral(":/languages.json"));
    if (!file.open(QIODevice::ReadOnly)) {
        LOG_ERROR << "Cannot read the language list " << file.fileName();
        return;
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    if (!document.isObject()) {
        LOG_ERROR << "The language list is not valid JSON: " << error.errorString();
        return;
    }
    const QJsonObject root = document.object();
    table().clear();
    for (auto it = root.begin(); it != root.end(); ++it) {
        const QJsonObject entry = it.value().toObject();
        table().insert(it.key(),
                       Language{it.key(), entry.value(QStringLiteral("id")).toInt(),
                                entry.value(QStringLiteral("name")).toString()});
    }
}

QMap<QString, Language> languages()
{
    return table();
}

bool isSupported(const QString &code)
{
    return table().contains(code);
}

} // namespace I18N
