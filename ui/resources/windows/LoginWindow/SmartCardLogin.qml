import QtQuick 2.15
import Tarvent.Styles 2.0

// The certificates of the inserted smart card, one of which signs the user in.
Item {
    id: form

    readonly property var certificates: loginHandler.certificateDataModel
    readonly property int count: certificates ? certificates.count : 0

    signal accepted

    BaseControlStyles {
        id: styles
    }

    function storeSelection() {
        if (form.count > 0 && list.currentItem)
            loginHandler.certificateId = list.currentItem.certId;
    }

    Text {
        id: heading

        width: parent.width
        wrapMode: Text.WordWrap
        text: form.count > 0 ? qsTr("Available Certificates") + styles.languageChange
                             : qsTr("Could not find active certificates. Try reinserting your card. If problem persists contact your administrator")
                               + styles.languageChange
        textFormat: Text.PlainText
        renderType: styles.renderType
        font.family: styles.fontFamily
        font.pixelSize: 13
        font.bold: form.count > 0
        color: form.count > 0 ? styles.getColor("LoginText") : styles.getColor("ErrorText")
    }

    Rectangle {
        anchors.top: heading.bottom
        anchors.topMargin: 8
        anchors.bottom: parent.bottom
        width: parent.width
        visible: form.count > 0
        color: styles.getColor("ContentBackground")
        border.color: styles.getColor("Separators")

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
                color: ListView.isCurrentItem ? styles.getColor("CellSelectedBackground")
                                              : styles.getColor("ContentBackground")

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
                            renderType: styles.renderType
                            font.family: styles.fontFamily
                            font.pixelSize: 11
                            color: styles.getColor("LoginText")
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
