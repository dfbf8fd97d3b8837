import QtQuick 2.15
import "qrc:/windows/MainWindow/History"

// A selected video voice mail of the history, as the history list shows it.
Rectangle {
    width: 420
    height: 380
    color: "white"

    HistoryDelegate {
        objectName: "voiceMailRow"
        width: parent.width
        entry: testEntry
        peerName: "Lars Berg"
        seconds: 3
        isSelected: true
    }
}
