import QtQuick 2.15
import Tarvent.Styles 2.0

// A display of the share selector: the monitor image and "Display <n>".
TargetDelegate {
    id: display
    objectName: "displayEntry"

    targetName: scrapingObject ? (scrapingObject.useStaticName
                                  ? qsTr("Display %1").arg(scrapingObject.name)
                                  : scrapingObject.name) : ""
    accessibleFormat: qsTr("Share display: %1 %2")

    Image {
        anchors.centerIn: parent
        source: Style.brandedImage("windows/CommunicationsWindow/WebCollab/monitor.png")
    }
}
