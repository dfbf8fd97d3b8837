import QtQuick 2.15
import Tarvent 2.0
import Tarvent.Controls 2.0
import Tarvent.Styles 2.0

// The mark of a call that is being recorded.
Button {
    id: indicator
    objectName: "callRecordingIndicator"

    signal showTooltip(string text)
    signal hideTooltip

    width: 16
    height: 16
    useHoverState: false
    useActiveBackground: false
    image_base: Style.brandedImage("windows/CommunicationsWindow/rec_indication")
    description: qsTr("This call is being recorded.") + Style.languageChange
    Accessible.name: qsTr("Call recording is ON") + Style.languageChange

    onEntered: showTooltip(description)
    onExited: hideTooltip()
}
