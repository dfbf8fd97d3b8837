import QtQuick 2.15

// A configured web button: it opens its link list in the main window, or its
// one address outside when the link goes to the desktop's browser.
ViewButton {
    id: button

    property var host: null
    readonly property var handler: host && host.getWebButtonHandler
                                   ? host.getWebButtonHandler(buttonIndex) : null
    readonly property var uiHelper: host && host.getWebButtonUiHelper
                                    ? host.getWebButtonUiHelper(buttonIndex) : null
    readonly property bool hasError: !!handler && handler.error !== 0
    readonly property string url: handler ? handler.configUrl : ""
    readonly property bool opensExternally: !!handler && handler.direct && !!uiHelper
                                            && (!handler.targetMain
                                                || !uiHelper.delegatesLocallyAllowed(url))
    readonly property bool productLink: !!uiHelper && url !== "" && uiHelper.isNimbra(url)

    signal fallBackToDefaultView

    enabled: !handler || handler.ready && !hasError
    activeOverride: activeIndex === buttonIndex && !opensExternally && !productLink && !hasError
    property int activeIndex: 0
    description: handler && handler.tooltip ? handler.tooltip
                                            : uiHelper && uiHelper.getTooltip
                                              ? uiHelper.getTooltip(hasError) : ""

    onHasErrorChanged: {
        if (hasError)
            fallBackToDefaultView();
    }

    // Replaces the view opening of the common button.
    function activate(reason) {
        hideTooltip();
        if (opensExternally) {
            uiHelper.handleLink(url);
            return;
        }
        if (!productLink)
            leftPaneButtonClicked(viewName, buttonType, buttonIndex, reason);
    }
}
