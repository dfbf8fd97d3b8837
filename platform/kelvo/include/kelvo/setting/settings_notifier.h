#pragma once

#include "kelvo/kelvo_export.h"

#include <QtCore/QObject>
#include <QtCore/QVariant>

namespace Kelvo {
namespace Setting {

// Announces every change of a local setting, whichever Settings object made it.
class KELVO_EXPORT SettingsNotifier : public QObject
{
    Q_OBJECT
public:
    explicit SettingsNotifier(QObject *parent = nullptr);

signals:
    // value is the value now in effect (the default after a removal).
    void settingsChanged(int key, QVariant value);
    // The settings file could not be written (a full disk, no permission):
    // told once, until a write to it succeeds again. The changes are kept in
    // memory and written with the next change or at exit; the file keeps
    // what it held before.
    void settingsWriteFailed(const QString &fileName);
};

} // namespace Setting
} // namespace Kelvo
