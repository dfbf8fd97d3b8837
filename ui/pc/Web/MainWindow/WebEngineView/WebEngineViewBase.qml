import QtQuick 2.15
import QtWebEngine 1.10

// The web view every web pane of the program stands on. With a web cache
// path the page's storage (cookies, local storage, HTTP cache) persists
// there; without one the view is off the record and stores nothing.
WebEngineView {
    id: view

    property string webCachePath: ""

    profile: WebEngineProfile {
        storageName: view.webCachePath === "" ? "" : "Pellam"
        offTheRecord: view.webCachePath === ""
        persistentStoragePath: view.webCachePath
        cachePath: view.webCachePath
    }
}
