import QtQuick 2.15
import QtQuick.Window 2.15
import Tarvent 2.0
import Tarvent.Controls 2.0
import Tarvent.Styles 2.0
import "../../modules/Tarvent/Controls/Text/textFieldActions.js" as TextFieldActions

// The search field above the contacts, rooms and directory: every change of
// its text searches; Enter dials or starts the default action, Escape and
// the clear button empty it, Up and Down move into the list.
FocusScope {
    id: bar

    property bool roomsView: false
    property bool loading: false
    readonly property alias text: field.text
    readonly property alias field: field
    readonly property int maximumLength: 100
    // The window's Edit rows (cut, copy, paste, select all) act on the field
    // while it has the focus.
    readonly property var actionsHandler: typeof textFieldActionsHandler !== "undefined"
                                          ? textFieldActionsHandler : null

    signal searchTextEdited(string text)
    signal defaultActionTriggered(string text)
    signal selectFirstTriggered
    signal moveSelectionUpTriggered
    signal focusGained
    signal contextMenuRequested(var field)

    function clear() {
        field.text = "";
    }

    function focusField() {
        field.forceActiveFocus();
    }

    objectName: "searchBar"
    height: 48
    enabled: !loading

    Rectangle {
        anchors.fill: parent
        color: Style.colors.contentBackground
    }

    Rectangle {
        id: frame
        anchors.fill: parent
        anchors.margins: 8
        radius: 4
        color: Style.colors.contentBackground
        border.width: field.activeFocus ? 2 : 1
        border.color: field.activeFocus ? Style.colors.focusRing
                                        : Style.colors.separators

        Image {
            id: glass
            anchors.left: parent.left
            anchors.leftMargin: 9
            anchors.verticalCenter: parent.verticalCenter
            width: 14
            height: 14
            sourceSize: Qt.size(14, 14)
            source: Style.brandedImage("windows/MainWindow/magnifying_glass.png")
        }

        TextInput {
            id: field
            objectName: "searchField"
            anchors.left: glass.right
            anchors.leftMargin: 8
            anchors.right: clearButton.left
            anchors.rightMargin: 6
            anchors.verticalCenter: parent.verticalCenter
            focus: true
            activeFocusOnTab: true
            clip: true
            maximumLength: bar.maximumLength
            selectByMouse: true
            font.family: Style.fontFamily
            font.pixelSize: 13
            color: Style.colors.primaryContentText
            selectionColor: Style.colors.highlightBackground
            renderType: Style.renderType
            Accessible.name: placeholder.text

            onTextChanged: bar.searchTextEdited(text)
            // Whether the field is the window's focus item, the window active
            // or not: the window's coming back gives the focus back, which is
            // no new entry into the field.
            property bool holdsWindowFocus: false

            onActiveFocusChanged: {
                if (activeFocus && !holdsWindowFocus)
                    bar.focusGained();
                if (activeFocus)
                    holdsWindowFocus = true;
                TextFieldActions.focusChanged(bar.actionsHandler, field);
            }

            Connections {
                target: field.Window.window
                function onActiveFocusItemChanged() {
                    const window = field.Window.window;
                    const item = window.activeFocusItem;
                    if (item && item !== field && item !== window.contentItem)
                        field.holdsWindowFocus = false;
                }
            }
            onVisibleChanged: TextFieldActions.visibilityChanged(bar.actionsHandler, field)
            onSelectedTextChanged: TextFieldActions.selectionChanged(bar.actionsHandler, field)

            Keys.onPressed: {
                if (event.key === Qt.Key_Escape && text !== "") {
                    bar.clear();
                    event.accepted = true;
                } else if ((event.key === Qt.Key_Return || event.key === Qt.Key_Enter)
                           && !bar.roomsView) {
                    bar.defaultActionTriggered(text);
                    event.accepted = true;
                }
            }
            Keys.onReleased: {
                if (event.key === Qt.Key_Down) {
                    bar.selectFirstTriggered();
                    event.accepted = true;
                } else if (event.key === Qt.Key_Up) {
                    bar.moveSelectionUpTriggered();
                    event.accepted = true;
                }
            }

            Text {
                id: placeholder
                objectName: "searchPlaceholder"
                textFormat: Text.PlainText
                anchors.fill: parent
                verticalAlignment: Text.AlignVCenter
                visible: field.text === ""
                text: (bar.loading ? qsTr("Directory loading, please wait")
                                   : bar.roomsView ? qsTr("Search Rooms") : qsTr("Search and Dial"))
                      + Style.languageChange
                elide: Text.ElideRight
                font: field.font
                color: Style.colors.secondaryContentText
                renderType: Style.renderType
            }

            MouseArea {
                anchors.fill: parent
                acceptedButtons: Qt.RightButton
                onClicked: bar.contextMenuRequested(field)
            }
        }

        TextFieldClearButton {
            id: clearButton
            objectName: "searchClearButton"
            anchors.right: parent.right
            anchors.rightMargin: 10
            anchors.verticalCenter: parent.verticalCenter
            width: 14
            height: 14
            visible: field.text !== ""
            Accessible.name: qsTr("Clear the search and dial text.") + Style.languageChange
            onClicked: {
                bar.clear();
                field.forceActiveFocus();
            }
        }
    }
}
