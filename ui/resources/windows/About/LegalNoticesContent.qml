import QtQuick 2.15
import Tarvent 2.0
import Tarvent.Styles 2.0

// The Legal Notices tab: a link to the legal notices on the web.
SelectableText {
    id: notices

    readonly property string address: qsTranslate("QML::About", "https://www.tarvent.example/legal") + rootWindow.languageChangeProperty

    objectName: "legalNotices"
    text: QmlHelper.toHtmlEscaped(qsTranslate("QML::About", "Please see the link below for legal notices:"))
          + "<br><br><a style=\"text-decoration:none; color:" + Style.colors.primaryButton
          + "\" href=\"" + QmlHelper.toHtmlEscaped(address) + "\">" + QmlHelper.toHtmlEscaped(address) + "</a>"
          + rootWindow.languageChangeProperty
    Accessible.onPressAction: Qt.openUrlExternally(address)
    onLinkActivated: Qt.openUrlExternally(link)
}
