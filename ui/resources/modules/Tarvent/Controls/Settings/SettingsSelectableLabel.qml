import QtQuick 2.15
import Tarvent.ControlStyles 2.0
import Tarvent.Styles 2.0
import "../Text"

// Read-only text of a settings item that can be selected and copied.
TextField {
    id: control

    property var modelData: null
    readonly property int settingsTextId: modelData.textId

    text: modelData.description
    readOnly: true
    visible: text !== ""
    height: visible ? implicitHeight : 0
    activeFocusOnTab: false
    style: controlStyles.settingsSelectableLabelStyle
    actionsHandler: typeof rootWindow !== "undefined" && rootWindow
                    ? rootWindow.textFieldActionsHandler : null

    ControlStyles {
        id: controlStyles
    }
}
