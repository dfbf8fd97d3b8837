import QtQuick 2.15
import QtTest 1.2
import Tarvent 2.0
import "qrc:/windows/CommunicationsWindow"

// A call's controls in full screen: they show with the media bar, so they sit
// above it when the view has one, and near the bottom edge when it has none.
TestCase {
    id: testCase
    name: "FullScreenControls"
    when: windowShown
    width: 640
    height: 400

    QtObject {
        id: fakeUiData
        property int commsUIState: CommsUIDefs.CommsRemoteVideo
    }

    QtObject {
        id: fakeView
        property var uiData: fakeUiData
        property bool fullScreen: true
        property bool showFullScreenControls: true
        property bool call: true
        property bool useGroupMessaging: false
        property var callObject: null
        property var shareViewItem: null
        property real thumbnailBarHeight: 0
        property bool activityOnControls: false
        function activityStarted() {}
        function showTooltip(text) {}
        function hideTooltip() {}
    }

    Component {
        id: controlsComponent
        Item {
            width: testCase.width
            height: testCase.height
            property alias controls: controls
            FullScreenControls {
                id: controls
                anchors.fill: parent
                view: fakeView
            }
        }
    }

    function findChild(item, name) {
        if (item.objectName === name)
            return item;
        for (var i = 0; i < item.children.length; ++i) {
            var found = findChild(item.children[i], name);
            if (found)
                return found;
        }
        return null;
    }

    function test_callControlsClearTheMediaBar_data() {
        return [
            { tag: "media bar", bar: 124 },
            { tag: "no media bar", bar: 0 }
        ];
    }

    function test_callControlsClearTheMediaBar(data) {
        fakeView.thumbnailBarHeight = data.bar;
        var host = createTemporaryObject(controlsComponent, testCase);
        verify(host);
        var callControls = findChild(host, "fullScreenCallControls");
        verify(callControls);
        tryCompare(callControls, "opacity", 1);
        var bottom = callControls.mapToItem(host, 0, callControls.height).y;
        // 16 px clear of the bar's top edge, or of the window's bottom edge.
        compare(Math.round(bottom), host.height - data.bar - 16);
    }
}
