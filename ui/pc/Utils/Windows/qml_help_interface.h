#pragma once

#include "help_interface.h"

#include <QtQuick/QQuickView>

namespace Utils {

// A QML view on the shared engine that can name its part of the online help.
class QmlHelpInterface : public QQuickView, public HelpInterface
{
    Q_OBJECT

public:
    explicit QmlHelpInterface(QWindow *parent = nullptr);
};

} // namespace Utils
