#pragma once

#include <QtCore/QList>
#include <QtCore/QModelIndex>
#include <QtCore/QObject>
#include <QtCore/QPair>
#include <QtCore/QPointer>

class QAbstractItemModel;

namespace Utils {

class MenuActionStore;

namespace Menu {
class MenuItem;
class MenuModel;
} // namespace Menu

// Mirrors a model of executive contacts into menu rows: one row per model
// row, in model order, each titled with the contact's name. How a row is
// made and what is voted when the rows change is the subclass's. The first
// rows come on a later pass of the event loop, once the subclass is built.
class ExecutiveHandlerBase : public QObject
{
    Q_OBJECT

public:
    ExecutiveHandlerBase(MenuActionStore *store, QAbstractItemModel *model, Menu::MenuModel *menu,
                         QObject *parent);
    ~ExecutiveHandlerBase() override;

protected:
    // Makes, places and returns the row of one executive, or null.
    virtual Menu::MenuItem *createMenuItem(QObject *contact, int index) = 0;
    // Casts the votes that depend on the whole set of rows.
    virtual void modelUpdated() = 0;

    MenuActionStore *getActionStore() const { return m_ActionStore; }
    Menu::MenuModel *getMenu() const { return m_Menu; }
    // One pair per model row; a model row without a contact keeps a pair
    // without row, so that positions stay those of the model.
    using Pair = QPair<QPointer<QObject>, QPointer<Menu::MenuItem>>;
    const QList<Pair> &getItems() const { return m_Items; }

protected slots:
    // Rebuilds every row.
    virtual void onModelReset();

private slots:
    void onRowsInserted(const QModelIndex &parent, int start, int end);
    void onRowsRemoved(const QModelIndex &parent, int start, int end);

private:
    QPointer<MenuActionStore> m_ActionStore;
    QPointer<QAbstractItemModel> m_Model;
    QPointer<Menu::MenuModel> m_Menu;
    QList<Pair> m_Items;
};

} // namespace Utils
