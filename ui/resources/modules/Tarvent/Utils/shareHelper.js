.pragma library

function floorHolderOf(session) {
    return session && session.webcollab ? session.webcollab.floorHolderJid : "";
}

function getFloorHolderJid(session, isUCaaS) {
    var holder = floorHolderOf(session);
    if (isUCaaS && holder !== "")
        return session.lmsIdToJid(holder);
    return holder;
}

function getFloorHolderName(session, uiHelper, isUCaaS) {
    var holder = floorHolderOf(session);
    if (holder === "" || !uiHelper)
        return "";
    if (isUCaaS)
        return uiHelper.getDisplayNameFromJid(session.lmsIdToJid(holder));
    if (session.webcollab.useMss)
        return uiHelper.getContactNameFromUid(holder);
    return uiHelper.getDisplayNameFromJid(holder);
}
