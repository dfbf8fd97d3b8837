#pragma once

#include <QtCore/QHash>
#include <QtCore/QMetaObject>
#include <QtCore/QPointer>
#include <QtCore/QVariantMap>
#include <QtGui/QSyntaxHighlighter>

class QQuickItem;
class QQuickTextDocument;

namespace Kelvo {
namespace Sessions {
class SessionManagerBase;
}
namespace Utils {
class SettingsValueBool;
}
} // namespace Kelvo

namespace Utils {

// Watches the document of a chat input while the user types: underlines the
// misspelled words once they are finished (the word at the cursor waits),
// capitalises the first word of each sentence and the lone "i", and answers
// the input's context menu with the word under the mouse and its corrections.
// Spell checking follows user key 40, capitalisation user key 41, both
// changeable while the highlighter lives. The dictionary is loaded by a
// queued call after the attached input has drawn a frame, never while typing.
class SpellCheckerHighlighter : public QSyntaxHighlighter
{
    Q_OBJECT
    Q_PROPERTY(QString wordName READ wordName CONSTANT)
    Q_PROPERTY(QString beginName READ beginName CONSTANT)
    Q_PROPERTY(QString endName READ endName CONSTANT)
    // The underlined words as maps of beginName and endName, for a view that
    // draws the underline itself: Qt Quick's text items show only the colours
    // of a highlighter's formats.
    Q_PROPERTY(QVariantList underlines READ underlines NOTIFY underlinesChanged)

public:
    static constexpr int invalidWordCount = -1;

    // session: whose user's switches turn the checks on; may be null.
    SpellCheckerHighlighter(Kelvo::Sessions::SessionManagerBase *session, QObject *parent);
    ~SpellCheckerHighlighter() override;

    // The keys of the map closestWord answers.
    static QString wordName();
    static QString beginName();
    static QString endName();
    QVariantList underlines() const;

    // Watches the document of a QML text item; null detaches.
    Q_INVOKABLE void setDocument(QQuickTextDocument *document);
    // A cursor moved by the user out of the word being typed lets that word
    // be checked.
    Q_INVOKABLE void clearIgnoreHighlightInterval(int cursorPosition);
    // Forgets the words seen, after the input has been sent and emptied.
    Q_INVOKABLE void clearWordsCount();
    // The corrections of a misspelled word while spell checking is on.
    Q_INVOKABLE QStringList checkAndSuggest(const QString &word);
    // The word at the character right of the position, with its span.
    Q_INVOKABLE QVariantMap closestWord(int cursorPosition) const;
    // Replaces the span by the word as one undo step; false when the span is
    // not in the document.
    Q_INVOKABLE bool replaceSpan(int begin, int end, const QString &word);

signals:
    void underlinesChanged();

public slots:
    void onSpellCheckerEnabledChanged(bool enabled);
    void setIgnoreHighlightInterval(const QTextCursor &cursor);
    void autoCapitalize();

protected:
    void highlightBlock(const QString &text) override;

private:
    bool isUnderlined(const QString &word, const QString &block, int offset,
                      const QString &language);
    bool updateWordsCount(int count);
    void capitalizeLastWord(const QString &text);
    void requestChecker();
    void loadChecker();
    QChar characterAt(int position) const;
    void collectUnderlines();

    bool m_LastCharWasLetter = true;
    Kelvo::Utils::SettingsValueBool *m_SpellCheckerEnabled;
    Kelvo::Utils::SettingsValueBool *m_AutoCapitalizationEnabled;
    int m_WordsCount = invalidWordCount;
    int m_IgnoreHighlightBegin = -1;
    int m_IgnoreHighlightEnd = -1;
    QHash<QString, bool> m_CheckedWords;
    // The text item whose first frame lets the dictionary load.
    QPointer<QQuickItem> m_Editor;
    QMetaObject::Connection m_FrameConnection;
    bool m_LoadQueued = false;
    QVariantList m_Underlines;
    bool m_UnderlinesQueued = false;
};

} // namespace Utils
