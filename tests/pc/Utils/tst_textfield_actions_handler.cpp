/*
 * Drives TextFieldActionsHandler with plain QObject fakes and checks what it offers, signals and
 * calls. The fakes share no interface with the handler, so it can reach them only through their
 * property and slot names; they differ in which slots they have and in whether "handlingPaste"
 * exists. setEnabled(true, field) makes a field the current one, after which a test reads the
 * availability of the actions or calls them and compares the names the fake recorded. The context
 * menu tests also depend on the clipboard, which they set beforehand. The last test covers a
 * separate helper, Functor::connectAndExec.
 */
#include "Utils/Core/functor.h"
#include "Utils/TextEditing/textfield_actions_handler.h"

#include <QtCore/QTimer>
#include <QtGui/QClipboard>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QAction>

using Utils::TextFieldActionsHandler;

// The state a text field reports, without any edit method.
class FieldState : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString selectedText MEMBER m_SelectedText)
    Q_PROPERTY(bool readOnly MEMBER m_ReadOnly)
    Q_PROPERTY(bool canPaste MEMBER m_CanPaste)

public:
    // Names of the slots that were invoked, in order. Tests compare the whole list, so an extra or
    // repeated call fails as well as a missing one.
    QStringList calls;
    // The properties are bound to the members without a notify signal. Changing a member later
    // tells the handler nothing, so tests set the state before they call setEnabled.
    QString m_SelectedText;
    bool m_ReadOnly = false;
    bool m_CanPaste = false;
};

// The state of a field that may paste its own way.
class PastingFieldState : public FieldState
{
    Q_OBJECT
    Q_PROPERTY(bool handlingPaste MEMBER m_HandlingPaste)

public:
    // While this is true, paste is offered even if the field is read-only or canPaste is false,
    // and it is sent to handlePaste() instead of paste().
    bool m_HandlingPaste = false;

public slots:
    void handlePaste() { calls.append(QStringLiteral("handlePaste")); }
};

// A text field as QML offers it to the handler.
class Field : public PastingFieldState
{
    Q_OBJECT

public slots:
    void copy() { calls.append(QStringLiteral("copy")); }
    void cut() { calls.append(QStringLiteral("cut")); }
    void paste() { calls.append(QStringLiteral("paste")); }
    void selectAll() { calls.append(QStringLiteral("selectAll")); }
};

// A field that pastes only its own way.
class HandlePasteField : public PastingFieldState
{
    Q_OBJECT
};

// A field that pastes the plain way; it has no "handlingPaste" property.
class PlainPasteField : public FieldState
{
    Q_OBJECT

public slots:
    void paste() { calls.append(QStringLiteral("paste")); }
};

// A field that can only be selected from; it has no "handlingPaste" property.
class LabelField : public FieldState
{
    Q_OBJECT

public slots:
    // The body can be empty because the mere presence of the slot is what makes Select All
    // available.
    void selectAll() { }
};

namespace {

// Returns a new object without a parent, which the caller must delete. A kind that matches none of
// the names, such as "label", gives a LabelField.
QObject *makeField(const QString &kind, const QString &selection, bool readOnly, bool canPaste,
                   bool handlingPaste)
{
    QObject *field = nullptr;
    if (kind == QLatin1String("full"))
        field = new Field;
    else if (kind == QLatin1String("handlePaste only"))
        field = new HandlePasteField;
    else if (kind == QLatin1String("paste only"))
        field = new PlainPasteField;
    else
        field = new LabelField;
    field->setProperty("selectedText", selection);
    field->setProperty("readOnly", readOnly);
    field->setProperty("canPaste", canPaste);
    // Setting an undeclared property on a QObject creates a dynamic one. Without this condition
    // the other two kinds would gain a "handlingPaste" after all, and their rows would no longer
    // test a field that lacks it.
    if (kind == QLatin1String("full") || kind == QLatin1String("handlePaste only"))
        field->setProperty("handlingPaste", handlingPaste);
    return field;
}

// Turns a menu into strings that can be compared in one go: a separator becomes "-", and a
// disabled Cut becomes "Cut (disabled)".
QStringList texts(const QList<QAction *> &actions)
{
    QStringList result;
    for (const QAction *action : actions) {
        QString text = action->isSeparator() ? QStringLiteral("-") : action->text();
        if (!action->isEnabled())
            text += QStringLiteral(" (disabled)");
        result.append(text);
    }
    return result;
}

} // namespace

class tst_TextFieldActionsHandler : public QObject
{
    Q_OBJECT

private slots:
    void availability_data();
    void availability();
    void contextMenuActions_data();
    void contextMenuActions();
    void contextMenuActionsActOnTheField();
    void withoutAFieldNothingIsAvailable();
    void focusingTheSameFieldTwiceSignalsOnce();
    void focusLostAfterAnotherFieldTookItKeepsTheOther();
    void pasteGoesToHandlePasteWhenTheFieldHandlesIt();
    void destroyedFieldDisablesEverythingAndKeepsTheSelection();
    void functorRunsNowAndOnEverySignalWhileItsParentLives();
};

// The methods a field offers × read-only × selection × canPaste × handlingPaste.
void tst_TextFieldActionsHandler::availability_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("selection");
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<bool>("canPaste");
    QTest::addColumn<bool>("handlingPaste");
    QTest::addColumn<QVector<bool>>("expected"); // copy, cut, paste, select all
    QTest::newRow("selection") << "full"
                               << "abc" << false << true << false
                               << QVector<bool>{true, true, true, true};
    QTest::newRow("read-only selection")
        << "full"
        << "abc" << true << false << false << QVector<bool>{true, false, false, true};
    QTest::newRow("no selection") << "full"
                                  << "" << false << false << false
                                  << QVector<bool>{false, false, false, true};
    QTest::newRow("read-only, nothing to paste")
        << "full"
        << "" << true << false << false << QVector<bool>{false, false, false, true};
    QTest::newRow("handles paste itself")
        << "full"
        << "" << false << false << true << QVector<bool>{false, false, true, true};
    // Read-only rules out Cut but not Paste here, because a field that handles pasting itself is
    // not judged by readOnly or canPaste.
    QTest::newRow("handles paste, read-only selection")
        << "full"
        << "abc" << true << false << true << QVector<bool>{true, false, true, true};
    // canPaste is true, but the field has no paste() slot and does not claim to handle pasting, so
    // Paste stays off. Copy and Cut stay off despite the selection, as their slots are missing
    // too.
    QTest::newRow("handlePaste without handlingPaste")
        << "handlePaste only"
        << "abc" << false << true << false << QVector<bool>{false, false, false, false};
    QTest::newRow("handlePaste with handlingPaste")
        << "handlePaste only"
        << "abc" << false << false << true << QVector<bool>{false, false, true, false};
    QTest::newRow("no handlingPaste property")
        << "paste only"
        << "" << false << true << false << QVector<bool>{false, false, true, false};
    // The selection "abc" is still reported by getSelectedText, yet Copy is not offered because
    // the field has no copy() slot.
    QTest::newRow("select all only")
        << "label"
        << "abc" << false << true << false << QVector<bool>{false, false, false, true};
}

void tst_TextFieldActionsHandler::availability()
{
    QFETCH(QString, kind);
    QFETCH(QString, selection);
    QFETCH(bool, readOnly);
    QFETCH(bool, canPaste);
    QFETCH(bool, handlingPaste);
    QFETCH(QVector<bool>, expected);
    TextFieldActionsHandler handler(nullptr);
    // Declared after the handler, so the field is destroyed first, while it is still the handler's
    // current one.
    QScopedPointer<QObject> field(makeField(kind, selection, readOnly, canPaste, handlingPaste));
    QSignalSpy copyEnabled(&handler, &TextFieldActionsHandler::copyEnabled);
    QSignalSpy cutEnabled(&handler, &TextFieldActionsHandler::cutEnabled);
    QSignalSpy pasteEnabled(&handler, &TextFieldActionsHandler::pasteEnabled);
    QSignalSpy selectAllEnabled(&handler, &TextFieldActionsHandler::selectAllEnabled);
    handler.setEnabled(true, field.data());
    QCOMPARE(handler.getSelectedText(), selection);
    QCOMPARE((QVector<bool>{handler.isCopyEnabled(), handler.isCutEnabled(),
                            handler.isPasteEnabled(), handler.isSelectAllEnabled()}),
             expected);
    QVector<bool> signalled;
    // Taking a field sends each of the four signals exactly once, even where the answer stays
    // false. In the row "handlePaste without handlingPaste" that means four signals, all carrying
    // false.
    for (QSignalSpy *spy : {&copyEnabled, &cutEnabled, &pasteEnabled, &selectAllEnabled}) {
        QCOMPARE(spy->count(), 1);
        signalled.append(spy->first().first().toBool());
    }
    QCOMPARE(signalled, expected);
    QVERIFY(handler.checkContext(field.data()));
    handler.cut(); // a missing method is simply not invoked
    handler.paste();
    // The cut() above finds no slot on this field, so the one entry comes from paste(). The cast
    // holds for any kind, since all the fakes derive from FieldState.
    if (kind == QLatin1String("paste only"))
        QCOMPARE(static_cast<FieldState *>(field.data())->calls, QStringList{"paste"});
}

// Selection × clipboard × the flag that disables Cut and Copy.
void tst_TextFieldActionsHandler::contextMenuActions_data()
{
    QTest::addColumn<QString>("selection");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<bool>("disableCutCopy");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("selection and clipboard")
        << "abc"
        << "pasted" << false << QStringList{"Cut", "Copy", "Paste", "-", "Select All"};
    QTest::newRow("cut and copy disabled")
        << "abc"
        << "pasted" << true
        << QStringList{"Cut (disabled)", "Copy (disabled)", "Paste", "-", "Select All"};
    // Without a selection Cut and Copy are left out of the menu altogether; the flag only greys
    // them out when there is a selection.
    QTest::newRow("no selection") << ""
                                  << "pasted" << false << QStringList{"Paste", "-", "Select All"};
    QTest::newRow("empty clipboard")
        << "abc"
        << "" << false << QStringList{"Cut", "Copy", "-", "Select All"};
    // The separator and Select All remain even when nothing comes before them. The flag is true
    // here, but has no entries to disable.
    QTest::newRow("neither") << ""
                             << "" << true << QStringList{"-", "Select All"};
}

void tst_TextFieldActionsHandler::contextMenuActions()
{
    QFETCH(QString, selection);
    QFETCH(QString, clipboard);
    QFETCH(bool, disableCutCopy);
    QFETCH(QStringList, expected);
    // The menu's Paste entry follows the clipboard: the field below keeps canPaste at false, and
    // Paste is still listed when the clipboard has text.
    QGuiApplication::clipboard()->setText(clipboard);
    TextFieldActionsHandler handler(nullptr);
    Field field;
    field.m_SelectedText = selection;
    handler.setEnabled(true, &field);
    QObject parent;
    const QList<QAction *> actions = handler.getActions(&parent, disableCutCopy);
    QCOMPARE(texts(actions), expected);
    // The actions belong to the object passed to getActions, not to the handler, so they go when
    // that object is destroyed.
    for (const QAction *action : actions)
        QCOMPARE(action->parent(), &parent);
}

void tst_TextFieldActionsHandler::contextMenuActionsActOnTheField()
{
    QGuiApplication::clipboard()->setText(QStringLiteral("pasted"));
    TextFieldActionsHandler handler(nullptr);
    Field field;
    field.m_SelectedText = QStringLiteral("abc");
    handler.setEnabled(true, &field);
    QObject parent;
    const QList<QAction *> actions = handler.getActions(&parent, false);
    // The positions follow from a full menu: 0 Cut, 1 Copy, 2 Paste, 3 the separator, 4 Select
    // All. Both a selection and clipboard text are needed for these indexes to hold.
    QCOMPARE(actions.at(0)->shortcut(), QKeySequence(QKeySequence::Cut));
    QCOMPARE(actions.at(2)->shortcut(), QKeySequence(QKeySequence::Paste));
    QCOMPARE(actions.at(4)->shortcut(), QKeySequence(QKeySequence::SelectAll));
    // The separator is triggered too and must not reach the field: five actions give four recorded
    // calls.
    for (QAction *action : actions)
        action->trigger();
    QCOMPARE(field.calls, (QStringList{"cut", "copy", "paste", "selectAll"}));
}

void tst_TextFieldActionsHandler::withoutAFieldNothingIsAvailable()
{
    TextFieldActionsHandler handler(nullptr);
    QVERIFY(!handler.isCopyEnabled());
    QVERIFY(!handler.isCutEnabled());
    QVERIFY(!handler.isPasteEnabled());
    QVERIFY(!handler.isSelectAllEnabled());
    // A null context must not count as the current field, although the handler has no field at
    // this point and a bare pointer comparison would find them equal.
    QVERIFY(!handler.checkContext(nullptr));
    // Nothing is compared afterwards; the point is that calling an action without a field returns
    // normally.
    handler.copy();
    handler.paste();
}

void tst_TextFieldActionsHandler::focusingTheSameFieldTwiceSignalsOnce()
{
    TextFieldActionsHandler handler(nullptr);
    Field field;
    QSignalSpy selectAllEnabled(&handler, &TextFieldActionsHandler::selectAllEnabled);
    handler.setEnabled(true, &field);
    // The field is already current, so the second call must not signal again: the count stays at
    // 1.
    handler.setEnabled(true, &field);
    QCOMPARE(selectAllEnabled.count(), 1);
    handler.selectAll();
    QCOMPARE(field.calls, QStringList{"selectAll"});
}

void tst_TextFieldActionsHandler::focusLostAfterAnotherFieldTookItKeepsTheOther()
{
    TextFieldActionsHandler handler(nullptr);
    Field first;
    Field second;
    handler.setEnabled(true, &first);
    handler.setEnabled(true, &second);
    // When focus moves, the loss reported by the old field can arrive after the new field has
    // taken over. It must be ignored, because the first field is no longer the current one.
    handler.setEnabled(false, &first);
    QVERIFY(handler.checkContext(&second));
    handler.copy();
    QCOMPARE(second.calls, QStringList{"copy"});
    QVERIFY(first.calls.isEmpty());
    // The same call for the current field does clear it, and all that was available goes with it.
    handler.setEnabled(false, &second);
    QVERIFY(!handler.checkContext(&second));
    QVERIFY(!handler.isSelectAllEnabled());
}

void tst_TextFieldActionsHandler::pasteGoesToHandlePasteWhenTheFieldHandlesIt()
{
    TextFieldActionsHandler handler(nullptr);
    Field field;
    field.m_HandlingPaste = true;
    handler.setEnabled(true, &field);
    handler.paste();
    // The flag is changed without any signal and without another setEnabled, so the handler has to
    // read it at each paste. The first call goes to handlePaste, the second to paste.
    field.m_HandlingPaste = false;
    handler.paste();
    QCOMPARE(field.calls, (QStringList{"handlePaste", "paste"}));
    QSignalSpy pasteEnabled(&handler, &TextFieldActionsHandler::pasteEnabled);
    QGuiApplication::clipboard()->setText(QStringLiteral("pasted"));
    // Notice of a clipboard change may arrive only through the event loop, so this waits for the
    // signal instead of checking at once.
    QTRY_VERIFY(pasteEnabled.count() > 0);
}

void tst_TextFieldActionsHandler::destroyedFieldDisablesEverythingAndKeepsTheSelection()
{
    TextFieldActionsHandler handler(nullptr);
    auto *field = new Field;
    field->m_SelectedText = QStringLiteral("kept");
    handler.setEnabled(true, field);
    // Created after setEnabled, so that the single signal counted below can only come from
    // deleting the field.
    QSignalSpy copyEnabled(&handler, &TextFieldActionsHandler::copyEnabled);
    delete field;
    QCOMPARE(copyEnabled.count(), 1);
    QCOMPARE(copyEnabled.first().first().toBool(), false);
    // The field is gone by now, so the text has to come from a copy that the handler holds.
    QCOMPARE(handler.getSelectedText(), QStringLiteral("kept"));
    QVERIFY(!handler.isCopyEnabled());
}

void tst_TextFieldActionsHandler::functorRunsNowAndOnEverySignalWhileItsParentLives()
{
    auto *parent = new QObject;
    QTimer sender;
    int runs = 0;
    // The functor runs once at once, which gives the first count, and then on each timeout for as
    // long as the parent exists.
    Utils::Functor::connectAndExec([&runs] { ++runs; }, parent, &sender, &QTimer::timeout);
    QCOMPARE(runs, 1);
    // The timer is never started. Its timeout signal is private to QTimer and cannot be emitted
    // from here, so it is raised by name.
    QMetaObject::invokeMethod(&sender, "timeout");
    QCOMPARE(runs, 2);
    delete parent;
    // The sender still exists and signals again, but the connection ended with the parent, so the
    // count stays at 2.
    QMetaObject::invokeMethod(&sender, "timeout");
    QCOMPARE(runs, 2);
}

// The clipboard and the actions need a GUI application object, which this macro creates before the
// tests run.
QTEST_MAIN(tst_TextFieldActionsHandler)
#include "tst_textfield_actions_handler.moc"
