import QtQuick 2.15
import QtTest 1.2

TestCase {
    id: testCase
    name: "TarventImports"

    function createFrom(source) {
        try {
            return Qt.createQmlObject(source, testCase, "snippet");
        } catch (e) {
            fail(JSON.stringify(e.qmlErrors));
        }
    }

    function test_import_resolves_data() {
        return [
            { tag: "Tarvent.Controls", module: "Tarvent.Controls" },
            { tag: "Tarvent.Utils", module: "Tarvent.Utils" },
            { tag: "Tarvent.Styles", module: "Tarvent.Styles" },
            { tag: "Tarvent.ControlStyles", module: "Tarvent.ControlStyles" }
        ];
    }

    function test_import_resolves(data) {
        var object = createFrom("import QtQuick 2.15; import " + data.module + " 2.0; Item {}");
        verify(object);
        object.destroy();
    }

    function test_unknown_version_is_refused() {
        var failed = false;
        try {
            Qt.createQmlObject("import QtQuick 2.15; import Tarvent.Controls 3.0; Item {}",
                               testCase, "snippet");
        } catch (e) {
            failed = true;
        }
        verify(failed);
    }
}
