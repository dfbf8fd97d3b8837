import QtQuick 2.15
import Tarvent 2.0

// Loads the view of a resource path when the program holds that file; a
// view that is not built yet loads nothing, so its place stays empty
// without a warning.
Loader {
    property string path

    readonly property bool available: path !== "" && QmlHelper.checkResource(path)

    source: available ? path : ""
}
