import QtQuick 2.15
import Tarvent 2.0

// The options button at the bottom of the left pane, with the call-settings
// summary under its tooltip, a mark while calls are diverted or blocked,
// and the call-settings menu on a right click.
ViewButton {
    id: button

    // The call-settings toolbar helper of the window.
    property var callSettingsHelper: null
    readonly property bool helperReady: !!callSettingsHelper
    // The states the summary is made of: a change of any makes it again.
    readonly property var callSettingsStates: helperReady
                                              ? [callSettingsHelper.doNotDisturbActive,
                                                 callSettingsHelper.callForwardAlwaysActive,
                                                 callSettingsHelper.remoteOfficeActive,
                                                 callSettingsHelper.remoteOfficeNumberEmpty,
                                                 callSettingsHelper.hideNumberActive,
                                                 callSettingsHelper.voiceMessagingActive,
                                                 callSettingsHelper.noAnswerNumberOfRingsAreInvalid]
                                              : []
    readonly property string callSettingsTooltip: callSettingsStates.length > 0
                                                  ? callSettingsHelper.getCallSettingsTooltip() : ""
    readonly property bool diverted: helperReady
                                     && (callSettingsHelper.callForwardAlwaysActive
                                         || callSettingsHelper.doNotDisturbActive
                                         || (callSettingsHelper.remoteOfficeActive
                                             && !callSettingsHelper.remoteOfficeNumberEmpty)
                                         || (callSettingsHelper.voiceMessagingActive
                                             && callSettingsHelper.noAnswerNumberOfRingsAreInvalid))

    function openCallSettingsMenu() {
        if (!helperReady || !callSettingsHelper.menuModel || typeof rootWindow === "undefined")
            return;
        rootWindow.openMenu(null, button.mapToItem(null, button.width, 0), false,
                            callSettingsHelper.menuModel);
    }

    buttonType: 8
    description: callSettingsTooltip !== "" ? qsTr("Options") + "\n" + callSettingsTooltip
                                            : qsTr("Options")
    onRightClicked: openCallSettingsMenu()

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
