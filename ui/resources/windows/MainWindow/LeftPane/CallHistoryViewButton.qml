import QtQuick 2.15

// The call-history button with the count of missed calls and voicemails.
ViewButton {
    id: button

    property var menuHandler: null
    property var badgeHandler: null
    readonly property int missedCalls: badgeHandler ? badgeHandler.missedCallCount : 0
    readonly property int voicemails: badgeHandler ? badgeHandler.voicemailCount : 0

    function countText(count, one, many) {
        return count > 0 ? qsTr("%1 %2").arg(count).arg(count === 1 ? one : many) : "";
    }

    badgeCount: missedCalls + voicemails
    Accessible.name: [description, countText(missedCalls, qsTr("missed call"), qsTr("missed calls")),
                      countText(voicemails, qsTr("voicemail"), qsTr("voicemails"))]
                     .filter(function (part) { return part !== ""; }).join(". ")
    onRightClicked: {
        if (menuHandler)
            menuHandler.showCallHistoryMenu();
    }
}
