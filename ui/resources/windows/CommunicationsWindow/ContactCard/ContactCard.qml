import QtQuick 2.15
import Tarvent 2.0
import Tarvent.Controls 2.0
import Tarvent.Styles 2.0
import "contactFields.js" as ContactFields

// A contact card: presence block, one field per row of the card's fields
// model, and the footer with the card's buttons. It edits the contact of a
// session's or the creation tab's contact card data.
FocusScope {
    id: card
    objectName: "contactCard"

    property bool shownInInfoPane: true
    readonly property var contactCardData: typeof commsSessionUiData !== "undefined"
                                           && commsSessionUiData
                                           ? commsSessionUiData.contactCardData
                                           : typeof creationUiData !== "undefined"
                                             && creationUiData ? creationUiData.contactCardData
                                                               : null
    readonly property var session: typeof commsSessionUiData !== "undefined" && commsSessionUiData
                                   ? commsSessionUiData.session : null
    readonly property int mode: contactCardData ? contactCardData.mode : ContactCardModes.None
    readonly property bool addOrEdit: !!contactCardData && contactCardData.addOrEditMode
    property int fieldsWithData: 0
    readonly property bool hasInputData: fieldsWithData > 0

    signal showTooltip(string text)
    signal hideTooltip

    function eachField(action) {
        for (var i = 0; i < fields.count; ++i) {
            var field = fields.itemAt(i);
            if (field)
                action(field);
        }
    }
    function saveDetails() {
        eachField(function (field) {
            field.saveDetail();
        });
    }
    function editCanceled() {
        eachField(function (field) {
            field.setFieldFromContact();
        });
    }
    function clear() {
        eachField(function (field) {
            field.fieldValue = "";
        });
    }
    function scrollViewtoTop() {
        flick.contentY = 0;
    }
    function editableFields() {
        var list = [];
        eachField(function (field) {
            if (field.visible && field.editable)
                list.push(field);
        });
        return list;
    }
    function setDefaultFocus() {
        var list = editableFields();
        if (list.length > 0)
            list[0].takeFocus();
    }
    // The first non-empty of work, extension, mobile and personal phone is
    // shown in medium weight.
    function updatePhoneEmphasis() {
        var emphasised = -1;
        for (var p = 0; p < ContactFields.phoneTypes.length && emphasised < 0; ++p) {
            eachField(function (field) {
                if (emphasised < 0 && field.type === ContactFields.phoneTypes[p]
                        && field.fieldValue !== "")
                    emphasised = field.type;
            });
        }
        eachField(function (field) {
            field.setBold(field.isPhone && field.type === emphasised);
        });
    }
    function moveFocus(forward) {
        var list = editableFields();
        if (list.length === 0)
            return;
        var current = -1;
        for (var i = 0; i < list.length; ++i) {
            if (list[i].activeFocus)
                current = i;
        }
        var next = current < 0 ? 0 : (current + (forward ? 1 : list.length - 1)) % list.length;
        list[next].takeFocus();
        flick.ensureVisible(list[next]);
    }

    Keys.onTabPressed: {
        if (!addOrEdit) {
            event.accepted = false;
            return;
        }
        moveFocus(true);
    }
    Keys.onBacktabPressed: {
        if (!addOrEdit) {
            event.accepted = false;
            return;
        }
        moveFocus(false);
    }
    onVisibleChanged: {
        if (visible)
            setDefaultFocus();
    }
    onModeChanged: {
        scrollViewtoTop();
        if (addOrEdit)
            setDefaultFocus();
    }

    Connections {
        target: card.contactCardData
        ignoreUnknownSignals: true
        function onSaveDetails() {
            card.saveDetails();
            card.contactCardData.mode = ContactCardModes.ViewMode;
        }
        function onCancelEdit() {
            card.editCanceled();
            card.contactCardData.mode = ContactCardModes.ViewMode;
        }
        // The contact took the directory's information ("Overwrite"): the
        // rows show it, also those being edited; what the directory does not
        // know stays as typed.
        function onContactDataChanged() {
            card.eachField(function (field) {
                field.takeFromContact();
            });
        }
    }

    // Outside the info pane (the "New..." tab) the card is a page of its own.
    Rectangle {
        anchors.fill: parent
        color: card.shownInInfoPane ? Style.colors.secondaryBackground : Style.colors.contentBackground
    }

    Item {
        id: hideBar
        objectName: "hideProfileBar"
        width: parent.width
        height: visible ? 32 : 0
        visible: !!card.session && card.session.isGroup
                 && card.session.state !== CommunicationSession.None

        TextButton {
            anchors.right: parent.right
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            width: 112
            height: 24
            label: qsTr("Hide profile") + Style.languageChange
            onClicked: card.session.showParticipantContactCard(null, ContactCardModes.None)
        }
    }

    Flickable {
        id: flick
        anchors.top: hideBar.bottom
        anchors.bottom: footer.top
        width: parent.width
        contentHeight: content.height
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        Accessible.role: Accessible.Grouping
        Accessible.name: qsTr("Contact card") + Style.languageChange

        function ensureVisible(item) {
            var y = item.mapToItem(content, 0, 0).y;
            if (y < contentY)
                contentY = y;
            else if (y + item.height > contentY + height)
                contentY = y + item.height - height;
        }

        Column {
            id: content
            width: flick.width

            ContactCardPresenceInfo {
                width: parent.width
                visible: !card.addOrEdit && card.mode !== ContactCardModes.None
                contactCardData: card.contactCardData
                onShowTooltip: card.showTooltip(text)
                onHideTooltip: card.hideTooltip()
            }

            Text {
                objectName: "contactCardHeading"
                x: 12
                visible: card.addOrEdit && !card.shownInInfoPane
                height: visible ? 36 : 0
                verticalAlignment: Text.AlignVCenter
                text: (card.mode === ContactCardModes.AddMode ? qsTr("New Contact")
                                                              : qsTr("Edit Contact"))
                      + Style.languageChange
                textFormat: Text.PlainText
                font.family: Style.fontFamily
                font.pixelSize: 15
                font.weight: Font.Medium
                color: Style.colors.primaryContentText
                renderType: Style.renderType
            }

            // A card has at most a few dozen fields, all shown at once.
            Repeater {
                id: fields
                model: card.mode !== ContactCardModes.None && card.contactCardData
                       ? card.contactCardData.fieldsModel : null

                ContactCardField {
                    width: content.width
                    contactCardData: card.contactCardData
                    shownInInfoPane: card.shownInInfoPane
                    type: model.fieldType
                    name: model.fieldName
                    rowEditable: model.fieldEditable
                    group: model.fieldGroup
                    onHasTextChanged: {
                        card.fieldsWithData += hasText ? 1 : -1;
                        if (isPhone)
                            card.updatePhoneEmphasis();
                    }
                    onFieldValueChanged: {
                        if (isPhone)
                            card.updatePhoneEmphasis();
                    }
                    Component.onCompleted: {
                        if (hasText)
                            card.fieldsWithData += 1;
                    }
                    Component.onDestruction: {
                        if (hasText)
                            card.fieldsWithData -= 1;
                    }
                }
            }
        }
    }

    ContactCardFooter {
        id: footer
        anchors.bottom: parent.bottom
        width: parent.width
        contactCardData: card.contactCardData
        shownInInfoPane: card.shownInInfoPane
        // A new contact in a tab of its own empties its fields instead of closing.
        useClearAllButton: !card.shownInInfoPane && card.mode === ContactCardModes.AddMode
        addEnabled: card.mode !== ContactCardModes.AddMode || card.hasInputData
        onSaveClicked: card.saveDetails()
        onCancelClicked: {
            if (card.mode === ContactCardModes.AddMode) {
                card.contactCardData.close();
                return;
            }
            card.contactCardData.mode = ContactCardModes.ViewMode;
            card.editCanceled();
        }
        onClearAllClicked: card.clear()
        onShowTooltip: card.showTooltip(text)
        onHideTooltip: card.hideTooltip()
    }
}
