import QtQuick 2.15
import Tarvent 2.0
import Tarvent.Controls 2.0
import Tarvent.Styles 2.0

// One button per communication action of the session's actions provider,
// shown, enabled and pressed as the session's call allows.
Row {
    id: group

    // The Toolbar the buttons belong to.
    property var host: null
    readonly property var session: host ? host.session : null
    readonly property var provider: host ? host.actionsProvider : null
    // Bumped as the repeater makes or drops a button: made in the background
    // (an asynchronous loader), a button comes after the count changed.
    property int buttonsRevision: 0
    readonly property bool hasVisibleButton: {
        void buttonsRevision;
        for (var i = 0; i < repeater.count; ++i) {
            var item = repeater.itemAt(i);
            if (item && item.shown)
                return true;
        }
        return false;
    }
    readonly property var callButton: (buttonsRevision, buttonFor(Action.Call))
    readonly property var videoButton: (buttonsRevision, buttonFor(Action.VideoCall))
    // Bumped when the session's state or video changes: the descriptions follow.
    property int descriptionRevision: 0

    readonly property var imageNames: {
        var names = {};
        names[Action.Call] = "call";
        names[Action.JaskCall] = "jask_call";
        names[Action.VideoCall] = "videocall";
        names[Action.Chat] = "chat";
        return names;
    }

    function buttons() {
        var list = [];
        for (var i = 0; i < repeater.count; ++i)
            list.push(repeater.itemAt(i));
        return list;
    }

    function buttonFor(id) {
        for (var i = 0; i < repeater.count; ++i) {
            var item = repeater.itemAt(i);
            if (item && item.action && item.action.id === id)
                return item;
        }
        return null;
    }

    function shownFor(action) {
        if (!session || session.isCrossLaunchSession || host.hideCommunicationButtons)
            return false;
        switch (action.id) {
        case Action.Chat:
            return !session.chatActive;
        case Action.Call:
        case Action.JaskCall:
            return !host.call;
        case Action.VideoCall:
            return AppInfo.isUCaaSVariant || !AppInfo.isLiveMeetingVariant || host.videoCall;
        default:
            return false;
        }
    }

    function enabledFor(action) {
        switch (action.id) {
        case Action.VideoCall:
            return action.enabled && host.callState !== Call.WaitingForThem
                    && host.callState !== Call.WaitingForUs;
        case Action.Call:
            return action.enabled && !host.disableOnHangup;
        default:
            return action.enabled;
        }
    }

    function activeFor(action, enabled) {
        switch (action.id) {
        case Action.Call:
            return !!host.call && !host.jaskCall;
        case Action.JaskCall:
            return !!host.call && host.jaskCall;
        case Action.VideoCall:
            return host.videoCall && enabled && (!AppInfo.isLiveMeetingVariant
                                                    || !host.call.outgoingVideoBlocked);
        default:
            return false;
        }
    }

    // With Ctrl, Alt and Shift held the tooltip also names the action's state.
    function tooltipFor(action, description) {
        var debugModifiers = Qt.ControlModifier | Qt.AltModifier | Qt.ShiftModifier;
        if ((AppInfo.keyboardModifiers() & debugModifiers) === debugModifiers)
            return description + "\n" + JSON.stringify({ id: action.id, enabled: action.enabled });
        return description;
    }

    spacing: 1

    Connections {
        target: group.session
        ignoreUnknownSignals: true
        function onSessionStateChanged() { ++group.descriptionRevision; }
        function onVideoStateChanged() { ++group.descriptionRevision; }
    }

    Repeater {
        id: repeater
        model: group.provider
        onItemAdded: ++group.buttonsRevision
        onItemRemoved: ++group.buttonsRevision

        Button {
            id: button
            readonly property var action: model.action
            // Empty for the provider's actions that have no button here;
            // their buttons stay hidden and load no image.
            readonly property string imageName: action ? group.imageNames[action.id] || "" : ""
            readonly property bool shown: imageName !== "" && group.shownFor(action)
            property bool keyboardClick: false
            objectName: imageName !== "" ? "communicationButton" + imageName : ""
            width: 32
            height: 32
            visible: shown
            activeFocusOnTab: shown
            useHoverBackground: true
            useActive: true
            image_base: imageName !== "" ? Style.brandedImage("windows/MainWindow/" + imageName) : ""
            enabled: !!action && group.enabledFor(action)
            active: !!action && group.activeFor(action, enabled)
            description: action ? QmlHelper.getTooltip(action.id, group.provider)
                                  + (group.descriptionRevision, "") + Style.languageChange : ""

            onEntered: {
                if (enabled && description !== "")
                    group.host.showTooltip(group.tooltipFor(action, description));
            }
            onExited: group.host.hideTooltip()
            onClicked: {
                if (!active || action.id === Action.VideoCall)
                    action.trigger();
                if (!mouse)
                    group.host.commButtonClickedOnTab(button);
            }
        }
    }
}
