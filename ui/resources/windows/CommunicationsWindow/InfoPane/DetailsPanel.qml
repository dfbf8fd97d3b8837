import QtQuick 2.15
import Tarvent 2.0
import Tarvent.Styles 2.0

// The room's or meeting's dial-in details: number, conference id and PINs,
// as one selectable, read-only text. Every value is HTML-escaped, since the
// text is rich text. While the user shares, the PINs are masked.
Column {
    id: panel
    objectName: "detailsPanel"

    property var session: null
    property bool masked: false

    readonly property var room: session ? session.contact : null
    readonly property bool liveMeeting: !!session && session.isLiveMeeting
    readonly property bool ulvo: !!session && !!session.isUlvoSession
    readonly property string hostPin: room && room.myRoomConfHostPin ? room.myRoomConfHostPin : ""
    readonly property string pin1: room && room.myRoomConfPin1 ? room.myRoomConfPin1 : ""
    readonly property string pin2: room && room.myRoomConfPin2 ? room.myRoomConfPin2 : ""
    readonly property string maskText: "********"
    // The rows shown, as [title, value, secret] lists; empty values leave their row out.
    readonly property var rows: {
        var list = [];
        if (liveMeeting && room)
            list.push(["", room.name, false]);
        list.push([qsTr("Dial-in Number"), room ? room.myRoomConfNumber : "", false]);
        list.push([liveMeeting ? qsTr("Meeting ID") : qsTr("Conference ID"), pin1, false]);
        if (!ulvo && hostPin !== pin1)
            list.push([qsTr("Moderator PIN"), hostPin, true]);
        list.push([qsTr("Security PIN"), pin2, true]);
        return list.filter(function (row) { return !!row[1]; });
    }
    readonly property bool hasDetails: rows.length > 0

    signal showTooltip(string text)
    signal hideTooltip

    // Called while a share of the user's starts (true) and ends (false).
    function updateSharePrivacyState(sharing) {
        masked = sharing;
    }

    function rowHtml(row) {
        var value = row[2] && masked ? maskText : QmlHelper.toHtmlEscaped(row[1]);
        if (row[0] === "")
            return "<b>" + value + "</b>";
        return QmlHelper.toHtmlEscaped(row[0]) + "<br/><span style=\"color:"
                + Style.colors.primaryContentText + ";\">" + value + "</span>";
    }

    Header {
        id: header
        width: parent.width
        title: (panel.liveMeeting ? qsTr("Meeting Info") : qsTr("Room Info")) + Style.languageChange
    }

    TextEdit {
        id: details
        objectName: "detailsText"
        x: 18
        width: parent.width - 30
        visible: header.open
        topPadding: 8
        bottomPadding: 8
        readOnly: true
        selectByMouse: true
        wrapMode: TextEdit.Wrap
        textFormat: TextEdit.RichText
        text: panel.rows.map(panel.rowHtml).join("<br/><br/>") + Style.languageChange
        font.family: Style.fontFamily
        font.pixelSize: 12
        color: Style.colors.secondaryContentText
        selectionColor: Style.colors.cellSelectedBackground
        renderType: Style.renderType

        MouseArea {
            anchors.fill: parent
            acceptedButtons: Qt.NoButton
            hoverEnabled: panel.masked
            onEntered: panel.showTooltip(qsTr("Stop sharing to reveal"))
            onExited: panel.hideTooltip()
        }
    }
}
