import QtQuick 2.15
import Tarvent 2.0
import Tarvent.Styles 2.0
import "contactFields.js" as ContactFields

// One field of a contact card: its name above its text, which the user may
// edit in add or edit mode. Values are the directory's or the user's own
// texts and shown as plain text.
FocusScope {
    id: field
    objectName: "contactCardField_" + type

    property var contactCardData: null
    property bool shownInInfoPane: true
    property int type: -1
    property string name: ""
    property bool rowEditable: false
    property int group: -1
    property bool bold: false
    readonly property var contact: contactCardData ? contactCardData.contact : null
    readonly property bool addOrEdit: !!contactCardData && contactCardData.addOrEditMode
    readonly property bool addMode: !!contactCardData
                                    && contactCardData.mode === ContactCardModes.AddMode
    readonly property bool editable: {
        if (!addOrEdit)
            return false;
        if (type === FieldData.JidField && contactCardData.xmppEnabled)
            return addMode && !!contact && contact.jid === "";
        return rowEditable;
    }
    readonly property bool isPhone: ContactFields.phoneTypes.indexOf(type) >= 0
    property alias fieldValue: input.text
    readonly property bool hasText: input.text !== ""
    readonly property bool furiganaShown: {
        if (type === FieldData.HiraganaFirstNameField)
            return input.text !== ContactFields.read(contact, FieldData.FirstNameField);
        if (type === FieldData.HiraganaLastNameField)
            return input.text !== ContactFields.read(contact, FieldData.LastNameField);
        return true;
    }

    signal syncRequested(int fieldType)

    function setFieldFromContact() {
        input.text = ContactFields.read(contact, type);
    }
    function takeFromContact() {
        var value = ContactFields.read(contact, type);
        if (value !== "")
            input.text = value;
    }
    function saveDetail() {
        ContactFields.write(contact, type, input.text);
    }
    function setBold(on) {
        bold = on;
    }
    function takeFocus() {
        input.forceActiveFocus(Qt.TabFocusReason);
        input.selectAll();
    }

    visible: addOrEdit || (hasText && furiganaShown)
    width: parent ? parent.width : 200
    height: visible ? column.height + 8 : 0

    onContactChanged: setFieldFromContact()
    // The IM address becomes editable again when the card took it back (a
    // contact of the user's has it already): the row shows what is left.
    onEditableChanged: if (editable && type === FieldData.JidField) setFieldFromContact()
    Component.onCompleted: setFieldFromContact()

    Connections {
        target: field.contact
        ignoreUnknownSignals: true
        function onModified() {
            if (!field.editable)
                field.setFieldFromContact();
        }
    }

    Column {
        id: column
        x: 12
        width: parent.width - 24
        spacing: 2

        Text {
            objectName: "fieldName"
            width: parent.width
            text: field.name
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font.family: Style.fontFamily
            font.pixelSize: 11
            color: Style.colors.secondaryContentText
            renderType: Style.renderType
        }

        Item {
            width: parent.width
            height: 24

            Rectangle {
                anchors.fill: parent
                visible: field.editable
                color: "transparent"
                radius: 3
                border.width: 1
                border.color: input.activeFocus ? Style.colors.primaryButton
                                                : Style.colors.separators
            }

            TextInput {
                id: input
                objectName: "fieldInput"
                anchors.fill: parent
                anchors.leftMargin: field.editable ? 6 : 0
                anchors.rightMargin: 6
                verticalAlignment: TextInput.AlignVCenter
                readOnly: !field.editable
                visible: field.editable
                activeFocusOnTab: false
                clip: true
                selectByMouse: true
                maximumLength: field.isPhone ? QmlHelper.getPhoneNumberMaxLength() : 100
                font.family: Style.fontFamily
                font.pixelSize: 13
                color: Style.colors.primaryContentText
                selectionColor: Style.colors.primaryButton
                renderType: Style.renderType
                onTextEdited: {
                    var single = ContactFields.singleLine(text);
                    if (single !== text)
                        text = single;
                }
                onActiveFocusChanged: {
                    if (activeFocus || !field.addMode || !field.contactCardData
                            || !field.contactCardData.syncingPossible)
                        return;
                    var syncs = field.type === FieldData.EmailField
                            || field.type === FieldData.WorkPhoneField
                            || field.type === FieldData.ExtensionField
                            || (field.type === FieldData.JidField
                                && field.contactCardData.xmppEnabled);
                    if (syncs) {
                        field.saveDetail();
                        field.contactCardData.trySyncing(field.type);
                    }
                }
            }

            Text {
                objectName: "fieldText"
                anchors.fill: parent
                anchors.leftMargin: field.editable ? 6 : 0
                verticalAlignment: Text.AlignVCenter
                visible: !field.editable || input.text === ""
                text: input.text !== "" ? input.text
                                        : qsTr("Enter %1").arg(field.name) + Style.languageChange
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.family: Style.fontFamily
                font.pixelSize: 13
                font.italic: input.text === "" && field.addOrEdit
                font.weight: field.bold ? Font.Medium : Font.Normal
                color: input.text === "" ? Style.colors.secondaryContentText
                                         : Style.colors.primaryContentText
                renderType: Style.renderType
            }
        }
    }
}
