import QtQuick 2.15
import Tarvent 2.0
import Tarvent.Controls 2.0
import Tarvent.Styles 2.0
import Tarvent.Utils 2.0

// The sign-in window: what the login handler's state asks the user for, the
// progress while the core library works, a small settings menu and the
// settings pages while nobody is signed in.
Window {
    id: root

    readonly property int loginState: loginHandler.loginState
    readonly property bool initializing: loginState === LoginHandler.Initializing
    readonly property bool signedOut: loginState === LoginHandler.SignedOut
    readonly property bool settingsShown: rootWindow.settingsVisible
    readonly property IdPListModel idps: loginHandler.idPListModel
    readonly property bool userNameMode: !idps || idps.selectedLoginMode === IdPListModel.UserNameLogin
    readonly property bool cardInserted: loginHandler.pivSmartCardState === LoginHandler.TVCARD_IN
    readonly property bool certificateForm: loginHandler.usePIVLogin && cardInserted
    readonly property bool ssoForm: !loginHandler.usePIVLogin && !userNameMode && signedOut
    readonly property bool certificatesListed: certificateForm && !!loginHandler.certificateDataModel
                                               && loginHandler.certificateDataModel.count > 0
    readonly property bool userNameFormShown: !certificateForm && !ssoForm
    property bool openingSelectedUrl: false
    // Editing the server address or access code from the signed-out form.
    property bool editing: false
    property string addressBeforeEditing
    readonly property bool showEditServerMenuItem: signedOut && !loginHandler.usePIVLogin
                                              && (!loginHandler.hasDefaultDmUrl()
                                                  || loginHandler.useCustomerSSOContext)
                                              && !settingsShown && !AppInfo.isUCaaSVariant

    readonly property bool mainButtonEnabled: {
        if (!AppInfo.networkAvailable)
            return false;
        if (loginHandler.usePIVLogin && !userNameFormShown)
            return cardInserted && certificatesListed;
        if (initializing)
            return loginHandler.accessCode.length > 0 || loginHandler.jaskAddress.length > 0
                    || loginHandler.hasDefaultDmUrl();
        if (!userNameMode)
            return true;
        if (signedOut)
            return loginHandler.password.length > 0;
        return true;
    }

    function progressText() {
        switch (loginState) {
        case LoginHandler.DetectingProxy:
            return qsTr("Fetching Proxy Settings...");
        case LoginHandler.SigningIn:
        case LoginHandler.FetchingIntraLoginInfo:
            return qsTr("Signing In...");
        case LoginHandler.SigningOut:
            return qsTr("Signing Out...");
        case LoginHandler.FetchingPreLoginInfo:
            return qsTr("Loading...");
        default:
            return "";
        }
    }

    function handleEditServerClicked() {
        addressBeforeEditing = loginHandler.jaskAddress;
        editing = true;
        loginHandler.loginState = LoginHandler.Initializing;
    }

    function editAccessCode() {
        if (!signedOut || settingsShown)
            return;
        addressBeforeEditing = loginHandler.accessCode;
        editing = true;
        loginHandler.loginState = LoginHandler.Initializing;
    }

    function cancelEditing() {
        if (AppInfo.isUCaaSVariant)
            loginHandler.accessCode = addressBeforeEditing;
        else
            loginHandler.jaskAddress = addressBeforeEditing;
        editing = false;
        loginHandler.loginState = LoginHandler.SignedOut;
    }

    function mainButtonLabel() {
        if (initializing)
            return editing ? qsTr("Save") : qsTr("Continue");
        if (signedOut)
            return qsTr("Sign In");
        return qsTr("Cancel");
    }

    function signIn() {
        if (userNameMode) {
            if (idps)
                idps.setSelectedUrl("");
            if (!certificateForm && formLoader.item && formLoader.item.passwordField)
                loginHandler.password = formLoader.item.passwordField.text;
            loginHandler.beginSignin();
        } else {
            idps.openSelectedUrl();
        }
    }

    function startDiscovery() {
        if (AppInfo.isUCaaSVariant)
            loginHandler.startKiroDiscovery();
        else
            loginHandler.startFetchingIdPs();
    }

    // fromKeyboard: Return or Enter, which leave the editing mode as it is.
    function triggerMainButton(fromKeyboard) {
        if (!mainButtonEnabled)
            return;
        if (initializing) {
            startDiscovery();
            if (!fromKeyboard)
                editing = false;
        }
        else if (signedOut)
            signIn();
        else if (loginState === LoginHandler.FetchingPreLoginInfo
                 || loginState === LoginHandler.FetchingIntraLoginInfo)
            loginHandler.cancelPreLoginDiscovery();
        else
            loginHandler.signout();
    }

    width: 285
    height: 445
    focus: true
    // Its three titles fit one line: the window comes up first, the bar a frame later.
    menuBarAfterFirstFrame: true
    menuModel: menuBarHandler.menuModel
    windowContext: menuBarHandler.windowContext

    // The menu bar's sign-in rows follow the login state and the form.
    readonly property MenuBarHandler menuRows: menuBarHandler

    function menuVoter(id) {
        return menuRows ? menuRows.getVoterObject(id, root) : null;
    }

    Binding {
        target: root.menuVoter(MenuBarActionId.ESignIn)
        property: "visible"
        value: root.signedOut
    }
    Binding {
        target: root.menuVoter(MenuBarActionId.ESignIn)
        property: "enabled"
        value: mainButton.enabled && !root.settingsShown
    }
    Binding {
        target: root.menuVoter(MenuBarActionId.ECancelSignIn)
        property: "visible"
        value: root.loginState === LoginHandler.DetectingProxy
               || root.loginState === LoginHandler.SigningIn
    }
    Binding {
        target: root.menuVoter(MenuBarActionId.EEditServerAddress)
        property: "visible"
        value: root.showEditServerMenuItem
    }
    Connections {
        target: root.menuRows ? root.menuRows.getMenuItem(MenuBarActionId.EEditServerAddress) : null
        function onTriggered() {
            root.handleEditServerClicked();
        }
    }

    Keys.onReturnPressed: {
        if (!settingsShown && (signedOut || initializing))
            triggerMainButton(true);
    }
    Keys.onEnterPressed: {
        if (!settingsShown && (signedOut || initializing))
            triggerMainButton(true);
    }

    Connections {
        target: rootWindow

        function onEditAccessCode() {
            root.editAccessCode();
        }

        function onNcAreaClicked() {
            if (settingsPages.item)
                settingsPages.item.closePageSelector();
        }
    }

    Connections {
        target: loginHandler

        function onSignin() {
            root.openingSelectedUrl = false;
        }
    }

    Connections {
        target: root.idps
        ignoreUnknownSignals: true

        function onOpeningSelectedUrl() {
            root.openingSelectedUrl = true;
        }
    }

    Rectangle {
        id: background

        objectName: "background"
        anchors.fill: parent
        color: Style.colors.loginBackground

        Image {
            id: logo

            anchors.top: parent.top
            anchors.topMargin: 22
            anchors.horizontalCenter: parent.horizontalCenter
            width: 64
            height: 64
            sourceSize: Qt.size(128, 128)
            fillMode: Image.PreserveAspectFit
            source: newNimbraStyle.logoSource
            cache: false
        }

        FocusScope {
            id: signInArea

            objectName: "signInArea"
            anchors.top: parent.top
            anchors.topMargin: 100
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.leftMargin: 24
            anchors.rightMargin: 24
            height: signInColumn.implicitHeight
            enabled: !root.settingsShown
            visible: !root.settingsShown
            focus: true

            Column {
                id: signInColumn

                width: parent.width
                spacing: 0

                Text {
                    id: modeLabel

                    readonly property bool shown: root.signedOut && root.idps && root.idps.count > 1
                                                  && !loginHandler.usePIVLogin
                    visible: shown
                    text: qsTr("I want to sign in with...") + rootWindow.languageChangeProperty
                    textFormat: Text.PlainText
                    renderType: Style.renderType
                    font.family: Style.fontFamily
                    font.pixelSize: 11
                    color: Style.colors.secondaryContentText
                }

                // The providers' modes, whose display names the combo box lists.
                Repeater {
                    id: modeRows

                    model: root.idps
                    delegate: Item {
                        readonly property int mode: loginMode
                    }
                }

                // Made only when there is a choice of modes; named by address, so that
                // the combo box compiles only then.
                Loader {
                    width: parent.width
                    height: active ? 30 : 0
                    active: modeLabel.shown
                    source: "LoginModeBox.qml"
                    onLoaded: {
                        item.modeRows = modeRows;
                        item.providers = Qt.binding(function () {
                            return root.idps;
                        });
                    }
                }

                Loader {
                    id: formLoader

                    objectName: "formLoader"
                    width: parent.width
                    height: visible ? (root.certificatesListed ? 275 : 104) : 0
                    visible: root.signedOut || root.initializing
                    focus: true
                    sourceComponent: root.certificateForm ? smartCardForm
                                                          : root.ssoForm ? ssoNotice : userNameForm
                    onLoaded: rootWindow.resizeLoginWindow(root.certificateForm)
                }

                Item {
                    width: parent.width
                    height: mainButton.visible ? mainButton.height + 18 : 0

                    TextButton {
                        id: mainButton

                        objectName: "mainButton"
                        anchors.bottom: parent.bottom
                        width: parent.width
                        height: 32
                        visible: root.signedOut || root.initializing
                                 || root.loginState === LoginHandler.FetchingIntraLoginInfo
                                 || root.loginState === LoginHandler.SigningIn
                        enabled: root.mainButtonEnabled
                        label: root.mainButtonLabel() + rootWindow.languageChangeProperty
                        color: root.openingSelectedUrl ? Style.colors.separators
                                                       : Style.colors.primaryButton
                        onClicked: root.triggerMainButton(false)
                    }
                }

                Item {
                    width: parent.width
                    height: cancelEditingButton.visible ? cancelEditingButton.height + 10 : 0

                    TextButton {
                        id: cancelEditingButton

                        objectName: "cancelEditingButton"
                        anchors.bottom: parent.bottom
                        width: parent.width
                        height: 32
                        visible: root.editing && root.initializing
                        label: qsTr("Cancel") + rootWindow.languageChangeProperty
                        color: Style.colors.contentBackground
                        textColor: Style.colors.primaryButton
                        border.color: Style.colors.primaryButton
                        onClicked: root.cancelEditing()
                    }
                }

                Item {
                    width: parent.width
                    height: forgotLink.visible ? forgotLink.implicitHeight + 12 : 0

                    Text {
                        id: forgotLink

                        objectName: "forgotPasswordLink"
                        anchors.bottom: parent.bottom
                        anchors.horizontalCenter: parent.horizontalCenter
                        visible: rootWindow.showPwHelpLink && root.signedOut && root.userNameFormShown
                        text: qsTr("Forgot Password?") + rootWindow.languageChangeProperty
                        textFormat: Text.PlainText
                        renderType: Style.renderType
                        font.family: Style.fontFamily
                        font.pixelSize: 12
                        font.underline: true
                        color: Style.colors.primaryBackground
                        // Only Tab gives the link the focus: a click opens it at once.
                        activeFocusOnTab: visible
                        Accessible.role: Accessible.Link
                        Accessible.name: text
                        Keys.onSpacePressed: rootWindow.showPwHelp()
                        Keys.onReturnPressed: rootWindow.showPwHelp()
                        Keys.onEnterPressed: rootWindow.showPwHelp()

                        FocusRing {
                            anchors.fill: parent
                            anchors.margins: -3
                            radius: 2
                            visible: forgotLink.activeFocus
                        }

                        MouseArea {
                            anchors.fill: parent
                            cursorShape: Qt.PointingHandCursor
                            onClicked: rootWindow.showPwHelp()
                        }
                    }
                }

                Column {
                    width: parent.width
                    topPadding: 14
                    spacing: 10
                    visible: root.signedOut
                             && (loginHandler.usePIVLogin ? root.userNameFormShown
                                                          : !loginHandler.authServiceAvailable)

                    Checkbox {
                        id: rememberBox

                        objectName: "rememberPassword"
                        label: qsTr("Remember password") + rootWindow.languageChangeProperty
                        enabled: loginHandler.password.length > 0
                        checked: loginHandler.rememberPassword
                        onClicked: loginHandler.rememberPassword = checked
                    }

                    Checkbox {
                        objectName: "autoLogin"
                        label: qsTr("Sign in automatically") + rootWindow.languageChangeProperty
                        enabled: rememberBox.enabled && rememberBox.checked
                        checked: loginHandler.autoLogin
                        onClicked: loginHandler.autoLogin = checked
                    }
                }

                Text {
                    width: parent.width
                    topPadding: 35
                    visible: root.signedOut && loginHandler.usePIVLogin && !root.cardInserted
                    horizontalAlignment: Text.AlignHCenter
                    text: qsTr("Or Insert your PIV Card to sign in.") + rootWindow.languageChangeProperty
                    textFormat: Text.PlainText
                    renderType: Style.renderType
                    font.family: Style.fontFamily
                    font.pixelSize: 13
                    font.bold: true
                    color: Style.colors.loginText
                }
            }
        }

        Column {
            id: progress

            objectName: "progress"
            anchors.top: parent.top
            anchors.topMargin: 150
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 12
            visible: root.progressText().length > 0

            AnimatedImage {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 40
                height: 12
                source: progress.visible ? "qrc:/loading_icon.gif" : ""
                playing: progress.visible
                fillMode: Image.PreserveAspectFit
            }

            // Made when there is progress to tell: the form comes up without laying it out.
            Loader {
                anchors.horizontalCenter: parent.horizontalCenter
                active: progress.visible
                sourceComponent: Text {
                    objectName: "progressText"
                    text: root.progressText() + rootWindow.languageChangeProperty
                    textFormat: Text.PlainText
                    renderType: Style.renderType
                    font.family: Style.fontFamily
                    font.pixelSize: 14
                    color: Style.colors.loginText
                }
            }
        }

        // Made when first shown, and named by address so that the pages'
        // types are compiled then too: the sign-in form comes up without them.
        Loader {
            id: settingsPages

            objectName: "settingsPages"
            anchors.top: parent.top
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: bottomBar.top
            active: root.settingsShown
            visible: root.settingsShown
            source: "qrc:/modules/Tarvent/Controls/Settings/SettingsContainer.qml"
            onLoaded: item.model = Qt.binding(function () { return rootWindow.settingsModel; })
        }

        Image {
            id: bottomLogo

            anchors.bottom: bottomBar.top
            anchors.bottomMargin: 15
            anchors.horizontalCenter: parent.horizontalCenter
            width: 24
            height: 24
            // Only where the form leaves room for it (a refusal notice makes the form taller).
            visible: !root.settingsShown && signInArea.y + signInArea.height + 8 < y
            source: "qrc:/windows/LoginWindow/bottom_logo.png"
            fillMode: Image.PreserveAspectFit
        }

        Item {
            id: bottomBar

            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: networkNotice.top
            height: 36

            Rectangle {
                anchors.top: parent.top
                width: parent.width
                height: 1
                color: Style.colors.separators
            }

            Text {
                anchors.left: parent.left
                anchors.leftMargin: 12
                anchors.verticalCenter: parent.verticalCenter
                text: AppInfo.version
                textFormat: Text.PlainText
                renderType: Style.renderType
                font.family: Style.fontFamily
                font.pixelSize: 11
                color: Style.colors.secondaryContentText
            }

            Image {
                id: settingsButton

                objectName: "settingsButton"
                anchors.right: parent.right
                anchors.rightMargin: 12
                anchors.verticalCenter: parent.verticalCenter
                width: 20
                height: 20
                sourceSize: Qt.size(40, 40)
                source: brandedImgs.pathPrefix() + "windows/LoginWindow/settings_normal.png"
                activeFocusOnTab: true
                Accessible.role: Accessible.Button
                Accessible.name: qsTr("Settings")
                Accessible.description: qsTr("Settings")
                Keys.onSpacePressed: settingsMenu.toggle(true)
                Keys.onReturnPressed: settingsMenu.toggle(true)

                // Only Tab gives the button the focus: a click opens the menu at once.
                FocusRing {
                    anchors.fill: parent
                    anchors.margins: -3
                    radius: 2
                    visible: settingsButton.activeFocus
                }

                ToolTip {
                    id: settingsToolTip
                }

                MouseArea {
                    anchors.fill: parent
                    hoverEnabled: true
                    cursorShape: Qt.PointingHandCursor
                    onEntered: settingsToolTip.showToolTip(qsTr("Settings")
                                                           + rootWindow.languageChangeProperty)
                    onExited: settingsToolTip.hideToolTip()
                    onClicked: {
                        settingsToolTip.hideToolTip();
                        settingsMenu.toggle(false);
                    }
                }
            }
        }

        // A press outside the open settings menu closes it a moment later.
        MouseArea {
            anchors.fill: parent
            enabled: settingsMenu.opened
            onPressed: {
                mouse.accepted = false;
                settingsMenu.closeLater();
            }
        }

        // Made when first opened, and named by address so that its types are
        // compiled then too: the window comes up without it.
        Loader {
            id: settingsMenu

            readonly property bool opened: !!item && item.visible

            function toggle(byKeyboard) {
                active = true;
                item.toggle(byKeyboard);
            }

            function closeLater() {
                if (item)
                    item.closeLater();
            }

            anchors.right: parent.right
            anchors.rightMargin: 10
            anchors.bottom: bottomBar.top
            active: false
            source: "SettingsMenu.qml"
            onLoaded: item.editLoginInfoOffered = Qt.binding(function () {
                return root.showEditServerMenuItem;
            })
        }

        Connections {
            target: settingsMenu.item
            function onEditLoginInfo() {
                root.handleEditServerClicked();
            }
        }

        NetworkUnavailableNotification {
            id: networkNotice

            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
        }
    }

    Component {
        id: userNameForm

        UsernameLogin {
            onAccepted: {
                if (root.signedOut || root.initializing)
                    root.triggerMainButton(true);
            }
        }
    }

    Component {
        id: ssoNotice

        SSOOnlyLogin {
            modeName: root.idps ? rootWindow.getTranslatedNameFor(root.idps.selectedLoginMode) : ""
        }
    }

    Component {
        id: smartCardForm

        SmartCardLogin {
            onAccepted: {
                if (root.cardInserted)
                    root.signIn();
            }
        }
    }
}
