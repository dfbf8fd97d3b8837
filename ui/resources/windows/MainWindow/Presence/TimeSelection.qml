import QtQuick 2.15
import Tarvent 2.0
import Tarvent.Styles 2.0

// Hours and minutes of two digits each and, on a 12-hour clock, AM or PM.
// Up and Down (or the halves of the arrow area) move the focused field by
// one, wrapping through the day.
Row {
    id: root

    readonly property bool use24Hours: QmlHelper.use24HourClock()
    property int hours: 0
    property int minutes: 0
    property bool pm: false
    // 0 hours, 1 minutes, 2 AM/PM.
    property int focusedField: 0

    signal timeChanged(int hours, int minutes)

    // The hour of the day from the hour shown on a 12-hour clock.
    function to24Hour(hour12, isPm) {
        if (hour12 === 12)
            return isPm ? 12 : 0;
        return isPm ? (hour12 + 12) % 24 : hour12;
    }

    // The hour shown on a 12-hour clock for an hour of the day.
    function to12Hour(hour24) {
        var hour = hour24 % 12;
        return hour === 0 ? 12 : hour;
    }

    function initTime(date) {
        var valid = date && !isNaN(date.getTime());
        var hour = valid ? date.getHours() : 0;
        minutes = valid ? date.getMinutes() : 0;
        pm = hour >= 12;
        hours = use24Hours ? hour : to12Hour(hour);
    }

    function emitTime() {
        timeChanged(use24Hours ? hours : to24Hour(hours, pm), minutes);
    }

    // Moves the focused field by step (1 or -1).
    function step(by) {
        if (focusedField === 0) {
            var hour = (use24Hours ? hours : to24Hour(hours, pm)) + by;
            hour = (hour + 24) % 24;
            pm = hour >= 12;
            hours = use24Hours ? hour : to12Hour(hour);
        } else if (focusedField === 1) {
            minutes = (minutes + by + 60) % 60;
        } else {
            pm = !pm;
        }
        emitTime();
    }

    function two(value) {
        return value < 10 ? "0" + value : String(value);
    }

    spacing: 2
    activeFocusOnTab: true
    Keys.onUpPressed: step(1)
    Keys.onDownPressed: step(-1)
    Keys.onLeftPressed: focusedField = Math.max(0, focusedField - 1)
    Keys.onRightPressed: focusedField = Math.min(use24Hours ? 1 : 2, focusedField + 1)

    Repeater {
        model: root.use24Hours ? 2 : 3

        Rectangle {
            width: index === 2 ? 34 : 26
            height: 24
            radius: 2
            border.color: root.activeFocus && root.focusedField === index
                          ? Style.colors.focusRing : Style.colors.separators
            color: "white"

            Text {
                objectName: ["hoursField", "minutesField", "amPmField"][index]
                textFormat: Text.PlainText
                anchors.centerIn: parent
                font.pixelSize: 12
                text: index === 0 ? root.two(root.hours)
                    : index === 1 ? root.two(root.minutes)
                    : (root.pm ? QmlHelper.pmText() : QmlHelper.amText())
            }

            MouseArea {
                anchors.fill: parent
                onClicked: {
                    root.focusedField = index;
                    root.forceActiveFocus();
                }
            }
        }
    }

    Column {
        Repeater {
            model: ["\u25B4", "\u25BE"]

            Text {
                textFormat: Text.PlainText
                width: 14
                height: 12
                horizontalAlignment: Text.AlignHCenter
                font.pixelSize: 10
                text: modelData

                MouseArea {
                    anchors.fill: parent
                    onClicked: root.step(index === 0 ? 1 : -1)
                }
            }
        }
    }
}
