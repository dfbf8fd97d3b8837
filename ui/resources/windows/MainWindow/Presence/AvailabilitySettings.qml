import QtQuick 2.15
import QtQuick.Controls 1.4 as Calendars
import QtQuick.Controls 2.15 as Controls2
import Tarvent 2.0
import Tarvent.Controls 2.0
import Tarvent.Styles 2.0
import Tarvent.Utils 2.0

// The settings of a configurable state: how long it lasts, where calls are
// transferred and how the user is alerted; "Update" publishes them.
Item {
    id: root

    property var presence: rootWindow.ownContact ? rootWindow.ownContact.presence : null
    readonly property int state: presenceHelper.advancedPresenceState
    readonly property bool editsActiveState: !!presence && presence.internalPresence === state
    property var userSelectedDate: new Date(NaN)
    readonly property int duration: durationCombo.currentIndex
    readonly property bool endInFuture: duration === PresenceDuration.DForever
                                        || (isValidDate(userSelectedDate) && userSelectedDate > new Date())
    readonly property var numbers: rootWindow.recentNumbersModel
    property alias transferIndex: transferCombo.currentIndex

    signal addTransferNumberTriggered()
    signal closeRequested()

    function isValidDate(date) {
        return !!date && !isNaN(date.getTime());
    }

    // The end time a duration gives from now; "Forever" and "Custom..."
    // keep the chosen one ("Custom..." starts from now without one).
    function endTimeFor(duration, now, chosen) {
        var minutes = { 1: 30, 2: 45, 3: 60, 4: 120, 5: 180, 6: 240, 7: 1440 }[duration];
        if (minutes !== undefined)
            return new Date(now.getTime() + minutes * 60000);
        if (duration === PresenceDuration.DEndOfToday)
            return new Date(now.getFullYear(), now.getMonth(), now.getDate() + 1, 8, 0, 0, 0);
        if (duration === PresenceDuration.DCustom && !isValidDate(chosen))
            return new Date(now.getTime());
        return chosen;
    }

    // The duration a state starts with.
    function defaultDurationFor(state) {
        if ([IMPState.Unavailable, IMPState.OutOfOffice, IMPState.Vacation].indexOf(state) >= 0)
            return PresenceDuration.DForever;
        if ([IMPState.BusinessTrip, IMPState.GoneForDay, IMPState.Training].indexOf(state) >= 0)
            return PresenceDuration.DEndOfToday;
        return PresenceDuration.D1Hour;
    }

    function capitalized(text) {
        return text.length ? text.charAt(0).toUpperCase() + text.slice(1).toLowerCase() : text;
    }

    function hintText(stateText, forever, date) {
        return qsTr("%1 until %2.").arg(capitalized(stateText))
            .arg(forever ? qsTr("forever") : QmlHelper.formatPresenceExpirationTime(date));
    }

    function initialTransferIndex() {
        if (!numbers)
            return -1;
        return editsActiveState && presence.transferNumber !== ""
            ? numbers.getIndexOfNumber(presence.transferNumber) : numbers.indexOfDoNotTransfer;
    }

    // From the state that is active, or from the state's defaults.
    function reset() {
        if (editsActiveState && !presence.fetching) {
            userSelectedDate = presence.expirationTime;
            durationCombo.currentIndex = isValidDate(userSelectedDate) ? PresenceDuration.DCustom
                                                                       : PresenceDuration.DForever;
        } else {
            durationCombo.currentIndex = defaultDurationFor(state);
            userSelectedDate = endTimeFor(durationCombo.currentIndex, new Date(), new Date(NaN));
        }
        transferCombo.currentIndex = initialTransferIndex();
        alerting.editsActiveState = editsActiveState;
        alerting.reset();
        timeSelection.initTime(userSelectedDate);
    }

    function update() {
        var forever = duration === PresenceDuration.DForever;
        var date = forever ? new Date(NaN) : userSelectedDate;
        var number = numbers ? numbers.getNumberFromIndex(transferCombo.currentIndex) : "";
        console.log(Logger.encode(Logger.EDebug, "UpdateAdvancedPresence clicked: " + date + " "
                                  + number));
        root.closeRequested();
        presenceHelper.publishAdvancedPresence(date, number, alerting.ringReminder,
                                               alerting.alertMeFirst, alerting.numberOfRings);
    }

    implicitHeight: content.implicitHeight + 24

    Component.onCompleted: reset()

    Connections {
        target: root.presence
        function onInternalPresenceChanged() {
            if (root.visible)
                root.reset();
        }
    }

    Connections {
        target: root.numbers
        function onRowCountChanged() { transferCombo.currentIndex = root.initialTransferIndex(); }
    }

    Column {
        id: content
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 12
        spacing: 8

        TextLabel {
            objectName: "settingsHeading"
            text: qsTr("Availability Settings") + rootWindow.languageChangeProperty
            font.pixelSize: 13
            font.weight: Font.Medium
            color: Style.colors.primaryContentText
        }

        TextLabel {
            text: qsTr("Duration") + rootWindow.languageChangeProperty
            font.pixelSize: 12
        }

        Controls2.ComboBox {
            font.pixelSize: 12

            implicitHeight: 28
            id: durationCombo
            objectName: "durationCombo"
            width: parent.width
            model: [qsTr("Forever"), qsTr("30 Minutes"), qsTr("45 Minutes"), qsTr("1 Hour"),
                    qsTr("2 Hours"), qsTr("3 Hours"), qsTr("4 Hours"), qsTr("24 Hours"),
                    qsTr("End of Today"), qsTr("Custom...")]
            onActivated: {
                root.userSelectedDate = root.endTimeFor(index, new Date(), root.userSelectedDate);
                timeSelection.initTime(root.userSelectedDate);
            }
        }

        Row {
            visible: root.duration === PresenceDuration.DCustom
            spacing: 8

            TextLabel {
                anchors.verticalCenter: parent.verticalCenter
                text: qsTr("Until") + rootWindow.languageChangeProperty
                font.pixelSize: 12
            }

            Controls2.Button {
                font.pixelSize: 12

                implicitHeight: 28
                id: dateButton
                objectName: "dateButton"
                height: 26
                text: QmlHelper.formatDate(root.userSelectedDate)
                onClicked: calendarPopup.open()
            }

            TimeSelection {
                id: timeSelection
                objectName: "timeSelection"
                anchors.verticalCenter: parent.verticalCenter
                onTimeChanged: {
                    var date = new Date(root.userSelectedDate.getTime());
                    date.setHours(hours, minutes, 0, 0);
                    root.userSelectedDate = date;
                }
            }
        }

        TextLabel {
            objectName: "durationHint"
            width: parent.width
            wrapMode: Text.WordWrap
            font.pixelSize: 11
            color: Style.colors.secondaryContentText
            text: root.hintText(presenceHelper.customStateToText(root.state),
                                root.duration === PresenceDuration.DForever, root.userSelectedDate)
                  + rootWindow.languageChangeProperty
        }

        TextLabel {
            text: qsTr("Transfer Calls to:") + rootWindow.languageChangeProperty
            font.pixelSize: 12
        }

        Controls2.ComboBox {
            font.pixelSize: 12

            implicitHeight: 28
            id: transferCombo
            objectName: "transferCombo"
            width: parent.width
            model: root.numbers
            textRole: "display"
            onActivated: {
                if (root.numbers && index === root.numbers.indexOfAddANumber)
                    root.addTransferNumberTriggered();
            }
        }

        TextLabel {
            width: parent.width
            wrapMode: Text.WordWrap
            font.pixelSize: 11
            color: Style.colors.secondaryContentText
            text: qsTr("If \"Do Not Transfer\" is selected, unanswered calls will be sent to your voicemail.")
                  + rootWindow.languageChangeProperty
        }

        AlertingSelection {
            id: alerting
            width: parent.width
            presence: root.presence
        }

        Row {
            anchors.right: parent.right
            spacing: 8

            Controls2.Button {
                font.pixelSize: 12

                implicitHeight: 28
                objectName: "cancelButton"
                text: qsTr("Cancel") + rootWindow.languageChangeProperty
                onClicked: root.closeRequested()
            }

            Controls2.Button {
                font.pixelSize: 12

                implicitHeight: 28
                objectName: "updateButton"
                text: qsTr("Update") + rootWindow.languageChangeProperty
                enabled: root.endInFuture
                highlighted: true
                onClicked: root.update()
            }
        }
    }

    Controls2.Popup {
        id: calendarPopup
        x: dateButton.x
        y: content.y + 80
        padding: 4

        readonly property date firstDay: {
            var today = new Date();
            return new Date(today.getFullYear(), today.getMonth(), today.getDate(), 0, 0, 0, 0);
        }
        readonly property date lastDay: {
            var today = new Date();
            return new Date(today.getFullYear() + 1, today.getMonth(), today.getDate(), 23, 59, 0, 0);
        }

        contentItem: Calendars.Calendar {
            objectName: "calendar"
            minimumDate: calendarPopup.firstDay
            maximumDate: calendarPopup.lastDay
            selectedDate: root.isValidDate(root.userSelectedDate) ? root.userSelectedDate
                                                                  : new Date()
            // Picking a day keeps the chosen time.
            onClicked: {
                var picked = new Date(date.getTime());
                var chosen = root.userSelectedDate;
                picked.setHours(chosen.getHours(), chosen.getMinutes(), 0, 0);
                root.userSelectedDate = picked;
                calendarPopup.close();
            }
        }
    }
}
