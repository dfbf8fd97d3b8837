import QtQuick 2.15
import Tarvent 2.0
import Tarvent.Styles 2.0

// The peer's availability (icon and text, with its end time) and, below it,
// the peer's location and local time. Texts from the peer are plain text.
Column {
    id: info
    objectName: "contactPresenceInfo"

    property var contact: null
    // Each line as wide as its text (at most the width) and centred, as
    // under the peer's name in a call; else the lines start at the left.
    property bool centred: false

    readonly property var presence: contact ? contact.presence : null
    readonly property string availability: presence && typeof presenceHelper !== "undefined"
                                           && presenceHelper
                                           ? presenceHelper.availabilityText(presence.internalPresence)
                                           : ""
    readonly property string until: presence ? QmlHelper.formatPresenceExpirationTime(
                                                   presence.expirationTime) : ""
    readonly property string locationText: presence && presence.location !== ""
                                           ? qsTr("%1 %2").arg(presence.location).arg(
                                                 QmlHelper.formatTime(presence.date))
                                           : ""

    spacing: 2

    Row {
        anchors.horizontalCenter: info.centred ? parent.horizontalCenter : undefined
        spacing: 4

        Image {
            anchors.verticalCenter: parent.verticalCenter
            width: 12
            height: 12
            source: info.presence ? QmlHelper.getPresenceIcon(info.presence.internalPresence) : ""
            visible: source != ""
        }

        Text {
            objectName: "availabilityText"
            anchors.verticalCenter: parent.verticalCenter
            visible: info.availability !== ""
            width: Math.min(implicitWidth, info.width - 16)
            text: (info.until !== "" ? qsTr("%1 until %2").arg(info.availability).arg(info.until)
                                     : info.availability) + Style.languageChange
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font.family: Style.fontFamily
            font.pixelSize: 9
            color: Style.colors.secondaryContentText
            renderType: Style.renderType
        }
    }

    Row {
        anchors.horizontalCenter: info.centred ? parent.horizontalCenter : undefined
        spacing: 4
        visible: info.locationText !== ""

        Image {
            anchors.verticalCenter: parent.verticalCenter
            width: 9
            height: 9
            source: Style.brandedImage("windows/MainWindow/Presence/location_icon.png")
            visible: locationLabel.text.length > 1
        }

        Text {
            id: locationLabel
            objectName: "locationText"
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth, info.width - 13)
            text: info.locationText
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font.family: Style.fontFamily
            font.pixelSize: 10
            color: Style.colors.secondaryContentText
            renderType: Style.renderType
        }
    }
}
