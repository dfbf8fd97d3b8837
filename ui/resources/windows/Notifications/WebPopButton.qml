import QtQuick 2.15
import Tarvent 2.0
import Tarvent.Controls 2.0
import Tarvent.Styles 2.0

// Opens the caller's information page (only http and https addresses).
Rectangle {
    id: button

    property var session: null
    readonly property Call call: session && session.call ? session.call : null
    readonly property Action action: session && session.actionsProvider
                                  ? session.actionsProvider.getActionById(Action.WebPop) : null
    readonly property string address: call && call.remotePartyInfoUrl ? call.remotePartyInfoUrl : ""
    readonly property bool safeAddress: /^https?:\/\//i.test(address)
    readonly property string tooltip: enabled ? qsTr("More Information")
                                              : address === "" ? qsTr("URL for more info is missing")
                                                               : qsTr("URL for more info is invalid")

    signal showTooltip(string text)
    signal hideTooltip

    visible: !!session && !session.isGroup && !!action
    enabled: !!call && !!call.remotePartyInfoUrlValid && safeAddress
    width: visible ? 22 : 0
    height: visible ? 21 : 0
    radius: 3
    color: "transparent"
    border.width: 1
    border.color: Style.colors.primaryButton
    opacity: enabled ? 1 : 0.5
    Accessible.role: Accessible.Button
    Accessible.name: tooltip

    Text {
        anchors.centerIn: parent
        text: "i"
        textFormat: Text.PlainText
        font.pixelSize: 13
        font.weight: Font.Medium
        color: Style.colors.primaryButton
    }

    MouseArea {
        anchors.fill: parent
        hoverEnabled: true
        onEntered: button.showTooltip(button.tooltip + rootWindow.languageChangeProperty)
        onExited: button.hideTooltip()
        onClicked: {
            if (button.enabled && button.action && button.action.enabled)
                button.action.trigger();
        }
    }
}
