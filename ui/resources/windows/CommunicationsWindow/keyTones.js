.pragma library

// The DTMF value a key of a call's view sends: 0 to 9 for the digits, 10 for
// "*", 11 for "#", Enter and Return; -1 for any other key. Only keys without
// modifiers, with Shift (which types "*" and "#") or from the keypad count.
function dtmfValue(key, text, modifiers) {
    var allowed = Qt.ShiftModifier | Qt.KeypadModifier;
    if ((modifiers & ~allowed) !== 0)
        return -1;
    if (key === Qt.Key_Return || key === Qt.Key_Enter || text === "#")
        return 11;
    if (text === "*")
        return 10;
    if (text.length === 1 && text >= "0" && text <= "9")
        return text.charCodeAt(0) - 48;
    return -1;
}
