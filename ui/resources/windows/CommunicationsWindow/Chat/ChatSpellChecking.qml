import QtQuick 2.15
import QtQuick.Controls 1.4 as Controls
import Tarvent.Controls 2.0

// Spell checking of a chat edit: the highlighter watches the edit's document
// while both exist and hears where the cursor goes. A right-click opens the
// edit menu with the corrections of the word under the mouse at its top; the
// correction rows go again when the menu closes. Lies over the edit and
// takes only the right button.
MouseArea {
    id: spelling

    // The chat edit (a Controls 1 text area) and its spell-check highlighter.
    property Item edit: null
    property var highlighter: null
    // The highlighter that holds the edit's document.
    property var attached: null
    // The span of the word the open menu corrects.
    property int wordBegin: -1
    property int wordEnd: -1
    property var suggestionRows: []
    readonly property alias menu: menu

    function attach() {
        if (attached === highlighter)
            return;
        if (attached)
            attached.setDocument(null);
        attached = highlighter;
        if (attached && edit)
            attached.setDocument(edit.textDocument);
    }

    // Called by a correction row: the word replaces the remembered span.
    function replaceWithSuggested(word) {
        if (attached && wordBegin >= 0)
            attached.replaceSpan(wordBegin, wordEnd, word);
    }

    // The character under the point, not the cursor place nearest to it, so
    // that the right half of a word's last letter still names the word.
    function characterAt(x, y) {
        var point = mapToItem(edit.flickableItem.contentItem, x, y);
        var position = edit.positionAt(point.x, point.y);
        var box = edit.positionToRectangle(position);
        if (position > 0 && box.x > point.x && box.y <= point.y && point.y < box.y + box.height)
            return position - 1;
        return position;
    }

    function addSuggestions(position) {
        if (!attached)
            return;
        var found = attached.closestWord(position);
        var word = found[attached.wordName];
        if (!word)
            return;
        var words = attached.checkAndSuggest(word);
        if (words.length === 0)
            return;
        wordBegin = found[attached.beginName];
        wordEnd = found[attached.endName];
        var rows = [];
        for (var i = 0; i < words.length; ++i) {
            var row = suggestionRow.createObject(menu, { word: words[i], control: spelling });
            menu.insertItem(i, row);
            rows.push(row);
        }
        var separator = suggestionSeparator.createObject(menu);
        menu.insertItem(words.length, separator);
        rows.push(separator);
        suggestionRows = rows;
    }

    function removeSuggestions() {
        for (var i = 0; i < suggestionRows.length; ++i) {
            menu.removeItem(suggestionRows[i]);
            suggestionRows[i].destroy();
        }
        suggestionRows = [];
        wordBegin = -1;
        wordEnd = -1;
    }

    acceptedButtons: Qt.RightButton
    cursorShape: Qt.IBeamCursor

    onHighlighterChanged: attach()
    Component.onCompleted: attach()
    Component.onDestruction: {
        if (attached)
            attached.setDocument(null);
    }

    onClicked: {
        var position = characterAt(mouse.x, mouse.y);
        if (edit.selectionStart === edit.selectionEnd)
            edit.cursorPosition = position;
        edit.forceActiveFocus();
        removeSuggestions();
        addSuggestions(position);
        var point = mapToItem(null, mouse.x, mouse.y);
        menu.__popup(Qt.rect(point.x, point.y, 0, 0));
    }

    Connections {
        target: spelling.edit
        function onCursorPositionChanged() {
            if (spelling.attached)
                spelling.attached.clearIgnoreHighlightInterval(spelling.edit.cursorPosition);
        }
    }

    // The wavy underlines, in the edit's scrolling content. Qt Quick's text
    // draws no spell-check underline of its own.
    Item {
        id: underlines
        parent: spelling.edit ? spelling.edit.flickableItem.contentItem : spelling
        anchors.fill: parent
        z: 1

        Repeater {
            model: spelling.attached ? spelling.attached.underlines : []
            delegate: Image {
                readonly property var span: modelData
                // Read again when the text is laid out anew. The layout can
                // change before the list of underlines follows a new text (a
                // sent message empties it): a place past the text's end is
                // not measured, its wave goes with the next list.
                readonly property real layoutWidth: spelling.edit.contentWidth
                readonly property rect first: layoutWidth >= 0 ? boxAt(span[spelling.attached.beginName])
                                                               : Qt.rect(0, 0, 0, 0)
                readonly property rect last: layoutWidth >= 0 ? boxAt(span[spelling.attached.endName])
                                                              : Qt.rect(0, 0, 0, 0)

                function boxAt(position) {
                    return position <= spelling.edit.length ? spelling.edit.positionToRectangle(position)
                                                            : Qt.rect(0, 0, 0, 0);
                }

                x: first.x
                y: first.y + first.height - 3
                // A word broken over two lines is underlined on its first.
                width: (last.y === first.y ? last.x : underlines.width) - first.x
                height: 3
                source: "qrc:/windows/CommunicationsWindow/Chat/spelling_wave.svg"
                sourceSize: Qt.size(4, 3)
                fillMode: Image.Tile
                horizontalAlignment: Image.AlignLeft
            }
        }
    }

    TextFieldMenu {
        id: menu
        objectName: "chatInputMenu"
        control: spelling.edit
        // A row's trigger is delivered before the rows may go.
        onAboutToHide: Qt.callLater(spelling.removeSuggestions)
    }

    Component {
        id: suggestionRow
        SpellCheckerSuggestedWordMenuItem {}
    }

    Component {
        id: suggestionSeparator
        Controls.MenuSeparator {}
    }
}
