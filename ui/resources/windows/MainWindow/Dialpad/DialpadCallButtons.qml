import QtQuick 2.15
import Tarvent 2.0
import Tarvent.Controls 2.0
import Tarvent.Styles 2.0

// The call buttons under the keypad, one per call action of the model: the
// default one (or both of two) large, the others small.
Row {
    id: buttons

    property var model: null
    property bool enabledForCalls: true
    property var actionsProvider: null

    signal actionClicked(var action)
    signal hideTooltip

    objectName: "dialpadCallButtons"
    spacing: 5

    function imageBase(id, large) {
        switch (id) {
        case Action.Call:
            return "windows/MainWindow/Dialpad/call";
        case Action.JaskCall:
            return large ? "windows/MainWindow/Dialpad/jask_call_large"
                         : "windows/MainWindow/Dialpad/jask_call";
        case Action.VideoCall:
            return "windows/MainWindow/Dialpad/videocall";
        default:
            return "";
        }
    }

    Repeater {
        id: repeater
        model: buttons.model

        delegate: Rectangle {
            id: callButton
            readonly property var action: model.action !== undefined ? model.action : null
            readonly property int actionId: action ? action.id : 0
            readonly property bool large: !!model.isDefaultAction || repeater.count === 2
            objectName: "dialpadCallButton_" + actionId
            anchors.verticalCenter: parent.verticalCenter
            width: large ? 100 : 39
            height: large ? 48 : 34
            radius: height / 2
            enabled: buttons.enabledForCalls
            color: mouseArea.pressed ? Style.colors.cellSelectedBackground
                                     : mouseArea.containsMouse ? Style.colors.tertiaryBackground
                                                               : Style.colors.contentBackground
            border.width: large ? 2 : 1
            border.color: Style.colors.callButton
            opacity: enabled ? 1 : 0.5
            Accessible.role: Accessible.Button
            Accessible.name: QmlHelper.getTooltip !== undefined
                             ? QmlHelper.getTooltip(actionId, buttons.actionsProvider) : ""

            Image {
                anchors.centerIn: parent
                width: callButton.large ? 26 : 20
                height: width
                sourceSize: Qt.size(width, height)
                source: Style.brandedImage(buttons.imageBase(callButton.actionId, callButton.large)
                                            + "_normal.png")
            }

            MouseArea {
                id: mouseArea
                anchors.fill: parent
                hoverEnabled: true
                onClicked: {
                    buttons.hideTooltip();
                    buttons.actionClicked(callButton.action);
                }
            }
        }
    }
}
