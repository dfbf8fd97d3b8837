import QtQuick 2.15
import Tarvent 2.0

// One line of text a peer or the server chose (a name), with the hits of a
// search marked while marking is on. Marks need rich text, and the text's
// own markup must never be laid out as such (a picture it names would be
// fetched): the text turns escaped before the format turns rich, and the
// format turns plain before the raw text comes back. So text and format are
// set here in that order, never by two bindings Qt may update either way.
Text {
    id: label

    property string plainText: ""
    property string searchText: ""
    property bool marking: true
    // The CSS of a marked hit.
    property string markStyle: ""

    textFormat: Text.PlainText
    elide: Text.ElideRight

    function show() {
        if (marking && searchText !== "") {
            text = QmlHelper.modifyStyle(plainText, searchText, markStyle, font.family,
                                         font.pixelSize, width);
            textFormat = Text.RichText;
        } else {
            textFormat = Text.PlainText;
            text = plainText;
        }
    }

    onPlainTextChanged: show()
    onSearchTextChanged: show()
    onMarkingChanged: show()
    onMarkStyleChanged: show()
    onWidthChanged: show()
    onFontChanged: show()
    Component.onCompleted: show()
}
