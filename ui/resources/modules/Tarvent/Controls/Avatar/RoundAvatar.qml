import QtQuick 2.15
import Tarvent.Styles 2.0

// Circular contact picture, or the contact's initials when there is none.
Item {
    id: avatar

    property url source
    property var contactSource: null
    readonly property bool hasContactAvatar: !!contactSource && !!contactSource.avatarId
                                             && !String(contactSource.avatarId).endsWith("/0")
    readonly property string initialsText: initialsOf(contactSource)
    readonly property bool showsPicture: hasContactAvatar || source.toString() !== ""
                                         || initialsText === ""
    readonly property int borderWidth: width > 60 ? 2 : 1

    function usableLetter(word) {
        var letter = word.charAt(0).toLowerCase();
        return /[\u0030-\u007A\u00C0-\u02AF]/.test(letter) ? letter : "";
    }

    function initialsOf(contact) {
        if (!contact)
            return "";
        var words = contact.displayName ? contact.displayName.split(" ").filter(function (w) {
            return w !== "";
        }) : [contact.firstName || "", contact.lastName || ""];
        var letters = words.slice(0, 2).map(usableLetter).join("");
        return letters === "" ? "" : " " + letters + " ";
    }

    ControlStyles {
        id: styles
    }

    Rectangle {
        anchors.fill: parent
        radius: width / 2
        visible: !avatar.hasContactAvatar
        color: "white"
        border.width: avatar.borderWidth
        border.color: styles.getColor("PrimaryButton")
    }

    Text {
        anchors.centerIn: parent
        visible: !avatar.showsPicture
        text: avatar.initialsText
        textFormat: Text.PlainText
        renderType: styles.renderType
        font.family: styles.fontFamily
        font.italic: true
        font.pixelSize: Math.max(1, avatar.height / 2)
        color: styles.getColor("PrimaryButton")
    }

    Image {
        anchors.fill: parent
        visible: avatar.showsPicture
        source: avatar.source
        fillMode: Image.PreserveAspectCrop
    }
}
