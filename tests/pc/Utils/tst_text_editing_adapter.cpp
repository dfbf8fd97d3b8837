/*
 * Checks that line edits and text edits can be driven through a TextFieldActionsHandler once a
 * TextEditingAdapter is attached to them. A test builds the handler, an editor and its adapter,
 * then sends a focus event by hand, because focus is what makes the handler take the editor as its
 * field. After that the selection is changed on the editor and read from the handler, or an action
 * is called on the handler and its effect read from the editor or the clipboard. The clipboard is
 * shared by all tests, so those that paste fill it first.
 */
#include "Utils/TextEditing/text_editing_adapter.h"
#include "Utils/TextEditing/textfield_actions_handler.h"

#include <QtGui/QClipboard>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QTextEdit>

using Utils::TextEditingAdapter;
using Utils::TextFieldActionsHandler;

namespace {

void sendFocus(QWidget *editor, bool in)
{
    // The focus reason matters: QLineEdit selects its whole text when it gets focus by Tab or
    // shortcut, which would spoil the tests that start without a selection.
    QFocusEvent event(in ? QEvent::FocusIn : QEvent::FocusOut, Qt::OtherFocusReason);
    QCoreApplication::sendEvent(editor, &event);
}

// The handler's field is the adapter, not the widget. The tests keep no pointer to it, so it is
// looked up as a child of the editor; the result is null if there is none.
TextEditingAdapter *adapterOf(QWidget *editor)
{
    return editor->findChild<TextEditingAdapter *>();
}

} // namespace

class tst_TextEditingAdapter : public QObject
{
    Q_OBJECT

private slots:
    void focusMakesTheEditorTheHandlersField();
    void copyAndCutActOnTheLineEdit();
    void readOnlyEditorOffersCopyButNotCut();
    void selectionOfAnUnfocusedEditorLeavesTheFocusedOne();
    void textEditsPasteAndSelectAll_data();
    void textEditsPasteAndSelectAll();
};

void tst_TextEditingAdapter::focusMakesTheEditorTheHandlersField()
{
    TextFieldActionsHandler handler(nullptr);
    QLineEdit editor(QStringLiteral("hello"));
    // The editor owns the adapter and deletes it. The handler is declared before the editor so
    // that it outlives both.
    new TextEditingAdapter(&editor, &handler);
    sendFocus(&editor, true);
    QVERIFY(handler.checkContext(adapterOf(&editor)));
    QVERIFY(handler.isSelectAllEnabled());
    sendFocus(&editor, false);
    QVERIFY(!handler.checkContext(adapterOf(&editor)));
    QVERIFY(!handler.isSelectAllEnabled());
}

void tst_TextEditingAdapter::copyAndCutActOnTheLineEdit()
{
    TextFieldActionsHandler handler(nullptr);
    QLineEdit editor(QStringLiteral("hello world"));
    new TextEditingAdapter(&editor, &handler);
    sendFocus(&editor, true);
    QVERIFY(!handler.isCopyEnabled());
    QSignalSpy copyEnabled(&handler, &TextFieldActionsHandler::copyEnabled);
    // Five characters from position 0 are "hello"; cutting them later leaves " world" with its
    // leading space.
    editor.setSelection(0, 5);
    QCOMPARE(handler.getSelectedText(), QStringLiteral("hello"));
    QCOMPARE(copyEnabled.last().first().toBool(), true);
    handler.copy();
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("hello"));
    QVERIFY(handler.isCutEnabled());
    handler.cut();
    QCOMPARE(editor.text(), QStringLiteral(" world"));
    QVERIFY(handler.getSelectedText().isEmpty());
    QVERIFY(!handler.isCutEnabled());
}

void tst_TextEditingAdapter::readOnlyEditorOffersCopyButNotCut()
{
    TextFieldActionsHandler handler(nullptr);
    QLineEdit editor(QStringLiteral("fixed"));
    editor.setReadOnly(true);
    new TextEditingAdapter(&editor, &handler);
    sendFocus(&editor, true);
    editor.selectAll();
    QVERIFY(handler.isCopyEnabled());
    QVERIFY(!handler.isCutEnabled());
    // With text on the clipboard, only the read-only state can be what rules out pasting.
    QGuiApplication::clipboard()->setText(QStringLiteral("other"));
    QVERIFY(!handler.isPasteEnabled());
}

void tst_TextEditingAdapter::selectionOfAnUnfocusedEditorLeavesTheFocusedOne()
{
    TextFieldActionsHandler handler(nullptr);
    QLineEdit focused(QStringLiteral("focused"));
    QLineEdit other(QStringLiteral("other"));
    new TextEditingAdapter(&focused, &handler);
    new TextEditingAdapter(&other, &handler);
    sendFocus(&focused, true);
    // This changes a selection for real, but in an editor without focus, so the handler must keep
    // reporting the empty selection of the focused one.
    other.selectAll();
    QVERIFY(handler.getSelectedText().isEmpty());
    QVERIFY(!handler.isCopyEnabled());
}

void tst_TextEditingAdapter::textEditsPasteAndSelectAll_data()
{
    QTest::addColumn<bool>("plain");
    QTest::newRow("text edit") << false;
    QTest::newRow("plain text edit") << true;
}

void tst_TextEditingAdapter::textEditsPasteAndSelectAll()
{
    QFETCH(bool, plain);
    TextFieldActionsHandler handler(nullptr);
    QScopedPointer<QWidget> editor;
    if (plain) {
        auto *edit = new QPlainTextEdit;
        new TextEditingAdapter(edit, &handler);
        editor.reset(edit);
    } else {
        auto *edit = new QTextEdit;
        new TextEditingAdapter(edit, &handler);
        editor.reset(edit);
    }
    QGuiApplication::clipboard()->setText(QStringLiteral("pasted"));
    sendFocus(editor.data(), true);
    QVERIFY(handler.isPasteEnabled());
    // The editor starts empty, so selecting everything after the paste must give exactly the
    // clipboard text.
    handler.paste();
    handler.selectAll();
    QCOMPARE(handler.getSelectedText(), QStringLiteral("pasted"));
    QVERIFY(handler.isCutEnabled());
}

QTEST_MAIN(tst_TextEditingAdapter)
#include "tst_text_editing_adapter.moc"
