import QtQuick 2.15
import QtQuick.Controls 1.4 as Controls
import Tarvent 2.0
import Tarvent.ControlStyles 2.0
import Tarvent.Styles 2.0

// A settings page: the page selector above the sections of the active page.
Rectangle {
    id: container

    // The page model: `activePage` (with `type` and `sections`) and `activatePage()`.
    property var model: null
    readonly property alias firstFocusedWidget: pageSelector
    readonly property var sections: model && model.activePage ? model.activePage.sections : []
    readonly property alias contentY: scrollView.contentY
    readonly property real sectionSpacing: 10

    function closePageSelector() {
        pageSelector.closePageSelector();
    }

    function activate(pageType) {
        if (!model)
            return;
        scrollView.flickableItem.contentY = 0;
        model.activatePage(pageType);
    }

    // Keeps a focused control in view: 20 px above it, 50 px below it.
    function showControl(controlTop, controlHeight) {
        var view = scrollView.flickableItem;
        var bottom = controlTop + controlHeight;
        if (controlTop - 20 < view.contentY) {
            view.contentY = Math.max(0, controlTop - 20);
        } else if (view.contentHeight > view.height
                   && bottom > view.contentY + view.height - 50) {
            var overshoot = bottom - (view.contentY + view.height - 50);
            view.contentY += Math.min(overshoot, view.contentHeight - view.height - view.contentY);
        }
    }

    // Brings an activated section to the top, or the end of the page into view.
    function showSection(section) {
        var view = scrollView.flickableItem;
        if (view.contentHeight <= view.height)
            return;
        var top = section.y + content.y;
        if (top + section.height < view.contentHeight)
            view.contentY = Math.max(0, top - sectionSpacing / 2);
        if (view.contentHeight - top < view.height)
            view.contentY = view.contentHeight - view.height;
    }

    anchors.fill: parent
    color: Style.colors.contentBackground

    Component.onCompleted: {
        if (model)
            model.activatePage(model.activePage ? model.activePage.type : SettingsPageType.General);
    }
    Component.onDestruction: {
        if (model)
            model.activatePage(SettingsPageType.Invalid);
    }

    Controls.ScrollView {
        id: scrollView

        readonly property real contentY: flickableItem.contentY

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: pageSelector.bottom
        anchors.bottom: parent.bottom
        style: controlStyles.scrollViewStyle

        Column {
            id: content
            width: scrollView.viewport.width
            spacing: container.sectionSpacing

            Item {
                width: 1
                height: 5
            }

            Repeater {
                model: container.sections

                SectionDelegate {
                    id: sectionDelegate
                    width: parent.width
                    modelData: container.sections[index]
                    onActivated: container.showSection(sectionDelegate)
                    onControlFocused: container.showControl(y + controlTop, controlHeight)
                }
            }
        }
    }

    // Declared last so that its list lies above the page.
    PageSelector {
        id: pageSelector
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        model: container.model
        onActivated: container.activate(pageType)
    }

    ControlStyles {
        id: controlStyles
    }
}
