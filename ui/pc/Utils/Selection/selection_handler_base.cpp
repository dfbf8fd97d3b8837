/*
 * Applies clicks and row moves to a Qt selection model and reads the selected objects back from
 * it. Two things are kept apart throughout: the selected rows, and the current row, which anchors
 * Shift ranges and starts moveSelection(). Subclasses steer it through objectRole() and
 * isSelectable(); the latter is asked only by moveSelection() and selectFirst(), not by select().
 * Model and selection model are plain pointers that are never reset, so they must outlive the
 * handler's use of them.
 */
#include "selection_handler_base.h"

#include "Utils/Core/checked_connect.h"

#include <QtCore/QAbstractItemModel>
#include <QtCore/QItemSelectionModel>
#include <QtCore/QStringList>

namespace Utils {

SelectionHandlerBase::SelectionHandlerBase(QAbstractItemModel *model,
                                           QItemSelectionModel *selectionModel, QObject *parent)
    : QObject(parent)
    , m_Model(model)
    , m_SelectionModel(selectionModel)
{
    // No handler may report an object of a row that is going away.
    const QAbstractItemModel *watched = selectionModel ? selectionModel->model() : model;
    if (watched)
        CONNECT(watched, &QAbstractItemModel::rowsAboutToBeRemoved, (m_SelectionModel),
                &QItemSelectionModel::clearSelection);
    if (m_SelectionModel)
        CONNECT(m_SelectionModel, &QItemSelectionModel::currentChanged, this,
                &SelectionHandlerBase::currentIndexChanged);
}

void SelectionHandlerBase::select(int index, int modifiers)
{
    // Recorded even when there is nothing to select in. moveSelection() and selectFirst() pass 0
    // and so reset it.
    m_LastModifiers = modifiers;
    if (!m_Model || !m_SelectionModel)
        return;
    const QModelIndex target = m_Model->index(index, 0);
    const bool control = modifiers & Qt::ControlModifier;
    if (modifiers & Qt::ShiftModifier) {
        const QModelIndex current = m_SelectionModel->currentIndex();
        // With no current row the range starts at row 0.
        const QModelIndex anchor = current.isValid() ? current : m_Model->index(0, 0);
        const bool down = anchor.row() <= target.row();
        // The upper row goes first whichever way the range runs. With current row 2, Shift on 5
        // selects 2 to 5; as row 2 stays current, Shift on 0 then selects 0 to 2.
        const QItemSelection range(down ? anchor : target, down ? target : anchor);
        m_SelectionModel->select(
            range, control ? QItemSelectionModel::Select : QItemSelectionModel::ClearAndSelect);
        // The anchor stays for the next Shift click unless the range is one row.
        if (m_SelectionModel->selectedIndexes().size() == 1)
            m_SelectionModel->setCurrentIndex(target, QItemSelectionModel::NoUpdate);
        return;
    }
    if (control)
        m_SelectionModel->select(target,
                                 m_SelectionModel->isSelected(target)
                                     ? QItemSelectionModel::Deselect
                                     : QItemSelectionModel::Select);
    else
        m_SelectionModel->select(target, QItemSelectionModel::ClearAndSelect);
    // NoUpdate moves the anchor only. A selecting flag here would undo the Ctrl toggle just made.
    m_SelectionModel->setCurrentIndex(target, QItemSelectionModel::NoUpdate);
}

void SelectionHandlerBase::clearSelection()
{
    // clear() also drops the current index, so currentIndex() is -1 afterwards. Removing rows
    // calls the model's clearSelection() instead, which leaves the current index alone.
    if (m_SelectionModel)
        m_SelectionModel->clear();
}

int SelectionHandlerBase::currentIndex() const
{
    if (!m_SelectionModel)
        return -1;
    const QModelIndex current = m_SelectionModel->currentIndex();
    return current.isValid() ? current.row() : -1;
}

void SelectionHandlerBase::setCurrentIndex(int row)
{
    if (!m_Model || !m_SelectionModel || row < 0 || row >= m_Model->rowCount())
        return;
    const QModelIndex index = m_Model->index(row, 0);
    // This asks the model's own flags, not the subclass's isSelectable().
    if (!index.isValid() || !(m_Model->flags(index) & Qt::ItemIsSelectable))
        return;
    m_SelectionModel->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
}

QList<QObject *> SelectionHandlerBase::selection() const
{
    return selectedObjects(objectRole());
}

QList<QObject *> SelectionHandlerBase::selectedObjects(int role) const
{
    QList<QObject *> objects;
    if (!m_SelectionModel)
        return objects;
    for (const QModelIndex &index : m_SelectionModel->selectedIndexes()) {
        // A row that gives no value for the role also reads as 0 and is skipped.
        if (index.data(s_ItemTypeRole).toInt() == 0)
            continue;
        QObject *object = index.data(role).value<QObject *>();
        if (object && !objects.contains(object))
            objects.append(object);
    }
    return objects;
}

void SelectionHandlerBase::moveSelection(bool up)
{
    if (!m_Model || m_Model->rowCount() == 0)
        return;
    const int step = up ? -1 : 1;
    // Without a current row the walk starts from 0: down tries row 1 first, up finds nothing. If
    // no row qualifies, the selection stays as it was.
    const int start = qMax(currentIndex(), 0);
    for (int row = start + step; row >= 0 && row < m_Model->rowCount(); row += step) {
        if (isSelectable(m_Model->index(row, 0))) {
            select(row, 0);
            return;
        }
    }
}

void SelectionHandlerBase::selectFirst()
{
    for (int row = 0; m_Model && row < m_Model->rowCount(); ++row) {
        if (isSelectable(m_Model->index(row, 0))) {
            select(row, 0);
            return;
        }
    }
}

// Ids 12 and 7 give "12,7"; an empty list gives an empty string.
QString SelectionHandlerBase::joinIds(const QList<int> &ids)
{
    QStringList texts;
    for (int id : ids)
        texts.append(QString::number(id));
    return texts.join(QLatin1Char(','));
}

} // namespace Utils
