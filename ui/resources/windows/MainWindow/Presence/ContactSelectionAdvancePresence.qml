import QtQuick 2.15
import Tarvent 2.0
import Tarvent.Controls 2.0
import Tarvent.Styles 2.0

// The directory's answers for a transfer number; picking a contact shows its
// numbers (work, extension, mobile, home), picking a number hands it on.
Item {
    id: root

    property var pickedContact: null
    readonly property var numberRows: numbersOf(pickedContact)

    signal userSelected(string name)
    signal numberSelected(int propertyType, string phoneNumber)

    // The contact's non-empty numbers in the order they are offered.
    function numbersOf(contact) {
        if (!contact)
            return [];
        var rows = [
            { type: ContactProperties.WorkPhone, label: qsTr("Work Phone"), number: contact.workPhone },
            { type: ContactProperties.ExtensionNumber, label: qsTr("Work Extension"),
              number: contact.extension || "" },
            { type: ContactProperties.MobilePhone, label: qsTr("Mobile Phone"),
              number: contact.mobilePhone },
            { type: ContactProperties.HomePhone, label: qsTr("Personal Phone"), number: contact.homePhone }
        ];
        return rows.filter(function (row) { return !!row.number; });
    }

    ListView {
        id: contacts
        anchors.fill: parent
        clip: true
        visible: !root.pickedContact
        boundsBehavior: Flickable.StopAtBounds
        model: typeof searchContactModel !== "undefined" ? searchContactModel : null
        delegate: CustomContactDelegate {
            contact: model.contact
            onPicked: {
                root.pickedContact = model.contact;
                root.userSelected(model.contact ? model.contact.name : "");
            }
        }
    }

    Column {
        anchors.fill: parent
        visible: !!root.pickedContact

        TextLabel {
            height: 24
            text: qsTr("Select Number") + rootWindow.languageChangeProperty
            font.pixelSize: 12
            font.weight: Font.Medium
        }

        Repeater {
            model: root.numberRows

            Item {
                width: root.width
                height: 42

                TextLabel {
                    anchors.verticalCenter: parent.verticalCenter
                    anchors.left: parent.left
                    anchors.leftMargin: 6
                    text: modelData.label + ": " + modelData.number
                    font.pixelSize: 12
                }

                MouseArea {
                    anchors.fill: parent
                    onClicked: root.numberSelected(modelData.type, modelData.number)
                }
            }
        }
    }
}
