import QtQuick 2.15
import Tarvent 2.0
import Tarvent.Controls 2.0
import Tarvent.ControlStyles 2.0
import Tarvent.Styles 2.0
import ".."
import "../../MainWindow"

// Picks a person for the session's call: a search over the contacts and
// the directory, then one of the chosen contact's numbers, or a number
// typed in. The transfer and add-participant panels build on it with their
// title, texts and buttons.
FocusScope {
    id: widget
    objectName: "contactSelectionWidget"

    property var uiData: typeof commsSessionUiData !== "undefined" ? commsSessionUiData : null
    readonly property var session: uiData ? uiData.session : null
    readonly property var call: session ? session.call : null

    property string helpText: ""
    property alias searchText: searchField.text
    property bool showContactList: false
    property bool showNumberList: false
    // The search text changes because a contact was chosen.
    property bool selectingContact: false
    property var selectionHandler: uiData && uiData.selectionHandler !== undefined
                                   ? uiData.selectionHandler : null
    property alias contactList: contactList
    property int delegateHeight: 42
    readonly property int numberListExtraHeight: showNumberList && numberModel.count >= 3
                                                 ? delegateHeight * (numberModel.count - 3)
                                                   + numberHeading.height - 21
                                                 : 0
    property var videoAction: null
    property string emptyWidgetImageSource: ""
    property string title: ""
    property string description: ""
    property string buttonOneText: ""
    property string buttonOneToolTip: ""
    readonly property string currentSessionCallPhoneNumber: call ? call.phoneNumber : ""
    property string sameAsActiveCallNumberWarningText: ""
    property int contactId: -1
    property bool disableDelegatesWithSameNumber: false
    property bool buttonOneVisible: false
    property bool buttonOneEnabled: searchText !== ""
    property bool buttonTwoVisible: false
    property bool clearWhenActivated: true
    property bool hasAssociatedSecondCall: false
    readonly property bool jaskCall: !!call && (call.type === Call.Jask
                                                || call.type === Call.JaskConference)
    // The selected row of the number list, -1 for none.
    property int selectedNumber: -1

    signal cancelButtonClicked(var mouse)
    signal buttonOneClicked(string number, int selectedContactId)
    signal showTooltip(string text)
    signal hideTooltip
    signal searchTextEntered

    function numberDisabled(number) {
        return disableDelegatesWithSameNumber && currentSessionCallPhoneNumber !== ""
                && QmlHelper.comparePhoneNumbers(number, currentSessionCallPhoneNumber);
    }

    // The panel opens ready for typing.
    function focusSearch() {
        if (visible && searchField.enabled)
            searchField.forceActiveFocus(Qt.OtherFocusReason);
    }

    // A tool tip of the panel goes with it.
    onVisibleChanged: {
        if (!visible)
            widget.hideTooltip();
        focusSearch();
    }
    Component.onCompleted: Qt.callLater(focusSearch)

    function clearNumbers() {
        numberModel.clear();
        selectedNumber = -1;
        showNumberList = false;
    }

    function setContact(contact, selectingByMouse) {
        if (!contact)
            return;
        contactId = contact.id;
        numberModel.clear();
        var kinds = [[contact.workPhone, qsTr("Work Phone")],
                     [contact.extension, qsTr("Work Extension")],
                     [contact.mobilePhone, qsTr("Mobile Phone")],
                     [contact.homePhone, qsTr("Personal Phone")]];
        for (var i = 0; i < kinds.length; ++i) {
            if (kinds[i][0])
                numberModel.append({ display: kinds[i][0], type: kinds[i][1] });
        }
        selectingContact = true;
        searchField.text = QmlHelper.peerText(contact.name);
        selectingContact = false;
        selectedNumber = getIndexofFirstItemWithEnabledNumber();
        showContactList = false;
        showNumberList = true;
        setAttendedCallNumber();
        buttonOne.forceActiveFocus(selectingByMouse ? Qt.MouseFocusReason : Qt.TabFocusReason);
    }

    function getIndexofFirstItemWithEnabledNumber() {
        for (var i = 0; i < numberModel.count; ++i) {
            if (!numberDisabled(numberModel.get(i).display))
                return i;
        }
        return -1;
    }

    // The chosen number, else the typed text (which names no contact).
    function getSelectedNumber() {
        if (selectedNumber >= 0 && selectedNumber < numberModel.count)
            return numberModel.get(selectedNumber).display;
        contactId = -1;
        return searchText;
    }

    function doActionForButtonPress() {
        if (!buttonOneEnabled)
            return;
        var number = QmlHelper.normalizePhoneNumber(getSelectedNumber());
        widget.buttonOneClicked(number, contactId);
        if (clearWhenActivated)
            clearFieldsAndCloseDialog(null);
    }

    function setAttendedCallNumber() {
        if (!uiData)
            return;
        var number = selectedNumber >= 0 && selectedNumber < numberModel.count
                ? numberModel.get(selectedNumber).display : searchText;
        uiData.setAttendedCallNumber(number);
        var actions = uiData.attendedCallActionsProvider;
        videoAction = actions ? actions.getActionById(Action.VideoCall) : null;
    }

    function clearFieldsAndCloseDialog(mouse) {
        widget.cancelButtonClicked(mouse);
        clearNumbers();
        searchField.text = "";
    }

    function createSecondCall(audio) {
        if (session && searchText !== "" && !hasAssociatedSecondCall)
            session.createSecondCall(audio);
    }

    Keys.onEscapePressed: clearFieldsAndCloseDialog(null)

    ListModel {
        id: numberModel
    }

    Rectangle {
        anchors.fill: parent
        color: Style.colors.contentBackground
        border.color: Style.colors.separators
        border.width: 1
    }

    OverlayTopBar {
        id: topBar
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.margins: 1
        title: widget.title
        onCloseClicked: widget.clearFieldsAndCloseDialog(mouse)
    }

    Column {
        id: head
        anchors.top: topBar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.margins: 10
        spacing: 8

        Text {
            objectName: "contactSelectionHelp"
            width: parent.width
            visible: widget.helpText !== ""
            text: widget.helpText
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.family: Style.fontFamily
            font.pixelSize: 11
            color: Style.colors.secondaryContentText
            renderType: Style.renderType
        }

        Rectangle {
            width: parent.width
            height: 30
            radius: 2
            border.width: 1
            border.color: searchField.activeFocus ? Style.colors.primaryButton
                                                  : Style.colors.separators
            color: "transparent"

            Image {
                id: searchIcon
                anchors.left: parent.left
                anchors.leftMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                width: 12
                height: 12
                visible: widget.searchText === ""
                source: Style.brandedImage("windows/CommunicationsWindow/advanced_call/search.png")
            }

            TextField {
                id: searchField
                objectName: "contactSelectionSearch"
                anchors.left: parent.left
                anchors.leftMargin: searchIcon.visible ? 24 : 6
                anchors.right: clearButton.visible ? clearButton.left : parent.right
                anchors.rightMargin: 4
                anchors.verticalCenter: parent.verticalCenter
                height: 28
                focus: true
                enabled: !widget.hasAssociatedSecondCall
                placeholderText: qsTr("Search and Dial") + Style.languageChange
                style: controlStyles.textFieldStyle
                onTextChanged: {
                    if (widget.uiData)
                        widget.uiData.searchTextChanged(text);
                    if (!widget.selectingContact) {
                        widget.showContactList = text !== "";
                        widget.clearNumbers();
                        widget.contactId = -1;
                        widget.setAttendedCallNumber();
                    }
                    if (text !== "")
                        widget.searchTextEntered();
                }
                Keys.onDownPressed: {
                    if (widget.showContactList && contactList.list.currentIndex < 0)
                        contactList.clickRow(Math.min(1, contactList.list.count - 1), 0);
                }
                Keys.onReturnPressed: if (text !== "") widget.doActionForButtonPress()
                Keys.onEnterPressed: if (text !== "") widget.doActionForButtonPress()
            }

            TextFieldClearButton {
                id: clearButton
                objectName: "contactSelectionClear"
                anchors.right: parent.right
                anchors.rightMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                visible: widget.searchText !== "" && searchField.enabled
                Accessible.name: qsTr("Clear the search") + Style.languageChange
                onClicked: {
                    searchField.text = "";
                    searchField.forceActiveFocus();
                }
            }
        }
    }

    Item {
        id: body
        anchors.top: head.bottom
        anchors.topMargin: 8
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: buttons.top
        anchors.bottomMargin: 8
        anchors.leftMargin: 1
        anchors.rightMargin: 1

        ContactListContainer {
            id: contactList
            anchors.fill: parent
            visible: widget.showContactList
            model: widget.uiData && widget.uiData.contactModel !== undefined
                   ? widget.uiData.contactModel : null
            selectionHandler: widget.selectionHandler
            searchText: widget.searchText
            isSearchView: true
            disableDelegatesWithSameNumber: widget.disableDelegatesWithSameNumber
            disabledDelegateTooltip: widget.sameAsActiveCallNumberWarningText
            onContactSelected: widget.setContact(contact, selectedByMouse)
            onDefaultActionTriggered: widget.setContact(currentContact(), false)
            onShowTooltip: widget.showTooltip(text)
            onHideTooltip: widget.hideTooltip()
            onVisibleChanged: {
                if (!visible) {
                    list.currentIndex = -1;
                    widget.setAttendedCallNumber();
                }
            }
        }

        // Nobody found and no search running: the typed text itself is
        // what the first button (or Enter) takes.
        Text {
            objectName: "contactSelectionNoMatches"
            anchors.top: parent.top
            anchors.topMargin: 16
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            visible: contactList.visible && contactList.isEmpty
            text: qsTr("No matches found") + Style.languageChange
            textFormat: Text.PlainText
            font.family: Style.fontFamily
            font.pixelSize: 12
            font.italic: true
            color: Style.colors.secondaryContentText
            renderType: Style.renderType
        }

        Column {
            anchors.fill: parent
            visible: widget.showNumberList

            Text {
                id: numberHeading
                objectName: "selectNumberHeading"
                width: parent.width
                height: 30
                leftPadding: 14
                verticalAlignment: Text.AlignVCenter
                text: qsTr("Select Number") + Style.languageChange
                textFormat: Text.PlainText
                font.family: Style.fontFamily
                font.pixelSize: 12
                font.weight: Font.Medium
                color: Style.colors.secondaryContentText
                renderType: Style.renderType
            }

            ListView {
                id: numberList
                objectName: "numberList"
                width: parent.width
                height: parent.height - numberHeading.height
                clip: true
                interactive: contentHeight > height
                model: numberModel

                delegate: NumberDelegate {
                    width: ListView.view.width
                    height: widget.delegateHeight
                    type: model.type
                    display: model.display
                    isSelected: index === widget.selectedNumber
                    disabled: widget.numberDisabled(model.display)
                    disabledDelegateTooltip: widget.sameAsActiveCallNumberWarningText
                    onNumberClicked: {
                        widget.selectedNumber = index;
                        widget.setAttendedCallNumber();
                    }
                    onShowTooltip: widget.showTooltip(text)
                    onHideTooltip: widget.hideTooltip()
                }
            }
        }

        Column {
            objectName: "contactSelectionEmpty"
            anchors.centerIn: parent
            width: parent.width - 20
            spacing: 12
            visible: !widget.showContactList && !widget.showNumberList

            Image {
                objectName: "contactSelectionEmptyImage"
                anchors.horizontalCenter: parent.horizontalCenter
                visible: widget.searchText === "" && widget.emptyWidgetImageSource !== ""
                opacity: 0.4
                source: widget.emptyWidgetImageSource
            }

            Text {
                objectName: "contactSelectionDescription"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: widget.description
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.family: Style.fontFamily
                font.pixelSize: 13
                color: Style.colors.secondaryContentText
                renderType: Style.renderType
            }
        }
    }

    Column {
        id: buttons
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 12
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 8

        TextButton {
            id: buttonOne
            objectName: "contactSelectionButtonOne"
            width: 182
            height: 32
            visible: widget.buttonOneVisible
            enabled: widget.buttonOneEnabled
            label: widget.buttonOneText
            onClicked: widget.doActionForButtonPress()
            onEntered: widget.showTooltip(widget.buttonOneToolTip)
            onExited: widget.hideTooltip()
        }

        TextButton {
            id: attendedAudio
            objectName: "attendedAudioButton"
            width: 182
            height: 32
            visible: widget.buttonTwoVisible
            enabled: widget.searchText !== "" && !widget.hasAssociatedSecondCall
            label: (widget.jaskCall ? qsTr("Attended Audio from Phone") : qsTr("Attended Audio"))
                   + Style.languageChange
            readonly property string toolTip: qsTr("Audio call to selected contact")
                                              + Style.languageChange
            onClicked: widget.createSecondCall(true)
            onEntered: widget.showTooltip(toolTip)
            onExited: widget.hideTooltip()
        }

        TextButton {
            id: attendedVideo
            objectName: "attendedVideoButton"
            width: 182
            height: 32
            visible: widget.buttonTwoVisible && !widget.jaskCall && !!widget.videoAction
            enabled: widget.searchText !== "" && !widget.hasAssociatedSecondCall
                     && !!widget.videoAction && widget.videoAction.enabled
            label: qsTr("Attended Video") + Style.languageChange
            readonly property string toolTip: qsTr("Video call to selected contact")
                                              + Style.languageChange
            onClicked: widget.createSecondCall(false)
            onEntered: widget.showTooltip(toolTip)
            onExited: widget.hideTooltip()
        }
    }

    ControlStyles {
        id: controlStyles
    }
}
