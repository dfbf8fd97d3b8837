import QtQuick 2.15
import Tarvent 2.0
import Tarvent.Controls 2.0
import Tarvent.Styles 2.0

// The dialpad view: the number field, twelve keys and the call buttons.
// Holding "1" checks voicemail, holding "0" types "+", holding "*" types ",".
FocusScope {
    id: dialpad

    readonly property int keyRows: 4
    readonly property int smallestKeyHeight: 46
    readonly property int largestKeyHeight: 70
    readonly property real fixedHeight: fieldRow.height + separator.height + gap.height
                                        + callRow.height + keyRows - 1
    // The keys give up height, down to their smallest, so that the field, the
    // keys and the call buttons fit the dialpad's height.
    readonly property int keyHeight: Math.max(smallestKeyHeight, Math.min(largestKeyHeight,
                                              Math.floor((height - fixedHeight) / keyRows)))
    // The least height that shows the field, the keys and the call buttons whole.
    readonly property real neededHeight: fixedHeight + keyRows * smallestKeyHeight
    property var buttonsModel: null
    property var actionsProvider: null
    property bool callActive: false
    property bool networkAvailable: true
    property bool voiceMailEnabled: false
    property string lastDialedNumber: ""
    readonly property alias text: field.text
    readonly property alias field: field

    signal checkVoiceMails
    signal dialRequested(string number, var action)
    signal dtmf(string text)
    signal hideTooltip

    objectName: "dialpad"

    // The main window's dialpadText: the field takes the number.
    function setText(text) {
        field.setText(text);
    }

    function focusField() {
        field.forceActiveFocus();
    }

    // A call from the field: an empty field first takes the last dialled
    // number; a filled one is dialled with the action (null: the default).
    function call(action) {
        if (field.text === "") {
            field.setText(lastDialedNumber);
            return;
        }
        dialRequested(field.text, action);
    }

    function longPress(symbol) {
        if (symbol === "1") {
            field.setText("");
            checkVoiceMails();
        } else if (symbol === "0") {
            field.insert("+");
        } else if (symbol === "*") {
            field.insert(",");
        } else {
            field.insert(symbol);
        }
    }

    onVisibleChanged: {
        if (visible)
            focusField();
    }

    Rectangle {
        anchors.fill: parent
        color: Style.colors.contentBackground
    }

    Flickable {
        id: flickable
        anchors.fill: parent
        contentHeight: content.height
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: content
            width: flickable.width
            spacing: 0

            Item {
                id: fieldRow
                width: parent.width
                height: 58

                DialpadInputField {
                    id: field
                    anchors.fill: parent
                    focus: true
                    callActive: dialpad.callActive
                    onCallRequested: dialpad.call(null)
                    onDtmf: dialpad.dtmf(text)
                }

                DeleteButton {
                    anchors.right: parent.right
                    anchors.rightMargin: 10
                    anchors.verticalCenter: parent.verticalCenter
                    visible: !dialpad.callActive && field.text !== ""
                    onRemoveLast: field.removeLast()
                    onClearAll: field.setText("")
                }
            }

            Rectangle {
                id: separator
                width: parent.width
                height: 1
                color: Style.colors.separators
            }

            Grid {
                id: keypad
                objectName: "keypad"
                width: parent.width
                columns: 3
                spacing: 1

                Repeater {
                    model: [["1", ""], ["2", "ABC"], ["3", "DEF"], ["4", "GHI"], ["5", "JKL"],
                            ["6", "MNO"], ["7", "PQRS"], ["8", "TUV"], ["9", "WXYZ"], ["*", ""],
                            ["0", "+"], ["#", ""]]

                    delegate: DialpadKey {
                        width: (keypad.width - 2) / 3
                        height: dialpad.keyHeight
                        symbol: modelData[0]
                        letters: modelData[1]
                        enabled: dialpad.networkAvailable
                        showVoiceMail: symbol === "1" && dialpad.voiceMailEnabled
                        onTyped: field.insert(text)
                        onLongPressed: dialpad.longPress(symbol)
                    }
                }
            }

            Item {
                id: gap
                width: parent.width
                height: 5
            }

            Item {
                id: callRow
                width: parent.width
                height: Math.max(40, Math.floor((dialpad.width - 2) / 7)) + 10

                DialpadCallButtons {
                    anchors.centerIn: parent
                    model: dialpad.buttonsModel
                    actionsProvider: dialpad.actionsProvider
                    enabledForCalls: !dialpad.callActive && dialpad.networkAvailable
                    onActionClicked: dialpad.call(action)
                    onHideTooltip: dialpad.hideTooltip()
                }
            }
        }
    }
}
