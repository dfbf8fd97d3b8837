.pragma library

function isFocusedByKeyboard(input) {
    return !!input && input.activeFocus
            && (input.focusReason === Qt.TabFocusReason
                || input.focusReason === Qt.BacktabFocusReason);
}

function getTextInputFocusRingColor(input, style) {
    if (!input || !input.enabled || !input.activeFocus)
        return style.getColor("Separators");
    return isFocusedByKeyboard(input) ? style.getColor("FocusRing")
                                      : style.getColor("OutlineInputField");
}

function getTextInputFocusRingWidth(input) {
    return !!input && input.activeFocus ? 2 : 1;
}
