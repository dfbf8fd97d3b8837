import QtQuick 2.15

// A window action of the session as the call menu sees it.
QtObject {
    property string text
    property bool enabled: true
    property bool visible: true
    property int triggered: 0
    function trigger() { triggered++; }
}
