/*
 * Holds one registry key as a tree node that owns its sub-keys, and converts the whole tree to and
 * from JSON. Both maps are indexed by the folded name while the entries keep the written spelling,
 * so every lookup, insertion and removal has to fold the name first. Listings and JSON therefore
 * come out in the order of the folded names, not in the order of writing.
 */
#include "registry_key.h"

#include "registry_path.h"
#include "registry_value_codec.h"

#include <QtCore/QJsonArray>

namespace Win {
namespace Registry {

namespace {
const QString NameField = QStringLiteral("name");
const QString ValuesField = QStringLiteral("values");
const QString KeysField = QStringLiteral("keys");
} // namespace

RegistryKey::RegistryKey(const QString &name)
    : m_Name(name)
{ }

const RegistryKey *RegistryKey::descendant(const QStringList &path) const
{
    // An empty path yields this key itself; the first missing component ends the search with null.
    const RegistryKey *key = this;
    for (const QString &component : path) {
        const auto it = key->m_Children.find(foldedName(component));
        if (it == key->m_Children.end())
            return nullptr;
        key = it->second.get();
    }
    return key;
}

RegistryKey *RegistryKey::descendant(const QStringList &path)
{
    // Casting const away is valid because this overload runs on a non-const key, which owns the
    // whole tree below it.
    return const_cast<RegistryKey *>(static_cast<const RegistryKey *>(this)->descendant(path));
}

RegistryKey *RegistryKey::descendantOrCreate(const QStringList &path)
{
    RegistryKey *key = this;
    for (const QString &component : path) {
        // operator[] adds a null entry for an unknown name, which must be filled before the next
        // step. For "Software/Classes" with only "software" present, that key keeps its spelling
        // and just "Classes" is created.
        std::unique_ptr<RegistryKey> &child = key->m_Children[foldedName(component)];
        if (!child)
            child = std::make_unique<RegistryKey>(component);
        key = child.get();
    }
    return key;
}

bool RegistryKey::removeChild(const QString &name)
{
    return m_Children.erase(foldedName(name)) > 0;
}

QStringList RegistryKey::childNames() const
{
    QStringList names;
    for (const auto &child : m_Children)
        names.append(child.second->name());
    return names;
}

QList<const RegistryKey *> RegistryKey::children() const
{
    QList<const RegistryKey *> keys;
    // The pointers stay owned by this key and dangle once the child is removed or the key cleared.
    for (const auto &child : m_Children)
        keys.append(child.second.get());
    return keys;
}

bool RegistryKey::hasValue(const QString &name) const
{
    return m_Values.count(foldedName(name)) > 0;
}

QVariant RegistryKey::value(const QString &name) const
{
    const auto it = m_Values.find(foldedName(name));
    // An absent value gives an invalid QVariant; hasValue() answers whether the name exists.
    return it == m_Values.end() ? QVariant() : it->second.value;
}

void RegistryKey::setValue(const QString &name, const QVariant &value)
{
    // insert() leaves an existing entry alone, so only its value is replaced: writing "Path" and
    // then "PATH" keeps one entry, spelled "Path", with the second value.
    const auto inserted = m_Values.insert({foldedName(name), NamedValue{name, value}});
    if (!inserted.second)
        inserted.first->second.value = value;
}

bool RegistryKey::removeValue(const QString &name)
{
    return m_Values.erase(foldedName(name)) > 0;
}

QStringList RegistryKey::valueNames() const
{
    QStringList names;
    for (const auto &value : m_Values)
        names.append(value.second.name);
    return names;
}

void RegistryKey::clear()
{
    // The key keeps its own name and its place in the parent.
    m_Values.clear();
    m_Children.clear();
}

QJsonObject RegistryKey::toJson() const
{
    QJsonArray values;
    for (const auto &value : m_Values)
        values.append(RegistryValueCodec::encode(value.second.name, value.second.value));
    QJsonArray keys;
    for (const auto &child : m_Children)
        keys.append(child.second->toJson());
    return QJsonObject{{NameField, m_Name}, {ValuesField, values}, {KeysField, keys}};
}

std::unique_ptr<RegistryKey> RegistryKey::fromJson(const QJsonObject &object, QString *error)
{
    // A missing field reads as undefined and fails these checks too. The caller must pass a valid
    // error pointer, as it is written without a test.
    if (!object.value(NameField).isString() || !object.value(ValuesField).isArray()
        || !object.value(KeysField).isArray()) {
        *error = QStringLiteral("a key lacks its name, values or keys");
        return nullptr;
    }
    auto key = std::make_unique<RegistryKey>(object.value(NameField).toString());
    const QJsonArray values = object.value(ValuesField).toArray();
    for (const QJsonValue &entry : values) {
        QString name;
        QVariant value;
        if (!RegistryValueCodec::decode(entry.toObject(), &name, &value, error))
            return nullptr;
        key->setValue(name, value);
    }
    const QJsonArray keys = object.value(KeysField).toArray();
    for (const QJsonValue &entry : keys) {
        // One bad sub-key at any depth rejects the whole tree. An entry that is not an object
        // turns into an empty object here and fails the name check.
        std::unique_ptr<RegistryKey> child = fromJson(entry.toObject(), error);
        if (!child)
            return nullptr;
        // Of two sub-keys whose names differ only in case, the later one replaces the earlier.
        key->m_Children[foldedName(child->name())] = std::move(child);
    }
    return key;
}

} // namespace Registry
} // namespace Win
