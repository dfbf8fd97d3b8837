import QtQuick 2.15
import QtQuick.Controls 1.4 as Controls
import Tarvent.ControlStyles 2.0
import Tarvent.Styles 2.0

// The combo box of the settings pages: Return and Enter open or close its
// list, and the mouse wheel does not change the choice.
Controls.ComboBox {
    id: combo

    // Selects the entry, or none for -1, also after the base chose the first one.
    property int selectedIndex: -1

    style: controlStyles.settingsComboBoxStyle
    opacity: enabled ? 1 : 0.5
    onSelectedIndexChanged: applySelectedIndex()
    onModelChanged: applySelectedIndex()
    // Called later as a method of the combo box, so it is dropped when the
    // combo box is destroyed first.
    Component.onCompleted: Qt.callLater(combo.applySelectedIndex)

    function applySelectedIndex() {
        currentIndex = selectedIndex;
    }

    Keys.onPressed: {
        if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
            // The base offers no public way to open its list.
            combo.__popup.toggleShow();
            event.accepted = true;
        }
    }

    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.NoButton
        onWheel: wheel.accepted = true
    }

    ControlStyles {
        id: controlStyles
    }
}
