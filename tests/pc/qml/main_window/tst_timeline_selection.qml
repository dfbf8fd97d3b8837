import QtQuick 2.15
import QtTest 1.2
import "qrc:/windows/MainWindow/History"

// The call history's tab strip: shown with two tabs or more in equal
// widths, the shown tab underlined, badges of new items ("99+" from 100),
// clicks filtering and the focus going to the first tab not shown.
TestCase {
    id: testCase
    name: "TimelineSelection"
    when: windowShown
    width: 300
    height: 60

    ListModel {
        id: twoTabs
        function getToolTip(row) { return get(row).filterType === 2 ? "VoiceMail" : "Calls"; }
        ListElement { display: ""; filterType: 2 }
        ListElement { display: ""; filterType: 1 }
    }

    ListModel {
        id: oneTab
        function getToolTip(row) { return "Calls"; }
        ListElement { display: ""; filterType: 1 }
    }

    Component {
        id: stripComponent
        TimelineSelection {
            width: 288
        }
    }

    SignalSpy {
        id: clicks
        signalName: "tabClicked"
    }

    function makeStrip(properties) {
        var strip = createTemporaryObject(stripComponent, testCase.parent, properties);
        verify(strip);
        clicks.clear();
        clicks.target = strip;
        return strip;
    }

    function test_badges_data() {
        return [
            { tag: "none", missed: 0, unread: 0, calls: "", voiceMail: "" },
            { tag: "some", missed: 3, unread: 1, calls: "3", voiceMail: "1" },
            { tag: "ninety-nine", missed: 99, unread: 0, calls: "99", voiceMail: "" },
            { tag: "a hundred and twenty", missed: 120, unread: 100, calls: "99+", voiceMail: "99+" }
        ];
    }

    function test_badges(data) {
        var strip = makeStrip({ tabsModel: twoTabs, filterType: 1, missedCallsCount: data.missed,
                                unreadVoiceMailsCount: data.unread });
        var shown = function (type) {
            var badge = findChild(findChild(strip, "timelineTab_" + type), "timelineBadge");
            return badge.visible ? findChild(badge, "timelineBadgeText").text : "";
        };
        compare(shown(1), data.calls);
        compare(shown(2), data.voiceMail);
    }

    function test_tabsShareTheWidthInModelOrder() {
        var strip = makeStrip({ tabsModel: twoTabs, filterType: 1, missedCallsCount: 120 });
        verify(strip.visible);
        compare(strip.height, 40);
        var voiceMail = findChild(strip, "timelineTab_2");
        var calls = findChild(strip, "timelineTab_1");
        compare(voiceMail.width, 144);
        compare(calls.width, 144);
        verify(voiceMail.x < calls.x, "the voice-mail tab comes first");
        compare(findChild(calls, "timelineUnderline").height, 3);
        compare(findChild(voiceMail, "timelineUnderline").height, 1);
        compare(voiceMail.Accessible.description, " VoiceMail,  ");
        compare(calls.Accessible.description, " Calls, 99+ new");
        waitForRendering(strip);
        var saved = false;
        strip.grabToImage(function (result) {
            saved = result.saveToFile(screenshotDir + "/timeline_selection.png");
        });
        tryVerify(function () { return saved; });
    }

    function test_oneTabHidesTheStrip() {
        var strip = makeStrip({ tabsModel: oneTab, filterType: 1 });
        verify(!strip.visible);
        compare(strip.height, 0);
    }

    function test_clickAndFocus() {
        var strip = makeStrip({ tabsModel: twoTabs, filterType: 1 });
        mouseClick(findChild(strip, "timelineTab_2"));
        compare(clicks.count, 1);
        compare(clicks.signalArguments[0][0], 0);
        compare(clicks.signalArguments[0][1], 2);
        strip.takeFocus();
        verify(findChild(strip, "timelineTab_2").activeFocus, "the tab not shown takes the focus");
        strip.filterType = 2;
        strip.takeFocus();
        verify(findChild(strip, "timelineTab_1").activeFocus);
        compare(strip.listEmpty, false);
        strip.listEmpty = true;
        compare(findChild(strip, "timelineTab_2").Accessible.description, "No VoiceMail,  ");
    }
}
