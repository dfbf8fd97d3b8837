import QtQuick 2.15
import "../Window" as WindowControls

// Popup menu built from one of the program's menu models; any change of the
// model's rows rebuilds it completely.
WindowControls.Menu {
    readonly property int modelCount: menuModel ? menuModel.count : 0

    followsRowChanges: false
    logsTriggers: true

    onModelCountChanged: refill()
}
