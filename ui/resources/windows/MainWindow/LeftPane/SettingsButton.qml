import QtQuick 2.15
import Tarvent 2.0

// The options button at the bottom of the left pane, with the call-settings
// summary in its tooltip and a mark while calls are diverted.
ViewButton {
    id: button

    property var callSettingsHelper: null
    readonly property string callSettingsTooltip: callSettingsHelper && callSettingsHelper.tooltip
                                                  ? callSettingsHelper.tooltip : ""
    readonly property bool diverted: !!callSettingsHelper && !!callSettingsHelper.showBadge

    buttonType: 8
    description: callSettingsTooltip !== "" ? qsTr("Options") + "\n" + callSettingsTooltip
                                            : qsTr("Options")
    onRightClicked: {
        if (callSettingsHelper && callSettingsHelper.openCallSettings)
            callSettingsHelper.openCallSettings();
    }

    Rectangle {
        objectName: "callSettingsMark"
        visible: button.diverted
        x: 3
        y: 4
        width: 12
        height: 8
        radius: 4
        color: "#d0021b"

        Rectangle {
            anchors.centerIn: parent
            width: 6
            height: 2
            color: "white"
        }
    }
}
