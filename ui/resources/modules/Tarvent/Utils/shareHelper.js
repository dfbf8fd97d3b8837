.pragma library

// The floor holder of a session's share: the address the share names as its
// sharer, in every variant.
function floorHolderOf(session) {
    return session && session.webcollab ? session.webcollab.floorHolderJid : "";
}

function getFloorHolderJid(session) {
    return floorHolderOf(session);
}

// In UCaaS, and for a share not held through the meeting server, the
// display name of the holder's address; through the meeting server the
// contact name of that server's user id.
function getFloorHolderName(session, uiHelper, isUCaaS) {
    var holder = floorHolderOf(session);
    if (holder === "" || !uiHelper)
        return "";
    if (!isUCaaS && session.webcollab.useMss)
        return uiHelper.getContactNameFromUid(holder);
    return uiHelper.getDisplayNameFromJid(holder);
}
