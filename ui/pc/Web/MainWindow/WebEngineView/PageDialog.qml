import QtQuick 2.15
import QtQuick.Controls 2.15 as Controls2
import QtQuick.Window 2.15
import QtWebEngine 1.10

// A page's alert, confirmation or prompt, titled with the page's origin only
// (the engine's own dialog shows the whole address, query included). The
// page's text is shown as plain text. Closing the window answers "Cancel".
Window {
    id: dialog

    property var request: null
    property string origin: ""
    property bool answered: false
    readonly property bool isPrompt: !!request
                                     && request.type === JavaScriptDialogRequest.DialogTypePrompt
    readonly property bool isAlert: !!request
                                    && request.type === JavaScriptDialogRequest.DialogTypeAlert

    function answer(accepted) {
        if (answered || !request)
            return;
        answered = true;
        if (!accepted)
            request.dialogReject();
        else if (isPrompt)
            request.dialogAccept(input.text);
        else
            request.dialogAccept();
        close();
    }

    title: origin
    modality: Qt.ApplicationModal
    flags: Qt.Dialog
    width: 400
    height: content.implicitHeight + 32
    visible: true
    onClosing: {
        answer(false);
        destroy();
    }

    Column {
        id: content
        x: 16
        y: 16
        width: dialog.width - 32
        spacing: 12

        Text {
            objectName: "pageDialogText"
            width: parent.width
            text: dialog.request ? dialog.request.message : ""
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            maximumLineCount: 20
            elide: Text.ElideRight
        }

        Controls2.TextField {
            id: input
            width: parent.width
            visible: dialog.isPrompt
            text: dialog.request && dialog.isPrompt ? dialog.request.defaultText : ""
        }

        Row {
            anchors.right: parent.right
            spacing: 8

            Controls2.Button {
                objectName: "pageDialogOk"
                text: qsTr("OK")
                onClicked: dialog.answer(true)
            }
            Controls2.Button {
                visible: !dialog.isAlert
                text: qsTr("Cancel")
                onClicked: dialog.answer(false)
            }
        }
    }
}
