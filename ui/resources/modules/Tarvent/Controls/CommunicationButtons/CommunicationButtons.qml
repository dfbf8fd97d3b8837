import QtQuick 2.15
import Tarvent 2.0
import Tarvent.Styles 2.0
import Tarvent.Utils 2.0
import "../Button"

// One image button per communication action of a contact; each button also
// takes contacts dropped on it.
Row {
    id: buttons

    // Core-library actions with `id`, `enabled` and `trigger()`.
    property var model: []
    property var actionsToShow: [Action.Call, Action.JaskCall, Action.VideoCall]
    property int contactPropertyType: 0

    readonly property var imageNames: {
        var names = {};
        names[Action.Call] = "call";
        names[Action.JaskCall] = "jask_call";
        names[Action.VideoCall] = "videocall";
        names[Action.Chat] = "chat";
        names[Action.Email] = "email";
        names[Action.Webcollab] = "webcollab";
        return names;
    }
    readonly property var shownActions: (model || []).filter(function (action) {
        return !!action && imageNames[action.id] !== undefined
                && actionsToShow.indexOf(action.id) !== -1;
    })

    signal showTooltip(string text)
    signal hideTooltip

    function tooltipOf(action) {
        var provider = typeof rootWindow !== "undefined" && rootWindow ? rootWindow.actionsProvider
                                                                       : null;
        return QmlHelper.getTooltip(action.id, provider || null);
    }

    function triggerAction(action) {
        if (contactPropertyType !== 0)
            action.contactPropertyType = contactPropertyType;
        action.trigger();
    }

    Repeater {
        model: buttons.shownActions

        Button {
            id: actionButton

            width: 32
            height: 32
            image_base: Style.brandedImage("windows/MainWindow/" + buttons.imageNames[modelData.id])
            useHoverBackground: true
            useActive: true
            enabled: modelData.enabled
            description: buttons.tooltipOf(modelData)

            onEntered: buttons.showTooltip(description)
            onExited: buttons.hideTooltip()
            onClicked: {
                buttons.triggerAction(modelData);
                buttons.hideTooltip();
            }

            DropArea {
                anchors.fill: parent
                keys: [DragHelper.nimbraContactFmt]
                enabled: !dropPause.running
                onDropped: {
                    buttons.triggerAction(modelData);
                    dropPause.restart();
                }
            }

            // Drops are ignored for a moment after one was taken.
            Timer {
                id: dropPause
                interval: 100
            }
        }
    }
}
