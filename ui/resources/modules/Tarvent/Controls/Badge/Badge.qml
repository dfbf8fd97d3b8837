import QtQuick 2.15
import Tarvent.Styles 2.0

// Counter badge; "0" is never shown, the previous count stays instead.
Rectangle {
    id: badge

    property string badgeText
    property string shownBadgeText
    property bool hasBorder: false
    property real radiusFactor: 0.4
    property int pixelSize: 10
    property bool useExtendedMargin: false
    property bool drawFromImage: false
    property int badgeHeight: 0
    property int badgeWidth: 0

    function widthForText(text) {
        switch (text.length) {
        case 2:
            return 18;
        case 3:
            return 25;
        default:
            return 14;
        }
    }

    onBadgeTextChanged: {
        if (badgeText !== "0")
            shownBadgeText = badgeText;
    }
    Component.onCompleted: {
        if (badgeText !== "0")
            shownBadgeText = badgeText;
    }

    function rectangleWidth() {
        if (badgeWidth > 0)
            return badgeWidth;
        return hasBorder ? 16 : widthForText(shownBadgeText);
    }

    width: drawFromImage ? 18 : rectangleWidth()
    height: drawFromImage ? 18 : badgeHeight > 0 ? badgeHeight : 14
    radius: drawFromImage ? 0 : width * radiusFactor
    color: drawFromImage ? "transparent" : Style.colors.badgeBackground
    border.width: hasBorder && !drawFromImage ? 1 : 0
    border.color: Style.colors.separators

    Behavior on opacity {
        SequentialAnimation {
            PauseAnimation {
                duration: 1000
            }
            NumberAnimation {
                duration: 250
                easing.type: Easing.InCirc
            }
        }
    }

    Image {
        objectName: "badgeImage"
        anchors.fill: parent
        visible: badge.drawFromImage
        source: !badge.drawFromImage ? "" : badge.hasBorder ? "image://badge/infoBadge"
                                                            : "image://badge/infoBadgeActive"
    }

    Text {
        anchors.centerIn: badge.drawFromImage ? undefined : parent
        anchors.horizontalCenter: badge.drawFromImage ? parent.horizontalCenter : undefined
        anchors.top: badge.drawFromImage ? parent.top : undefined
        anchors.topMargin: 6
        anchors.verticalCenterOffset: badge.hasBorder ? 2 : 0
        anchors.horizontalCenterOffset: badge.hasBorder || badge.useExtendedMargin ? 1 : 0
        text: badge.shownBadgeText
        textFormat: Text.PlainText
        renderType: Style.renderType
        font.family: Style.fontFamily
        font.pixelSize: badge.drawFromImage ? 16 : badge.pixelSize
        font.weight: badge.drawFromImage ? Font.Medium : Font.Normal
        color: Style.colors.badgeText
        Accessible.ignored: true
    }
}
