#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>

class QLineEdit;
class QPlainTextEdit;
class QTextEdit;
class QWidget;

namespace Utils {

class TextFieldActionsHandler;

// Presents a widget editor (line, text or plain-text edit) to a text-field
// actions handler the way a QML text field does: the edit methods by name,
// its selection and state as properties, focus and selection reported as
// they change. The adapter is a child of the editor and lives as long as it.
class TextEditingAdapter : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool canPaste READ canPaste)
    Q_PROPERTY(bool readOnly READ isReadOnly)
    Q_PROPERTY(QString selectedText READ selectedText)

public:
    TextEditingAdapter(QLineEdit *editor, TextFieldActionsHandler *handler);
    TextEditingAdapter(QTextEdit *editor, TextFieldActionsHandler *handler);
    TextEditingAdapter(QPlainTextEdit *editor, TextFieldActionsHandler *handler);

    bool canPaste() const;
    bool isReadOnly() const;
    QString selectedText() const;

public slots:
    void cut();
    void copy();
    void paste();
    void selectAll();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    TextEditingAdapter(QWidget *editor, TextFieldActionsHandler *handler);
    void onSelectionChanged();
    void forward(const char *method);

    QWidget *const m_Editor;
    QPointer<TextFieldActionsHandler> m_Handler;
};

} // namespace Utils
