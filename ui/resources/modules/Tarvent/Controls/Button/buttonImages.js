.pragma library

// The images of an image button: each name is used only when the resource
// exists; a missing hover image falls back to the normal image and a missing
// active-hover image to the active image.

function existing(name, exists) {
    return name !== "" && exists(name) ? name : "";
}

function sources(base, extension, useActive, exists) {
    if (base === "")
        return { normal: "", hover: "", active: "", activeHover: "" };
    var name = function (state) { return base + "_" + state + "." + extension; };
    var normal = existing(name("normal"), exists);
    var hover = existing(name("hover"), exists) || normal;
    var active = useActive ? existing(name("active"), exists) : "";
    var activeHover = useActive ? existing(name("active_hover"), exists) || active : "";
    return { normal: normal, hover: hover, active: active, activeHover: activeHover };
}

// Which one of the four images shows.
function shownImage(useActive, activeState, hovered, enabled) {
    if (useActive && activeState)
        return hovered ? "activeHover" : "active";
    return hovered && enabled ? "hover" : "normal";
}
