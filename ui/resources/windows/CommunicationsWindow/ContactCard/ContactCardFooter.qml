import QtQuick 2.15
import Tarvent 2.0
import Tarvent.Controls 2.0
import Tarvent.Styles 2.0

// The buttons under a contact card, right to left: "Edit", "Import",
// "Delete", "Save" and "Cancel" (or "Clear All"), each shown in the modes
// where it applies. They stack in one column when the card is too narrow.
Item {
    id: footer
    objectName: "contactCardFooter"

    property var contactCardData: null
    property bool addEnabled: true
    property bool shownInInfoPane: true
    property bool useClearAllButton: false
    readonly property var contact: contactCardData ? contactCardData.contact : null
    readonly property int mode: contactCardData ? contactCardData.mode : ContactCardModes.None
    readonly property bool viewMode: mode === ContactCardModes.ViewMode
    readonly property bool temporary: !!contact && contact.isTemporary
    readonly property bool addAllowed: !!contactCardData && contactCardData.addAllowed
    readonly property int buttonWidth: 112
    readonly property int buttonHeight: 32
    readonly property int gap: 8
    readonly property int shownCount: {
        var count = 0;
        for (var i = 0; i < buttons.children.length; ++i)
            count += buttons.children[i].visible ? 1 : 0;
        return count;
    }
    readonly property bool stacked: shownCount >= 3
                                    ? width < 3 * buttonWidth + 4 * gap
                                    : width < 2 * buttonWidth + 3 * gap

    signal saveClicked
    signal cancelClicked
    signal clearAllClicked
    signal showTooltip(string text)
    signal hideTooltip

    visible: AppInfo.networkAvailable
    height: visible ? buttons.height + 2 * gap : 0

    Grid {
        id: buttons
        anchors.right: parent.right
        anchors.rightMargin: footer.gap
        anchors.top: parent.top
        anchors.topMargin: footer.gap
        layoutDirection: Qt.RightToLeft
        columns: footer.stacked ? 1 : 5
        spacing: footer.gap

        FooterButton {
            objectName: "editButton"
            visible: footer.viewMode && !footer.temporary && !!footer.contact
            label: qsTr("Edit") + Style.languageChange
            tip: qsTr("Edit Contact") + Style.languageChange
            onClicked: footer.contactCardData.mode = ContactCardModes.EditMode
        }
        FooterButton {
            objectName: "importButton"
            visible: footer.viewMode && !!footer.contactCardData
                     && footer.contactCardData.importFromDirectoryPossible
            label: qsTr("Import") + Style.languageChange
            tip: qsTr("Import the Directory Information to Profile") + Style.languageChange
            onClicked: footer.contactCardData.importFromDirectory()
        }
        FooterButton {
            objectName: "deleteButton"
            visible: footer.viewMode && !footer.temporary && !!footer.contact
            label: qsTr("Delete") + Style.languageChange
            tip: qsTr("Delete Contact") + Style.languageChange
            onClicked: footer.contactCardData.deleteContact()
        }
        FooterButton {
            objectName: "saveButton"
            visible: footer.mode === ContactCardModes.EditMode || footer.addAllowed
            enabled: footer.mode === ContactCardModes.EditMode || footer.addEnabled
            label: qsTr("Save") + Style.languageChange
            tip: (footer.addAllowed ? qsTr("Add to Contacts") : qsTr("Save Contact"))
                 + Style.languageChange
            onClicked: {
                var adding = footer.addAllowed;
                footer.saveClicked();
                if (adding) {
                    footer.contactCardData.addContact();
                } else {
                    footer.contactCardData.saveContact();
                    footer.contactCardData.mode = ContactCardModes.ViewMode;
                }
            }
        }
        FooterButton {
            objectName: footer.useClearAllButton ? "clearAllButton" : "cancelButton"
            visible: !!footer.contactCardData && footer.contactCardData.addOrEditMode
            enabled: !footer.useClearAllButton || footer.addEnabled
            label: (footer.useClearAllButton ? qsTr("Clear All") : qsTr("Cancel"))
                   + Style.languageChange
            onClicked: footer.useClearAllButton ? footer.clearAllClicked()
                                                : footer.cancelClicked()
        }
    }

    component FooterButton: TextButton {
        property string tip: ""
        width: footer.buttonWidth
        height: footer.buttonHeight
        color: Style.colors.primaryButton
        textColor: Style.colors.primaryText
        onEntered: {
            if (tip !== "")
                footer.showTooltip(tip);
        }
        onExited: footer.hideTooltip()
    }
}
