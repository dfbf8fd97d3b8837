import QtQuick 2.15
import QtQuick.Dialogs 1.3
import Tarvent.Styles 2.0

// A settings item shown as its description above a combo box of its values.
FocusScope {
    id: control

    property var modelData: null
    readonly property int settingsTextId: modelData.textId
    readonly property var values: modelData.values
    // The item's choice, or the entry equal to its value while it has none.
    readonly property int selectedIndex: modelData.currentIndex !== -1
                                         ? modelData.currentIndex
                                         : values.indexOf(modelData.value)

    implicitHeight: column.height
    height: implicitHeight
    enabled: modelData.enabled

    Column {
        id: column
        width: control.width
        spacing: 4

        Text {
            width: parent.width
            visible: text !== ""
            text: control.modelData.description
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            renderType: Style.renderType
            font.family: Style.fontFamily
            font.pixelSize: 11
            color: Style.colors.primaryContentText
            opacity: control.enabled ? 1 : 0.5
        }

        SettingsComboBoxBase {
            id: combo
            focus: true
            model: control.values
            selectedIndex: control.selectedIndex
            onActivated: {
                control.modelData.currentIndex = index;
                control.modelData.value = textAt(index);
            }
        }
    }

    Connections {
        target: control.modelData
        ignoreUnknownSignals: true

        function onOpenFileDialog(title, path, nameFilters) {
            fileDialog.active = true;
            fileDialog.item.title = title;
            fileDialog.item.folder = path;
            fileDialog.item.nameFilters = nameFilters;
            fileDialog.item.open();
        }
    }

    // Made only when the handler asks for a file.
    Loader {
        id: fileDialog
        active: false
        sourceComponent: FileDialog {
            selectExisting: true
            selectMultiple: false
            onAccepted: control.modelData.fileSelected(fileUrl)
        }
    }

    SettingsActivation {
        target: control.modelData
        focusTarget: combo
    }
}
