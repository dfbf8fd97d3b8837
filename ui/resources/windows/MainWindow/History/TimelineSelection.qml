import QtQuick 2.15
import Tarvent 2.0
import Tarvent.Controls 2.0
import Tarvent.Styles 2.0
import "../emptyStates.js" as EmptyStates

// The tabs of the call history (calls, voice mail) in equal shares of the
// width, each an icon with a badge of its new items; shown with two tabs or
// more. A click filters the history and moves the focus into its list.
FocusScope {
    id: strip
    objectName: "timelineSelection"

    property var tabsModel: null
    // The filter shown (TimelineFilter.Call 1, TimelineFilter.VoiceMail 2).
    property int filterType: EmptyStates.FilterCall
    property int missedCallsCount: 0
    property int unreadVoiceMailsCount: 0
    // Whether the list of the shown filter is empty.
    property bool listEmpty: false
    readonly property int count: tabs.count

    signal tabClicked(int row, int type)
    signal focusList

    // Gives the focus to the first tab that is not the shown one.
    function takeFocus() {
        for (var i = 0; i < tabs.count; ++i) {
            var tab = tabs.itemAt(i);
            if (tab && !tab.current) {
                tab.forceActiveFocus();
                return;
            }
        }
    }

    function badgeText(type) {
        var count = type === EmptyStates.FilterVoiceMail ? unreadVoiceMailsCount
                                                         : type === EmptyStates.FilterCall
                                                           ? missedCallsCount : 0;
        return count >= 100 ? "99+" : String(count);
    }

    visible: tabs.count > 1
    height: visible ? 40 : 0

    ToolTip {
        id: tip
    }

    Row {
        anchors.fill: parent

        Repeater {
            id: tabs
            model: strip.tabsModel

            delegate: FocusScope {
                id: tab
                readonly property int row: index
                readonly property int type: model.filterType
                readonly property bool current: strip.filterType === type
                readonly property string toolTip: strip.tabsModel
                                                  && strip.tabsModel.getToolTip
                                                  ? strip.tabsModel.getToolTip(index) : ""
                readonly property string badge: strip.badgeText(type)
                readonly property bool badgeShown: badge !== "0"
                objectName: "timelineTab_" + type
                width: strip.width / Math.max(1, tabs.count)
                height: strip.height
                activeFocusOnTab: true

                Accessible.role: Accessible.PageTab
                Accessible.name: toolTip
                Accessible.description: "%1 %2, %3 %4"
                    .arg(current && strip.listEmpty ? qsTr("No") : "")
                    .arg(toolTip)
                    .arg(badgeShown ? badge : "")
                    .arg(badgeShown ? qsTr("new") : "")
                    + Style.languageChange
                Accessible.onPressAction: strip.tabClicked(row, type)

                Keys.onDownPressed: strip.focusList()
                Keys.onSpacePressed: strip.tabClicked(row, type)
                Keys.onReturnPressed: strip.tabClicked(row, type)

                Rectangle {
                    anchors.fill: parent
                    color: Style.colors.hoverBackground
                    opacity: mouse.containsMouse || tab.activeFocus ? 0.08 : 0
                }

                Image {
                    id: icon
                    anchors.centerIn: parent
                    width: 20
                    height: 20
                    sourceSize: Qt.size(20, 20)
                    source: {
                        var path = String(model.display);
                        if (path === "")
                            return "";
                        if (path.indexOf("image://") !== 0)
                            path = Style.brandedImage(path);
                        return path.indexOf(".png") < 0
                                ? path + "_normal.png" : path;
                    }
                }

                Rectangle {
                    objectName: "timelineBadge"
                    visible: tab.badgeShown
                    anchors.left: icon.right
                    anchors.leftMargin: -6
                    anchors.bottom: icon.top
                    anchors.bottomMargin: -8
                    height: 16
                    width: Math.max(16, badgeLabel.implicitWidth + 8)
                    radius: 8
                    color: Style.colors.badgeBackground

                    Text {
                        id: badgeLabel
                        objectName: "timelineBadgeText"
                        anchors.centerIn: parent
                        textFormat: Text.PlainText
                        text: tab.badge
                        font.family: Style.fontFamily
                        font.pixelSize: 10
                        font.weight: Font.DemiBold
                        color: Style.colors.badgeText
                        renderType: Style.renderType
                    }
                }

                Rectangle {
                    objectName: "timelineUnderline"
                    anchors.bottom: parent.bottom
                    width: parent.width
                    height: tab.current ? 3 : 1
                    color: tab.current ? Style.colors.callHistoryUnderline
                                       : Style.colors.selectedCallHistoryBackground
                }

                MouseArea {
                    id: mouse
                    anchors.fill: parent
                    hoverEnabled: true
                    onEntered: tip.showToolTip(tab.toolTip)
                    onExited: tip.hideToolTip()
                    onClicked: {
                        tip.hideToolTip();
                        strip.tabClicked(tab.row, tab.type);
                        strip.focusList();
                    }
                }
            }
        }
    }
}
