import QtQuick 2.15
import QtTest 1.2

TestCase {
    id: testCase
    name: "TarventSingletons"

    function readSingleton(module, name) {
        var source = "import QtQuick 2.15; import " + module + " 2.0; "
                + "QtObject { readonly property var instance: " + name + " }";
        var reader = Qt.createQmlObject(source, testCase, "snippet");
        var instance = reader.instance;
        reader.destroy();
        return instance;
    }

    function test_same_object_read_twice_data() {
        return [{ tag: "DefaultAvatarUrls", module: "Tarvent.Utils", name: "DefaultAvatarUrls" },
                { tag: "DefaultMenuStyle", module: "Tarvent.Controls", name: "DefaultMenuStyle" },
                { tag: "Style", module: "Tarvent.Styles", name: "Style" }];
    }

    function test_same_object_read_twice(data) {
        var first = readSingleton(data.module, data.name);
        verify(first);
        verify(first === readSingleton(data.module, data.name));
    }
}
