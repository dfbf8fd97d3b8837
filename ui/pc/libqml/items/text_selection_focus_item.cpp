/*
 * Stores a text and hands it to the input method as the current selection; other queries go to
 * QQuickItem.
 */
#include "text_selection_focus_item.h"

namespace QML {

TextSelectionFocusItem::TextSelectionFocusItem(QQuickItem *parent)
    : QQuickItem(parent)
{ }

QString TextSelectionFocusItem::selectedText() const
{
    return m_SelectedText;
}

void TextSelectionFocusItem::setSelectedText(const QString &text)
{
    // Keeps a binding that writes the same text back from signalling again.
    if (m_SelectedText == text)
        return;
    m_SelectedText = text;
    emit selectedTextChanged();
}

QVariant TextSelectionFocusItem::inputMethodQuery(Qt::InputMethodQuery query) const
{
    if (query == Qt::ImCurrentSelection)
        return m_SelectedText;
    return QQuickItem::inputMethodQuery(query);
}

} // namespace QML
