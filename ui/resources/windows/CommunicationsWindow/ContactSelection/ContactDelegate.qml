import QtQuick 2.15
import Tarvent 2.0
import Tarvent.Controls 2.0
import Tarvent.Styles 2.0

// One contact of a contact list: picture, name (with the search text
// highlighted), availability and presence icon.
Item {
    id: delegate

    property var contact: null
    property bool isSelected: false
    property string searchText: ""
    property bool showAvatar: true
    property bool disableDelegatesWithSameNumber: false
    property string disabledDelegateTooltip: ""
    // A row of the main window's contacts can be dragged onto a
    // communication; dragText: the ids it carries.
    property bool draggable: false
    property string dragText: contact ? String(contact.id) : ""
    // A row naming the session's own peer (the same contact or chat
    // address; ids are only unique within one contact store, and search
    // results have stores of their own), or whose only number is the call's,
    // cannot be chosen where same-number rows are disabled.
    property bool disabled: disableDelegatesWithSameNumber && sameAsSessionPeer()
    readonly property bool hovering: mouseArea.containsMouse
    readonly property var presence: contact ? contact.presence : null
    readonly property int presenceState: presence ? presence.internalPresence : 0
    readonly property var sessionUiData: typeof commsSessionUiData !== "undefined"
                                         ? commsSessionUiData : null
    property var session: sessionUiData ? sessionUiData.session : null
    readonly property var helperOfPresence: typeof presenceHelper !== "undefined" ? presenceHelper
                                                                                  : null
    readonly property string statusText: {
        if (!presence)
            return "";
        if (!session || !session.contact || !helperOfPresence)
            return QmlHelper.peerText(presence.statusText);
        var availability = helperOfPresence.availabilityText(presenceState, false, false, false);
        var until = presence.expirationTime;
        return until && !isNaN(until.getTime())
                ? qsTr("%1 until %2").arg(availability).arg(
                      QmlHelper.formatPresenceExpirationTime(until))
                : availability;
    }

    function numbersOf(person) {
        var numbers = [];
        var all = [person.workPhone, person.extension, person.mobilePhone, person.homePhone];
        for (var i = 0; i < all.length; ++i) {
            if (all[i])
                numbers.push(all[i]);
        }
        return numbers;
    }

    function sameAsSessionPeer() {
        if (!contact || !session)
            return false;
        var peer = session.contact;
        if (peer && (peer === contact || (!!peer.jid && peer.jid === contact.jid)))
            return true;
        var callNumber = session.call ? session.call.phoneNumber : "";
        var numbers = numbersOf(contact);
        return callNumber !== "" && numbers.length === 1
                && QmlHelper.comparePhoneNumbers(numbers[0], callNumber);
    }

    signal selected(var mouse)
    // A double click with the left button: the row's default action.
    signal activated
    signal contactSelected(var contact, bool selectedByMouse)
    signal showTooltip(string text)
    signal hideTooltip
    signal hovered(var contact)
    signal unhovered

    objectName: "contactDelegate"
    height: 42
    opacity: disabled ? 0.5 : 1

    function choose(byMouse) {
        if (!disabled)
            delegate.contactSelected(delegate.contact, byMouse);
    }

    Keys.onPressed: {
        if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
            choose(false);
            event.accepted = true;
        }
    }

    Rectangle {
        anchors.fill: parent
        color: delegate.isSelected ? Style.colors.cellSelectedBackground
                                   : Style.colors.hoverBackground
        opacity: delegate.isSelected ? 1 : delegate.hovering ? 0.05 : 0
    }

    RoundAvatar {
        id: avatar
        objectName: "contactAvatar"
        visible: delegate.showAvatar
        width: 32
        height: 32
        anchors.left: parent.left
        anchors.leftMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        contactSource: delegate.contact
    }

    Image {
        id: presenceIcon
        objectName: "presenceIcon"
        width: 12
        height: 12
        sourceSize: Qt.size(12, 12)
        anchors.right: parent.right
        anchors.rightMargin: 14
        anchors.verticalCenter: parent.verticalCenter
        source: delegate.presence ? QmlHelper.getPresenceIcon(delegate.presenceState) : ""
    }

    Column {
        anchors.left: delegate.showAvatar ? avatar.right : parent.left
        anchors.leftMargin: delegate.showAvatar ? 10 : 14
        anchors.right: presenceIcon.left
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        spacing: 1

        SearchMarkedText {
            id: nameLabel
            objectName: "contactName"
            width: parent.width
            plainText: delegate.contact ? QmlHelper.peerText(delegate.contact.name) : ""
            searchText: delegate.searchText
            marking: !delegate.isSelected
            markStyle: "color:%1; background-color:%2;".arg(Style.colors.primaryContentText)
                                                         .arg(Style.colors.cellSelectedBackground)
            font.family: Style.fontFamily
            font.pixelSize: 14
            color: Style.colors.primaryContentText
            renderType: Style.renderType
        }

        Text {
            objectName: "contactStatus"
            width: parent.width
            visible: text !== ""
            text: delegate.statusText
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font.family: Style.fontFamily
            font.pixelSize: 11
            color: Style.colors.secondaryContentText
            renderType: Style.renderType
        }
    }

    MouseArea {
        id: mouseArea
        anchors.fill: parent
        hoverEnabled: true
        acceptedButtons: Qt.LeftButton | Qt.RightButton
        drag.target: delegate.draggable ? dragProxy : null
        onClicked: {
            delegate.selected(mouse);
            if (mouse.button === Qt.LeftButton)
                delegate.choose(true);
        }
        onDoubleClicked: {
            if (mouse.button === Qt.LeftButton && !delegate.disabled)
                delegate.activated();
        }
        onEntered: {
            if (delegate.disabled)
                delegate.showTooltip(delegate.disabledDelegateTooltip);
            delegate.hovered(delegate.contact);
        }
        onExited: {
            delegate.hideTooltip();
            delegate.unhovered();
        }
    }

    Item {
        id: dragProxy
        width: delegate.width
        height: delegate.height
        Drag.active: mouseArea.drag.active
        Drag.dragType: Drag.Automatic
        Drag.supportedActions: Qt.CopyAction
        Drag.mimeData: ({ "application/nimbra.contact": delegate.dragText })
    }
}
