// Launch links of the program's arguments and of instance messages: which
// prefixes are links with which letter-case rule, how a message is cut into
// tokens and how far a dial link runs.
#include "Utils/Launch/launch_link_parser.h"

#include <QtTest/QTest>

using Utils::LaunchLink;
using Utils::LaunchLinkParser;

namespace {
// Lies outside the link kinds, which are 0 for product, 1 for meeting and 2 for dial, as the
// prefixes in messageLinks_data() show.
const int None = -1;

// Turns an optional link into a plain number, so that "no link" and each kind can be compared in
// one check and stored in an int column.
int kindOf(const std::optional<LaunchLink> &link)
{
    return link ? int(link->kind) : None;
}
} // namespace

class tst_LaunchLinkParser : public QObject
{
    Q_OBJECT

private slots:
    void argumentsAndMessageTokens_data();
    void argumentsAndMessageTokens();
    void messageTokens_data();
    void messageTokens();
    void messageLinks_data();
    void messageLinks();
    void invalidDialArguments_data();
    void invalidDialArguments();
    void activationAndIgnoredMessages_data();
    void activationAndIgnoredMessages();
    void desktopForms_data();
    void desktopForms();
};

// The same text as a program argument and as a message token: the letter
// case of each prefix matters on the command line, in a message only for
// the dial prefixes "--tel:" and "--callto:".
void tst_LaunchLinkParser::argumentsAndMessageTokens_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("argumentKind");
    QTest::addColumn<QString>("argumentLink");
    QTest::addColumn<int>("messageKind");
    QTest::addColumn<QString>("messageLink");
    // The columns hold int, and a value streamed into a row must have its column's type, so the
    // enumerators are copied into int first.
    const int product = LaunchLink::Product;
    const int meeting = LaunchLink::Meeting;
    const int dial = LaunchLink::Dial;
    // A product link loses its whole prefix and the spaces around it: "--nimbra: abc " becomes
    // "abc". Meeting and dial links lose only the dashes and keep their scheme.
    QTest::newRow("product") << "--nimbra: abc " << product << "abc" << product << "abc";
    QTest::newRow("product, capitals") << "--NIMBRA:abc" << None << "" << product << "abc";
    QTest::newRow("meeting") << "--vxmeet:room/1 " << meeting << "vxmeet:room/1" << meeting
                             << "vxmeet:room/1";
    QTest::newRow("meeting, capitals") << "--VxMeet:x" << None << "" << meeting << "VxMeet:x";
    QTest::newRow("tel") << "--tel:5551234" << dial << "tel:5551234" << dial << "tel:5551234";
    QTest::newRow("tel, capitals") << "--TEL:5551234" << None << "" << None << "";
    QTest::newRow("callto") << "--callto:ann" << dial << "callto:ann" << dial << "callto:ann";
    QTest::newRow("callto, capitals") << "--CallTo:ann" << None << "" << None << "";
    QTest::newRow("dial scheme") << "--olvane:555" << dial << "olvane:555" << dial << "olvane:555";
    // This dial prefix is accepted in any letter case, unlike "--tel:" and "--callto:", and the
    // link keeps the capitals it came with.
    QTest::newRow("dial scheme, capitals")
        << "--OLVANE:555" << dial << "OLVANE:555" << dial << "OLVANE:555";
    QTest::newRow("option") << "--opengl" << None << "" << None << "";
    QTest::newRow("program path") << "/usr/bin/pellam" << None << "" << None << "";
    // A message is cut at every "--", an argument is not.
    QTest::newRow("prefix inside") << "x--tel:5" << None << "" << dial << "tel:5";
    QTest::newRow("empty") << "" << None << "" << None << "";
}

void tst_LaunchLinkParser::argumentsAndMessageTokens()
{
    QFETCH(QString, text);
    QFETCH(int, argumentKind);
    QFETCH(QString, argumentLink);
    QFETCH(int, messageKind);
    QFETCH(QString, messageLink);
    const std::optional<LaunchLink> argument = LaunchLinkParser::fromArgument(text);
    QCOMPARE(kindOf(argument), argumentKind);
    if (argument)
        QCOMPARE(argument->text, argumentLink);
    // As the only link of a message after the program path.
    const QStringList tokens = LaunchLinkParser::messageTokens(QStringLiteral("pellam ") + text);
    // Goes through the tokens as a reader of a message would and stops at the first link. For
    // "x--tel:5" the tokens are "pellam x" and "--tel:5", so the second one gives the link.
    std::optional<LaunchLink> found;
    for (int index = 0; index < tokens.size() && !found; ++index)
        found = LaunchLinkParser::messageLink(tokens, index);
    QCOMPARE(kindOf(found), messageKind);
    if (found)
        QCOMPARE(found->text, messageLink);
}

void tst_LaunchLinkParser::messageTokens_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QStringList>("tokens");
    QTest::newRow("no separator") << "pellam" << QStringList{"pellam"};
    QTest::newRow("path and link")
        << "/bin/pellam --tel:555 1234" << QStringList{"/bin/pellam ", "--tel:555 1234"};
    QTest::newRow("two links") << "p --nimbra:X --tel:1"
                               << QStringList{"p ", "--nimbra:X ", "--tel:1"};
    // The text before the first separator is a token even when it is empty, so index 0 does not
    // hold a link that opens the message.
    QTest::newRow("starts with separator") << "--a--b" << QStringList{"", "--a", "--b"};
    // The search goes on behind the two dashes it has just found. In "---tel:1" the third dash is
    // followed by no other, so there is no second cut.
    QTest::newRow("three dashes") << "p ---tel:1" << QStringList{"p ", "---tel:1"};
    QTest::newRow("four dashes") << "----" << QStringList{"", "--", "--"};
    QTest::newRow("empty") << "" << QStringList{""};
}

void tst_LaunchLinkParser::messageTokens()
{
    QFETCH(QString, message);
    QFETCH(QStringList, tokens);
    const QStringList found = LaunchLinkParser::messageTokens(message);
    QCOMPARE(found, tokens);
    // Cutting loses nothing: the dashes stay with the token they begin and the spaces stay too, so
    // the joined tokens give the message again.
    QCOMPARE(found.join(QString()), message);
}

// Every link of a message, in order, as "kind:text".
void tst_LaunchLinkParser::messageLinks_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QStringList>("links");
    // A space does not end a dial link, so a number that was split over two arguments arrives
    // whole as "tel:555 1234".
    QTest::newRow("number split over arguments")
        << "/bin/pellam --tel:555 1234" << QStringList{"2:tel:555 1234"};
    QTest::newRow("dial link ends at the next link")
        << "p --tel:1 --nimbra:X" << QStringList{"2:tel:1", "0:X"};
    QTest::newRow("product link before a dial link")
        << "p --nimbra: X  --callto:ann" << QStringList{"0:X", "2:callto:ann"};
    // The space before "--x" ends the link cleanly, so it is valid and the stray tokens are left
    // out. In the next row no space stands between them, and the link is marked as invalid with
    // "!".
    QTest::newRow("dial link ends at the next dashes")
        << "p --tel:1 --x --y 2" << QStringList{"2:tel:1"};
    QTest::newRow("dial link that runs into stray tokens is invalid")
        << "p --tel:1--x--x--x" << QStringList{"2:tel:1!"};
    QTest::newRow("dial link ends at a capitalised product link")
        << "p --tel:1 --NIMBRA:Y" << QStringList{"2:tel:1", "0:Y"};
    // "--TEL:2" still ends the link before it, although it gives no link of its own.
    QTest::newRow("capitalised tel is no link and not part of the number")
        << "p --tel:1 --TEL:2" << QStringList{"2:tel:1"};
    QTest::newRow("two dial links")
        << "p --tel:1 --callto:2" << QStringList{"2:tel:1", "2:callto:2"};
    // The token is "---tel:7", so the prefix is found behind an extra dash and need not stand at
    // the token's start.
    QTest::newRow("dial link inside a token") << "p ---tel:7" << QStringList{"2:tel:7"};
    QTest::newRow("meeting link") << "p --vxmeet:a b" << QStringList{"1:vxmeet:a b"};
    QTest::newRow("nothing") << "p --opengl --x" << QStringList{};
}

// Asks for a link at each index, because messageLink() judges one token at a time and may look at
// the tokens that follow it. The "!" is added when the link has a problem, so one text compares
// kind, link and validity.
void tst_LaunchLinkParser::messageLinks()
{
    QFETCH(QString, message);
    QFETCH(QStringList, links);
    const QStringList tokens = LaunchLinkParser::messageTokens(message);
    QStringList found;
    for (int index = 0; index < tokens.size(); ++index) {
        if (const auto link = LaunchLinkParser::messageLink(tokens, index))
            found.append(QString::number(link->kind) + QLatin1Char(':') + link->text
                         + (link->problem.isEmpty() ? "" : "!"));
    }
    QCOMPARE(found, links);
    // An index on either side of the list gives no link instead of reading past its ends.
    QVERIFY(!LaunchLinkParser::messageLink(tokens, -1));
    QVERIFY(!LaunchLinkParser::messageLink(tokens, tokens.size()));
}

void tst_LaunchLinkParser::invalidDialArguments_data()
{
    QTest::addColumn<QString>("argument");
    QTest::addColumn<QString>("problem");
    const QString tooLong = QStringLiteral("longer than 256 characters");
    // The limit counts the scheme but not the dashes: "tel:" and 252 digits make exactly 256
    // characters, which is allowed, and 253 digits make 257.
    QTest::newRow("longest number") << "--tel:" + QString(252, QLatin1Char('5')) << "";
    QTest::newRow("one digit more") << "--tel:" + QString(253, QLatin1Char('5')) << tooLong;
    QTest::newRow("120 KB of digits")
        << "--tel:" + QString(120 * 1024, QLatin1Char('5')) << tooLong;
    QTest::newRow("runs into a token") << "--callto:1--x--x"
                                       << "it runs into a \"--\" token";
}

// An unusable dial link is still returned, with its kind set and the reason in problem. A caller
// has to look at problem before dialling, because having a link does not mean that it is valid.
void tst_LaunchLinkParser::invalidDialArguments()
{
    QFETCH(QString, argument);
    QFETCH(QString, problem);
    const auto link = LaunchLinkParser::fromArgument(argument);
    QVERIFY(link);
    QCOMPARE(link->kind, LaunchLink::Dial);
    QCOMPARE(link->problem, problem);
}

void tst_LaunchLinkParser::activationAndIgnoredMessages_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("activation");
    QTest::addColumn<bool>("ignored");
    QTest::newRow("activate") << "activate!" << true << false;
    QTest::newRow("capitals") << "ACTIVATE!" << true << false;
    // The word counts at the start of the message only, but in any letter case.
    QTest::newRow("activate later") << "p activate!" << false << false;
    // "/lync" makes the whole message ignored wherever it stands, even next to a proper dial link.
    // It must be in small letters, as the last row shows.
    QTest::newRow("lync") << "p --tel:1 /lync" << false << true;
    QTest::newRow("lync first") << "/lync --tel:1" << false << true;
    QTest::newRow("lync in capitals") << "p /LYNC --tel:1" << false << false;
}

void tst_LaunchLinkParser::activationAndIgnoredMessages()
{
    QFETCH(QString, message);
    QFETCH(bool, activation);
    QFETCH(bool, ignored);
    QCOMPARE(LaunchLinkParser::isActivation(message), activation);
    QCOMPARE(LaunchLinkParser::isIgnored(message), ignored);
}

// Links as the desktop's URL handlers pass them, without the dashes: the
// scheme in any letter case, the rest as given; other arguments stay what
// they are.
void tst_LaunchLinkParser::desktopForms_data()
{
    QTest::addColumn<QString>("argument");
    QTest::addColumn<QString>("programForm");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("link");
    const int dial = LaunchLink::Dial;
    QTest::newRow("tel") << "tel:5551234"
                         << "--tel:5551234" << dial << "tel:5551234";
    // Only the scheme is turned into small letters; the plus sign and the space of the number stay
    // as given.
    QTest::newRow("tel, capitals") << "TEL:+47 22"
                                   << "--tel:+47 22" << dial << "tel:+47 22";
    QTest::newRow("callto") << "callto:ann"
                            << "--callto:ann" << dial << "callto:ann";
    // Compare "--OLVANE:555" above, which keeps its capitals: a scheme that comes without dashes
    // is written in small letters, in the link as well.
    QTest::newRow("dial scheme") << "Olvane:555"
                                 << "--olvane:555" << dial << "olvane:555";
    QTest::newRow("product") << "nimbra:abc"
                             << "--nimbra:abc" << int(LaunchLink::Product) << "abc";
    QTest::newRow("meeting") << "vxmeet:room/1"
                             << "--vxmeet:room/1" << int(LaunchLink::Meeting) << "vxmeet:room/1";
    QTest::newRow("dash form kept") << "--tel:1"
                                    << "--tel:1" << dial << "tel:1";
    QTest::newRow("other scheme") << "file:///etc/passwd"
                                  << "file:///etc/passwd" << None << "";
    // The scheme has to match as a whole, so "tel:" at the end of "xtel:" does not make a link.
    QTest::newRow("scheme inside") << "xtel:1"
                                   << "xtel:1" << None << "";
    QTest::newRow("no scheme") << ":tel"
                               << ":tel" << None << "";
    QTest::newRow("option") << "--opengl"
                            << "--opengl" << None << "";
}

void tst_LaunchLinkParser::desktopForms()
{
    QFETCH(QString, argument);
    QFETCH(QString, programForm);
    QFETCH(int, kind);
    QFETCH(QString, link);
    QCOMPARE(LaunchLinkParser::withDashes(argument), programForm);
    // Gets the argument as the desktop passed it, not the result of withDashes(), so
    // fromArgument() has to accept both forms by itself.
    const auto found = LaunchLinkParser::fromArgument(argument);
    QCOMPARE(kindOf(found), kind);
    if (found)
        QCOMPARE(found->text, link);
}

// The parser needs no window, so the test runs with a core application and no display.
QTEST_GUILESS_MAIN(tst_LaunchLinkParser)

#include "tst_launch_link_parser.moc"
