import QtQuick 2.15
import Tarvent 2.0
import Tarvent.Styles 2.0

// The Info tab: product, version, build, copyright and links; a Ctrl+click on
// the product name lists the diagnostic functions.
Column {
    id: info

    readonly property var linkTexts: ({
            "showSessionDebugWindow": qsTranslate("QML::About", "Show session debug"),
            "showQmlLoggerWindow": qsTranslate("QML::About", "Show QML Logger Window"),
            "showStyleView": qsTranslate("QML::About", "Show style view"),
            "showXmppDebugConsole": qsTranslate("QML::About", "Show XMPP debug console"),
            "crash": qsTranslate("QML::About", "Crash client")
        })
    readonly property bool termsShown: AppInfo.isLiveMeetingVariant && AppInfo.termsUrl !== ""
    readonly property bool privacyShown: AppInfo.privacyPolicyUrl !== ""
    property var shortcuts: []

    spacing: 9

    function linkText(name) {
        return (linkTexts[name] || "") + Style.languageChange;
    }

    // A link of the last row: taken by the Tab key, opened by click, Return, Enter or Space.
    component AboutLink: Text {
        signal activated

        activeFocusOnTab: true
        font.family: Style.fontFamily
        font.pixelSize: 11
        font.underline: activeFocus
        color: Style.colors.primaryButton
        Accessible.role: Accessible.Link
        Accessible.name: text
        Accessible.onPressAction: activated()
        Keys.onReturnPressed: activated()
        Keys.onEnterPressed: activated()
        Keys.onSpacePressed: activated()

        MouseArea {
            anchors.fill: parent
            cursorShape: Qt.PointingHandCursor
            onClicked: parent.activated()
        }
    }

    // A dotted separator line.
    component Separator: Text {
        clip: true
        font.pixelSize: 11
        color: Style.colors.primaryContentText
        text: ". ".repeat(80)
    }

    Connections {
        target: rootWindow
        function onShortcutsChanged() {
            if (shortcutList.visible)
                info.shortcuts = rootWindow.activeShortcuts();
        }
    }

    Text {
        id: productName
        objectName: "productName"
        textFormat: Text.PlainText
        font.family: Style.fontFamily
        font.pixelSize: 14
        font.bold: true
        color: Style.colors.primaryContentText
        text: rootWindow.productName

        MouseArea {
            anchors.fill: parent
            onClicked: {
                if (mouse.button === Qt.LeftButton && (mouse.modifiers & Qt.ControlModifier)) {
                    info.shortcuts = rootWindow.activeShortcuts();
                    shortcutList.visible = true;
                }
            }
        }
    }

    Column {
        id: shortcutList
        objectName: "shortcutList"
        visible: false

        Repeater {
            model: info.shortcuts
            delegate: Text {
                objectName: "shortcutLink"
                font.family: Style.fontFamily
                font.pixelSize: 12
                color: Style.colors.primaryButton
                text: info.linkText(modelData)

                MouseArea {
                    anchors.fill: parent
                    cursorShape: Qt.PointingHandCursor
                    onClicked: rootWindow.shortcutLinkClicked(modelData)
                }
            }
        }
    }

    SelectableText {
        width: info.width
        text: "<b>" + QmlHelper.toHtmlEscaped(root.infoTitle) + "</b><br>"
              + QmlHelper.toHtmlEscaped(root.infoDetails)
    }

    Separator {
        width: info.width
    }

    Column {
        width: info.width

        SelectableText {
            objectName: "versionBlock"
            width: parent.width
            font.pixelSize: 11
            text: "<b>" + QmlHelper.toHtmlEscaped(root.versionText) + "</b>"
                  + (root.accessCodeText !== "" ? "<br><b>" + QmlHelper.toHtmlEscaped(root.accessCodeText) + "</b>" : "")
        }
        SelectableText {
            objectName: "details"
            width: parent.width
            font.pixelSize: 11
            text: [QmlHelper.toHtmlEscaped(rootWindow.productName),
                QmlHelper.toHtmlEscaped(root.copyrightText),
                "<a style=\"text-decoration:none; color:" + Style.colors.primaryButton + "\" href=\""
                + QmlHelper.toHtmlEscaped(root.websiteUrl) + "\">"
                + QmlHelper.toHtmlEscaped(root.websiteText) + "</a>",
                QmlHelper.toHtmlEscaped(root.licenseText),
                QmlHelper.toHtmlEscaped(root.buildText)].join("<br>")
            onLinkActivated: Qt.openUrlExternally(link)
        }
    }

    Separator {
        width: info.width
        visible: info.termsShown || info.privacyShown
    }

    Row {
        objectName: "links"
        visible: info.termsShown || info.privacyShown
        spacing: 6

        AboutLink {
            visible: info.termsShown
            text: qsTranslate("QML::About", "Terms") + Style.languageChange
            onActivated: Qt.openUrlExternally(AppInfo.termsUrl)
        }
        Text {
            textFormat: Text.PlainText
            visible: info.termsShown && info.privacyShown
            font.family: Style.fontFamily
            font.pixelSize: 11
            color: Style.colors.primaryContentText
            text: "|"
        }
        AboutLink {
            visible: info.privacyShown
            text: qsTranslate("QML::About", "Privacy Policy") + Style.languageChange
            onActivated: Qt.openUrlExternally(AppInfo.privacyPolicyUrl)
        }
    }
}
