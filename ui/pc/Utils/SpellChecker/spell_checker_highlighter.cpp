/*
 * Underlines misspelled words in a text document and capitalises words as they are finished.
 * Cursor moves set the interval of the word being typed and start a new highlighting pass;
 * highlightBlock checks the words, and collectUnderlines, queued to run after the pass, publishes
 * the spans. Content changes run autoCapitalize, which compares word counts to notice a finished
 * word. The dictionary is loaded late: until then blocks stay plain, and loadChecker highlights
 * again once it is there.
 */
#include "spell_checker_highlighter.h"

#include "Utils/Core/checked_connect.h"
#include "spell_checker.h"
#include "spelling_rules.h"

#include <kelvo/setting/setting_key.h>
#include <kelvo/utils/settings_value_bool.h>
#include <quor/apache_logger.h>

#include <QtCore/QRegExp>
#include <QtCore/QRegularExpression>
#include <QtCore/QTimer>
#include <QtGui/QTextBlock>
#include <QtGui/QTextDocument>
#include <QtGui/QTextLayout>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickTextDocument>
#include <QtQuick/QQuickWindow>

using Kelvo::Setting::SettingKey;
using Kelvo::Utils::SettingsValueBool;

namespace Utils {

namespace {

// Digits split words here: "ab12cd" gives "ab" and "cd", while "don't" stays whole.
const QRegularExpression &spellingWord()
{
    static const QRegularExpression expression(QStringLiteral("([a-zA-Z']+)"));
    return expression;
}

// Digits belong to the word here, so "3rd" is one word and its first character is the digit.
const QRegularExpression &capitalizationWord()
{
    static const QRegularExpression expression(QStringLiteral("([a-zA-Z0-9']+)"));
    return expression;
}

const QRegularExpression &capitalizationWordEnd()
{
    static const QRegularExpression expression(QStringLiteral("([^a-zA-Z0-9']+)"));
    return expression;
}

// Advancing the iterator in the loop header drops each match; "it's 2 late" counts 2.
int countSpellingWords(const QString &text)
{
    int count = 0;
    for (auto it = spellingWord().globalMatch(text); it.hasNext(); it.next())
        ++count;
    return count;
}

// The start of the last capitalisation word of the text; -1 when it has none.
int lastWordStart(const QString &text)
{
    int start = -1;
    for (auto it = capitalizationWord().globalMatch(text); it.hasNext();)
        start = it.next().capturedStart();
    return start;
}

// Both switches are off until the user sets them, and the parent owns them.
SettingsValueBool *userSwitch(SettingKey::UserKey key, Kelvo::Sessions::SessionManagerBase *session,
                              QObject *parent)
{
    return new SettingsValueBool(SettingKey(key), false, session, parent);
}

} // namespace

SpellCheckerHighlighter::SpellCheckerHighlighter(Kelvo::Sessions::SessionManagerBase *session,
                                                 QObject *parent)
    : QSyntaxHighlighter(parent)
    , m_SpellCheckerEnabled(userSwitch(SettingKey::EnableSpellChecker, session, this))
    , m_AutoCapitalizationEnabled(userSwitch(SettingKey::EnableAutoCapitalization, session, this))
{
    CONNECT(m_SpellCheckerEnabled, &SettingsValueBool::valueChanged, this,
            &SpellCheckerHighlighter::onSpellCheckerEnabledChanged);
    // Forgetting the count makes the next change set a new baseline, so text written before the
    // switch is not capitalised by it.
    CONNECT(m_AutoCapitalizationEnabled, &SettingsValueBool::valueChanged, this,
            [this] { m_WordsCount = invalidWordCount; });
}

// The base class lets go of the document after this class is gone: the
// document's last signals must not reach it.
SpellCheckerHighlighter::~SpellCheckerHighlighter()
{
    if (QTextDocument *textDocument = document())
        disconnect(textDocument, nullptr, this, nullptr);
}

QString SpellCheckerHighlighter::wordName()
{
    return QStringLiteral("word");
}

// The begin and end keys are shared by closestWord and collectUnderlines; both give document
// positions, with the end just behind the last character.
QString SpellCheckerHighlighter::beginName()
{
    return QStringLiteral("begin");
}

QString SpellCheckerHighlighter::endName()
{
    return QStringLiteral("end");
}

// These are the spans of the last collection; a running pass shows here only after its queued
// collectUnderlines.
QVariantList SpellCheckerHighlighter::underlines() const
{
    return m_Underlines;
}

void SpellCheckerHighlighter::setDocument(QQuickTextDocument *document)
{
    QTextDocument *textDocument = document ? document->textDocument() : nullptr;
    // Setting the same document again keeps the counts, the connections and the interval.
    if (textDocument == QSyntaxHighlighter::document())
        return;
    // The interval, the count and the remembered words come from the old document and must not be
    // applied to the new one.
    m_IgnoreHighlightEnd = -1;
    m_IgnoreHighlightBegin = -1;
    m_WordsCount = invalidWordCount;
    m_CheckedWords.clear();
    if (QTextDocument *old = QSyntaxHighlighter::document())
        disconnect(old, nullptr, this, nullptr);
    QSyntaxHighlighter::setDocument(textDocument);
    // The parent of the text document is taken as the editor item; requestChecker needs its window
    // to wait for a frame.
    m_Editor = document ? qobject_cast<QQuickItem *>(document->parent()) : nullptr;
    // Run directly so that the old document's spans vanish at once, also when there is no new
    // document.
    collectUnderlines();
    if (!textDocument)
        return;
    CONNECT(textDocument, &QTextDocument::cursorPositionChanged, this,
            &SpellCheckerHighlighter::setIgnoreHighlightInterval);
    CONNECT(textDocument, &QTextDocument::contentsChanged, this,
            &SpellCheckerHighlighter::autoCapitalize);
    if (m_SpellCheckerEnabled->value())
        requestChecker();
}

void SpellCheckerHighlighter::clearIgnoreHighlightInterval(int cursorPosition)
{
    if (m_IgnoreHighlightBegin < 0 && m_IgnoreHighlightEnd < 0)
        return;
    // Both ends count as inside: for a word at 4 to 8 a cursor at 8, just behind it, keeps the
    // interval, and 9 clears it.
    if (cursorPosition >= m_IgnoreHighlightBegin && cursorPosition <= m_IgnoreHighlightEnd)
        return;
    m_IgnoreHighlightBegin = -1;
    m_IgnoreHighlightEnd = -1;
    rehighlight();
}

void SpellCheckerHighlighter::clearWordsCount()
{
    m_WordsCount = invalidWordCount;
    // Each word is looked up anew after this, which a changed dictionary answer would need.
    m_CheckedWords.clear();
}

// Looks up hunspell's suggestions, which take up to a tenth of a second for
// a long unknown word: only the context menu asks. With spell checking off
// the dictionary is not loaded for it.
QStringList SpellCheckerHighlighter::checkAndSuggest(const QString &word)
{
    if (!m_SpellCheckerEnabled->value())
        return QStringList();
    const SpellChecker *checker = SpellChecker::instance();
    return checker->isCorrect(word) ? QStringList() : checker->suggestions(word);
}

// Finds the word around the character at the position. In "say helo now" position 5 walks left to
// the space at 3 and right to the space at 8, giving "helo" from 4 to 8. Position 8 is itself a
// space, so begin becomes 9, end stays 8 and the map is empty.
QVariantMap SpellCheckerHighlighter::closestWord(int cursorPosition) const
{
    const QTextDocument *textDocument = document();
    if (!textDocument)
        return QVariantMap();
    int begin = cursorPosition;
    if (begin >= 0) {
        while (begin >= 0 && SpellingRules::isWordCharacter(characterAt(begin)))
            --begin;
    }
    // The walk stops one before the word, or at -1 at the start of the text, so one step forward
    // is the first character.
    ++begin;
    int end = cursorPosition;
    if (end < textDocument->characterCount()) {
        while (end < textDocument->characterCount()
               && SpellingRules::isWordCharacter(characterAt(end)))
            ++end;
    }
    if (end <= begin)
        return QVariantMap();
    QTextCursor cursor(document());
    cursor.setPosition(begin);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    return {{wordName(), cursor.selectedText()}, {beginName(), begin}, {endName(), end}};
}

bool SpellCheckerHighlighter::replaceSpan(int begin, int end, const QString &word)
{
    QTextDocument *textDocument = document();
    // Qt counts the closing paragraph separator as a character, so the last cursor position is one
    // less than the count: "helo" counts 5, and 4 is the highest end allowed.
    if (!textDocument || begin < 0 || end < begin || end >= textDocument->characterCount())
        return false;
    QTextCursor cursor(textDocument);
    cursor.setPosition(begin);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    // Inserting replaces the selection; with begin equal to end nothing is selected and the word
    // is just inserted.
    cursor.insertText(word);
    return true;
}

void SpellCheckerHighlighter::onSpellCheckerEnabledChanged(bool enabled)
{
    if (enabled)
        requestChecker();
    // Switching off also needs the pass, since highlightBlock then clears the underlines.
    // Switching on may leave blocks plain until loadChecker runs its own pass.
    rehighlight();
}

// The word being typed runs from the word characters before the cursor to
// those after it; it is neither looked up nor underlined until the cursor
// leaves it.
void SpellCheckerHighlighter::setIgnoreHighlightInterval(const QTextCursor &cursor)
{
    const QTextDocument *textDocument = document();
    if (!textDocument)
        return;
    const int position = cursor.position();
    // Starting left of the cursor catches a word that ends at it: in "helo" with the cursor at 4
    // the walk gives begin 0 and end 4.
    int begin = position - 1;
    while (begin >= 0 && SpellingRules::isWordCharacter(characterAt(begin)))
        --begin;
    m_IgnoreHighlightBegin = begin + 1;
    int end = position;
    while (end < textDocument->characterCount() && SpellingRules::isWordCharacter(characterAt(end)))
        ++end;
    m_IgnoreHighlightEnd = end;
    // The word the cursor has just left needs its check now, and it may be in another block.
    rehighlight();
}

// Acts when the text stops ending in a word character and the count of finished words has grown.
// Typing "hello" keeps the count at 0; the space after it makes it 1, and the word becomes
// "Hello".
void SpellCheckerHighlighter::autoCapitalize()
{
    if (!m_AutoCapitalizationEnabled->value())
        return;
    const QTextDocument *textDocument = document();
    if (!textDocument) {
        LOG_ERROR << "textDocument"
                  << " "
                  << "failed. Returning from failed assertion";
        return;
    }
    const QString text = textDocument->toPlainText();
    const bool lastIsWordCharacter = !text.isEmpty() && SpellingRules::isWordCharacter(text.back());
    // An empty text counts as ending in a letter, so a word and its space inserted together into
    // an emptied field can still be capitalised.
    const bool endsInLetter = text.isEmpty() || lastIsWordCharacter;
    // The word still being typed does not count.
    const int count = countSpellingWords(text) - (lastIsWordCharacter ? 1 : 0);
    // The count must be updated before the capitalising edit: that edit raises contentsChanged and
    // enters this method again, where the unchanged count stops it.
    const bool increased = updateWordsCount(count);
    if (m_LastCharWasLetter && !endsInLetter && increased)
        capitalizeLastWord(text);
    m_LastCharWasLetter = endsInLetter;
}

void SpellCheckerHighlighter::highlightBlock(const QString &text)
{
    // The formats of the block are applied after this call: they are read
    // once the pass is over.
    if (!m_UnderlinesQueued) {
        // One collection serves all blocks of a pass, however many calls come before it runs.
        m_UnderlinesQueued = true;
        QMetaObject::invokeMethod(this, &SpellCheckerHighlighter::collectUnderlines,
                                  Qt::QueuedConnection);
    }
    if (!m_SpellCheckerEnabled->value() || !SpellChecker::isLoaded()) {
        // Without a usable checker, old underlines are removed and the load is only requested, so
        // highlighting does not wait for the dictionary.
        setFormat(0, text.size(), QTextCharFormat());
        if (m_SpellCheckerEnabled->value())
            requestChecker();
        return;
    }
    QTextCharFormat underline;
    underline.setUnderlineStyle(QTextCharFormat::SpellCheckUnderline);
    const int blockPosition = currentBlock().position();
    const QString language = SpellingRules::interfaceLanguage();
    for (auto it = spellingWord().globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        // Matches are offsets in the block, the interval is in document positions: offset 5 in a
        // block at 20 is compared as 25.
        if (blockPosition + match.capturedStart() == m_IgnoreHighlightBegin)
            continue;
        if (isUnderlined(match.captured(), text, match.capturedStart(), language))
            setFormat(match.capturedStart(), match.capturedLength(), underline);
    }
}

// Words of an address are left alone whatever they are; the decision for
// any other word is the word's own and is kept, so each is looked up once.
bool SpellCheckerHighlighter::isUnderlined(const QString &word, const QString &block, int offset,
                                           const QString &language)
{
    // This depends on where the word stands, so it comes before the remembered answers and is not
    // stored; otherwise a word first met in an address would stay plain everywhere.
    if (SpellingRules::isInAddress(block, offset, language))
        return false;
    const auto known = m_CheckedWords.constFind(word);
    if (known != m_CheckedWords.constEnd())
        return known.value();
    const bool underlined = !SpellingRules::isIgnoredWord(word, language)
        && !SpellChecker::instance()->isCorrect(word);
    // The key is the word as written, so "Helo" and "helo" are decided separately.
    m_CheckedWords.insert(word, underlined);
    return underlined;
}

// True when the count grew: a word has just been finished.
bool SpellCheckerHighlighter::updateWordsCount(int count)
{
    // The first count after a reset is only a baseline; words already there are not taken as newly
    // finished.
    if (m_WordsCount == invalidWordCount) {
        m_WordsCount = count;
        return false;
    }
    if (count > m_WordsCount) {
        m_WordsCount = count;
        return true;
    }
    // Keeping one more than the new count lets the next finished word pass unreported. If "Hello "
    // is deleted, the count falls to 0 and 1 is stored; typing "hello " again reaches 1, which is
    // no growth, so the user's small letter stays.
    if (count < m_WordsCount)
        m_WordsCount = count + 1;
    return false;
}

// Capitalises the last word if it opens a sentence or is the English "i". In "Hi. how " the word
// starts at 4 and the full stop is at 2, so the sentence starts at 3; only a space lies between,
// and "how" becomes "How" unless "Hi." ends with an exception.
void SpellCheckerHighlighter::capitalizeLastWord(const QString &text)
{
    const int start = lastWordStart(text);
    if (start < 0)
        return;
    const int end = capitalizationWordEnd().match(text, start).capturedStart();
    // An end of -1 means the word runs to the end of the text, and a length of -1 takes all the
    // rest.
    const QString word = text.mid(start, end < 0 ? -1 : end - start);
    const int sentenceEnd = QRegExp(QStringLiteral("([!?.][ \t\n])")).lastIndexIn(text, start);
    const int sentenceStart = sentenceEnd < 0 ? 0 : sentenceEnd + 1;
    bool firstOfSentence = true;
    // Digits are tested as well, so in "3 apples " the number already opens the sentence and the
    // word stays small.
    for (int i = sentenceStart; i < start && firstOfSentence; ++i)
        firstOfSentence = !SpellingRules::isWordCharacter(text.at(i)) && !text.at(i).isDigit();
    const QString language = SpellingRules::interfaceLanguage();
    const bool followsException
        = firstOfSentence && SpellingRules::endsWithException(text.left(sentenceStart), language);
    const bool lonePronoun = language == QStringLiteral("en") && word == QStringLiteral("i");
    // An exception before the sentence holds back only the sentence rule, while one at the end of
    // the whole text also holds back the pronoun.
    if (!((firstOfSentence && !followsException) || lonePronoun)
        || SpellingRules::endsWithException(text, language))
        return;
    QString capitalized = word;
    capitalized[0] = capitalized.at(0).toUpper();
    // Words that start with a capital, a digit or an apostrophe come out unchanged; leaving here
    // avoids an empty edit and another contentsChanged.
    if (capitalized == word)
        return;
    QTextCursor cursor(document());
    cursor.setPosition(start);
    cursor.movePosition(QTextCursor::Right, QTextCursor::KeepAnchor, word.size());
    cursor.insertText(capitalized);
}

// The dictionary loads once, after an attached editor has drawn a frame, in a
// call of its own, so that neither the first frame nor a keystroke waits for
// it; a highlighter without a document loads nothing.
void SpellCheckerHighlighter::requestChecker()
{
    // A load already waiting for the timer or a frame is enough; highlightBlock asks again for
    // every plain block.
    if (!document() || SpellChecker::isLoaded() || m_LoadQueued || m_FrameConnection)
        return;
    QQuickWindow *window = m_Editor ? m_Editor->window() : nullptr;
    if (!window) {
        m_LoadQueued = true;
        QTimer::singleShot(0, this, &SpellCheckerHighlighter::loadChecker);
        return;
    }
    // The scene graph may emit frameSwapped on its render thread; the queued connection brings the
    // call to this object's thread.
    m_FrameConnection = CONNECT(window, &QQuickWindow::frameSwapped, this,
                                &SpellCheckerHighlighter::loadChecker, Qt::QueuedConnection);
}

void SpellCheckerHighlighter::loadChecker()
{
    // One frame is enough, and clearing the handle lets requestChecker connect again later.
    disconnect(m_FrameConnection);
    m_FrameConnection = QMetaObject::Connection();
    m_LoadQueued = false;
    // The switch may have been turned off while the load was waiting.
    if (!m_SpellCheckerEnabled->value() || SpellChecker::isLoaded())
        return;
    SpellChecker::instance();
    // Passes before the load left the blocks plain, so the text is checked only now.
    rehighlight();
}

void SpellCheckerHighlighter::collectUnderlines()
{
    // Cleared first, so that a later pass queues a new collection.
    m_UnderlinesQueued = false;
    QVariantList spans;
    const QTextDocument *textDocument = document();
    for (QTextBlock block = textDocument ? textDocument->begin() : QTextBlock(); block.isValid();
         block = block.next()) {
        // The highlighter's formats live in the block's layout, not in the document's own
        // character formats.
        for (const QTextLayout::FormatRange &range : block.layout()->formats()) {
            if (range.format.underlineStyle() != QTextCharFormat::SpellCheckUnderline)
                continue;
            // Range offsets count from the block: start 5 and length 4 in a block at 20 give 25 to
            // 29.
            const int begin = block.position() + range.start;
            spans.append(QVariantMap{{beginName(), begin}, {endName(), begin + range.length}});
        }
    }
    // Most passes may change nothing; listeners hear only of a different list.
    if (spans == m_Underlines)
        return;
    m_Underlines = spans;
    emit underlinesChanged();
}

// The document must be set; the callers check that first.
QChar SpellCheckerHighlighter::characterAt(int position) const
{
    return document()->characterAt(position);
}

} // namespace Utils
