/*
 * Lets a QLineEdit, QTextEdit or QPlainTextEdit serve as the context of a TextFieldActionsHandler.
 * Focus events caught by the event filter register or release the adapter with the handler, and
 * selection changes are passed on while the adapter is the context. In the other direction the
 * handler reads the adapter's properties and invokes its slots by name, and forward hands those
 * calls to the editor.
 */
#include "text_editing_adapter.h"

#include "Utils/Core/checked_connect.h"
#include "textfield_actions_handler.h"

#include <QtCore/QEvent>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QTextEdit>

namespace Utils {

// As a child of the editor the adapter is deleted with it, so a plain m_Editor pointer is enough.
// The handler may be deleted earlier, hence the QPointer for m_Handler.
TextEditingAdapter::TextEditingAdapter(QWidget *editor, TextFieldActionsHandler *handler)
    : QObject(editor)
    , m_Editor(editor)
    , m_Handler(handler)
{
    editor->installEventFilter(this);
}

// The cast selects the private QWidget overload; without it the constructor would delegate to
// itself.
TextEditingAdapter::TextEditingAdapter(QLineEdit *editor, TextFieldActionsHandler *handler)
    : TextEditingAdapter(static_cast<QWidget *>(editor), handler)
{
    CONNECT(editor, &QLineEdit::selectionChanged, this, &TextEditingAdapter::onSelectionChanged);
}

TextEditingAdapter::TextEditingAdapter(QTextEdit *editor, TextFieldActionsHandler *handler)
    : TextEditingAdapter(static_cast<QWidget *>(editor), handler)
{
    CONNECT(editor, &QTextEdit::selectionChanged, this, &TextEditingAdapter::onSelectionChanged);
}

TextEditingAdapter::TextEditingAdapter(QPlainTextEdit *editor, TextFieldActionsHandler *handler)
    : TextEditingAdapter(static_cast<QWidget *>(editor), handler)
{
    CONNECT(editor, &QPlainTextEdit::selectionChanged, this,
            &TextEditingAdapter::onSelectionChanged);
}

// A line edit answers no canPaste of its own: it can paste while it is
// writable and the clipboard holds text.
bool TextEditingAdapter::canPaste() const
{
    if (auto *text = qobject_cast<QTextEdit *>(m_Editor))
        return text->canPaste();
    if (auto *plain = qobject_cast<QPlainTextEdit *>(m_Editor))
        return plain->canPaste();
    const QClipboard *clipboard = QGuiApplication::clipboard();
    return !isReadOnly() && clipboard && !clipboard->text().isEmpty();
}

bool TextEditingAdapter::isReadOnly() const
{
    // Read by property name because QWidget has no isReadOnly, while the three editor classes each
    // declare a readOnly property.
    return m_Editor->property("readOnly").toBool();
}

QString TextEditingAdapter::selectedText() const
{
    if (auto *line = qobject_cast<QLineEdit *>(m_Editor))
        return line->selectedText();
    if (auto *text = qobject_cast<QTextEdit *>(m_Editor))
        return text->textCursor().selectedText();
    if (auto *plain = qobject_cast<QPlainTextEdit *>(m_Editor))
        return plain->textCursor().selectedText();
    return QString();
}

void TextEditingAdapter::cut()
{
    forward("cut");
}

void TextEditingAdapter::copy()
{
    forward("copy");
}

void TextEditingAdapter::paste()
{
    forward("paste");
}

void TextEditingAdapter::selectAll()
{
    forward("selectAll");
}

bool TextEditingAdapter::eventFilter(QObject *watched, QEvent *event)
{
    // The handler gets the adapter as context, not the widget, so checkContext(this) matches in
    // onSelectionChanged.
    if (watched == m_Editor && m_Handler
        && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        m_Handler->setEnabled(event->type() == QEvent::FocusIn, this);
    // The base implementation returns false, so the editor still receives its focus events.
    return QObject::eventFilter(watched, event);
}

// Only the focused editor speaks for the handler's selection: a selection
// changed in another editor must not enable Copy for the focused one.
void TextEditingAdapter::onSelectionChanged()
{
    if (m_Handler && m_Handler->checkContext(this))
        m_Handler->setSelectedText(selectedText());
}

// The three editors offer the edit operations as slots of the same names.
void TextEditingAdapter::forward(const char *method)
{
    // The lookup is by name at run time, so a misspelt method name shows up only as this log
    // entry.
    if (!QMetaObject::invokeMethod(m_Editor, method))
        LOG_ERROR << "QMetaObject::invokeMethod( m_Editor, method )"
                  << " failed";
}

} // namespace Utils
