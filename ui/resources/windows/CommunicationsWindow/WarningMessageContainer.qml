import QtQuick 2.15
import Tarvent 2.0
import Tarvent.Styles 2.0

// Warnings above the chat and call areas, one line per condition that holds:
// an offline peer, a room that no longer exists, the user's room without an
// audio conference number, a share error. Names are escaped before the only
// link (the settings place of the room's dial-in number) is added.
Column {
    id: banner
    objectName: "warningMessageContainer"

    readonly property var uiData: typeof commsSessionUiData !== "undefined" ? commsSessionUiData
                                                                             : null
    readonly property var session: uiData ? uiData.session : null
    readonly property var chat: session ? session.chat : null
    readonly property var contact: session ? session.contact : null
    readonly property var configXml: uiData ? uiData.configXML : null
    readonly property string optionsName: Qt.platform.os === "osx" ? qsTr("Preferences")
                                                                   : qsTr("Options")
    readonly property string escapedName: contact ? QmlHelper.toHtmlEscaped(contact.name) : ""

    readonly property string offlineText: {
        if (!chat || chat.isGroupChat || !contact || !contact.presence || contact.presence.online)
            return "";
        if (configXml && configXml.offlineMessageIndicator === false)
            return "";
        if (!session.xmppConnected)
            return qsTr("You are offline and cannot send messages at this time.");
        if (chat.supportsOfflineMessages)
            return qsTr("%1 is offline. The messages are delivered when %2 comes online.")
                    .arg(escapedName).arg(escapedName);
        return qsTr("%1 is offline. The messages might not be delivered.").arg(escapedName);
    }
    readonly property string roomGoneText: chat && chat.roomNotExistent
                                           ? qsTr("Chat room no longer exists") : ""
    readonly property string roomAudioText: {
        if (!session || !session.isOwnMyRoom || session.isLiveMeeting || !contact
                || contact.myRoomConfNumber !== "" || !configXml || !configXml.audioCallsEnabled)
            return "";
        var tail = configXml.conferenceBridgeDetected
                ? qsTr("Please contact your service provider.")
                : qsTr("To enable audio functionality, please enter your conference information under %1 %2%3.")
                  .arg("<a href=\"settings\">").arg(optionsName).arg("</a>");
        return qsTr("Audio conference information has not been provided. %1").arg(tail);
    }
    readonly property string shareErrorText: session && session.webcollab && uiData.briskError
                                             ? QmlHelper.toHtmlEscaped(uiData.briskError) : ""
    readonly property var lines: [offlineText, roomGoneText, roomAudioText, shareErrorText]
                                 .filter(function (line) { return line !== ""; })
    property bool show: lines.length > 0

    width: parent ? parent.width : 400
    height: show ? implicitHeight : 0
    visible: show
    clip: true

    Behavior on height {
        NumberAnimation {
            duration: 300
        }
    }

    Repeater {
        model: banner.lines

        Text {
            objectName: "warningLine"
            width: banner.width
            height: Math.max(20, contentHeight + 6)
            leftPadding: 8
            rightPadding: 8
            verticalAlignment: Text.AlignVCenter
            wrapMode: Text.Wrap
            text: modelData + Style.languageChange
            textFormat: Text.StyledText
            linkColor: Style.colors.primaryButton
            font.family: Style.fontFamily
            font.pixelSize: 11
            color: Style.colors.primaryContentText
            renderType: Style.renderType
            onLinkActivated: banner.uiData.openPreferences(SettingsPageType.Advanced,
                                                           SettingsSectionType.Credentials,
                                                           SettingsItemTextId.MyRoomDialInNumber)
        }
    }

    Rectangle {
        width: parent.width
        height: 1
        color: Style.colors.separators
    }
}
