#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtGui/QKeySequence>

class QAction;

namespace Utils {

// Follows the text field that has the keyboard focus (the context) and acts
// on it: QML fields report focus and selection, the handler tells whether
// copy, cut, paste and select all are possible and invokes them by name, so a
// field that lacks a method simply makes that action unavailable.
class TextFieldActionsHandler : public QObject
{
    Q_OBJECT
    Q_PROPERTY(
        QString selectedText READ getSelectedText WRITE setSelectedText NOTIFY selectedTextChanged)

public:
    explicit TextFieldActionsHandler(QObject *parent);

    // A field calls it with its focus state.
    Q_INVOKABLE void setEnabled(bool enabled, QObject *context);
    Q_INVOKABLE bool checkContext(QObject *context) const;

    QString getSelectedText() const;
    void setSelectedText(const QString &text);

    bool isCopyEnabled() const;
    bool isCutEnabled() const;
    bool isPasteEnabled() const;
    bool isSelectAllEnabled() const;

    // Edit entries for a context menu, children of parent; disableCutCopy
    // keeps Cut and Copy visible but disabled.
    QList<QAction *> getActions(QObject *parent, bool disableCutCopy);

    // Method names invoked on the focused field; with the suffix, the
    // signature that must exist for the action to be offered.
    static const QByteArray s_CopySig;
    static const QByteArray s_CutSig;
    static const QByteArray s_PasteSig;
    static const QByteArray s_HandlePasteSig;
    static const QByteArray s_SelectAllSig;
    static const QByteArray s_NoArgsSuffix;

signals:
    void copyEnabled(bool enabled);
    void cutEnabled(bool enabled);
    void pasteEnabled(bool enabled);
    void selectAllEnabled(bool enabled);
    void selectedTextChanged();

public slots:
    void copy();
    void cut();
    void paste();
    void selectAll();

private slots:
    void onClipboardChanged();
    void onContextDestroyed(QObject *context);

private:
    bool hasMethod(const QByteArray &name) const;
    bool handlesPaste() const;
    void emitAvailability();
    void invoke(const QByteArray &name, const char *expression);
    static QAction *createAction(QObject *parent, const QString &text,
                                 QKeySequence::StandardKey key);

    QString m_SelectedText;
    QObject *m_Context = nullptr;
};

} // namespace Utils
