import QtQuick 2.15
import Tarvent.Styles 2.0

// The row on top of the conversation: how far back the history reaches. Each
// link of the history-links model writes its age to the message model.
Item {
    id: row
    objectName: "chatHistoryRow"

    property var historyLinksModel: null
    property var messageSource: null
    readonly property int currentAge: messageSource && messageSource.currentHistoryAge !== undefined
                                      ? messageSource.currentHistoryAge : -1
    readonly property var textItem: null
    readonly property string rowSender: ""
    readonly property var rowTimestamp: undefined

    implicitHeight: linksRow.height + 20

    // The age of the link under the point goes to the message model.
    function clickAt(x, y) {
        for (var i = 0; i < ages.count; ++i) {
            var link = ages.itemAt(i);
            var p = mapToItem(link, x, y);
            if (link && link.contains(Qt.point(p.x, p.y))) {
                if (messageSource)
                    messageSource.currentHistoryAge = link.age;
                return true;
            }
        }
        return false;
    }

    Row {
        id: linksRow
        y: 10
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 14

        Text {
            text: qsTr("Show history:") + Style.languageChange
            textFormat: Text.PlainText
            font.family: Style.fontFamily
            font.pixelSize: 11
            color: Style.colors.secondaryContentText
            renderType: Style.renderType
        }

        // A handful of ages: a Repeater is right here.
        Repeater {
            id: ages
            model: row.historyLinksModel

            Text {
                objectName: "chatHistoryLink"
                readonly property int age: model.historyLink !== undefined ? model.historyLink : index
                readonly property bool current: age === row.currentAge
                text: model.display !== undefined ? String(model.display) : ""
                textFormat: Text.PlainText
                font.family: Style.fontFamily
                font.pixelSize: 11
                font.underline: !current
                font.bold: current
                color: current ? Style.colors.primaryContentText : Style.colors.accentText
                renderType: Style.renderType
            }
        }
    }
}
