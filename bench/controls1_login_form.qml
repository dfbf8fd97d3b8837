// A login form in Qt Quick Controls 1, run by qmlscene with the software
// renderer: the comparison point of the start-up benchmark beside the
// minimal window.
import QtQuick 2.15
import QtQuick.Controls 1.4
import QtQuick.Layouts 1.15
import QtQuick.Window 2.15

ApplicationWindow {
    width: 360
    height: 480
    visible: true
    title: "Sign in"

    ColumnLayout {
        anchors.centerIn: parent
        width: 280
        spacing: 12

        Label {
            text: "Sign in"
            font.pixelSize: 22
        }
        TextField {
            Layout.fillWidth: true
            placeholderText: "User name"
            focus: true
        }
        TextField {
            Layout.fillWidth: true
            placeholderText: "Password"
            echoMode: TextInput.Password
        }
        CheckBox {
            text: "Remember me"
        }
        ComboBox {
            Layout.fillWidth: true
            model: ["English", "Deutsch", "Français"]
        }
        Button {
            Layout.fillWidth: true
            text: "Sign In"
            isDefault: true
        }
    }
}
