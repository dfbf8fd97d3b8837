/*
 * Routes copy, cut, paste and select all to one context object and announces which of them are
 * possible. setEnabled chooses the context, setSelectedText follows its selection, and clipboard
 * changes and the context's destruction trigger new announcements. Availability is worked out
 * afresh from the context's meta-object and properties, so contexts need no common base class
 * beyond QObject. Without a context the four availability checks yield false and the edit slots do
 * nothing.
 */
#include "textfield_actions_handler.h"

#include "Utils/Core/checked_connect.h"

#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QAction>

namespace Utils {

// Bare names, as QMetaObject::invokeMethod expects them; indexOfMethod needs the full signature,
// so hasMethod turns "copy" into "copy()".
const QByteArray TextFieldActionsHandler::s_CopySig("copy");
const QByteArray TextFieldActionsHandler::s_CutSig("cut");
const QByteArray TextFieldActionsHandler::s_PasteSig("paste");
const QByteArray TextFieldActionsHandler::s_HandlePasteSig("handlePaste");
const QByteArray TextFieldActionsHandler::s_SelectAllSig("selectAll");
const QByteArray TextFieldActionsHandler::s_NoArgsSuffix("()");

TextFieldActionsHandler::TextFieldActionsHandler(QObject *parent)
    : QObject(parent)
{
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        CONNECT(clipboard, &QClipboard::changed, this,
                &TextFieldActionsHandler::onClipboardChanged);
}

// A field that loses the focus after another one took it leaves the other alone.
void TextFieldActionsHandler::setEnabled(bool enabled, QObject *context)
{
    if (enabled) {
        if (context == m_Context)
            return;
        // Drops the destroyed connection to the previous context, so its later deletion is not
        // reported here and connections do not pile up when a field regains the focus.
        if (m_Context)
            disconnect(m_Context, nullptr, this, nullptr);
        m_Context = context;
        // m_Context is a plain pointer, so this signal is what keeps it from dangling.
        if (m_Context)
            CONNECT(m_Context, &QObject::destroyed, this,
                    &TextFieldActionsHandler::onContextDestroyed);
    } else {
        if (context != m_Context)
            return;
        if (m_Context)
            disconnect(m_Context, nullptr, this, nullptr);
        m_Context = nullptr;
    }
    if (!context)
        return;
    // On focus loss the text is still taken from the field being left, while the availability
    // signals all report false because m_Context is already null.
    m_SelectedText = context->property("selectedText").toString();
    emitAvailability();
}

bool TextFieldActionsHandler::checkContext(QObject *context) const
{
    // Null is no match even when there is no context.
    return context && context == m_Context;
}

QString TextFieldActionsHandler::getSelectedText() const
{
    return m_SelectedText;
}

void TextFieldActionsHandler::setSelectedText(const QString &text)
{
    if (text == m_SelectedText)
        return;
    m_SelectedText = text;
    emit selectedTextChanged();
    // Paste and Select All do not depend on the selection, so only these two are announced again.
    emit copyEnabled(isCopyEnabled());
    emit cutEnabled(isCutEnabled());
}

bool TextFieldActionsHandler::isCopyEnabled() const
{
    return hasMethod(s_CopySig) && !m_SelectedText.isEmpty();
}

bool TextFieldActionsHandler::isCutEnabled() const
{
    // hasMethod must stay first: it is false without a context, which keeps the property read from
    // using a null pointer.
    return hasMethod(s_CutSig) && !m_Context->property("readOnly").toBool()
        && !m_SelectedText.isEmpty();
}

bool TextFieldActionsHandler::isPasteEnabled() const
{
    if (!m_Context)
        return false;
    // A context with handlingPaste set decides about pasting itself: it needs handlePaste() and
    // its canPaste is not asked. Otherwise both paste() and a true canPaste are required.
    const bool handling = handlesPaste();
    return hasMethod(handling ? s_HandlePasteSig : s_PasteSig)
        && (handling || m_Context->property("canPaste").toBool());
}

bool TextFieldActionsHandler::isSelectAllEnabled() const
{
    return hasMethod(s_SelectAllSig);
}

// Cut and Copy only with a selection, Paste only with text on the clipboard.
QList<QAction *> TextFieldActionsHandler::getActions(QObject *parent, bool disableCutCopy)
{
    // With a selection and clipboard text the list is Cut, Copy, Paste, separator, Select All;
    // with neither it is just the separator and Select All.
    QList<QAction *> actions;
    if (!m_SelectedText.isEmpty()) {
        QAction *cut = createAction(parent, tr("Cut"), QKeySequence::Cut);
        CONNECT(cut, &QAction::triggered, this, &TextFieldActionsHandler::cut);
        QAction *copy = createAction(parent, tr("Copy"), QKeySequence::Copy);
        CONNECT(copy, &QAction::triggered, this, &TextFieldActionsHandler::copy);
        cut->setEnabled(!disableCutCopy);
        copy->setEnabled(!disableCutCopy);
        actions << cut << copy;
    }
    const QClipboard *clipboard = QGuiApplication::clipboard();
    if (clipboard && !clipboard->text(QClipboard::Clipboard).isEmpty()) {
        QAction *paste = createAction(parent, tr("Paste"), QKeySequence::Paste);
        CONNECT(paste, &QAction::triggered, this, &TextFieldActionsHandler::paste);
        actions << paste;
    }
    auto *separator = new QAction(parent);
    separator->setSeparator(true);
    QAction *selectAll = createAction(parent, tr("Select All"), QKeySequence::SelectAll);
    CONNECT(selectAll, &QAction::triggered, this, &TextFieldActionsHandler::selectAll);
    actions << separator << selectAll;
    return actions;
}

QAction *TextFieldActionsHandler::createAction(QObject *parent, const QString &text,
                                               QKeySequence::StandardKey key)
{
    auto *action = new QAction(text, parent);
    action->setShortcut(QKeySequence(key));
    return action;
}

void TextFieldActionsHandler::copy()
{
    invoke(s_CopySig, "QMetaObject::invokeMethod( m_Context, s_CopySig )");
}

void TextFieldActionsHandler::cut()
{
    invoke(s_CutSig, "QMetaObject::invokeMethod( m_Context, s_CutSig )");
}

void TextFieldActionsHandler::paste()
{
    if (!m_Context)
        return;
    // The same choice as in isPasteEnabled, so the method invoked is the one whose presence was
    // checked there.
    invoke(handlesPaste() ? s_HandlePasteSig : s_PasteSig,
           "QMetaObject::invokeMethod( m_Context, handlePaste ? s_HandlePasteSig : s_PasteSig )");
}

void TextFieldActionsHandler::selectAll()
{
    invoke(s_SelectAllSig, "QMetaObject::invokeMethod( m_Context, s_SelectAllSig )");
}

void TextFieldActionsHandler::onClipboardChanged()
{
    emit pasteEnabled(isPasteEnabled());
}

// The last selection stays stored.
void TextFieldActionsHandler::onContextDestroyed(QObject *context)
{
    if (context != m_Context)
        return;
    // Reset before announcing: the object is already being destroyed, and the availability checks
    // would otherwise query it.
    m_Context = nullptr;
    emitAvailability();
}

bool TextFieldActionsHandler::hasMethod(const QByteArray &name) const
{
    return m_Context && m_Context->metaObject()->indexOfMethod(name + s_NoArgsSuffix) >= 0;
}

bool TextFieldActionsHandler::handlesPaste() const
{
    // A context without this property gives an invalid QVariant, which converts to false.
    return m_Context && m_Context->property("handlingPaste").toBool();
}

void TextFieldActionsHandler::emitAvailability()
{
    emit copyEnabled(isCopyEnabled());
    emit cutEnabled(isCutEnabled());
    emit pasteEnabled(isPasteEnabled());
    emit selectAllEnabled(isSelectAllEnabled());
}

void TextFieldActionsHandler::invoke(const QByteArray &name, const char *expression)
{
    // The expression serves only the log; a missing context is passed over without an entry.
    if (m_Context && !QMetaObject::invokeMethod(m_Context, name.constData()))
        LOG_ERROR << expression << " failed";
}

} // namespace Utils
