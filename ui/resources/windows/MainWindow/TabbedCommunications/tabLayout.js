.pragma library

// The widths of the communication tabs in a bar.
var minimumTabWidth = 136;

// How many tabs fit beside the overflow button (of overflowWidth; 0 while hidden).
function tabsToFit(barWidth, overflowWidth) {
    return Math.max(0, Math.floor((barWidth - overflowWidth) / minimumTabWidth));
}

// The overflow button shows when not every tab fits without it.
function overflowNeeded(barWidth, count) {
    return count > tabsToFit(barWidth, 0);
}

function visibleTabs(barWidth, overflowWidth, count) {
    return Math.min(count, tabsToFit(barWidth, overflowWidth));
}

// The common width of the tabs: a single tab takes half the bar.
function tabWidth(barWidth, overflowWidth, count) {
    if (count === 1)
        return Math.round(barWidth / 2);
    var visible = visibleTabs(barWidth, overflowWidth, count);
    return Math.max(minimumTabWidth,
                    Math.floor((barWidth - overflowWidth) / (count >= 2 ? Math.max(1, visible) : 2)));
}

// The width of the tab at a position: the last visible tab takes the rest.
function widthAt(position, barWidth, overflowWidth, count) {
    var common = tabWidth(barWidth, overflowWidth, count);
    var visible = visibleTabs(barWidth, overflowWidth, count);
    if (count > 1 && position === visible - 1)
        return Math.max(barWidth - overflowWidth - (visible - 1) * common, common);
    return common;
}
