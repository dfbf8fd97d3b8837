import QtQuick 2.15
import Tarvent 2.0
import Tarvent.Controls 2.0
import Tarvent.Styles 2.0
import Tarvent.Utils 2.0

// One entry of the call or chat history: who (the contact, else the
// number), the kind and direction icon, when, and how long a call lasted
// or what was last written. A selected video voice mail opens its player
// under the row; the player (and the media framework it needs) is loaded
// only then.
Item {
    id: row

    property var entry: null
    // What the history model says of the entry beyond the entry object.
    property string text: ""
    // The name the server knows for the peer (a directory person who is no
    // contact); empty for a bare number.
    property string peerName: ""
    property int seconds: 0
    property bool missed: !!entry && !!entry.missed
    property bool isSelected: false
    property bool showAvatar: true
    readonly property var contact: entry ? entry.contact : null
    readonly property int entryType: entry ? entry.entryType : 0
    readonly property bool unread: !!entry && !!entry.hasNewComms
    readonly property bool videoVoiceMail: entryType === 2 && entry.subType === 1
    readonly property string who: QmlHelper.peerText(contact && contact.name !== "" ? contact.name
                                                     : peerName !== "" ? peerName
                                                     : entry ? entry.address : "")
    readonly property string detail: {
        if (!entry)
            return "";
        if (entryType === 1 || entryType === 9) {
            if (text !== "")
                return text;
            return entry.direction === 1 ? qsTr("Incoming chat") : qsTr("Outgoing chat");
        }
        if (missed)
            return qsTr("Missed call");
        var kind = entryType === 2 ? qsTr("Voicemail")
                                   : entry.direction === 1 ? qsTr("Incoming call")
                                                           : qsTr("Outgoing call");
        return seconds > 0 ? qsTr("%1, %2").arg(kind).arg(
                                 QmlHelper.formatDurationinMsecs(seconds * 1000, false))
                           : kind;
    }
    readonly property string kindIcon: {
        if (!entry)
            return "";
        if (entryType === 0)
            return QmlHelper.getTimelineStatusImageSource(entry);
        if (entryType === 2)
            return QmlHelper.getVoicemailTypeIndicatorImage(entry);
        return Style.brandedImage("windows/MainWindow/chat_normal.png");
    }

    function shortTime(timestamp) {
        var today = new Date();
        return timestamp.toDateString() === today.toDateString() ? QmlHelper.formatTime(timestamp)
                                                                 : QmlHelper.formatDate(timestamp);
    }

    signal selected(var mouse)
    signal activated

    objectName: "historyDelegate"
    height: 56 + (videoPlayer.item ? videoPlayer.item.implicitHeight : 0)

    Rectangle {
        anchors.fill: parent
        color: row.isSelected ? Style.colors.cellSelectedBackground
                              : Style.colors.hoverBackground
        opacity: row.isSelected ? 1 : mouseArea.containsMouse ? 0.05 : 0
    }

    RoundAvatar {
        id: avatar
        visible: row.showAvatar
        width: 36
        height: 36
        anchors.left: parent.left
        anchors.leftMargin: 12
        // Centred on the row's first 56 pixels, above an open player.
        anchors.top: parent.top
        anchors.topMargin: 10
        contactSource: row.contact
        source: row.contact ? "" : DefaultAvatarUrls.defaultCallAvatar
    }

    Text {
        id: time
        objectName: "historyTime"
        textFormat: Text.PlainText
        anchors.right: parent.right
        anchors.rightMargin: 14
        anchors.verticalCenter: icon.verticalCenter
        // The time of day for entries of today, else the day.
        text: row.entry ? row.shortTime(row.entry.timestamp) : ""
        font.family: Style.fontFamily
        font.pixelSize: 11
        color: Style.colors.secondaryContentText
        renderType: Style.renderType
    }

    Text {
        id: name
        objectName: "historyName"
        anchors.left: row.showAvatar ? avatar.right : parent.left
        anchors.leftMargin: row.showAvatar ? 10 : 14
        anchors.right: parent.right
        anchors.rightMargin: 14
        anchors.top: parent.top
        anchors.topMargin: 9
        text: row.who
        textFormat: Text.PlainText
        elide: Text.ElideRight
        font.family: Style.fontFamily
        font.pixelSize: 14
        font.bold: row.unread
        color: row.missed ? Style.colors.errorText : Style.colors.primaryContentText
        renderType: Style.renderType
    }

    Image {
        id: icon
        objectName: "historyKindIcon"
        anchors.left: name.left
        anchors.top: name.bottom
        anchors.topMargin: 5
        width: 14
        height: 14
        sourceSize: Qt.size(14, 14)
        source: row.kindIcon
    }

    Text {
        objectName: "historyDetail"
        anchors.left: icon.right
        anchors.leftMargin: 5
        anchors.right: time.left
        anchors.rightMargin: 8
        anchors.verticalCenter: icon.verticalCenter
        text: row.detail
        textFormat: Text.PlainText
        elide: Text.ElideRight
        maximumLineCount: 1
        font.family: Style.fontFamily
        font.pixelSize: 12
        color: Style.colors.secondaryContentText
        renderType: Style.renderType
    }

    Rectangle {
        anchors.bottom: parent.bottom
        anchors.left: name.left
        anchors.right: parent.right
        height: 1
        color: Style.colors.separators
        opacity: 0.6
    }

    MouseArea {
        id: mouseArea
        anchors.fill: parent
        hoverEnabled: true
        acceptedButtons: Qt.LeftButton | Qt.RightButton
        onClicked: row.selected(mouse)
        onDoubleClicked: row.activated()
    }

    Loader {
        id: videoPlayer
        objectName: "historyVideoPlayer"
        anchors.left: name.left
        anchors.right: parent.right
        y: 56
        active: row.videoVoiceMail && row.isSelected
        source: "VoiceMailVideoPlayer.qml"
        onLoaded: item.entry = Qt.binding(function () { return row.entry; })
    }
}
