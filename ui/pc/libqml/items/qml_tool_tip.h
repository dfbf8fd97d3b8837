#pragma once

#include <QtQuick/QQuickItem>

namespace QML {

// The tooltip item that views declare once and drive from their mouse-enter
// and mouse-exit handlers; it draws nothing itself.
class QmlToolTip : public QQuickItem
{
    Q_OBJECT

public:
    explicit QmlToolTip(QQuickItem *parent = nullptr);
};

} // namespace QML
