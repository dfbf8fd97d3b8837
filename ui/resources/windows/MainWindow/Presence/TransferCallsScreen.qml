import QtQuick 2.15
import QtQuick.Controls 2.15 as Controls2
import Tarvent 2.0
import Tarvent.Controls 2.0
import Tarvent.Styles 2.0

// Adds a transfer number: a contact's number found in the directory, or a
// number typed by hand (digits and "+", "*", "#", ",", at most 30).
Item {
    id: root

    readonly property int maxNumberLength: 30
    property alias searchText: searchField.text
    property alias customNumber: numberField.text
    property string selectedName
    property int selectedType: ContactProperties.Invalid
    property bool resultsOpen: searchText !== "" && !numberPicked
    property bool numberPicked: false
    readonly property bool canAdd: customNumber.length > 1 || (searchText !== "" && !resultsOpen)

    signal close()
    signal cancel()
    signal numberSelected(string number)

    // What the custom-number field keeps of a typed or pasted text.
    function filteredNumber(text) {
        return text.replace(/[^0-9+*#,]/g, "").substring(0, maxNumberLength);
    }

    function clearFields() {
        searchField.text = "";
        numberField.text = "";
        selectedName = "";
        selectedType = ContactProperties.Invalid;
        numberPicked = false;
    }

    function addNumber() {
        var custom = customNumber !== "";
        var number = custom ? customNumber : searchText;
        var name = custom ? "" : selectedName;
        var type = custom ? ContactProperties.Invalid : selectedType;
        numberSelected(number);
        rootWindow.recentNumbersModel.addNumber(name, number, type);
        clearFields();
        close();
    }

    implicitHeight: content.implicitHeight + 24

    Column {
        id: content
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 12
        spacing: 8

        TextLabel {
            objectName: "backRow"
            text: "\u2039 " + qsTr("Back to Availability Settings") + rootWindow.languageChangeProperty
            font.pixelSize: 12
            color: Style.colors.accentText
            MouseArea {
                anchors.fill: parent
                onClicked: {
                    root.cancel();
                    root.close();
                    root.clearFields();
                }
            }
        }

        TextLabel {
            text: qsTr("Add a Transfer Number") + rootWindow.languageChangeProperty
            font.pixelSize: 13
            font.weight: Font.Medium
        }

        TextLabel {
            text: qsTr("Search Directory") + rootWindow.languageChangeProperty
            font.pixelSize: 12
        }

        Controls2.TextField {
            font.pixelSize: 12

            implicitHeight: 28
            id: searchField
            objectName: "searchField"
            width: parent.width
            enabled: root.customNumber === ""
            placeholderText: qsTr("Enter name or number") + rootWindow.languageChangeProperty
            onTextEdited: root.numberPicked = false
        }

        ContactSelectionAdvancePresence {
            objectName: "searchResults"
            width: parent.width
            height: 200
            visible: root.resultsOpen
            onUserSelected: root.selectedName = name
            onNumberSelected: {
                root.selectedType = propertyType;
                root.numberPicked = true;
                searchField.text = "%1, %2: %3".arg(root.selectedName)
                    .arg(rootWindow.recentNumbersModel.contactPropertyToString(propertyType))
                    .arg(phoneNumber);
            }
        }

        TextLabel {
            text: qsTr("OR") + rootWindow.languageChangeProperty
            font.pixelSize: 12
        }

        TextLabel {
            text: qsTr("Enter a Custom Number") + rootWindow.languageChangeProperty
            font.pixelSize: 12
        }

        Controls2.TextField {
            font.pixelSize: 12

            implicitHeight: 28
            id: numberField
            objectName: "numberField"
            width: parent.width
            enabled: root.searchText === ""
            placeholderText: qsTr("Enter Number") + rootWindow.languageChangeProperty
            onTextChanged: {
                var kept = root.filteredNumber(text);
                if (kept !== text)
                    text = kept;
            }
        }

        Controls2.Button {
            font.pixelSize: 12

            implicitHeight: 28
            objectName: "addNumberButton"
            anchors.right: parent.right
            text: qsTr("Add Number") + rootWindow.languageChangeProperty
            enabled: root.canAdd
            highlighted: true
            onClicked: root.addNumber()
        }
    }
}
