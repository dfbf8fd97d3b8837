import QtQuick 2.15
import QtQuick.Controls 1.4 as Controls
import Tarvent 2.0
import Tarvent.Styles 2.0

// A settings item shown as its label and its children as one exclusive group
// of radio buttons; a child may carry a field or check box (its own first
// child item) that is usable while its radio is checked.
Column {
    id: control

    property var modelData: null
    readonly property int settingsTextId: modelData.textId

    signal controlFocused(real controlTop, real controlHeight)

    // A member part that got the focus reports where it is in the group.
    function memberFocused(member, part) {
        if (part.activeFocus)
            controlFocused(member.y + part.mapToItem(member, 0, 0).y, part.height);
    }

    spacing: 12
    enabled: modelData.enabled
    opacity: enabled ? 1 : 0.3

    Controls.ExclusiveGroup {
        id: group
    }

    Item {
        width: 1
        height: 1
        visible: control.modelData.textId === SettingsItemTextId.WhenAMessageArrives
    }

    Text {
        width: control.width
        visible: text !== ""
        text: control.modelData.description
        textFormat: Text.PlainText
        wrapMode: Text.WordWrap
        renderType: Style.renderType
        font.family: Style.fontFamily
        font.pixelSize: 11
        color: Style.colors.primaryContentText
    }

    Repeater {
        model: Array.prototype.slice.call(control.modelData.childItems)

        Loader {
            id: member

            readonly property var memberData: modelData

            width: control.width
            sourceComponent: {
                switch (memberData.type) {
                case SettingsItemType.RadioButton:
                    return plainMember;
                case SettingsItemType.RadioButtonWithPhoneNumberEdit:
                    return memberWithFieldBeside;
                case SettingsItemType.RadioButtonWithCheckBox:
                    return memberWithCheckBox;
                case SettingsItemType.RadioButtonWithEditOnSeparateLine:
                case SettingsItemType.RadioButtonWithPhoneNumberEditOnSeparateLine:
                    return memberWithFieldBelow;
                default:
                    return null;
                }
            }
        }
    }

    Component {
        id: plainMember

        SettingsRadioButton {
            // Components are created in this file's context: the item comes from the loader.
            modelData: parent.memberData
            exclusiveGroup: group
            onActiveFocusChanged: control.memberFocused(parent, this)
        }
    }

    Component {
        id: memberWithFieldBeside

        Item {
            id: row
            readonly property var memberData: parent.memberData
            readonly property var fieldData: memberData.childItems[0]
            width: parent ? parent.width : 0
            height: Math.max(memberRadio.height, field.height)

            SettingsRadioButton {
                id: memberRadio
                width: row.width * 0.6
                anchors.verticalCenter: parent.verticalCenter
                modelData: row.memberData
                exclusiveGroup: group
                onActiveFocusChanged: control.memberFocused(row.parent, this)
            }

            SettingsMemberField {
                id: field
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                width: row.width * 0.4
                fieldItem: row.fieldData
                radio: memberRadio
                limitToPhoneNumber: true
                onActiveFocusChanged: control.memberFocused(row.parent, this)
            }
        }
    }

    Component {
        id: memberWithCheckBox

        Column {
            id: stack
            readonly property var memberData: parent.memberData
            readonly property var boxData: memberData.childItems[0]
            width: parent ? parent.width : 0
            spacing: 5

            SettingsRadioButton {
                id: memberRadio
                width: parent.width
                modelData: memberData
                exclusiveGroup: group
                onActiveFocusChanged: control.memberFocused(stack.parent, this)
            }

            SettingsBoundCheckBox {
                x: 11
                width: parent.width - x
                target: stack.boxData
                text: stack.boxData.description
                enabled: memberRadio.checked && stack.boxData.enabled
                onActiveFocusChanged: control.memberFocused(stack.parent, this)
            }
        }
    }

    Component {
        id: memberWithFieldBelow

        Column {
            id: stack
            readonly property var memberData: parent.memberData
            readonly property var fieldData: memberData.childItems[0]
            width: parent ? parent.width : 0
            spacing: 2

            SettingsRadioButton {
                id: memberRadio
                width: parent.width
                modelData: memberData
                exclusiveGroup: group
                onActiveFocusChanged: control.memberFocused(stack.parent, this)
            }

            SettingsMemberField {
                id: field
                width: parent.width
                fieldItem: stack.fieldData
                radio: memberRadio
                limitToPhoneNumber: memberData.type
                                    === SettingsItemType.RadioButtonWithPhoneNumberEditOnSeparateLine
                onActiveFocusChanged: control.memberFocused(stack.parent, this)
            }
        }
    }
}
