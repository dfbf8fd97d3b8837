import QtQuick 2.15
import QtQuick.Controls 1.4 as Controls
import Tarvent 2.0
import Tarvent.Controls 2.0
import Tarvent.ControlStyles 2.0
import Tarvent.Styles 2.0
import ".."

// Parks the session's call on the user's own extension or on one typed in
// (digits only, blanks dropped, at most 20). Escape, the close button and
// parking close the panel.
FocusScope {
    id: panel
    objectName: "callParkWidget"

    property var uiData: typeof commsSessionUiData !== "undefined" ? commsSessionUiData : null
    readonly property var session: uiData ? uiData.session : null
    readonly property bool ownExtension: ownRadio.checked
    readonly property bool parkEnabled: ownExtension || extensionField.text !== ""

    signal cancelButtonClicked(var mouse)

    // Digits only: what else is typed or pasted is dropped.
    function digitsOf(text) {
        return text.replace(/[^0-9]/g, "");
    }

    function close(mouse) {
        if (uiData)
            uiData.callParkVisible = false;
        panel.cancelButtonClicked(mouse);
    }

    function park() {
        if (!parkEnabled || !session)
            return;
        session.parkCall(ownExtension ? "" : extensionField.text);
        close(null);
    }

    // A panel opened again starts from the own extension.
    function reset() {
        ownRadio.checked = true;
        extensionField.text = "";
        ownRadio.forceActiveFocus();
    }

    implicitWidth: 370
    implicitHeight: 140
    focus: true

    onVisibleChanged: if (visible) reset()
    Component.onCompleted: reset()
    Keys.onEscapePressed: close(null)

    Controls.ExclusiveGroup {
        id: choice
    }

    Rectangle {
        anchors.fill: parent
        color: Style.colors.contentBackground
        border.color: Style.colors.separators
        border.width: 1
    }

    OverlayTopBar {
        id: topBar
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.margins: 1
        title: qsTr("Park Call") + Style.languageChange
        onCloseClicked: panel.close(mouse)
    }

    Column {
        anchors.top: topBar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.margins: 12
        spacing: 8

        Controls.RadioButton {
            id: ownRadio
            objectName: "ownExtensionRadio"
            text: qsTr("Use my extension") + Style.languageChange
            exclusiveGroup: choice
            style: controlStyles.callParkRadioButtonStyle
            activeFocusOnTab: true
            onCheckedChanged: if (checked) extensionField.text = ""
        }

        Row {
            spacing: 8

            Controls.RadioButton {
                id: otherRadio
                objectName: "otherExtensionRadio"
                anchors.verticalCenter: parent.verticalCenter
                exclusiveGroup: choice
                style: controlStyles.callParkRadioButtonStyle
                activeFocusOnTab: true
                Accessible.name: extensionField.placeholderText
                // The extension is typed next, so the field takes the keys.
                onCheckedChanged: if (checked) extensionField.forceActiveFocus()
            }

            TextField {
                id: extensionField
                objectName: "extensionField"
                width: 300
                height: 25
                anchors.verticalCenter: parent.verticalCenter
                placeholderText: qsTr("Enter extension to park") + Style.languageChange
                style: controlStyles.callParkTextFieldStyle
                maximumLength: 20
                inputMethodHints: Qt.ImhDigitsOnly
                onTextChanged: {
                    var digits = panel.digitsOf(text);
                    if (digits !== text)
                        text = digits;
                    else if (text !== "")
                        otherRadio.checked = true;
                }
                Keys.onReturnPressed: panel.park()
                Keys.onEnterPressed: panel.park()
            }
        }

        TextButton {
            id: parkButton
            objectName: "parkButton"
            width: 160
            height: 25
            anchors.horizontalCenter: parent.horizontalCenter
            label: qsTr("Park") + Style.languageChange
            enabled: panel.parkEnabled
            onClicked: panel.park()
        }
    }

    ControlStyles {
        id: controlStyles
    }
}
