import QtQuick 2.15
import Tarvent 2.0
import Tarvent.Styles 2.0

// The three tab buttons of the About window on a rounded bar.
Rectangle {
    id: tabs

    property int activeTab: 1
    // What a screen reader reads for the focused, active Info button.
    property string pageDescription: ""

    signal tabClicked(int tab)

    color: Style.colors.appNotificationBackground

    ToolTip {
        id: toolTip
    }

    Rectangle {
        id: bar
        anchors.centerIn: parent
        width: 349
        height: 32
        radius: 4
        color: Style.colors.primaryBackground
        clip: true

        Row {
            anchors.centerIn: parent
            spacing: 1

            Repeater {
                id: buttons
                model: [qsTranslate("QML::About", "Info"), qsTranslate("QML::About", "License"),
                    qsTranslate("QML::About", "Legal Notices")]

                delegate: Rectangle {
                    id: button

                    readonly property int tab: index + 1
                    readonly property bool active: tabs.activeTab === tab
                    readonly property string label: modelData + Style.languageChange
                    readonly property bool outer: index === 0 || index === buttons.count - 1

                    objectName: "tab" + tab
                    width: 115
                    height: 30
                    radius: outer ? 4 : 0
                    color: active ? Style.colors.primaryButton : Style.colors.primaryButtonReverse
                    activeFocusOnTab: true

                    Accessible.role: Accessible.Button
                    Accessible.name: active && tab === 1 && activeFocus
                                     ? label + ", " + tabs.pageDescription : label
                    Accessible.onPressAction: clicked()

                    function clicked() {
                        forceActiveFocus();
                        tabs.tabClicked(tab);
                    }

                    Keys.onSpacePressed: clicked()
                    Keys.onReturnPressed: clicked()

                    Text {
                        id: text
                        textFormat: Text.PlainText
                        anchors.fill: parent
                        anchors.leftMargin: 4
                        anchors.rightMargin: 4
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        elide: Text.ElideRight
                        font.family: Style.fontFamily
                        font.pixelSize: 12
                        color: button.active ? Style.colors.primaryButtonReverse : Style.colors.primaryButton
                        text: button.label
                    }

                    MouseArea {
                        anchors.fill: parent
                        hoverEnabled: true
                        onClicked: button.clicked()
                        onEntered: if (text.truncated)
                                       toolTip.showToolTip(button.label)
                        onExited: toolTip.hideToolTip()
                    }

                    Rectangle {
                        objectName: "focusRing"
                        anchors.fill: parent
                        radius: button.radius
                        color: "transparent"
                        border.width: 1
                        border.color: Style.colors.focusRing
                        visible: button.activeFocus && button.outer
                    }
                }
            }
        }
    }
}
