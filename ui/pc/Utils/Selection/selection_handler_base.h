#pragma once

#include <QtCore/QList>
#include <QtCore/QObject>

class QAbstractItemModel;
class QItemSelectionModel;
class QModelIndex;

namespace Utils {

// Keeps the selection of one list view outside QML: QML selects rows with the
// modifiers of the click, the rest of the program asks for the selected
// objects. Subclasses say which role holds a row's object and which rows may
// be selected. Rows are addressed by row number in column 0.
class SelectionHandlerBase : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int currentIndex READ currentIndex WRITE setCurrentIndex NOTIFY currentIndexChanged)
    Q_PROPERTY(QList<QObject *> selection READ selection CONSTANT)

public:
    // The role that tells what a row is; 0 marks a row without an object.
    static const int s_ItemTypeRole = 317;

    SelectionHandlerBase(QAbstractItemModel *model, QItemSelectionModel *selectionModel,
                         QObject *parent);

    // Invokable from QML, answered by the subclass.
    Q_INVOKABLE virtual QString selectionAsString() const = 0;
    virtual int objectRole() const = 0;
    virtual bool isSelectable(const QModelIndex &index) const = 0;

    // modifiers: Qt::KeyboardModifiers bits of the click (Shift extends from
    // the current row, Ctrl adds or toggles).
    Q_INVOKABLE void select(int index, int modifiers);
    Q_INVOKABLE void clearSelection();

    int currentIndex() const;
    void setCurrentIndex(int row);
    // The distinct objects of the selected rows, in selection order.
    QList<QObject *> selection() const;

    // To the next selectable row up or down, without wrapping around.
    void moveSelection(bool up);
    void selectFirst();
    int lastModifiers() const { return m_LastModifiers; }

signals:
    void currentIndexChanged();

protected:
    QAbstractItemModel *model() const { return m_Model; }
    QItemSelectionModel *selectionModel() const { return m_SelectionModel; }
    // The objects of the selected rows that carry one, each once.
    QList<QObject *> selectedObjects(int role) const;
    static QString joinIds(const QList<int> &ids);

private:
    QAbstractItemModel *const m_Model;
    QItemSelectionModel *const m_SelectionModel;
    int m_LastModifiers = 0;
};

} // namespace Utils
