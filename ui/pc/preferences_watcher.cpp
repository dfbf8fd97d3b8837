/*
 * Creates the concrete watcher behind the abstract Watcher type and feeds it from the settings
 * notifier.
 */
#include "preferences_watcher.h"

#include "Utils/Core/checked_connect.h"
#include "preferences_watcher_impl.h"

#include <kelvo/setting/settings.h>
#include <kelvo/setting/settings_notifier.h>

namespace Preferences {

Watcher::Watcher(QObject *parent)
    : QObject(parent)
{ }

Watcher *Watcher::Instance(QObject *parent)
{
    // Each call makes another object, owned by parent; with a null parent the caller must delete
    // it.
    Watcher *watcher = new WatcherImpl(parent);
    CONNECT(Kelvo::Setting::Settings::getNotifier(),
            &Kelvo::Setting::SettingsNotifier::settingsChanged, watcher, &Watcher::changed);
    return watcher;
}

} // namespace Preferences
