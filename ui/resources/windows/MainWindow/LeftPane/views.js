.pragma library

// The view that each left-pane button type opens.
var viewNames = ["contactsView", "roomsView", "callHistoryView", "chatHistoryView", "dialpadView",
                 "directoryView", "webButtonView", "plexaView", "settingsView"];

function viewName(buttonType) {
    return buttonType >= 0 && buttonType < viewNames.length ? viewNames[buttonType] : "contactsView";
}

// A badge's text: hidden at 0, "9+" above 9.
function badgeText(count) {
    if (count <= 0)
        return "";
    return count > 9 ? "9+" : String(count);
}
