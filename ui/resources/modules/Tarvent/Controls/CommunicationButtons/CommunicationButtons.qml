import QtQuick 2.15
import Tarvent.Styles 2.0
import "../Button"

// One image button per communication action of a contact.
Row {
    id: buttons

    // Core-library actions with `text`, `enabled` and `trigger()`.
    property var model: []
    property var actionsToShow: []
    property int contactPropertyType: 0

    signal showTooltip(string text)
    signal hideTooltip

    spacing: 0

    ControlStyles {
        id: styles
    }

    Repeater {
        model: buttons.model

        Button {
            width: 32
            height: 32
            useHoverBackground: true
            useActive: true
            enabled: !!modelData && !!modelData.enabled
            description: modelData && modelData.text ? modelData.text : ""
            onEntered: buttons.showTooltip(description)
            onExited: buttons.hideTooltip()
            onClicked: {
                if (buttons.contactPropertyType !== 0)
                    modelData.contactPropertyType = buttons.contactPropertyType;
                modelData.trigger();
                buttons.hideTooltip();
            }
        }
    }
}
