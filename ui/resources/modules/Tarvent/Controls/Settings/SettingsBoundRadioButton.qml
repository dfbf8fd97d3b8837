import QtQuick 2.15
import QtQuick.Controls 1.4 as Controls
import Tarvent.ControlStyles 2.0
import Tarvent.Styles 2.0

// A radio button kept in step with a flag of a settings object, both ways.
Controls.RadioButton {
    id: radio

    // The object and the name of its flag.
    property var target: null
    property string flag: "on"

    style: controlStyles.settingsRadioButtonStyle
    opacity: enabled ? 1 : 0.3
    onCheckedChanged: {
        if (target && target[flag] !== checked)
            target[flag] = checked;
    }

    Keys.onPressed: {
        if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
            if (!radio.checked)
                radio.checked = true;
            event.accepted = true;
        }
    }

    Binding {
        target: radio
        property: "checked"
        value: !!radio.target && radio.target[radio.flag] === true
    }

    ControlStyles {
        id: controlStyles
    }
}
