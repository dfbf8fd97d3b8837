import QtQuick 2.15
import Tarvent 2.0
import Tarvent.Styles 2.0
import "../ContactSelection"

// Brings one more person into the session's call: the user picks a contact
// or types a number, "Call" calls that person, and the user merges the new
// call into this one once it is connected.
ContactSelectionWidget {
    id: panel
    objectName: "addParticipantWidget"

    // The typed or chosen number is the one the session's call already has.
    readonly property bool sameAsActiveCall: currentSessionCallPhoneNumber !== ""
                                             && QmlHelper.comparePhoneNumbers(searchText,
                                                                              currentSessionCallPhoneNumber)

    signal dialogClosed(var mouse)

    title: qsTr("Conference with...") + Style.languageChange
    helpText: qsTr("Call the person you want to add. Once connected, click the Merge icon to finish adding them to the existing call.")
              + Style.languageChange
    description: qsTr("Search a contact to add") + Style.languageChange
    emptyWidgetImageSource: "qrc:/windows/CommunicationsWindow/advanced_call/large_transfer_no_contact_selected.png"
    buttonOneText: qsTr("Call") + Style.languageChange
    buttonOneToolTip: sameAsActiveCall ? sameAsActiveCallNumberWarningText : buttonOneText
    buttonOneVisible: true
    buttonOneEnabled: searchText !== "" && !sameAsActiveCall
    disableDelegatesWithSameNumber: true
    sameAsActiveCallNumberWarningText: qsTr("There is already an active call to this number")
                                       + Style.languageChange

    onButtonOneClicked: {
        if (uiData)
            uiData.addParticipant(number, selectedContactId);
    }

    onCancelButtonClicked: {
        if (uiData)
            uiData.addParticipantsVisible = false;
        panel.dialogClosed(mouse);
    }
}
