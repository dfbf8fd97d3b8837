import QtQuick 2.15

// Label whose text ends in a growing row of dots while it is shown.
TextLabel {
    id: label

    property string baseText
    property int numberOfDots: 0

    text: baseText + ".".repeat(numberOfDots)

    Timer {
        interval: 500
        repeat: true
        running: label.visible
        onTriggered: label.numberOfDots = (label.numberOfDots + 1) % 4
    }
}
