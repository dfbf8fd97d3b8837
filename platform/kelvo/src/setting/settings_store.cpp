/*
 * Keeps one store per key set, and per folder for user settings, in a map that lives as long as
 * the process. A store without a file works on m_Memory, and openFile() moves those values into
 * the INI file. While writes are held, changes to a store with a file collect in m_Held and
 * m_HeldRemovals, which readers consult before the file. Releasing the hold or destroying the
 * store writes them out. Each write ends in writeThrough(), which syncs and reports when writing
 * starts to fail or works again.
 */
#include "settings_store.h"

#include "kelvo/setting/settings.h"
#include "kelvo/setting/settings_notifier.h"

#include <quor/apache_logger.h>
#include <quor/leftover_files.h>

#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QHash>

#include <map>

namespace Kelvo {
namespace Setting {

namespace {

using StoreMap = std::map<QString, std::unique_ptr<SettingsStore>>;

// The map owns the stores, and its destruction at exit runs their destructors, which write what is
// still held. Settings objects keep pointers to stores, so an entry must not be replaced or erased
// while they exist.
StoreMap &stores()
{
    static StoreMap map;
    return map;
}

bool &writesHeld()
{
    static bool held = false;
    return held;
}

// User settings in folder "/data/u1" get the id "0:/data/u1"; type 2 gets "2" whatever userData
// holds.
QString storeId(int type, const QString &userData)
{
    return type == 0 ? QStringLiteral("0:") + userData : QString::number(type);
}

QString keyName(int number)
{
    return QString::number(number);
}

} // namespace

SettingsStore &SettingsStore::of(int type, const QString &userData)
{
    // The index operator adds an empty entry for a new id, so a null pointer here means first use.
    std::unique_ptr<SettingsStore> &store = stores()[storeId(type, userData)];
    if (!store) {
        store.reset(new SettingsStore(type));
        // Only user settings bring their folder with them. The other types wait in memory until
        // setFolder() names one.
        if (type == 0 && !userData.isEmpty())
            store->openFile(userData);
        else
            LOG_WARNING << "Settings of type " << type
                        << " have no folder yet; their values are kept in memory only";
    }
    return *store;
}

bool SettingsStore::setFolder(int type, const QString &folder)
{
    // User settings are excluded because their folder is part of their id and is given to of().
    if (type < 1 || type > 4) {
        LOG_ERROR << "Settings type " << type << " has no settable folder";
        return false;
    }
    if (folder.isEmpty() || !QDir().mkpath(folder)) {
        LOG_ERROR << "Settings folder for type " << type << " cannot be used: " << folder;
        return false;
    }
    // A store used before its folder was known is kept and only given a file, so Settings objects
    // already pointing to it go on working and its values are carried over.
    std::unique_ptr<SettingsStore> &store = stores()[storeId(type, QString())];
    if (!store)
        store.reset(new SettingsStore(type));
    store->openFile(folder);
    return true;
}

QString SettingsStore::fileName(int type)
{
    switch (type) {
    case 0:
        return QStringLiteral("user_settings.ini");
    case 1:
        return QStringLiteral("application_settings.ini");
    case 2:
        return QStringLiteral("proxy_settings.ini");
    case 3:
        return QStringLiteral("conference_room_settings.ini");
    // Reached by type 4, the last one setFolder() accepts.
    default:
        return QStringLiteral("install_settings.ini");
    }
}

SettingsStore::SettingsStore(int type)
    : m_Type(type)
{ }

SettingsStore::~SettingsStore()
{
    writeHeld();
}

void SettingsStore::holdWrites(bool hold)
{
    // Lowered before the loop, so a change made by a receiver of a write failure signal goes
    // straight to the file.
    writesHeld() = hold;
    if (hold)
        return;
    for (auto &entry : stores()) {
        if (entry.second)
            entry.second->writeHeld();
    }
}

QVariant SettingsStore::value(int number) const
{
    const QString key = keyName(number);
    if (!m_File)
        return m_Memory.value(key);
    // The file still contains a key whose removal is held, so this check must come before the file
    // is asked.
    if (m_HeldRemovals.contains(key))
        return QVariant();
    const auto held = m_Held.constFind(key);
    return held != m_Held.constEnd() ? *held : m_File->value(key);
}

bool SettingsStore::contains(int number) const
{
    const QString key = keyName(number);
    if (!m_File)
        return m_Memory.contains(key);
    return !m_HeldRemovals.contains(key) && (m_Held.contains(key) || m_File->contains(key));
}

void SettingsStore::setValue(int number, const QVariant &value)
{
    const QString key = keyName(number);
    if (!m_File) {
        m_Memory.insert(key, value);
    } else if (writesHeld()) {
        // A key is in m_Held or in m_HeldRemovals, not in both. If it stayed among the removals,
        // value() would report the value just set as absent.
        m_HeldRemovals.remove(key);
        m_Held.insert(key, value);
    } else {
        m_File->setValue(key, value);
        writeThrough();
    }
}

void SettingsStore::remove(int number)
{
    const QString key = keyName(number);
    if (!m_File) {
        m_Memory.remove(key);
    } else if (writesHeld()) {
        // A held value must go as well: writeHeld() applies removals first and values second, so
        // it would bring the key back.
        m_Held.remove(key);
        m_HeldRemovals.insert(key);
    } else {
        m_File->remove(key);
        writeThrough();
    }
}

void SettingsStore::openFile(const QString &folder)
{
    const QString path = QDir(folder).filePath(fileName(m_Type));
    Quor::Core::LeftoverFiles::removeBeside(path);
    auto file = std::make_unique<QSettings>(path, QSettings::IniFormat);
    // Only a file that does not parse is broken. An access error says that
    // reading or an earlier write failed (a full disk, no permission; Qt keeps
    // a failed write pending for every object on the file): the file keeps
    // what it holds and is written again with the next change.
    if (file->status() == QSettings::FormatError) {
        // The object is destroyed before the file is renamed, so it can no longer write to that
        // path. If the rename works, the new object finds no file and starts empty.
        file.reset();
        moveAsideBrokenFile(path);
        file = std::make_unique<QSettings>(path, QSettings::IniFormat);
    } else if (file->status() == QSettings::AccessError) {
        LOG_ERROR << "Settings file " << path
                  << " could not be read or written; it is kept as it is";
    }
    // From here on all methods use the file and the held changes instead of m_Memory, so the
    // values in memory have to be moved over below.
    m_File = std::move(file);
    if (writesHeld()) {
        // Values set before the folder was known are newer than the file's and win. While writes
        // are held they join the held values, and their keys leave the removals to keep the two
        // apart.
        for (auto it = m_Memory.cbegin(); it != m_Memory.cend(); ++it)
            m_HeldRemovals.remove(it.key());
        m_Held.insert(m_Memory);
    } else {
        // With 5 = true in memory and 5 = false in the file, the file ends up with true.
        for (auto it = m_Memory.cbegin(); it != m_Memory.cend(); ++it)
            m_File->setValue(it.key(), it.value());
        writeThrough();
    }
    m_Memory.clear();
    LOG_INFO << "Settings of type " << m_Type << " are stored in " << path;
}

void SettingsStore::moveAsideBrokenFile(const QString &path)
{
    // QFile::rename() does not overwrite an existing file, so the time down to milliseconds keeps
    // the names of several broken files apart.
    const QString aside = path + QStringLiteral(".corrupt-")
        + QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMddHHmmsszzz"));
    const bool moved = QFile::rename(path, aside);
    LOG_ERROR << "Settings file " << path << " is not a valid INI file; "
              << (moved ? QStringLiteral("kept as ") + aside
                        : QStringLiteral("could not be moved aside"))
              << " and starting with defaults";
}

void SettingsStore::writeHeld()
{
    // A release of the hold leaves files without held changes untouched. A store still without a
    // file keeps its values in memory.
    if (!m_File || (m_Held.isEmpty() && m_HeldRemovals.isEmpty()))
        return;
    for (const QString &key : qAsConst(m_HeldRemovals))
        m_File->remove(key);
    for (auto it = m_Held.cbegin(); it != m_Held.cend(); ++it)
        m_File->setValue(it.key(), it.value());
    m_Held.clear();
    m_HeldRemovals.clear();
    // One sync covers the whole batch, instead of one for each key.
    writeThrough();
}

// A failed write stays pending in the file's settings object and is tried
// again by the next sync: with the next change, and at exit.
void SettingsStore::writeThrough()
{
    // QSettings may put off writing; sync() forces it, and only then does the status tell whether
    // it worked.
    m_File->sync();
    const bool failed = m_File->status() != QSettings::NoError;
    // Only a change of outcome is reported: of two failures in a row, the first is logged and
    // signalled and the second returns here.
    if (failed == m_WriteFailing)
        return;
    // Recorded before the signal below. A receiver that stores a setting comes back into this
    // method, and a repeated failure then ends at the check above instead of signalling again.
    m_WriteFailing = failed;
    if (!failed) {
        LOG_INFO << "Settings are written to " << m_File->fileName() << " again";
        return;
    }
    LOG_ERROR << "Settings could not be written to " << m_File->fileName()
              << "; the changes are kept and written with the next change";
    emit Settings::getNotifier()->settingsWriteFailed(m_File->fileName());
}

} // namespace Setting
} // namespace Kelvo
