.pragma library

// A selection across the rows of a conversation runs from an anchor to the
// current point, each {row, pos}; either may come first.

function before(a, b) {
    return a.row < b.row || (a.row === b.row && a.pos < b.pos);
}

// The first and the last point of the selection, in row order.
function ordered(anchor, current) {
    return before(current, anchor) ? [current, anchor] : [anchor, current];
}

// [start, end] of the selected span inside row `row` whose text has `length`
// characters, or null when the row lies outside the selection.
function spanOf(row, length, anchor, current) {
    if (!anchor || !current)
        return null;
    var ends = ordered(anchor, current);
    var first = ends[0];
    var last = ends[1];
    if (row < first.row || row > last.row)
        return null;
    var start = row === first.row ? Math.min(first.pos, length) : 0;
    var end = row === last.row ? Math.min(last.pos, length) : length;
    return [start, end];
}

// The rows of the selection, first to last.
function rowsOf(anchor, current) {
    if (!anchor || !current)
        return [];
    var ends = ordered(anchor, current);
    var rows = [];
    for (var row = ends[0].row; row <= ends[1].row; ++row)
        rows.push(row);
    return rows;
}

// Only http and https links are opened from peer text; anything else stays text.
function isOpenableLink(link) {
    return /^https?:\/\//i.test(String(link));
}
