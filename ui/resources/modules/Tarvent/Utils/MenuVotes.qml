import QtQuick 2.15
import QtQml.Models 2.15

// The votes of one owner on menu rows, from a table of
// { row, property, value } entries whose value functions are bound.
Instantiator {
    id: votes

    property var handler: null
    property var owner: null
    property var table: []

    // Entries are read from the table itself: a model would turn them into
    // maps without their functions.
    model: table.length
    delegate: MenuVote {
        readonly property var entry: votes.table[index]

        handler: votes.handler
        owner: votes.owner
        rowId: entry.row
        property: entry.property
        value: entry.value()
    }
}
