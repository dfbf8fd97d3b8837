import QtQuick 2.15
import Tarvent 2.0
import Tarvent.Styles 2.0
import "views.js" as Views

// The narrow column of view buttons at the left of the main window: the
// configured buttons in their order and the options button at the bottom.
Rectangle {
    id: pane

    // The window object: its left-pane models, web buttons and helpers.
    property var host: null
    property var activeView: null
    property var menuHandler: null
    property var badgeHandler: null
    readonly property var buttonsModel: host ? host.leftpaneButtonsModel : null
    readonly property string activeState: activeView ? activeView.state : ""
    readonly property int activeIndex: activeView ? activeView.buttonIndex : 0
    // The middle of the button whose tooltip shows, in the pane.
    property real tooltipY: 0

    signal leftPaneButtonClicked(string viewName, int buttonType, int buttonIndex, int focusReason)
    signal showTooltip(string text)
    signal hideTooltip

    // The view to show when a web button cannot open: the configured default,
    // never a web button.
    function fallBackToDefaultView() {
        if (!buttonsModel || buttonsModel.lastActiveView !== 6 || !activeView)
            return;
        var name = buttonsModel.getConfDefaultButtonAsString();
        var type = name === "" ? 0 : buttonsModel.confNameToButtonType(name);
        if (type === 6)
            type = 0;
        activeView.state = Views.viewName(type);
        buttonsModel.setLastActiveView(type, buttonsModel.confNameToButtonIndex(name));
    }

    objectName: "leftPane"
    width: 40
    color: Style.colors.tertiaryBackground
    Accessible.role: Accessible.Grouping
    Accessible.name: qsTr("View")

    Component.onCompleted: {
        if (buttonsModel && activeView) {
            activeView.buttonIndex = buttonsModel.lastActiveIndex;
            activeView.state = Views.viewName(buttonsModel.lastActiveView);
        }
    }

    Column {
        anchors.top: parent.top
        anchors.topMargin: 6
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 1

        Repeater {
            model: pane.host ? pane.host.leftpaneButtonsSorted : null

            delegate: Loader {
                id: buttonLoader
                readonly property int type: model.buttonType
                readonly property int viewIndex: model.buttonIndex
                readonly property string image: model.display
                readonly property string tooltip: model.toolTip !== undefined ? model.toolTip : ""
                source: {
                    switch (type) {
                    case 0: return "ContactsButton.qml";
                    case 2: return "CallHistoryViewButton.qml";
                    case 3: return "ChatHistoryViewButton.qml";
                    case 6: return "WebButton.qml";
                    case 7: return "PlexaButton.qml";
                    default: return "ViewButton.qml";
                    }
                }
                onLoaded: {
                    var button = item;
                    button.buttonType = type;
                    button.buttonIndex = viewIndex;
                    button.imageBase = Qt.binding(function () { return buttonLoader.image; });
                    if (type !== 6 && type !== 7)
                        button.description = pane.buttonsModel
                                ? pane.buttonsModel.getToolTip(type) : tooltip;
                    button.activeState = Qt.binding(function () { return pane.activeState; });
                    if (button.menuHandler !== undefined)
                        button.menuHandler = pane.menuHandler;
                    if (button.badgeHandler !== undefined)
                        button.badgeHandler = pane.badgeHandler;
                    if (type === 6) {
                        button.host = pane.host;
                        button.activeIndex = Qt.binding(function () { return pane.activeIndex; });
                        button.fallBackToDefaultView.connect(pane.fallBackToDefaultView);
                    }
                    button.leftPaneButtonClicked.connect(pane.leftPaneButtonClicked);
                    button.showTooltip.connect(function (text) {
                        pane.tooltipY = button.mapToItem(pane, 0, button.height / 2).y;
                        pane.showTooltip(text);
                    });
                    button.hideTooltip.connect(pane.hideTooltip);
                }
            }
        }
    }

    SettingsButton {
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 8
        anchors.horizontalCenter: parent.horizontalCenter
        imageBase: Style.brandedImage("windows/MainWindow/lp_callsettings")
        activeState: pane.activeState
        callSettingsHelper: pane.host ? pane.host.callSettingsToolbarHelper : null
        onLeftPaneButtonClicked: pane.leftPaneButtonClicked(viewName, buttonType, buttonIndex,
                                                            focusReason)
        onShowTooltip: {
            pane.tooltipY = y + height / 2;
            pane.showTooltip(text);
        }
        onHideTooltip: pane.hideTooltip()
    }
}
