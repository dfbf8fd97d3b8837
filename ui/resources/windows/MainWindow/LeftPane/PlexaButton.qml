import QtQuick 2.15
import Tarvent 2.0

// The web-portal button.
ViewButton {
    description: qsTr("%1 Settings", "%1 a localized Plexa name").arg(
                     QmlHelper.getPlexaTranslation(true))
}
