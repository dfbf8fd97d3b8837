#pragma once

#include <QtCore/QObject>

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
    bool hasMethod(const char *name) const;
    bool handlesPaste() const;
    void emitAvailability();
    void invoke(const char *name, const char *expression);

    QString m_SelectedText;
    QObject *m_Context = nullptr;
};

} // namespace Utils
