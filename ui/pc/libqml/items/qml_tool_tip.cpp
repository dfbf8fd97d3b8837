#include "qml_tool_tip.h"

namespace QML {

QmlToolTip::QmlToolTip(QQuickItem *parent)
    : QQuickItem(parent)
{ }

} // namespace QML
