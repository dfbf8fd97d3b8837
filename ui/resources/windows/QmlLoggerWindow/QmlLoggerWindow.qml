import QtQuick 2.15
import QtQuick.Controls 1.4
import Tarvent 2.0
import Tarvent.Controls 2.0 as Tarvent
import Tarvent.ControlStyles 2.0
import Tarvent.Styles 2.0

// The QML warnings reported since the window opened, and whether the window
// opens at every start.
Item {
    id: root

    TextArea {
        id: warnings
        objectName: "warnings"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: showOnStartup.top
        anchors.margins: 12
        readOnly: true
        textFormat: TextEdit.PlainText
        style: controlStyles.textAreaStyle
    }

    Connections {
        target: Logger
        function onQmlWarningMessageAdded(message) {
            warnings.append(message + "\n\n");
        }
    }

    Tarvent.Checkbox {
        id: showOnStartup
        objectName: "showOnStartup"
        anchors.left: parent.left
        anchors.bottom: parent.bottom
        anchors.margins: 12
        label: qsTr("Always show on startup")
        checked: rootWindow.alwaysShowOnStartup
        onClicked: rootWindow.alwaysShowOnStartup = checked

        Connections {
            target: rootWindow
            function onAlwaysShowOnStartupChanged(show) {
                showOnStartup.checked = show;
            }
        }
    }

    ControlStyles {
        id: controlStyles
    }
}
