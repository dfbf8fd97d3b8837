/*
 * Keeps selection objects in a map from message index to TextSelection and joins their texts in
 * index order. A selection starts with initSelection and grows through updateSelection, or the
 * whole map is swapped by setSelections; each of these emits selectedTextChanged so that a bound
 * selectedText is read again. The objects are owned through their QObject parent, and dropped ones
 * are deleted later from the event loop.
 */
#include "text_selection_helper.h"

#include "text_selection.h"

#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>

namespace Utils {

TextSelectionHelper::TextSelectionHelper(QObject *parent)
    : QObject(parent)
{
    // The static initializer runs once per process. It registers the types under names without the
    // namespace, in which form they can then be looked up too.
    static const bool registered = [] {
        qRegisterMetaType<Utils::TextSelection *>("TextSelection*");
        qRegisterMetaType<QMap<int, Utils::TextSelection *>>("QMap<int,Utils::TextSelection*>");
        return true;
    }();
    Q_UNUSED(registered)
}

// A selection that leaves the map goes later, so that a delegate still
// holding it is not left with a dangling object.
void TextSelectionHelper::replace(int index, TextSelection *selection)
{
    // An absent index yields null, and an object put back at its own index must not be deleted.
    TextSelection *old = m_Selections.value(index);
    if (old && old != selection)
        old->deleteLater();
    m_Selections.insert(index, selection);
}

TextSelection *TextSelectionHelper::initSelection(int index, int position)
{
    auto *selection = new TextSelection(this);
    selection->set(QString(), position, position, QString(), QDateTime());
    replace(index, selection);
    emit selectedTextChanged();
    return selection;
}

void TextSelectionHelper::updateSelection(int index, const QString &text, int startPos, int endPos,
                                          const QString &sender, const QDateTime &timestamp)
{
    // An existing object is refilled instead of replaced, so whoever holds the pointer sees the
    // new range.
    TextSelection *selection = m_Selections.value(index);
    if (!selection) {
        selection = new TextSelection(this);
        m_Selections.insert(index, selection);
    }
    selection->set(text, startPos, endPos, sender, timestamp);
    emit selectedTextChanged();
}

void TextSelectionHelper::setSelections(const QMap<int, TextSelection *> &selections)
{
    // The new map may reuse objects of the old one; only those missing from it are deleted.
    const QList<TextSelection *> kept = selections.values();
    for (TextSelection *old : qAsConst(m_Selections)) {
        if (old && !kept.contains(old))
            old->deleteLater();
    }
    m_Selections = selections;
    for (TextSelection *selection : kept) {
        if (selection)
            selection->setParent(this);
    }
    emit selectedTextChanged();
}

void TextSelectionHelper::deselectIndex(int index)
{
    TextSelection *selection = m_Selections.value(index);
    if (!selection)
        return;
    selection->clear();
    emit selectedTextChanged();
}

void TextSelectionHelper::clearSelection()
{
    // Clearing comes first, so selectionCleared goes out while the objects are still alive and in
    // the map.
    for (TextSelection *selection : qAsConst(m_Selections)) {
        if (selection)
            selection->clear();
    }
    for (TextSelection *selection : qAsConst(m_Selections)) {
        if (selection)
            selection->deleteLater();
    }
    m_Selections.clear();
    emit selectedTextChanged();
}

void TextSelectionHelper::selectAll()
{
    emit selectAllClicked();
}

TextSelection *TextSelectionHelper::getSelection(int index) const
{
    return m_Selections.value(index);
}

QString TextSelectionHelper::getFullSelection() const
{
    const bool withHeader = m_Selections.size() > 1;
    QString result;
    // QMap iterates by ascending key: rows 7 and 3 are joined as 3, then 7, whichever was added
    // first.
    for (const TextSelection *selection : m_Selections) {
        if (!selection)
            continue;
        if (!result.isEmpty())
            result.append(QLatin1Char('\n'));
        result.append(selection->toText(withHeader));
    }
    // Unicode line separators become newlines, and object replacement characters, which stand for
    // embedded objects, are dropped.
    result.replace(QChar(0x2028), QLatin1Char('\n'));
    result.remove(QChar(0xFFFC));
    return result;
}

void TextSelectionHelper::copy()
{
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->setText(getFullSelection(), QClipboard::Clipboard);
}

} // namespace Utils
