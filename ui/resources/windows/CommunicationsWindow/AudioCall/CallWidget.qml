import QtQuick 2.15
import Tarvent 2.0
import Tarvent.Controls 2.0
import Tarvent.Styles 2.0
import "../Header"
import ".."

// The audio call's panel under the warnings: the peer's round avatar, the
// peer's availability, location and status text.
Item {
    id: widget
    objectName: "audioCallWidget"

    property bool notificationVisible: false

    readonly property var uiData: typeof commsSessionUiData !== "undefined" ? commsSessionUiData
                                                                             : null
    readonly property var session: uiData ? uiData.session : null
    readonly property var contact: session ? session.contact : null
    readonly property var configXml: uiData ? uiData.configXML : null
    readonly property bool showAvatar: !!configXml && configXml.presenceEnabled
                                       && typeof profilePictureHelper !== "undefined"
                                       && !!profilePictureHelper
                                       && profilePictureHelper.showProfilePictures

    Rectangle {
        anchors.fill: parent
        color: Style.colors.contentBackground
    }

    MouseArea {
        anchors.fill: parent
        onClicked: if (widget.notificationVisible && widget.uiData) widget.uiData.closeContactList()
    }

    WarningMessageContainer {
        id: warnings
        anchors.top: parent.top
        width: parent.width
    }

    Column {
        anchors.top: warnings.bottom
        anchors.topMargin: 40
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(parent.width - 32, 320)
        spacing: 10

        RoundAvatar {
            objectName: "callWidgetAvatar"
            anchors.horizontalCenter: parent.horizontalCenter
            width: 96
            height: 96
            visible: widget.showAvatar
            contactSource: widget.contact
        }

        Text {
            objectName: "callWidgetName"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: widget.uiData ? widget.uiData.title : ""
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font.family: Style.fontFamily
            font.pixelSize: 18
            color: Style.colors.primaryContentText
            renderType: Style.renderType
        }

        ContactPresenceInfo {
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(parent.width, 240)
            centred: true
            contact: widget.contact
            visible: !!widget.contact && !!widget.contact.presence
        }

        Text {
            objectName: "callWidgetStatus"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            maximumLineCount: 3
            text: widget.contact && widget.contact.presence ? widget.contact.presence.statusText : ""
            visible: text !== ""
            textFormat: Text.PlainText
            font.family: Style.fontFamily
            font.pixelSize: 12
            color: Style.colors.secondaryContentText
            renderType: Style.renderType
        }
    }
}
