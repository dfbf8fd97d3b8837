#include "Utils/functor.h"
#include "Utils/textfield_actions_handler.h"

#include <QtGui/QClipboard>
#include <QtTest/QtTest>

using Utils::TextFieldActionsHandler;

// A text field as QML offers it to the handler.
class Field : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString selectedText MEMBER m_SelectedText)
    Q_PROPERTY(bool readOnly MEMBER m_ReadOnly)
    Q_PROPERTY(bool canPaste MEMBER m_CanPaste)
    Q_PROPERTY(bool handlingPaste MEMBER m_HandlingPaste)

public:
    QStringList calls;
    QString m_SelectedText;
    bool m_ReadOnly = false;
    bool m_CanPaste = false;
    bool m_HandlingPaste = false;

public slots:
    void copy() { calls.append(QStringLiteral("copy")); }
    void cut() { calls.append(QStringLiteral("cut")); }
    void paste() { calls.append(QStringLiteral("paste")); }
    void handlePaste() { calls.append(QStringLiteral("handlePaste")); }
    void selectAll() { calls.append(QStringLiteral("selectAll")); }
};

// A field that can only be selected from.
class LabelField : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString selectedText MEMBER m_SelectedText)

public:
    QString m_SelectedText;

public slots:
    void selectAll() { }
};

class tst_TextFieldActionsHandler : public QObject
{
    Q_OBJECT

private slots:
    void availability_data();
    void availability();
    void focusingTheSameFieldTwiceSignalsOnce();
    void focusLostAfterAnotherFieldTookItKeepsTheOther();
    void pasteGoesToHandlePasteWhenTheFieldHandlesIt();
    void destroyedFieldDisablesEverythingAndKeepsTheSelection();
    void functorRunsNowAndOnEverySignalWhileItsParentLives();
};

void tst_TextFieldActionsHandler::availability_data()
{
    QTest::addColumn<QString>("selection");
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<bool>("canPaste");
    QTest::addColumn<bool>("handlingPaste");
    QTest::addColumn<QVector<bool>>("expected"); // copy, cut, paste, select all
    QTest::newRow("selection") << "abc" << false << true << false
                               << QVector<bool>{true, true, true, true};
    QTest::newRow("read-only selection")
        << "abc" << true << false << false << QVector<bool>{true, false, false, true};
    QTest::newRow("no selection") << "" << false << false << false
                                  << QVector<bool>{false, false, false, true};
    QTest::newRow("handles paste itself")
        << "" << false << false << true << QVector<bool>{false, false, true, true};
}

void tst_TextFieldActionsHandler::availability()
{
    QFETCH(QString, selection);
    QFETCH(bool, readOnly);
    QFETCH(bool, canPaste);
    QFETCH(bool, handlingPaste);
    QFETCH(QVector<bool>, expected);
    TextFieldActionsHandler handler(nullptr);
    Field field;
    field.m_SelectedText = selection;
    field.m_ReadOnly = readOnly;
    field.m_CanPaste = canPaste;
    field.m_HandlingPaste = handlingPaste;
    QSignalSpy cutEnabled(&handler, &TextFieldActionsHandler::cutEnabled);
    handler.setEnabled(true, &field);
    QCOMPARE(handler.getSelectedText(), selection);
    QCOMPARE((QVector<bool>{handler.isCopyEnabled(), handler.isCutEnabled(),
                            handler.isPasteEnabled(), handler.isSelectAllEnabled()}),
             expected);
    QCOMPARE(cutEnabled.count(), 1);
    QCOMPARE(cutEnabled.first().first().toBool(), expected.at(1));
    QVERIFY(handler.checkContext(&field));

    LabelField label;
    label.m_SelectedText = selection;
    handler.setEnabled(true, &label);
    QVERIFY(!handler.isCutEnabled());
    QVERIFY(!handler.isPasteEnabled());
    QVERIFY(handler.isSelectAllEnabled());
    handler.cut(); // no such method: nothing happens
}

void tst_TextFieldActionsHandler::focusingTheSameFieldTwiceSignalsOnce()
{
    TextFieldActionsHandler handler(nullptr);
    Field field;
    QSignalSpy selectAllEnabled(&handler, &TextFieldActionsHandler::selectAllEnabled);
    handler.setEnabled(true, &field);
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
    handler.setEnabled(false, &first);
    QVERIFY(handler.checkContext(&second));
    handler.copy();
    QCOMPARE(second.calls, QStringList{"copy"});
    QVERIFY(first.calls.isEmpty());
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
    field.m_HandlingPaste = false;
    handler.paste();
    QCOMPARE(field.calls, (QStringList{"handlePaste", "paste"}));
    QSignalSpy pasteEnabled(&handler, &TextFieldActionsHandler::pasteEnabled);
    QGuiApplication::clipboard()->setText(QStringLiteral("pasted"));
    QTRY_VERIFY(pasteEnabled.count() > 0);
}

void tst_TextFieldActionsHandler::destroyedFieldDisablesEverythingAndKeepsTheSelection()
{
    TextFieldActionsHandler handler(nullptr);
    auto *field = new Field;
    field->m_SelectedText = QStringLiteral("kept");
    handler.setEnabled(true, field);
    QSignalSpy copyEnabled(&handler, &TextFieldActionsHandler::copyEnabled);
    delete field;
    QCOMPARE(copyEnabled.count(), 1);
    QCOMPARE(copyEnabled.first().first().toBool(), false);
    QCOMPARE(handler.getSelectedText(), QStringLiteral("kept"));
    QVERIFY(!handler.isCopyEnabled());
}

void tst_TextFieldActionsHandler::functorRunsNowAndOnEverySignalWhileItsParentLives()
{
    auto *parent = new QObject;
    QTimer sender;
    int runs = 0;
    Utils::Functor::connectAndExec([&runs] { ++runs; }, parent, &sender, &QTimer::timeout);
    QCOMPARE(runs, 1);
    QMetaObject::invokeMethod(&sender, "timeout");
    QCOMPARE(runs, 2);
    delete parent;
    QMetaObject::invokeMethod(&sender, "timeout");
    QCOMPARE(runs, 2);
}

QTEST_MAIN(tst_TextFieldActionsHandler)
#include "tst_textfield_actions_handler.moc"
