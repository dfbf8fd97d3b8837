.pragma library

// A menu row's text as styled text: every character escaped, so that a name
// a peer or the server chose ("<img src=...>", "<b>", "&") shows as written;
// "&&" is one "&", and the character after a single "&" is the mnemonic,
// underlined when asked.

function escaped(character) {
    switch (character) {
    case "&":
        return "&amp;";
    case "<":
        return "&lt;";
    case ">":
        return "&gt;";
    case "\"":
        return "&quot;";
    default:
        return character;
    }
}

function styled(text, underline) {
    var result = "";
    for (var i = 0; i < text.length; ++i) {
        var character = text.charAt(i);
        if (character !== "&" || i + 1 === text.length) {
            result += escaped(character);
            continue;
        }
        var next = text.charAt(++i);
        if (next === "&" || !underline)
            result += escaped(next);
        else
            result += "<u>" + escaped(next) + "</u>";
    }
    return result;
}
