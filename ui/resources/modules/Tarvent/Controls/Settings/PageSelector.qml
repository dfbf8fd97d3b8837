import QtQuick 2.15
import QtQuick.Window 2.15
import Tarvent 2.0
import Tarvent.Styles 2.0
import "../Focus"

// Button showing the active settings page; it opens the list of pages and
// switches pages by keyboard.
Rectangle {
    id: selector

    // The page model: `activePage`, `nextPageType()`, `prevPageType()` and, as
    // a list model, rows with `type`, `title`, `iconBase` and `active`.
    property var model: null
    property int topMargin: 1
    readonly property int noPage: -1
    readonly property var activePage: model ? model.activePage : null
    readonly property int menuItemHeight: 30
    readonly property int menuBorderWidth: 1
    readonly property int maximumVisibleItems: 10
    readonly property int dropDownMaximumHeight: maximumVisibleItems * menuItemHeight
                                                 + 2 * menuBorderWidth
    readonly property bool listOpen: dropDown.active
    // The open list, for tests and accessibility; null while closed.
    readonly property alias dropDownList: dropDown.item
    property bool focusedByMouse: false

    signal activated(int pageType)

    function openPageSelector() {
        dropDown.active = true;
    }

    function closePageSelector() {
        dropDown.active = false;
    }

    function togglePageSelector() {
        dropDown.active = !dropDown.active;
    }

    function itemClicked(pageType) {
        closePageSelector();
        switchTo(pageType);
    }

    function switchTo(pageType) {
        if (pageType !== noPage)
            activated(pageType);
    }

    height: 30
    color: Style.colors.settingsHeaderBackground
    activeFocusOnTab: true

    onActiveFocusChanged: {
        if (!activeFocus)
            focusedByMouse = false;
    }

    Keys.onPressed: {
        switch (event.key) {
        case Qt.Key_Return:
        case Qt.Key_Enter:
        case Qt.Key_Space:
            togglePageSelector();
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
            closePageSelector();
            break;
        default:
            return;
        }
        event.accepted = true;
    }

    Accessible.role: Accessible.ButtonDropDown
    Accessible.name: title.text

    Image {
        id: icon
        anchors.left: parent.left
        anchors.leftMargin: 20
        anchors.verticalCenter: parent.verticalCenter
        width: 20
        height: 20
        source: selector.activePage && selector.activePage.iconBase
                ? selector.activePage.iconBase + "_normal.png" : ""
    }

    Text {
        id: title
        anchors.left: icon.right
        anchors.leftMargin: 10
        anchors.verticalCenter: parent.verticalCenter
        text: selector.activePage ? selector.activePage.title : ""
        textFormat: Text.PlainText
        renderType: Style.renderType
        font.family: Style.fontFamily
        font.pixelSize: 13
        color: Style.colors.settingsHeaderText
    }

    Image {
        anchors.right: parent.right
        anchors.rightMargin: 20
        anchors.verticalCenter: parent.verticalCenter
        width: 11
        height: 11
        source: Style.brandedImage("windows/MainWindow/settings_header_arrow.png")
    }

    FocusRing {
        anchors.fill: parent
        visible: selector.activeFocus && !selector.focusedByMouse
    }

    MouseArea {
        anchors.fill: parent
        onPressed: selector.focusedByMouse = true
        onClicked: {
            selector.forceActiveFocus(Qt.MouseFocusReason);
            selector.togglePageSelector();
        }
    }

    // Created each time the list opens.
    Loader {
        id: dropDown
        active: false
        x: 2
        y: selector.height + selector.topMargin
        width: selector.width - 4
        z: 1
        sourceComponent: Rectangle {
            id: frame

            readonly property alias list: pages

            height: Math.min(pages.contentHeight + 2 * selector.menuBorderWidth,
                             selector.dropDownMaximumHeight)
            color: Style.colors.contentBackground
            border.width: selector.menuBorderWidth
            border.color: Style.colors.separators

            Component.onCompleted: pages.forceActiveFocus(Qt.OtherFocusReason)

            ListView {
                id: pages
                anchors.fill: parent
                anchors.margins: selector.menuBorderWidth
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                model: selector.model
                keyNavigationEnabled: true

                Keys.onPressed: {
                    switch (event.key) {
                    case Qt.Key_Return:
                    case Qt.Key_Enter:
                    case Qt.Key_Space:
                        if (currentItem)
                            selector.itemClicked(currentItem.pageType);
                        break;
                    case Qt.Key_Escape:
                        selector.closePageSelector();
                        selector.forceActiveFocus(Qt.OtherFocusReason);
                        break;
                    default:
                        return;
                    }
                    event.accepted = true;
                }

                delegate: Rectangle {
                    id: row

                    readonly property int pageType: model.type

                    width: ListView.view.width
                    height: selector.menuItemHeight
                    color: rowMouse.containsMouse ? Style.colors.cellSelectedBackground
                                                  : Style.colors.contentBackground
                    Accessible.role: Accessible.ListItem
                    Accessible.name: model.title

                    Image {
                        id: rowIcon
                        anchors.left: parent.left
                        anchors.leftMargin: 17
                        anchors.verticalCenter: parent.verticalCenter
                        width: 20
                        height: 20
                        source: model.iconBase
                                ? model.iconBase + (model.active ? "_list_active.png"
                                                                 : "_list_normal.png")
                                : ""
                    }

                    Text {
                        anchors.left: rowIcon.right
                        anchors.leftMargin: 10
                        anchors.right: parent.right
                        anchors.rightMargin: 17
                        anchors.verticalCenter: parent.verticalCenter
                        text: model.title
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        renderType: Style.renderType
                        font.family: Style.fontFamily
                        font.pixelSize: 12
                        font.weight: Font.Medium
                        color: Style.colors.primaryContentText
                    }

                    FocusRing {
                        anchors.fill: parent
                        visible: row.ListView.isCurrentItem && pages.activeFocus
                    }

                    MouseArea {
                        id: rowMouse
                        anchors.fill: parent
                        hoverEnabled: true
                        onClicked: selector.itemClicked(row.pageType)
                    }
                }
            }

            // A press anywhere else in the window, or leaving the window, closes the list.
            OutsideItemPressArea {
                parent: typeof rootWindow !== "undefined" && rootWindow && rootWindow.contentItem
                        ? rootWindow.contentItem : frame.Window.contentItem
                anchors.fill: parent
                item: frame
                onPressOutsideItem: {
                    var onButton = mapToItem(selector, pos.x, pos.y);
                    if (!selector.contains(Qt.point(onButton.x, onButton.y)))
                        selector.closePageSelector();
                }
                onWindowDeactivated: selector.closePageSelector()
            }
        }
    }
}
