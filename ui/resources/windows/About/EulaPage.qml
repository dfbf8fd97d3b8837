import QtQuick 2.15
import Tarvent 2.0

// The License tab: the end-user licence of the translation catalogue, its
// addresses as links.
SelectableText {
    id: eula

    readonly property string eulaText: qsTranslate("QML::About", "EULA") + rootWindow.languageChangeProperty

    objectName: "eula"
    text: QmlHelper.addHrefs(QmlHelper.toHtmlEscaped(eulaText))
    Accessible.name: eulaText
    onLinkActivated: Qt.openUrlExternally(link)
}
