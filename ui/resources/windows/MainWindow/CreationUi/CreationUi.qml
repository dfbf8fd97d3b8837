import QtQuick 2.15
import Tarvent 2.0
import Tarvent.Styles 2.0

// The "New..." tab: the mode row on top, the page of the chosen mode below.
FocusScope {
    id: root
    objectName: "creationUi"

    readonly property var uiData: typeof creationUiData !== "undefined" ? creationUiData : null
    readonly property var modes: uiData ? uiData.creationUiModes : null
    readonly property int selectedMode: modes ? modes.selectedMode : -1

    signal showTooltip(string text)
    signal hideTooltip

    function setDefaultFocus() {
        if (page.item)
            page.item.setDefaultFocus();
    }

    function pageSource(mode) {
        switch (mode) {
        case CreationUiModes.NewChat:
            return "CreateChatUi.qml";
        case CreationUiModes.NewContact:
            return "qrc:/windows/CommunicationsWindow/ContactCard/ContactCard.qml";
        case CreationUiModes.NewGroup:
            return "CreateGroupUi.qml";
        case CreationUiModes.NewMyRoomInvitation:
            return "CreateMyRoomInvitationUi.qml";
        }
        console.assert(false, "Unsupported mode: " + mode);
        return "";
    }

    function loadPage() {
        if (!modes) {
            page.source = "";
            return;
        }
        var source = pageSource(selectedMode);
        if (source === "")
            page.source = "";
        else if (selectedMode === CreationUiModes.NewContact)
            page.setSource(source, { "shownInInfoPane": false });
        else
            page.setSource(source, {});
    }

    onSelectedModeChanged: loadPage()
    Component.onCompleted: loadPage()

    Rectangle {
        anchors.fill: parent
        color: Style.colors.contentBackground
    }

    CreationUiViewSelection {
        id: modeRow
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        modes: root.modes
        onShowTooltip: root.showTooltip(text)
        onHideTooltip: root.hideTooltip()
    }

    Loader {
        id: page
        objectName: "creationUiPage"
        anchors.top: modeRow.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        focus: true
        onLoaded: {
            if (item.showTooltip)
                item.showTooltip.connect(root.showTooltip);
            if (item.hideTooltip)
                item.hideTooltip.connect(root.hideTooltip);
            Qt.callLater(root.setDefaultFocus);
        }
    }

    // The close confirmation asks only when the page holds typed input.
    Binding {
        target: root.uiData
        property: "hasInputData"
        value: !!page.item && !!page.item.hasInputData
        when: !!root.uiData
    }
}
