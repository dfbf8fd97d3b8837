import QtQuick 2.15
import Tarvent.Styles 2.0
import "../Focus"

// Switch between the headset and the speakers of a call.
Item {
    id: toggler

    // Offers `usingHeadset` and `setIsUsingHeadset`.
    property var mediaAudioHelper: null
    property int minWidth: 0

    readonly property bool usingHeadset: !!mediaAudioHelper && mediaAudioHelper.usingHeadset
    readonly property string labelText: qsTr("Audio Device") + Style.languageChange

    function toggle() {
        if (mediaAudioHelper)
            mediaAudioHelper.setIsUsingHeadset(!usingHeadset);
    }

    function deviceIcon(name) {
        return Style.brandedImage("windows/CommunicationsWindow/advanced_call/" + name + ".png");
    }

    implicitWidth: Math.max(minWidth, icon.width + caption.implicitWidth + deviceSwitch.width + 24)
    implicitHeight: 40
    activeFocusOnTab: true

    Keys.onPressed: {
        switch (event.key) {
        case Qt.Key_Return:
        case Qt.Key_Enter:
        case Qt.Key_Space:
            toggle();
            break;
        case Qt.Key_Down:
        case Qt.Key_Right:
            nextItemInFocusChain(true).forceActiveFocus(Qt.TabFocusReason);
            break;
        case Qt.Key_Up:
        case Qt.Key_Left:
            nextItemInFocusChain(false).forceActiveFocus(Qt.BacktabFocusReason);
            break;
        default:
            return;
        }
        event.accepted = true;
    }

    Accessible.role: Accessible.Button
    Accessible.name: (usingHeadset ? qsTr("%1, headset. Click to change audio device to speakers")
                                   : qsTr("%1, speakers. Click to change audio device to headset"))
                     .arg(labelText) + Style.languageChange

    Image {
        id: icon
        anchors.left: parent.left
        anchors.leftMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        height: 12
        fillMode: Image.PreserveAspectFit
        source: Style.brandedImage("windows/CommunicationsWindow/advanced_call/audio_device.png")
    }

    Text {
        id: caption
        anchors.left: icon.right
        anchors.leftMargin: 8
        anchors.right: deviceSwitch.left
        anchors.verticalCenter: parent.verticalCenter
        text: toggler.labelText
        textFormat: Text.PlainText
        elide: Text.ElideRight
        renderType: Style.renderType
        font.family: Style.fontFamily
        font.pixelSize: 14
        color: Style.colors.advCallMenuText
    }

    Item {
        id: deviceSwitch
        anchors.right: parent.right
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        width: 46
        height: 24

        Rectangle {
            anchors.fill: parent
            radius: 4
            opacity: 0.3
            color: Style.colors.switchLineOff
        }

        Rectangle {
            x: toggler.usingHeadset ? 2 : parent.width - width - 2
            anchors.verticalCenter: parent.verticalCenter
            width: 20
            height: 20
            radius: 3
            // The chosen device's icon is drawn in the square's own colour, so the
            // square is a tint behind it rather than a solid block that hides it.
            opacity: 0.2
            color: Style.colors.advCallMenuIcon
        }

        Image {
            x: 2
            anchors.verticalCenter: parent.verticalCenter
            width: 20
            height: 20
            source: toggler.deviceIcon(toggler.usingHeadset ? "headset_active" : "headset")
        }

        Image {
            x: parent.width - width - 2
            anchors.verticalCenter: parent.verticalCenter
            width: 20
            height: 20
            source: toggler.deviceIcon(toggler.usingHeadset ? "speakers" : "speakers_active")
        }

        MouseArea {
            anchors.fill: parent
            onClicked: toggler.toggle()
        }
    }

    Rectangle {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: 8
        anchors.rightMargin: 8
        anchors.bottom: parent.bottom
        height: 1
        color: Style.colors.separators
    }

    FocusRing {
        anchors.fill: parent
        radius: 3
        visible: toggler.activeFocus
    }
}
