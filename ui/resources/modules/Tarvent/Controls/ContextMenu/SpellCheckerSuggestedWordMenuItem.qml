import QtQuick 2.15
import QtQuick.Controls 1.4 as Controls

// Menu entry that replaces a misspelt word by a suggestion.
Controls.MenuItem {
    property string word
    property Item control: null

    objectName: "SpellCheckerSuggestedWordMenuItem"
    text: word
    onTriggered: {
        if (control)
            control.replaceWithSuggested(word);
    }
}
