import QtQuick 2.15
import Tarvent 2.0
import Tarvent.Controls 2.0
import Tarvent.Styles 2.0
import "../CommunicationsWindow/ContactSelection"
import "CreationUi"
import "emptyStates.js" as EmptyStates

// The contact list of the main window: groups and contacts, or the
// directory results while a search shows; the selection lives in the
// selection handler, the list's current row follows it.
FocusScope {
    id: container

    property var model: null
    property var selectionHandler: null
    property string searchText: ""
    property bool isSearchView: false
    property bool xmppError: false
    property bool rosterReceived: true
    property bool showOfflineContacts: true
    property bool showAvatars: true
    // Rows that the call itself reaches cannot be chosen (a contact selection panel).
    property bool disableDelegatesWithSameNumber: false
    property string disabledDelegateTooltip: ""
    readonly property alias list: list
    readonly property bool isEmpty: list.count === 0
    readonly property string emptyText: EmptyStates.contactListText(xmppError, rosterReceived,
                                                                    showOfflineContacts)

    signal defaultActionTriggered
    signal deleteTriggered(int key)
    signal contactHovered(var contact)
    signal contactUnhovered
    signal contactSelected(var contact, bool selectedByMouse)
    // An earlier group conversation was chosen (its entry).
    signal groupMessagingSelected(var groupMessaging)
    signal showTooltip(string text)
    signal hideTooltip
    // A right-click on a contact: the selection holds it, the menu is to open.
    signal contextMenuRequested

    objectName: "contactListContainer"

    function selectRow(row, modifiers) {
        if (selectionHandler)
            selectionHandler.select(row, modifiers);
        list.currentIndex = row;
    }

    // A click on a row gives the list the keys (Enter, Delete) that act on it.
    function clickRow(row, modifiers) {
        selectRow(row, modifiers);
        list.forceActiveFocus(Qt.MouseFocusReason);
    }

    // A right-click keeps a selection that holds the row, else selects only it.
    function openRowMenu(row, selected) {
        if (!selected)
            selectRow(row, 0);
        list.forceActiveFocus(Qt.MouseFocusReason);
        contextMenuRequested();
    }

    // Down from the search field: the list takes the keys at its first
    // contact, which the window has selected.
    function enterFromSearch() {
        if (selectionHandler && selectionHandler.currentIndex >= 0)
            list.currentIndex = selectionHandler.currentIndex;
        list.forceActiveFocus(Qt.OtherFocusReason);
    }

    // The contact of the current row, null on a group header or without one.
    function currentContact() {
        var row = list.currentItem;
        return row && row.item && row.item.contact !== undefined ? row.item.contact : null;
    }

    function moveCurrent(step) {
        var row = Math.max(0, Math.min(list.count - 1, list.currentIndex + step));
        if (row === list.currentIndex || row < 0)
            return;
        selectRow(row, 0);
        list.positionViewAtIndex(Math.min(list.count - 1, row + (step > 0 ? 2 : -2)),
                                 ListView.Contain);
    }

    Connections {
        target: container.selectionHandler
        ignoreUnknownSignals: true
        function onCurrentIndexChanged() {
            list.currentIndex = container.selectionHandler.currentIndex;
        }
    }

    ListView {
        id: list
        objectName: "contactList"
        anchors.fill: parent
        clip: true
        focus: true
        model: container.model
        cacheBuffer: 2000
        boundsBehavior: Flickable.StopAtBounds
        currentIndex: -1
        keyNavigationEnabled: false
        // Reached by Tab, the list selects its first row when none is selected.
        activeFocusOnTab: true
        onActiveFocusChanged: {
            if (activeFocus && currentIndex < 0 && container.selectionHandler
                    && container.selectionHandler.currentIndex < 0)
                container.moveCurrent(1);
        }

        delegate: Loader {
            id: row
            width: ListView.view.width
            readonly property bool isGroup: model.isGroup !== undefined ? !!model.isGroup
                                                                         : model.itemType === 0
            readonly property var rowModel: model
            // Groups::GroupMessagingItem
            readonly property bool isGroupMessaging: model.itemType === 5
            sourceComponent: isGroup ? groupRow : isGroupMessaging ? groupMessagingRow : contactRow

            Component {
                id: groupMessagingRow
                GroupMessagingDelegate {
                    names: row.rowModel.display ? row.rowModel.display : []
                    messagingEntry: row.rowModel.messagingEntry
                    isSelected: !!row.rowModel.selected || list.currentIndex === index
                    searchText: container.searchText
                    showAvatar: container.showAvatars
                    onSelected: container.clickRow(index, mouse ? mouse.modifiers : 0)
                    onGroupMessagingSelected: container.groupMessagingSelected(groupMessaging)
                    onShowTooltip: container.showTooltip(text)
                    onHideTooltip: container.hideTooltip()
                }
            }

            Component {
                id: contactRow
                ContactDelegate {
                    contact: row.rowModel.contact !== undefined ? row.rowModel.contact : null
                    isSelected: !!row.rowModel.selected || list.currentIndex === index
                    searchText: container.searchText
                    showAvatar: container.showAvatars
                    disableDelegatesWithSameNumber: container.disableDelegatesWithSameNumber
                    disabledDelegateTooltip: container.disabledDelegateTooltip
                    draggable: !!contact
                    dragText: !!row.rowModel.selected && container.selectionHandler
                              ? container.selectionHandler.selectionAsString()
                              : contact ? String(contact.id) : ""
                    onContactSelected: container.contactSelected(contact, selectedByMouse)
                    onShowTooltip: container.showTooltip(text)
                    onHideTooltip: container.hideTooltip()
                    onSelected: {
                        if (mouse && mouse.button === Qt.RightButton)
                            container.openRowMenu(index, !!row.rowModel.selected);
                        else
                            container.clickRow(index, mouse ? mouse.modifiers : 0);
                    }
                    onActivated: container.defaultActionTriggered()
                    onHovered: container.contactHovered(contact)
                    onUnhovered: container.contactUnhovered()
                }
            }

            Component {
                id: groupRow
                GroupDelegate {
                    group: row.rowModel.group !== undefined ? row.rowModel.group
                                                            : { name: row.rowModel.name,
                                                                open: row.rowModel.open,
                                                                searching: row.rowModel.searching }
                    contactCount: row.rowModel.contactCount !== undefined
                                  ? row.rowModel.contactCount
                                  : group && group.contactCount !== undefined ? group.contactCount
                                                                              : -1
                    // The search results: a group not searching any more has
                    // searched, also when its search (the contact filter) ran
                    // at once.
                    searchEnded: container.isSearchView
                }
            }
        }

        Keys.onUpPressed: container.moveCurrent(-1)
        Keys.onDownPressed: container.moveCurrent(1)
        Keys.onPressed: {
            if ((event.key === Qt.Key_Return || event.key === Qt.Key_Enter)
                    && !(event.modifiers & Qt.AltModifier)) {
                var current = list.currentItem;
                if (current && current.isGroupMessaging)
                    container.groupMessagingSelected(current.rowModel.messagingEntry);
                else
                    container.defaultActionTriggered();
                event.accepted = true;
            }
        }
        Keys.onReleased: {
            if (event.key === Qt.Key_Delete || event.key === Qt.Key_Backspace) {
                container.deleteTriggered(event.key);
                event.accepted = true;
            }
        }
    }

    ScrollBar {
        anchors.top: list.top
        anchors.bottom: list.bottom
        anchors.right: list.right
        width: 10
        flickableArea: list
    }

    EmptyListText {
        anchors.fill: parent
        visible: container.isEmpty && !container.isSearchView
        text: container.emptyText + Style.languageChange
    }
}
