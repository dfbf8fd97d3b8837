import QtQuick 2.15
import QtQuick.Controls 1.4 as Controls

// The sign-in modes of the identity providers, when they offer more than
// one; made only then, so the login window comes up without the combo box.
Controls.ComboBox {
    id: modeBox

    // The providers' model and the items that carry each row's mode.
    property var providers: null
    property Repeater modeRows: null

    model: {
        var names = [];
        if (!modeRows)
            return names;
        for (var row = 0; row < modeRows.count; ++row)
            names.push(rootWindow.getTranslatedNameFor(modeRows.itemAt(row).mode));
        return names;
    }
    currentIndex: -1
    Accessible.description: currentText
    onActivated: providers.handleLoginModeSelection(index)

    Connections {
        target: modeBox.providers
        ignoreUnknownSignals: true
        function onCountChanged() {
            modeBox.currentIndex = -1;
        }
    }
}
