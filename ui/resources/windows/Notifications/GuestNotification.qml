import QtQuick 2.15
import Tarvent 2.0
import Tarvent.Controls 2.0
import Tarvent.Styles 2.0

// A guest asks to join the user's room: accept or decline.
CommunicationNotification {
    id: guestToast

    readonly property var guest: rootView.contact
    readonly property bool nameAcceptable: !!guest && !!guest.name && guest.name.length > 2
    readonly property string requestText:
        qsTr("%1%2%3 requests to join your room.").arg(
            nameAcceptable ? guest.name : qsTr("Unknown")).arg(rootView.isGuest ? " " : "").arg(
            rootView.isGuest ? qsTr("(guest)") : "") + rootWindow.languageChangeProperty

    objectName: "guestNotification"
    width: implicitWidth + 10
    Component.onCompleted: rootWindow.title = Qt.binding(function () {
        return guestToast.requestText;
    })

    Text {
        objectName: "request"
        anchors.top: parent.top
        anchors.topMargin: 12
        x: guestToast.avatarWidth + guestToast.avatarRightPadding + 10
        width: guestToast.width - x - 25
        text: guestToast.requestText
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        maximumLineCount: 2
        elide: Text.ElideRight
        font.family: Style.fontFamily
        font.pixelSize: guestToast.headerTextSize
        font.weight: Font.Medium
        color: Style.colors.toasterText
    }

    Row {
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 10
        spacing: 10

        TextButton {
            objectName: "acceptButton"
            visible: guestToast.nameAcceptable
            width: 120
            height: 30
            color: Style.colors.primaryButton
            textColor: Style.colors.primaryText
            label: qsTr("Accept") + rootWindow.languageChangeProperty
            onClicked: {
                guestToast.session.handleNewGuestRequestAccepted(guestToast.guest.jid);
                rootWindow.close();
            }
        }

        TextButton {
            objectName: "declineButton"
            width: 120
            height: 30
            color: Style.colors.primaryButton
            textColor: Style.colors.primaryText
            label: qsTr("Decline") + rootWindow.languageChangeProperty
            onClicked: {
                if (guestToast.session && guestToast.guest)
                    guestToast.session.handleNewGuestRequestRejected(guestToast.guest.jid);
                rootWindow.close();
            }
        }
    }
}
