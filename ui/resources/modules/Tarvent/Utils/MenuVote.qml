import QtQuick 2.15
import QtQml 2.15

// One vote of an owner on the `visible` or `enabled` property of a menu row:
// the row is shown or enabled only when all its voters agree. Without a
// handler, or when the handler keeps no voter for the row, the vote has no
// target and does nothing.
Binding {
    property var handler: null
    property int rowId: -1
    property var owner: null

    readonly property var voter: handler ? handler.getVoterObject(rowId, owner) : null

    target: voter
    when: !!voter
    restoreMode: Binding.RestoreNone
}
