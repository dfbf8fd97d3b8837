import QtQuick 2.15
import Tarvent 2.0
import Tarvent.Controls 2.0
import Tarvent.Styles 2.0
import Tarvent.Utils 2.0

// The header's share button: opens the share selector, starts an external
// web collaboration's share, or stops the own share. Sessions whose sharing or
// chat the API disabled show none. With Ctrl, Alt and Shift held its tool tip
// also tells the share enabler's state.
Button {
    id: button
    objectName: "shareButton"

    property var toolbar: null

    readonly property var session: toolbar ? toolbar.session : null
    readonly property var uiData: toolbar ? toolbar.uiData : null
    readonly property var shareHandler: session ? session.shareHandler : null
    readonly property var webcollab: session ? session.webcollab : null
    readonly property bool external: !!session && !!session.externalWebcollab
    readonly property int wcState: webcollab ? webcollab.state : WebcollabNew.None
    readonly property bool sharing: wcState === WebcollabNew.Sharing
                                    || wcState === WebcollabNew.SharePaused
    readonly property bool shareOngoing: !!webcollab && !!webcollab.otherShareOngoing
    readonly property bool apiDisabled: !!session
                                        && (session.hasApiDisabledAction(Action.Webcollab)
                                            || session.hasApiDisabledAction(Action.Chat))

    width: 32
    height: 32
    useHoverBackground: true
    useActive: true
    activeFocusOnTab: true
    visible: !!toolbar && !toolbar.hideCommunicationButtons && !apiDisabled
             && !!shareHandler && !toolbar.useGroupMessaging && !enabler.isUCaaSNwayCall
             && !toolbar.isCrossLaunchSession
    enabled: enabler.canShare && (external || !shareOngoing)
    active: sharing
    image_base: Style.brandedImage("windows/MainWindow/webcollab")
    description: {
        var text = "";
        if (!!webcollab && !active && !enabler.wcPreparing) {
            text = shareOngoing ? qsTr("Unable to Start Multiple Shares")
                                : !enabled ? qsTr("Sharing Disabled") : qsTr("Start Sharing");
        }
        return text + Style.languageChange;
    }

    onEntered: toolbar.showTooltip(tooltipText())
    onExited: toolbar.hideTooltip()
    onClicked: share()

    ShareEnabler {
        id: enabler
        session: button.session
    }

    // The description, and the enabler's state while Ctrl, Alt and Shift are held.
    function tooltipText() {
        var debugModifiers = Qt.ControlModifier | Qt.AltModifier | Qt.ShiftModifier;
        if ((AppInfo.keyboardModifiers() & debugModifiers) !== debugModifiers)
            return description;
        var capabilities = {};
        enabler.capabilities.forEach(function (name) { capabilities[name] = enabler[name]; });
        var state = "shareEnabler: " + JSON.stringify(capabilities);
        console.info(state);
        return description + "\nenabled: " + enabled + "\n" + state;
    }

    function share() {
        if (external) {
            shareHandler.startShare();
        } else if (!active || (wcState === WebcollabNew.ViewingShare
                               && enabler.participantShareAvailable)) {
            uiData.openBriskTargetSelector();
        } else {
            shareHandler.stopShare();
        }
    }
}
