import QtQuick 2.15
import Tarvent 2.0
import Tarvent.Controls 2.0
import Tarvent.Styles 2.0

// Joining someone's room that needs the owner's approval: the state of the
// request, a way to ask (again) and a way to give up, which closes the
// session's UI.
Item {
    id: dialog
    objectName: "roomRequestApprovalDialog"

    property var uiData: typeof commsSessionUiData !== "undefined" ? commsSessionUiData : null
    readonly property int state: uiData && uiData.roomApprovalState !== undefined
                                 ? uiData.roomApprovalState : RoomApprovalState.Unknown
    readonly property string ownerName: uiData && uiData.contactCardName ? uiData.contactCardName
                                                                         : ""
    readonly property bool waiting: state === RoomApprovalState.Unknown
                                    || state === RoomApprovalState.WaitingForApproval
    readonly property string iconName: state === RoomApprovalState.AskForApproval ? "maps-and-flags.png"
                                     : state === RoomApprovalState.Rejected ? "cancel.png"
                                     : state === RoomApprovalState.TimedOut ? "clock.png" : ""
    readonly property string description: {
        switch (state) {
        case RoomApprovalState.AskForApproval:
            return qsTr("Access to this room requires approval.");
        case RoomApprovalState.Rejected:
            return qsTr("Your request has been declined.");
        case RoomApprovalState.TimedOut:
            return qsTr("Your request has timed out.");
        default:
            return qsTr("Your join request is pending.");
        }
    }
    readonly property string acceptText: state === RoomApprovalState.AskForApproval
                                         ? qsTr("Request Access") : qsTr("Try Again")

    readonly property int dialogWidth: 288
    readonly property int margin: 20

    function cancel() {
        if (!uiData)
            return;
        uiData.handleChangeRoomApprovalState(false);
        uiData.closeUi();
    }

    function accept() {
        if (uiData)
            uiData.handleChangeRoomApprovalState(true);
    }

    Rectangle {
        anchors.fill: parent
        color: Style.colors.contentBackground
    }

    Rectangle {
        id: box
        objectName: "roomApprovalBox"
        anchors.centerIn: parent
        width: dialog.dialogWidth
        // The column leaves out the hidden buttons: a margin above and below.
        height: column.height + dialog.margin * 2
        radius: 4
        border.width: 1
        border.color: Style.colors.primaryButton
        color: Style.colors.contentBackground

        Column {
            id: column
            y: dialog.margin
            x: dialog.margin
            width: parent.width - 2 * dialog.margin
            spacing: dialog.margin

            Text {
                objectName: "roomApprovalTitle"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: qsTr("%1's room.").arg(dialog.ownerName) + Style.languageChange
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                font.family: Style.fontFamily
                font.pixelSize: 20
                font.weight: Font.Medium
                color: Style.colors.headers
                renderType: Style.renderType
            }

            Item {
                width: parent.width
                height: 60

                Image {
                    objectName: "roomApprovalIcon"
                    anchors.centerIn: parent
                    width: 60
                    height: 60
                    sourceSize: Qt.size(60, 60)
                    visible: dialog.iconName !== ""
                    source: visible ? Style.brandedImage(
                                          "windows/CommunicationsWindow/RoomApprovalDialog/"
                                          + dialog.iconName) : ""
                }

                AnimatedImage {
                    objectName: "roomApprovalLoading"
                    anchors.centerIn: parent
                    width: 60
                    height: 60
                    visible: dialog.iconName === ""
                    playing: visible && dialog.visible
                    source: "qrc:/windows/CommunicationsWindow/RoomApprovalDialog/app_loading.gif"
                }
            }

            Text {
                objectName: "roomApprovalDescription"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: dialog.description + Style.languageChange
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                font.family: Style.fontFamily
                font.pixelSize: 14
                color: Style.colors.primaryContentText
                renderType: Style.renderType
            }

            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 8
                visible: !dialog.waiting

                TextButton {
                    objectName: "roomApprovalCancel"
                    width: 120
                    height: 36
                    color: Style.colors.primaryButtonReverse
                    border.width: 1
                    border.color: Style.colors.primaryButton
                    textColor: Style.colors.primaryButton
                    label: qsTr("Cancel") + Style.languageChange
                    onClicked: dialog.cancel()
                }

                TextButton {
                    objectName: "roomApprovalAccept"
                    width: 120
                    height: 36
                    textColor: Style.colors.primaryButtonReverse
                    label: dialog.acceptText + Style.languageChange
                    onClicked: dialog.accept()
                }
            }
        }
    }
}
