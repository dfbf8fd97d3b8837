import QtQuick 2.15
import Tarvent 2.0
import Tarvent.Controls 2.0
import Tarvent.Styles 2.0

// The top of a contact card: picture, name, favourite star, the contact's
// location and time, availability and status text. Texts from the directory
// or the peer are plain text.
Item {
    id: info
    objectName: "contactCardPresenceInfo"

    property var contactCardData: null
    readonly property var contact: contactCardData ? contactCardData.contact : null
    readonly property var presence: contact ? contact.presence : null
    readonly property string availability: presence && typeof presenceHelper !== "undefined"
                                           && presenceHelper
                                           ? presenceHelper.availabilityText(presence.internalPresence)
                                           : ""
    readonly property string until: presence ? QmlHelper.formatPresenceExpirationTime(
                                                   presence.expirationTime) : ""
    readonly property bool starShown: !!contact && !contact.isTemporary && !contact.isSearchResult
                                      && !!contactCardData && !contactCardData.ownContactCard

    signal showTooltip(string text)
    signal hideTooltip

    height: Math.max(avatar.height, texts.height) + 24

    RoundAvatar {
        id: avatar
        objectName: "contactCardAvatar"
        x: 12
        y: 12
        width: 56
        height: 56
        contactSource: info.contact
    }

    Column {
        id: texts
        anchors.left: avatar.right
        anchors.leftMargin: 10
        anchors.right: parent.right
        anchors.rightMargin: 12
        y: 12
        spacing: 3

        Row {
            width: parent.width
            spacing: 6

            Text {
                objectName: "contactCardName"
                width: Math.min(implicitWidth, parent.width - (star.visible ? star.width + 6 : 0))
                text: info.contact ? info.contact.name : ""
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.family: Style.fontFamily
                font.pixelSize: 15
                font.weight: Font.Medium
                color: Style.colors.primaryContentText
                renderType: Style.renderType
            }

            Button {
                id: star
                objectName: "favouriteStar"
                width: 16
                height: 16
                visible: info.starShown
                enabled: !!info.contactCardData
                         && info.contactCardData.mode !== ContactCardModes.ReadOnlyMode
                image_base: Style.brandedImage(
                                "windows/CommunicationsWindow/ContactCard/fav_star_contact_card_"
                                + (info.contact && info.contact.favourite ? "on" : "off"))
                description: (info.contact && info.contact.favourite
                              ? qsTr("Remove from Favorites") : qsTr("Set as Favorite"))
                             + Style.languageChange
                onEntered: info.showTooltip(description)
                onExited: info.hideTooltip()
                onClicked: info.contactCardData.toggleFavourite()
            }
        }

        Row {
            spacing: 4
            width: parent.width

            Image {
                anchors.verticalCenter: parent.verticalCenter
                width: 12
                height: 12
                source: info.presence ? QmlHelper.getPresenceIcon(info.presence.internalPresence)
                                      : ""
                visible: source != ""
            }

            Text {
                objectName: "contactCardAvailability"
                width: parent.width - 16
                text: info.until !== "" ? qsTr("%1 until %2").arg(info.availability).arg(info.until)
                                        : info.availability
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.family: Style.fontFamily
                font.pixelSize: 12
                color: Style.colors.secondaryContentText
                renderType: Style.renderType
            }
        }

        Text {
            objectName: "contactCardStatusText"
            width: parent.width
            visible: text !== ""
            text: info.presence && info.presence.statusText ? info.presence.statusText : ""
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            maximumLineCount: 3
            elide: Text.ElideRight
            font.family: Style.fontFamily
            font.pixelSize: 12
            color: Style.colors.secondaryContentText
            renderType: Style.renderType
        }
    }
}
