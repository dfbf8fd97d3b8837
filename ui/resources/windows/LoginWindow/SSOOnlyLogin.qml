import QtQuick 2.15
import Tarvent.Styles 2.0

// Notice of the single-sign-on modes: the provider's page signs the user in.
Item {
    id: notice

    property string modeName

    implicitHeight: message.implicitHeight

    Text {
        id: message

        width: parent.width
        wrapMode: Text.WordWrap
        horizontalAlignment: Text.AlignHCenter
        text: qsTr("By clicking the below \"Sign In\" button, you will be redirected to %1 login screen.")
              .arg(notice.modeName) + Style.languageChange
        textFormat: Text.PlainText
        renderType: Style.renderType
        font.family: Style.fontFamily
        font.pixelSize: 13
        color: Style.colors.loginText
    }
}
