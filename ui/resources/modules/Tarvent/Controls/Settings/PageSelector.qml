import QtQuick 2.15
import Tarvent.Styles 2.0
import "../Focus"

// Button showing the active settings page; it switches pages by keyboard.
Rectangle {
    id: selector

    // The page model: `activePage`, `nextPageType()`, `prevPageType()`.
    property var model: null
    property int topMargin: 1
    readonly property int noPage: -1
    readonly property var activePage: model ? model.activePage : null
    property bool listOpen: false

    signal activated(int pageType)

    function closePageSelector() {
        listOpen = false;
    }

    function switchTo(pageType) {
        if (pageType !== noPage)
            activated(pageType);
    }

    height: 30
    color: styles.getColor("SettingsHeaderBackground")
    activeFocusOnTab: true

    Keys.onPressed: {
        switch (event.key) {
        case Qt.Key_Return:
        case Qt.Key_Enter:
        case Qt.Key_Space:
            listOpen = !listOpen;
            break;
        case Qt.Key_Down:
            if (model && !listOpen)
                switchTo(model.nextPageType());
            break;
        case Qt.Key_Up:
            if (model && !listOpen)
                switchTo(model.prevPageType());
            break;
        case Qt.Key_Escape:
            listOpen = false;
            break;
        default:
            return;
        }
        event.accepted = true;
    }

    Accessible.role: Accessible.ButtonDropDown
    Accessible.name: title.text

    ControlStyles {
        id: styles
    }

    Image {
        id: icon
        anchors.left: parent.left
        anchors.leftMargin: 20
        anchors.verticalCenter: parent.verticalCenter
        width: 20
        height: 20
        source: selector.activePage && selector.activePage.iconBase
                ? styles.brandedImage(selector.activePage.iconBase + "_normal.png") : ""
    }

    Text {
        id: title
        anchors.left: icon.right
        anchors.leftMargin: 10
        anchors.verticalCenter: parent.verticalCenter
        text: selector.activePage ? selector.activePage.title : ""
        textFormat: Text.PlainText
        renderType: styles.renderType
        font.family: styles.fontFamily
        font.pixelSize: 13
        color: styles.getColor("SettingsHeaderText")
    }

    Image {
        anchors.right: parent.right
        anchors.rightMargin: 20
        anchors.verticalCenter: parent.verticalCenter
        width: 11
        height: 11
        source: styles.brandedImage("windows/MainWindow/settings_header_arrow.png")
    }

    FocusRing {
        anchors.fill: parent
        visible: selector.activeFocus
    }

    MouseArea {
        anchors.fill: parent
        onClicked: selector.listOpen = !selector.listOpen
    }
}
