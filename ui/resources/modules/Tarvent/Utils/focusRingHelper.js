.pragma library

function isFocusedByKeyboard(input) {
    return !!input && input.activeFocus
            && (input.focusReason === Qt.TabFocusReason
                || input.focusReason === Qt.BacktabFocusReason);
}

// colors: the style's colours (Style.colors).
function getTextInputFocusRingColor(input, colors) {
    if (!input || !input.enabled || !input.activeFocus)
        return colors.separators;
    return isFocusedByKeyboard(input) ? colors.focusRing : colors.outlineInputField;
}

function getTextInputFocusRingWidth(input) {
    return !!input && input.activeFocus ? 2 : 1;
}
