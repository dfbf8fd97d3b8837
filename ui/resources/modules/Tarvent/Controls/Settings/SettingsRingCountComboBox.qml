import QtQuick 2.15
import "controlFiles.js" as ControlFiles

// A combo box of ring counts, "0" and "2" up to the maximum, showing the entry
// equal to the value.
SettingsComboBoxBase {
    id: combo

    property int rangeMax: 0
    property string value: ""
    // The width of the row the combo box stands in.
    property real rowWidth: 0

    signal chosen(string count)

    width: Math.max(50, rowWidth / 4)
    height: 20
    model: ControlFiles.ringCounts(rangeMax)
    selectedIndex: model.indexOf(value)
    onActivated: chosen(textAt(index))
}
