/*
 * Keeps a list of contact and row pairs parallel to an item model, adding and removing menu rows
 * as the model's rows change. An insertion asks the subclass for a row and ties its text to the
 * contact's name; a removal or reset takes rows out of the menu again. The subclass then gets
 * modelUpdated, to vote on the whole set. List positions must stay those of the model, because the
 * model's signals address the pairs by index.
 */
#include "executive_handler_base.h"

#include "Utils/Core/assertion_log.h"
#include "Utils/Core/checked_connect.h"
#include "Utils/Menu/menu_action_store.h"
#include "Utils/Menu/menu_item.h"
#include "Utils/Menu/menu_model.h"

#include <kelvo/contacts/i_contact.h>
#include <kelvo/utils/property_notifier.h>
#include <kelvo/utils/property_setter.h>
#include <quor/apache_logger.h>

#include <QtCore/QAbstractItemModel>

namespace Utils {

namespace {

// The role of a model row that holds the executive's contact.
const int s_ContactRole = 326;

} // namespace

ExecutiveHandlerBase::ExecutiveHandlerBase(MenuActionStore *store, QAbstractItemModel *model,
                                           Menu::MenuModel *menu, QObject *parent)
    : QObject(parent)
    , m_ActionStore(store)
    , m_Model(model)
    , m_Menu(menu)
{
    // Without a model or a menu nothing is connected and no reset is queued, so the handler stays
    // empty.
    if (!presentOrLogged(model, "model") || !presentOrLogged(menu, "menu"))
        return;
    CONNECT(model, &QAbstractItemModel::rowsInserted, this, &ExecutiveHandlerBase::onRowsInserted);
    CONNECT(model, &QAbstractItemModel::rowsRemoved, this, &ExecutiveHandlerBase::onRowsRemoved);
    CONNECT(model, &QAbstractItemModel::modelReset, this, &ExecutiveHandlerBase::onModelReset);
    // This signal does not tell which row went where, so a new layout is answered with a full
    // rebuild.
    CONNECT(model, &QAbstractItemModel::layoutChanged, this, &ExecutiveHandlerBase::onModelReset);
    // The subclass's own reset makes the first rows, once it is built.
    if (!QMetaObject::invokeMethod(this, "onModelReset", Qt::QueuedConnection))
        LOG_ERROR << "QMetaObject::invokeMethod( this, \"onModelReset\", Qt::QueuedConnection )"
                  << " failed";
}

// The rows stay with the menu, their parent.
ExecutiveHandlerBase::~ExecutiveHandlerBase() = default;

void ExecutiveHandlerBase::onRowsInserted(const QModelIndex &, int start, int end)
{
    if (!m_Model)
        return;
    for (int n = start; n <= end; ++n) {
        auto *contact = qobject_cast<Kelvo::Contacts::IContact *>(
            m_Model->data(m_Model->index(n, 0), s_ContactRole).value<QObject *>());
        // The row is made before its pair is stored, so createMenuItem still finds at position n
        // the row that will come after the new one.
        Menu::MenuItem *row = createMenuItem(contact, n);
        if (row) {
            auto *name
                = new Kelvo::Utils::PropertyNotifier(contact, "name", QMetaType::QString, row);
            new Kelvo::Utils::PropertySetter(name, row, "text");
            LOG_DEBUG << "Adding ( " << row << ") text: " << row->getText();
        }
        m_Items.insert(qBound(0, n, m_Items.size()), Pair(contact, row));
    }
    modelUpdated();
}

void ExecutiveHandlerBase::onRowsRemoved(const QModelIndex &, int start, int end)
{
    QList<QPointer<Menu::MenuItem>> rows;
    // Backwards, so that taking a pair does not shift those still to be taken: for 1 to 2, pair 2
    // goes first, then pair 1. Prepending brings the rows back into model order.
    for (int n = end; n >= start; --n) {
        if (n < 0 || n >= m_Items.size())
            continue;
        const Pair pair = m_Items.takeAt(n);
        if (pair.first)
            disconnect(pair.first, nullptr, this, nullptr);
        rows.prepend(pair.second);
    }
    for (const QPointer<Menu::MenuItem> &row : qAsConst(rows)) {
        if (!row) {
            LOG_ERROR << "menuItem failed. continue with failed assertion";
            continue;
        }
        LOG_DEBUG << "Removing ( " << row.data() << ") text: " << row->getText();
        if (m_Menu)
            m_Menu->removeMenuItem(row);
    }
    modelUpdated();
}

void ExecutiveHandlerBase::onModelReset()
{
    LOG_DEBUG << "Resetting " << m_Items.size() << " executive rows";
    for (const Pair &pair : qAsConst(m_Items)) {
        if (pair.first)
            disconnect(pair.first, nullptr, this, nullptr);
        if (pair.second && m_Menu)
            m_Menu->removeMenuItem(pair.second);
    }
    m_Items.clear();
    // The whole model is handled as one insertion; an empty one needs its own modelUpdated, as no
    // insertion would call it.
    if (m_Model && m_Model->rowCount() > 0)
        onRowsInserted(QModelIndex(), 0, m_Model->rowCount() - 1);
    else
        modelUpdated();
}

} // namespace Utils
