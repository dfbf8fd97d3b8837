#include <QtCore/QDirIterator>
#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtTest/QtTest>

// Every Text and TextEdit element of the program's QML states its text
// format. Without one, Qt guesses: a text that looks like markup (a name
// "<b>x</b>", an image "<img src=http://...>" from a server or a peer) is
// drawn as rich text and its images are fetched. Stating it everywhere keeps
// every text bound to outside data plain unless a view asks otherwise.
class TestQmlTextFormat : public QObject
{
    Q_OBJECT

private slots:
    void everyTextStatesItsFormat_data();
    void everyTextStatesItsFormat();
    void checkFindsAMissingFormat();

public:
    // "line: element" of every Text or TextEdit in the source without a
    // textFormat of its own (nested elements do not count).
    static QStringList textsWithoutFormat(const QString &source);
};

namespace {

// The body of the element whose "{" is at open, nested blocks removed.
QString ownProperties(const QString &source, int open)
{
    QString own;
    int depth = 0;
    for (int i = open; i < source.size(); ++i) {
        const QChar c = source.at(i);
        if (c == QLatin1Char('{')) {
            ++depth;
            continue;
        }
        if (c == QLatin1Char('}') && --depth == 0)
            break;
        if (depth == 1)
            own += c;
    }
    return own;
}

} // namespace

QStringList TestQmlTextFormat::textsWithoutFormat(const QString &source)
{
    static const QRegularExpression element(
        QStringLiteral("^[ \\t]*(?:\\w+\\.)?(Text|TextEdit)\\s*\\{"),
        QRegularExpression::MultilineOption);
    static const QRegularExpression format(QStringLiteral("(^|[\\s;])textFormat\\s*:"));
    QStringList missing;
    QRegularExpressionMatchIterator matches = element.globalMatch(source);
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        if (ownProperties(source, match.capturedEnd() - 1).contains(format))
            continue;
        const int line = source.leftRef(match.capturedStart(1)).count(QLatin1Char('\n')) + 1;
        missing.append(QStringLiteral("%1: %2").arg(line).arg(match.captured(1)));
    }
    return missing;
}

void TestQmlTextFormat::everyTextStatesItsFormat_data()
{
    QTest::addColumn<QString>("path");
    QDirIterator files(QStringLiteral(PELLAM_UI_SOURCE_DIR), {QStringLiteral("*.qml")}, QDir::Files,
                       QDirIterator::Subdirectories);
    int count = 0;
    while (files.hasNext()) {
        const QString path = files.next();
        QTest::newRow(qPrintable(path.mid(int(sizeof(PELLAM_UI_SOURCE_DIR))))) << path;
        ++count;
    }
    QVERIFY(count > 100);
}

void TestQmlTextFormat::everyTextStatesItsFormat()
{
    QFETCH(QString, path);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QStringList missing = textsWithoutFormat(QString::fromUtf8(file.readAll()));
    QVERIFY2(
        missing.isEmpty(),
        qPrintable(QStringLiteral("no textFormat at line ") + missing.join(QLatin1String(", "))));
}

// The check itself: a nested element, a format only in a child and a
// qualified type name are judged by their own properties.
void TestQmlTextFormat::checkFindsAMissingFormat()
{
    const QString source = QStringLiteral("Item {\n"
                                          "    Text {\n"
                                          "        text: model.name\n"
                                          "        Text { textFormat: Text.PlainText }\n"
                                          "    }\n"
                                          "    QQ.TextEdit {\n"
                                          "        textFormat: TextEdit.PlainText\n"
                                          "    }\n"
                                          "    TextEdit { text: peer.status }\n"
                                          "}\n");
    QCOMPARE(textsWithoutFormat(source),
             QStringList({QStringLiteral("2: Text"), QStringLiteral("9: TextEdit")}));
}

QTEST_GUILESS_MAIN(TestQmlTextFormat)
#include "tst_qml_text_format.moc"
