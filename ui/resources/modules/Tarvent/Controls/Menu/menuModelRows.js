.pragma library

// Keeps the entries of a Qt Quick Controls menu in step with the rows of a
// menu model of the program: entry i shows row i. The menu creates its
// entries itself through createEntry(modelItem).

function insertRow(menu, model, row) {
    var modelItem = model.getItemAt(row);
    if (!modelItem) {
        console.log("Can't add menu item, i: " + row + " " + modelItem + " " + menu);
        return;
    }
    menu.insertItem(row, menu.createEntry(modelItem));
}

function insertRows(menu, model, first, last) {
    for (var row = first; row <= last; ++row)
        insertRow(menu, model, row);
}

function fill(menu, model) {
    if (model)
        insertRows(menu, model, 0, model.count - 1);
}

// Taken out from the last to the first, so that the indexes stay valid.
function takeRows(menu, first, last) {
    var taken = [];
    for (var row = Math.min(last, menu.items.length - 1); row >= first; --row) {
        var entry = menu.items[row];
        menu.removeItem(entry);
        taken.unshift(entry);
    }
    return taken;
}

function removeRows(menu, first, last) {
    takeRows(menu, first, last).forEach(function (entry) { entry.destroy(); });
}

// One by one: the menu is never cleared in one call.
function clear(menu) {
    removeRows(menu, 0, menu.items.length - 1);
}

// The destination counts the rows before the move; rows moving down land
// after the rows that were between them and the destination.
function moveRows(menu, start, end, destination) {
    var moved = takeRows(menu, start, end);
    var at = destination > end ? destination - moved.length : destination;
    for (var i = 0; i < moved.length; ++i)
        menu.insertItem(at + i, moved[i]);
}

function replaceEntry(menu, entry, modelItem) {
    for (var row = 0; row < menu.items.length; ++row) {
        if (menu.items[row] === entry) {
            menu.removeItem(entry);
            entry.destroy();
            menu.insertItem(row, menu.createEntry(modelItem));
            return;
        }
    }
}
