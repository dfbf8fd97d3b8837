import QtQuick 2.15
import Tarvent.Utils 2.0

// Veils a control while its item waits for the server.
BusyIndicator {
    property var modelData: null

    waiting: !!modelData && modelData.waiting === true
}
