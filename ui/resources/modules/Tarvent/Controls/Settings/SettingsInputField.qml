import QtQuick 2.15
import Tarvent 2.0
import Tarvent.ControlStyles 2.0
import Tarvent.Styles 2.0
import "../Button"
import "../Text"

// A text field over one text property of a settings object: it shows the
// value, writes the text back when editing finishes and has a clear button.
TextField {
    id: field

    // The object and the name of its text.
    property var target: null
    property string textProperty: "value"
    property bool limitToPhoneNumber: false
    property var validatorRegExp: /.*/
    readonly property int settingsTextId: target && target.textId !== undefined ? target.textId
                                                                                : -1

    signal cleared

    function commit() {
        if (target && target[textProperty] !== text)
            target[textProperty] = text;
    }

    style: controlStyles.settingsTextFieldStyle
    opacity: enabled ? 1 : 0.3
    maximumLength: limitToPhoneNumber ? QmlHelper.getPhoneNumberMaxLength() : 32767
    validator: SpaceRemoverRegExpValidator {
        regExp: field.validatorRegExp
    }
    actionsHandler: typeof rootWindow !== "undefined" && rootWindow
                    ? rootWindow.textFieldActionsHandler : null
    onEditingFinished: commit()

    Binding {
        target: field
        property: "text"
        value: field.target && field.target[field.textProperty] !== undefined
               ? field.target[field.textProperty] : ""
    }

    TextFieldClearButton {
        anchors.right: parent.right
        anchors.rightMargin: 4
        anchors.verticalCenter: parent.verticalCenter
        visible: !field.readOnly && field.text !== ""
        activeFocusOnTab: false
        onClicked: {
            field.text = "";
            field.commit();
            field.cleared();
        }
    }

    ControlStyles {
        id: controlStyles
    }
}
