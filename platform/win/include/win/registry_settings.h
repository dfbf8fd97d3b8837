#pragma once

#include <QtCore/QObject>
#include <QtCore/QSettings>
#include <QtCore/QStringList>
#include <QtCore/QVariant>

#include <memory>
#include <vector>

namespace Win {

namespace Registry {
class RegistryStore;
}

// The Windows registry as the client reads and writes it through QSettings
// in the native format, kept per user in one JSON file per root under
// GenericConfigLocation/Orvik/registry.
//
// - keyPath starts with a root: HKEY_CURRENT_USER (HKCU), HKEY_LOCAL_MACHINE
//   (HKLM), HKEY_USERS (HKU) or HKEY_CLASSES_ROOT (HKCR); "\" and "/" both
//   separate keys.
// - Key and value names are compared without regard to case and keep the
//   spelling they were first written with.
// - A key's default value is named "Default", "." or "" (the last component
//   of a key, e.g. "shell/open/command/Default"); childKeys() and allKeys()
//   list it as ".".
// - HKEY_CLASSES_ROOT reads HKCU\Software\Classes over HKLM\Software\Classes;
//   writes and removals go to HKCU\Software\Classes.
// - Writes are saved at once; every object sees the writes of the others,
//   of this process at once and of other processes at the next access.
class RegistrySettings : public QObject
{
    Q_OBJECT

public:
    explicit RegistrySettings(const QString &keyPath, QObject *parent = nullptr);
    ~RegistrySettings() override;

    QVariant value(const QString &key, const QVariant &defaultValue = QVariant()) const;
    void setValue(const QString &key, const QVariant &value);
    bool contains(const QString &key) const;
    // Removes the value and the sub-key of that name; "" empties the current group.
    void remove(const QString &key);

    QStringList childKeys() const;
    QStringList childGroups() const;
    QStringList allKeys() const;

    void beginGroup(const QString &prefix);
    void endGroup();
    QString group() const;

    // Picks up what other processes wrote; own writes are saved already.
    void sync();
    QSettings::Status status() const;

private:
    struct Layer
    {
        std::shared_ptr<Registry::RegistryStore> store;
        QStringList base;
    };
    struct Location
    {
        QStringList keyPath;
        QString valueName;
    };

    Location locate(const QString &key) const;
    QStringList currentKeyPath() const;
    template<typename Visitor>
    void visitKeys(const QStringList &keyPath, Visitor visit) const;
    template<typename Change>
    void modifyKey(const QStringList &keyPath, Change change);

    QString m_KeyPath;
    QStringList m_BasePath;
    QStringList m_Groups;
    std::vector<Layer> m_Layers;
};

} // namespace Win
