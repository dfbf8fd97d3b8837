import QtQuick 2.15
import Tarvent 2.0

// The License tab: the end-user licence of the translation catalogue, its
// addresses as links.
SelectableText {
    id: eula

    readonly property string eulaText: qsTranslate("QML::About", "EULA") + rootWindow.languageChangeProperty

    objectName: "eula"
    // Rich text joins lines: the licence's line breaks become breaks.
    text: QmlHelper.addHrefs(QmlHelper.toHtmlEscaped(eulaText)).replace(/\n/g, "<br>")
    Accessible.name: eulaText
    onLinkActivated: Qt.openUrlExternally(link)
}
