import QtQuick 2.15
import QtTest 1.2
import "qrc:/windows/MainWindow/TabbedCommunications/tabLayout.js" as TabLayout

// The widths of the communication tabs: a single tab takes half the bar,
// more tabs share it at 136 pixels or more, the last visible one takes the
// rest, and what does not fit goes behind the 36-pixel overflow button.
TestCase {
    name: "TabLayout"

    function overflowWidth(barWidth, count) {
        return TabLayout.overflowNeeded(barWidth, count) ? 36 : 0;
    }

    function test_widths_data() {
        return [
            { tag: "one tab", bar: 603, count: 1, overflow: false, visible: 1, widths: [302] },
            { tag: "one tab, odd half", bar: 605, count: 1, overflow: false, visible: 1,
              widths: [303] },
            { tag: "two tabs", bar: 603, count: 2, overflow: false, visible: 2, widths: [301, 302] },
            { tag: "three tabs", bar: 603, count: 3, overflow: false, visible: 3,
              widths: [201, 201, 201] },
            { tag: "four tabs fill 603", bar: 603, count: 4, overflow: false, visible: 4,
              widths: [150, 150, 150, 153] },
            { tag: "five tabs need More", bar: 603, count: 5, overflow: true, visible: 4,
              widths: [141, 141, 141, 144] },
            { tag: "eleven tabs", bar: 603, count: 11, overflow: true, visible: 4,
              widths: [141, 141, 141, 144] },
            { tag: "eleven tabs, wide bar", bar: 1400, count: 11, overflow: true, visible: 10,
              widths: [136, 136, 136, 136, 136, 136, 136, 136, 136, 140] },
            { tag: "exactly fitting", bar: 680, count: 5, overflow: false, visible: 5,
              widths: [136, 136, 136, 136, 136] },
            { tag: "narrower than one tab", bar: 100, count: 2, overflow: true, visible: 0,
              widths: [] }
        ];
    }

    function test_widths(data) {
        var overflow = overflowWidth(data.bar, data.count);
        compare(overflow > 0, data.overflow);
        compare(TabLayout.visibleTabs(data.bar, overflow, data.count), data.visible);
        var widths = [];
        for (var i = 0; i < data.visible; ++i)
            widths.push(TabLayout.widthAt(i, data.bar, overflow, data.count));
        compare(widths, data.widths);
        if (data.count > 1 && data.visible > 0) {
            var used = widths.reduce(function (sum, w) { return sum + w; }, 0);
            compare(used + overflow, data.bar, "the tabs and the button fill the bar");
        }
    }
}
