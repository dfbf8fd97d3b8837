import QtQuick 2.15
import QtQuick.Window 2.15
import Tarvent 2.0
import Tarvent.Controls 2.0
import Tarvent.Styles 2.0

// The advanced call menu of a session: transfer, conference, park, dialpad
// and recording rows with their sub-menus, then the audio-device toggle and
// the volume slider. The rows are made once; each showing sets their texts
// again. Escape closes it at once, a press outside or leaving the window
// 200 ms later.
FocusScope {
    id: menu
    objectName: "advancedCallMenu"

    property var uiData: typeof commsSessionUiData !== "undefined" ? commsSessionUiData : null
    property bool showTopBar: true
    readonly property var session: uiData ? uiData.session : null
    readonly property var call: session ? session.call : null
    readonly property var audioHelper: uiData ? uiData.mediaAudioHelper : null
    readonly property bool groupMessaging: !!session && !!session.chat && !!session.chat.isBroadcast
    readonly property bool audioControlsEnabled: !!audioHelper && !groupMessaging && !!call
    // The rows shown: the made rows while visible, nothing while hidden.
    property var shownRows: null
    // The row whose sub-menu is open (-1: none) and its entries.
    property int subMenuOwner: -1
    property var subMenuEntries: []
    // The open sub-menu lists the recording entries, whose texts lose their first "&".
    property bool subMenuOfRecording: false
    // Bumped on each showing so that the rows ask for their actions again.
    property int revision: 0

    readonly property int menuWidth: Math.max(200, rowsColumn.widestRow)

    signal closeRequested

    function requestClose() {
        closeTimer.stop();
        menu.closeRequested();
    }

    // Each showing: texts again, the API's rule, the conference action chosen again.
    function refresh() {
        if (session && session.hasApiDisabledControlPanel && session.hasApiDisabledControlPanel())
            dropApiDisabledRows();
        revision++;
        shownRows = madeRows;
    }

    function dropApiDisabledRows() {
        for (var i = madeRows.count - 1; i >= 0; --i) {
            if (madeRows.get(i).name !== "dialpad")
                madeRows.remove(i);
        }
    }

    function actionOf(actionId, revisionSeen) {
        return actionId >= 0 && uiData ? uiData.getCallMenuAction(actionId) : null;
    }

    function subMenuOf(subMenuId) {
        return subMenuId >= 0 && uiData ? uiData.getCallSubMenu(subMenuId) : [];
    }

    // The conference row acts on the existing conference when there is one
    // to join: when its sub-menu has entries.
    function rowActionId(name, actionId, entries) {
        if (name !== "conference")
            return actionId;
        return entries.length > 0
                ? CommunicationsWindowMenuActions.ActionAddParticipants
                : CommunicationsWindowMenuActions.ActionAddParticipantsNew;
    }

    function rowText(name, text, action) {
        if (name === "record_call_start")
            return action ? action.text.replace("&", "") : "";
        return text;
    }

    function isNewAction(actionId) {
        return actionId === CommunicationsWindowMenuActions.ActionTransferCallNew
                || actionId === CommunicationsWindowMenuActions.ActionAddParticipantsNew;
    }

    function rowVisible(actionId, action) {
        if (actionId < 0)
            return true;
        if (!action || action.visible === false)
            return false;
        return action.enabled || !session || !session.isMyRoom || !isNewAction(actionId);
    }

    function openSubMenu(index, entries, byKeyboard) {
        var owner = madeRows.get(index);
        subMenuOfRecording = !!owner && owner.name === "record_call";
        subMenuEntries = entries;
        subMenuOwner = index;
        if (byKeyboard)
            subMenuColumn.focusRow(0);
    }

    function closeSubMenu() {
        subMenuOwner = -1;
        subMenuEntries = [];
    }

    function activateRow(name, action) {
        if (name === "dialpad") {
            if (uiData)
                uiData.dialpadVisible = true;
        } else if (action) {
            action.trigger();
        }
        requestClose();
    }

    function triggerEntry(entry) {
        entry.trigger();
        requestClose();
    }

    width: menuWidth + (subMenuOwner >= 0 ? subMenuColumn.width : 0)
    height: Math.max(frame.height, subMenuOwner >= 0 ? subMenuColumn.y + subMenuColumn.height : 0)

    onVisibleChanged: {
        closeTimer.stop();
        if (visible) {
            refresh();
        } else {
            shownRows = null;
            closeSubMenu();
        }
    }
    Component.onCompleted: {
        if (session && !session.isLiveMeeting)
            rowTable.fill();
        if (visible)
            refresh();
    }

    Keys.onEscapePressed: requestClose()

    ListModel {
        id: madeRows
    }

    QtObject {
        id: rowTable
        function fill() {
            var t = CommunicationsWindowMenuActions;
            var rows = [
                { name: "transfer", text: qsTr("Transfer"), actionId: t.ActionTransferCallNew,
                  subMenuId: t.ActionTransferCall, icon: "transfer.png" },
                { name: "conference", text: qsTr("Conference"), actionId: t.ActionAddParticipantsNew,
                  subMenuId: t.ActionAddParticipants, icon: "conference.png" },
                { name: "parkCall", text: qsTr("Park Call"), actionId: t.ActionCallPark,
                  subMenuId: -1, icon: "park_call.png" },
                { name: "dialpad", text: qsTr("Dialpad"), actionId: -1, subMenuId: -1,
                  icon: "dialpad.png" },
                { name: "record_call", text: qsTr("Record Call"), actionId: t.ActionCallRecordSubmenu,
                  subMenuId: t.ActionCallRecordSubmenu, icon: "record_call.png" },
                { name: "record_call_start", text: "", actionId: t.ActionCallRecordStart,
                  subMenuId: -1, icon: "" }
            ];
            for (var i = 0; i < rows.length; ++i)
                madeRows.append(rows[i]);
        }
    }

    Timer {
        id: closeTimer
        interval: 200
        onTriggered: menu.closeRequested()
    }

    Rectangle {
        id: frame
        width: menu.menuWidth
        height: content.height + 2
        color: Style.colors.contentBackground
        border.color: Style.colors.separators
        border.width: 1

        Column {
            id: content
            x: 1
            y: 1
            width: parent.width - 2

            OverlayTopBar {
                id: topBar
                width: parent.width
                visible: menu.showTopBar
                title: qsTr("More") + Style.languageChange
                onCloseClicked: menu.requestClose()
            }

            Column {
                id: rowsColumn
                width: parent.width
                property int widestRow: 0

                function focusRow(index) {
                    var count = rowRepeater.count;
                    for (var i = index; i >= 0 && i < count; i += index >= 0 ? 1 : -1) {
                        var item = rowRepeater.itemAt(i);
                        if (item && item.visible && item.enabled) {
                            item.forceActiveFocus(Qt.TabFocusReason);
                            return true;
                        }
                    }
                    return false;
                }

                function moveFrom(index, step) {
                    for (var i = index + step; i >= 0 && i < rowRepeater.count; i += step) {
                        var item = rowRepeater.itemAt(i);
                        if (item && item.visible && item.enabled) {
                            item.forceActiveFocus(Qt.TabFocusReason);
                            return;
                        }
                    }
                    // Past the last row the focus goes on to the audio controls.
                    if (step > 0)
                        audioToggle.forceActiveFocus(Qt.TabFocusReason);
                }

                Repeater {
                    id: rowRepeater
                    model: menu.shownRows
                    onItemAdded: rowsColumn.widestRow = Math.max(rowsColumn.widestRow,
                                                                 item.implicitWidth)

                    CallMenuItem {
                        id: rowItem
                        readonly property int seen: menu.revision
                        // One ask per row and opening: a new ask replaces the row's entries.
                        readonly property var entries: seen >= 0 ? menu.subMenuOf(model.subMenuId)
                                                                 : []
                        readonly property int effectiveActionId: menu.rowActionId(model.name,
                                                                                  model.actionId,
                                                                                  entries)
                        readonly property var action: menu.actionOf(effectiveActionId, seen)
                        objectName: "callMenuRow_" + model.name
                        width: rowsColumn.width
                        text: menu.rowText(model.name, model.text, action)
                              + Style.languageChange
                        iconSource: model.name === "record_call_start"
                                    ? (action && menu.uiData ? menu.uiData.getCallActionIcon(action)
                                                             : "")
                                    : Style.brandedImage(
                                          "windows/CommunicationsWindow/advanced_call/"
                                          + model.icon)
                        hasSubMenu: model.subMenuId >= 0 && entries.length > 0
                        visible: menu.rowVisible(effectiveActionId, action)
                        enabled: effectiveActionId < 0 || (!!action && action.enabled)
                        onClicked: {
                            if (hasSubMenu)
                                menu.openSubMenu(index, entries, byKeyboard);
                            else
                                menu.activateRow(model.name, action);
                        }
                        onOpenSubMenu: menu.openSubMenu(index, entries, byKeyboard)
                        onHoveredRow: {
                            if (hasSubMenu)
                                menu.openSubMenu(index, entries, false);
                            else
                                menu.closeSubMenu();
                        }
                        onMoveFocus: rowsColumn.moveFrom(index, step)
                    }
                }
            }

            AudioDeviceToggler {
                id: audioToggle
                objectName: "callMenuAudioToggle"
                width: parent.width
                minWidth: 200
                mediaAudioHelper: menu.audioHelper
                enabled: menu.audioControlsEnabled
            }

            VolumeSlider {
                id: volumeSlider
                objectName: "callMenuVolumeSlider"
                width: parent.width
                sliderWidth: 156
                volumeHelper: menu.audioHelper
                enabled: menu.audioControlsEnabled
            }
        }
    }

    Rectangle {
        id: subMenuColumn
        objectName: "callSubMenu"
        visible: menu.subMenuOwner >= 0
        x: menu.menuWidth - 1
        y: {
            var owner = rowRepeater.itemAt(menu.subMenuOwner);
            return owner ? owner.mapToItem(menu, 0, 0).y : 0;
        }
        width: Math.max(160, subColumn.widestRow) + 2
        height: subColumn.height + 2
        color: Style.colors.contentBackground
        border.color: Style.colors.separators
        border.width: 1

        function focusRow(index) {
            var item = subRepeater.itemAt(index);
            if (item)
                item.forceActiveFocus(Qt.TabFocusReason);
        }

        function backToOwner() {
            var owner = rowRepeater.itemAt(menu.subMenuOwner);
            menu.closeSubMenu();
            if (owner)
                owner.forceActiveFocus(Qt.TabFocusReason);
        }

        Column {
            id: subColumn
            x: 1
            y: 1
            width: parent.width - 2
            property int widestRow: 0

            Repeater {
                id: subRepeater
                model: menu.subMenuEntries
                onItemAdded: subColumn.widestRow = Math.max(subColumn.widestRow, item.implicitWidth)

                CallMenuItem {
                    readonly property var entry: modelData
                    objectName: "callSubMenuRow"
                    width: subColumn.width
                    inSubMenu: true
                    text: !entry ? "" : menu.subMenuOfRecording ? entry.text.replace("&", "")
                                                                : entry.text
                    iconSource: entry && menu.uiData ? menu.uiData.getCallActionIcon(entry) : ""
                    enabled: !!entry && entry.enabled
                    onClicked: menu.triggerEntry(entry)
                    onLeaveSubMenu: subMenuColumn.backToOwner()
                    onMoveFocus: {
                        var next = subRepeater.itemAt(index + step);
                        if (next)
                            next.forceActiveFocus(Qt.TabFocusReason);
                    }
                }
            }
        }
    }

    OutsideItemPressArea {
        parent: typeof rootWindow !== "undefined" && rootWindow && rootWindow.contentItem
                ? rootWindow.contentItem : (menu.Window.contentItem || menu)
        anchors.fill: parent
        visible: menu.visible
        item: menu
        onPressOutsideItem: if (menu.visible) closeTimer.restart()
        onWindowDeactivated: if (menu.visible) closeTimer.restart()
    }
}
