// Spell checking and capitalisation in the chat input as a user meets them,
// on an X server of the test's own: keys typed one by one into the
// program's chat input, the underlines read from the document's formats, the
// context menu's rows, the replacement and its undo, and a picture of the
// open menu.
#include "Utils/SpellChecker/spell_checker.h"
#include "Utils/SpellChecker/spell_checker_highlighter.h"
#include "event_settle.h"
#include "libqml/qml_types.h"
#include "window_frames.h"
#include "xvfb_server.h"

#include <kelvo/setting/settings.h>
#include <kelvo/utils/settings_value_bool.h>

#include <QtCore/QDir>
#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtGui/QTextBlock>
#include <QtGui/QTextDocument>
#include <QtGui/QTextLayout>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlListReference>
#include <QtQml/QQmlProperty>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickView>
#include <QtQuick/QQuickWindow>
#include <QtTest/QTest>

#include <memory>

using Kelvo::Setting::SettingKey;
using Utils::SpellChecker;
using Utils::SpellCheckerHighlighter;

namespace {

// The change reaches open inputs through the setting itself: the tests write it here and read the
// underlines right afterwards, without telling the highlighter.
void setUserSwitch(SettingKey::UserKey key, bool on)
{
    Kelvo::Utils::SettingsValueBool(key, false, nullptr).setValue(on);
}

void setLanguage(const QString &code)
{
    Kelvo::Setting::Settings().setValue(SettingKey::InterfaceLanguage, code);
}

// The words of the document that carry the spell-check underline.
QStringList underlinedWords(const QTextDocument *document)
{
    // The underlines are in the additional formats of each block's layout, where a syntax
    // highlighter puts them, and not in the text's own character formats. A range counts from the
    // start of its block: in "recieve teh " the range 8, 3 gives "teh".
    QStringList words;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        for (const QTextLayout::FormatRange &range : block.layout()->formats()) {
            if (range.format.underlineStyle() == QTextCharFormat::SpellCheckUnderline)
                words << block.text().mid(range.start, range.length);
        }
    }
    return words;
}

// The rows of a Controls 1 menu by their texts, "-" for a separator.
QStringList menuRows(QObject *menu)
{
    // The rows are read through the QML list property, so the menu need not be open. A separator
    // is known by its class name, which for a type written in QML contains the type's name.
    QStringList rows;
    QQmlListReference items(menu, "items");
    for (int i = 0; i < items.count(); ++i) {
        QObject *row = items.at(i);
        const bool separator = QByteArray(row->metaObject()->className()).contains("Separator");
        rows << (separator ? QStringLiteral("-") : row->property("text").toString());
    }
    return rows;
}

// Gives the first row with this text, or null when there is none, so callers check the result
// before using it.
QObject *menuRow(QObject *menu, const QString &text)
{
    QQmlListReference items(menu, "items");
    for (int i = 0; i < items.count(); ++i) {
        if (items.at(i)->property("text").toString() == text)
            return items.at(i);
    }
    return nullptr;
}

// The rows the menu has without corrections. The tests expect them alone, or below the corrections
// and one more separator.
const QStringList KEditRows{"Cut", "Copy", "Paste", "-", "Select All"};

} // namespace

// The engine serves all tests, while init() builds a new view and highlighter for each one, so
// neither text nor undo history passes from test to test. Settings do persist, which is why init()
// writes all three again.
class TestChatSpellChecking : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void typingChecksAndCapitalizes_data();
    void typingChecksAndCapitalizes();
    void theWordBeingTypedWaitsForItsEnd();
    void switchingOffClearsEveryUnderlineAtOnce();
    void theMenuOffersCorrectionsAboveTheEditRows();
    void aCorrectionIsOneUndoStep();
    void theBlankAfterAWordOffersNoCorrections();
    void sendingStartsTheCountAgain();
    void sendingDropsTheWavesWithoutAStalePosition();
    void theInputLetsGoOfTheDocument();

private:
    void showInput();
    void type(const QString &keys);
    QString text() const;
    QTextDocument *document() const;
    QPoint pointOf(int position) const;
    QObject *openMenuAt(int position);

    // Declared before the view, which is created on this engine, so that the engine is destroyed
    // after it.
    QQmlEngine m_Engine;
    std::unique_ptr<QQuickView> m_View;
    std::unique_ptr<SpellCheckerHighlighter> m_Highlighter;
    // Both items belong to the view and are valid only as long as m_View holds it; showInput()
    // sets them again for each test.
    QQuickItem *m_Input = nullptr;
    QQuickItem *m_Edit = nullptr;
};

void TestChatSpellChecking::initTestCase()
{
    // Saving an image does not create missing folders, so the folder has to be there before the
    // menu test takes its pictures.
    QDir().mkpath(QStringLiteral(PELLAM_SCREENSHOT_DIR));
    // The import path and the types must be known to the engine before showInput() loads the first
    // QML file.
    m_Engine.addImportPath(QStringLiteral("qrc:/modules"));
    QML::registerQmlTypes();
}

void TestChatSpellChecking::init()
{
    // Written before the input is shown, so it starts with checking on, capitalisation off and
    // English. Tests that need something else change it on the open input.
    setUserSwitch(SettingKey::EnableSpellChecker, true);
    setUserSwitch(SettingKey::EnableAutoCapitalization, false);
    setLanguage(QStringLiteral("en"));
    showInput();
}

void TestChatSpellChecking::cleanup()
{
    // The input holds a pointer to the highlighter in its property, so the view goes first.
    m_View.reset();
    m_Highlighter.reset();
}

void TestChatSpellChecking::showInput()
{
    m_Highlighter = std::make_unique<SpellCheckerHighlighter>(nullptr, nullptr);
    m_View = std::make_unique<QQuickView>(&m_Engine, nullptr);
    // The root item follows the size of the view, so the resize below also fixes the width of the
    // input and with it the places where the tests click.
    m_View->setResizeMode(QQuickView::SizeRootObjectToView);
    m_View->setSource(
        QUrl(QStringLiteral("qrc:/windows/CommunicationsWindow/Chat/ChatMessageInput.qml")));
    QVERIFY2(m_View->status() == QQuickView::Ready,
             qPrintable(m_View->errors().value(0).toString()));
    m_View->resize(480, 70);
    m_Input = m_View->rootObject();
    // The input connects the highlighter to its document through this property; until then
    // document() has nothing to return.
    m_Input->setProperty("highlighter", QVariant::fromValue<QObject *>(m_Highlighter.get()));
    m_Edit = m_Input->findChild<QQuickItem *>(QStringLiteral("chatMessageEdit"));
    QVERIFY(m_Edit);
    m_View->show();
    m_View->requestActivate();
    QVERIFY(QTest::qWaitForWindowExposed(m_View.get()));
    // Simulated keys go to the window and from there to the item with active focus, so without
    // this the typed text would not reach the edit.
    m_Edit->forceActiveFocus();
    QVERIFY(document());
    // The dictionary loads after the first frame, on its own.
    QTRY_VERIFY(SpellChecker::isLoaded());
}

void TestChatSpellChecking::type(const QString &keys)
{
    // Each key is delivered before the next is sent, so checking and capitalisation run after
    // every character, as with a real user. The keys must be Latin-1, since toLatin1() turns any
    // other character into 0.
    for (const QChar key : keys) {
        if (key == QLatin1Char(' '))
            QTest::keyClick(m_View.get(), Qt::Key_Space, Qt::NoModifier, ' ');
        else
            QTest::keyClick(m_View.get(), key.toLatin1());
    }
}

QString TestChatSpellChecking::text() const
{
    return m_Input->property("text").toString();
}

QTextDocument *TestChatSpellChecking::document() const
{
    // Asks the highlighter and not the input, so the answer also tells whether the highlighter
    // still holds a document, even after the view is gone.
    return m_Highlighter->document();
}

// The middle of the character at position, in the view's coordinates.
QPoint TestChatSpellChecking::pointOf(int position) const
{
    // The function is written in QML, so its argument and result travel as QVariant. It gives the
    // cursor rectangle before a character, not the box of the character itself.
    const auto box = [this](int at) {
        QVariant rectangle;
        QMetaObject::invokeMethod(m_Edit, "positionToRectangle", Q_RETURN_ARG(QVariant, rectangle),
                                  Q_ARG(QVariant, at));
        return rectangle.toRectF();
    };
    // The middle lies between the cursor places before and after the character. This needs both on
    // one line, which the short texts of these tests give.
    const QRectF here = box(position);
    const QRectF next = box(position + 1);
    auto *flickable = m_Edit->property("flickableItem").value<QQuickItem *>();
    auto *content = flickable->property("contentItem").value<QQuickItem *>();
    const QPointF middle((here.x() + next.x()) / 2, here.y() + here.height() / 2);
    // The rectangles are in the coordinates of the scrolled content, so mapping from the content
    // item takes the scroll offset into account.
    return content->mapToScene(middle).toPoint();
}

QObject *TestChatSpellChecking::openMenuAt(int position)
{
    // The click goes to the character itself because the corrections depend on the word under the
    // pointer. The menu opens through the event loop, hence the wait; null means that there is no
    // menu or that it did not become visible in time.
    QTest::mouseClick(m_View.get(), Qt::RightButton, Qt::NoModifier, pointOf(position));
    QObject *menu = m_Input->findChild<QObject *>(QStringLiteral("chatInputMenu"));
    if (!menu || !QTest::qWaitFor([menu] { return menu->property("__popupVisible").toBool(); }))
        return nullptr;
    return menu;
}

// Settings 40 on, 41 as the row says; the keys arrive one by one.
void TestChatSpellChecking::typingChecksAndCapitalizes_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<bool>("capitalize");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QStringList>("underlined");

    // Most rows end in a blank because a word is checked and capitalised only once it has ended;
    // without it the last word would still count as being typed.
    const QString en = QStringLiteral("en");
    const QString de = QStringLiteral("de");
    QTest::newRow("sentence start and lone i") << en << true << "so i think "
                                               << "So I think " << QStringList();
    QTest::newRow("full stop ends the first word") << en << true << "hello."
                                                   << "Hello." << QStringList();
    // The apostrophe keeps the i from standing alone, so it is not capitalised, and the word in
    // its small form is underlined as misspelled.
    QTest::newRow("i with an apostrophe stays") << en << true << "so i'm "
                                                << "So i'm " << QStringList{"i'm"};
    QTest::newRow("digits are no word") << en << true << "42 "
                                        << "42 " << QStringList();
    // The full stops of the abbreviation do not end a sentence, so "this" stays small. The German
    // row with the same keys gives "This".
    QTest::newRow("after e.g.") << en << true << "use it e.g. this "
                                << "Use it e.g. this " << QStringList();
    QTest::newRow("after i.e.") << en << true << "see i.e. this "
                                << "See i.e. this " << QStringList();
    // The sentence before ends with "e.", the beginning of "e.g.".
    QTest::newRow("after a word ending in e.") << en << true << "I agree. yes "
                                               << "I agree. yes " << QStringList();
    QTest::newRow("after a question") << en << true << "really? yes "
                                      << "Really? Yes " << QStringList();
    QTest::newRow("misspelled words")
        << en << false << "recieve teh helo "
        << "recieve teh helo " << QStringList{"recieve", "teh", "helo"};
    // In English a token that starts with an address prefix is left out as a whole, though
    // "exampel" and "wrod" would be underlined on their own.
    QTest::newRow("an address") << en << false << "see www.exampel.com https://wrod.example "
                                << "see www.exampel.com https://wrod.example " << QStringList();
    QTest::newRow("the prefix must start the token") << en << false << "xwww.wrod "
                                                     << "xwww.wrod " << QStringList{"xwww", "wrod"};
    QTest::newRow("what've in English") << en << false << "what've "
                                        << "what've " << QStringList();
    // The dictionary does not know "what've". English accepts it by an exception of its own, which
    // does not apply under another interface language.
    QTest::newRow("what've in German") << de << false << "what've "
                                       << "what've " << QStringList{"what've"};
    // The first word of the text is still capitalised in German; only the rule for the single i is
    // missing.
    QTest::newRow("German: no lone i rule") << de << true << "so i think "
                                            << "So i think " << QStringList();
    QTest::newRow("German: no abbreviations") << de << true << "use it e.g. this "
                                              << "Use it e.g. This " << QStringList();
    QTest::newRow("German: addresses are words") << de << false << "www.wrod "
                                                 << "www.wrod " << QStringList{"www", "wrod"};
}

void TestChatSpellChecking::typingChecksAndCapitalizes()
{
    QFETCH(QString, language);
    QFETCH(bool, capitalize);
    QFETCH(QString, keys);
    QFETCH(QString, expected);
    QFETCH(QStringList, underlined);
    // The input is already open with the settings of init(), so the row also relies on a change of
    // language or switch taking effect without a new input.
    setLanguage(language);
    setUserSwitch(SettingKey::EnableAutoCapitalization, capitalize);

    type(keys);

    QCOMPARE(text(), expected);
    QCOMPARE(underlinedWords(document()), underlined);
}

void TestChatSpellChecking::theWordBeingTypedWaitsForItsEnd()
{
    // No blank follows, so the cursor still stands at the end of the word and the word is not
    // judged yet.
    type(QStringLiteral("helo"));
    QCOMPARE(underlinedWords(document()), QStringList());

    type(QStringLiteral(" "));
    QCOMPARE(underlinedWords(document()), QStringList{"helo"});

    // Back into a word and typing there: that word waits again.
    type(QStringLiteral("wrod"));
    // Moving the cursor away ends the word as well: "wrod" is underlined without a blank after it.
    QTest::keyClick(m_View.get(), Qt::Key_Home);
    QCOMPARE(underlinedWords(document()), (QStringList{"helo", "wrod"}));
    QTest::keyClick(m_View.get(), Qt::Key_End);
    // The word is now "wrodx" with the cursor at its end, so its underline goes while the one of
    // "helo" stays.
    type(QStringLiteral("x"));
    QCOMPARE(underlinedWords(document()), QStringList{"helo"});
}

void TestChatSpellChecking::switchingOffClearsEveryUnderlineAtOnce()
{
    type(QStringLiteral("helo wrod fine "));
    QCOMPARE(underlinedWords(document()), (QStringList{"helo", "wrod"}));
    // The input draws a wave under each.
    QTRY_COMPARE(m_Highlighter->underlines().size(), 2);

    // The formats of the document change within this call and are compared directly. The list of
    // waves may follow through the event loop, so it is waited for.
    setUserSwitch(SettingKey::EnableSpellChecker, false);
    QCOMPARE(underlinedWords(document()), QStringList());
    QTRY_COMPARE(m_Highlighter->underlines().size(), 0);

    setUserSwitch(SettingKey::EnableSpellChecker, true);
    QCOMPARE(underlinedWords(document()), (QStringList{"helo", "wrod"}));
    // The end is the position after the last letter: in "helo wrod fine " the words take 0 to 4
    // and 5 to 9. "fine" is spelled correctly and has no entry.
    QTRY_COMPARE(m_Highlighter->underlines(),
                 (QVariantList{QVariantMap{{"begin", 0}, {"end", 4}},
                               QVariantMap{{"begin", 5}, {"end", 9}}}));
}

void TestChatSpellChecking::theMenuOffersCorrectionsAboveTheEditRows()
{
    type(QStringLiteral("wrod helo there "));
    QTRY_COMPARE(m_Highlighter->underlines().size(), 2);
    QVERIFY(m_View->grabWindow().save(
        QStringLiteral(PELLAM_SCREENSHOT_DIR "/chat_spelling_underlines.png")));
    // In "wrod helo there " the word "helo" takes positions 5 to 8, so 6 is a letter inside it.
    // The corrections must be those of this word and not of "wrod", which is underlined too.
    QObject *menu = openMenuAt(6);
    QVERIFY(menu);

    QCOMPARE(menuRows(menu),
             QStringList({"hole", "help", "helot", "hello", "halo", "-"}) + KEditRows);
    // The menu is a window of its own: the screen shows both once both are drawn.
    QVERIFY(waitForPopupDrawn(m_View.get()));
    QVERIFY(waitForFrame(m_View.get()));
    // The view is only 70 high and the menu reaches below it, so the picture is taken from the
    // screen and not from the view's window.
    const QImage shot = QGuiApplication::primaryScreen()->grabWindow(0, 0, 0, 480, 280).toImage();
    QVERIFY(shot.save(QStringLiteral(PELLAM_SCREENSHOT_DIR "/chat_spelling_menu.png")));

    // While the menu is open its window has the focus, so Escape goes there and not to the view.
    QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_Escape);
    QTRY_VERIFY(!menu->property("__popupVisible").toBool());
    // The corrections belong to one opening of the menu: after it closes only the edit rows
    // remain, so corrections of an earlier word cannot turn up at the next click.
    QTRY_COMPARE(menuRows(menu), KEditRows);
}

void TestChatSpellChecking::aCorrectionIsOneUndoStep()
{
    type(QStringLiteral("say helo now"));
    // "helo" starts at 4, so 5 is its second letter.
    QObject *menu = openMenuAt(5);
    QVERIFY(menu);
    QObject *hello = menuRow(menu, QStringLiteral("hello"));
    QVERIFY(hello);

    // The user chooses in the menu's own window.
    QQuickWindow *popup = nullptr;
    // The menu's window is found as the visible Quick window that is not the view; the menu object
    // does not lead to it here.
    for (QWindow *window : QGuiApplication::topLevelWindows()) {
        if (window != m_View.get() && window->isVisible() && qobject_cast<QQuickWindow *>(window))
            popup = static_cast<QQuickWindow *>(window);
    }
    QVERIFY(popup);
    // The fourth row, chosen with the keys.
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(popup, Qt::Key_Down);
    // No row is selected when the menu opens, so the first Down selects "hole" and the next ones
    // "help", "helot" and "hello". Return then chooses "hello".
    QTest::keyClick(popup, Qt::Key_Return);

    QCOMPARE(text(), QStringLiteral("say hello now"));
    QTRY_COMPARE(menuRows(menu), KEditRows);
    QCOMPARE(underlinedWords(document()), QStringList());
    // A single undo must bring the old word back. If the removal and the insertion were two steps,
    // this would leave "say  now".
    QTest::keyClick(m_View.get(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(text(), QStringLiteral("say helo now"));
}

void TestChatSpellChecking::theBlankAfterAWordOffersNoCorrections()
{
    // "helo" takes positions 0 to 3, the blanks are 4 and 5, and "wrod" starts at 6. The click
    // lands on the first blank, right behind a misspelled word, and must not count as a click on
    // it.
    type(QStringLiteral("helo  wrod"));
    QObject *menu = openMenuAt(4);
    QVERIFY(menu);

    QCOMPARE(menuRows(menu), KEditRows);
}

// After a message went, capitalisation counts words from nothing again: the
// first word of the next message is a sentence start.
void TestChatSpellChecking::sendingStartsTheCountAgain()
{
    // init() switches capitalisation off, so it is switched on here before the first key.
    setUserSwitch(SettingKey::EnableAutoCapitalization, true);
    type(QStringLiteral("hello there"));
    QTest::keyClick(m_View.get(), Qt::Key_Return);
    QCOMPARE(text(), QString());

    // If the words of the sent message still counted, "yes" would be a third word in the middle of
    // a sentence and stay small.
    type(QStringLiteral("yes "));

    QCOMPARE(text(), QStringLiteral("Yes "));
}

// Sending empties the input: its waves go, none of them measured at a
// place of the text that went (which Qt would warn about).
void TestChatSpellChecking::sendingDropsTheWavesWithoutAStalePosition()
{
    type(QStringLiteral("fine helo wrod "));
    QTRY_COMPARE(m_Highlighter->underlines().size(), 2);
    // A message handler is a plain function pointer, so the lambda cannot capture anything and
    // reaches the list and the previous handler through static variables.
    static QStringList warnings;
    warnings.clear();
    static QtMessageHandler previous = nullptr;
    previous = qInstallMessageHandler(
        [](QtMsgType type, const QMessageLogContext &context, const QString &message) {
            warnings << message;
            // Until the installation returns and its result is assigned, this is still null, and a
            // message may arrive in between.
            if (previous)
                previous(type, context, message);
        });
    QTest::keyClick(m_View.get(), Qt::Key_Return);
    QCOMPARE(text(), QString());
    QTRY_COMPARE(m_Highlighter->underlines().size(), 0);
    // The input is laid out and drawn without the text that went.
    QVERIFY(waitForFrame(m_View.get()));
    // Work queued by the emptied input has to run while the handler is still installed, or a late
    // warning would be missed.
    QVERIFY(settleEvents());
    qInstallMessageHandler(previous);
    // Only warnings about a position out of range fail the test; the message then shows all that
    // were collected, to give the context.
    QVERIFY2(warnings.filter(QStringLiteral("out of range")).isEmpty(),
             qPrintable(warnings.join(QLatin1Char('\n'))));
}

void TestChatSpellChecking::theInputLetsGoOfTheDocument()
{
    QVERIFY(document());

    // Destroys the input and its document while the highlighter lives on. It must then report no
    // document instead of keeping a pointer to the destroyed one.
    m_View.reset();

    QCOMPARE(document(), nullptr);
}

PELLAM_XVFB_TEST_MAIN(TestChatSpellChecking)

#include "tst_chat_spell_checking.moc"
