import QtQuick 2.15
import QtQuick.Controls 2.15 as Controls2
import Tarvent.Controls 2.0
import Tarvent.Styles 2.0

// How a call reaches the user while the configurable state is on: no alert,
// a ring reminder, or alert me first after a number of rings.
Column {
    id: root

    property var presence: null
    // The dialog edits the state that is active now.
    property bool editsActiveState: false
    readonly property bool silentAlertShown: presenceHelper.showPersonalAssistantSilentAlert
    readonly property bool alertMeFirstShown: !!presence && presence.alertMeFirstEnabled
    readonly property bool ringReminder: reminderButton.checked
    readonly property bool alertMeFirst: alertFirstButton.checked
    readonly property int numberOfRings: alertMeFirst ? ringsCombo.currentValue || 0 : 0
    readonly property var ringChoices: ringsUpTo(presence ? presence.numberOfRingsForAlertingRangeMax : 0)

    // 0 to max, without 1.
    function ringsUpTo(max) {
        var rings = [];
        for (var ring = 0; ring <= max; ++ring) {
            if (ring !== 1)
                rings.push(ring);
        }
        return rings;
    }

    function reset() {
        var active = editsActiveState && !!presence;
        if (active && alertMeFirstShown && presence.alertMeFirst)
            alertFirstButton.checked = true;
        else if (active && silentAlertShown && presence.silentAlert)
            reminderButton.checked = true;
        else
            noAlertButton.checked = true;
        var rings = active ? presence.numberOfRingsForAlerting : 0;
        ringsCombo.currentIndex = Math.max(0, ringChoices.indexOf(rings));
    }

    visible: silentAlertShown || alertMeFirstShown
    spacing: 4

    TextLabel {
        text: qsTr("Alerting") + rootWindow.languageChangeProperty
        font.pixelSize: 12
        font.weight: Font.Medium
        color: Style.colors.primaryContentText
    }

    Controls2.ButtonGroup {
        id: alertingGroup
    }

    Controls2.RadioButton {
        font.pixelSize: 12

        implicitHeight: 28
        id: noAlertButton
        objectName: "noAlert"
        text: qsTr("No Alert") + rootWindow.languageChangeProperty
        checked: true
        Controls2.ButtonGroup.group: alertingGroup
    }

    Controls2.RadioButton {
        font.pixelSize: 12

        implicitHeight: 28
        id: reminderButton
        objectName: "ringReminder"
        visible: root.silentAlertShown
        text: qsTr("Ring Reminder") + rootWindow.languageChangeProperty
        Controls2.ButtonGroup.group: alertingGroup
    }

    Controls2.RadioButton {
        font.pixelSize: 12

        implicitHeight: 28
        id: alertFirstButton
        objectName: "alertMeFirst"
        visible: root.alertMeFirstShown
        text: qsTr("Alert Me First") + rootWindow.languageChangeProperty
        Controls2.ButtonGroup.group: alertingGroup
    }

    Row {
        visible: root.alertMeFirst
        spacing: 8

        TextLabel {
            anchors.verticalCenter: parent.verticalCenter
            text: qsTr("Number of Rings") + rootWindow.languageChangeProperty
            font.pixelSize: 12
        }

        Controls2.ComboBox {
            font.pixelSize: 12

            implicitHeight: 28
            id: ringsCombo
            objectName: "ringsCombo"
            width: 70
            model: root.ringChoices
        }
    }
}
