import QtQuick 2.15
import Tarvent 2.0
import Tarvent.Controls 2.0
import Tarvent.Styles 2.0

// The lock of a secure call.
Button {
    id: indicator
    objectName: "callSecurityIndicator"

    signal showTooltip(string text)
    signal hideTooltip

    width: 16
    height: 16
    useHoverState: false
    useActiveBackground: false
    image_base: Style.brandedImage("windows/CommunicationsWindow/secure_call_indicator")
    description: qsTr("This lock shows that your call is secure.") + Style.languageChange
    Accessible.name: qsTr("The call is secure.") + Style.languageChange

    onEntered: showTooltip(description)
    onExited: hideTooltip()
}
