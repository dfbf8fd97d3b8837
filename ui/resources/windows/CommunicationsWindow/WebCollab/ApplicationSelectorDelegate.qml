import QtQuick 2.15

// An application of the share selector: its icon and its name.
TargetDelegate {
    id: application
    objectName: "applicationEntry"

    property var applicationIcons: null
    property real iconNonce: Math.random()

    iconAreaWidth: 50
    iconAreaHeight: 50
    targetName: scrapingObject ? scrapingObject.name : ""
    accessibleFormat: qsTr("Share application: %1 %2")

    Connections {
        target: application.applicationIcons
        function onIconLoaded(processId) {
            if (scrapingObject && processId === scrapingObject.scrapingTarget)
                application.iconNonce = Math.random();
        }
    }

    Image {
        anchors.centerIn: parent
        width: 32
        height: 32
        cache: false
        source: scrapingObject ? "image://previews/appicons/%1/%2".arg(scrapingObject.scrapingTarget)
                                 .arg(application.iconNonce) : ""
    }
}
