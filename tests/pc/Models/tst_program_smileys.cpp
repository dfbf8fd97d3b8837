// The program's smileys resource: every smiley the chat offers once, each
// with a picture that loads, a translated description and texts no other
// smiley claims; messages show those pictures.
#include "libqml/utils/qml_helper.h"

#include <kelvo/models/chat_model.h>
#include <kelvo/models/smileys.h>
#include <quor/log_capture.h>

#include <QtCore/QSet>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtTest/QTest>

using Kelvo::Models::ChatModel;
using Kelvo::Models::Smileys;
using Quor::Core::Logging::LogCapture;

// Checks the smileys list against the pictures and descriptions built into the program, then the
// HTML a chat message makes of them. The first case walks the rows and gathers types and texts in
// sets, so that a duplicate shows up; the second feeds one message through a chat model that
// shares the same kind of list.
class TestProgramSmileys : public QObject
{
    Q_OBJECT

private slots:
    void everySmileyOnceWithPictureAndDescription();
    void messagesDrawTheProgramsPictures();
};

void TestProgramSmileys::everySmileyOnceWithPictureAndDescription()
{
    QML::QmlHelper helper;
    // Created before the list so that warnings logged while it loads are caught too; the last
    // check wants none.
    LogCapture capture;
    Smileys smileys;
    QCOMPARE(smileys.rowCount(), 30);
    QSet<int> types;
    QSet<QString> texts;
    for (int row = 0; row < smileys.rowCount(); ++row) {
        const QModelIndex index = smileys.index(row);
        const int type = index.data(Smileys::SmileyTypeRole).toInt();
        types.insert(type);
        const QString url = index.data(Smileys::ImageRole).toString();
        QVERIFY2(url.startsWith(QLatin1String("qrc:/smileys/")), qPrintable(url));
        // QImage reads resources by the ":/" form, so the leading "qrc" is cut:
        // "qrc:/smileys/wink.png" becomes ":/smileys/wink.png".
        const QImage image(url.mid(3));
        QVERIFY2(!image.isNull(), qPrintable(url));
        QCOMPARE(image.size(), QSize(48, 48));
        const QString description
            = helper.getTranslatedSmileyDescription(index.data(Smileys::SmileyTypeRole));
        QVERIFY(!description.isEmpty());
        QVERIFY2(description != QLatin1String("Unknown smiley"), qPrintable(url));
        for (const QString &text : index.data(Smileys::TextsRole).toStringList()) {
            // A text claimed twice would leave it open which picture a message gets.
            QVERIFY2(!texts.contains(text), qPrintable(text));
            texts.insert(text);
        }
    }
    // As many types as rows means no type is repeated.
    QCOMPARE(types.size(), 30);
    QVERIFY(!types.contains(0));
    QVERIFY2(capture.messages().isEmpty(), qPrintable(capture.messages().join('\n')));
}

void TestProgramSmileys::messagesDrawTheProgramsPictures()
{
    Smileys smileys;
    ChatModel chat(QStringLiteral("lars@test.example"), &smileys);
    chat.appendMessage({QStringLiteral("m1"), QStringLiteral("lars@test.example"),
                        QStringLiteral("Coffee (coffee) ;-)"), QDateTime::currentDateTimeUtc(),
                        Kelvo::Data::Message::Data::Incoming});
    // The typed text survives as the alt attribute, and the 48 pixel picture is drawn at 15.
    QCOMPARE(chat.index(0).data(Qt::DisplayRole).toString(),
             QStringLiteral("Coffee <img src=\"qrc:/smileys/coffee.png\" width=\"15\" "
                            "height=\"15\" alt=\"(coffee)\"/> <img src=\"qrc:/smileys/wink.png\" "
                            "width=\"15\" height=\"15\" alt=\";-)\"/>"));
}

QTEST_MAIN(TestProgramSmileys)
#include "tst_program_smileys.moc"
