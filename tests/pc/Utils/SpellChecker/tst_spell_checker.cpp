// The spelling checker over Debian's en_US dictionary: which words it accepts,
// which corrections it offers and in what order, how it seeds and keeps the
// dictionary files of the data folder, and what it does without them.
#include "Utils/SpellChecker/spell_checker.h"
#include "Utils/SpellChecker/spell_checker_highlighter.h"
#include "event_settle.h"

#include <kelvo/utils/path.h>
#include <kelvo/utils/settings_value_bool.h>
#include <quor/log_capture.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>
#include <QtGui/QTextCursor>
#include <QtGui/QTextDocument>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickTextDocument>
#include <QtTest/QTest>

using Kelvo::Setting::SettingKey;
using Utils::SpellChecker;

namespace {

QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString debianDictionary(const QString &name)
{
    return QStringLiteral(PELLAM_DICTIONARY_DIR "/") + name;
}

} // namespace

class TestSpellChecker : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void suggestionsFollowHunspellWithinTheEditLimit_data();
    void suggestionsFollowHunspellWithinTheEditLimit();
    void wordsAreJudgedByTheDictionary_data();
    void wordsAreJudgedByTheDictionary();
    void anEmptyFolderGetsCopiesOfTheDebianFiles();
    void anEditedWordListIsKept();
    void aSeedThatCannotBeCopiedLeavesNoDictionary();
    void nothingLoadsWhileSpellCheckingIsOff();
    void theInstanceIsTheDataFoldersChecker();

private:
    std::unique_ptr<QTemporaryDir> m_Folder;
};

void TestSpellChecker::init()
{
    m_Folder = std::make_unique<QTemporaryDir>();
    QVERIFY(m_Folder->isValid());
}

void TestSpellChecker::suggestionsFollowHunspellWithinTheEditLimit_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("five of many") << "helo"
                                  << QStringList{"hole", "help", "helot", "hello", "halo"};
    QTest::newRow("transposed letters")
        << "wrod" << QStringList{"word", "rod", "trod", "wood", "prod"};
    // Eight letters: two edits at most.
    QTest::newRow("eight letters")
        << "seperate" << QStringList{"separate", "desperate", "temperate"};
    // Ten letters: three edits at most.
    QTest::newRow("ten letters") << "definately"
                                 << QStringList{"definitely", "definably", "definitively"};
    QTest::newRow("a correct word") << "hello" << QStringList();
    QTest::newRow("a correct capitalised word") << "Monday" << QStringList();
}

void TestSpellChecker::suggestionsFollowHunspellWithinTheEditLimit()
{
    QFETCH(QString, word);
    QFETCH(QStringList, expected);
    const SpellChecker checker(m_Folder->path());

    QCOMPARE(checker.suggestions(word), expected);
}

void TestSpellChecker::wordsAreJudgedByTheDictionary_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<bool>("correct");

    QTest::newRow("hello") << "hello" << true;
    QTest::newRow("helo") << "helo" << false;
    QTest::newRow("recieve") << "recieve" << false;
    QTest::newRow("receive") << "receive" << true;
    QTest::newRow("teh") << "teh" << false;
    QTest::newRow("what've") << "what've" << false;
    QTest::newRow("don't") << "don't" << true;
}

void TestSpellChecker::wordsAreJudgedByTheDictionary()
{
    QFETCH(QString, word);
    QFETCH(bool, correct);
    const SpellChecker checker(m_Folder->path());

    QVERIFY(checker.hasDictionary());
    QCOMPARE(checker.isCorrect(word), correct);
}

void TestSpellChecker::anEmptyFolderGetsCopiesOfTheDebianFiles()
{
    const SpellChecker checker(m_Folder->path());

    for (const QString name : {QStringLiteral("en_US.aff"), QStringLiteral("en_US.dic")}) {
        const QString copy = m_Folder->filePath(name);
        QVERIFY2(QFileInfo(copy).isFile(), qPrintable(copy));
        QVERIFY(QFileInfo(copy).isWritable());
        QCOMPARE(contents(copy), contents(debianDictionary(name)));
    }
}

// The word list of the folder is the user's: a later checker uses it as it
// is, even when it differs from the program's copy.
void TestSpellChecker::anEditedWordListIsKept()
{
    {
        const SpellChecker first(m_Folder->path());
    }
    const QString words = m_Folder->filePath(QStringLiteral("en_US.dic"));
    const QByteArray edited("2\nzorbulate\nhello\n");
    QFile file(words);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(edited);
    file.close();

    const SpellChecker second(m_Folder->path());

    QCOMPARE(contents(words), edited);
    QVERIFY(second.isCorrect(QStringLiteral("zorbulate")));
    QVERIFY(second.isCorrect(QStringLiteral("hello")));
    QVERIFY(!second.isCorrect(QStringLiteral("word")));
}

// hunspell over a missing file would reject every word: without its files
// the checker accepts everything and offers nothing, and says which path failed.
void TestSpellChecker::aSeedThatCannotBeCopiedLeavesNoDictionary()
{
    const QString blocked = m_Folder->filePath(QStringLiteral("en_US.aff"));
    QVERIFY(QDir().mkpath(blocked));
    Quor::Core::Logging::LogCapture log;

    const SpellChecker checker(m_Folder->path());

    QVERIFY(!checker.hasDictionary());
    QVERIFY(checker.isCorrect(QStringLiteral("helo")));
    QVERIFY(checker.isCorrect(QStringLiteral("hello")));
    QCOMPARE(checker.suggestions(QStringLiteral("helo")), QStringList());
    QVERIFY2(log.contains(QStringLiteral("The dictionary %1 is not a readable file").arg(blocked)),
             qPrintable(log.messages().join('\n')));
}

// A highlighter without a document, or over a text with spell checking off,
// neither copies nor loads the dictionary, not even for the context menu's
// question; switching it on loads the dictionary in a call of its own and
// underlines.
void TestSpellChecker::nothingLoadsWhileSpellCheckingIsOff()
{
    const QString data = Kelvo::Utils::Path::writableDataPath();
    Kelvo::Utils::SettingsValueBool spelling(SettingKey::EnableSpellChecker, false, nullptr);
    spelling.setValue(false);
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData("import QtQuick 2.15; TextEdit { text: \"helo wrod \" }", QUrl());
    std::unique_ptr<QObject> edit(component.create());
    QVERIFY(edit);
    Utils::SpellCheckerHighlighter highlighter(nullptr, nullptr);
    // A session's highlighter before its chat input exists.
    spelling.setValue(true);
    QVERIFY(settleEvents());
    QVERIFY(!SpellChecker::isLoaded());
    spelling.setValue(false);

    highlighter.setDocument(edit->property("textDocument").value<QQuickTextDocument *>());
    highlighter.rehighlight();
    QVERIFY(settleEvents());

    QCOMPARE(highlighter.checkAndSuggest(QStringLiteral("helo")), QStringList());
    QVERIFY(!SpellChecker::isLoaded());
    QVERIFY(!QFileInfo::exists(data + QStringLiteral("/en_US.dic")));
    QCOMPARE(highlighter.underlines(), QVariantList());

    spelling.setValue(true);
    QVERIFY(!SpellChecker::isLoaded());
    QTRY_VERIFY(SpellChecker::isLoaded());
    QVERIFY(QFileInfo::exists(data + QStringLiteral("/en_US.dic")));
    QTRY_COMPARE(highlighter.underlines().size(), 2);
    QCOMPARE(highlighter.checkAndSuggest(QStringLiteral("helo")).value(3), QStringLiteral("hello"));
}

// After the test above: the one checker of the process, over the data folder.
void TestSpellChecker::theInstanceIsTheDataFoldersChecker()
{
    const QString data = Kelvo::Utils::Path::writableDataPath();

    SpellChecker *checker = SpellChecker::instance();

    QVERIFY(SpellChecker::isLoaded());
    QCOMPARE(SpellChecker::instance(), checker);
    QVERIFY(!checker->isCorrect(QStringLiteral("helo")));
    QCOMPARE(contents(data + QStringLiteral("/en_US.dic")),
             contents(debianDictionary(QStringLiteral("en_US.dic"))));
}

QTEST_MAIN(TestSpellChecker)

#include "tst_spell_checker.moc"
