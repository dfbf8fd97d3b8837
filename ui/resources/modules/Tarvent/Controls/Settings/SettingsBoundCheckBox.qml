import QtQuick 2.15
import QtQuick.Controls 1.4 as Controls
import Tarvent.ControlStyles 2.0
import Tarvent.Styles 2.0

// A check box kept in step with a flag of a settings object, both ways.
Controls.CheckBox {
    id: box

    // The object and the name of its flag.
    property var target: null
    property string flag: "on"

    function toggle() {
        target[flag] = !target[flag];
    }

    style: controlStyles.checkBoxStyle
    opacity: enabled ? 1 : 0.3
    onClicked: target[flag] = checked

    Keys.onPressed: {
        if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
            box.toggle();
            event.accepted = true;
        }
    }

    Binding {
        target: box
        property: "checked"
        value: !!box.target && box.target[box.flag] === true
    }

    ControlStyles {
        id: controlStyles
    }
}
