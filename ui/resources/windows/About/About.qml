import QtQuick 2.15
import QtQuick.Controls 1.4 as Controls
import Tarvent 2.0
import Tarvent.Styles 2.0

// The About window: a tab bar and the page of the active tab below it.
Rectangle {
    id: root

    readonly property string lc: Style.languageChange
    readonly property string infoTitle: qsTranslate("QML::About", "All-in-one unified communications") + lc
    readonly property string infoDetails: qsTranslate("QML::About", "Leverage the power of %1 to allow users to access business communications and collaboration services from their favorite devices - wherever they happen to be.").arg(rootWindow.productName) + lc
    readonly property string versionText: qsTranslate("QML::About", "Version %1").arg(AppInfo.patchVersion) + lc
    readonly property string accessCodeText: AppInfo.isUCaaSVariant
                                             ? qsTranslate("QML::About", "Access Code %1").arg(AppInfo.accessCode) + lc
                                             : ""
    readonly property string copyrightText: qsTranslate("QML::About", "Copyright © %1 %2. All rights reserved.").arg(rootWindow.buildYear).arg(rootWindow.organizationName) + lc
    readonly property string websiteText: qsTranslate("QML::About", "www.tarvent.example") + lc
    readonly property string websiteUrl: qsTranslate("QML::About", "https://www.tarvent.example") + lc
    readonly property string licenseText: qsTranslate("QML::About", "This application contains software licensed under the GNU Lesser General Public License version 3, provided with no warranty. See https://www.gnu.org/licenses/lgpl-3.0.html") + lc
    readonly property string buildText: qsTranslate("QML::About", "Build %1").arg(AppInfo.version) + lc
    property int activeTab: 1

    width: 360
    height: 360
    color: Style.colors.contentBackground

    onActiveTabChanged: scroll.flickableItem.contentY = 0

    Tabs {
        id: tabs
        objectName: "tabs"
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        height: 50
        activeTab: root.activeTab
        pageDescription: [rootWindow.productName, root.infoTitle, root.infoDetails,
            root.versionText, root.accessCodeText, rootWindow.productName, root.copyrightText,
            root.websiteText, root.licenseText, root.buildText].filter(function (text) {
                return text !== "";
            }).join(", ")
        onTabClicked: root.activeTab = tab
    }

    Controls.ScrollView {
        id: scroll
        anchors.top: tabs.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 10
        horizontalScrollBarPolicy: Qt.ScrollBarAlwaysOff

        Loader {
            id: page
            objectName: "page"
            width: scroll.viewport.width
            source: ["qrc:/windows/About/Info.qml", "qrc:/windows/About/EulaPage.qml",
                "qrc:/windows/About/LegalNoticesContent.qml"][root.activeTab - 1]
        }
    }
}
