import QtQuick 2.15
import QtQuick.Controls 1.4 as Controls
import Tarvent.Styles 2.0

// A settings page: the page selector above the sections of the active page.
Rectangle {
    id: container

    // The page model: `activePage` (with `type` and `sections`) and `activatePage()`.
    property var model: null
    readonly property alias firstFocusedWidget: pageSelector
    readonly property int generalPage: 0
    readonly property int invalidPage: -1
    readonly property var sections: model && model.activePage ? model.activePage.sections : []

    function closePageSelector() {
        pageSelector.closePageSelector();
    }

    function activate(pageType) {
        if (!model)
            return;
        scrollView.flickableItem.contentY = 0;
        model.activatePage(pageType);
    }

    anchors.fill: parent
    color: styles.getColor("ContentBackground")

    Component.onCompleted: {
        if (model)
            model.activatePage(model.activePage ? model.activePage.type : generalPage);
    }
    Component.onDestruction: {
        if (model)
            model.activatePage(invalidPage);
    }

    ControlStyles {
        id: styles
    }

    PageSelector {
        id: pageSelector
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        model: container.model
        onActivated: container.activate(pageType)
    }

    Controls.ScrollView {
        id: scrollView
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: pageSelector.bottom
        anchors.bottom: parent.bottom
        style: styles.scrollViewStyle

        Column {
            width: scrollView.viewport.width
            spacing: 10

            Item {
                width: 1
                height: 5
            }

            Repeater {
                model: container.sections

                SectionDelegate {
                    width: parent.width
                    modelData: container.sections[index]
                }
            }
        }
    }
}
