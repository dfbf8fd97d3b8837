/*
 * Offers a settings-style view of registry keys on top of one or two stores. The constructor turns
 * the root into an ordered list of layers; reads visit the layers from the front, and writes go to
 * the front one alone. Each access joins the base path, the open groups and the given key into a
 * full key path, then hands a callback to the store, which runs it on the root key. An unknown
 * root leaves no layers: reads then find nothing and writes are dropped with a warning.
 */
#include "win/registry_settings.h"

#include "registry_path.h"
#include "registry_store.h"
#include "registry_value_codec.h"

#include <quor/apache_logger.h>

#include <algorithm>

namespace Win {

using Registry::RegistryKey;
using Registry::RegistryStore;

namespace {
const QString DefaultValueListed = QStringLiteral(".");
const QStringList ClassesPath{QStringLiteral("Software"), QStringLiteral("Classes")};

// The listed "." can be passed back to value() or remove(), since locate() maps it to the empty
// name again.
QString listedName(const QString &valueName)
{
    return valueName.isEmpty() ? DefaultValueListed : valueName;
}

// Adds the names not yet present (compared without case), keeping the first spelling.
void mergeNames(QStringList *into, const QStringList &names)
{
    for (const QString &name : names) {
        if (!into->contains(name, Qt::CaseInsensitive))
            into->append(name);
    }
}

// Walks the key depth first; prefix is empty or ends in "/". The default value of the sub-key
// "shell/open" is listed as "shell/open/.". Merging on the full path keeps a value found in two
// layers from being listed twice.
void collectValuePaths(const RegistryKey &key, const QString &prefix, QStringList *paths)
{
    const QStringList names = key.valueNames();
    for (const QString &name : names)
        mergeNames(paths, {prefix + listedName(name)});
    const QList<const RegistryKey *> children = key.children();
    for (const RegistryKey *child : children)
        collectValuePaths(*child, prefix + child->name() + QLatin1Char('/'), paths);
}

QStringList sorted(QStringList names)
{
    // Compares by character code, so upper case comes first: "Zeta" stands before "alpha".
    std::sort(names.begin(), names.end());
    return names;
}
} // namespace

RegistrySettings::RegistrySettings(const QString &keyPath, QObject *parent)
    : QObject(parent)
    , m_KeyPath(keyPath)
{
    QStringList components = Registry::splitKeyPath(keyPath);
    // value(0) gives an empty string for an empty path, which ends in the error branch below,
    // before removeFirst() could run on an empty list.
    const QString root = Registry::canonicalRootName(components.value(0));
    if (root.isEmpty()) {
        LOG_ERROR << "Registry key path without a known root: " << keyPath;
        return;
    }
    components.removeFirst();
    m_BasePath = components;
    if (root == Registry::ClassesRoot) {
        // The order matters: the user's classes come first so that they win on reads and receive
        // the writes.
        m_Layers.push_back({RegistryStore::forRoot(Registry::CurrentUserRoot), ClassesPath});
        m_Layers.push_back({RegistryStore::forRoot(Registry::LocalMachineRoot), ClassesPath});
    } else {
        m_Layers.push_back({RegistryStore::forRoot(root), {}});
    }
}

RegistrySettings::~RegistrySettings() = default;

QVariant RegistrySettings::value(const QString &key, const QVariant &defaultValue) const
{
    const Location location = locate(key);
    QVariant result = defaultValue;
    // Returning true moves on to the next layer, so a key that exists without this value does not
    // hide the value in a later layer.
    visitKeys(location.keyPath, [&](const RegistryKey &found) {
        if (!found.hasValue(location.valueName))
            return true;
        result = found.value(location.valueName);
        return false;
    });
    return result;
}

void RegistrySettings::setValue(const QString &key, const QVariant &value)
{
    QVariant stored;
    // Converted before the store is touched, so a value that cannot be stored creates no keys and
    // leaves an old value in place.
    if (!Registry::RegistryValueCodec::toStoredValue(value, &stored)) {
        LOG_WARNING << "Registry value " << key << " under " << m_KeyPath << " of type "
                    << value.typeName() << " cannot be stored";
        return;
    }
    const Location location = locate(key);
    modifyKey(location.keyPath, [&](RegistryKey &root, const QStringList &path) {
        root.descendantOrCreate(path)->setValue(location.valueName, stored);
    });
}

bool RegistrySettings::contains(const QString &key) const
{
    const Location location = locate(key);
    bool found = false;
    visitKeys(location.keyPath, [&](const RegistryKey &candidate) {
        found = candidate.hasValue(location.valueName);
        return !found;
    });
    return found;
}

void RegistrySettings::remove(const QString &key)
{
    const QStringList components = Registry::splitKeyPath(key);
    if (components.isEmpty()) {
        // The current key stays in existence but loses its values and sub-keys.
        modifyKey(currentKeyPath(), [](RegistryKey &root, const QStringList &path) {
            if (RegistryKey *found = root.descendant(path))
                found->clear();
        });
        return;
    }
    const Location location = locate(key);
    // "command/Default" removes only the default value of "command"; "shell/open" removes both a
    // value "open" and the sub-key "open" with everything below it.
    const bool wholeKey = !Registry::isDefaultValueName(components.last());
    modifyKey(location.keyPath, [&](RegistryKey &root, const QStringList &path) {
        // Looked up without creating, so removing something absent adds no empty keys.
        RegistryKey *parent = root.descendant(path);
        if (!parent)
            return;
        parent->removeValue(location.valueName);
        if (wholeKey)
            parent->removeChild(location.valueName);
    });
}

QStringList RegistrySettings::childKeys() const
{
    QStringList names;
    // The visitor always goes on, so the names of both layers are merged; where spellings differ,
    // the front layer's is kept.
    visitKeys(currentKeyPath(), [&](const RegistryKey &key) {
        const QStringList valueNames = key.valueNames();
        for (const QString &name : valueNames)
            mergeNames(&names, {listedName(name)});
        return true;
    });
    return sorted(names);
}

QStringList RegistrySettings::childGroups() const
{
    QStringList names;
    visitKeys(currentKeyPath(), [&](const RegistryKey &key) {
        mergeNames(&names, key.childNames());
        return true;
    });
    return sorted(names);
}

QStringList RegistrySettings::allKeys() const
{
    QStringList paths;
    visitKeys(currentKeyPath(), [&](const RegistryKey &key) {
        collectValuePaths(key, QString(), &paths);
        return true;
    });
    return sorted(paths);
}

void RegistrySettings::beginGroup(const QString &prefix)
{
    // An empty prefix is stored as well, so that each beginGroup() has an entry for its endGroup()
    // to take off. A prefix of several components is still one entry.
    m_Groups.append(Registry::splitKeyPath(prefix).join(QLatin1Char('/')));
}

void RegistrySettings::endGroup()
{
    if (m_Groups.isEmpty()) {
        LOG_WARNING << "Registry endGroup without beginGroup under " << m_KeyPath;
        return;
    }
    m_Groups.removeLast();
}

QString RegistrySettings::group() const
{
    QStringList groups = m_Groups;
    // Groups opened with an empty prefix would otherwise leave doubled slashes in the result.
    groups.removeAll(QString());
    return groups.join(QLatin1Char('/'));
}

void RegistrySettings::sync()
{
    for (const Layer &layer : m_Layers)
        layer.store->sync();
}

QSettings::Status RegistrySettings::status() const
{
    if (m_Layers.empty())
        return QSettings::AccessError;
    QSettings::Status worst = QSettings::NoError;
    for (const Layer &layer : m_Layers)
        worst = std::max(worst, layer.store->status());
    return worst;
}

RegistrySettings::Location RegistrySettings::locate(const QString &key) const
{
    QStringList path = currentKeyPath() + Registry::splitKeyPath(key);
    // A key that is empty or only separators adds no component and means the current key's own
    // default value. Without this case the last part of the key path would be taken for a value
    // name.
    if (path.size() == currentKeyPath().size())
        return {path, QString()};
    const QString last = path.takeLast();
    // In group "shell", the key "open/command/Default" gives the key path "shell/open/command"
    // below the base path and an empty value name.
    return {path, Registry::isDefaultValueName(last) ? QString() : last};
}

QStringList RegistrySettings::currentKeyPath() const
{
    return m_BasePath + Registry::splitKeyPath(group());
}

template<typename Visitor>
void RegistrySettings::visitKeys(const QStringList &keyPath, Visitor visit) const
{
    for (const Layer &layer : m_Layers) {
        bool goOn = true;
        layer.store->read([&](const RegistryKey &root) {
            // A layer without this key is passed over and the search goes on.
            if (const RegistryKey *key = root.descendant(layer.base + keyPath))
                goOn = visit(*key);
        });
        if (!goOn)
            return;
    }
}

template<typename Change>
void RegistrySettings::modifyKey(const QStringList &keyPath, Change change)
{
    if (m_Layers.empty()) {
        LOG_WARNING << "Registry write ignored: no known root in " << m_KeyPath;
        return;
    }
    const Layer &writable = m_Layers.front();
    // The change gets the root and the full path, not the key itself, so it can choose between
    // creating missing keys, as setValue() does, and leaving them out, as remove() does.
    writable.store->modify([&](RegistryKey &root) { change(root, writable.base + keyPath); });
}

} // namespace Win
