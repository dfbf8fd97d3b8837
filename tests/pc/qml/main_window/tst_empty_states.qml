import QtQuick 2.15
import QtTest 1.2
import "qrc:/windows/MainWindow"
import "qrc:/windows/MainWindow/History"

// What the empty lists of the main window say, by the state of the session.
TestCase {
    id: testCase
    name: "EmptyStates"
    when: windowShown
    width: 300
    height: 400

    ListModel {
        id: emptyModel
    }

    ListModel {
        id: oneContact
        ListElement { itemType: 1; name: "Ann" }
    }

    Component {
        id: contactsComponent
        ContactListContainer {
            width: 288
            height: 380
            model: emptyModel
        }
    }

    Component {
        id: historyComponent
        HistoryContainer {
            width: 288
            height: 380
            model: emptyModel
        }
    }

    function emptyText(item) {
        var label = findChild(item, "emptyListText");
        verify(label);
        return label.parent.visible ? label.text : "";
    }

    function test_contactList_data() {
        return [
            { tag: "before the roster", xmppError: false, rosterReceived: false,
              showOffline: true, search: false, expected: "Retrieving..." },
            { tag: "empty", xmppError: false, rosterReceived: true, showOffline: true,
              search: false,
              expected: "Your contacts list is empty. To add contacts, search or add from the menu." },
            { tag: "nobody online", xmppError: false, rosterReceived: true, showOffline: false,
              search: false,
              expected: "None of your contacts are online. Check \"Show Offline Contacts\" in the contact menu to see all of your contacts." },
            { tag: "connection error", xmppError: true, rosterReceived: false, showOffline: false,
              search: false,
              expected: "Contacts are not able to be shown due to a connection error. Please try again later." },
            { tag: "search results say nothing", xmppError: false, rosterReceived: true,
              showOffline: true, search: true, expected: "" }
        ];
    }

    function test_contactList(data) {
        var list = createTemporaryObject(contactsComponent, testCase.parent, {
            xmppError: data.xmppError, rosterReceived: data.rosterReceived,
            showOfflineContacts: data.showOffline, isSearchView: data.search });
        verify(list);
        compare(emptyText(list), data.expected);
    }

    function test_contactListWithRowsSaysNothing() {
        var list = createTemporaryObject(contactsComponent, testCase.parent, { model: oneContact });
        verify(list);
        compare(emptyText(list), "");
    }

    function test_history_data() {
        return [
            { tag: "calls", filter: 1, callsFailed: false, vmFailed: false, network: true,
              expected: "Your call history is empty" },
            { tag: "calls failed", filter: 1, callsFailed: true, vmFailed: false, network: true,
              expected: "Call Logs list failed to load" },
            { tag: "voicemails", filter: 2, callsFailed: true, vmFailed: false, network: true,
              expected: "You have no voicemails" },
            { tag: "voicemails failed", filter: 2, callsFailed: false, vmFailed: true,
              network: true, expected: "Voicemail list failed to load" },
            { tag: "chats", filter: 0, callsFailed: true, vmFailed: true, network: true,
              expected: "Your chat history is empty" },
            { tag: "offline says nothing", filter: 1, callsFailed: false, vmFailed: false,
              network: false, expected: "" }
        ];
    }

    function test_history(data) {
        var history = createTemporaryObject(historyComponent, testCase.parent, {
            filterType: data.filter, callLogsFailed: data.callsFailed,
            voiceMailsFailed: data.vmFailed, networkAvailable: data.network,
            chatHistory: data.filter === 0 });
        verify(history);
        compare(emptyText(history), data.expected);
        compare(findChild(history, "historyHeader").visible, data.filter !== 0);
    }
}
