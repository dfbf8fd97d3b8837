.pragma library

// The texts that empty lists of the main window show in place of rows.

// Timeline filter types of the core library.
var FilterChat = 0;
var FilterCall = 1;
var FilterVoiceMail = 2;

// The contact list without contacts, by the state of the chat connection.
function contactListText(xmppError, rosterReceived, showOfflineContacts) {
    if (xmppError)
        return qsTr("Contacts are not able to be shown due to a connection error. Please try again later.");
    if (!rosterReceived)
        return qsTr("Retrieving...");
    if (!showOfflineContacts)
        return qsTr("None of your contacts are online. Check \"Show Offline Contacts\" in the contact menu to see all of your contacts.");
    return qsTr("Your contacts list is empty. To add contacts, search or add from the menu.");
}

// The history without entries, by its filter and whether the server failed
// to deliver the list.
function historyText(filterType, callLogsFailed, voiceMailsFailed) {
    if (filterType === FilterVoiceMail)
        return voiceMailsFailed ? qsTr("Voicemail list failed to load") : qsTr("You have no voicemails");
    if (filterType === FilterCall)
        return callLogsFailed ? qsTr("Call Logs list failed to load") : qsTr("Your call history is empty");
    return qsTr("Your chat history is empty");
}

// The note above the lists while the network is unavailable; empty in the
// views that have none.
function offlineNote(view) {
    if (view === "contactsView")
        return qsTr("Some contacts may not be listed while offline.");
    if (view === "chatHistoryView")
        return qsTr("Access to chat history may be limited while offline.");
    return "";
}
