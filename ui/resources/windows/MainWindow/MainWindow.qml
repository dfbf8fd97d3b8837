import QtQuick 2.15
import QtQuick.Layouts 1.15
import Tarvent 2.0
import Tarvent.Controls 2.0
import Tarvent.Styles 2.0
import Tarvent.Utils 2.0
import "LeftPane"
import "History"
import "Dialpad"
import "Presence" as Presence
import "Rooms" as Rooms
import "WebButton" as WebButton
import "emptyStates.js" as EmptyStates

// The main window of a signed-in session: error banners and the own presence
// at the top; below them the left pane of view buttons beside the active
// communications, the search bar and the view that "activeView" names.
Window {
    id: root

    property int voiceMailMessagesCount: 0

    // The window object (QML::MainWindow), the context object of this QML: its
    // properties and invokables are reached by name, so that a wrong name is a
    // TypeError of the engine (and fails the name test), never a silent fallback.
    readonly property QtObject host: rootWindow
    readonly property var config: host.configXml
    readonly property var contactModel: typeof mainWindowContactModel !== "undefined"
                                        ? mainWindowContactModel : null
    readonly property var contactSelection: typeof mainWindowSelectionHandler !== "undefined"
                                            ? mainWindowSelectionHandler : null
    readonly property var timeline: typeof proxyTimelineModel !== "undefined" ? proxyTimelineModel
                                                                              : null
    readonly property var timelineSelection: typeof timelineSelectionHandler !== "undefined"
                                             ? timelineSelectionHandler : null
    readonly property var timelineSource: typeof timelineModel !== "undefined" ? timelineModel
                                                                               : null
    readonly property var rooms: typeof chatRoomsFilter !== "undefined" ? chatRoomsFilter : null
    readonly property var activeComms: typeof activeModel !== "undefined" ? activeModel : null
    readonly property var activeCommsSelection: typeof activeSelectionHandler !== "undefined"
                                                ? activeSelectionHandler : null
    readonly property var meetings: typeof activeMeetingsModel !== "undefined" ? activeMeetingsModel
                                                                               : null
    readonly property var meetingsSelection: typeof activeMeetingsSelectionHandler !== "undefined"
                                             ? activeMeetingsSelectionHandler : null
    readonly property var menus: typeof menuHandler !== "undefined" ? menuHandler : null
    readonly property var badges: typeof badgeHandler !== "undefined" ? badgeHandler : null
    readonly property var presence: typeof presenceHelper !== "undefined" ? presenceHelper : null
    readonly property var actions: typeof actionsProvider !== "undefined" ? actionsProvider : null
    readonly property var pictures: typeof profilePictureHelper !== "undefined"
                                    ? profilePictureHelper : null

    readonly property bool networkAvailable: AppInfo.networkAvailable
    readonly property bool showAvatars: (!config || config.presenceEnabled !== false)
                                        && (!pictures || pictures.showProfilePictures !== false)
    readonly property int ownPresenceHeight: !config || config.presenceEnabled ? 116 : 72
    readonly property int maxSize: 16777215
    // Half the width of each call button that the active communications show.
    readonly property int transferButtonWidth: buttonWidth("transferButtonEnabled", "transfer")
    readonly property int conferenceButtonWidth: buttonWidth("conferenceButtonEnabled",
                                                             "conference")
    readonly property int callParkButtonWidth: buttonWidth("callParkButtonEnabled", "park")
    readonly property int leftAreaMinimumWidth: 252 + transferButtonWidth + conferenceButtonWidth
                                                + callParkButtonWidth
    // The communication tabs beside the left side, and the narrowest they get.
    readonly property bool hasTabs: mainWindowLayout.hasCommunicationTabs
    readonly property int tabsMinimumWidth: 320
    // QWindow::Maximized.
    readonly property int maximizedVisibility: 4
    readonly property size usableScreenSize: host.getUsableScreenSize()
    readonly property int minimumHeight: Math.min(host.getMinimumHeight(), usableScreenSize.height)
    readonly property string view: activeViewItem.state
    readonly property bool searchBarShown: viewHasSearchBar(view)
    // The active communications take at most three quarters of the column;
    // in the dialpad view they leave the dialpad its whole height, down to
    // their header and one row.
    readonly property real activeListsMaximumHeight: view === "dialpadView"
                                                     ? Math.max(88, column.height
                                                                    - dialpad.neededHeight)
                                                     : column.height * 0.75
    // The last call-type filter of the call history (calls at start).
    property int callHistoryFilter: EmptyStates.FilterCall

    function buttonWidth(configName, image) {
        if (!config || !config[configName])
            return 0;
        var path = "windows/MainWindow/ActiveCommunications/activecommunication_" + image
                + "_normal.png";
        return Math.round(host.getImageWidth(Style.brandedImage(path)) / 2);
    }

    // The window's smallest size follows the left side's; a window at the
    // smallest height or below grows to it.
    function applyMinimumSize() {
        if (host.isFullscreen)
            return;
        host.minimumWidth = Math.min(leftAreaMinimumWidth + (hasTabs ? tabsMinimumWidth + 1 : 0),
                                     usableScreenSize.width);
        host.minimumHeight = minimumHeight;
        if (host.height <= minimumHeight)
            host.height = minimumHeight;
    }

    function clearSearchField() {
        searchBar.clear();
    }

    function windowResized() {
        tooltip.hide();
    }

    function setSearchFieldFocused() {
        searchBar.focusField();
    }

    function activatePlexaView() {
        activeViewItem.state = "plexaView";
    }

    function moveFocusToHistoryContainerItem() {
        if (history.visible)
            history.selectFirst();
    }

    function moveFocusToHistoryContainer(reason) {
        history.forceActiveFocus(reason);
        if (reason === Qt.TabFocusReason)
            history.selectFirst();
    }

    // What the search field or the dialpad acts on is what is typed there,
    // never a row selected before.
    function clearSelections() {
        [activeCommsSelection, meetingsSelection, contactSelection].forEach(function (handler) {
            if (handler)
                handler.clearSelection();
        });
    }

    function viewHasSearchBar(name) {
        return name === "contactsView" || name === "roomsView" || name === "directoryView";
    }

    // Gives the keyboard focus to what the view offers first. It goes by the
    // view's name: the views' visibility may not have followed it yet.
    function setInitialFocus() {
        if (view === "dialpadView") {
            clearSelections();
            dialpad.focusField();
        }
        else if (viewHasSearchBar(view))
            searchBar.focusField();
        else if (view === "callHistoryView" || view === "chatHistoryView")
            history.forceActiveFocus();
    }

    function showView(viewName, buttonType, buttonIndex, focusReason) {
        activeViewItem.buttonIndex = buttonIndex;
        activeViewItem.state = viewName;
        host.leftpaneButtonsModel.setLastActiveView(buttonType, buttonIndex);
        if (viewName === "chatHistoryView" && focusReason === Qt.TabFocusReason)
            history.selectFirst();
    }

    function applyHistoryFilter() {
        if (view === "chatHistoryView")
            host.setTimelineFilter(EmptyStates.FilterChat);
        else if (view === "callHistoryView")
            host.setTimelineFilter(callHistoryFilter);
    }

    objectName: "mainWindowRoot"
    implicitWidth: 288
    implicitHeight: 600
    menuModel: typeof menuBarHandler !== "undefined" && menuBarHandler ? menuBarHandler.menuModel
                                                                      : null
    windowContext: typeof menuBarHandler !== "undefined" && menuBarHandler
                   ? menuBarHandler.windowContext : 0

    onMinimumHeightChanged: applyMinimumSize()
    onLeftAreaMinimumWidthChanged: applyMinimumSize()
    onHasTabsChanged: applyMinimumSize()
    Component.onCompleted: applyMinimumSize()

    onViewChanged: {
        applyHistoryFilter();
        if (view === "roomsView" && rooms && rooms.clearAndFetchRooms)
            rooms.clearAndFetchRooms();
        if (view !== "settingsView")
            setInitialFocus();
    }

    Rectangle {
        anchors.fill: parent
        color: Style.colors.contentBackground
    }

    ColumnLayout {
        id: leftSide
        objectName: "leftSide"
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.left: parent.left
        width: root.hasTabs ? Math.min(root.host.leftAreaWidth,
                                       parent.width) : parent.width
        visible: !(root.hasTabs && root.host.isFullscreen)
        spacing: 0

        // Without tabs the left side is the whole window, which is never
        // wider than the left side may be.
        onWidthChanged: {
            if (width > 0 && !root.host.isFullscreen
                    && (root.hasTabs || width <= root.host.maxWidthExcludingTabs))
                root.host.leftAreaWidth = Math.round(width);
        }

        // Error and warning banners.
        Loader {
            id: errorInfo
            objectName: "errorInfo"
            Layout.fillWidth: true
            Layout.preferredHeight: item ? item.implicitHeight : 0
            active: typeof errorInfoModel !== "undefined" && !!errorInfoModel
                    && QmlHelper.checkResource("qrc:/windows/MainWindow/ErrorInfo/ErrorInfo.qml")
            source: "qrc:/windows/MainWindow/ErrorInfo/ErrorInfo.qml"
            Behavior on Layout.preferredHeight {
                NumberAnimation { duration: 300 }
            }
        }

        // The own presence; one item, so that the presence header replaces it whole.
        Loader {
            id: ownPresenceArea
            objectName: "ownPresenceArea"
            Layout.fillWidth: true
            Layout.preferredHeight: root.ownPresenceHeight + (item ? item.editingExtraHeight : 0)
            sourceComponent: Presence.PresenceInfo {
                currentContact: root.host.ownContact
                onShowTooltip: tooltip.show(text, source)
                onHideTooltip: tooltip.hide()
            }
        }

        RowLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            spacing: 0

            LeftPane {
                id: leftPane
                Layout.fillHeight: true
                Layout.preferredWidth: 40
                host: root.host
                activeView: activeViewItem
                menuHandler: root.menus
                badgeHandler: root.badges
                onLeftPaneButtonClicked: root.showView(viewName, buttonType, buttonIndex,
                                                       focusReason)
                onShowTooltip: tooltip.show(text, null)
                onHideTooltip: tooltip.hide()
            }

            Rectangle {
                Layout.fillHeight: true
                Layout.preferredWidth: 1
                color: Style.colors.separators
            }

            FocusScope {
                id: column
                objectName: "viewColumn"
                Layout.fillWidth: true
                Layout.fillHeight: true

                ColumnLayout {
                    anchors.fill: parent
                    spacing: 0

                    ActiveCommsContainer {
                        Layout.fillWidth: true
                        Layout.preferredHeight: height
                        model: root.activeComms
                        selectionHandler: root.activeCommsSelection
                        maximumHeight: root.activeListsMaximumHeight
                        onContextMenuRequested: {
                            if (root.menus)
                                root.menus.showActiveCommsPopupMenu(false);
                        }
                        onDefaultActionTriggered: root.host.triggerDefaultAction(searchBar.text,
                                                                                 false)
                    }

                    ActiveCommsContainer {
                        Layout.fillWidth: true
                        Layout.preferredHeight: height
                        onlyMeetings: true
                        model: root.meetings
                        selectionHandler: root.meetingsSelection
                        maximumHeight: root.activeListsMaximumHeight
                        onContextMenuRequested: {
                            if (root.menus)
                                root.menus.showActiveCommsPopupMenu(false);
                        }
                        onDefaultActionTriggered: root.host.triggerDefaultAction(searchBar.text,
                                                                                 false)
                    }

                    Rectangle {
                        objectName: "offlineNote"
                        readonly property string note: EmptyStates.offlineNote(root.view)
                        Layout.fillWidth: true
                        Layout.preferredHeight: visible ? offlineText.implicitHeight + 12 : 0
                        visible: !root.networkAvailable && note !== ""
                        color: Style.colors.settingsHeaderBackground

                        Text {
                            id: offlineText
                            textFormat: Text.PlainText
                            anchors.fill: parent
                            anchors.margins: 6
                            anchors.leftMargin: 12
                            verticalAlignment: Text.AlignVCenter
                            wrapMode: Text.WordWrap
                            text: parent.note + Style.languageChange
                            font.family: Style.fontFamily
                            font.pixelSize: 12
                            color: Style.colors.secondaryContentText
                            renderType: Style.renderType
                        }
                    }

                    SearchBar {
                        id: searchBar
                        Layout.fillWidth: true
                        Layout.preferredHeight: visible ? 48 : 0
                        visible: root.searchBarShown
                        roomsView: root.view === "roomsView"
                        loading: root.view === "directoryView"
                                 && root.host.enterpriseSearching
                        onSearchTextEdited: {
                            root.host.searchTextChanged(text, false);
                            root.host.isPresenceSearch = false;
                        }
                        onDefaultActionTriggered: root.host.triggerDefaultAction(text, true)
                        onSelectFirstTriggered: {
                            root.host.selectFirst(true, false);
                            if (contactList.visible)
                                contactList.enterFromSearch();
                        }
                        onMoveSelectionUpTriggered: root.host.moveSelection(true, true, false)
                        onFocusGained: root.clearSelections()
                        onContextMenuRequested: root.menus.openSearchFieldMenu()
                    }

                    Rectangle {
                        Layout.fillWidth: true
                        Layout.preferredHeight: 1
                        visible: searchBar.visible
                        color: Style.colors.separators
                    }

                    Item {
                        id: activeViewItem
                        objectName: "activeView"
                        Layout.fillWidth: true
                        Layout.fillHeight: true

                        property int buttonIndex: 0

                        state: "contactsView"
                        states: [
                            State { name: "contactsView" },
                            State { name: "roomsView" },
                            State { name: "callHistoryView" },
                            State { name: "chatHistoryView" },
                            State { name: "dialpadView" },
                            State { name: "directoryView" },
                            State { name: "webButtonView" },
                            State { name: "plexaView" },
                            State { name: "settingsView" }
                        ]

                        ContactListContainer {
                            id: contactList
                            anchors.fill: parent
                            visible: root.view === "contactsView" || root.view === "directoryView"
                            model: root.contactModel
                            selectionHandler: root.contactSelection
                            searchText: searchBar.text
                            isSearchView: root.host.isSearchView
                            xmppError: root.host.xmppError
                            rosterReceived: root.host.rosterReceived
                            showOfflineContacts: root.host.showOfflineContacts
                            showAvatars: root.showAvatars
                            onDefaultActionTriggered: root.host.handleDefaultAction()
                            onContextMenuRequested: {
                                if (root.menus)
                                    root.menus.showPopupMenu(false, false);
                            }
                            onDeleteTriggered: root.host.triggerDeleteAction(key)
                            onContactHovered: {
                                if (root.host.active)
                                    root.host.showContactMouseOver(contact);
                            }
                            onContactUnhovered: root.host.hideContactMouseOver()
                        }

                        Loader {
                            id: roomsList
                            anchors.fill: parent
                            visible: root.view === "roomsView"
                            active: !!root.rooms
                            sourceComponent: Component {
                                Rooms.RoomsList {
                                    model: root.rooms
                                    searchText: searchBar.text
                                    onRoomsSelectionChanged: root.host.roomsSelectionChanged(index)
                                    // Room rows act only while chat is connected and online.
                                    onRoomContextMenu: {
                                        if (root.menus && root.host.xmppConnected
                                                && !root.host.offlineMode)
                                            root.menus.showChatRoomMenu(roomJid, roomName);
                                    }
                                    onRoomActivated: mainWindowRooms.joinRoom(roomJid)
                                }
                            }
                        }

                        HistoryContainer {
                            id: history
                            anchors.fill: parent
                            visible: root.view === "callHistoryView"
                                     || root.view === "chatHistoryView"
                            chatHistory: root.view === "chatHistoryView"
                            model: root.timeline
                            selectionHandler: root.timelineSelection
                            onContextMenuRequested: {
                                if (root.menus)
                                    root.menus.showPopupMenu(
                                        true, !!root.timelineSelection
                                              && root.timelineSelection.selectionHasAnyMissedEntries());
                            }
                            tabsModel: root.host.timelinetabsSorted
                            filterType: root.host.timelinefilterflag
                            missedCallsCount: root.timelineSource
                                              ? root.timelineSource.missedCallsCount : 0
                            unreadVoiceMailsCount: root.timelineSource
                                                   ? root.timelineSource.unreadVoiceMailsCount : 0
                            callLogsFailed: !!root.timelineSource
                                            && !!root.timelineSource.callLogsRetrievalFailed
                            voiceMailsFailed: !!root.timelineSource
                                              && !!root.timelineSource.voiceMailRetrievalFailed
                            networkAvailable: root.networkAvailable
                            showAvatars: root.showAvatars
                            onFilterRequested: {
                                root.callHistoryFilter = filterType;
                                root.host.setTimelineFilter(filterType);
                            }
                            onVoicemailDeleteKey: root.host.handleVoicemailDeleteKeyAction(key)
                            // The row is selected first: its communication action runs.
                            onEntryActivated: root.host.triggerDefaultAction()
                        }

                        Loader {
                            id: webButtonView
                            anchors.fill: parent
                            active: root.view === "webButtonView"
                            visible: active
                            sourceComponent: Component {
                                WebButton.WebButtonView {
                                    host: root.host
                                    portal: mainWindowPortal
                                    currentButtonIndex: activeViewItem.buttonIndex
                                    networkAvailable: root.networkAvailable
                                }
                            }
                        }

                        // Its QML and WebEngine come with the web-content
                        // library, which the window loads when the view first shows.
                        Loader {
                            id: plexaView
                            objectName: "plexaView"
                            anchors.fill: parent
                            active: !!root.host.plexaUrlLoader && root.host.plexaEnabled
                                    && mainWindowPortal.webContentLoaded
                            visible: root.view === "plexaView"
                            source: "qrc:/windows/MainWindow/Plexa/PlexaView.qml"
                            onLoaded: {
                                if (item.urlLoader !== undefined)
                                    item.urlLoader = root.host.plexaUrlLoader;
                            }
                        }

                        Dialpad {
                            id: dialpad
                            anchors.fill: parent
                            visible: root.view === "dialpadView"
                            buttonsModel: root.host.dialpadButtonsModel
                            actionsProvider: root.actions
                            networkAvailable: root.networkAvailable
                            voiceMailEnabled: !!root.config && !!root.config.voiceMailEnabled
                            lastDialedNumber: root.host.lastDialedNumber
                            callActive: !!root.host.activeCommsFilter.activeCallCommsSession
                            onCheckVoiceMails: root.host.checkVoiceMails()
                            onDialRequested: {
                                root.host.setDialpadLastDialedNumber(number);
                                if (action)
                                    action.trigger();
                                else if (root.actions && root.actions.triggerDefaultAction)
                                    root.actions.triggerDefaultAction();
                                else
                                    root.host.triggerDefaultAction(number, false);
                            }
                            onHideTooltip: tooltip.hide()

                            Connections {
                                target: root.host
                                ignoreUnknownSignals: true
                                function onDialpadText(text) {
                                    dialpad.setText(text);
                                }
                            }
                        }

                        Loader {
                            id: settingsView
                            objectName: "settingsView"
                            anchors.fill: parent
                            active: root.view === "settingsView" && !!root.host.settingsModel
                            visible: active
                            sourceComponent: Component {
                                SettingsContainer {
                                    objectName: "settingsContainer"
                                    model: root.host.settingsModel
                                }
                            }
                        }
                    }
                }
            }
        }

        // The operator's information banner; its QML and WebEngine come with
        // the web-content library, which the window loads after its first frame.
        Loader {
            id: bannerStrip
            objectName: "bannerStrip"
            readonly property var loader: root.config ? root.config.bannerUrlLoader : null
            readonly property bool enabledBanner: !!loader && loader.url.toString() !== ""
                                                  && root.config.bannerHeight > 0
                                                  && (!loader.plexa || root.host.plexaEnabled)
            Layout.fillWidth: true
            Layout.preferredHeight: active ? root.config.bannerHeight : 0
            active: enabledBanner && mainWindowPortal.webContentLoaded
            visible: active
            source: "qrc:/windows/MainWindow/Banner.qml"
            onLoaded: item.urlLoader = loader

            Connections {
                target: bannerStrip.item
                ignoreUnknownSignals: true
                function onShowTooltip(text) { tooltip.show(text, null); }
                function onHideTooltip() { tooltip.hide(); }
            }
        }

        NetworkUnavailableNotification {
            Layout.fillWidth: true
            Layout.preferredHeight: height
        }
    }

    // The split between the left side and the communication tabs.
    Rectangle {
        id: splitHandle
        objectName: "communicationSplitHandle"
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.left: leftSide.visible ? leftSide.right : parent.left
        width: root.hasTabs && leftSide.visible ? 1 : 0
        visible: width > 0
        color: Style.colors.separators
    }

    // The communication tabs; the width they have is kept as the window's
    // communication area width while the window is neither full screen nor maximised.
    Loader {
        id: communicationTabs
        objectName: "communicationTabs"
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.left: splitHandle.right
        anchors.right: parent.right
        active: root.hasTabs
        visible: active
        source: "TabbedCommunications/TabbedCommunicationView.qml"

        Connections {
            target: communicationTabs.item
            function onShowTooltip(text) {
                var view = communicationTabs.item;
                if (view.tooltipSource)
                    tooltip.show(text, view.tooltipSource);
                else
                    tooltip.showNearPointer(text, root.host.pointerPosition());
            }
            function onHideTooltip() { tooltip.hide(); }
        }

        onWidthChanged: {
            if (active && width > 0 && !root.host.isFullscreen
                    && root.host.visibility !== root.maximizedVisibility)
                root.host.communicationAreaWidth = Math.round(width);
        }
    }

    // The advanced presence dialog, centred over a half-transparent backdrop;
    // a press outside it closes it. The backdrop takes the hover too, so the
    // rows beneath show no hover cards while the dialog is open.
    Rectangle {
        id: advancedPresenceBackdrop
        objectName: "advancedPresenceBackdrop"
        anchors.fill: parent
        z: 9
        visible: root.host.showNordicPresenceDialog
        color: Qt.rgba(0, 0, 0, 0.45)

        MouseArea {
            anchors.fill: parent
            hoverEnabled: true
            onPressed: root.host.showNordicPresenceDialog = false
        }

        Loader {
            objectName: "advancedPresenceLoader"
            anchors.centerIn: parent
            active: advancedPresenceBackdrop.visible
            source: "qrc:/windows/MainWindow/Presence/AdvancedPresence.qml"
            onLoaded: item.forceActiveFocus()
        }
    }

    // One tooltip for every view: right of the left pane beside its button,
    // centred below the header button it belongs to (above it where the
    // window has no room below), or, for a communication's content, below and
    // right of the pointer (left of it or above it where there is no room).
    Rectangle {
        id: tooltip
        objectName: "mainWindowTooltip"

        // The header button the text belongs to; null for a left-pane button.
        property Item source: null
        // Where that button is, in the tooltip's parent, when the text shows.
        property rect sourceRect: Qt.rect(0, 0, 0, 0)
        // Set while the text shows by the pointer, at `pointer`.
        property bool nearPointer: false
        property point pointer: Qt.point(0, 0)

        function show(text, item) {
            label.text = text;
            if (item)
                sourceRect = item.mapToItem(parent, 0, 0, item.width, item.height);
            source = item;
            nearPointer = false;
            visible = text !== "";
        }

        // `point` is in the window.
        function showNearPointer(text, point) {
            show(text, null);
            pointer = parent.mapFromItem(null, point.x, point.y);
            nearPointer = true;
        }

        function hide() {
            visible = false;
        }

        visible: false
        z: 10
        x: {
            if (nearPointer)
                return pointer.x + 2 + width <= root.width - 4 ? pointer.x + 2
                                                               : Math.max(4, pointer.x - width - 2);
            return source ? Math.max(4, Math.min(root.width - width - 4,
                                                 sourceRect.x + (sourceRect.width - width) / 2))
                          : 46; // the left pane's width and a gap
        }
        y: {
            if (nearPointer)
                return pointer.y + 21 + height <= root.height - 4
                        ? pointer.y + 21 : Math.max(0, pointer.y - height - 4);
            if (!source)
                return Math.max(0, Math.min(root.height - height - 4,
                                            leftPane.mapToItem(root, 0, leftPane.tooltipY).y
                                            - height / 2));
            var below = sourceRect.y + sourceRect.height + 4;
            return below + height <= root.height - 4 ? below
                                                     : Math.max(0, sourceRect.y - height - 4);
        }
        width: Math.min(label.implicitWidth + 16, root.width - (source || nearPointer ? 8 : 54))
        height: label.implicitHeight + 10
        radius: 3
        color: Style.colors.primaryContentText

        Text {
            id: label
            textFormat: Text.PlainText
            anchors.fill: parent
            anchors.margins: 5
            anchors.leftMargin: 8
            wrapMode: Text.WordWrap
            font.family: Style.fontFamily
            font.pixelSize: 12
            color: Style.colors.contentBackground
            renderType: Style.renderType
        }
    }

    // One enabler per open communication keeps the rows of its menu bar in
    // step with the communication.
    Repeater {
        model: root.host ? root.host.communicationsModel : null
        delegate: ActionsEnabler {}
    }
}
