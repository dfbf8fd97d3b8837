.pragma library
.import Tarvent 2.0 as Tarvent

var nimbraContactFmt = "application/nimbra.contact";
var activeCommContactFmt = "application/nimbra.activecomm.contact";

// The ids of the dragged contacts, separated by ",".
function draggedIds(drag) {
    if (!drag)
        return "";
    if (drag.formats && drag.formats.indexOf(activeCommContactFmt) !== -1)
        return drag.getDataAsString(activeCommContactFmt);
    return drag.getDataAsString(nimbraContactFmt);
}

function idCount(ids) {
    return ids.split(",").filter(function (id) { return id !== ""; }).length;
}

function callAccepts(session, ids) {
    var call = session.call;
    if (!call || session.isMyRoom)
        return true;
    return idCount(ids) === 1
            && (call.type !== Tarvent.Call.Video || !!session.groupVideoCallEnabled);
}

function isAccepted(session, dndHandler, drag) {
    if (!session || !dndHandler)
        return false;
    var ids = draggedIds(drag);
    if (ids === "" || !session.canInvite)
        return false;
    var chat = session.chat;
    if (chat && chat.active && !session.groupChatEnabled)
        return false;
    if (chat && chat.isBroadcast)
        return false;
    if (dndHandler.isAnyContactOffline(ids))
        return false;
    return callAccepts(session, ids);
}
