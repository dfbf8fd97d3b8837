import QtQuick 2.15
import Tarvent 2.0
import Tarvent.Styles 2.0
import "../ContactSelection"

// Transfers the session's call to a person found by name or number, at once
// ("Transfer Now") or after talking first (the attended-call buttons), as
// the configured transfer type allows. A refused transfer leaves the panel
// usable with what the user entered.
ContactSelectionWidget {
    id: panel
    objectName: "callTransferWidget"

    readonly property int transferType: uiData && uiData.configXML
                                        ? uiData.configXML.callTransferType : ConfigXML.NoCT
    // The transfer was asked for and the server has not answered yet.
    property bool transferring: false

    signal dialogClosed(var mouse)

    title: qsTr("Transfer") + Style.languageChange
    description: qsTr("Search a contact to transfer") + Style.languageChange
    emptyWidgetImageSource: "qrc:/windows/CommunicationsWindow/advanced_call/large_transfer_no_contact_selected.png"
    buttonOneText: qsTr("Transfer Now") + Style.languageChange
    buttonOneToolTip: buttonOneText
    buttonOneVisible: transferType === ConfigXML.BlindCT || transferType === ConfigXML.FullCT
    buttonTwoVisible: transferType === ConfigXML.TalkFirstCT || transferType === ConfigXML.FullCT
    clearWhenActivated: false
    disableDelegatesWithSameNumber: true
    sameAsActiveCallNumberWarningText: qsTr("There is already an active call to this number")
                                       + Style.languageChange
    hasAssociatedSecondCall: !!session && revision >= 0 && session.hasAssociatedSecondCall()
    enabled: !transferring

    // Bumped when the session's calls change, so that the link to a second call is asked again.
    property int revision: 0

    onButtonOneClicked: {
        if (!session)
            return;
        transferring = true;
        session.transferCall(number);
        panel.dialogClosed(null);
    }

    onCancelButtonClicked: {
        if (uiData)
            uiData.callTransferVisible = false;
        if (session) {
            var associated = session.getCallTransferAssociatedSession();
            if (associated)
                associated.setCallTransferAssociatedSession(null, false);
            session.setCallTransferAssociatedSession(null, true);
        }
        panel.dialogClosed(mouse);
    }

    onVisibleChanged: if (visible) revision++

    Connections {
        target: panel.session
        ignoreUnknownSignals: true
        function onTransferFailed(call, code) {
            panel.transferring = false;
        }
        function onTransferDone(call) {
            panel.transferring = false;
            if (panel.uiData)
                panel.uiData.callTransferVisible = false;
        }
        function onCallChanged() { panel.revision++; }
        function onCallTransferAssociatedSessionChanged() { panel.revision++; }
    }
}
