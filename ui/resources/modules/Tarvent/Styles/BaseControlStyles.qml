import QtQuick 2.15

// The one place QML reads colours, fonts and branded icons from. Colours
// come from the window's style; the fallback palette serves views shown
// without one (previews, tests) so that no control draws with literal
// colours. ControlStyles adds the controls' styles; views of the login
// window use this lighter type, so their window comes up without compiling
// any control library style.
QtObject {
    id: styles

    readonly property bool isOsx: Qt.platform.os === "osx"
    readonly property int renderType: isOsx ? Text.QtRendering : Text.NativeRendering
    readonly property bool hasStyle: typeof newNimbraStyle !== "undefined" && newNimbraStyle !== null
    readonly property string fontFamily: hasStyle ? newNimbraStyle.fontFamily
                                                  : Qt.application.font.family
    // Appended to translated texts so that they follow the interface language.
    readonly property string languageChange: typeof rootWindow !== "undefined" && rootWindow
                                             ? rootWindow.languageChangeProperty : ""

    readonly property var fallbackPalette: ({
        "AccentText": "#0a6ed1",
        "AdvCallMenuIcon": "#0a6ed1",
        "AdvCallMenuText": "#32363a",
        "AppNotificationText": "#32363a",
        "BadgeBackground": "#d0021b",
        "BadgeText": "#ffffff",
        "CallHistoryUnderline": "#0a6ed1",
        "CellSelectedBackground": "#e5f0fa",
        "ContentBackground": "#ffffff",
        "ContentSeparator": "#d9dcdf",
        "DialogHeaderBackground": "#0a6ed1",
        "DimmedText": "#8a8f94",
        "DropdownBackground": "#eef0f2",
        "DropdownText": "#32363a",
        "ErrorText": "#d0021b",
        "FocusRing": "#0a6ed1",
        "HighlightBackground": "#0a6ed1",
        "HighlightText": "#ffffff",
        "HoverBackground": "#000000",
        "Icon": "#6a6d70",
        "IconSeparator": "#d9dcdf",
        "LoginCheckBox": "#ffffff",
        "LoginText": "#32363a",
        "NotificationBackground": "#ffffff",
        "NotificationOutline": "#d9dcdf",
        "NotificationText": "#32363a",
        "OutlineInputField": "#8a8f94",
        "PrimaryBackground": "#0a6ed1",
        "PrimaryButton": "#0a6ed1",
        "PrimaryButtonReverse": "#ffffff",
        "PrimaryContentText": "#32363a",
        "PrimaryText": "#32363a",
        "RadioButtonOff": "#8a8f94",
        "RadioButtonOn": "#0a6ed1",
        "ScrollBar": "#8a8f94",
        "SecondaryContentText": "#6a6d70",
        "SelectedCallHistoryBackground": "#e5f0fa",
        "SelectedIconBar": "#0a6ed1",
        "SelectedTab": "#0a6ed1",
        "Separators": "#d9dcdf",
        "SettingsHeaderBackground": "#eef0f2",
        "SettingsHeaderText": "#32363a",
        "SwitchIndicatorOff": "#ffffff",
        "SwitchIndicatorOn": "#ffffff",
        "SwitchLineOff": "#8a8f94",
        "SwitchLineOn": "#0a6ed1",
        "UnselectedTabBackground": "#f0f0f0",
        "VolumeBarEmpty": "#d9dcdf",
        "conferenceRoomHighlightText": "#9fc4ea",
        "conferenceRoomScrollBar": "#ffffff",
        "conferenceRoomTextSelection": "#0a6ed1",
        "conferenceRoomWhiteBackground": "#ffffff",
        "conferenceRoomWhiteText": "#ffffff"
    })

    function getColor(id) {
        if (hasStyle) {
            var styled = newNimbraStyle.getColor(id);
            if (styled !== "")
                return styled;
        }
        if (fallbackPalette[id] === undefined) {
            console.warn("No colour for identifier:", id);
            return "transparent";
        }
        return fallbackPalette[id];
    }

    // Icons that follow the brand are served by the branded image provider.
    function brandedImage(path) {
        if (typeof brandedImgs === "undefined" || !brandedImgs || path === "")
            return "";
        return brandedImgs.pathPrefix() + path;
    }
}
