#pragma once

#include "kelvo/kelvo_export.h"

#include <QtCore/QObject>

namespace Kelvo {
namespace Utils {

// Desktop events of the system (desktop shown or hidden, sleep). This platform reports none, so the
// desktop counts as visible.
class KELVO_EXPORT NativeEventObserver : public QObject
{
    Q_OBJECT
public:
    explicit NativeEventObserver(QObject *parent = nullptr);
    bool isDesktopVisible() const { return true; }
    bool isSleeping() const { return false; }

signals:
    void desktopVisibleChanged(bool visible);
};

} // namespace Utils
} // namespace Kelvo
