// The items of a product link's payload and the vCard's conference-chat field.
#include "Utils/Launch/nimbra_link_payload.h"

#include <QtTest/QTest>

using Utils::NimbraLinkPayload;

namespace {
// The argument is bytes rather than a QString, so a row can encode UTF-8 or an embedded zero.
// Base64 output is plain ASCII, which makes the Latin-1 conversion lossless.
QString base64(const QByteArray &text)
{
    return QString::fromLatin1(text.toBase64());
}
} // namespace

class tst_NimbraLinkPayload : public QObject
{
    Q_OBJECT

private slots:
    void decode_data();
    void decode();
    void validity_data();
    void validity();
    void item_data();
    void item();
    void conferenceChat();
};

void tst_NimbraLinkPayload::decode_data()
{
    QTest::addColumn<QString>("payload");
    QTest::addColumn<QString>("text");
    QTest::newRow("plain") << base64("call=\"5\"") << "call=\"5\"";
    QTest::newRow("UTF-8") << base64("jid=\"jörg@x\"") << QString::fromUtf8("jid=\"jörg@x\"");
    // Without the asterisk and the newline, what is left is the Base64 of call="5", so decoding
    // drops foreign characters instead of stopping at them.
    QTest::newRow("outside the alphabet skipped")
        << QStringLiteral("Y2Fs*bD0i\nNSI=") << QStringLiteral("call=\"5\"");
    // The explicit length of 11 is 5 characters, the zero byte and 5 more. Without it the
    // QByteArray would end at the zero and the row would test nothing. The second item must not
    // appear in the decoded text.
    QTest::newRow("ends at a zero byte") << base64(QByteArray("a=\"1\"\0b=\"2\"", 11)) << "a=\"1\"";
    QTest::newRow("not Base64") << "!!!"
                                << "";
    QTest::newRow("empty") << ""
                           << "";
}

void tst_NimbraLinkPayload::decode()
{
    QFETCH(QString, payload);
    QFETCH(QString, text);
    QCOMPARE(NimbraLinkPayload::decode(payload), text);
}

// Validity is stricter than decoding: decode() skips an asterisk inside the payload, while
// isValid() rejects it. A newline is accepted by both.
void tst_NimbraLinkPayload::validity_data()
{
    QTest::addColumn<QString>("payload");
    QTest::addColumn<bool>("valid");
    QTest::newRow("link") << base64("call=\"5\" chat=\"r@x\"") << true;
    QTest::newRow("wrapped at a newline") << QStringLiteral("Y2FsbD0i\nNSI=") << true;
    QTest::newRow("character outside the alphabet") << QStringLiteral("Y2Fs*bD0iNSI=") << false;
    QTest::newRow("not Base64") << "!!!" << false;
    // This is well-formed Base64, but the decoded text holds no name="value" item, so it does not
    // count as a link.
    QTest::newRow("Base64 of no link") << base64("hello") << false;
    QTest::newRow("empty") << "" << false;
}

void tst_NimbraLinkPayload::validity()
{
    QFETCH(QString, payload);
    QFETCH(bool, valid);
    QCOMPARE(NimbraLinkPayload::isValid(payload), valid);
}

void tst_NimbraLinkPayload::item_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("value");
    const QString all = QStringLiteral(
        "call=\"5551234\" chat=\"ann@myroom.test.example\" webcollab=\"wc-1\" jid=\"\"");
    QTest::newRow("call") << all << "call"
                          << "5551234";
    QTest::newRow("chat") << all << "chat"
                          << "ann@myroom.test.example";
    QTest::newRow("webcollab") << all << "webcollab"
                               << "wc-1";
    // An empty value and a missing item both give an empty string, so a caller cannot tell them
    // apart from the result.
    QTest::newRow("empty value") << all << "jid"
                                 << "";
    QTest::newRow("missing") << "call=\"1\""
                             << "chat"
                             << "";
    QTest::newRow("no closing quote") << "call=\"1"
                                      << "call"
                                      << "";
    // The name is matched wherever it stands before =", even inside another word: call is found at
    // the end of recall, which comes first, so the result is 9 and not 1.
    QTest::newRow("end of a longer word") << "recall=\"9\" call=\"1\""
                                          << "call"
                                          << "9";
    QTest::newRow("first wins") << "call=\"1\" call=\"2\""
                                << "call"
                                << "1";
    QTest::newRow("case matters") << "CALL=\"1\""
                                  << "call"
                                  << "";
    QTest::newRow("blank before equals") << "call =\"1\""
                                         << "call"
                                         << "";
    // An empty name would match the bare =" at the start and yield 1, but the expected result is
    // empty.
    QTest::newRow("empty name") << "=\"1\""
                                << ""
                                << "";
}

void tst_NimbraLinkPayload::item()
{
    QFETCH(QString, text);
    QFETCH(QString, name);
    QFETCH(QString, value);
    QCOMPARE(NimbraLinkPayload::item(text, name), value);
}

void tst_NimbraLinkPayload::conferenceChat()
{
    QCOMPARE(NimbraLinkPayload::decodeConferenceChat(base64("bo@myroom.test.example")),
             QStringLiteral("bo@myroom.test.example"));
    // QString's comparison treats null and empty as equal, so either result passes here.
    QCOMPARE(NimbraLinkPayload::decodeConferenceChat(QString()), QString());
}

QTEST_GUILESS_MAIN(tst_NimbraLinkPayload)

#include "tst_nimbra_link_payload.moc"
