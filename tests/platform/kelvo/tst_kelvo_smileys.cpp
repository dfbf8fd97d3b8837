// The chat's smileys: what a smileys file offers (a bad entry or file is
// logged and left out), and the pictures that escaped message texts get in
// place of smiley texts and emoji, in the size the view chose.
#include <kelvo/models/chat_model.h>
#include <kelvo/models/smileys.h>
#include <quor/log_capture.h>

#include <QtCore/QDateTime>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtCore/QUrl>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

using Kelvo::Models::ChatModel;
using Kelvo::Models::Smileys;
using Quor::Core::Logging::LogCapture;

// initTestCase() runs once, before the tests, and leaves the smileys file in m_File, which the
// tests that need good smileys then read. A slot whose name ends in _data fills the table for the
// test of the same name.
class TestKelvoSmileys : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void fileOffersItsGoodSmileysInOrder();
    void badFilesAreLogged_data();
    void badFilesAreLogged();
    void textsAndEmojiBecomePictures_data();
    void textsAndEmojiBecomePictures();
    void chatMessagesShowPicturesInTheViewsSize();
    void chatWithoutSmileysKeepsTheirTexts();

private:
    // Gives the path of the written file in m_Dir, or an empty string when the file cannot be
    // opened or written in full.
    QString writeFile(const QString &name, const QByteArray &content) const;
    // Builds the exact HTML expected for a smiley. alt goes in unchanged, so the caller passes it
    // escaped where HTML needs that, such as "&lt;3" for "<3".
    QString picture(const QString &image, const QString &alt, int side = 15) const;

    // Holds the XML files the tests write and is removed with the test object. No picture is ever
    // put there: a smiley is offered although its image file does not exist, and just the path is
    // compared.
    QTemporaryDir m_Dir;
    QString m_File;
};

namespace {

// Two good smileys among four the reader must leave out.
const QByteArray KSmileysFile = R"(<?xml version="1.0" encoding="UTF-8"?>
<smileys>
    <smiley type="1" image="happy.png">
        <text>:)</text>
        <text>:-)</text>
        <emoji>🙂</emoji>
    </smiley>
    <smiley type="31" image="unknown.png"><text>:Q</text></smiley>
    <smiley type="2" image="../sad.png"><text>:(</text></smiley>
    <smiley type="3" image="wink.png"><emoji>😉</emoji></smiley>
    <smiley type="4" image="a&quot;b.png"><text>:D</text></smiley>
    <smiley type="26" image="heart.png">
        <text>&lt;3</text>
        <emoji>❤</emoji>
        <emoji>😍</emoji>
    </smiley>
</smileys>
)";

// Whether a line of the log holds text.
bool logHas(const LogCapture &capture, const QString &text)
{
    return !capture.messages().filter(text).isEmpty();
}

} // namespace

void TestKelvoSmileys::initTestCase()
{
    QVERIFY(m_Dir.isValid());
    m_File = writeFile(QStringLiteral("smileys.xml"), KSmileysFile);
}

QString TestKelvoSmileys::writeFile(const QString &name, const QByteArray &content) const
{
    const QString path = m_Dir.filePath(name);
    QFile file(path);
    // A short write counts as a failure too. The file is closed by its destructor on return, so
    // the content is on disk before a reader opens the path.
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        return QString();
    return path;
}

QString TestKelvoSmileys::picture(const QString &image, const QString &alt, int side) const
{
    // The three values go in with one call of arg(), so a percent sign in the path or the alt text
    // is not taken for a placeholder. %2 stands twice: side 15 gives width="15" height="15".
    return QStringLiteral("<img src=\"%1\" width=\"%2\" height=\"%2\" alt=\"%3\"/>")
        .arg(QUrl::fromLocalFile(m_Dir.filePath(image)).toString(), QString::number(side), alt);
}

void TestKelvoSmileys::fileOffersItsGoodSmileysInOrder()
{
    // The capture has to exist before the model, because the lines about skipped entries come
    // while the model is being built from the file.
    LogCapture capture;
    Smileys smileys(m_File);
    // Six entries stand in the file. Those with type 31, the path "../sad.png", an emoji but no
    // text, and a quote in the image name are missing, which leaves types 1 and 26.
    QCOMPARE(smileys.rowCount(), 2);
    const QModelIndex happy = smileys.index(0);
    // The first text of an entry is its display text; TextsRole gives the whole list in file
    // order.
    QCOMPARE(happy.data(Qt::DisplayRole).toString(), QStringLiteral(":)"));
    QCOMPARE(happy.data(Smileys::TextsRole).toStringList(),
             QStringList({QStringLiteral(":)"), QStringLiteral(":-)")}));
    QCOMPARE(happy.data(Smileys::SmileyTypeRole).value<Smileys::SmileyType>(), Smileys::Happy);
    QCOMPARE(happy.data(Smileys::ImageRole).toString(),
             QUrl::fromLocalFile(m_Dir.filePath(QStringLiteral("happy.png"))).toString());
    // The model holds the text as the XML reader decoded it, "<3" and not "&lt;3". Escaping
    // matters just where message texts are replaced.
    QCOMPARE(smileys.index(1).data(Qt::DisplayRole).toString(), QStringLiteral("<3"));
    QCOMPARE(smileys.index(1).data(Smileys::SmileyTypeRole).toInt(), int(Smileys::LoveStruck));
    // One line for each entry left out, naming it.
    QCOMPARE(capture.messages().filter(QStringLiteral("Smiley skipped in")).size(), 4);
    QVERIFY(logHas(capture, QStringLiteral("type 31")));
    QVERIFY(logHas(capture, QStringLiteral("\"../sad.png\"")));
    const QHash<int, QByteArray> names = smileys.roleNames();
    QCOMPARE(names.value(Qt::DisplayRole), QByteArray("shortcut"));
    QCOMPARE(names.value(Smileys::ImageRole), QByteArray("image"));
    QCOMPARE(names.value(Smileys::SmileyTypeRole), QByteArray("smileyType"));
}

void TestKelvoSmileys::badFilesAreLogged_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("logged");
    // A null content tells badFilesAreLogged() to write no file, so the path leads nowhere.
    QTest::newRow("missing") << "missing.xml" << QByteArray() << 0 << "No smileys: cannot read";
    QTest::newRow("cut short after one smiley")
        << "short.xml"
        << QByteArray("<smileys><smiley type=\"1\" image=\"a.png\"><text>:)</text></smiley>"
                      "<smiley type=\"2\" image=\"b.png\"><text>:(</te")
        << 1 << "is broken at line 1";
    // The entry inside is well formed, yet nothing is read from it because the root element has
    // another name.
    QTest::newRow("another root") << "root.xml"
                                  << QByteArray("<faces><smiley type=\"1\" image=\"a.png\">"
                                                "<text>:)</text></smiley></faces>")
                                  << 0 << "the root element is not \"smileys\"";
    QTest::newRow("not XML") << "text.xml" << QByteArray(":) :(") << 0 << "is broken";
}

void TestKelvoSmileys::badFilesAreLogged()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(int, rows);
    QFETCH(QString, logged);
    // isNull() is true for a default QByteArray but not for an empty one that holds data, so an
    // empty file could still be tested with "".
    const QString path = content.isNull() ? m_Dir.filePath(name) : writeFile(name, content);
    LogCapture capture;
    Smileys smileys(path);
    QCOMPARE(smileys.rowCount(), rows);
    QVERIFY2(logHas(capture, logged), qPrintable(capture.messages().join('\n')));
    // The text stays as it was.
    QCOMPARE(smileys.replaceSmileysAndEmojis(QStringLiteral("ok :("), 15, 15),
             QStringLiteral("ok :("));
}

void TestKelvoSmileys::textsAndEmojiBecomePictures_data()
{
    QTest::addColumn<QString>("escaped");
    QTest::addColumn<QString>("expected");
    const QString happy = picture(QStringLiteral("happy.png"), QStringLiteral(":)"));
    const QString heart = picture(QStringLiteral("heart.png"), QStringLiteral("&lt;3"));
    const QString emoji = QString::fromUtf8("\xF0\x9F\x99\x82");
    const QString redHeart = QString::fromUtf8("\xE2\x9D\xA4");
    // A smiley text counts when white space or an end of the message stands on both sides of it.
    // The next rows show what happens without that.
    QTest::newRow("text as a word") << "ok :) fine"
                                    << "ok " + happy + " fine";
    QTest::newRow("second text") << ":-)"
                                 << picture(QStringLiteral("happy.png"), QStringLiteral(":-)"));
    // The first ":)" follows a letter and the second stands between two, so both stay.
    QTest::newRow("text inside a word stays") << "ok:) a:)b"
                                              << "ok:) a:)b";
    // Messages arrive escaped, so the text "<3" from the file has to be found as "&lt;3", and the
    // alt text keeps that form.
    QTest::newRow("escaped text") << "&lt;3" << heart;
    QTest::newRow("an escaped & is no smiley") << "a&amp;)"
                                               << "a&amp;)";
    // Emoji need no space around them. The alt text is the emoji that was found, not the first
    // text of the smiley.
    QTest::newRow("emoji inside a word")
        << "hi" + emoji + "!"
        << "hi" + picture(QStringLiteral("happy.png"), emoji) + "!";
    // The selector 0xFE0F is swallowed with the emoji before it: it is neither in the alt text nor
    // left between the two pictures.
    QTest::newRow("emoji with its variation selector")
        << redHeart + QChar(0xFE0F) + redHeart
        << picture(QStringLiteral("heart.png"), redHeart)
            + picture(QStringLiteral("heart.png"), redHeart);
    QTest::newRow("other emoji stay")
        << QString::fromUtf8("\xF0\x9F\x9A\x80 x") << QString::fromUtf8("\xF0\x9F\x9A\x80 x");
    // A line feed bounds a word as a space does, and it is kept.
    QTest::newRow("lines") << ":)\n:)" << happy + "\n" + happy;
    QTest::newRow("left-out smiley stays text") << ":( :Q"
                                                << ":( :Q";
}

void TestKelvoSmileys::textsAndEmojiBecomePictures()
{
    QFETCH(QString, escaped);
    QFETCH(QString, expected);
    const Smileys smileys(m_File);
    QCOMPARE(smileys.replaceSmileysAndEmojis(escaped, 15, 15), expected);
}

void TestKelvoSmileys::chatMessagesShowPicturesInTheViewsSize()
{
    // The chat gets a pointer to the model, so the model is declared first and is destroyed last.
    Smileys smileys(m_File);
    ChatModel chat(QStringLiteral("lars@test.example"), &smileys);
    QCOMPARE(chat.getSmileys(), &smileys);
    // Four smiley texts, two pictures: the first ":)" touches the escaped tags and the second-last
    // one ends a link, so both stay text. The ":)" between spaces and the final "<3" are replaced.
    chat.appendMessage({QStringLiteral("m1"), QStringLiteral("lars@test.example"),
                        QStringLiteral("<b>:)</b> :) https://a.example/:) <3"),
                        QDateTime::currentDateTimeUtc(), Kelvo::Data::Message::Data::Incoming});
    // Reads the model anew at each call, so the same lambda shows the message before and after the
    // size changes.
    const auto shown = [&chat] { return chat.index(0).data(Qt::DisplayRole).toString(); };
    const auto expected = [this](int side) {
        return QStringLiteral("&lt;b&gt;:)&lt;/b&gt; %1 <a href=\"https://a.example/:)\">"
                              "https://a.example/:)</a> %2")
            .arg(picture(QStringLiteral("happy.png"), QStringLiteral(":)"), side),
                 picture(QStringLiteral("heart.png"), QStringLiteral("&lt;3"), side));
    };
    // No size has been set yet, so this also checks that the chat starts with 15 by 15.
    QCOMPARE(shown(), expected(15));
    QCOMPARE(chat.index(0).data(ChatModel::PlainTextRole).toString(),
             QStringLiteral("<b>:)</b> :) https://a.example/:) <3"));

    QSignalSpy changed(&chat, &QAbstractItemModel::dataChanged);
    // This is the size already in force, so no view is told to redraw.
    chat.setSmileysSize(QSize(15, 15));
    QCOMPARE(changed.size(), 0);
    chat.setSmileysSize(QSize(20, 20));
    QCOMPARE(changed.size(), 1);
    // The third argument of dataChanged lists the roles. The size touches the display text alone;
    // the plain text has no pictures in it.
    QCOMPARE(changed.first().at(2).value<QVector<int>>(), QVector<int>{Qt::DisplayRole});
    QCOMPARE(shown(), expected(20));
}

void TestKelvoSmileys::chatWithoutSmileysKeepsTheirTexts()
{
    // Without a second argument the chat has no smileys, and neither the text nor the emoji is
    // replaced.
    ChatModel chat(QStringLiteral("lars@test.example"));
    QVERIFY(!chat.getSmileys());
    chat.appendMessage({QStringLiteral("m1"), QStringLiteral("lars@test.example"),
                        QString::fromUtf8("ok :) \xF0\x9F\x99\x82"),
                        QDateTime::currentDateTimeUtc(), Kelvo::Data::Message::Data::Incoming});
    QCOMPARE(chat.index(0).data(Qt::DisplayRole).toString(),
             QString::fromUtf8("ok :) \xF0\x9F\x99\x82"));
}

QTEST_GUILESS_MAIN(TestKelvoSmileys)
#include "tst_kelvo_smileys.moc"
