import QtQuick 2.15
import QtQuick.Controls 1.4
import QtQuick.Dialogs 1.3
import Tarvent.Controls 2.0 as Tarvent
import Tarvent.ControlStyles 2.0
import Tarvent.Styles 2.0

// The style's colours of one level, typed over one row after another, the
// font family, and the buttons that change, import and export them.
Rectangle {
    id: root

    readonly property int level: levelSelector.currentIndex
    // The list's rows take the style's change of colours all at once.
    property int colorsRevision: 0

    // Hands the typed text to the style and makes the row `step` away current,
    // wrapping around at both ends.
    function commitRow(colorId, text, step) {
        newNimbraStyle.changeColor(colorId, text);
        colorList.currentIndex = (colorList.currentIndex + step + colorList.count) % colorList.count;
    }

    function exportTo(fileUrl) {
        newNimbraStyle.exportCsv(fileUrl, rootWindow.fontSelectorVisible, level);
    }

    function importFrom(fileUrl) {
        newNimbraStyle.importCsv(fileUrl, level);
    }

    // -1 for a key that moves one row back, 1 for one row on, 0 for any other.
    function rowStep(key) {
        switch (key) {
        case Qt.Key_Backtab:
        case Qt.Key_Up:
            return -1;
        case Qt.Key_Tab:
        case Qt.Key_Enter:
        case Qt.Key_Return:
        case Qt.Key_Down:
            return 1;
        }
        return 0;
    }

    // #rrggbb, also for a colour with alpha.
    function colorText(color) {
        var name = color.toString();
        return name.length === 9 ? "#" + name.substring(3) : name;
    }

    height: 600
    color: Style.colors.contentBackground

    Connections {
        target: newNimbraStyle
        function onColorsChanged() {
            root.colorsRevision++;
        }
    }

    ComboBox {
        id: levelSelector
        objectName: "levelSelector"
        x: 15
        y: 10
        width: 100
        height: 30
        model: ["Basic", "Standard", "Advanced"]
        style: controlStyles.loginWindowComboBoxStyle
    }

    ScrollView {
        anchors.top: levelSelector.bottom
        anchors.topMargin: 4
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: fontRow.top
        style: controlStyles.scrollViewStyle

        ListView {
            id: colorList
            objectName: "colorList"
            focus: true
            model: newNimbraStyle.colorNames(root.level)
            highlight: Rectangle {
                color: Style.colors.contentBackground
            }
            Component.onCompleted: forceActiveFocus()

            delegate: FocusScope {
                id: colorRow

                readonly property string colorId: modelData
                readonly property color rowColor: {
                    root.colorsRevision;
                    return newNimbraStyle.getColor(colorId);
                }

                width: colorList.width
                height: 22

                MouseArea {
                    anchors.fill: parent
                    onPressed: colorList.currentIndex = index
                }

                Text {
                    id: colorLabel
                    textFormat: Text.PlainText
                    anchors.left: parent.left
                    anchors.leftMargin: 8
                    anchors.right: swatch.left
                    anchors.verticalCenter: parent.verticalCenter
                    text: colorRow.colorId
                    color: Style.colors.primaryContentText
                    font.family: Style.fontFamily
                    font.bold: /^group\d_/.test(colorRow.colorId)
                    elide: Text.ElideRight
                }

                Rectangle {
                    id: swatch
                    anchors.right: valueFrame.left
                    anchors.rightMargin: 8
                    anchors.verticalCenter: parent.verticalCenter
                    width: 50
                    height: 16
                    color: colorRow.rowColor
                    border.width: 1
                    border.color: Style.colors.separators
                }

                Rectangle {
                    id: valueFrame
                    anchors.right: parent.right
                    anchors.rightMargin: 8
                    anchors.verticalCenter: parent.verticalCenter
                    width: 64
                    height: 20
                    color: Style.colors.contentBackground
                    border.width: 1
                    border.color: Style.colors.separators

                    TextField {
                        objectName: "colorValue"
                        anchors.fill: parent
                        anchors.margins: 1
                        focus: true
                        text: root.colorText(colorRow.rowColor)
                        style: controlStyles.textFieldStyle
                        Keys.onPressed: {
                            var step = root.rowStep(event.key);
                            if (step === 0)
                                return;
                            event.accepted = true;
                            root.commitRow(colorRow.colorId, text, step);
                        }
                    }
                }
            }
        }
    }

    Item {
        id: fontRow
        objectName: "fontRow"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: buttons.top
        anchors.bottomMargin: 4
        height: rootWindow.fontSelectorVisible ? 22 : 0
        visible: rootWindow.fontSelectorVisible

        Text {
            textFormat: Text.StyledText
            anchors.left: parent.left
            anchors.leftMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            text: "<b>Font name</b>"
            color: Style.colors.primaryContentText
            font.family: Style.fontFamily
        }

        Item {
            id: fontSpacer
            anchors.right: fontField.left
            anchors.rightMargin: 8
            width: 50
            height: 16
        }

        TextField {
            id: fontField
            objectName: "fontValue"
            anchors.right: parent.right
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            width: 60
            text: newNimbraStyle.fontFamily
            style: controlStyles.textFieldStyle
            Keys.onPressed: {
                if (root.rowStep(event.key) === 0)
                    return;
                event.accepted = true;
                newNimbraStyle.fontFamily = text;
            }
        }
    }

    Row {
        id: buttons
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 10
        anchors.horizontalCenter: parent.horizontalCenter
        height: 40
        spacing: 10

        Repeater {
            model: [
                { name: "randomize", label: qsTranslate("QML::StyleView", "Randomize all") + Style.languageChange },
                { name: "invert", label: qsTranslate("QML::StyleView", "Invert all") + Style.languageChange },
                { name: "defaults", label: qsTranslate("QML::StyleView", "Defaults") + Style.languageChange },
                { name: "import", label: qsTranslate("QML::StyleView", "Import") + Style.languageChange },
                { name: "export", label: qsTranslate("QML::StyleView", "Export") + Style.languageChange }
            ]

            // Narrower than the usual padding, so that the five fit the minimum width.
            Tarvent.TextButton {
                objectName: modelData.name + "Button"
                anchors.verticalCenter: parent.verticalCenter
                implicitWidth: measuredTextWidth() + 14
                label: modelData.label
                onClicked: {
                    forceActiveFocus();
                    root.runAction(modelData.name);
                }
            }
        }
    }

    function runAction(name) {
        switch (name) {
        case "randomize":
            newNimbraStyle.randomizeAll(level);
            break;
        case "invert":
            newNimbraStyle.invertAll(level);
            break;
        case "defaults":
            newNimbraStyle.setDefaults(level, true);
            break;
        case "import":
            importDialog.open();
            break;
        case "export":
            exportDialog.open();
            break;
        }
    }

    FileDialog {
        id: importDialog
        objectName: "importDialog"
        selectExisting: true
        selectMultiple: false
        nameFilters: ["*.csv"]
        onAccepted: root.importFrom(fileUrl)
    }

    // The dialog offers no file name field to fill in: the suggested name
    // leads its filter.
    FileDialog {
        id: exportDialog
        objectName: "exportDialog"
        readonly property string suggestedName: rootWindow.fontSelectorVisible ? "style.csv"
                                                                               : "colors.csv"
        selectExisting: false
        defaultSuffix: "csv"
        nameFilters: [suggestedName + " (*.csv)"]
        onAccepted: root.exportTo(fileUrl)
    }

    ControlStyles {
        id: controlStyles
    }
}
