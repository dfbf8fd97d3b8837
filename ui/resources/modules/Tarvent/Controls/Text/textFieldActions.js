.pragma library

// Keeps the window's text-field actions (cut, copy, paste...) on the control
// that has the focus.

function focusChanged(handler, control) {
    if (handler)
        handler.setEnabled(control.activeFocus, control);
}

function visibilityChanged(handler, control) {
    if (handler)
        handler.setEnabled(control.visible && control.activeFocus, control);
}

function selectionChanged(handler, control) {
    if (handler && handler.checkContext(control))
        handler.selectedText = control.selectedText;
}
