import QtQuick 2.15
import Tarvent 2.0
import Tarvent.Controls 2.0
import Tarvent.Styles 2.0

// The participants of a group session under a collapsible header that
// counts them, unless some wait to be let in.
Item {
    id: panel
    objectName: "participantsPanel"

    property var uiData: null
    readonly property var session: uiData ? uiData.session : null
    readonly property var grouped: uiData ? uiData.groupedParticipants : null
    readonly property bool pending: !!grouped && grouped.hasPendingParticipants
    readonly property bool moderator: !!session && session.isGroup
                                      && ((session.isSessionOwner && !session.isLiveMeeting
                                           && !!uiData.configXML
                                           && uiData.configXML.conferenceModeratorControls)
                                          || session.isOwnMyRoom)
    readonly property bool ownMenuAvailable: !!uiData

    signal showTooltip(string text)
    signal hideTooltip

    Header {
        id: header
        width: parent.width
        title: qsTr("Participants") + (panel.pending || !panel.grouped
                                       ? "" : qsTr(" (%1)").arg(panel.grouped.count))
               + Style.languageChange
        Accessible.onPressAction: {
            if (moreButton.visible)
                moreButton.openMenu();
        }

        Button {
            id: moreButton
            objectName: "ownParticipantMoreButton"
            width: 24
            height: 24
            visible: panel.moderator && panel.ownMenuAvailable
            useHoverBackground: true
            image_base: Style.brandedImage("windows/CommunicationsWindow/advanced_call_menu")
            description: qsTr("More") + Style.languageChange
            onEntered: panel.showTooltip(description)
            onExited: panel.hideTooltip()
            onClicked: openMenu()

            function openMenu() {
                panel.uiData.showOwnParticipantPopupMenu(
                    moreButton.mapToGlobal(0, moreButton.height));
            }
        }
    }

    Loader {
        id: list
        anchors.top: header.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        active: header.open
        visible: active
        source: "qrc:/windows/CommunicationsWindow/Participants/GroupParticipants.qml"
        onLoaded: item.uiData = Qt.binding(function () { return panel.uiData; })
    }

    Connections {
        target: list.item
        ignoreUnknownSignals: true
        function onShowTooltip(text) { panel.showTooltip(text); }
        function onHideTooltip() { panel.hideTooltip(); }
    }
}
