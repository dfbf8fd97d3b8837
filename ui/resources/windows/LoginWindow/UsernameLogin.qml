import QtQuick 2.15
import Tarvent 2.0
import Tarvent.Controls 2.0
import Tarvent.Styles 2.0

// User name and password of the signed-out form. Each field is 46 high: its
// label shows above it while it has the focus or holds text.
FocusScope {
    id: form

    readonly property bool signedOut: loginHandler.loginState === LoginHandler.SignedOut
    readonly property bool initializing: loginHandler.loginState === LoginHandler.Initializing
    readonly property bool accessCodeShown: initializing && !!AppInfo.isUCaaSVariant
    readonly property bool serverShown: initializing && !AppInfo.isUCaaSVariant
                                        && !loginHandler.hasDefaultDmUrl()
    readonly property bool passwordTyped: passwordField.text.length > 0
    property alias usernameField: usernameField
    property alias passwordField: passwordField

    signal accepted

    implicitHeight: fields.implicitHeight
    enabled: AppInfo.networkAvailable
    visible: signedOut || accessCodeShown || serverShown

    function accessibleName(label, field) {
        return field.text.length === 0 ? field.placeholderText : "%1 %2".arg(label).arg(field.text);
    }

    component FieldLabel: Text {
        property Item field

        anchors.left: parent.left
        anchors.leftMargin: 2
        anchors.top: parent.top
        visible: field.activeFocus || field.text.length > 0
        textFormat: Text.PlainText
        renderType: Style.renderType
        font.family: Style.fontFamily
        font.pixelSize: 11
        color: field.activeFocus ? Style.colors.primaryBackground
                                 : Style.colors.secondaryContentText
    }

    Column {
        id: fields

        width: parent.width
        spacing: 6

        Item {
            width: fields.width
            height: 46
            visible: form.accessCodeShown || form.serverShown

            FieldLabel {
                field: addressField
                text: (form.accessCodeShown ? qsTr("Access Code") : qsTr("Server Address"))
                      + Style.languageChange
            }

            LoginTextField {
                id: addressField

                objectName: "addressField"
                anchors.bottom: parent.bottom
                width: parent.width
                height: 30
                placeholderText: (form.accessCodeShown ? qsTr("Access Code")
                                                       : qsTr("Enter login URL to access client"))
                                 + Style.languageChange
                text: form.accessCodeShown ? loginHandler.accessCode : loginHandler.jaskAddress
                Accessible.name: form.accessibleName(form.accessCodeShown ? qsTr("Access Code")
                                                                          : qsTr("Server Address"),
                                                     addressField)
                onTextChanged: {
                    if (!activeFocus)
                        return;
                    if (form.accessCodeShown)
                        loginHandler.accessCode = text;
                    else
                        loginHandler.jaskAddress = text;
                    loginHandler.username = "";
                }
                onAccepted: form.accepted()
            }
        }

        Item {
            width: fields.width
            height: 46
            visible: form.signedOut

            FieldLabel {
                field: usernameField
                text: qsTr("Username") + Style.languageChange
            }

            LoginTextField {
                id: usernameField

                objectName: "usernameField"
                anchors.bottom: parent.bottom
                width: parent.width
                height: 30
                focus: true
                placeholderText: qsTr("Username") + Style.languageChange
                text: loginHandler.username
                KeyNavigation.tab: passwordField
                Accessible.name: form.accessibleName(qsTr("Username"), usernameField)
                onTextChanged: {
                    if (loginHandler.username !== text)
                        loginHandler.username = text;
                }
                onAccepted: form.accepted()
            }
        }

        Item {
            width: fields.width
            height: 46
            visible: form.signedOut

            FieldLabel {
                field: passwordField
                text: qsTr("Password") + Style.languageChange
            }

            LoginTextField {
                id: passwordField

                objectName: "passwordField"
                anchors.bottom: parent.bottom
                width: parent.width
                height: 30
                enabled: usernameField.text.length > 0 && loginHandler.username.length > 0
                // A field that takes no input says so.
                opacity: enabled ? 1 : 0.45
                echoMode: TextInput.Password
                placeholderText: qsTr("Password") + Style.languageChange
                text: loginHandler.password
                fontWeight: Font.Medium
                passwordCharacter: "\u25CF"
                KeyNavigation.backtab: usernameField
                Accessible.name: form.accessibleName(qsTr("Password"), passwordField)
                onTextChanged: {
                    if (loginHandler.password !== text)
                        loginHandler.password = text;
                }
                // Emptying the user name disables the field: the typing goes back there.
                onEnabledChanged: {
                    if (!enabled && (activeFocus || form.activeFocus))
                        usernameField.forceActiveFocus();
                }
                onAccepted: form.accepted()
            }
        }
    }

    Connections {
        target: loginHandler

        function onUsernameChanged() {
            if (usernameField.text !== loginHandler.username)
                usernameField.text = loginHandler.username;
        }
    }

    // A known user name leaves only the password to type.
    function takeFocus() {
        if (signedOut && passwordField.enabled)
            passwordField.forceActiveFocus();
        else if (signedOut)
            usernameField.forceActiveFocus();
        else if (visible)
            addressField.forceActiveFocus();
    }

    onVisibleChanged: takeFocus()
    onSignedOutChanged: takeFocus()
    Component.onCompleted: takeFocus()
}
