import QtQuick 2.15
import QtQuick.Window 2.15
import Tarvent 2.0
import Tarvent.Styles 2.0
import "../../MainWindow"

// The recipients of something new: chosen people as read-only chips, then
// the input for the next name, whose text searches the contacts and the
// directory. A comma ends a typed name; an invalid name's chip can be
// edited by a double-click. With a limit, a capsule counts the recipients.
FocusScope {
    id: field
    objectName: "contactSelectionField"

    property string labelText: ""
    property var contactSelectionModel: null
    property real maxAvailableHeight: 300
    property int maxContactCount: -1
    readonly property var uiData: typeof creationUiData !== "undefined" ? creationUiData : null
    readonly property int count: contactSelectionModel ? contactSelectionModel.contactCount : 0
    readonly property bool maxContactCountExceeded: maxContactCount >= 0 && count > maxContactCount
    readonly property bool invalidNames: !!contactSelectionModel
                                         && contactSelectionModel.invalidNames
    readonly property bool errorState: maxContactCountExceeded || invalidNames
    // The row of the invalid recipient being edited, -1 for none.
    property int invalidContactBeingEdited: -1
    readonly property bool hasInputData: count > 0 || input.text !== ""
    // The chip chosen with the keys, -1 while the input has the keys.
    property int selectedChip: -1
    property bool resultsOpen: false
    property alias inputText: input.text

    signal showTooltip(string text)
    signal hideTooltip

    function clear() {
        if (contactSelectionModel)
            contactSelectionModel.clear();
        input.text = "";
        closeResults();
    }

    function focusInput() {
        selectedChip = -1;
        invalidContactBeingEdited = -1;
        input.forceActiveFocus();
    }

    function setSearchText(text) {
        if (uiData)
            uiData.searchText = text;
    }

    function closeResults() {
        resultsOpen = false;
    }

    function choose(contact) {
        if (!contact || !contactSelectionModel)
            return;
        if (invalidContactBeingEdited >= 0)
            contactSelectionModel.replaceContact(invalidContactBeingEdited, contact);
        else
            contactSelectionModel.appendContact(contact);
        input.text = "";
        closeResults();
        focusInput();
    }

    // An earlier group conversation: its members become the recipients.
    function chooseGroupMessaging(entry) {
        if (!entry || !contactSelectionModel)
            return;
        contactSelectionModel.initFromMessagingEntry(entry);
        input.text = "";
        closeResults();
        focusInput();
    }

    function commitTypedNames() {
        if (contactSelectionModel && input.text.trim().replace(/,/g, "") !== "")
            contactSelectionModel.appendContactWithName(input.text);
        input.text = "";
        closeResults();
    }

    function chipIsError(row, valid) {
        return !valid || (maxContactCount >= 0 && row >= maxContactCount);
    }

    function selectChip(row) {
        if (row < 0 || row >= count) {
            focusInput();
            return;
        }
        selectedChip = row;
        chipKeys.forceActiveFocus();
    }

    implicitHeight: frame.height + (limitText.visible ? limitText.height + 4 : 0)

    Rectangle {
        id: frame
        width: parent.width
        height: Math.max(32, Math.min(flow.implicitHeight + 8, 120))
        color: "transparent"
        border.width: 1
        border.color: field.errorState ? Style.colors.errorText
                                       : input.activeFocus ? Style.colors.primaryButton
                                                           : Style.colors.separators
        radius: 2

        Text {
            id: label
            objectName: "contactSelectionLabel"
            x: 8
            y: 8
            width: 30
            text: field.labelText
            textFormat: Text.PlainText
            font.family: Style.fontFamily
            font.pixelSize: 13
            color: Style.colors.secondaryContentText
            renderType: Style.renderType
        }

        Flickable {
            id: flick
            anchors.left: label.right
            anchors.right: capsule.visible ? capsule.left : parent.right
            anchors.top: parent.top
            anchors.bottom: parent.bottom
            anchors.margins: 4
            clip: true
            contentHeight: flow.implicitHeight
            interactive: contentHeight > height

            Flow {
                id: flow
                width: flick.width
                spacing: 2
                // The input, last in the flow, stays in sight as chips are added.
                onImplicitHeightChanged: flick.contentY = Math.max(0, implicitHeight - flick.height)

                Repeater {
                    id: chips
                    model: field.contactSelectionModel

                    Item {
                        id: chip
                        objectName: "recipientChip"
                        readonly property bool editing: field.invalidContactBeingEdited === index
                        readonly property bool error: field.chipIsError(index, model.isValidContact)
                        readonly property string chipText: model.listingName + ", "
                        width: editing ? Math.max(60, editor.contentWidth + 8)
                                       : chipLabel.implicitWidth + 4
                        height: 24

                        Rectangle {
                            anchors.fill: parent
                            radius: 2
                            visible: field.selectedChip === index
                            color: Style.colors.cellSelectedBackground
                        }

                        Text {
                            id: chipLabel
                            objectName: "recipientChipText"
                            visible: !chip.editing
                            anchors.verticalCenter: parent.verticalCenter
                            x: 2
                            text: chip.chipText
                            textFormat: Text.PlainText
                            font.family: Style.fontFamily
                            font.pixelSize: 13
                            color: chip.error ? Style.colors.errorText
                                              : Style.colors.primaryContentText
                            renderType: Style.renderType
                        }

                        TextInput {
                            id: editor
                            objectName: "recipientChipEditor"
                            visible: chip.editing
                            anchors.fill: parent
                            anchors.leftMargin: 2
                            verticalAlignment: TextInput.AlignVCenter
                            font.family: Style.fontFamily
                            font.pixelSize: 13
                            color: Style.colors.primaryContentText
                            selectByMouse: true
                            onTextChanged: if (chip.editing) field.setSearchText(text)
                            onActiveFocusChanged: {
                                if (!activeFocus && chip.editing) {
                                    field.invalidContactBeingEdited = -1;
                                    field.closeResults();
                                }
                            }
                            function commit() {
                                field.contactSelectionModel.updateNameForContact(index, text);
                                field.closeResults();
                                field.focusInput();
                            }
                            Keys.onReturnPressed: commit()
                            Keys.onEnterPressed: commit()
                            Keys.onEscapePressed: field.focusInput()
                            Keys.onDownPressed: results.enterList()
                        }

                        MouseArea {
                            anchors.fill: parent
                            enabled: !chip.editing
                            hoverEnabled: true
                            onEntered: {
                                if (!model.isValidContact)
                                    field.showTooltip(qsTr("Double-click to edit invalid recipient.")
                                                      + Style.languageChange);
                            }
                            onExited: field.hideTooltip()
                            onClicked: field.selectChip(index)
                            onDoubleClicked: {
                                if (model.isValidContact)
                                    return;
                                field.hideTooltip();
                                field.selectedChip = -1;
                                field.invalidContactBeingEdited = index;
                                editor.text = model.listingName;
                                editor.forceActiveFocus();
                                field.setSearchText(editor.text);
                                field.resultsOpen = true;
                            }
                        }
                    }
                }

                TextInput {
                    id: input
                    objectName: "contactSelectionInput"
                    width: Math.min(160, flow.width)
                    height: 24
                    focus: true
                    verticalAlignment: TextInput.AlignVCenter
                    font.family: Style.fontFamily
                    font.pixelSize: 13
                    color: Style.colors.primaryContentText
                    selectByMouse: true
                    clip: true
                    onTextChanged: {
                        if (text.endsWith(","))
                            return;
                        field.setSearchText(text);
                        field.resultsOpen = text !== "";
                    }
                    // The window's cut, copy and paste act on the input while it has the focus.
                    onActiveFocusChanged: {
                        if (typeof textFieldActionsHandler !== "undefined" && textFieldActionsHandler)
                            textFieldActionsHandler.setEnabled(activeFocus, input);
                    }
                    Keys.onReleased: {
                        if (event.key === Qt.Key_Comma && text.indexOf(",") >= 0) {
                            field.commitTypedNames();
                            event.accepted = true;
                        }
                    }
                    Keys.onPressed: {
                        if (text !== "" || event.isAutoRepeat)
                            return;
                        if (event.key === Qt.Key_Backspace || event.key === Qt.Key_Left) {
                            field.selectChip(field.count - 1);
                            event.accepted = true;
                        }
                    }
                    Keys.onDownPressed: results.enterList()
                    Keys.onEscapePressed: field.closeResults()
                }
            }
        }

        // The recipient count against the limit.
        Rectangle {
            id: capsule
            objectName: "recipientCountCapsule"
            visible: field.maxContactCount >= 0
            anchors.right: parent.right
            anchors.rightMargin: 6
            anchors.verticalCenter: parent.verticalCenter
            width: countText.implicitWidth + 12
            height: 20
            radius: 10
            color: Style.colors.tertiaryBackground

            Text {
                id: countText
                objectName: "recipientCountText"
                anchors.centerIn: parent
                text: field.count + qsTr("/%1").arg(field.maxContactCount) + Style.languageChange
                textFormat: Text.PlainText
                font.family: Style.fontFamily
                font.pixelSize: 11
                color: field.maxContactCountExceeded ? Style.colors.errorText
                                                     : Style.colors.secondaryContentText
                renderType: Style.renderType
            }

            MouseArea {
                anchors.fill: parent
                hoverEnabled: true
                onEntered: {
                    if (!field.maxContactCountExceeded)
                        field.showTooltip(qsTr("You can add %n more recipients", "",
                                               field.maxContactCount - field.count)
                                          + Style.languageChange);
                }
                onExited: field.hideTooltip()
            }
        }
    }

    Text {
        id: limitText
        objectName: "recipientLimitText"
        anchors.top: frame.bottom
        anchors.topMargin: 4
        visible: field.maxContactCountExceeded
        text: qsTr("You've exceeded the recipient limit.") + Style.languageChange
        textFormat: Text.PlainText
        font.family: Style.fontFamily
        font.pixelSize: 12
        color: Style.colors.errorText
        renderType: Style.renderType
    }

    // Keys on a chosen chip: remove it, move to a neighbour, back to the input.
    Item {
        id: chipKeys
        Keys.onPressed: {
            switch (event.key) {
            case Qt.Key_Delete:
            case Qt.Key_Backspace:
                field.contactSelectionModel.removeContact(field.selectedChip);
                field.focusInput();
                break;
            case Qt.Key_Left:
                field.selectChip(Math.max(0, field.selectedChip - 1));
                break;
            case Qt.Key_Right:
                field.selectChip(field.selectedChip + 1);
                break;
            case Qt.Key_Escape:
                field.focusInput();
                break;
            default:
                return;
            }
            event.accepted = true;
        }
        onActiveFocusChanged: if (!activeFocus && field.selectedChip >= 0 && !input.activeFocus)
                                  field.selectedChip = -1
    }

    // Contacts dragged from the contact list, by their ids.
    DropArea {
        anchors.fill: frame
        keys: ["application/nimbra.contact"]
        onDropped: {
            if (field.contactSelectionModel)
                field.contactSelectionModel.appendContactsByIds(
                            drop.getDataAsString("application/nimbra.contact"));
            drop.accept();
        }
    }

    // The search results below the field, over the page.
    Rectangle {
        id: results
        objectName: "searchResultsPopup"
        visible: field.resultsOpen
        z: 10
        anchors.top: frame.bottom
        anchors.topMargin: 2
        x: label.width + 8
        width: 202
        height: Math.min(field.maxAvailableHeight, 30 + resultList.list.contentHeight + 4)
        color: Style.colors.contentBackground
        border.width: 1
        border.color: Style.colors.separators

        function enterList() {
            if (!field.resultsOpen || resultList.list.count === 0)
                return;
            resultList.clickRow(Math.min(1, resultList.list.count - 1), 0);
            resultList.list.forceActiveFocus();
        }

        Text {
            id: resultsTitle
            x: 8
            height: 30
            verticalAlignment: Text.AlignVCenter
            text: qsTr("Search Results") + Style.languageChange
            textFormat: Text.PlainText
            font.family: Style.fontFamily
            font.pixelSize: 12
            font.weight: Font.Medium
            color: Style.colors.secondaryContentText
            renderType: Style.renderType
        }

        Text {
            objectName: "searchResultsClose"
            anchors.right: parent.right
            anchors.rightMargin: 8
            height: 30
            verticalAlignment: Text.AlignVCenter
            text: "\u2715"
            textFormat: Text.PlainText
            color: Style.colors.secondaryContentText
            Accessible.role: Accessible.Button
            Accessible.name: qsTr("Close") + Style.languageChange
            MouseArea {
                anchors.fill: parent
                onClicked: field.closeResults()
            }
        }

        ContactListContainer {
            id: resultList
            anchors.fill: parent
            anchors.topMargin: 30
            anchors.margins: 1
            model: field.uiData ? field.uiData.contactModel : null
            selectionHandler: field.uiData ? field.uiData.selectionHandler : null
            searchText: field.uiData ? field.uiData.searchText : ""
            isSearchView: true
            onContactSelected: if (selectedByMouse) field.choose(contact)
            onGroupMessagingSelected: field.chooseGroupMessaging(groupMessaging)
            onDefaultActionTriggered: field.choose(currentContact())
            onShowTooltip: field.showTooltip(text)
            onHideTooltip: field.hideTooltip()
            Keys.onEscapePressed: {
                field.closeResults();
                field.focusInput();
            }
        }
    }

    Connections {
        target: Window.window
        function onActiveChanged() {
            if (Window.window && !Window.window.active)
                field.closeResults();
        }
    }
}
