import QtQuick 2.15

// The contacts button: a right click opens the contacts menu.
ViewButton {
    property var menuHandler: null

    onRightClicked: {
        if (menuHandler)
            menuHandler.showContactsMenu();
    }
}
