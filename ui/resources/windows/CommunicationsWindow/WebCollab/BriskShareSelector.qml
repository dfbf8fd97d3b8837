import QtQuick 2.15
import Tarvent 2.0
import Tarvent.Controls 2.0
import Tarvent.Styles 2.0
import Tarvent.Utils 2.0

// The "Share" window's content: a preview of the chosen target, the
// displays and applications to choose from, "Start Sharing" and "Cancel".
Rectangle {
    id: selector
    objectName: "shareSelector"

    readonly property var session: rootWindow.session
    readonly property var webCollab: session ? session.webcollab : null
    readonly property var shareHandler: session ? session.shareHandler : null
    property var currentScraper: null
    readonly property int buttonWidth: 100
    readonly property int buttonHeight: 30
    readonly property int margins: 10
    readonly property int headerFontSize: 12
    readonly property int noteFontSize: 11
    readonly property bool showParticipantShareDisabledError: !!session && !!session.isGroup
                                                              && !session.isSessionOwner
                                                              && !!shareHandler
                                                              && !shareHandler.isParticipantShareEnabled

    width: 653
    height: 450
    color: Style.colors.contentBackground
    focus: true

    ShareEnabler {
        id: enabler
        session: selector.session
        checkForPreparing: false
    }

    function isWindowScraper(scraper) {
        return !!webCollab && !!webCollab.windowModel && scraper === webCollab.windowModel.windowScraper;
    }

    function commitWindowSelection() {
        if (isWindowScraper(webCollab.currentScraper))
            webCollab.windowModel.setWindowsForScraping();
    }

    function choose(scraper) {
        if (webCollab && webCollab.windowModel)
            webCollab.windowModel.unSelectWindows();
        currentScraper = scraper;
    }

    function startSharing() {
        webCollab.currentScraper = currentScraper;
        commitWindowSelection();
        console.info("Scraper being shared is: " + (currentScraper ? currentScraper.name : ""));
        shareHandler.startShare();
        rootWindow.accepted();
    }

    function cancel() {
        rootWindow.reEnableAero();
        if (webCollab && webCollab.windowModel) {
            webCollab.windowModel.rollBackWindowSelection();
            commitWindowSelection();
        }
        rootWindow.cancelled();
    }

    Component.onCompleted: {
        if (!webCollab)
            return;
        if (!webCollab.canStart)
            webCollab.setDefaultScraper();
        webCollab.setAero(false);
        currentScraper = webCollab.currentScraper;
    }

    Connections {
        target: selector.webCollab
        function onCurrentScraperChanged() {
            selector.currentScraper = selector.webCollab.currentScraper;
        }
    }

    onCurrentScraperChanged: {
        if (currentScraper) {
            loading.visible = true;
            preview.loadFromScraper(currentScraper);
        } else if (webCollab && webCollab.currentScraper) {
            currentScraper = webCollab.currentScraper;
        } else {
            loading.visible = false;
            preview.clear();
        }
    }

    Keys.onReleased: {
        if (event.matches(StandardKey.Refresh) && webCollab) {
            webCollab.updateScrapers();
            event.accepted = true;
        }
    }

    Column {
        id: content
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: buttons.top
        anchors.margins: selector.margins
        spacing: selector.margins
        visible: !selector.showParticipantShareDisabledError

        Rectangle {
            id: previewArea
            width: parent.width
            height: 185
            color: Style.colors.callBackground
            radius: 4

            Text {
                id: previewTitle
                anchors.left: parent.left
                anchors.top: parent.top
                anchors.margins: 6
                text: qsTr("Preview") + rootWindow.languageChangeProperty
                textFormat: Text.PlainText
                font.family: Style.fontFamily
                font.pixelSize: selector.headerFontSize
                color: Style.colors.secondaryContentText
                renderType: Style.renderType
            }

            FutureImage {
                id: preview
                objectName: "sharePreview"
                anchors.fill: parent
                anchors.margins: selector.margins
                anchors.topMargin: previewTitle.height + selector.margins
                reloadInterval: 400
                smooth: true
                onImageLoadedChanged: {
                    if (imageLoaded)
                        loading.visible = false;
                }
            }

            Column {
                id: loading
                objectName: "previewLoading"
                anchors.centerIn: parent
                spacing: 15
                visible: false

                AnimatedImage {
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 20
                    height: 6
                    source: "qrc:/loading_icon.gif"
                    playing: loading.visible && selector.visible
                }

                Text {
                    text: qsTr("Loading Preview") + rootWindow.languageChangeProperty
                    textFormat: Text.PlainText
                    font.family: Style.fontFamily
                    font.pixelSize: 12
                    color: Style.colors.secondaryContentText
                    renderType: Style.renderType
                }
            }
        }

        Text {
            objectName: "selectTargetHeading"
            text: qsTr("Select Display or Application") + rootWindow.languageChangeProperty
            textFormat: Text.PlainText
            font.family: Style.fontFamily
            font.pixelSize: selector.headerFontSize
            font.weight: Font.Medium
            color: Style.colors.primaryContentText
            renderType: Style.renderType
        }

        Text {
            width: parent.width
            wrapMode: Text.Wrap
            text: qsTr("Note: Minimized windows cannot be shared. Re-open window to select it and press %1 to refresh.")
                  .arg(QmlHelper.standardKeyToString(StandardKey.Refresh)) + rootWindow.languageChangeProperty
            textFormat: Text.PlainText
            font.family: Style.fontFamily
            font.pixelSize: selector.noteFontSize
            color: Style.colors.secondaryContentText
            renderType: Style.renderType
        }

        Row {
            width: parent.width
            height: parent.height - y
            spacing: selector.margins

            GridView {
                id: displays
                objectName: "displayGrid"
                width: (count > 1 ? 2 * cellWidth : cellWidth) + 10
                height: parent.height
                cellWidth: 85
                cellHeight: 85
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                model: selector.webCollab ? selector.webCollab.displayScraperModel : null
                delegate: DisplayDelegate {
                    selected: scrapingObject === selector.currentScraper
                    onClicked: selector.choose(scrapingObject)
                }
            }

            Rectangle {
                width: 1
                height: parent.height
                color: Style.colors.separators
            }

            GridView {
                id: applications
                objectName: "applicationGrid"
                width: parent.width - displays.width - 1 - 2 * parent.spacing
                height: parent.height
                cellWidth: 60
                cellHeight: 85
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                model: selector.webCollab ? selector.webCollab.applicationScraperModel : null
                delegate: ApplicationSelectorDelegate {
                    selected: scrapingObject === selector.currentScraper
                    applicationIcons: selector.webCollab ? selector.webCollab.applicationIcons : null
                    onClicked: {
                        selector.choose(scrapingObject);
                        applications.positionViewAtIndex(index, GridView.Contain);
                    }
                }

                Text {
                    objectName: "applicationsEmptyText"
                    anchors.fill: parent
                    anchors.margins: 6
                    visible: applications.count === 0
                    wrapMode: Text.Wrap
                    text: (applications.model && applications.model.updating
                           ? qsTr("Refreshing applications list. Please wait.")
                           : qsTr("You can also select to share only a single app. Launch one now to see that option here."))
                          + rootWindow.languageChangeProperty
                    textFormat: Text.PlainText
                    font.family: Style.fontFamily
                    font.pixelSize: 16
                    color: Style.colors.secondaryContentText
                    renderType: Style.renderType
                }
            }
        }
    }

    Text {
        objectName: "participantShareDisabledText"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: buttons.top
        anchors.margins: selector.margins
        visible: selector.showParticipantShareDisabledError
        horizontalAlignment: Text.AlignRight
        wrapMode: Text.Wrap
        text: qsTr("Owner has disabled sharing for participants. Sharing is view only.")
              + rootWindow.languageChangeProperty
        textFormat: Text.PlainText
        font.family: Style.fontFamily
        font.pixelSize: 12
        color: Style.colors.errorText
        renderType: Style.renderType
    }

    Row {
        id: buttons
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: selector.margins
        spacing: selector.margins

        TextButton {
            id: startButton
            objectName: "startSharingButton"
            width: Math.max(implicitWidth, selector.buttonWidth)
            height: selector.buttonHeight
            enabled: !!selector.currentScraper && (enabler.canShare || enabler.canStop)
                     && !selector.showParticipantShareDisabledError
            opacity: enabled ? 1 : 0.5
            color: Style.colors.primaryButton
            textColor: Style.colors.primaryText
            label: qsTr("Start Sharing") + rootWindow.languageChangeProperty
            onClicked: selector.startSharing()
        }

        TextButton {
            objectName: "cancelButton"
            width: selector.buttonWidth
            height: selector.buttonHeight
            color: "transparent"
            border.width: 1
            border.color: Style.colors.primaryButton
            textColor: Style.colors.primaryButton
            label: qsTr("Cancel") + rootWindow.languageChangeProperty
            onClicked: selector.cancel()
        }
    }
}
