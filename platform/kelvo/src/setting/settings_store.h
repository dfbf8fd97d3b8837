#pragma once

#include <QtCore/QSet>
#include <QtCore/QSettings>
#include <QtCore/QString>
#include <QtCore/QVariantMap>

#include <memory>

namespace Kelvo {
namespace Setting {

// The values of one key set: one INI file shared by every Settings object of
// that set, written through at once; in memory until a folder is known.
class SettingsStore
{
public:
    // The store of a setting type; user settings (type 0) are kept per user data folder.
    static SettingsStore &of(int type, const QString &userData);
    // Gives a type its folder; values held in memory so far move into the file.
    static bool setFolder(int type, const QString &folder);
    static QString fileName(int type);
    // While held, what is written to a store with a file stays in memory
    // (every reader of the process sees it) and reaches the file when
    // released, or when the store goes at exit: a start writes no file before
    // its first window is drawn.
    static void holdWrites(bool hold);
    ~SettingsStore();

    QVariant value(int number) const;
    bool contains(int number) const;
    void setValue(int number, const QVariant &value);
    void remove(int number);

private:
    explicit SettingsStore(int type);
    void openFile(const QString &folder);
    void moveAsideBrokenFile(const QString &path);
    void writeThrough();
    void writeHeld();

    int m_Type;
    std::unique_ptr<QSettings> m_File;
    QVariantMap m_Memory;
    // Written while writes were held: values, and keys removed.
    QVariantMap m_Held;
    QSet<QString> m_HeldRemovals;
    // The last write to the file failed (and was told).
    bool m_WriteFailing = false;
};

} // namespace Setting
} // namespace Kelvo
