/*
 * Checks what the adapter reads from and writes to the system clipboard. The data-driven slots put
 * a string on the real clipboard, build a fresh adapter and compare its reduced text with the row.
 * Writing is checked in the other direction, through QClipboard itself. The clipboard is shared by
 * the whole process, so each slot sets the content it depends on first.
 */
#include "libqml/utils/qml_clipboard_adapter.h"

#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtTest/QTest>

class tst_QmlClipboardAdapter : public QObject
{
    Q_OBJECT

private slots:
    void dialpadText_data();
    void dialpadText();
    void phoneNumberOrTelUri_data();
    void phoneNumberOrTelUri();
    void textRoundTrip();
    void setTextFillsTheSelection_data();
    void setTextFillsTheSelection();

private:
    static void putOnClipboard(const QString &text)
    {
        QGuiApplication::clipboard()->setText(text, QClipboard::Clipboard);
    }
};

void tst_QmlClipboardAdapter::dialpadText_data()
{
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<bool>("allowDtmf");
    QTest::addColumn<bool>("formatForPasting");
    QTest::addColumn<QString>("expected");
    // The plus survives because it comes first; spaces, brackets and the hyphen are dropped.
    QTest::newRow("punctuation goes") << "+1 (2) 3-4" << true << false << "+1234";
    QTest::newRow("a leading plus only") << "++49" << true << false << "+49";
    QTest::newRow("an inner plus goes") << "1+2" << true << false << "12";
    QTest::newRow("dtmf kept") << "12#3*" << true << false << "12#3*";
    QTest::newRow("dtmf removed") << "12#3*" << false << false << "123";
    // Letters ahead of the first digit give no comma, otherwise the result would start with a
    // pause.
    QTest::newRow("leading word is no pause") << "Phone: 1234" << true << true << "1234";
    // The blank between 12 and 34 just vanishes, while the word after the digits turns into one
    // comma: "1234" + "," + "5".
    QTest::newRow("extension after a pause") << "12 34 ext 5" << true << true << "1234,5";
    // The comma counts as DTMF, so it disappears along with # and * when those are not allowed.
    QTest::newRow("no pause without dtmf") << "12 34 ext 5" << false << true << "12345";
    QTest::newRow("words dropped when not pasting") << "12 34 ext 5" << true << false << "12345";
}

void tst_QmlClipboardAdapter::dialpadText()
{
    QFETCH(QString, clipboard);
    QFETCH(bool, allowDtmf);
    QFETCH(bool, formatForPasting);
    QFETCH(QString, expected);
    putOnClipboard(clipboard);
    QmlClipboardAdapter adapter;
    QCOMPARE(adapter.getDialpadText(allowDtmf, formatForPasting), expected);
}

void tst_QmlClipboardAdapter::phoneNumberOrTelUri_data()
{
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("expected");
    // The blank inside the address goes too, not just the outer ones.
    QTest::newRow("sip address") << " sip:a b@c.d "
                                 << "sip:ab@c.d";
    QTest::newRow("address keeps its plus signs") << "tel:+1+2;ext=3"
                                                  << "tel:+1+2;ext=3";
    QTest::newRow("sips address") << "sips:bo@x.y"
                                  << "sips:bo@x.y";
    // The scheme is matched in lower case only. "SIP:" therefore takes the number path, which
    // keeps 1, 2 and 3 and drops the letters, colon and @.
    QTest::newRow("capital scheme is a number") << "SIP:12a@3"
                                                << "123";
    QTest::newRow("number") << " +1 (555) 12-34 #*"
                            << "+155512-34#*";
    QTest::newRow("inner plus of a number") << "1+2"
                                            << "12";
}

void tst_QmlClipboardAdapter::phoneNumberOrTelUri()
{
    QFETCH(QString, clipboard);
    QFETCH(QString, expected);
    putOnClipboard(clipboard);
    QmlClipboardAdapter adapter;
    QCOMPARE(adapter.getPhoneNumberOrTelUri(), expected);
}

void tst_QmlClipboardAdapter::textRoundTrip()
{
    QmlClipboardAdapter adapter;
    // The outer blanks and the ampersand must come back untouched, as plain text is neither
    // trimmed nor escaped.
    adapter.setText(QStringLiteral(" a & b "), false);
    QCOMPARE(QGuiApplication::clipboard()->text(QClipboard::Clipboard), QStringLiteral(" a & b "));
    QCOMPARE(adapter.getText(), QStringLiteral(" a & b "));
}

void tst_QmlClipboardAdapter::setTextFillsTheSelection_data()
{
    QTest::addColumn<bool>("oneArgument");
    QTest::addColumn<bool>("setSelection");
    QTest::addColumn<bool>("selectionFilled");
    // Covers the default of the second argument, which has to fill the selection; setSelection is
    // not read for this row.
    QTest::newRow("one argument") << true << true << true;
    QTest::newRow("with selection") << false << true << true;
    QTest::newRow("without selection") << false << false << false;
}

void tst_QmlClipboardAdapter::setTextFillsTheSelection()
{
    QFETCH(bool, oneArgument);
    QFETCH(bool, setSelection);
    QFETCH(bool, selectionFilled);
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (!clipboard->supportsSelection())
        QSKIP("This platform has no selection clipboard");
    // A known old value shows whether setText() left the selection alone.
    clipboard->setText(QStringLiteral("before"), QClipboard::Selection);
    QmlClipboardAdapter adapter;
    if (oneArgument)
        adapter.setText(QStringLiteral("copied"));
    else
        adapter.setText(QStringLiteral("copied"), setSelection);
    QCOMPARE(clipboard->text(QClipboard::Selection),
             selectionFilled ? QStringLiteral("copied") : QStringLiteral("before"));
}

QTEST_MAIN(tst_QmlClipboardAdapter)

#include "tst_qml_clipboard_adapter.moc"
