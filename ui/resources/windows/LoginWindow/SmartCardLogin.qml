import QtQuick 2.15
import Tarvent 2.0
import Tarvent.Styles 2.0

// The certificates of the inserted smart card, one of which signs the user in.
Item {
    id: form

    readonly property QAbstractItemModel certificates: loginHandler.certificateDataModel
    readonly property int count: certificates ? certificates.count : 0

    signal accepted

    function storeSelection() {
        if (form.count > 0 && list.currentItem)
            loginHandler.certificateId = list.currentItem.certId;
    }

    Text {
        id: heading

        width: parent.width
        wrapMode: Text.WordWrap
        text: form.count > 0 ? qsTr("Available Certificates") + Style.languageChange
                             : qsTr("Could not find active certificates. Try reinserting your card. If problem persists contact your administrator")
                               + Style.languageChange
        textFormat: Text.PlainText
        renderType: Style.renderType
        font.family: Style.fontFamily
        font.pixelSize: 13
        font.bold: form.count > 0
        color: form.count > 0 ? Style.colors.loginText : Style.colors.errorText
    }

    Rectangle {
        anchors.top: heading.bottom
        anchors.topMargin: 8
        anchors.bottom: parent.bottom
        width: parent.width
        visible: form.count > 0
        color: Style.colors.contentBackground
        border.color: Style.colors.separators

        ListView {
            id: list

            anchors.fill: parent
            anchors.margins: 1
            clip: true
            model: form.certificates
            currentIndex: loginHandler.indexOfLastSelectedCertificate()
            onCurrentIndexChanged: form.storeSelection()
            onCountChanged: form.storeSelection()

            delegate: Rectangle {
                readonly property string certId: model.CertID

                width: list.width
                height: 80
                color: ListView.isCurrentItem ? Style.colors.cellSelectedBackground
                                              : Style.colors.contentBackground

                Column {
                    anchors.fill: parent
                    anchors.margins: 8
                    spacing: 2

                    Repeater {
                        model: [qsTr("Issued to: %1").arg(Subject),
                                qsTr("Intended Purpose: %1%2")
                                .arg(rootWindow.getTranslatedStringForIntendedPurpose(IntendedPurpose))
                                .arg(UnknownIntendedPurpose),
                                qsTr("Expiration Date: %1").arg(NotValidAfter),
                                qsTr("Serial Number: %1").arg(Serial)]

                        Text {
                            width: parent.width
                            elide: Text.ElideRight
                            text: modelData
                            textFormat: Text.PlainText
                            renderType: Style.renderType
                            font.family: Style.fontFamily
                            font.pixelSize: 11
                            color: Style.colors.loginText
                        }
                    }
                }

                MouseArea {
                    anchors.fill: parent
                    onClicked: list.currentIndex = index
                    onDoubleClicked: form.accepted()
                }
            }
        }
    }

    Component.onCompleted: storeSelection()
}
