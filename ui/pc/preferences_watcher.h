#pragma once

#include <QtCore/QObject>

namespace Preferences {

// Turns the settings store's per-key notifications into one coarse
// preferencesChanged per burst of changes, on the next turn of the event loop.
class Watcher : public QObject
{
    Q_OBJECT

public:
    // Creates a new watcher connected to the settings notifier.
    static Watcher *Instance(QObject *parent);

signals:
    void preferencesChanged(bool changedByUser);
    void dynamicProfileEnabled();

public slots:
    virtual void changed() = 0;
    virtual void qualityDetectionEnabled() = 0;

protected:
    explicit Watcher(QObject *parent);
};

} // namespace Preferences
