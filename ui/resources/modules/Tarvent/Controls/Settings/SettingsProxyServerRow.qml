import QtQuick 2.15
import Tarvent 2.0
import Tarvent.Styles 2.0

// A proxy server and its port, as two properties of the proxy item.
Item {
    id: row

    property var modelData: null
    property string serverProperty
    property string portProperty
    property alias serverText: server.placeholderText
    readonly property alias serverField: server

    height: server.height

    SettingsInputField {
        id: server
        width: (row.width - 5) * 0.75
        target: row.modelData
        textProperty: row.serverProperty
        maximumLength: QmlHelper.getURLMaxLength()
        validatorRegExp: row.modelData.validatorRegExp
    }

    SettingsInputField {
        anchors.right: parent.right
        width: (row.width - 5) * 0.25
        target: row.modelData
        textProperty: row.portProperty
        placeholderText: qsTr("Port") + Style.languageChange
        validator: IntValidator {
            bottom: 0
            top: QmlHelper.getPortMaxValue()
        }
    }
}
