import QtQuick 2.15
import QtWebEngine 1.10

// A page and nothing else; the window's creator sets the address.
WebEngineView {
    width: 640
    height: 480
}
