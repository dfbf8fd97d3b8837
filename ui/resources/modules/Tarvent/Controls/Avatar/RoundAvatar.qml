import QtQuick 2.15
import QtGraphicalEffects 1.15
import Tarvent 2.0
import Tarvent.Styles 2.0
import Tarvent.Utils 2.0

// Circular contact picture, or the contact's initials when there is none.
Item {
    id: avatar

    property url source
    property var contactSource: null

    readonly property var presence: contactSource ? contactSource.presence : null
    readonly property string avatarId: !!presence && !!presence.avatarId ? String(presence.avatarId)
                                                                           : ""
    readonly property bool hasContactAvatar: avatarId !== "" && !avatarId.endsWith("/0")
    readonly property bool usesCallAvatar: !!presence && !!presence.showCallAvatar
    readonly property string initialsText: initialsOf(contactSource)
    readonly property bool showsPicture: usesCallAvatar || hasContactAvatar
                                         || source.toString() !== "" || initialsText === ""
    readonly property string pictureSource: {
        if (contactSource) {
            if (!presence)
                return DefaultAvatarUrls.defaultCallAvatar;
            // A presence without an address of its picture is asked for by the contact's id.
            var id = avatarId !== "" ? avatarId : "image://avatars/" + contactSource.id;
            return id + (usesCallAvatar ? "/small/call" : height > 60 ? "" : "/small");
        }
        return source.toString() !== "" ? source.toString() : DefaultAvatarUrls.defaultAvatar;
    }
    readonly property int borderWidth: width > 60 ? 2 : 1
    // The software renderer cannot mask; it shows the picture as it is.
    readonly property bool masked: !AppInfo.is2dRendererEnabled

    function usableLetter(word) {
        var letter = word.charAt(0).toLowerCase();
        return /[\u0030-\u007A\u00C0-\u02AF]/.test(letter) ? letter : "";
    }

    function initialsOf(contact) {
        if (!contact)
            return "";
        // Contacts of the core library name their display name "name".
        var displayName = contact.displayName !== undefined ? contact.displayName : contact.name;
        var words = displayName ? displayName.split(" ").filter(function (w) {
            return w !== "";
        }) : [contact.firstName || "", contact.lastName || ""];
        var letters = words.slice(0, 2).map(usableLetter).join("");
        return letters === "" ? "" : " " + letters + " ";
    }

    // White under every brand, behind initials and default pictures.
    Rectangle {
        anchors.fill: parent
        radius: width / 2
        visible: !avatar.hasContactAvatar
        color: "white"
        border.width: avatar.borderWidth
        border.color: Style.colors.primaryButton
    }

    Text {
        anchors.centerIn: parent
        visible: !avatar.showsPicture
        text: avatar.initialsText
        textFormat: Text.PlainText
        renderType: Style.renderType
        font.family: Style.fontFamily
        font.italic: true
        font.pixelSize: Math.max(1, avatar.height / 2)
        color: Style.colors.primaryButton
    }

    Image {
        id: picture
        anchors.fill: parent
        visible: avatar.showsPicture && !avatar.masked
        source: avatar.showsPicture ? avatar.pictureSource : ""
        fillMode: Image.PreserveAspectCrop
    }

    Loader {
        anchors.fill: parent
        active: avatar.showsPicture && avatar.masked
        sourceComponent: OpacityMask {
            source: picture
            maskSource: Image {
                width: avatar.width
                height: avatar.height
                sourceSize: Qt.size(avatar.width, avatar.height)
                source: "qrc:/windows/MainWindow/avatarmask.svg"
            }
        }
    }
}
