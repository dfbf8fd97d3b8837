#pragma once

#include <QtCore/QJsonObject>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariant>

#include <map>
#include <memory>

namespace Win {
namespace Registry {

// One registry key: named values (the default value has the empty name) and
// sub-keys. Names are looked up without regard to case and keep the spelling
// they were first written with.
class RegistryKey
{
public:
    explicit RegistryKey(const QString &name = QString());

    QString name() const { return m_Name; }

    const RegistryKey *descendant(const QStringList &path) const;
    RegistryKey *descendant(const QStringList &path);
    RegistryKey *descendantOrCreate(const QStringList &path);
    bool removeChild(const QString &name);
    QStringList childNames() const;
    QList<const RegistryKey *> children() const;

    bool hasValue(const QString &name) const;
    QVariant value(const QString &name) const;
    void setValue(const QString &name, const QVariant &value);
    bool removeValue(const QString &name);
    QStringList valueNames() const;

    void clear();

    QJsonObject toJson() const;
    // Null, with the reason in error, when the object is no valid key.
    static std::unique_ptr<RegistryKey> fromJson(const QJsonObject &object, QString *error);

private:
    struct NamedValue
    {
        QString name;
        QVariant value;
    };

    QString m_Name;
    std::map<QString, NamedValue> m_Values;
    std::map<QString, std::unique_ptr<RegistryKey>> m_Children;
};

} // namespace Registry
} // namespace Win
